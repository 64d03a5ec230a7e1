/*
 * Formats and reads numbers as text: counts scaled to K, M or G, fixed decimals, p-values, byte
 * sizes, ordinal patterns, zero padding, character-code texts, and the suite's compact number
 * lists such as "1-3,7". Range texts are read into spans once by RangeSpans; ForEachRangeNumber
 * checks their total against kMaxExpandedNumbers before expanding anything, so a refused text
 * yields no numbers at all, while ANumberInHumanString walks the same spans without expanding
 * them. ToHexNumStr and PwdToNumStr end every item with a comma, which is the form
 * ForEachCommaTerminatedItem needs when FromHexNumStr and FromNumStr read those texts back.
 */
#include "text/My_string_functions_numbers.h"

#include <unicode/utf16.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "environment/Logging_utilities.h"
#include "environment/Mykpsmall.h"
#include "environment/Wingenok.h"
#include "messages/Generalruntime1const.h"
#include "platform/Character_types.h"
#include "platform/Format.h"
#include "platform/Format_pictures.h"
#include "platform/Number_conversions.h"
#include "platform/Unicode_strings.h"
#include "text/My_string_functions_chars.h"

namespace My_string_functions {

namespace {

using Platform::IntToStr;

std::optional<int32_t> ToInt(std::u16string_view s) {
  int32_t value;
  if (!Platform::TryStrToInt(s, value)) return std::nullopt;
  return value;
}

// Strips code units up to U+0020 at both ends, so control characters go along with spaces.
std::u16string_view Trimmed(std::u16string_view s) {
  while (!s.empty() && s.front() <= u' ') s.remove_prefix(1);
  while (!s.empty() && s.back() <= u' ') s.remove_suffix(1);
  return s;
}

bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Appends a number to a list text, after a ',' when the text ends in a digit.
void AppendListNumber(std::u16string& text, int64_t n) {
  // No comma follows a '-', which is how an open run gets closed: "3-" with 5 gives "3-5", while
  // "3" with 5 gives "3,5".
  if (!text.empty() && IsAsciiDigit(text.back())) text += u',';
  text += IntToStr(n);
}

void AppendCodePoint(std::u16string& text, char32_t c) {
  if (c < 0x10000) {
    text += static_cast<char16_t>(c);
  } else {
    text += static_cast<char16_t>(U16_LEAD(c));
    text += static_cast<char16_t>(U16_TRAIL(c));
  }
}

// Calls item(text) for each comma-terminated item of t, yielding once per item
// when asked; text after the last ',' is not an item.
template <typename ItemFn>
void ForEachCommaTerminatedItem(std::u16string_view t, bool yield, ItemFn item) {
  // "41,42" yields only "41"; "41,42," yields both, and ",," yields two empty items.
  size_t start = 0;
  for (size_t comma = t.find(u','); comma != std::u16string_view::npos;
       comma = t.find(u',', start)) {
    if (yield) Mykpsmall::MyYieldProcess();
    item(t.substr(start, comma - start));
    start = comma + 1;
  }
}

// A hexadecimal item: optional '-', then hexadecimal digits only. Values
// beyond the last code point are held at 0x110000.
std::optional<int64_t> HexItem(std::u16string_view item) {
  const bool negative = !item.empty() && item.front() == u'-';
  if (negative) item.remove_prefix(1);
  // A lone "-" and "" are not items.
  if (item.empty()) return std::nullopt;
  int64_t value = 0;
  for (char16_t c : item) {
    const int digit = Platform::HexDigitValue(c);
    if (digit < 0) return std::nullopt;
    // Holding the value at 0x110000, one past the last code point, prevents overflow on long digit
    // runs while keeping them out of range.
    value = std::min<int64_t>(value * 16 + digit, 0x110000);
  }
  return negative ? -value : value;
}

// The spans of a range text, in order: first through last, empty when last
// comes before first; a lone number is a span of one. A span with a missing
// or unreadable start begins at 0.
struct RangeSpan {
  int64_t first;
  int64_t last;
  // A reversed span such as 5-3 holds no numbers instead of counting down.
  int64_t Size() const { return last < first ? 0 : last - first + 1; }
};

std::vector<RangeSpan> RangeSpans(std::u16string_view s) {
  std::vector<RangeSpan> spans;
  std::u16string token;
  std::optional<int32_t> span_start;
  bool in_span = false;
  auto finish = [&] {
    const std::optional<int32_t> value = ToInt(Trimmed(token));
    // "1-3,7" gives {1,3} and {7,7}; "-5" gives {0,5}; in "1-2-3" the second '-' restarts the
    // span, giving {2,3}; a piece whose last part does not read, such as "1-x", adds nothing.
    if (value) spans.push_back({in_span ? span_start.value_or(0) : *value, *value});
    token.clear();
    in_span = false;
  };
  for (char16_t c : s) {
    if (c == u',') {
      finish();
    } else if (c == u'-') {
      span_start = ToInt(Trimmed(token));
      token.clear();
      in_span = true;
    } else {
      token += c;
    }
  }
  finish();
  return spans;
}

// The numbers of a range text, in order; nothing, and a log line, when they
// would be more than kMaxExpandedNumbers in all.
template <typename NumberFn>
bool ForEachRangeNumber(std::u16string_view s, const char16_t* routine, NumberFn number) {
  const std::vector<RangeSpan> spans = RangeSpans(s);
  // The first pass only adds up sizes, so a refused text never calls number; the 64-bit total
  // cannot overflow on spans of 32-bit ends.
  int64_t total = 0;
  for (const RangeSpan& span : spans) {
    total += span.Size();
    if (total > kMaxExpandedNumbers) {
      if (Logging_utilities::keeping_log) {
        Logging_utilities::AddToLogFile(std::u16string(routine) +
                                            u": range text refused, more than " +
                                            IntToStr(kMaxExpandedNumbers) + u" numbers",
                                        true);
      }
      return false;
    }
  }
  for (const RangeSpan& span : spans) {
    for (int64_t n = span.first; n <= span.last; ++n) number(static_cast<int32_t>(n));
  }
  return true;
}

// Snaps p to 0.05 or to the first power of ten from 0.1 down to 1e-10 that
// it lies within a ten-thousandth of.
long double SnappedPValue(long double p) {
  auto near = [p](long double target) {
    // The tolerance is relative: near 0.05 it is 0.000005, so 0.050004 snaps to 0.05 and 0.05001
    // does not.
    const long double tolerance = target / 10000;
    return target - tolerance < p && p < target + tolerance;
  };
  // 0.05 is tried first, then 0.1, 0.01 and so on down to 1e-10.
  if (near(0.05L)) return 0.05L;
  for (int i = 1; i <= 10; ++i) {
    const long double power = std::pow(10.0L, -i);
    if (near(power)) return power;
  }
  return p;
}

// p in fixed notation rounded to 17 significant digits and at most 16
// decimals, padded to 16 decimals, '.' as decimal separator.
std::u16string FixedWith16Decimals(long double p) {
  if (std::isnan(p)) return u"NAN";
  if (std::isinf(p)) return p < 0 ? u"-INF" : u"INF";
  int decimals = 16;
  if (p != 0) {
    // Keeps 17 significant digits: 123.4 has exponent 2 and gets 14 decimals, values of 1e16 or
    // more get none, and values below 1 get all 16.
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(p))));
    decimals = std::clamp(16 - exponent, 0, 16);
  }
  // Sized by need: a large value has as many digits as its magnitude.
  std::string text(static_cast<size_t>(std::snprintf(nullptr, 0, "%.*Lf", decimals, p)), '\0');
  std::snprintf(text.data(), text.size() + 1, "%.*Lf", decimals, p);
  // "%.0Lf" prints no point, so one is added before the padding zeros.
  if (decimals == 0) text += '.';
  text.append(16 - decimals, '0');
  // A tiny negative value such as -1e-20 rounds to zero but prints with a sign, which is dropped
  // here.
  if (text == "-0.0000000000000000") text.erase(0, 1);
  return Platform::FromUtf8(text);
}

}  // namespace

std::u16string EasiestNRepresentationOfLargeNumber(float x) {
  static constexpr const char16_t* kPatterns[] = {u"%.0n", u"%.1nK", u"%.1nM", u"%.1nG",
                                                  u"%.1nYikes"};
  double value = x;
  size_t divisions = 0;
  // A non-finite value (a caller's division by zero) is written as it is.
  while (std::isfinite(value) && value > 1000) {
    value /= 1000;
    ++divisions;
  }
  return Platform::Format(kPatterns[std::min<size_t>(divisions, 4)], {value},
                          Wingenok::UserDefaultFormatSettings);
}

std::u16string FormattedWithDecimals(double x, int32_t decimals, bool thousands, bool percent) {
  std::u16string picture = thousands ? u"###0,." : u"###0.";
  // From 0 to 18 zeros: with 2 decimals the picture is "###0.00", or "###0,.00" with thousands.
  picture.append(static_cast<size_t>(std::clamp(decimals, 0, 18)), u'0');
  std::u16string text = Platform::FormatFloat(picture, x, Wingenok::UserDefaultFormatSettings);
  if (percent) text += u'%';
  return text;
}

std::u16string HumanAbbreviatedNumberListStringToMonths(std::u16string_view s) {
  std::u16string text(s);
  for (int month = 1; month <= 12; ++month) {
    // The forms "01" to "12" are each replaced at their first occurrence only, within text already
    // changed by the earlier months.
    const std::u16string digits = WithLeftZeros(2, month);
    const size_t at = text.find(digits);
    if (at != std::u16string::npos) {
      text.replace(at, 2, Wingenok::UserDefaultFormatSettings.short_month_names[month - 1]);
    }
  }
  return text;
}

std::u16string OrdinalFormatOf(int32_t n) {
  // Returns a format pattern, not the number; C++'s remainder keeps the sign, so negative n fall
  // to "%dth".
  switch (n % 10) {
    case 1:
      return u"%dst";
    case 2:
      return u"%dnd";
    case 3:
      return u"%drd";
    default:
      return u"%dth";
  }
}

std::u16string PValueStr(long double p) {
  std::u16string text = FixedWith16Decimals(SnappedPValue(p));
  // A text without a '.' is NAN or INF and comes back as it is.
  if (text.find(u'.') == std::u16string::npos) return text;
  while (!text.empty() && text.back() == u'0') text.pop_back();
  return text;
}

std::u16string ValueToByteStr(uint64_t n) {
  using namespace Generalruntime1const;
  using Message_catalogue::LoadResString;
  if (n <= 1048576) return Platform::UIntToStr(n) + LoadResString(VTByte);
  // The quotient truncates: 5000000 lies above 1048576 and at most 8388608, so it gives 4882 with
  // the kilobyte text.
  if (n <= 8388608) return Platform::UIntToStr(n / 1024) + LoadResString(VTKilobyte);
  if (n <= 8589934592ULL) return Platform::UIntToStr(n / 1048576) + LoadResString(VTMegabyte);
  return Platform::UIntToStr(n / 1073741824) + LoadResString(VTGigabyte);
}

std::u16string WithLeftZeros(int32_t width, int32_t value) {
  std::u16string text = IntToStr(value);
  // Value 7 at width 2 gives "07"; a text already as wide or wider is left as it is.
  if (static_cast<int32_t>(text.size()) < width) text.insert(0, width - text.size(), u'0');
  return text;
}

bool IsANumber(std::u16string_view s) {
  // A whole-string integer answers at once; otherwise each code point must be '%', ',', '.' or a
  // decimal digit, so "1.5%" passes, and an empty s, with nothing to check, gives true.
  if (ToInt(s)) return true;
  for (size_t i = 0; i < s.size();) {
    char32_t c;
    U16_NEXT(s.data(), i, s.size(), c);
    if (!(c == u'%' || c == u',' || c == u'.' || internal::IsDecimalDigit(c))) return false;
  }
  return true;
}

std::u16string DigitsOnlyOf(std::u16string_view s) {
  // A readable integer comes back unchanged, sign included; otherwise only ASCII digits stay:
  // "1,234.5" gives "12345".
  if (ToInt(s)) return std::u16string(s);
  std::u16string digits;
  std::copy_if(s.begin(), s.end(), std::back_inserter(digits), IsAsciiDigit);
  return digits;
}

int32_t IntegerInsideSquareBrackets(std::u16string_view s) {
  const size_t bracket = s.find(u'[');
  if (bracket == std::u16string_view::npos) return 0;
  std::u16string digits;
  // The scan runs from after the first '[' to the end of s; a ']' does not stop it.
  for (char16_t c : s.substr(bracket + 1)) {
    if (Wingenok::IsOrdinaryNumberChar(c)) digits += c;
  }
  return ToInt(digits).value_or(0);
}

int32_t PositionOfNumberInString(std::u16string_view s, int32_t from) {
  // Both from and the result count from 1, and a from below 1 starts at the first character: "ab3"
  // gives 3.
  for (size_t i = static_cast<size_t>(std::max(from, 1) - 1); i < s.size(); ++i) {
    if (IsAsciiDigit(s[i])) return static_cast<int32_t>(i + 1);
  }
  return -1;
}

bool ContainsAlphanumCharacter(std::u16string_view s) {
  for (size_t i = 0; i < s.size(); ++i)
    if ((Platform::CharTypeAt(s, i) & (Platform::C1_ALPHA | Platform::C1_DIGIT)) != 0) return true;
  return false;
}

std::u16string ValueString(std::u16string_view s) {
  const size_t equals = s.find(u'=');
  return equals == std::u16string_view::npos ? std::u16string()
                                             : std::u16string(s.substr(equals + 1));
}

char16_t WideCharFromCardinal(uint32_t n) { return n < 0x10000 ? static_cast<char16_t>(n) : u'?'; }

std::u16string WideStringFromCardinal(uint32_t n) {
  return std::u16string(1, WideCharFromCardinal(n));
}

std::u16string ToHexNumStr(std::u16string_view s) {
  std::u16string text;
  text.reserve(s.size() * 3);
  for (size_t i = 0; i < s.size();) {
    char32_t c;
    U16_NEXT(s.data(), i, s.size(), c);
    // One item per code point, each followed by ','; "A" gives "41,".
    text += Platform::IntToHex(c, 2) + u',';
  }
  return text;
}

std::u16string FromHexNumStr(std::u16string_view t) {
  std::u16string text;
  ForEachCommaTerminatedItem(t, false, [&](std::u16string_view item) {
    // Empty items are skipped, an unreadable item becomes U+0000, and negative, surrogate or
    // too-large values are dropped.
    if (item.empty()) return;
    const std::optional<int64_t> code = HexItem(item);
    if (!code) {
      text += u'\0';
    } else if (*code >= 0 && *code <= 0x10FFFF && !U_IS_SURROGATE(*code)) {
      AppendCodePoint(text, static_cast<char32_t>(*code));
    }
  });
  return text;
}

std::u16string PwdToNumStr(std::u16string_view s) {
  std::u16string text;
  text.reserve(s.size() * 4);
  // Code units, not code points: "AB" gives "65,66,", and a surrogate pair gives two items.
  for (char16_t c : s) text += IntToStr(c) + u',';
  return text;
}

std::u16string FromNumStr(std::u16string_view t) {
  std::u16string text;
  ForEachCommaTerminatedItem(t, true, [&](std::u16string_view item) {
    // Unreadable or out-of-range items are dropped; values below 0x10000 go in as single units,
    // surrogate halves included, so PwdToNumStr's two items for a pair come back as that same
    // pair.
    const std::optional<int32_t> code = item.empty() ? std::nullopt : ToInt(item);
    if (code && *code >= 0 && *code <= 0x10FFFF)
      AppendCodePoint(text, static_cast<char32_t>(*code));
  });
  return text;
}

void ConvertStringToRangeOfBoolean(std::u16string_view s, bool as_is, std::span<bool> flags) {
  if (flags.empty()) return;
  std::fill(flags.begin(), flags.end(), false);
  const int64_t last = static_cast<int64_t>(flags.size()) - 1;
  auto index_of = [&](int32_t n) -> size_t {
    // Numbers are 1-based unless as_is, and out-of-range ones are clamped onto the first or last
    // flag instead of being ignored: with 10 flags, "3-5" sets indices 2 to 4 and "12" sets index
    // 9.
    return static_cast<size_t>(std::clamp<int64_t>(as_is ? n : int64_t{n} - 1, 0, last));
  };
  auto set = [&](size_t from, size_t to) {
    for (size_t i = from; i <= to; ++i) flags[i] = true;
  };
  size_t start = 0;
  while (true) {
    const size_t comma = s.find(u',', start);
    const std::u16string_view piece =
        Trimmed(s.substr(start, comma == std::u16string_view::npos ? s.npos : comma - start));
    const size_t dash = piece.find(u'-');
    if (dash == std::u16string_view::npos) {
      if (const auto n = ToInt(piece)) set(index_of(*n), index_of(*n));
    } else if (dash == 0) {
      // A leading dash means "from the first": "-3" sets numbers 1 to 3.
      if (const auto b = ToInt(Trimmed(piece.substr(1)))) set(index_of(1), index_of(*b));
    } else {
      const auto a = ToInt(Trimmed(piece.substr(0, dash)));
      const auto b = ToInt(Trimmed(piece.substr(dash + 1)));
      // A reversed pair such as "5-3" sets nothing, since set's loop does not run.
      if (a && b) set(index_of(*a), index_of(*b));
    }
    if (comma == std::u16string_view::npos) break;
    Mykpsmall::MyYieldProcess();
    start = comma + 1;
  }
}

std::unique_ptr<Platform::TStringList> TArrayOfIntegersToStringlist(std::span<const int32_t> values,
                                                                    int32_t offset) {
  auto list = std::make_unique<Platform::TStringList>();
  // The sum is computed in 64 bits, so offset cannot overflow it.
  for (int32_t v : values) list->Add(IntToStr(int64_t{v} + offset));
  return list;
}

std::u16string HumanAbbreviatedNumberListString(std::span<const int32_t> values, int32_t offset) {
  return HumanAbbreviatedNumberListString(*TArrayOfIntegersToStringlist(values, offset));
}

std::u16string HumanAbbreviatedNumberListString(const Platform::TStringList& numbers) {
  std::u16string text;
  std::optional<int64_t> previous;
  for (int32_t i = 0; i < numbers.Count(); ++i) {
    int64_t n;
    // Items that do not read as integers are skipped and leave previous unchanged.
    if (!Platform::TryStrToInt64(numbers.Get(i), n)) continue;
    const bool open_run = !text.empty() && text.back() == u'-';
    // Consecutive numbers open a run with '-', and a break in an open run writes its last number
    // and then the new one: 1,2,3,5,7,8 gives "1-3,5,7-8"; duplicates and falling numbers are
    // listed singly.
    if (previous && n == *previous + 1) {
      if (!open_run) text += u'-';
    } else if (open_run) {
      text += IntToStr(*previous) + u',' + IntToStr(n);
    } else {
      AppendListNumber(text, n);
    }
    previous = n;
  }
  // A run still open at the end is closed with the last number.
  if (!text.empty() && text.back() == u'-') text += IntToStr(*previous);
  return text;
}

std::u16string HumanAbbreviatedNumberListStringExpanded(std::u16string_view s) {
  std::u16string text;
  if (!ForEachRangeNumber(s, u"HumanAbbreviatedNumberListStringExpanded",
                          [&](int32_t n) { AppendListNumber(text, n); })) {
    text.clear();
  }
  return text;
}

void HumanAbbreviatedNumberListStringAsIntegers(std::u16string_view s, int32_t offset,
                                                std::vector<int32_t>& ints) {
  ints.clear();
  // The difference wraps, as the suite's 32-bit arithmetic does.
  if (!ForEachRangeNumber(s, u"HumanAbbreviatedNumberListStringAsIntegers", [&](int32_t n) {
        // With offset 1, "1-3" gives 0, 1, 2.
        ints.push_back(static_cast<int32_t>(static_cast<int64_t>(n) - offset));
      })) {
    ints.clear();
  }
}

std::u16string ANumberInHumanString(std::u16string_view s, int32_t n) {
  if (n < 1) return {};
  int64_t left = n;
  // The spans are walked without expanding, so kMaxExpandedNumbers does not apply: in "1-3,7", n =
  // 4 passes the three numbers of the first span and gives "7".
  for (const RangeSpan& span : RangeSpans(Trimmed(s))) {
    if (left <= span.Size()) return IntToStr(static_cast<int32_t>(span.first + left - 1));
    left -= span.Size();
  }
  return {};
}

}  // namespace My_string_functions
