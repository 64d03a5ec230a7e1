#include "text/Text_display.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <atomic>

#include "search/Bare_assemb3_finder.h"

namespace Text_display {

namespace {

bool IsWhiteType(uint16_t type) {
  return static_cast<int16_t>(type & (Bare_assemb3::kMarkerBit | Bare_assemb3::kWhiteSpaceMask)) >
         0;
}

// The code point of UTF-8 text s that starts at byte i, and its bytes (a
// sequence cut by the end of s is one code point of what remains).
// Requires: i < s.size().
char32_t CodePointAt(std::string_view s, size_t i, size_t& size) {
  const auto b = static_cast<unsigned char>(s[i]);
  size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
  if (i + n > s.size()) n = s.size() - i;
  char32_t c = n == 1 ? b : (b & (0xFF >> (n + 1)));
  for (size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  size = n;
  return c;
}

// The columns of a character as the Unicode properties give them.
int32_t ColumnsByProperties(char32_t c) {
  const int8_t k = u_charType(UChar32(c));
  if (k == U_NON_SPACING_MARK || k == U_ENCLOSING_MARK || k == U_FORMAT_CHAR) return 0;
  const int w = u_getIntPropertyValue(UChar32(c), UCHAR_EAST_ASIAN_WIDTH);
  return w == U_EA_WIDE || w == U_EA_FULLWIDTH ? 2 : 1;
}

}  // namespace

int32_t Columns(char32_t c) {
  if (c < 0x20) return 0;
  if (c < 0x7F) return 1;
  if (c > 0xFFFF) return ColumnsByProperties(c);
  // The basic plane's answers are kept, one byte each (0: not yet asked),
  // for every thread: a line asks again for the same few characters.
  static std::atomic<int8_t> known[0x10000];
  int8_t columns = known[c].load(std::memory_order_relaxed);
  if (columns == 0) {
    columns = int8_t(ColumnsByProperties(c) + 1);
    known[c].store(columns, std::memory_order_relaxed);
  }
  return columns - 1;
}

namespace {

// Columns, with printable ASCII answered in line: lines are mostly that.
inline int32_t QuickColumns(char32_t c) { return c - 0x20 < 0x5F ? 1 : Columns(c); }

}  // namespace

int32_t ColumnsOf(std::string_view utf8) {
  int32_t n = 0;
  for (size_t i = 0, size; i < utf8.size(); i += size)
    n += QuickColumns(CodePointAt(utf8, i, size));
  return n;
}

bool IsShown(uint16_t type) {
  // Inserted units are markers, but for the text's leading line break.
  return (type & (Bare_assemb3::kMarkerBit | Bare_assemb3::kInTagBit)) == 0;
}

void AppendShown(const char16_t* units, const uint16_t* types, size_t from, size_t to,
                 std::u16string& out) {
  for (size_t p = from; p < to; ++p) {
    if (!IsShown(types[p])) continue;
    if (IsWhiteType(types[p]) || units[p] < 0x20) {
      if (out.empty() || out.back() != u' ') out.push_back(u' ');
      continue;
    }
    out.push_back(units[p]);
  }
}

namespace {

// Appends code point c in UTF-8, as Platform::ToUtf8 writes it.
void PutUtf8(char32_t c, std::string& out) {
  uint8_t bytes[4];
  int32_t n = 0;
  U8_APPEND_UNSAFE(bytes, n, c);
  out.append(reinterpret_cast<const char*>(bytes), size_t(n));
}

}  // namespace

void AppendShownUtf8(const char16_t* units, const uint16_t* types, size_t from, size_t to,
                     std::string& out) {
  // A lead surrogate waits for the next unit shown, which AppendShown would
  // put beside it.
  char16_t lead = 0;
  auto flush = [&] {
    if (lead != 0) PutUtf8(0xFFFD, out);
    lead = 0;
  };
  for (size_t p = from; p < to; ++p) {
    const char16_t u = units[p];
    if (!IsShown(types[p])) continue;
    if (IsWhiteType(types[p]) || u < 0x20) {
      flush();
      if (out.empty() || out.back() != ' ') out.push_back(' ');
    } else if (u < 0x80 && lead == 0) {
      out.push_back(char(u));
    } else if (lead != 0 && U16_IS_TRAIL(u)) {
      PutUtf8(U16_GET_SUPPLEMENTARY(lead, u), out);
      lead = 0;
    } else {
      flush();
      if (U16_IS_LEAD(u))
        lead = u;
      else
        PutUtf8(U16_IS_TRAIL(u) ? 0xFFFD : u, out);
    }
  }
  flush();
}

size_t StartForColumns(const char16_t* units, const uint16_t* types, size_t end, int32_t columns) {
  size_t p = end;
  int32_t used = 0;
  bool last_white = false;
  while (p > 0 && used < columns) {
    --p;
    if (!IsShown(types[p])) continue;
    const bool white = IsWhiteType(types[p]) || units[p] < 0x20;
    if (white && last_white) continue;
    used += white ? 1 : QuickColumns(units[p]);
    last_white = white;
  }
  return p;
}

size_t EndForColumns(const char16_t* units, const uint16_t* types, size_t size, size_t start,
                     int32_t columns) {
  size_t p = start;
  int32_t used = 0;
  bool last_white = false;
  while (p < size && used < columns) {
    if (IsShown(types[p])) {
      const bool white = IsWhiteType(types[p]) || units[p] < 0x20;
      if (!(white && last_white)) used += white ? 1 : QuickColumns(units[p]);
      last_white = white;
    }
    ++p;
  }
  return p;
}

std::string RightAligned(std::string_view utf8, int32_t columns) {
  // The shortest end whose columns fit: columns only grow towards the
  // start, so it starts at the first code point where what follows fits.
  int32_t total = ColumnsOf(utf8);
  size_t from = 0, size = 0;
  for (; from < utf8.size() && total > columns; from += size)
    total -= QuickColumns(CodePointAt(utf8, from, size));
  return std::string(size_t(columns - total), ' ') + std::string(utf8.substr(from));
}

std::string LeftAligned(std::string_view utf8, int32_t columns, bool pad) {
  int32_t used = 0;
  size_t end = 0;
  for (size_t size; end < utf8.size(); end += size) {
    const int32_t w = QuickColumns(CodePointAt(utf8, end, size));
    if (used + w > columns) break;
    used += w;
  }
  std::string out(utf8.substr(0, end));
  if (pad) out.append(size_t(columns - used), ' ');
  return out;
}

}  // namespace Text_display
