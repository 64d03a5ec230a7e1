/*
 * Implements Format. A Formatter walks the pattern once, copying literal text; for each specifier
 * it reads index, width and precision with ReadSpec, converts the next argument by type and pads
 * the result. position_ and next_argument_ carry over from one specifier to the next, so an index
 * moves where later specifiers read. Floating-point values are rounded on the decimal digits that
 * snprintf prints, not in binary.
 */
#include "platform/Format.h"

#include <unicode/utf16.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace Platform {

namespace {

// kSignificantDigits is how many leading digits of a double are kept before rounding.
constexpr int kNoPrecision = -1;
constexpr int kDefaultDecimals = 2;
constexpr int kMaxDecimals = 18;
constexpr int kSignificantDigits = 18;

struct Spec {
  bool left_justify = false;
  int width = 0;
  int precision = kNoPrecision;
  char16_t type = 0;  // lower case
};

std::u16string Widen(std::string_view ascii) { return std::u16string(ascii.begin(), ascii.end()); }

std::u16string NumberText(uint64_t value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  return Widen(std::string_view(digits, end - digits));
}

// Digits of a magnitude, upper-case for hexadecimal, zero-padded to at least
// min_digits.
std::u16string Digits(uint64_t magnitude, int base, int min_digits) {
  char digits[72];
  const auto end = std::to_chars(digits, digits + sizeof digits, magnitude, base).ptr;
  std::u16string text;
  for (const char* p = digits; p != end; ++p) {
    // to_chars writes lower-case letters for digits above 9, which are turned upper-case here:
    // Digits(255, 16, 4) gives "00FF".
    text.push_back(static_cast<char16_t>(*p >= 'a' ? *p - 'a' + 'A' : *p));
  }
  if (static_cast<int>(text.size()) < min_digits) text.insert(0, min_digits - text.size(), u'0');
  return text;
}

// Inserts the separator between groups of three digits, from the right.
std::u16string Grouped(const std::u16string& digits, char16_t separator) {
  if (separator == 0) return digits;
  std::u16string grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A separator goes before each digit that has a multiple of three digits from it to the end:
    // "1234567" becomes "1,234,567".
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped.push_back(separator);
    grouped.push_back(digits[i]);
  }
  return grouped;
}

// A fixed-point number as integer digits and fraction digits.
using FixedNumber = FixedPointDigits;

FixedNumber FixedOfInteger(bool negative, uint64_t magnitude, int decimals) {
  return {negative && magnitude != 0, NumberText(magnitude), std::u16string(decimals, u'0')};
}

// The value's leading significant digits, rounded half away from zero at
// `decimals` places after the point.
FixedNumber FixedOfDouble(double value, int decimals) {
  char scientific[40];  // "d.ddddddddddddddddde+XXX"
  std::snprintf(scientific, sizeof scientific, "%.*e", kSignificantDigits - 1, std::fabs(value));
  // "%.17e" gives 18 significant digits of the magnitude. digits takes the lead digit and the 17
  // after the point, and the exponent plus one counts the digits before the decimal point: 0 for
  // 0.125, printed as 1.25...e-01.
  std::string digits(1, scientific[0]);
  digits.append(scientific + 2, kSignificantDigits - 1);
  int point = std::atoi(std::strchr(scientific, 'e') + 1) + 1;  // digits before the point

  // For 0.125 at 2 decimals, keep is 2 and digits[2] is '5', so "12" rounds up to "13", read as
  // 0.13.
  const int keep = point + decimals;
  if (keep < 0) {
    // The first digit lies more than one place past the last decimal, so the value is under half a
    // unit there and becomes zero.
    digits.clear();
  } else if (keep < kSignificantDigits) {
    const bool round_up = digits[keep] >= '5';
    digits.resize(keep);
    size_t i = digits.size();
    // The carry turns trailing 9s into 0s; if all were 9, a leading 1 is added. So 9.996 at 2
    // decimals becomes "1000" with point 2, read as 10.00.
    for (; round_up && i > 0; --i) {
      if (digits[i - 1] != '9') {
        ++digits[i - 1];
        break;
      }
      digits[i - 1] = '0';
    }
    if (round_up && i == 0) {
      digits.insert(0, 1, '1');
      ++point;
    }
  }

  // Places outside the kept digits read as 0: 0.05 at 2 decimals keeps "5" with point -1 and
  // writes the fraction "05".
  auto digit_at = [&](int index) -> char16_t {
    return index >= 0 && index < static_cast<int>(digits.size()) ? digits[index] : u'0';
  };
  FixedNumber number;
  for (int i = 0; i < point; ++i) number.integer_digits.push_back(digit_at(i));
  if (number.integer_digits.empty()) number.integer_digits = u"0";
  for (int i = 0; i < decimals; ++i) number.fraction_digits.push_back(digit_at(point + i));
  // The sign is tested after rounding, so -0.001 at 2 decimals writes "0.00" with no minus.
  number.negative = value < 0 && digits.find_first_not_of('0') != std::string::npos;
  return number;
}

std::u16string FixedText(const FixedNumber& number, bool thousands,
                         const FormatSettings& settings) {
  std::u16string text = number.negative ? u"-" : u"";
  text += thousands ? Grouped(number.integer_digits, settings.thousand_separator)
                    : number.integer_digits;
  if (!number.fraction_digits.empty()) {
    text.push_back(settings.decimal_separator);
    text += number.fraction_digits;
  }
  return text;
}

class Formatter {
 public:
  Formatter(std::u16string_view pattern, std::span<const FormatArg> args,
            const FormatSettings& settings)
      : pattern_(pattern), args_(args), settings_(settings) {}

  std::u16string Run() {
    std::u16string out;
    out.reserve(pattern_.size() + 16 * args_.size());
    while (position_ < pattern_.size()) {
      const size_t percent = pattern_.find(u'%', position_);
      // With no '%' left, percent is npos and substr takes the rest of the pattern before the loop
      // ends.
      out.append(pattern_.substr(position_, percent - position_));
      if (percent == std::u16string_view::npos) break;
      position_ = percent + 1;
      if (position_ < pattern_.size() && pattern_[position_] == u'%') {
        out.push_back(u'%');
        ++position_;
        continue;
      }
      const Spec spec = ReadSpec();
      // The argument is taken only after the whole specifier is read, so any "*" fields consume
      // their arguments first, in order.
      AppendPadded(out, Convert(spec, TakeArgument()), spec);
    }
    return out;
  }

 private:
  [[noreturn]] void Fail(std::u16string_view problem) const {
    std::u16string message = u"format \"";
    message.append(pattern_);
    message += u"\": ";
    message.append(problem);
    throw EConvertError(message);
  }

  const FormatArg& TakeArgument() {
    if (next_argument_ >= args_.size()) {
      // Fail never returns, so a specifier past the last argument raises instead of reading beyond
      // args_.
      Fail(u"no argument " + NumberText(next_argument_) + u" for its specifier");
    }
    return args_[next_argument_++];
  }

  int64_t TakeInteger() {
    const size_t index = next_argument_;
    const FormatArg::Value& value = TakeArgument().value();
    if (const auto* i = std::get_if<int64_t>(&value)) return *i;
    if (const auto* u = std::get_if<uint64_t>(&value)) {
      // Unsigned values above INT64_MAX, doubles and text fall through to the failure.
      if (*u <= static_cast<uint64_t>(INT64_MAX)) return static_cast<int64_t>(*u);
    }
    Fail(u"argument " + NumberText(index) + u" for \"*\" is not an integer");
  }

  bool AtDigit() const {
    return position_ < pattern_.size() && pattern_[position_] >= u'0' &&
           pattern_[position_] <= u'9';
  }
  bool At(char16_t c) const { return position_ < pattern_.size() && pattern_[position_] == c; }

  // A decimal number or "*"; false (and nothing read) when neither is there.
  bool ReadField(int64_t& value) {
    if (At(u'*')) {
      ++position_;
      value = TakeInteger();
      return true;
    }
    if (!AtDigit()) return false;
    value = 0;
    while (AtDigit()) {
      // Checking the bound after each digit keeps value from overflowing, however many digits
      // follow.
      value = value * 10 + (pattern_[position_++] - u'0');
      if (value > kMaxFormatField) Fail(u"width or precision too large");
    }
    return true;
  }

  int Bounded(int64_t value) const {
    if (value > kMaxFormatField || value < -kMaxFormatField) Fail(u"width or precision too large");
    return static_cast<int>(value);
  }

  Spec ReadSpec() {
    Spec spec;
    int64_t field = 0;
    bool have_field = ReadField(field);
    // A number followed by ':' is an argument index, and later specifiers continue from it: "%1:s
    // %s" takes arguments 1 and 2. The width is then read afresh.
    if (have_field && At(u':')) {
      ++position_;
      if (field < 0) Fail(u"negative argument index");
      next_argument_ = static_cast<size_t>(field);
      have_field = false;
    }
    if (!have_field) {
      if (At(u'-')) {
        spec.left_justify = true;
        ++position_;
      }
      have_field = ReadField(field);
    }
    if (have_field) {
      spec.width = Bounded(field);
      // A negative "*" width left-justifies by its magnitude: "%*s" with -4 and u"ab" gives "ab
      // ".
      if (spec.width < 0) {
        spec.left_justify = true;
        spec.width = -spec.width;
      }
    }
    if (At(u'.')) {
      ++position_;
      // A '.' with no number means precision 0; a negative "*" precision means none.
      spec.precision = ReadField(field) ? Bounded(field) : 0;
      if (spec.precision < 0) spec.precision = kNoPrecision;
    }
    if (position_ >= pattern_.size()) Fail(u"unfinished specifier at the end");
    const char16_t type = pattern_[position_++];
    spec.type = type >= u'A' && type <= u'Z' ? type + 0x20 : type;
    return spec;
  }

  std::u16string Convert(const Spec& spec, const FormatArg& arg) {
    const FormatArg::Value& value = arg.value();
    switch (spec.type) {
      case u'd':
        if (const auto* i = std::get_if<int64_t>(&value)) {
          // Negating in unsigned arithmetic handles INT64_MIN without signed overflow; the
          // precision pads after the minus sign.
          const uint64_t magnitude = *i < 0 ? 0 - static_cast<uint64_t>(*i) : *i;
          return (*i < 0 ? u"-" : u"") + Digits(magnitude, 10, spec.precision);
        }
        if (const auto* u = std::get_if<uint64_t>(&value)) return Digits(*u, 10, spec.precision);
        break;
      case u'u':
      case u'x':
        if (std::holds_alternative<int64_t>(value) || std::holds_alternative<uint64_t>(value)) {
          return Digits(UnsignedOf(arg), spec.type == u'u' ? 10 : 16, spec.precision);
        }
        break;
      case u'f':
      case u'n':
        if (auto number = FixedOf(value, spec)) {
          return FixedText(*number, spec.type == u'n', settings_);
        }
        break;
      case u's':
        if (const auto* text = std::get_if<std::u16string_view>(&value)) {
          return std::u16string(Truncated(*text, spec.precision));
        }
        if (const auto* c = std::get_if<char16_t>(&value)) {
          return spec.precision == 0 ? u"" : std::u16string(1, *c);
        }
        break;
      default:
        Fail(u"unknown conversion \"%" + std::u16string(1, spec.type) + u"\"");
    }
    // Reached when the type is known but the argument's kind does not fit it. TakeArgument has
    // already advanced, so next_argument_ - 1 is that argument.
    Fail(u"argument " + NumberText(next_argument_ - 1) + u" does not fit \"%" +
         std::u16string(1, spec.type) + u"\"");
  }

  // Two's complement of a negative integer in the width of its type.
  static uint64_t UnsignedOf(const FormatArg& arg) {
    if (const auto* u = std::get_if<uint64_t>(&arg.value())) return *u;
    const uint64_t bits = static_cast<uint64_t>(std::get<int64_t>(arg.value()));
    // An argument from a type of 32 bits or fewer keeps only its low 32 bits, so -1 passed as int
    // gives FFFFFFFF with %x, but sixteen F's as int64_t.
    return arg.bits() == 32 ? bits & 0xFFFFFFFFu : bits;
  }

  static std::optional<FixedNumber> FixedOf(const FormatArg::Value& value, const Spec& spec) {
    // Precision 0 leaves fraction_digits empty, so FixedText writes no separator.
    const int decimals = spec.precision == kNoPrecision  ? kDefaultDecimals
                         : spec.precision > kMaxDecimals ? kMaxDecimals
                                                         : spec.precision;
    if (const auto* d = std::get_if<double>(&value)) {
      // NaN and infinities skip the digit work; their empty fraction means no separator follows.
      if (std::isnan(*d)) return FixedNumber{false, u"NAN", u""};
      if (std::isinf(*d)) return FixedNumber{*d < 0, u"INF", u""};
      return FixedOfDouble(*d, decimals);
    }
    if (const auto* i = std::get_if<int64_t>(&value)) {
      return FixedOfInteger(*i < 0, *i < 0 ? 0 - static_cast<uint64_t>(*i) : *i, decimals);
    }
    if (const auto* u = std::get_if<uint64_t>(&value)) return FixedOfInteger(false, *u, decimals);
    return std::nullopt;
  }

  // At most `precision` units, never ending inside a surrogate pair.
  static std::u16string_view Truncated(std::u16string_view text, int precision) {
    if (precision == kNoPrecision || text.size() <= static_cast<size_t>(precision)) return text;
    size_t length = precision;
    // text[length] exists because text is longer than precision. Precision 2 of u"a" followed by a
    // character outside the BMP keeps only u"a".
    if (length > 0 && U16_IS_LEAD(text[length - 1]) && U16_IS_TRAIL(text[length])) --length;
    return text.substr(0, length);
  }

  static void AppendPadded(std::u16string& out, const std::u16string& text, const Spec& spec) {
    const size_t padding =
        text.size() < static_cast<size_t>(spec.width) ? spec.width - text.size() : 0;
    if (!spec.left_justify) out.append(padding, u' ');
    out += text;
    if (spec.left_justify) out.append(padding, u' ');
  }

  // pattern_, args_ and settings_ refer to the caller's data, so a Formatter must not outlive its
  // Format call.
  std::u16string_view pattern_;
  std::span<const FormatArg> args_;
  const FormatSettings& settings_;
  size_t position_ = 0;
  size_t next_argument_ = 0;
};

}  // namespace

std::u16string Format(std::u16string_view pattern, std::span<const FormatArg> args,
                      const FormatSettings& settings) {
  return Formatter(pattern, args, settings).Run();
}

std::u16string Format(std::u16string_view pattern, std::initializer_list<FormatArg> args,
                      const FormatSettings& settings) {
  // The list's elements live to the end of the full expression, so the span over them stays valid
  // throughout the call.
  return Format(pattern, std::span<const FormatArg>(args.begin(), args.size()), settings);
}

std::u16string Format(std::u16string_view pattern, std::initializer_list<FormatArg> args) {
  return Format(pattern, args, FormatSettings{});
}

FixedPointDigits FixedPointDigitsOf(double value, int decimals) {
  return FixedOfDouble(value, decimals);
}

std::u16string GroupedDigits(const std::u16string& digits, char16_t separator) {
  return Grouped(digits, separator);
}

}  // namespace Platform
