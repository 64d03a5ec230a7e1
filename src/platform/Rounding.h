// Rounding to the nearest integer as the platform's Round does: halves go to
// the even neighbour (2.5 -> 2, 3.5 -> 4, -0.5 -> 0). Results outside int32_t
// saturate; NaN gives 0.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace Platform {

inline int32_t Round(double x) {
  if (std::isnan(x)) return 0;
  const double r = std::nearbyint(x);  // the default mode rounds halves to even
  if (r <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  if (r >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(r);
}

}  // namespace Platform
