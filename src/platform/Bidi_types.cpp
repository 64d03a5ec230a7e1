/*
 * Fills the per-unit CT_CTYPE2 and CT_CTYPE3 arrays from ICU character properties. Both public
 * functions walk the text with ForEachCodePoint, which joins surrogate pairs and reports an
 * unpaired surrogate as -1. GetCharTypes2 maps each code point through ClassOf and gives a
 * non-spacing mark the class of the character before it. GetCharTypes3 builds flags with FlagsOf
 * and adds a surrogate flag to each half of a pair. Every unit of types is written, so callers
 * need not clear the array first.
 */
#include "platform/Bidi_types.h"

#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/utf16.h>

namespace Platform {

namespace {

// This is a sentinel outside the 0..11 class range, not a CT_CTYPE2 value. GetCharTypes2 always
// replaces it with the preceding class, so it never reaches types.
constexpr uint16_t kMarkClass = 0xFFFF;  // a non-spacing mark: resolved by its neighbour

// AL (U_RIGHT_TO_LEFT_ARABIC) folds into the same class as R, so callers cannot tell Arabic
// letters from Hebrew ones here.
uint16_t ClassOf(char32_t c) {
  switch (u_charDirection(static_cast<UChar32>(c))) {
    case U_LEFT_TO_RIGHT:
      return C2_LEFTTORIGHT;
    case U_RIGHT_TO_LEFT:
    case U_RIGHT_TO_LEFT_ARABIC:
      return C2_RIGHTTOLEFT;
    case U_EUROPEAN_NUMBER:
      return C2_EUROPENUMBER;
    case U_EUROPEAN_NUMBER_SEPARATOR:
      return C2_EUROPESEPARATOR;
    case U_EUROPEAN_NUMBER_TERMINATOR:
      return C2_EUROPETERMINATOR;
    case U_ARABIC_NUMBER:
      return C2_ARABICNUMBER;
    case U_COMMON_NUMBER_SEPARATOR:
      return C2_COMMONSEPARATOR;
    case U_BLOCK_SEPARATOR:
      return C2_BLOCKSEPARATOR;
    case U_SEGMENT_SEPARATOR:
      return C2_SEGMENTSEPARATOR;
    case U_WHITE_SPACE_NEUTRAL:
      return C2_WHITESPACE;
    case U_DIR_NON_SPACING_MARK:
      return kMarkClass;
    default:  // ON, BN, embeddings, overrides, isolates
      return C2_OTHERNEUTRAL;
  }
}

// Flags combine. For example, U+30A2 (katakana A) gets katakana, full width (East Asian Wide) and
// alphabetic.
uint16_t FlagsOf(char32_t c) {
  const UChar32 u = static_cast<UChar32>(c);
  uint16_t flags = 0;
  const int8_t category = u_charType(u);
  switch (category) {
    case U_NON_SPACING_MARK:
    case U_ENCLOSING_MARK:
      flags |= C3_NONSPACING;
      break;
    case U_COMBINING_SPACING_MARK:
      flags |= C3_VOWELMARK;
      break;
    default:
      // The symbol flag is tested only for non-marks. The P and S general categories cover
      // punctuation as well as symbols.
      if (U_GET_GC_MASK(u) & (U_GC_P_MASK | U_GC_S_MASK)) flags |= C3_SYMBOL;
  }
  if (u_hasBinaryProperty(u, UCHAR_DIACRITIC)) flags |= C3_DIACRITIC;
  UErrorCode status = U_ZERO_ERROR;
  // A code point of script Common, such as the prolonged sound mark U+30FC, gets neither the
  // katakana nor the hiragana flag.
  const UScriptCode script = uscript_getScript(u, &status);
  if (script == USCRIPT_KATAKANA) flags |= C3_KATAKANA;
  if (script == USCRIPT_HIRAGANA) flags |= C3_HIRAGANA;
  // Ambiguous and neutral East Asian widths get neither width flag.
  switch (u_getIntPropertyValue(u, UCHAR_EAST_ASIAN_WIDTH)) {
    case U_EA_HALFWIDTH:
    case U_EA_NARROW:
      flags |= C3_HALFWIDTH;
      break;
    case U_EA_FULLWIDTH:
    case U_EA_WIDE:
      flags |= C3_FULLWIDTH;
      break;
    default:
      break;
  }
  if (u_hasBinaryProperty(u, UCHAR_IDEOGRAPHIC)) flags |= C3_IDEOGRAPH;
  if (c == 0x0640) flags |= C3_KASHIDA;
  if (u_hasBinaryProperty(u, UCHAR_ALPHABETIC)) flags |= C3_ALPHA;
  return flags;
}

// Calls f(start, units, code point) for each code point; an unpaired
// surrogate comes as itself with a negative code point.
template <typename F>
void ForEachCodePoint(const char16_t* text, size_t length, F&& f) {
  for (size_t i = 0; i < length;) {
    const char16_t unit = text[i];
    // A lead unit at the end of the text, or before a unit that is not a trail, falls to the else
    // branch as unpaired.
    if (U16_IS_LEAD(unit) && i + 1 < length && U16_IS_TRAIL(text[i + 1])) {
      f(i, size_t{2}, static_cast<int32_t>(U16_GET_SUPPLEMENTARY(unit, text[i + 1])));
      i += 2;
    } else {
      // A lone 0xD800 arrives as (i, 1, -1).
      f(i, size_t{1}, U16_IS_SURROGATE(unit) ? -1 : static_cast<int32_t>(unit));
      ++i;
    }
  }
}

}  // namespace

void GetCharTypes2(const char16_t* text, size_t length, uint16_t* types) {
  // Starting at ON makes a mark at the very start of the text resolve to ON.
  uint16_t previous = C2_OTHERNEUTRAL;
  ForEachCodePoint(text, length, [&](size_t start, size_t units, int32_t c) {
    uint16_t type = c < 0 ? C2_OTHERNEUTRAL : ClassOf(static_cast<char32_t>(c));
    // previous takes the resolved type, so a run of marks all inherit the base character's class.
    // For example, Hebrew alef (R) followed by two points gives R, R, R.
    if (type == kMarkClass) type = previous;
    for (size_t k = 0; k < units; ++k) types[start + k] = type;
    previous = type;
  });
}

void GetCharTypes3(const char16_t* text, size_t length, uint16_t* types) {
  ForEachCodePoint(text, length, [&](size_t start, size_t units, int32_t c) {
    if (c < 0) {
      // An unpaired surrogate gets only its half's flag and no character flags.
      types[start] = U16_IS_LEAD(text[start]) ? C3_HIGHSURROGATE : C3_LOWSURROGATE;
      return;
    }
    const uint16_t flags = FlagsOf(static_cast<char32_t>(c));
    types[start] = flags;
    // For a pair, both halves carry the code point's flags, plus the high or low flag on each
    // half.
    if (units == 2) {
      types[start] = flags | C3_HIGHSURROGATE;
      types[start + 1] = flags | C3_LOWSURROGATE;
    }
  });
}

}  // namespace Platform
