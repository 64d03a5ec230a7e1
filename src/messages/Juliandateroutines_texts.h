// The user-visible texts of the date unit: the names of the bases a time
// line is plotted on, in the order of Wdef's TTimeLinePlotbase (each
// LoadResString(TimeLinePlotbaseStr[base])), and the catalogue's
// VTUnknown_date_str, the text shown for a date that could not be found.
#pragma once

#include <array>

#include "messages/Generalruntime1const.h"
#include "messages/Juliandateroutines.h"

namespace Juliandateroutines {

inline constexpr std::array<Message_catalogue::TResourceString, 12> TimeLinePlotbaseStr = {
    Generalruntime1const::VTUnknown,   Generalruntime1const::VTMillennia,
    Generalruntime1const::VTCenturies, Generalruntime1const::VTDecades,
    Generalruntime1const::VTYears,     Generalruntime1const::VTMonths,
    Generalruntime1const::VTWeeks,     Generalruntime1const::VTDays,
    Generalruntime1const::VTHours,     Generalruntime1const::VTData,
    Generalruntime1const::VTCustom,    Generalruntime1const::VTSpare,
};

}  // namespace Juliandateroutines
