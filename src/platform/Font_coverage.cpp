/*
 * Asks fontconfig for the font it matches to a family name and turns that font's character set
 * into ascending code point ranges. FontUnicodeRanges builds and substitutes the pattern, matches
 * it, then walks the charset page by page. AppendPage merges each page's set bits into the growing
 * list, so a run that crosses a page boundary stays one range.
 */
#include "platform/Font_coverage.h"

#include <fontconfig/fontconfig.h>

#include "platform/Unicode_strings.h"

namespace Platform {

namespace {

// Appends the code points of one 256-code page's bitmap as ranges, joining a
// range that continues the last one.
void AppendPage(FcChar32 base, const FcChar32 (&map)[FC_CHARSET_MAP_SIZE],
                std::vector<TCodeRange>& ranges) {
  for (int word = 0; word < FC_CHARSET_MAP_SIZE; ++word) {
    for (int bit = 0; bit < 32; ++bit) {
      if (!(map[word] & (FcChar32{1} << bit))) continue;
      // Each map word covers 32 code points of the page; bit 3 of word 1 in the page at 0x100 is
      // U+0123.
      const char32_t c = base + word * 32 + bit;
      if (!ranges.empty() && ranges.back().first + ranges.back().count == c) {
        ++ranges.back().count;
      } else {
        ranges.push_back({c, 1});
      }
    }
  }
}

}  // namespace

std::vector<TCodeRange> FontUnicodeRanges(std::u16string_view family) {
  std::vector<TCodeRange> ranges;
  if (!FcInit()) return ranges;
  FcConfig* config = nullptr;  // the process's configuration, loaded once
  const std::string name = ToUtf8(family);
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(""));
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  FcCharSet* charset = nullptr;
  if (match != nullptr && FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) == FcResultMatch) {
    FcChar32 map[FC_CHARSET_MAP_SIZE];
    FcChar32 next = 0;
    for (FcChar32 base = FcCharSetFirstPage(charset, map, &next); base != FC_CHARSET_DONE;
         base = FcCharSetNextPage(charset, map, &next)) {
      AppendPage(base, map, ranges);
    }
  }
  // Both patterns are owned here; charset belongs to match and is not freed on its own.
  if (match != nullptr) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return ranges;
}

}  // namespace Platform
