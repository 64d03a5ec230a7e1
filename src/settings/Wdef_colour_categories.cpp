/*
 * Builds the sentences that show a colour category's condition. ConditionDropdownOption and
 * ConditionArguments each fill a Parts record and pass it to Sentence, which picks the catalogue
 * text for the kind and fills it with the parts in that text's own argument order. The drop-down
 * fills the parts with the markers, so the pattern shows where each value goes. ConditionArguments
 * fills them with column names formatted from the catalogue and with the values the user typed,
 * and passes the value of a length kind through LengthValue first.
 */
#include "settings/Wdef_colour_categories.h"

#include <charconv>
#include <string>

#include "messages/Generalruntime1const.h"
#include "platform/Format.h"
#include "platform/Number_conversions.h"

namespace Wdef {

namespace {

using namespace Generalruntime1const;
using Message_catalogue::LoadResString;
using Platform::Format;
using K = TColourCategSeeks;

// ---- The sentences of the kinds

// The parts a sentence is filled with.
struct Parts {
  std::u16string column;     // !C
  std::u16string first;      // !X
  std::u16string second;     // !Y
  std::u16string neighbour;  // !W
  int32_t word_span = 0;
  bool numerical = true;  // chooses "above" / "below" over the alphabetical forms
};

// Argument order depends on the kind: the found kinds put the value before the column, while the
// start, end and comparison kinds put the column first. The length kinds first wrap the column in
// the VTXLength text and then compare that wrapped text with the value.
std::u16string Sentence(K how, const Parts& p) {
  switch (how) {
    case K::ccp_Ignore:
      return LoadResString(VTIgnore);
    case K::ccp_FoundAnywhereIn:
      return Format(LoadResString(VTFoundAnywhereIn), {p.first, p.column});
    case K::ccp_FoundWithinNWordsOf:
      return Format(LoadResString(VTFoundWithinNWordsOf),
                    {p.first, p.column, p.word_span, p.neighbour});
    case K::ccp_FoundWithinNWordsToLeftOf:
      return Format(LoadResString(VTFoundWithinNWordsLeftOf),
                    {p.first, p.column, p.word_span, p.neighbour});
    case K::ccp_FoundWithinNWordsToRightOf:
      return Format(LoadResString(VTFoundWithinNWordsRightOf),
                    {p.first, p.column, p.word_span, p.neighbour});
    case K::ccp_EndsWith:
      return Format(LoadResString(VTEndsWith), {p.column, p.first});
    case K::ccp_StartsWith:
      return Format(LoadResString(VTStartsWith), {p.column, p.first});
    case K::ccp_WordLengthEquals:
      return Format(LoadResString(VTEquals),
                    {Format(LoadResString(VTXLength), {p.column}), p.first});
    case K::ccp_WordLengthGreaterThan:
      return Format(LoadResString(VTXAboveY),
                    {Format(LoadResString(VTXLength), {p.column}), p.first});
    case K::ccp_WordLengthLessThan:
      return Format(LoadResString(VTXBelowY),
                    {Format(LoadResString(VTXLength), {p.column}), p.first});
    case K::ccp_Equals:
      return Format(LoadResString(VTEquals), {p.column, p.first});
    case K::ccp_Between:
      return Format(LoadResString(VTAIsBetweenXandY), {p.column, p.first, p.second});
    case K::ccp_GreaterThan:
      // When numerical is false, the alphabetical wording replaces "above"; ccp_LessThan below
      // does the same for "below".
      return Format(LoadResString(p.numerical ? VTXAboveY : VTComesAfter), {p.column, p.first});
    case K::ccp_LessThan:
      return Format(LoadResString(p.numerical ? VTXBelowY : VTComesBefore), {p.column, p.first});
    default:  // ccp_spare4 and values beyond the kinds
      return {};
  }
}

// ---- Lengths

std::u16string_view WithoutEnclosingQuotes(std::u16string_view s) {
  // Quotes are removed only when a single quote is at each end, and only one pair is removed. So
  // "'12'" becomes "12", "''" becomes empty, and a lone "'" is returned unchanged.
  if (s.size() >= 2 && s.front() == u'\'' && s.back() == u'\'') return s.substr(1, s.size() - 2);
  return s;
}

// An integer, or a decimal number in plain ASCII ("2.5", "-1e3").
bool IsIntegerOrNumber(std::u16string_view s) {
  int64_t integer;
  // An integer is accepted first. Anything else must be all ASCII and must parse completely as a
  // double.
  if (Platform::TryStrToInt64(s, integer)) return true;
  if (s.empty()) return false;
  std::string ascii;
  for (char16_t c : s) {
    // from_chars works on chars, so any character above ASCII, such as a full-width digit, means
    // the text is not a number.
    if (c > 0x7F) return false;
    ascii += static_cast<char>(c);
  }
  double value;
  const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
  // Trailing text leaves end short of the buffer's end, so "2.5x" is rejected. from_chars also
  // does not skip leading spaces or accept a leading '+'.
  return error == std::errc() && end == ascii.data() + ascii.size();
}

std::u16string LengthValue(std::u16string_view typed) {
  const std::u16string_view value = WithoutEnclosingQuotes(typed);
  return IsIntegerOrNumber(value) ? std::u16string(value) : u"??";
}

bool IsLengthKind(K how) {
  return how == K::ccp_WordLengthEquals || how == K::ccp_WordLengthGreaterThan ||
         how == K::ccp_WordLengthLessThan;
}

}  // namespace

std::u16string ConditionDropdownOption(TColourCategSeeks how) {
  Parts p;
  p.column = u"!C";
  p.first = u"!X";
  p.second = u"!Y";
  p.neighbour = u"!W";
  // Word spans are formatted as numbers, so the pattern needs a number rather than a marker.
  p.word_span = kDropdownWordSpan;
  return Sentence(how, p);
}

std::u16string ConditionArguments(TColourCategSeeks how, std::u16string_view column_heading,
                                  std::u16string_view other_column_heading,
                                  int32_t other_column_number, std::u16string_view seek_low,
                                  std::u16string_view seek_high, std::u16string_view neighbour_word,
                                  int32_t word_span, bool numerical, bool compare_with_other) {
  Parts p;
  p.numerical = numerical;
  p.word_span = word_span;
  p.neighbour = neighbour_word;
  p.second = seek_high;
  // In this branch seek_low is not used. The numerical flag still chooses between above/below and
  // the alphabetical wording in Sentence.
  if (compare_with_other) {
    p.column = Format(LoadResString(VTXsColumnsValue), {column_heading});
    p.first = Format(LoadResString(VTXsColumnNsValue), {other_column_number, other_column_heading});
  } else {
    p.column = Format(LoadResString(numerical ? VTXColumnValue : VTXColumnText), {column_heading});
    // Only the three length kinds clean the typed value. Every other kind shows seek_low exactly
    // as typed.
    p.first = IsLengthKind(how) ? LengthValue(seek_low) : std::u16string(seek_low);
  }
  return Sentence(how, p);
}

}  // namespace Wdef
