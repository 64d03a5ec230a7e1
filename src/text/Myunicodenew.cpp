/*
 * Implements the header's copy, scan, fill and measuring routines. The New... and StrNew...
 * routines share templates: BoundedView decides how many units to take, stopping at a terminator
 * or at the limit, and CopyWithTerminator or NewLen copies them into a zero-filled array.
 * MeasureByPrefixes is the default GetTextExtentExPointW and uses only the canvas's
 * GetTextExtentPoint32. The search-word routines move text between views and fixed zero-terminated
 * arrays.
 */
#include "text/Myunicodenew.h"

#include <algorithm>
#include <string>

#include <unicode/utf16.h>

#include "core/Bare_assemb.h"
#include "text/My_string_functions_escapes.h"

namespace Myunicodenew {

namespace {

// The array is value-initialised, so the unit after the copied text is already the terminator.
template <typename Unit>
std::unique_ptr<Unit[]> CopyWithTerminator(std::basic_string_view<Unit> s) {
  auto copy = std::make_unique<Unit[]>(s.size() + 1);  // value-initialised: zero
  std::copy(s.begin(), s.end(), copy.get());
  return copy;
}

// The units of s before its terminator, at most max of them.
template <typename Unit>
std::basic_string_view<Unit> BoundedView(const Unit* s, int32_t max) {
  // A negative max reads nothing: max -3 gives an empty view.
  const size_t limit = static_cast<size_t>(std::max<int32_t>(max, 0));
  size_t n = 0;
  while (n < limit && s[n] != 0) ++n;
  return {s, n};
}

// The array is sized by count, not by the text found: "ab" with count 5 gives six units, "ab"
// followed by four zeros.
template <typename Unit>
std::unique_ptr<Unit[]> NewLen(const Unit* s, int32_t count) {
  if (s == nullptr) return nullptr;
  const std::basic_string_view<Unit> text = BoundedView(s, count);
  auto copy = std::make_unique<Unit[]>(static_cast<size_t>(std::max<int32_t>(count, 0)) + 1);
  std::copy(text.begin(), text.end(), copy.get());
  return copy;
}

template <typename Unit>
std::unique_ptr<Unit[]> StrNew(const Unit* s, int32_t max) {
  if (s == nullptr) return nullptr;
  return CopyWithTerminator(BoundedView(s, max));
}

// Each prefix is measured on its own, so a text of n units costs n + 1 canvas calls; fit is
// overwritten each time a prefix fits, so it ends as the largest such prefix length.
bool MeasureByPrefixes(Platform::TCanvas* dc, std::u16string_view text, int32_t max_extent,
                       int32_t* fit, int32_t* dx, Platform::TSize& size) {
  if (fit != nullptr) *fit = 0;
  size = {};
  if (dc == nullptr || !dc->GetTextExtentPoint32(text, size)) {
    size = {};
    return false;
  }
  for (size_t i = 1; i <= text.size(); ++i) {
    Platform::TSize prefix;
    // A failure midway returns false while size still holds the whole text's extent and fit and dx
    // are only partly filled.
    if (!dc->GetTextExtentPoint32(text.substr(0, i), prefix)) return false;
    if (dx != nullptr) dx[i - 1] = prefix.cx;
    if (fit != nullptr && prefix.cx <= max_extent) *fit = static_cast<int32_t>(i);
  }
  return true;
}

}  // namespace

TGetTextExtentExPointWFunc GetTextExtentExPointW = MeasureByPrefixes;

std::unique_ptr<char[]> NewPAnsichar(std::string_view s) { return CopyWithTerminator(s); }
std::unique_ptr<char16_t[]> NewPWideChar(std::u16string_view s) { return CopyWithTerminator(s); }

std::unique_ptr<char[]> NewLenPAnsichar(const char* s, int32_t count) { return NewLen(s, count); }
std::unique_ptr<char16_t[]> NewLenPWidechar(const char16_t* s, int32_t count) {
  return NewLen(s, count);
}

std::unique_ptr<char[]> StrNewLen(const char* s, int32_t max) { return StrNew(s, max); }
std::unique_ptr<char16_t[]> StrNewWLen(const char16_t* s, int32_t max) { return StrNew(s, max); }

void DeletePAnsichar(std::unique_ptr<char[]>& p) { p.reset(); }
void DeletePWideChar(std::unique_ptr<char16_t[]>& p) { p.reset(); }

int32_t StrScanIndex(std::u16string_view s, char16_t ch, int32_t from) {
  // A from of 0 or below starts at the first unit; from 3 starts at index 2.
  const size_t start = static_cast<size_t>(std::max<int32_t>(from, 1) - 1);
  if (start >= s.size()) return 0;
  const size_t found = s.find(ch, start);
  return found == std::u16string_view::npos ? 0 : static_cast<int32_t>(found + 1);
}

std::u16string ExpandTabbedWideString(std::u16string_view s, int32_t n) {
  // With n 4, "a\tb" becomes "a    b".
  const std::u16string spaces(static_cast<size_t>(std::max<int32_t>(n, 0)), u' ');
  std::u16string result;
  result.reserve(s.size());
  for (char16_t c : s) {
    if (c == u'\t') {
      result += spaces;
    } else {
      result.push_back(c);
    }
  }
  return result;
}

void FillWChar(char16_t* buffer, int32_t byte_count, char16_t ch) {
  // An odd byte count drops its last byte: 5 bytes fill 2 units.
  if (byte_count >= 2) std::fill_n(buffer, byte_count / 2, ch);
}

uint32_t CheckSumOfABufferful(const void* buffer, int32_t byte_count) {
  return Bare_assemb::My4Checksum(buffer, byte_count);
}

void StringToSearch_word_type32(std::u16string_view s, Basic_types::eightywidechar& buffer) {
  buffer.fill(0);
  // One unit of the buffer is always kept for the terminator.
  size_t length = std::min(s.size(), buffer.size() - 1);
  // When the cut would separate a lead surrogate from its trail, the lead is dropped too, so 79
  // units are copied.
  if (length < s.size() && length > 0 && U16_IS_LEAD(s[length - 1]) && U16_IS_TRAIL(s[length])) {
    --length;
  }
  std::copy_n(s.begin(), length, buffer.begin());
}

std::u16string Search_word_type32ToString(const Basic_types::eightywidechar& buffer) {
  // A buffer with no zero yields every one of its units.
  const auto end = std::find(buffer.begin(), buffer.end(), u'\0');
  return std::u16string(buffer.begin(), end);
}

int32_t MyFormatValidNumberStr(std::u16string& s) {
  return My_string_functions::ReplaceCharacterEscapes(
      s, My_string_functions::ChrNumberForms::kDecimalOnly);
}

bool GetTextExtentW(Platform::TCanvas* dc, std::u16string_view s, int32_t count,
                    Platform::TSize& size) {
  size = {};
  if (dc == nullptr || count < 1) return false;
  // substr clamps a count beyond s's length to the whole text.
  if (!dc->GetTextExtentPoint32(s.substr(0, static_cast<size_t>(count)), size)) {
    size = {};
    return false;
  }
  return true;
}

}  // namespace Myunicodenew
