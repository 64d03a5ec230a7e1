/*
 * Helpers for TStringList text: lines of the form name<TAB>value, comparators for CustomSort, sort
 * keys for custom alphabets, splitting strings into lists, joining lists back, line filters, and
 * two list classes. The three comparators read the file-level sort_descending flag.
 * SetSortDescendingAndSort sets that flag just before it calls CustomSort. For custom alphabets,
 * CustomSortPreparedStringlist builds the unit list, and UnitMatcher turns each line into a
 * zero-terminated key with it.
 */
#include "text/My_string_functions_lists.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "containers/Useful_classes_holders.h"
#include "environment/Juliandateroutines.h"
#include "environment/Mykpsmall.h"
#include "messages/Generalruntime1const.h"
#include "platform/Case_mapping.h"
#include "platform/File_system.h"
#include "platform/Number_conversions.h"
#include "platform/Unicode_strings.h"
#include "text/My_string_functions_chars.h"
#include "text/My_string_functions_numbers.h"

namespace My_string_functions {

namespace {

using internal::Trimmed;

// All three comparators share this flag, and it stays set after the sort, so a plain CustomSort
// call uses whatever value was set last.
bool sort_descending = false;

std::mt19937& ReduceGenerator() {
  // The generator is seeded once from std::random_device; SetRandomReduceSeed reseeds it so that a
  // reduction can be repeated.
  static std::mt19937 generator(std::random_device{}());
  return generator;
}

// Trims spaces and control characters only (code units up to U+0020).
std::u16string_view TrimmedOfControls(std::u16string_view s) {
  size_t first = 0;
  size_t last = s.size();
  while (first < last && s[first] <= u' ') ++first;
  while (last > first && s[last - 1] <= u' ') --last;
  return s.substr(first, last - first);
}

// A run of 1 to max_digits ASCII digits at s[i...]; advances i.
bool ReadDigits(std::u16string_view s, size_t& i, size_t max_digits, int32_t& value,
                size_t& digits) {
  // Reading stops at max_digits: with max_digits 2, u"123" reads 12 and leaves i on the 3. When no
  // digit is present it returns false without moving i.
  value = 0;
  digits = 0;
  while (i < s.size() && digits < max_digits && s[i] >= u'0' && s[i] <= u'9') {
    value = value * 10 + (s[i] - u'0');
    ++i;
    ++digits;
  }
  return digits > 0;
}

// The date and time of text by the parsing settings; false when it does
// not read.
bool ReadDateTime(std::u16string_view text, Platform::TDateTime& result) {
  const Platform::TFormatSettings& settings = Juliandateroutines::Global_StringToDateTimeFormat;
  // The order of day, month and year in the short date format.
  std::u16string order;
  // Keeps the first d, m and y of the format, ignoring ASCII case and repeats, so u"dd/MM/yyyy"
  // gives u"dmy". A format that lacks any of the three fails.
  for (const char16_t c : settings.short_date_format) {
    const char16_t lower = c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
    if ((lower == u'd' || lower == u'm' || lower == u'y') && order.find(lower) == order.npos)
      order += lower;
  }
  if (order.size() != 3) return false;
  int32_t day = 0, month = 0, year = 0;
  size_t i = 0;
  for (size_t f = 0; f < 3; ++f) {
    // Each field after the first must follow the date separator exactly. Day and month take one or
    // two digits; the year takes two or four, and three digits fail.
    if (f > 0 && (i >= text.size() || text[i++] != settings.date_separator)) return false;
    int32_t value = 0;
    size_t digits = 0;
    if (!ReadDigits(text, i, order[f] == u'y' ? 4 : 2, value, digits)) return false;
    if (order[f] == u'y') {
      if (digits == 2) {
        year = Juliandateroutines::YearOfTwoDigits(value);
      } else if (digits == 4) {
        year = value;
      } else {
        return false;
      }
    } else {
      (order[f] == u'd' ? day : month) = value;
    }
  }
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > Platform::DaysInMonth(year, month))
    return false;
  int32_t hour = 0, minute = 0, second = 0;
  // The time is optional but must follow at least one space, as hh:mm or hh:mm:ss with the time
  // separator. Any other trailing text, trailing blanks included, makes the whole text fail.
  if (i < text.size()) {
    const size_t blanks_start = i;
    while (i < text.size() && text[i] == u' ') ++i;
    if (i == blanks_start) return false;
    size_t digits = 0;
    if (!ReadDigits(text, i, 2, hour, digits) || i >= text.size() ||
        text[i++] != settings.time_separator || !ReadDigits(text, i, 2, minute, digits))
      return false;
    if (i < text.size() && (text[i++] != settings.time_separator ||
                            !ReadDigits(text, i, 2, second, digits) || i < text.size()))
      return false;
    if (hour > 23 || minute > 59 || second > 59) return false;
  }
  result = static_cast<double>(Platform::DaysFrom1899(year, month, day)) +
           (hour * 3600 + minute * 60 + second) / Platform::kSecondsPerDay;
  return true;
}

// Custom alphabets: the units of a prepared list, findable by first unit.
class UnitMatcher {
 public:
  // rank is the entry's index in the prepared list and sets matching priority. weight is its
  // object integer clamped at 0 and sets its place in the key. Empty entries are skipped.
  explicit UnitMatcher(const TStringList& prepared) {
    for (int32_t rank = 0; rank < prepared.Count(); ++rank) {
      const std::u16string& unit = prepared.Strings(rank);
      if (unit.empty()) continue;
      units_.push_back(
          {unit, static_cast<uint32_t>(std::max(prepared.ObjectAsInteger(rank), 0)), rank});
    }
    by_first_ = units_;
    std::stable_sort(by_first_.begin(), by_first_.end(),
                     [](const Unit& a, const Unit& b) { return a.text[0] < b.text[0]; });
    // Characters no unit covers get other_base_ plus their code unit. With a list from
    // CustomSortPreparedStringlist all weights are below Count(), so every listed unit sorts
    // before every unlisted character.
    other_base_ = static_cast<uint32_t>(prepared.Count());
  }

  // Appends the key of line, zero-terminated, to key.
  void AppendKey(std::u16string_view line, std::u16string& key) {
    // weights_ and found_ are reused between calls, so one matcher can key many lines without new
    // allocations.
    weights_.assign(line.size(), kUnkeyed);
    // Every place a unit matches, then keyed in the prepared order (longest
    // first) where no earlier unit keyed a position of it.
    found_.clear();
    for (size_t p = 0; p < line.size(); ++p) {
      auto it = std::lower_bound(by_first_.begin(), by_first_.end(), line[p],
                                 [](const Unit& u, char16_t c) { return u.text[0] < c; });
      for (; it != by_first_.end() && it->text[0] == line[p]; ++it)
        if (line.substr(p).starts_with(it->text)) found_.push_back({it->rank, p, &*it});
    }
    // Matches are claimed by rank, then by position, and a match counts only if none of its
    // positions is taken yet. With u"ch" at rank 0 and u"c" at rank 1, u"chc" keys u"ch" at 0,
    // skips u"c" at 0 and keys u"c" at 2. Every position of a match gets that unit's weight.
    std::sort(found_.begin(), found_.end(), [](const Found& a, const Found& b) {
      return a.rank != b.rank ? a.rank < b.rank : a.position < b.position;
    });
    for (const Found& f : found_) {
      const auto begin = weights_.begin() + static_cast<std::ptrdiff_t>(f.position);
      const auto end = begin + static_cast<std::ptrdiff_t>(f.unit->text.size());
      if (std::all_of(begin, end, [](uint32_t w) { return w == kUnkeyed; }))
        std::fill(begin, end, f.unit->weight);
    }
    for (size_t p = 0; p < line.size(); ++p) {
      const uint32_t w = weights_[p] == kUnkeyed ? other_base_ + line[p] : weights_[p];
      // Each weight becomes two units, bits 15 and up plus 1 and the low 15 bits plus 1, so 70000
      // gives 3 and 4465. Both units are at least 1, so the zero terminator sorts a key before its
      // extensions.
      key += static_cast<char16_t>((w >> 15) + 1);
      key += static_cast<char16_t>((w & 0x7FFF) + 1);
    }
    key += u'\0';
  }

 private:
  struct Unit {
    std::u16string text;
    uint32_t weight;
    int32_t rank;
  };
  struct Found {
    int32_t rank;
    size_t position;
    const Unit* unit;
  };
  static constexpr uint32_t kUnkeyed = UINT32_MAX;

  std::vector<Unit> units_;
  std::vector<Unit> by_first_;
  uint32_t other_base_ = 0;
  std::vector<uint32_t> weights_;
  std::vector<Found> found_;
};

}  // namespace

// Tab fields

std::u16string PreTabPart(std::u16string_view s) {
  // A line without a tab has an empty pre-tab part, not the whole line; its after-tab part is
  // empty as well.
  const size_t tab = s.find(u'\t');
  return tab == s.npos ? std::u16string() : std::u16string(s.substr(0, tab));
}

std::u16string AfterTabPart(std::u16string_view s) {
  const size_t tab = s.find(u'\t');
  return tab == s.npos ? std::u16string() : std::u16string(s.substr(tab + 1));
}

std::u16string AddWithTab(std::u16string_view a, std::u16string_view b) {
  std::u16string out(a);
  // The tab is left out when a is empty, so AddWithTab(u"", u"x") gives u"x", whose pre-tab part
  // is empty.
  if (!a.empty()) out += u'\t';
  out += b;
  return out;
}

std::u16string PreTabPathAndFilenameOf(std::u16string_view s) { return PreTabPart(s); }

std::u16string PreTabFilenameOf(std::u16string_view s) {
  return Platform::ExtractFileName(PreTabPart(s));
}

int32_t AfterTabIntegerOf(std::u16string_view s) {
  int32_t value = 0;
  // Returns -1 when what DigitsOnlyOf keeps does not convert, as for a line without a tab.
  return Platform::TryStrToInt(DigitsOnlyOf(AfterTabPart(s)), value) ? value : -1;
}

Platform::TDateTime AfterTabDateOf(std::u16string_view s) {
  Platform::TDateTime result = 0;
  // An unreadable date falls back to the current time, so such lines sort as if dated now.
  return ReadDateTime(Trimmed(AfterTabPart(s)), result) ? result : Platform::Now();
}

int32_t IndexOfPreTabFnameOnly(const TStringList& list, std::u16string_view name) {
  for (int32_t i = 0; i < list.Count(); ++i)
    if (PreTabPart(list.Strings(i)) == name) return i;
  return -1;
}

// Sorting

int32_t StringListCompareStringsFilenamePreTab(TStringList& list, int32_t i, int32_t j) {
  // Only the file names are compared, upper-cased, so folders play no part.
  const int32_t order =
      Useful_classes::Compare2Strings(Platform::ToUpper(PreTabFilenameOf(list.Strings(i))),
                                      Platform::ToUpper(PreTabFilenameOf(list.Strings(j))));
  return sort_descending ? -order : order;
}

int32_t StringListCompareStringsDateAfterTab(TStringList& list, int32_t i, int32_t j) {
  // CompareDates puts the later first.
  const int32_t later_first = Useful_classes::CompareDates(AfterTabDateOf(list.Strings(i)),
                                                           AfterTabDateOf(list.Strings(j)));
  return sort_descending ? later_first : -later_first;
}

int32_t StringListCompareStringsIntegerAfterTab(TStringList& list, int32_t i, int32_t j) {
  const int32_t order = Useful_classes::CompareLongints(AfterTabIntegerOf(list.Strings(i)),
                                                        AfterTabIntegerOf(list.Strings(j)));
  // Unlike the filename comparator, this returns the CompareLongints result unchanged when
  // descending and negated when ascending.
  return sort_descending ? order : -order;
}

void SetSortDescendingAndSort(bool descending, TStringList& list,
                              const Platform::TStringListSortCompare& compare) {
  sort_descending = descending;
  list.CustomSort(compare);
}

void ReverseAStringList(TStringList& list) {
  const int32_t count = list.Count();
  if (count < 2) return;
  for (int32_t i = 0, j = count - 1; i < j; ++i, --j) list.Exchange(i, j);
  // When the list doesn't own its objects, they are overwritten with -(count - 1 - k), so 3 items
  // get -2, -1 and 0. Lists of fewer than two items are left untouched.
  if (!list.OwnsObjects())
    for (int32_t k = 0; k < count; ++k) list.PutObjectAsInteger(k, -(count - 1 - k));
}

void RandomReduceStringlist(TStringList& list, int32_t n) {
  n = std::max(n, 0);
  // Random items are deleted until at most n remain, and the survivors keep their order. A
  // negative n empties the list, and the range shrinks with the list.
  while (list.Count() > n) {
    std::uniform_int_distribution<int32_t> pick(0, list.Count() - 1);
    list.Delete(pick(ReduceGenerator()));
  }
}

void SetRandomReduceSeed(uint32_t seed) { ReduceGenerator().seed(seed); }

// Custom alphabets

std::unique_ptr<TStringList> CustomSortPreparedStringlist(std::u16string_view sort_order) {
  // Pieces are split at commas and trimmed, and empty ones are dropped. Each keeps its place among
  // the kept pieces as its weight. Sorting longest first lets UnitMatcher try longer units first,
  // so u"a, ch, c" puts u"ch" (weight 1) ahead of a (0) and c (2).
  const std::unique_ptr<TStringList> pieces = CommaSeparatedStrings(sort_order);
  std::vector<std::pair<std::u16string, int32_t>> units;
  for (int32_t i = 0; i < pieces->Count(); ++i)
    if (!pieces->Strings(i).empty())
      units.emplace_back(pieces->Strings(i), static_cast<int32_t>(units.size()));
  std::stable_sort(units.begin(), units.end(), [](const auto& a, const auto& b) {
    if (a.first.size() != b.first.size()) return a.first.size() > b.first.size();
    return Useful_classes::CrudeStringComparison(a.first.c_str(), b.first.c_str()) < 0;
  });
  auto prepared = std::make_unique<TStringList>();
  for (auto& [unit, order] : units) prepared->AddObjectAsInteger(std::move(unit), order);
  return prepared;
}

std::u16string NormalisedLineForCustomSort(std::u16string_view line, const TStringList& prepared) {
  std::u16string key;
  // Builds a matcher on every call; CustomLinesSorted builds one for all the lines.
  UnitMatcher(prepared).AppendKey(line, key);
  key.pop_back();  // the terminating zero is the string's own
  return key;
}

std::unique_ptr<TStringList> CustomLinesSorted(const TStringList& lines,
                                               const TStringList& prepared) {
  UnitMatcher matcher(prepared);
  std::u16string keys;
  std::vector<size_t> starts(static_cast<size_t>(lines.Count()));
  for (int32_t i = 0; i < lines.Count(); ++i) {
    starts[static_cast<size_t>(i)] = keys.size();
    matcher.AppendKey(lines.Strings(i), keys);
  }
  std::vector<int32_t> order(static_cast<size_t>(lines.Count()));
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int32_t>(i);
  // base is taken after the last append, because growing keys may move its data.
  const char16_t* base = keys.data();
  // The stable sort keeps equal keys in input order, and each sorted line keeps its original index
  // as its object.
  std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
    return Useful_classes::CrudeStringComparison(base + starts[static_cast<size_t>(a)],
                                                 base + starts[static_cast<size_t>(b)]) < 0;
  });
  auto sorted = std::make_unique<TStringList>();
  for (const int32_t i : order) sorted->AddObjectAsInteger(lines.Strings(i), i);
  return sorted;
}

// Splitting

std::unique_ptr<TStringList> StringlistFromStringWithHexColourWords(std::u16string_view s) {
  auto list = std::make_unique<TStringList>();
  size_t position = 0;
  size_t search = 0;
  while (true) {
    // A marker is <# followed by 1 to 8 hex digits and >. Anything else stays as text, and
    // searching resumes after the <#.
    const size_t marker = s.find(u"<#", search);
    if (marker == s.npos) break;
    const size_t close = s.find(u'>', marker + 2);
    if (close == s.npos) break;
    const std::u16string_view digits = s.substr(marker + 2, close - marker - 2);
    int32_t colour = 0;
    if (digits.empty() || digits.size() > 8 ||
        !std::all_of(digits.begin(), digits.end(),
                     [](char16_t c) { return Platform::HexDigitValue(c) >= 0; }) ||
        !Platform::TryStrToInt(u"$" + std::u16string(digits), colour)) {
      search = marker + 2;  // not a colour: plain text
      continue;
    }
    // Adds the text before the marker, possibly empty, then the word after it up to and including
    // the next space, with the colour as object. So u"a <#FF0000>red b" gives u"a ", u"red " and
    // u"b".
    list->Add(std::u16string(s.substr(position, marker - position)));
    const size_t space = s.find(u' ', close + 1);
    const size_t word_end = space == s.npos ? s.size() : space + 1;
    list->AddObjectAsInteger(std::u16string(s.substr(close + 1, word_end - close - 1)), colour);
    position = search = word_end;
  }
  list->Add(std::u16string(s.substr(position)));
  return list;
}

std::unique_ptr<TStringList> StringListFromString(char16_t sep, std::u16string_view s) {
  auto list = std::make_unique<TStringList>();
  size_t start = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != sep) continue;
    list->Add(std::u16string(s.substr(start, i - start)));
    // A newline right after the separator is skipped, so \r\n is one break. A trailing break, or
    // an empty s, leaves one empty last item.
    if (i + 1 < s.size() && s[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  list->Add(std::u16string(s.substr(std::min(start, s.size()))));
  return list;
}

std::unique_ptr<TStringList> StringListFromString(std::u16string_view s) {
  return StringListFromString(u'\r', s);
}

int32_t StringToStringList(char16_t sep, std::u16string_view s, TStringList& list) {
  list.Clear();
  if (s.empty()) return 0;
  std::u16string field;
  bool quoted = false;
  char16_t previous = 0;
  for (const char16_t c : s) {
    // Quotes toggle quoted mode and are not kept. A closing quote adds its field, and a separator
    // right after it adds nothing more, so a,"b",c split at commas gives a, b and c. The count is
    // negated if a quote was left open.
    if (c == u'"') {
      quoted = !quoted;
      if (!quoted) list.Add(std::exchange(field, {}));
    } else if (c == sep) {
      if (previous != u'"') list.Add(std::exchange(field, {}));
    } else {
      field += c;
    }
    previous = c;
  }
  list.Add(std::move(field));
  return quoted ? -list.Count() : list.Count();
}

std::unique_ptr<TStringList> CommaSeparatedStrings(std::u16string_view s) {
  auto list = std::make_unique<TStringList>();
  size_t start = 0;
  // Inner empty pieces are kept, but a trailing empty one is dropped: u"a,,b," gives u"a", u"" and
  // u"b", and an empty s gives no items.
  for (size_t comma = s.find(u','); comma != s.npos; comma = s.find(u',', start)) {
    list->Add(std::u16string(Trimmed(s.substr(start, comma - start))));
    start = comma + 1;
    Mykpsmall::MyYieldProcess();
  }
  const std::u16string_view last = Trimmed(s.substr(start));
  if (!last.empty()) list->Add(std::u16string(last));
  return list;
}

void ArrayOfStringlists(const TStringList& lines, char16_t sep, TArrayOfStringLists& arrays) {
  for (int32_t i = 0; i < lines.Count(); ++i) {
    // Blank lines are skipped, and arrays is appended to, not cleared.
    if (lines.Strings(i).empty()) continue;
    auto fields = std::make_unique<TStringList>();
    StringToStringList(sep, lines.Strings(i), *fields);
    arrays.push_back(std::move(fields));
  }
}

// Joining

std::u16string AddToListWithSeparatorIfNeeded(std::u16string_view a, std::u16string_view b,
                                              std::u16string_view sep) {
  if (a.empty()) return std::u16string(b);
  std::u16string out(a);
  out += sep;
  out += b;
  return out;
}

std::u16string StringListToString(std::u16string_view sep, const TStringList& list, int32_t from,
                                  int32_t max_length) {
  std::u16string out;
  int32_t i = std::max(from, 0);
  for (; i < list.Count(); ++i) {
    if (list.Strings(i).empty()) continue;
    // The length is tested before each item, so the result can pass max_length by one item. With
    // sep u", ", max 4 and items ab, cd, ef, this gives u"ab, cd", then a space and the VTEtc
    // text.
    if (static_cast<int64_t>(out.size()) >= max_length) break;
    if (!out.empty()) out += sep;
    out += list.Strings(i);
  }
  for (; i < list.Count(); ++i) {
    if (list.Strings(i).empty()) continue;
    out += u' ';
    out += Message_catalogue::LoadResString(Generalruntime1const::VTEtc);
    break;
  }
  return out;
}

std::u16string StringListToString(std::u16string_view sep, const TStringList& list) {
  return StringListToString(sep, list, 0, INT32_MAX);
}

std::u16string FolderNamesAsText(const TStringList& folders, int32_t last) {
  std::u16string out;
  // last is capped at the end of the list; a negative last gives an empty string.
  for (int32_t i = 0; i <= std::min(last, folders.Count() - 1); ++i) {
    if (i > 0) out += u'+';
    out += Platform::ExtractFileName(Platform::ExcludeTrailingPathDelimiter(folders.Strings(i)));
  }
  return out;
}

void ForceItemsToInclude(TStringList& items, int32_t n) {
  const std::u16string text = Platform::IntToStr(n);
  if (items.IndexOf(text) >= 0) return;
  bool has_previous = false;
  int32_t previous = 0;
  for (int32_t i = 0; i < items.Count(); ++i) {
    int32_t value = 0;
    if (!Platform::TryStrToInt(items.Strings(i), value)) continue;
    // Inserts before the first numeric item above n whose previous numeric item is below n, or
    // that has none. Non-numeric items are passed over, so with 1, 5, 10 and n = 7 the new item
    // goes between 5 and 10.
    if (value > n && (!has_previous || previous < n)) {
      items.Insert(i, text);
      return;
    }
    has_previous = true;
    previous = value;
  }
  items.Add(text);
}

std::u16string FromColumnedWidestringToVerticalTabbed(std::u16string_view s, char16_t sep) {
  std::u16string out(s);
  std::replace(out.begin(), out.end(), sep, u'\v');
  return out;
}

std::unique_ptr<TStringList> FromColumnedWidestringListToVerticalTabbed(std::u16string_view s,
                                                                        char16_t sep) {
  auto list = std::make_unique<TStringList>();
  list->SetText(FromColumnedWidestringToVerticalTabbed(s, sep));
  return list;
}

// Line filters

void StringListRemoveLinesMeetingCondition(TStringList* list,
                                           const TBooleanLineCondition& condition) {
  if (list == nullptr) return;
  // Deleting from the end keeps the indices of unvisited lines valid.
  for (int32_t i = list->Count() - 1; i >= 0; --i)
    if (condition(list->Strings(i))) list->Delete(i);
}

std::unique_ptr<TStringList> StringListRemovingAnyLines(const TStringList& list,
                                                        const TRemoveOrConvertALineFunct& convert) {
  auto out = std::make_unique<TStringList>();
  for (int32_t i = 0; i < list.Count(); ++i) {
    Basic_types::TConvertedStringAnd2BooleansRec rec = convert(list.Strings(i));
    if (rec.chuck) continue;
    // A line marked chuck is dropped; otherwise the converted text replaces it only when
    // convert_it is set.
    out->Add(rec.convert_it ? std::move(rec.converted) : list.Strings(i));
  }
  return out;
}

void TrimAStringlist(TStringList& lines, bool keep_single_blank_lines,
                     const TTellCountEvent& on_progress, bool& running) {
  running = true;
  const auto report = [&](int32_t i) {
    Mykpsmall::MyYieldProcess();
    // Count() is at least 2 inside the loop, so this never divides by zero.
    if (on_progress) on_progress(static_cast<int32_t>(int64_t{i} * 100 / lines.Count()));
  };
  int32_t i = 0;
  // The caller may clear running to stop early. The last line is never examined.
  while (running && i < lines.Count() - 1) {
    const std::u16string& line = lines.Strings(i);
    const std::u16string_view trimmed = TrimmedOfControls(line);
    if (!trimmed.empty()) {
      if (trimmed.size() < line.size()) {
        // A line that had spaces or control characters trimmed gets one trailing space.
        lines.Put(i, std::u16string(trimmed) + u' ');
        report(i);
      }
      ++i;
      continue;
    }
    const bool next_blank = TrimmedOfControls(lines.Strings(i + 1)).empty();
    report(i);
    // Without keep_single_blank_lines every blank line is deleted. With it, a run of blanks before
    // a non-blank line shrinks to one.
    if (!keep_single_blank_lines || next_blank) {
      lines.Delete(i);
    } else {
      ++i;
    }
  }
}

void TrimAStringlist(TStringList& lines, const TTellCountEvent& on_progress, bool& running) {
  TrimAStringlist(lines, false, on_progress, running);
}

// TNotifyStringlist

void TNotifyStringlist::SetText(std::u16string_view text) {
  Clear();
  for (const std::u16string_view line : SplitText(text)) {
    Add(std::u16string(line));
    // Reports at counts 255, 511 and so on, once every 256 lines, then once more at the end.
    if ((Count() & 0xFF) == 0xFF && OnTellContagem) OnTellContagem(Count());
  }
  if (OnTellContagem) OnTellContagem(Count());
}

// TFilenamesStringlist

bool TFilenamesStringlist::IsAnExistingFilename(std::u16string_view s) {
  if (s.empty()) return false;
  std::error_code error;
  // The error_code overload returns false instead of throwing; directories give false as well.
  return std::filesystem::is_regular_file(std::filesystem::path(Platform::ToUtf8(s)), error);
}

std::u16string TFilenamesStringlist::FilenameInLine(std::u16string_view line) {
  size_t start = 0;
  while (true) {
    const size_t tab = line.find(u'\t', start);
    const std::u16string_view field =
        line.substr(start, tab == line.npos ? line.npos : tab - start);
    if (IsAnExistingFilename(field)) return std::u16string(field);
    if (tab == line.npos) return {};
    start = tab + 1;
  }
}

void TFilenamesStringlist::ReduceToExistingFilenames() {
  // Walks backward so that deletions don't shift unvisited lines; each kept line is replaced by
  // its file name alone.
  for (int32_t i = Count() - 1; i >= 0; --i) {
    std::u16string name = FilenameInLine(Strings(i));
    if (name.empty()) {
      Delete(i);
    } else {
      Put(i, std::move(name));
    }
  }
}

}  // namespace My_string_functions
