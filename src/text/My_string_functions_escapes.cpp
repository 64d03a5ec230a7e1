/*
 * Reads and writes numbered character escapes. Two readers each decode one escape at a position
 * into a length and a code point. ReplaceCharacterEscapes walks a text from the left and appends
 * either the decoded character or the original unit to a new string. Any-base numbers go through
 * BracedNumberStrToDigitalformat, which rewrites hexadecimal notations with a "$" prefix, and then
 * CodeFromNumberText; decimal-only numbers go straight to CodeFromDigits. The writer escapes
 * characters below a threshold, and any text the reader would mistake for an escape, so that
 * reading undoes writing.
 */
#include "text/My_string_functions_escapes.h"

#include <optional>

#include "environment/Mykpsmall.h"

namespace My_string_functions {
namespace {

constexpr std::u16string_view kChrOpen = u"{CHR(";
constexpr std::u16string_view kChrClose = u")}";
constexpr char32_t kLastCodePoint = 0x10FFFF;

bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

int HexDigitValue(char16_t c) {
  if (IsAsciiDigit(c)) return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return -1;
}

bool IsHexMark(char16_t c) { return c == u'X' || c == u'x' || c == u'$' || c == u'H' || c == u'h'; }

char16_t AsciiUpper(char16_t c) { return c >= u'a' && c <= u'z' ? c - (u'a' - u'A') : c; }

// Only text is upper-cased, so word must be given in upper case, as kChrOpen is.
bool StartsWithIgnoringAsciiCase(std::u16string_view text, size_t at, std::u16string_view word) {
  if (text.size() - at < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i)
    if (AsciiUpper(text[at + i]) != word[i]) return false;
  return true;
}

// Digits in the given base, all of them; nothing else. Values past the last
// code point stop being tracked exactly but stay out of range.
std::optional<char32_t> CodeFromDigits(std::u16string_view digits, int base) {
  // An empty digit string fails, so a bare "#" or "{CHR()}" never converts.
  if (digits.empty()) return std::nullopt;
  uint64_t value = 0;
  for (char16_t c : digits) {
    const int d = base == 16 ? HexDigitValue(c) : (IsAsciiDigit(c) ? c - u'0' : -1);
    if (d < 0) return std::nullopt;
    value = value * base + d;
    // Checking after each digit keeps value at most 0x10FFFF before the next multiply, so the
    // 64-bit value cannot overflow. Hexadecimal "110000" fails on its sixth digit.
    if (value > kLastCodePoint) return std::nullopt;
  }
  return static_cast<char32_t>(value);
}

// A whole number in the forms the integer conversion reads: optional sign
// then decimal digits, or "$" / "0X" then hexadecimal digits.
std::optional<char32_t> CodeFromNumberText(std::u16string_view text) {
  if (!text.empty() && text[0] == u'$') return CodeFromDigits(text.substr(1), 16);
  // size > 2 demands at least one digit after "0X". A bare "0X" falls through to decimal and fails
  // on the X.
  if (text.size() > 2 && text[0] == u'0' && AsciiUpper(text[1]) == u'X')
    return CodeFromDigits(text.substr(2), 16);
  if (!text.empty() && text[0] == u'+') text.remove_prefix(1);
  // A "+" is dropped first, so "+-0" also gives 0.
  if (!text.empty() && text[0] == u'-') {
    // Only "-0" names a code point.
    auto code = CodeFromDigits(text.substr(1), 10);
    // "-5" gives nothing, while "-0" gives 0.
    return code && *code == 0 ? code : std::nullopt;
  }
  return CodeFromDigits(text, 10);
}

void AppendCodePoint(std::u16string& out, char32_t code) {
  // Example: 0x1F600 minus 0x10000 is 0xF600. Its top ten bits, 0x3D, give 0xD83D, and its low ten
  // bits, 0x200, give 0xDE00.
  if (code > 0xFFFF) {
    code -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
  } else {
    out.push_back(static_cast<char16_t>(code));
  }
}

}  // namespace

std::u16string BracedNumberStrToDigitalformat(std::u16string_view text) {
  std::u16string s;
  // Reserves one unit more than text for the "$" that a trailing "H" brings in.
  s.reserve(text.size() + 1);
  for (char16_t c : text) s.push_back(AsciiUpper(c));
  // Example: "x1f" upper-cases to "X1F" and then becomes "$1F".
  if (!s.empty() && s.front() == u'X') s.front() = u'$';
  if (!s.empty() && s.back() == u'H') {
    s.pop_back();
    s.insert(s.begin(), u'$');
  }
  return s;
}

EscapeRead ReadChrEscape(std::u16string_view text, size_t at, ChrNumberForms forms) {
  if (!StartsWithIgnoringAsciiCase(text, at, kChrOpen)) return {};
  const size_t number_start = at + kChrOpen.size();
  // The first ")}" after the number closes the escape; every character between must belong to the
  // number.
  const size_t close = text.find(kChrClose, number_start);
  if (close == std::u16string_view::npos) return {};
  const std::u16string_view number = text.substr(number_start, close - number_start);
  // kDecimalOnly skips the rewriting, so "$41" or "41H" fail in that form.
  const auto code = forms == ChrNumberForms::kAnyBase
                        ? CodeFromNumberText(BracedNumberStrToDigitalformat(number))
                        : CodeFromDigits(number, 10);
  if (!code) return {};
  // The length runs from at through ")}": "{chr(65)}" gives length 9 and code 65.
  return {close + kChrClose.size() - at, *code};
}

EscapeRead ReadHashEscape(std::u16string_view text, size_t at) {
  if (at >= text.size() || text[at] != u'#') return {};
  size_t i = at + 1;
  int base = 10;
  // Any run of hex marks switches to base 16, so "#x41" and "#xx41" both read 0x41.
  while (i < text.size() && IsHexMark(text[i])) {
    base = 16;
    ++i;
  }
  const size_t digits_start = i;
  while (i < text.size() && (base == 16 ? HexDigitValue(text[i]) >= 0 : IsAsciiDigit(text[i]))) ++i;
  // Digits are taken greedily and all must fit. "#1114112" fails as a whole rather than reading a
  // shorter prefix.
  const auto code = CodeFromDigits(text.substr(digits_start, i - digits_start), base);
  if (!code) return {};
  // Only the hexadecimal form takes a trailing ";". "#x41;" has length 5, while "#65;" has length
  // 3 and leaves ";" in the text.
  if (base == 16 && i < text.size() && text[i] == u';') ++i;
  return {i - at, *code};
}

int32_t ReplaceCharacterEscapes(std::u16string& text, ChrNumberForms forms) {
  std::u16string out;
  out.reserve(text.size());
  int32_t last_code = -1;
  size_t i = 0;
  while (i < text.size()) {
    const char16_t c = text[i];
    EscapeRead escape;
    // Only "{" and "#" can start an escape, so other units skip both the readers and the yield.
    if (c == u'{' || c == u'#') {
      Mykpsmall::MyYieldProcess();
      escape = c == u'#' ? ReadHashEscape(text, i) : ReadChrEscape(text, i, forms);
    }
    // A rejected escape keeps just its first unit, and reading resumes at the next unit, so an
    // escape may still start inside the rejected text.
    if (escape.length == 0) {
      out.push_back(c);
      ++i;
      continue;
    }
    // Decoded characters go to out, never back into text, which is why they are never read again.
    AppendCodePoint(out, escape.code);
    last_code = static_cast<int32_t>(escape.code);
    i += escape.length;
  }
  text = std::move(out);
  return last_code;
}

std::u16string VTFormattedWorkStringToReadableString(std::u16string_view text, int32_t threshold) {
  std::u16string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    // A "#" or "{CHR(" that the reader would take for an escape is escaped
    // itself, so that the text reads back unchanged.
    const bool escaped = static_cast<int32_t>(c) < threshold ||
                         (c == u'#' && ReadHashEscape(text, i).length > 0) ||
                         (c == u'{' && StartsWithIgnoringAsciiCase(text, i, kChrOpen));
    // Example with threshold 32: a tab becomes "{CHR(9)}" and "#5" becomes "{CHR(35)}5". A "#"
    // before a letter stays as it is, since it starts no escape.
    if (!escaped) {
      out.push_back(c);
      continue;
    }
    out += kChrOpen;
    // Writes the code in decimal, a form both reader forms accept.
    for (char ch : std::to_string(static_cast<int>(c))) out.push_back(static_cast<char16_t>(ch));
    out += kChrClose;
  }
  return out;
}

std::u16string VTFormattedReadableStringToWorkString(std::u16string_view text) {
  std::u16string s(text);
  // Uses the any-base reader and discards the last code it reports.
  ReplaceCharacterEscapes(s, ChrNumberForms::kAnyBase);
  return s;
}

}  // namespace My_string_functions
