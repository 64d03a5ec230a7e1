// Bidirectional classes (CT_CTYPE2) and script-related types (CT_CTYPE3) of
// UTF-16 text, from ICU's character properties.
//
// CT_CTYPE2 maps the Unicode bidirectional class: L 1; R and AL 2; EN 3;
// ES 4; ET 5; AN 6; CS 7; B 8; S 9; WS 10; ON 11; BN and the embedding,
// override and isolate controls count as ON. A non-spacing mark takes the
// class of the character before it, so a pointed Hebrew or vowelled Arabic
// word keeps one class throughout; a mark at the start of the text is ON.
// Both units of a surrogate pair get the class of their code point; an
// unpaired surrogate is ON.
//
// CT_CTYPE3 is a set of flags per code unit: non-spacing (Mn, Me),
// diacritic, vowel mark (Mc), symbol (punctuation and symbols), katakana,
// hiragana, half width (narrow and half-width East Asian widths), full width
// (wide and full width), ideograph, kashida (U+0640), alphabetic, and the
// high and low surrogate flags on the halves of a pair.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Platform {

inline constexpr uint16_t C2_NOTAPPLICABLE = 0;
inline constexpr uint16_t C2_LEFTTORIGHT = 1;
inline constexpr uint16_t C2_RIGHTTOLEFT = 2;
inline constexpr uint16_t C2_EUROPENUMBER = 3;
inline constexpr uint16_t C2_EUROPESEPARATOR = 4;
inline constexpr uint16_t C2_EUROPETERMINATOR = 5;
inline constexpr uint16_t C2_ARABICNUMBER = 6;
inline constexpr uint16_t C2_COMMONSEPARATOR = 7;
inline constexpr uint16_t C2_BLOCKSEPARATOR = 8;
inline constexpr uint16_t C2_SEGMENTSEPARATOR = 9;
inline constexpr uint16_t C2_WHITESPACE = 10;
inline constexpr uint16_t C2_OTHERNEUTRAL = 11;

inline constexpr uint16_t C3_NONSPACING = 0x0001;
inline constexpr uint16_t C3_DIACRITIC = 0x0002;
inline constexpr uint16_t C3_VOWELMARK = 0x0004;
inline constexpr uint16_t C3_SYMBOL = 0x0008;
inline constexpr uint16_t C3_KATAKANA = 0x0010;
inline constexpr uint16_t C3_HIRAGANA = 0x0020;
inline constexpr uint16_t C3_HALFWIDTH = 0x0040;
inline constexpr uint16_t C3_FULLWIDTH = 0x0080;
inline constexpr uint16_t C3_IDEOGRAPH = 0x0100;
inline constexpr uint16_t C3_KASHIDA = 0x0200;
inline constexpr uint16_t C3_HIGHSURROGATE = 0x0800;
inline constexpr uint16_t C3_LOWSURROGATE = 0x1000;
inline constexpr uint16_t C3_ALPHA = 0x8000;

// types[i] := the type of text[i] for i < length.
// Requires: text and types hold length elements (they may not overlap).
void GetCharTypes2(const char16_t* text, size_t length, uint16_t* types);
void GetCharTypes3(const char16_t* text, size_t length, uint16_t* types);

}  // namespace Platform
