// The lowest layer of the library: single-pass routines over raw character
// buffers that find, compare, blank, remove and replace characters in place,
// test byte-order marks and sum buffers into checksums. They are the inner
// loops of every scan over a corpus.
//
// A buffer is a pointer and a length in characters of the routine's width:
// the A forms (and names without a suffix) work on 8-bit code-page
// characters, the W forms on UTF-16 code units. A length of 0 or below means
// an empty buffer: nothing is read or written. Patterns given to the
// position finders are zero-terminated.
//
// Ownership: the caller's buffer is the only state. Nothing allocates,
// nothing raises, nothing keeps state, so any number of threads may call at
// once on different buffers. Results that are pointers point into the
// caller's text (nullptr when nothing is found).
//
// Requires of every routine: the pointer is valid for the given length
// (wide buffers aligned to 2 bytes); routines that compact a buffer and write
// a terminator need room for one character beyond the length.
#pragma once

#include <cstdint>

#include "core/Bare_assemb_types.h"

namespace Bare_assemb {

using Bare_assemb_types::ANSILower_or_upperStr_type;

// Finding: nullptr when absent or when the length is 0.
const char* FastStrScan(const char* buffer, char c, int length) noexcept;
const char16_t* FastStrScanW(const char16_t* buffer, char16_t c, int length) noexcept;

// The first place where the whole zero-terminated pattern stands inside the
// first length characters of text; nullptr if text or pattern is nullptr,
// the pattern is empty or longer than the length.
const char* FastStrPos(const char* text, const char* pattern, int length) noexcept;
const char16_t* FastStrPosW(const char16_t* text, const char16_t* pattern, int length) noexcept;

// Case-insensitive FastStrPos: a character of the text matches when it equals
// the character at the same position of the lower-case or of the upper-case
// pattern. Every start FastStrPos examines is examined, so a match ending on
// the text's last character is found. nullptr if any pointer is nullptr or the
// two patterns differ in length.
const char* FastStrIPos(const char* text, const char* lower_pattern, const char* upper_pattern,
                        int length) noexcept;
const char16_t* FastStrIPosW(const char16_t* text, const char16_t* lower_pattern,
                             const char16_t* upper_pattern, int length) noexcept;

// Comparing: true when the buffers hold the same characters (true for 0).
bool EqualContentsA(const char* a, const char* b, int length) noexcept;
bool EqualContentsW(const char16_t* a, const char16_t* b, int length) noexcept;
// The number of characters after the first differing one (length - index -
// 1); 0 when all are equal or only the last differs.
int HowFarEqualContentsA(const char* a, const char* b, int length) noexcept;
int HowFarEqualContentsW(const char16_t* a, const char16_t* b, int length) noexcept;

// Replacing and blanking in place; no terminator is written.
void ReplaceCharacterBySpace(char* buffer, char c, int length) noexcept;
void ReplaceCharacterBySpaceW(char16_t* buffer, char16_t c, int length) noexcept;
// Every character below U+0020 (byte 0x20 in the A form) becomes a space.
void ReplaceControlCharsBySpaceA(char* buffer, int length) noexcept;
void ReplaceControlCharsBySpaceW(char16_t* buffer, int length) noexcept;
// Every CR becomes a space, and so does an LF directly after it.
void ReplaceCarriageReturnsBySpaceA(char* buffer, int length) noexcept;
void ReplaceCarriageReturnsBySpaceW(char16_t* buffer, int length) noexcept;
void ReplaceTabsBySpace(char* buffer, int length) noexcept;
// The first count characters become spaces (or zeros).
void BlankOutSomeBytesA(char* buffer, int count) noexcept;
void BlankOutSomeBytesW(char16_t* buffer, int count) noexcept;
void ZeroSomeBytesW(char16_t* buffer, int count) noexcept;

// Upper-cases a-z, and every byte above 0x7A found in the lower list becomes
// the byte at the same position of the upper list (only the first
// min(length of lower, length of upper) positions are used).
void CapitaliseABuffer(char* buffer, const ANSILower_or_upperStr_type& lowers,
                       const ANSILower_or_upperStr_type& uppers, int length) noexcept;
// Blanks the lower-case letters that stand in a word before its first
// capital: a word that starts with a capital stays whole. Letters above 0x7A
// count as lower or upper case by membership of the two lists.
void CutLowercaseWords(char* buffer, const ANSILower_or_upperStr_type& lowers,
                       const ANSILower_or_upperStr_type& uppers, int length) noexcept;

// On a character-type array parallel to text: positions of U+200D get 0x0200
// (defined), positions of U+200C get 0x0300 (defined, alphabetic).
void SetZeroWidthJoinersToDefined(const char16_t* text, uint16_t* types, int length) noexcept;
void SetZeroWidthNonJoinersToDefinedAlpha(const char16_t* text, uint16_t* types,
                                          int length) noexcept;

// Exchanges a first string of first_length characters and the second string
// of second_length characters that follows it, in place. Nothing is done
// when either length is 0 or below, or when the first character is zero.
void Swap2Strings(char16_t* buffer, int first_length, int second_length) noexcept;

// Replaces in place, left to right, every non-overlapping occurrence of the
// search text (its first search_length characters) with the zero-terminated
// replacement, which may not be longer than the search text (nullptr stands
// for an empty one). A shorter replacement closes the text up, and a
// terminator is written after the last character when the text became
// shorter. Returns the new length; -1, with the buffer untouched, when the
// replacement is longer than the search text. Requires: neither text lies
// inside the buffer.
int SearchAndReplaceFastW(char16_t* buffer, const char16_t* search, const char16_t* replacement,
                          int length, int search_length) noexcept;

// Compacting. Each returns the new length and, unless it says otherwise,
// writes a terminating zero after the last kept character (nothing at all
// for length 0).
//
// Every run of two or more spaces becomes one space.
int RemoveRedundantSpaceW(char16_t* buffer, int length) noexcept;
// Every run of two or more CR LF pairs becomes one; the terminator is
// written only if the text became shorter.
int CutDoubleCRLFsW(char16_t* buffer, int length) noexcept;
// Drops every span from an opening to the first closing character after it
// (both included; when the two are the same character, the span is that one
// character). An opening character without a closing one is dropped alone.
int ClearBetweenChars(char* buffer, char opening, char closing, int length) noexcept;
// As ClearBetweenChars, but the closing character is looked for among the
// longest_span characters from the opening one (never past the buffer's
// end), and with delete_span false a span becomes as many spaces instead.
int CleanBetweenChars(char* buffer, char opening, char closing, int length, int longest_span,
                      bool delete_span) noexcept;
// Removes every line-feed byte; writes no terminator.
int LengthConvertedToUnix(char* buffer, int length) noexcept;

// Byte-order marks: the head's first two bytes (at any address).
// Requires: two readable bytes, or nullptr (false).
bool UnicodeSigned(const void* head) noexcept;        // FF FE or FE FF
bool UnicodeByteReversed(const void* head) noexcept;  // FE FF (big-endian)

// Checksums of little-endian words at any address, with wrap-around.
// My2Checksum sums word_count 16-bit words; My4Checksum sums the
// byte_count / 4 whole 32-bit words (a last partial word is not summed).
uint16_t My2Checksum(const void* data, int word_count) noexcept;
uint32_t My4Checksum(const void* data, int byte_count) noexcept;

}  // namespace Bare_assemb
