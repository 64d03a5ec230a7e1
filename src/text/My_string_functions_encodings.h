// Conversions through which texts enter and leave the library: UTF-16 to
// and from 8-bit code pages (by code page number or by locale), copies
// into the two shared 256-unit buffers, precomposition, CR LF line ends,
// and appending lines to text files in UTF-16 or in the default code page.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/String_lists.h"

namespace My_string_functions {

// A locale identifier, to choose the overloads that convert with the
// locale's ANSI code page: ConvertedFromWideString(TLcid{0x0419}, text).
enum class TLcid : uint32_t {};

// Code pages. Code page 0 is the process default code page; a locale's code
// page is Wingenok::LCIDToCodePage's. Undecodable bytes become U+FFFD;
// characters a code page cannot hold become '?'. Output is sized by need,
// so double-byte code pages lose nothing.
// The byte_count bytes at source; empty for nullptr.
std::u16string ConvertedToWideString(uint32_t code_page, const char* source, int32_t byte_count);
// The zero-terminated source; empty for nullptr.
std::u16string ConvertedToWideString(TLcid lcid, const char* source);
std::u16string ConvertedToWideString(std::string_view source);  // default code page
// The source up to its first zero unit, in the code page.
std::string ConvertedFromWideString(uint32_t code_page, std::u16string_view source);
std::string ConvertedFromWideString(TLcid lcid, std::u16string_view source);
std::string ConvertedFromWideString(std::u16string_view source);  // default code page

// Copies into the two shared 256-unit buffers, for records that keep text in
// fixed arrays: at most 255 units (or bytes) of s, converted with the
// locale's code page where source and target differ, zero-filled after the
// text. A copy never ends inside a surrogate pair or a multi-byte
// character. The text stays valid until the next call of any of these
// four; the caller must not free it. Not for use by two threads at once.
const char16_t* GetCopyOfAnsiEncodedAsUnicode(std::string_view s, uint32_t lcid);
const char* GetCopyOfAnsiEncodedAsAnsi(std::string_view s, uint32_t lcid);  // lcid unused
const char16_t* GetCopyOfWideSTringEncodedASUnicode(std::u16string_view s, uint32_t lcid);
const char* GetCopyOfWideSTringEncodedAsAnsi(std::u16string_view s, uint32_t lcid);

// s in Unicode normalisation form C: characters precomposed where Unicode
// has a precomposed form. Text ICU cannot normalise comes back unchanged.
std::u16string EnsurePrecomposed(std::u16string_view s);

// Appending lines, each followed by CR LF, to text files.
// As Fileofchar::AddToFileOfChar: UTF-16LE, a new or empty file getting the
// mark FF FE first; Platform::EInOutError for a file that cannot be written
// or is neither empty nor UTF-16.
void UnicodeAppendToTextFile(const std::u16string& file_name, const Platform::TStringList& lines);
// In the default code page, to an existing file (Platform::EFOpenError when
// it is missing or cannot be opened, EWriteError when the bytes are not all
// written). A file that begins with a UTF-16 byte-order mark is refused with
// Platform::EInOutError (EILSEQ) rather than given 8-bit lines.
void AnsiAppendToTextFile(const std::u16string& file_name, const Platform::TStringList& lines);

// Line ends.
// s with CR LF line ends: a CR goes before every LF that has none, and a
// LF after every CR followed by something other than LF (a CR that ends s
// stays alone). added is the number of units inserted. Yields once per
// unit.
std::u16string UnixStringToWindowsStringW(int32_t& added, std::u16string_view s);
std::string UnixStringToWindowsString(int32_t& added, std::string_view s);

}  // namespace My_string_functions
