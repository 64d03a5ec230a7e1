#include "text/Text_display.h"

#include <unicode/uchar.h>

#include <vector>

#include "search/Bare_assemb3_finder.h"

namespace Text_display {

namespace {

bool IsWhiteType(uint16_t type) {
  return static_cast<int16_t>(type & (Bare_assemb3::kMarkerBit | Bare_assemb3::kWhiteSpaceMask)) >
         0;
}

// The code points of UTF-8 text with the byte where each starts.
struct CodePoint {
  char32_t c;
  size_t at;
  size_t size;
};

std::vector<CodePoint> CodePoints(std::string_view s) {
  std::vector<CodePoint> out;
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    if (i + n > s.size()) n = s.size() - i;
    char32_t c = n == 1 ? b : (b & (0xFF >> (n + 1)));
    for (size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back({c, i, n});
    i += n;
  }
  return out;
}

}  // namespace

int32_t Columns(char32_t c) {
  if (c < 0x20) return 0;
  const int8_t k = u_charType(UChar32(c));
  if (k == U_NON_SPACING_MARK || k == U_ENCLOSING_MARK || k == U_FORMAT_CHAR) return 0;
  const int w = u_getIntPropertyValue(UChar32(c), UCHAR_EAST_ASIAN_WIDTH);
  return w == U_EA_WIDE || w == U_EA_FULLWIDTH ? 2 : 1;
}

int32_t ColumnsOf(std::string_view utf8) {
  int32_t n = 0;
  for (const CodePoint& p : CodePoints(utf8)) n += Columns(p.c);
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

size_t StartForColumns(const char16_t* units, const uint16_t* types, size_t end, int32_t columns) {
  size_t p = end;
  int32_t used = 0;
  bool last_white = false;
  while (p > 0 && used < columns) {
    --p;
    if (!IsShown(types[p])) continue;
    const bool white = IsWhiteType(types[p]) || units[p] < 0x20;
    if (white && last_white) continue;
    used += white ? 1 : Columns(units[p]);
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
      if (!(white && last_white)) used += white ? 1 : Columns(units[p]);
      last_white = white;
    }
    ++p;
  }
  return p;
}

std::string RightAligned(std::string_view utf8, int32_t columns) {
  const std::vector<CodePoint> points = CodePoints(utf8);
  int32_t used = 0;
  size_t first = points.size();
  while (first > 0) {
    const int32_t w = Columns(points[first - 1].c);
    if (used + w > columns) break;
    used += w;
    --first;
  }
  const size_t from = first < points.size() ? points[first].at : utf8.size();
  return std::string(size_t(columns - used), ' ') + std::string(utf8.substr(from));
}

std::string LeftAligned(std::string_view utf8, int32_t columns, bool pad) {
  const std::vector<CodePoint> points = CodePoints(utf8);
  int32_t used = 0;
  size_t end = 0;
  for (const CodePoint& p : points) {
    const int32_t w = Columns(p.c);
    if (used + w > columns) break;
    used += w;
    end = p.at + p.size;
  }
  std::string out(utf8.substr(0, end));
  if (pad) out.append(size_t(columns - used), ' ');
  return out;
}

}  // namespace Text_display
