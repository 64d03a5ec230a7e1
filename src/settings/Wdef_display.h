// Display kinds of Wdef shared by the grids and the painting of their cells:
// the alignment of a column (one byte in the stored grid records) and the
// medium a paint is meant for.
#pragma once

#include <cstdint>

namespace Wdef {

enum class TVTAlignment : uint8_t {
  centre_aligned,
  default_aligned,
  right_aligned,
  decimal_aligned,
  plotting_aligned,
  spare_aligned,
  conc_aligned,
  spare2_aligned,
};

enum class TVToutput : uint8_t {
  pra_screen,
  pra_screen_test,
  pra_clipboard,
  pra_printer,
  pra_print_preview,
};

}  // namespace Wdef
