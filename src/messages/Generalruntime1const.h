// The suite's general user-visible texts (words, sizes, confirmations), by
// resource name. Texts are UTF-16; arguments use the Format syntax (%s a
// string, %d an integer).
#pragma once

namespace Generalruntime1const {

// Plain words with no placeholders, so their specifier string is empty and a translation that adds
// a placeholder is refused by LoadResString, which then shows the English.
inline constexpr char16_t _VTYes[] = u"Yes";
inline constexpr char16_t _VTNo[] = u"No";
inline constexpr char16_t _VTTrue[] = u"true";
inline constexpr char16_t _VTFalse[] = u"false";
inline constexpr char16_t _VTTypeIn[] = u"Type-in";
inline constexpr char16_t _VTSet[] = u"Set";
inline constexpr char16_t _VTEdit[] = u"Edit";
inline constexpr char16_t _VTEtc[] = u"etc.";

// A %d then a %s: 12 and "D:" give "Only 12Mb space left on D: -- Proceed?"; a translation must
// keep that order, since LoadResString refuses one whose specifiers come in another order.
inline constexpr char16_t _VTOnlyMbSpaceOnDriveDProceed[] =
    u"Only %dMb space left on %s -- Proceed?";
inline constexpr char16_t _VTConfirmation[] = u"Confirmation";
inline constexpr char16_t _VTOverwriteXQ[] = u"Overwrite %s?";
inline constexpr char16_t _VTOverwriteXWithBackupQ[] = u"Overwrite %s (with backup)?";

// Statistic labels without placeholders.
inline constexpr char16_t _VTTotal[] = u"Total";
inline constexpr char16_t _VTMax[] = u"Max";
inline constexpr char16_t _VTMin[] = u"Min";
inline constexpr char16_t _VTMean[] = u"Mean";
inline constexpr char16_t _VTSd[] = u"Sd.";
// Two integers: 3 and 10 give "3/10".
inline constexpr char16_t _VTSegmentN[] = u"%d/%d";

// Each column label takes one %s, except _VTXsColumnNsValue, which takes an integer before a
// string: 2 and "Name" give "col 2 (Name) value".
inline constexpr char16_t _VTXColumnText[] = u"%s column text";
inline constexpr char16_t _VTXsColumnNsValue[] = u"col %d (%s) value";
inline constexpr char16_t _VTXsColumnsValue[] = u"value of column %s";
inline constexpr char16_t _VTXColumnValue[] = u"%s column value";
inline constexpr char16_t _VTIgnore[] = u"ignore";
inline constexpr char16_t _VTEquals[] = u"%s = %s";
inline constexpr char16_t _VTXLength[] = u"length of %s";
inline constexpr char16_t _VTFoundAnywhereIn[] = u"%s found anywhere in %s";
// Two strings, an integer, then a string, giving the specifier string "ssds", which any
// translation must reproduce in that order.
inline constexpr char16_t _VTFoundWithinNWordsOf[] = u"%s found in %s within %d words of %s";
inline constexpr char16_t _VTFoundWithinNWordsLeftOf[] =
    u"%s found in %s within %d words left of %s";
inline constexpr char16_t _VTFoundWithinNWordsRightOf[] =
    u"%s found in %s within %d words right of %s";
inline constexpr char16_t _VTEndsWith[] = u"%s ends with %s";
inline constexpr char16_t _VTStartsWith[] = u"%s starts with %s";
inline constexpr char16_t _VTXAboveY[] = u"%s is above %s";
inline constexpr char16_t _VTComesAfter[] = u"%s follows %s alphabetically";
inline constexpr char16_t _VTComesBefore[] = u"%s before %s alphabetically";
inline constexpr char16_t _VTXBelowY[] = u"%s is below %s";
// Three strings; the specifier string is "sss".
inline constexpr char16_t _VTAIsBetweenXandY[] = u"%s is between %s and %s";

// Size unit words; no placeholders.
inline constexpr char16_t _VTByte[] = u"bytes";
inline constexpr char16_t _VTKilobyte[] = u"Kb";
inline constexpr char16_t _VTMegabyte[] = u"Mb";
inline constexpr char16_t _VTGigabyte[] = u"Gb";

}  // namespace Generalruntime1const
