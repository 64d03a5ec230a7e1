// Numbers and date-times written through pictures, the notation settings and
// grids store (never handed to a library that could reject them).
//
// Number pictures ("###0,.00", "0.0#%", "#,##0;(#,##0);-"): up to three
// sections separated by ';' for positive, negative and zero values (an empty
// or missing section uses the first; the negative section writes no minus
// sign). In a section:
//   0   a digit, written even when it is a leading or trailing zero
//   #   a digit, written only when it is significant
//   .   the decimal separator, written only when fraction digits follow
//   ,   anywhere: group the integer digits by thousands
//   E+ E- e+ e-  scientific notation; the 0s after it give the exponent's
//       least number of digits, E+ always writes the exponent's sign
//   "..." '...'  literal text; any other character is written as it is
// Integer digits beyond the picture's are all written. Values round half
// away from zero; a value that rounds to zero has no minus sign. An empty
// picture writes the value with up to 15 significant digits. Infinities and
// NaN give "INF", "-INF" and "NAN".
//
// Date-time pictures use the notation of platform/Locale.h, plus
//   z zzz     milliseconds           am/pm a/p  lower- or upper-case marker as typed
//   c         short date, long time  ddddd dddddd  short and long date
//   t tt      short and long time
// Letters are case-insensitive; "m" after an hour field means minutes.
#pragma once

#include <string>
#include <string_view>

#include "platform/Date_time.h"
#include "platform/Format.h"
#include "platform/Locale.h"

namespace Platform {

std::u16string FormatFloat(std::u16string_view picture, double value,
                           const FormatSettings& settings = {});

std::u16string FormatDateTime(std::u16string_view picture, TDateTime t,
                              const TFormatSettings& settings);

}  // namespace Platform
