/*
 * Holds the running program's tool, tt_hub until one is set.
 */
#include "environment/My_types_mini.h"

namespace My_types_mini {

tool_type current_tool_var = tt_hub;

}  // namespace My_types_mini
