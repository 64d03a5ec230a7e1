// Delphi-style formatting of UTF-16 text: Format(u"%d files in %s", {n, folder}).
//
// A specifier is  "%" [index ":"] ["-"] [width] ["." precision] type
// where index, width and precision are decimal numbers or "*" (the value is
// then taken from the next argument, an integer). Types, in either case:
//   d  signed decimal; precision is the minimum number of digits, zero-padded
//      after the sign ("%.4d" of -5 is "-0005")
//   u  unsigned decimal; a negative argument counts as its two's complement
//      in its own width: 32 bits for int and narrower types, else 64
//   x  hexadecimal with upper-case digits; precision and negatives as above
//   f  fixed point "-ddd.ddd"; precision is the number of decimals (default
//      2, at most 18); no decimal separator when it is 0
//   n  as f, with a thousand separator between groups of three digits
//   s  text; precision is the maximum number of UTF-16 units
//   %% is a percent sign.
// Width pads the result with spaces on the left, or on the right after "-"
// (a negative "*" width also pads on the right). An index chooses the
// argument; specifiers after it without an index take the arguments that
// follow it. Integers are accepted by f and n; d, u and x take integers only;
// s takes text and single char16_t characters only.
//
// Floating-point values are written from their 18 leading significant digits,
// rounded half away from zero ("%.2f" of 0.125 is "0.13"); digits beyond the
// 18th are 0. Infinities and NaN give "INF", "-INF" and "NAN"; a value that
// rounds to zero has no minus sign.
//
// Format never reads an argument that is not there: a specifier without an
// argument, an argument of the wrong kind, a malformed specifier, or a width or
// precision above kMaxFormatField raises EConvertError. Unused arguments are
// ignored.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "platform/Exception.h"

namespace Platform {

class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

struct FormatSettings {
  char16_t decimal_separator = u'.';
  char16_t thousand_separator = u',';  // 0 for none
};

inline constexpr int kMaxFormatField = 1 << 20;

template <typename T>
concept FormatCharacterType =
    std::same_as<T, bool> || std::same_as<T, char> || std::same_as<T, wchar_t> ||
    std::same_as<T, char8_t> || std::same_as<T, char16_t> || std::same_as<T, char32_t>;

// One argument of Format. Text arguments refer to the caller's strings, so
// arguments are meant to be built in the call itself.
class FormatArg {
 public:
  template <std::signed_integral T>
  requires(!FormatCharacterType<T>) FormatArg(T value)
      : value_(static_cast<int64_t>(value)), bits_(sizeof(T) <= 4 ? 32 : 64) {}

  template <std::unsigned_integral T>
  requires(!FormatCharacterType<T>) FormatArg(T value)
      : value_(static_cast<uint64_t>(value)), bits_(sizeof(T) <= 4 ? 32 : 64) {}

  FormatArg(double value) : value_(value) {}
  FormatArg(char16_t c) : value_(c) {}
  FormatArg(std::u16string_view text) : value_(text) {}
  FormatArg(const std::u16string& text) : value_(std::u16string_view(text)) {}
  FormatArg(const char16_t* text)  // nullptr is empty text
      : value_(text != nullptr ? std::u16string_view(text) : std::u16string_view()) {}

  // Narrow text, other character types and Booleans have no specifier.
  FormatArg(const char*) = delete;
  template <FormatCharacterType T>
  requires(!std::same_as<T, char16_t>) FormatArg(T)
  = delete;

  using Value = std::variant<int64_t, uint64_t, double, char16_t, std::u16string_view>;
  const Value& value() const { return value_; }
  // The width of an integer argument's type, for u and x of negatives.
  int bits() const { return bits_; }

 private:
  Value value_;
  int bits_ = 64;
};

std::u16string Format(std::u16string_view pattern, std::initializer_list<FormatArg> args);
std::u16string Format(std::u16string_view pattern, std::initializer_list<FormatArg> args,
                      const FormatSettings& settings);
std::u16string Format(std::u16string_view pattern, std::span<const FormatArg> args,
                      const FormatSettings& settings = {});

// The digits that %f and %n write, for formatters of other notations: the
// value's 18 leading significant digits rounded half away from zero at
// `decimals` places, as integer digits (at least "0") and exactly `decimals`
// fraction digits; negative only when some digit is not 0.
// Requires: value is finite, decimals >= 0.
struct FixedPointDigits {
  bool negative = false;
  std::u16string integer_digits;
  std::u16string fraction_digits;
};
FixedPointDigits FixedPointDigitsOf(double value, int decimals);

// Digits with the separator between groups of three from the right; unchanged
// when the separator is 0.
std::u16string GroupedDigits(const std::u16string& digits, char16_t separator);

}  // namespace Platform
