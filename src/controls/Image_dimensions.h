// The image sizes of the suite's icon lists and the icon numbering, which
// the suite keeps in a package of its own: nine dimensions of 16 to 128
// pixels, the image height in use (20 pixels when the library loads), the
// monitor's font scale (1.0 when it loads), and the mapping from a logical
// icon number to its index in a list, which is the number itself since
// every list holds every icon in the same order.
#pragma once

#include <array>
#include <cstdint>

namespace Image_dimensions {

inline constexpr int32_t kImageDimensionCount = 9;
inline constexpr std::array<int32_t, kImageDimensionCount> ImageDimensionSizes = {
    16, 20, 24, 32, 40, 48, 64, 96, 128};

// Process-wide, set by the host when the screen density changes.
extern int32_t GlobalImageHeight;     // pixels
extern int32_t GlobalImageDimension;  // 0 .. kImageDimensionCount - 1
extern double GlobalMonitorFontScale;

// The index of icon Number in the list of that height.
int32_t ImageListMainNum(int32_t Number, int32_t Height);
// The index of the icon a control's tag names (its magnitude; INT32_MIN,
// which has none, stands for INT32_MAX).
int32_t ImageListMainNumOfTag(int32_t Tag, int32_t Height);

}  // namespace Image_dimensions
