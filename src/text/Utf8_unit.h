// Recognising UTF-8: the byte-order signature EF BB BF, a character count,
// and the quick check that decides whether a text is read as UTF-8.
//
// Byte strings are std::string holding raw bytes (no terminator needed);
// the pointer forms read at most three units and stop at the first that
// differs, so a zero-terminated text shorter than three units is safe.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Utf8_unit {

// The signature.
std::string UTF8SignatureAsUTF8String();  // the three bytes EF BB BF
// True when the first three units are EF, BB, BF; false for nullptr.
// Requires: p holds three units or is zero-terminated.
bool IsUTF8SignatureA(const char* p);
bool IsUTF8SignatureW(const char16_t* p);  // units compared with the byte values
bool IsUTF8Signature(const void* p);

// Characters in a UTF-8 text, counted by lead bytes (forms of up to six
// bytes). A byte that cannot lead a sequence, or a last sequence cut short,
// makes the result the byte length.
int32_t UTF8LengthInChars(std::string_view s);

// Quick recognition: true when every byte before the first multi-byte
// sequence is ASCII and that sequence is well-formed UTF-8 (no overlong
// form, no surrogate, nothing above U+10FFFF); bytes after it are not
// looked at. An all-ASCII text (the empty one too) is accepted with
// all_ascii true; all_ascii is false once a multi-byte sequence is found.
// Yields once per byte examined.
bool CheckedUTF(std::string_view s, bool& all_ascii);

// Trailing bytes announced by a lead byte, as the reference converter
// counts them (0 for ASCII and continuation bytes, up to 5).
int TrailingBytesForUTF8(uint8_t lead);

}  // namespace Utf8_unit
