// Lines of text as the suite moves tabular data around: tab-separated
// fields, comma-separated options, quoted rows, lists joined into one line;
// sorting lines by a field or by a user's own alphabet; and three string
// lists: one that reports progress while it takes text, and one that keeps
// only lines naming existing files (file names are split at "/").
//
// String lists are Platform::TStringList. Routines that make a list return a
// new one that the caller owns.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/Basic_types.h"
#include "platform/Date_time.h"
#include "platform/String_lists.h"
#include "text/My_string_functions_words.h"

namespace My_string_functions {

using Platform::TStringList;
using TRemoveOrConvertALineFunct =
    std::function<Basic_types::TConvertedStringAnd2BooleansRec(const std::u16string& line)>;
using TBooleanLineCondition = std::function<bool(const std::u16string& line)>;
using TArrayOfStringLists = std::vector<std::unique_ptr<TStringList>>;

// Tab fields.
std::u16string PreTabPart(std::u16string_view s);    // "" without a tab
std::u16string AfterTabPart(std::u16string_view s);  // "" without a tab
// a, a tab when a is not empty, then b.
std::u16string AddWithTab(std::u16string_view a, std::u16string_view b);
std::u16string PreTabPathAndFilenameOf(std::u16string_view s);  // PreTabPart
std::u16string PreTabFilenameOf(std::u16string_view s);         // its name after the last "/"
// The digits of the part after the tab as an integer; -1 when there are
// none or they do not fit in 32 bits.
int32_t AfterTabIntegerOf(std::u16string_view s);
// The part after the tab as a date, with Juliandateroutines'
// Global_StringToDateTimeFormat: day, month and year in the order of its
// short date format, joined by its date separator (day and month of 1 or 2
// digits, the year of 4, or of 2 read as 1969-2068), then optionally blanks
// and h:n or h:n:s. A date that does not exist, or anything else, gives the
// clock's now.
Platform::TDateTime AfterTabDateOf(std::u16string_view s);
// The first index whose pre-tab part is exactly name; -1 when none is.
int32_t IndexOfPreTabFnameOnly(const TStringList& list, std::u16string_view name);

// Sorting by tab fields. The comparisons read a process-wide descending flag,
// which SetSortDescendingAndSort sets: file names (upper-cased, before the
// tab) and dates (after it) sort ascending when it is clear; integers (after
// the tab) sort descending when it is clear.
int32_t StringListCompareStringsFilenamePreTab(TStringList& list, int32_t i, int32_t j);
int32_t StringListCompareStringsDateAfterTab(TStringList& list, int32_t i, int32_t j);
int32_t StringListCompareStringsIntegerAfterTab(TStringList& list, int32_t i, int32_t j);
void SetSortDescendingAndSort(bool descending, TStringList& list,
                              const Platform::TStringListSortCompare& compare);
// Reverses the list. In a list that does not own its objects, each item's
// integer slot then holds minus its former index.
void ReverseAStringList(TStringList& list);
// Deletes items chosen at random until at most n remain (n < 0 counts as 0).
// Draws come from a generator seeded with SetRandomReduceSeed.
void RandomReduceStringlist(TStringList& list, int32_t n);
void SetRandomReduceSeed(uint32_t seed);

// Custom alphabets. A sort order is typed as units separated by commas
// ("a, b, c, ch, d"); units may be letter groups.
// The non-empty units, each with its order number (0, 1, ...) as its
// integer, longest first, equal lengths in code-unit order.
std::unique_ptr<TStringList> CustomSortPreparedStringlist(std::u16string_view sort_order);
// The line's sort key: each position keyed by a unit weighs the unit's order
// number; units are tried longest first, and a position keyed by a longer
// unit is not keyed again by a shorter one. Any other code unit weighs the
// number of units plus its own value, so it sorts after every unit. Each
// weight is written as two non-zero code units that keep its order, so keys
// compare by CrudeStringComparison (or plain code-unit order).
std::u16string NormalisedLineForCustomSort(std::u16string_view line, const TStringList& prepared);
// A new list of the lines in custom order, each with its index in lines as
// its integer; lines with equal keys keep their order.
std::unique_ptr<TStringList> CustomLinesSorted(const TStringList& lines,
                                               const TStringList& prepared);

// Splitting.
// Items of plain text and of coloured words: a word after a marker "<#"
// hexadecimal digits ">" (1 to 8 digits) runs to and includes the next space
// (or to the end) and carries the colour as its integer; the text between
// such words is an item with 0. A marker of other digits stays plain text.
std::unique_ptr<TStringList> StringlistFromStringWithHexColourWords(std::u16string_view s);
// s cut at each sep; a LF right after a sep is skipped; the piece after the
// last sep is always added, even when empty.
std::unique_ptr<TStringList> StringListFromString(char16_t sep, std::u16string_view s);
std::unique_ptr<TStringList> StringListFromString(std::u16string_view s);  // sep CR
// Fields of a row: list is cleared; 0 for an empty s. A double quotation
// mark opens or closes a quoted part (and closing ends the field); sep ends
// a field, inside quotes too, unless it follows a closing mark; marks are
// never part of a field; the last field is always added. The number of
// fields, negated when a quote was left open. Stored option strings rely on
// this exact reading (it is not RFC 4180).
int32_t StringToStringList(char16_t sep, std::u16string_view s, TStringList& list);
// s cut at commas, each piece trimmed; the last piece only when it is not
// empty. Yields once per comma.
std::unique_ptr<TStringList> CommaSeparatedStrings(std::u16string_view s);
// For each non-empty line, a new list of its fields (StringToStringList).
void ArrayOfStringlists(const TStringList& lines, char16_t sep, TArrayOfStringLists& arrays);

// Joining.
// a + sep + b, or b when a is empty.
std::u16string AddToListWithSeparatorIfNeeded(std::u16string_view a, std::u16string_view b,
                                              std::u16string_view sep);
// The non-empty items from index from on, joined by sep; once the text
// reaches max_length units it stops, adding " etc." when non-empty items
// remain.
std::u16string StringListToString(std::u16string_view sep, const TStringList& list, int32_t from,
                                  int32_t max_length);
std::u16string StringListToString(std::u16string_view sep, const TStringList& list);
// The last path part of items 0 to last, joined by "+".
std::u16string FolderNamesAsText(const TStringList& folders, int32_t last);
// Inserts the decimal text of n before the first integer item greater than
// n whose previous integer item is smaller (no previous one counts as
// smaller), or at the end; nothing when it is already an item. Items that
// are not integers are passed over.
void ForceItemsToInclude(TStringList& items, int32_t n);
// Every sep as a vertical tab (U+000B); the list form then takes the lines.
std::u16string FromColumnedWidestringToVerticalTabbed(std::u16string_view s, char16_t sep);
std::unique_ptr<TStringList> FromColumnedWidestringListToVerticalTabbed(std::u16string_view s,
                                                                        char16_t sep);

// Line filters.
// Deletes the lines meeting condition (nothing for a null list).
void StringListRemoveLinesMeetingCondition(TStringList* list,
                                           const TBooleanLineCondition& condition);
// A new list: lines that convert dropped (chuck), replaced (convert_it) or
// kept.
std::unique_ptr<TStringList> StringListRemovingAnyLines(const TStringList& list,
                                                        const TRemoveOrConvertALineFunct& convert);
// Sets running and, while it stays true, walks every line but the last: a
// line that trimming (of spaces and controls) shortens becomes the trimmed
// text and one space; a blank line is deleted, or with keep_single_blank_lines
// only when the next line is blank too. Each changed or blank line yields and
// reports index * 100 / count to on_progress.
void TrimAStringlist(TStringList& lines, bool keep_single_blank_lines,
                     const TTellCountEvent& on_progress, bool& running);
void TrimAStringlist(TStringList& lines, const TTellCountEvent& on_progress, bool& running);

// A string list whose SetText reports its count as it grows: at 255, 511,
// 767, ... and at the end.
class TNotifyStringlist : public TStringList {
 public:
  explicit TNotifyStringlist(TTellCountEvent on_tell_contagem)
      : OnTellContagem(std::move(on_tell_contagem)) {}
  void SetText(std::u16string_view text) override;
  void SetTextStr(std::u16string_view text) { SetText(text); }

  TTellCountEvent OnTellContagem;
};

// A string list of lines naming files, with tab-separated extra fields.
class TFilenamesStringlist : public TStringList {
 public:
  // s names a regular file (a link to one counts; folders do not).
  static bool IsAnExistingFilename(std::u16string_view s);
  // The first tab field of line that names an existing file; "" if none.
  static std::u16string FilenameInLine(std::u16string_view line);
  // Each line becomes its file name, or goes when it has none.
  void ReduceToExistingFilenames();
};

}  // namespace My_string_functions
