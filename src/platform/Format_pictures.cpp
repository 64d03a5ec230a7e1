/*
 * Writes numbers and date-times through pictures. FormatFloat splits a number picture into at most
 * three sections, picks one by sign and hands it to WriteSection. There LayoutOf counts the
 * section's placeholders, DigitsFor rounds the magnitude to them, and SectionWriter walks the
 * section again, putting digits at placeholders and copying other text. FormatDateTime decodes the
 * value once and walks its picture in runs of one letter, recursing into the settings' own
 * pictures for c, t and the longest d runs.
 */
#include "platform/Format_pictures.h"

#include <cmath>
#include <vector>

#include "platform/Date_time.h"
#include "platform/Number_conversions.h"

namespace Platform {

namespace {

// Number pictures.

bool IsQuote(char16_t c) { return c == u'"' || c == u'\''; }

// The end of the quoted text that starts at `open` (the closing quote, or the end).
size_t QuoteEnd(std::u16string_view text, size_t open) {
  // An unterminated quote runs to the end of the text, and the closing quote must match the
  // opening one.
  const size_t close = text.find(text[open], open + 1);
  return close == std::u16string_view::npos ? text.size() : close;
}

std::vector<std::u16string_view> SplitSections(std::u16string_view picture) {
  std::vector<std::u16string_view> sections;
  size_t start = 0;
  for (size_t i = 0; i < picture.size(); ++i) {
    if (IsQuote(picture[i])) {
      i = QuoteEnd(picture, i);
    } else if (picture[i] == u';' && sections.size() < 2) {
      sections.push_back(picture.substr(start, i - start));
      start = i + 1;
    }
  }
  sections.push_back(picture.substr(start));
  return sections;
}

bool IsExponentAt(std::u16string_view s, size_t i) {
  return (s[i] == u'E' || s[i] == u'e') && i + 1 < s.size() &&
         (s[i + 1] == u'+' || s[i + 1] == u'-');
}

// What a section asks for.
struct Layout {
  int integer_placeholders = 0;
  int integer_zeros = 0;  // placeholders from the first '0' to the point
  int fraction_placeholders = 0;
  int fraction_zeros = 0;  // placeholders up to the last '0' after the point
  bool thousands = false;
  bool scientific = false;
};

Layout LayoutOf(std::u16string_view section) {
  Layout layout;
  bool after_point = false;
  int first_zero = -1;
  for (size_t i = 0; i < section.size(); ++i) {
    const char16_t c = section[i];
    if (IsQuote(c)) {
      i = QuoteEnd(section, i);
    } else if (c == u',') {
      layout.thousands = true;
    } else if (layout.scientific) {
      // The exponent's digits.
    } else if (c == u'.') {
      after_point = true;
    } else if (IsExponentAt(section, i)) {
      layout.scientific = true;
      ++i;
    } else if (c == u'0' || c == u'#') {
      if (after_point) {
        ++layout.fraction_placeholders;
        if (c == u'0') layout.fraction_zeros = layout.fraction_placeholders;
      } else {
        if (c == u'0' && first_zero < 0) first_zero = layout.integer_placeholders;
        ++layout.integer_placeholders;
      }
    }
  }
  // For "#,#00.0#" there are 4 integer placeholders with the first '0' at index 2, so
  // integer_zeros is 2; fraction_placeholders is 2 and fraction_zeros is 1.
  if (first_zero >= 0) layout.integer_zeros = layout.integer_placeholders - first_zero;
  return layout;
}

// The digits a section writes for a magnitude.
struct Digits {
  std::u16string integer;  // without leading zeros beyond the picture's
  std::u16string fraction;
  int exponent = 0;
  bool zero = true;
};

Digits DigitsFor(double magnitude, const Layout& layout) {
  Digits digits;
  FixedPointDigits fixed;
  if (layout.scientific) {
    // A scientific picture keeps at least one digit before the point. The exponent is chosen so
    // the scaled value has before_point integer digits: 12345 with "0.00E+00" gets exponent 4 and
    // 1.2345.
    const int before_point = std::max(layout.integer_placeholders, 1);
    digits.exponent =
        magnitude == 0 ? 0
                       : static_cast<int>(std::floor(std::log10(magnitude))) - (before_point - 1);
    fixed = FixedPointDigitsOf(magnitude / std::pow(10.0, digits.exponent),
                               layout.fraction_placeholders);
    // Rounding can carry into one more integer digit, as 9.996 with two decimals gives 10.00. The
    // exponent then grows by one and the value is rounded again, giving 1.00E+01.
    if (static_cast<int>(fixed.integer_digits.size()) > before_point) {  // rounded up to 10^n
      ++digits.exponent;
      fixed = FixedPointDigitsOf(magnitude / std::pow(10.0, digits.exponent),
                                 layout.fraction_placeholders);
    }
  } else {
    fixed = FixedPointDigitsOf(magnitude, layout.fraction_placeholders);
  }
  // zero is judged on the rounded digits before any are dropped; it decides whether a minus sign
  // and the zero section apply.
  digits.zero = (fixed.integer_digits + fixed.fraction_digits).find_first_not_of(u'0') ==
                std::u16string::npos;
  digits.integer = fixed.integer_digits;
  const size_t significant = digits.integer.find_first_not_of(u'0');
  // Leading zeros are removed, and only as many come back as the picture has '0' placeholders: 0.5
  // with "#.##" gets an empty integer part and writes ".5".
  digits.integer.erase(0,
                       significant == std::u16string::npos ? digits.integer.size() : significant);
  if (static_cast<int>(digits.integer.size()) < layout.integer_zeros) {
    digits.integer.insert(0, layout.integer_zeros - digits.integer.size(), u'0');
  }
  digits.fraction = fixed.fraction_digits;
  // Trailing fraction zeros are dropped only past the last '0' placeholder, so '#' places after it
  // stay empty.
  while (static_cast<int>(digits.fraction.size()) > layout.fraction_zeros &&
         digits.fraction.back() == u'0') {
    digits.fraction.pop_back();
  }
  return digits;
}

// Writes a section over its digits.
class SectionWriter {
 public:
  SectionWriter(const Layout& layout, const Digits& digits, const FormatSettings& settings)
      : layout_(layout), digits_(digits), settings_(settings) {}

  std::u16string Write(std::u16string_view section) {
    for (size_t i = 0; i < section.size(); ++i) {
      const char16_t c = section[i];
      if (IsQuote(c)) {
        const size_t end = QuoteEnd(section, i);
        out_.append(section.substr(i + 1, end - i - 1));
        i = end;
      } else if (c == u'0' || c == u'#') {
        after_point_ ? WriteFractionPlaceholder() : WriteIntegerPlaceholder();
      } else if (c == u'.' && !after_point_) {
        WriteRemainingInteger();
        after_point_ = true;
        // The separator is written only when fraction digits survived, so 3 with "0.##" writes
        // "3"; a second '.' is copied as literal text.
        if (!digits_.fraction.empty()) out_ += settings_.decimal_separator;
      } else if (c == u',') {
        // Grouping is decided for the whole section.
      } else if (layout_.scientific && !exponent_written_ && IsExponentAt(section, i)) {
        WriteRemainingInteger();
        // The integer part is closed first so its digits precede the exponent. WriteExponent
        // returns the last index it consumed, so the loop's ++i continues after it.
        i = WriteExponent(section, i);
      } else {
        out_ += c;
      }
    }
    WriteRemainingInteger();
    return out_;
  }

 private:
  // A separator follows a digit when the digits after it form whole groups of three; scientific
  // sections never group.
  void WriteIntegerDigit(size_t index) {
    out_ += digits_.integer[index];
    const size_t after = digits_.integer.size() - 1 - index;
    if (layout_.thousands && !layout_.scientific && settings_.thousand_separator != 0 &&
        after > 0 && after % 3 == 0) {
      out_ += settings_.thousand_separator;
    }
  }

  // Placeholder k of n gets the digit n - k from the right; the first one
  // also takes every digit beyond the picture's.
  void WriteIntegerPlaceholder() {
    const int n = layout_.integer_placeholders;
    const int size = static_cast<int>(digits_.integer.size());
    if (next_placeholder_ == 0) {
      // With digits "12345" and "#0", the first placeholder writes "123" and then its own '4', and
      // the second writes '5'. With fewer digits than placeholders, the leading ones get a
      // negative j and write nothing.
      for (int j = 0; j < size - n; ++j) WriteIntegerDigit(j);
    }
    const int j = size - n + next_placeholder_++;
    if (j >= 0) WriteIntegerDigit(j);
    integer_written_ = next_placeholder_ == n;
  }

  // Integer digits of a picture without integer placeholders go before the point.
  void WriteRemainingInteger() {
    if (integer_written_) return;
    integer_written_ = true;
    // With placeholders present the digits are theirs to write, so this only marks the integer
    // part done.
    if (layout_.integer_placeholders > 0) return;
    for (size_t j = 0; j < digits_.integer.size(); ++j) WriteIntegerDigit(j);
  }

  void WriteFractionPlaceholder() {
    if (next_fraction_ < digits_.fraction.size()) out_ += digits_.fraction[next_fraction_];
    ++next_fraction_;
  }

  size_t WriteExponent(std::u16string_view section, size_t i) {
    exponent_written_ = true;
    out_ += section[i];
    // "E+" always writes a sign and "E-" only a minus. The '0's that follow set the minimum number
    // of exponent digits, so exponent 4 with "E+00" writes "E+04".
    const bool always_sign = section[i + 1] == u'+';
    if (digits_.exponent < 0) {
      out_ += u'-';
    } else if (always_sign) {
      out_ += u'+';
    }
    size_t end = i + 2;
    int min_digits = 0;
    while (end < section.size() && section[end] == u'0') {
      ++min_digits;
      ++end;
    }
    std::u16string exponent = IntToStr(std::abs(digits_.exponent));
    if (static_cast<int>(exponent.size()) < min_digits) {
      exponent.insert(0, min_digits - exponent.size(), u'0');
    }
    out_ += exponent;
    return end - 1;
  }

  const Layout& layout_;
  const Digits& digits_;
  const FormatSettings& settings_;
  std::u16string out_;
  bool after_point_ = false;
  bool integer_written_ = false;
  bool exponent_written_ = false;
  int next_placeholder_ = 0;
  size_t next_fraction_ = 0;
};

// Up to 15 significant digits, trailing zeros dropped.
std::u16string GeneralText(double value, const FormatSettings& settings) {
  if (value == 0) return u"0";
  const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
  // From 1e-5 up to below 1e15, decimals are chosen so the digits total 15 significant ones: 1/3
  // has exponent -1 and 15 decimals, "0.333333333333333".
  if (exponent >= -5 && exponent < 15) {
    const FixedPointDigits digits = FixedPointDigitsOf(value, std::max(0, 14 - exponent));
    std::u16string fraction = digits.fraction_digits;
    while (!fraction.empty() && fraction.back() == u'0') fraction.pop_back();
    std::u16string text = digits.negative ? u"-" : u"";
    text += digits.integer_digits;
    if (!fraction.empty()) text += settings.decimal_separator + fraction;
    return text;
  }
  // Other magnitudes use one integer digit, up to 14 trimmed fraction digits and an exponent with
  // no plus sign: 1e20 writes "1E20", and 1.5e-7 writes "1.5E-7".
  Layout layout;
  layout.integer_placeholders = 1;
  layout.integer_zeros = 1;
  layout.fraction_placeholders = 14;
  layout.scientific = true;
  const Digits digits = DigitsFor(std::fabs(value), layout);
  std::u16string text = value < 0 ? u"-" : u"";
  text += digits.integer;
  if (!digits.fraction.empty()) text += settings.decimal_separator + digits.fraction;
  return text + u"E" + IntToStr(digits.exponent);
}

std::u16string WriteSection(std::u16string_view section, double magnitude, bool minus,
                            const FormatSettings& settings, bool& zero) {
  const Layout layout = LayoutOf(section);
  const Digits digits = DigitsFor(magnitude, layout);
  zero = digits.zero;
  // The minus is dropped when the section rounds to zero; zero is passed back so the caller can
  // switch to the zero section.
  std::u16string text = minus && !digits.zero ? u"-" : u"";
  return text + SectionWriter(layout, digits, settings).Write(section);
}

// Date-time pictures.

char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c; }

bool StartsWithIgnoringCase(std::u16string_view text, size_t at, std::u16string_view word) {
  // The word is compared with lower-cased text, so it must itself be lower case.
  if (text.size() - at < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    if (Lower(text[at + i]) != word[i]) return false;
  }
  return true;
}

bool HasTwelveHourMarker(std::u16string_view picture) {
  for (size_t i = 0; i < picture.size(); ++i) {
    if (IsQuote(picture[i])) {
      i = QuoteEnd(picture, i);
    } else if (StartsWithIgnoringCase(picture, i, u"am/pm") ||
               StartsWithIgnoringCase(picture, i, u"a/p") ||
               StartsWithIgnoringCase(picture, i, u"ampm")) {
      return true;
    }
  }
  return false;
}

// n in decimal with at least `width` digits.
std::u16string Padded(int32_t n, size_t width) {
  std::u16string text = IntToStr(n);
  if (text.size() < width) text.insert(0, width - text.size(), u'0');
  return text;
}
std::u16string TwoDigits(int32_t n) { return Padded(n, 2); }

class DateTimeWriter {
 public:
  DateTimeWriter(TDateTime t, const TFormatSettings& settings) : t_(t), settings_(settings) {
    DecodeDate(t, year_, month_, day_);
    DecodeTime(t, hour_, minute_, second_, millisecond_);
  }

  void Write(std::u16string_view picture, std::u16string& out) {
    // Any unquoted marker anywhere in the picture switches every h field to 12-hour form.
    const bool twelve_hour = HasTwelveHourMarker(picture);
    bool after_hour = false;
    for (size_t i = 0; i < picture.size();) {
      const char16_t c = picture[i];
      const char16_t letter = Lower(c);
      size_t count = 1;
      while (i + count < picture.size() && Lower(picture[i + count]) == letter) ++count;
      if (IsQuote(c)) {
        const size_t end = QuoteEnd(picture, i);
        out.append(picture.substr(i + 1, end - i - 1));
        // Skips the closing quote. With none, end is the picture size and i passes it, which ends
        // the loop.
        i = end + 1;
        continue;
      }
      if (letter == u'a') {
        i += WriteMarker(picture, i, out);
        continue;
      }
      switch (letter) {
        case u'c':
          Write(settings_.short_date_format, out);
          // c adds the long time only when the time of day is not exactly midnight.
          if (hour_ != 0 || minute_ != 0 || second_ != 0 || millisecond_ != 0) {
            out += u' ';
            Write(settings_.long_time_format, out);
          }
          break;
        case u'd':
          WriteDay(count, out);
          break;
        case u'm':
          // An m run right after an hour field is the minute, so "hh:mm" writes the minute but
          // "mm/dd" writes the month.
          if (after_hour) {
            out += count == 1 ? IntToStr(minute_) : TwoDigits(minute_);
          } else {
            WriteMonth(count, out);
          }
          break;
        case u'y':
          // One or two y write the year modulo 100 in two digits; three or more write the full
          // year.
          out += count <= 2 ? TwoDigits(year_ % 100) : IntToStr(year_);
          break;
        case u'h': {
          // In 12-hour form, hours 0 and 12 write 12 and hour 13 writes 1.
          const int32_t hour = twelve_hour ? (hour_ % 12 == 0 ? 12 : hour_ % 12) : hour_;
          out += count == 1 ? IntToStr(hour) : TwoDigits(hour);
          break;
        }
        case u'n':
          out += count == 1 ? IntToStr(minute_) : TwoDigits(minute_);
          break;
        case u's':
          out += count == 1 ? IntToStr(second_) : TwoDigits(second_);
          break;
        case u'z':
          // One or two z write the milliseconds unpadded; three or more pad them to three digits.
          out += Padded(millisecond_, count < 3 ? 1 : 3);
          break;
        case u't':
          Write(count == 1 ? settings_.short_time_format : settings_.long_time_format, out);
          break;
        case u'/':
          // '/' and ':' write the settings' separators, once per character in the run.
          out.append(count, settings_.date_separator);
          break;
        case u':':
          out.append(count, settings_.time_separator);
          break;
        default:
          out.append(picture.substr(i, count));
          break;
      }
      // "m" right after an hour field, separators aside, is the minute.
      if (letter == u'h') {
        after_hour = true;
      } else if (std::u16string_view(u"cdmynszt").find(letter) != std::u16string_view::npos) {
        after_hour = false;
      }
      i += count;
    }
  }

 private:
  void WriteDay(size_t count, std::u16string& out) {
    const int32_t weekday = DayOfWeek(t_) - 1;
    switch (count) {
      case 1:
        out += IntToStr(day_);
        break;
      case 2:
        out += TwoDigits(day_);
        break;
      case 3:
        out += settings_.short_day_names[weekday];
        break;
      case 4:
        out += settings_.long_day_names[weekday];
        break;
      case 5:
        Write(settings_.short_date_format, out);
        break;
      default:
        Write(settings_.long_date_format, out);
        break;
    }
  }

  void WriteMonth(size_t count, std::u16string& out) {
    switch (count) {
      case 1:
        out += IntToStr(month_);
        break;
      case 2:
        out += TwoDigits(month_);
        break;
      case 3:
        out += settings_.short_month_names[month_ - 1];
        break;
      default:
        out += settings_.long_month_names[month_ - 1];
        break;
    }
  }

  // "ampm", "am/pm" or "a/p" at i (the last two in the case typed); a lone
  // 'a' is literal. Returns the characters used.
  size_t WriteMarker(std::u16string_view picture, size_t i, std::u16string& out) {
    const bool pm = hour_ >= 12;
    if (StartsWithIgnoringCase(picture, i, u"ampm")) {
      out += pm ? settings_.time_pm_string : settings_.time_am_string;
      return 4;
    }
    if (StartsWithIgnoringCase(picture, i, u"am/pm")) {
      // The copied letters come from the picture, so their case follows what was typed: "AM/PM" at
      // 15:00 writes "PM".
      out.append(picture.substr(pm ? i + 3 : i, 2));
      return 5;
    }
    if (StartsWithIgnoringCase(picture, i, u"a/p")) {
      out += picture[pm ? i + 2 : i];
      return 3;
    }
    out += picture[i];
    return 1;
  }

  TDateTime t_;
  const TFormatSettings& settings_;
  // These are decoded once in the constructor and read by every field, including those of
  // recursive Write calls.
  int32_t year_, month_, day_, hour_, minute_, second_, millisecond_;
};

}  // namespace

std::u16string FormatDateTime(std::u16string_view picture, TDateTime t,
                              const TFormatSettings& settings) {
  std::u16string out;
  DateTimeWriter(t, settings).Write(picture, out);
  return out;
}

std::u16string FormatFloat(std::u16string_view picture, double value,
                           const FormatSettings& settings) {
  if (std::isnan(value)) return u"NAN";
  if (std::isinf(value)) return value < 0 ? u"-INF" : u"INF";
  const std::vector<std::u16string_view> sections = SplitSections(picture);
  auto usable = [&](size_t i) { return i < sections.size() && !sections[i].empty(); };
  // An empty picture, or one whose first two sections are empty, writes the general format.
  if (!usable(0) && !usable(1)) return GeneralText(value, settings);

  // A negative value uses the second section when that section is non-empty, writing its magnitude
  // without a minus, since the section supplies its own notation.
  const bool negative_section = value < 0 && usable(1);
  const std::u16string_view section = negative_section ? sections[1] : sections[0];
  // A positive value with an empty first section also falls back to the general format.
  if (section.empty()) return GeneralText(value, settings);
  bool zero = false;
  std::u16string text =
      WriteSection(section, std::fabs(value), value < 0 && !negative_section, settings, zero);
  // When the chosen section rounds to zero and a third section exists, that section is written for
  // 0 instead: -0.01 with "0.0;(0.0);nil" writes "nil".
  if (zero && usable(2)) text = WriteSection(sections[2], 0, false, settings, zero);
  return text;
}

}  // namespace Platform
