// Character typing: the CT_CTYPE1 flags of every UTF-16 code unit, as the
// finder's character-type arrays hold them.
//
// The flags come from a 65,536-entry table built once, on first use, from
// ICU's general categories plus a few fixed additions:
//   Lu 0x0301  Ll 0x0302  Lt 0x0303  Lm Lo Nl 0x0300  Nd 0x0204
//   Mn Mc Me No Sm Sc Sk So Cs Co 0x0200  Zs Zl Zp 0x0208  Cc Cf 0x0220
//   Pc Pd Ps Pe Pi Pf Po 0x0210  unassigned 0
// then XDIGIT on 0-9 A-F a-f and their full-width forms, SPACE on
// U+0009-000D and U+0085, BLANK on TAB, space, U+00A0, U+3000 and U+FEFF,
// CNTRL on the format controls U+070F, U+200C-200F, U+202A-202E,
// U+206A-206F, U+FEFF, U+FFF9-FFFB, PUNCT on $ + < = > ^ ` | ~ and
// U+00A2-00BE, U+00D7, U+00F7, DIGIT on U+00B2, U+00B3, U+00B9 and LOWER on
// U+00AA, U+00BA, U+2071, U+207F. So space is 0x0248, TAB 0x0268, 'A'
// 0x0381, 'a' 0x0382, '0' 0x0284, ',' 0x0210, the euro sign 0x0200.
// Typing of these arrays is per code unit: each half of a surrogate pair is
// 0x0200 (CharTypeAt below types whole characters).
//
// 8-bit buffers are typed through their code page (see Code_pages.h): a
// byte gets the flags of the character it decodes to. In a multi-byte code
// page (932, 936, 949, 950, 54936, 65001, ...) every byte of a character
// gets that character's flags, and a byte that is not a character on its own
// (a lead byte in the 256-entry table) or belongs to an invalid sequence is
// typed as U+FFFD, 0x0200. A character beyond U+FFFF is 0x0200, as its
// surrogate halves are. Code page 0, and any code page that cannot be
// converted, stands for the process's default ANSI code page.
//
// Everything here is thread-safe; the tables live until the process ends.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Platform {

// CT_CTYPE1 flags.
inline constexpr uint16_t C1_UPPER = 0x0001;
inline constexpr uint16_t C1_LOWER = 0x0002;
inline constexpr uint16_t C1_DIGIT = 0x0004;
inline constexpr uint16_t C1_SPACE = 0x0008;
inline constexpr uint16_t C1_PUNCT = 0x0010;
inline constexpr uint16_t C1_CNTRL = 0x0020;
inline constexpr uint16_t C1_BLANK = 0x0040;
inline constexpr uint16_t C1_XDIGIT = 0x0080;
inline constexpr uint16_t C1_ALPHA = 0x0100;
inline constexpr uint16_t C1_DEFINED = 0x0200;

namespace internal {
extern std::atomic<const uint16_t*> char_type_table;
const uint16_t* BuildCharTypeTable();
}  // namespace internal

// UTF-16 code units.

// The 65,536-entry table, indexed by code unit.
inline const uint16_t* CharTypeTable() {
  const uint16_t* table = internal::char_type_table.load(std::memory_order_acquire);
  return table != nullptr ? table : internal::BuildCharTypeTable();
}

inline uint16_t CharType(char16_t c) { return CharTypeTable()[c]; }

// types[i] := CharType(text[i]) for i < length.
// Requires: text and types hold length elements (they may not overlap).
void GetCharTypes(const char16_t* text, size_t length, uint16_t* types);

// Whether c is a combining mark (general category Mn, Mc or Me), which the
// flags above type as C1_DEFINED alone, like a symbol.
bool IsCombiningMark(char16_t c);

// The general category (a UCharCategory value) of every code unit, 65,536
// entries, built once from ICU's ranges of categories.
const uint8_t* BmpCategories();

// Whole characters, for routines that classify user text: a letter or digit
// beyond U+FFFF is one, typed by its general category as the table types the
// BMP (without the table's fixed additions, which are all in the BMP).

// The flags of a code point; 0 beyond U+10FFFF.
uint16_t CharTypeOfCodePoint(char32_t c);

// The flags of the character that text[i] belongs to: both halves of a
// surrogate pair answer for it; an unpaired surrogate is typed as itself.
// Requires: i < text.size().
uint16_t CharTypeAt(std::u16string_view text, size_t i);

// 8-bit code-page buffers.

// 256 entries, indexed by byte: the flags of the character each byte decodes
// to on its own. Built once per code page.
const uint16_t* CharTypeTable8(uint32_t code_page);

// types[i] := the flags of the character that byte i belongs to.
// Requires: text and types hold length elements (they may not overlap).
void GetCharTypes8(const char* text, size_t length, uint32_t code_page, uint16_t* types);

}  // namespace Platform
