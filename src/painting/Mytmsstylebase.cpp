/*
 * Holds the style in force, silver and yellow until the host changes it.
 */
#include "painting/Mytmsstylebase.h"

namespace Mytmsstylebase {

TTMSStyle GlobalTMSStyle = tms_style_silver_and_yellow;

}  // namespace Mytmsstylebase
