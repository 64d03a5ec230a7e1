// The suite's programs in one enumeration, the running program's tool, and
// the two 32-bit message records the programs exchange in window messages.
// The records are stored and sent byte for byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "platform/Enum_set.h"

namespace My_types_mini {

enum tool_type : uint8_t {
  tt_lister,
  tt_kwicer,
  tt_keyness,
  tt_ngrammer,
  tt_hub,
  tt_any_main_tool,
  tt_transcoder,
  tt_VTcogram,
  tt_spare_tool,
  tt_langpicker,
  tt_spare_convert16bit,
  tt_parallel_viewer,
  tt_spare_webgetter,
  tt_glyph_counter,
  tt_near_pairs,
  tt_file_tools,
  tt_library_tool,
  tt_file_browser,
  tt_corpus_audit,
  tt_update_checker,
  tt_tavvel,
  tt_no_tool_at_all,
};
constexpr int kToolCount = tt_no_tool_at_all + 1;

using TTool_Type_Set = Platform::EnumSet<tool_type, 3>;
static_assert(sizeof(TTool_Type_Set) == 3);

// The running program's tool: tt_hub until SetCurrentTool (My_types) runs.
extern tool_type current_tool_var;

struct Tcode_and_tool {
  uint16_t code;
  tool_type calling_tool;
  uint8_t pad;
};
static_assert(sizeof(Tcode_and_tool) == 4 && offsetof(Tcode_and_tool, calling_tool) == 2);

struct my_message_type {
  Tcode_and_tool code_and_tool;
  uint32_t window_which_sent_it;
};
static_assert(sizeof(my_message_type) == 8 && offsetof(my_message_type, window_which_sent_it) == 4);

struct my_extra_message_type {
  Tcode_and_tool code_and_tool;
  int32_t additional;
};
static_assert(sizeof(my_extra_message_type) == 8 &&
              offsetof(my_extra_message_type, additional) == 4);

static_assert(std::is_standard_layout_v<my_message_type> &&
              std::is_trivially_copyable_v<my_extra_message_type>);

}  // namespace My_types_mini
