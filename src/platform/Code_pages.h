// Code pages and locale identifiers.
//
// Text moves between UTF-16 and 8-bit code pages by Windows code page number
// (1252, 932, 65001, ...) through ICU converters opened by their
// "windows-NNNN" names; 28591 is ISO-8859-1. Decoding turns an invalid or
// unmappable byte sequence into U+FFFD; encoding turns a character the code
// page cannot hold, or an unpaired surrogate, into '?' (never into 0x1A, and
// never into a look-alike "best fit" character). Output is sized by need, so
// double-byte and UTF-8 text loses nothing.
//
// Code page 0 (CP_ACP) means the process's default ANSI code page, which is
// 1252 until the host sets another; a code page ICU cannot convert is
// treated the same way, so conversions and character typing always have a
// code page to work with (CodePageSupported tells the caller beforehand).
//
// Windows locale identifiers (LCIDs) map to their ANSI code page through a
// table of our own, and to and from ICU locale names through ICU.
//
// Converters are pooled and reused; everything here is thread-safe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Platform {

inline constexpr uint32_t CP_ACP = 0;
inline constexpr uint32_t CP_UTF16LE = 1200;
inline constexpr uint32_t CP_UTF16BE = 1201;
inline constexpr uint32_t CP_US_ASCII = 20127;
inline constexpr uint32_t CP_LATIN1 = 28591;
inline constexpr uint32_t CP_UTF8 = 65001;

// The process-wide default ANSI code page (what GetACP gives on Windows).
uint32_t DefaultAnsiCodePage();
// Returns false, changing nothing, for 0 or a code page ICU cannot convert.
bool SetDefaultAnsiCodePage(uint32_t code_page);

// Whether ICU can convert the code page (false for 0).
bool CodePageSupported(uint32_t code_page);
// The code page conversions use for this one: itself when supported, else
// the default ANSI code page.
uint32_t EffectiveCodePage(uint32_t code_page);
// Whether every character of the code page is one byte.
bool IsSingleByteCodePage(uint32_t code_page);

// Conversions.
std::u16string CodePageToUtf16(uint32_t code_page, std::string_view bytes);
std::string Utf16ToCodePage(uint32_t code_page, std::u16string_view text);

// Reads 8-bit text one character at a time, for callers that need to know
// which bytes make up each character. Invalid or truncated sequences read as
// U+FFFD; a byte that decodes to several code points gives the later ones
// with a byte count of 0.
class CodePageReader {
 public:
  CodePageReader(uint32_t code_page, std::string_view bytes);
  ~CodePageReader();
  CodePageReader(const CodePageReader&) = delete;
  CodePageReader& operator=(const CodePageReader&) = delete;

  // The next character and the number of bytes it took; false at the end.
  bool Next(char32_t& c, size_t& byte_count);

 private:
  struct Converter;
  std::unique_ptr<Converter> converter_;
  const char* position_;
  const char* end_;
};

// Locale identifiers.

// The ANSI code page of a Windows LCID (sort bits ignored): 1252 for Western
// European languages, 1250 Central European, 1251 Cyrillic, 1253 Greek, 1254
// Turkish, 1255 Hebrew, 1256 Arabic script, 1257 Baltic, 1258 Vietnamese, 874
// Thai, 932 Japanese, 936 Simplified and 950 Traditional Chinese, 949 Korean.
// 0 for locales that are Unicode-only (Hindi, Georgian, Armenian, ...) and
// for unknown LCIDs. The neutral and default pseudo-locales (0x0000, 0x0400,
// 0x0800) give the default ANSI code page.
uint32_t AnsiCodePageOfLcid(uint32_t lcid);

// The OEM (DOS) code page of a Windows LCID (sort bits ignored), by primary
// language with a few exceptions by country: 437 US English, 850 Western
// Europe (and other English), 852 Central Europe, 866 Cyrillic, 737 Greek,
// 857 Turkish, 862 Hebrew, 720 Arabic, 775 Baltic, 874 Thai, 932 Japanese,
// 936 Simplified and 950 Traditional Chinese, 949 Korean, 1258 Vietnamese.
// 0 for Unicode-only and unknown locales; the pseudo-locales give that of
// the user's default locale.
uint32_t OemCodePageOfLcid(uint32_t lcid);

// The ICU locale name of an LCID ("en_US", "sr_Latn_RS", ...); empty when
// ICU does not know it. The pseudo-locales give ICU's default locale.
std::string LocaleNameOfLcid(uint32_t lcid);

// The LCID of an ICU locale name or BCP 47 tag ("en_US", "en-US", "tr");
// 0 when there is none.
uint32_t LcidOfLocaleName(std::string_view locale_name);

}  // namespace Platform
