// The user-visible texts of the date unit, by resource name: the names of
// the bases a time line is plotted on, in the order of Wdef's
// TTimeLinePlotbase, and the text shown for a date that could not be found.
#pragma once

#include <array>
#include <string_view>

namespace Juliandateroutines {

inline constexpr char16_t _VTUnknown_date_str[] = u"<no date found>";

inline constexpr std::array<std::u16string_view, 12> TimeLinePlotbaseStr = {
    u"unknown", u"millennia", u"centuries", u"decades",    u"years",  u"months",
    u"weeks",   u"days",      u"hours",     u"data field", u"custom", u"spare",
};

}  // namespace Juliandateroutines
