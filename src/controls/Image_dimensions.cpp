/*
 * Defines the process-wide image settings with their load-time values and maps icon numbers and
 * control tags to list indices.
 */
#include "controls/Image_dimensions.h"

#include <limits>

namespace Image_dimensions {

int32_t GlobalImageHeight = 20;
int32_t GlobalImageDimension = 1;
double GlobalMonitorFontScale = 1.0;

int32_t ImageListMainNum(int32_t Number, int32_t /*Height*/) { return Number; }

int32_t ImageListMainNumOfTag(int32_t Tag, int32_t Height) {
  // Negating INT32_MIN overflows int32, so it is mapped by hand; -7 gives 7.
  const int32_t magnitude = Tag == std::numeric_limits<int32_t>::min()
                                ? std::numeric_limits<int32_t>::max()
                                : (Tag < 0 ? -Tag : Tag);
  return ImageListMainNum(magnitude, Height);
}

}  // namespace Image_dimensions
