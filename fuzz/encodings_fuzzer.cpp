// Bytes of unknown encoding: UTF-8 checks and lengths, decoding in the
// single- and multi-byte code pages the suite reads, precomposition (NFC),
// line-break conversion, and whole text files decoded by their mark. The
// first byte picks the code page; the rest is the bytes.
#include <array>

#include "platform/Code_pages.h"
#include "platform/Unicode_strings.h"
#include "support/Fuzz_support.h"
#include "text/My_string_functions_encodings.h"
#include "text/My_string_functions_markup.h"
#include "text/Utf8_unit.h"

using namespace My_string_functions;

namespace {

constexpr std::array<uint32_t, 12> kCodePages = {1252, 1250, 1251, 1253, 1255, 1256,
                                                 874,  932,  936,  949,  950,  65001};

}  // namespace

namespace Fuzz_support {

std::vector<std::string> Seeds() {
  return {
      std::string(1, '\0') + ConvertedFromWideString(1252, u"caf\u00e9 \u20ac"),
      "\x07" + ConvertedFromWideString(932, u"\u65e5\u672c\u8a9e\u30c6\u30ad\u30b9\u30c8"),
      "\x0b\xef\xbb\xbf" + Platform::ToUtf8(u"e\u0301 \u1100\u1161 line\nbreak"),
      "\x02\xff\xfe" + Utf16Bytes(u"\u0416 UTF-16\r\n"),
      "\x03\xed\xa0\x80\xc0\xaf\xf4\x90\x80\x80",
  };
}

}  // namespace Fuzz_support

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint32_t code_page = kCodePages[data[0] % kCodePages.size()];
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  bool all_ascii = false;
  Utf8_unit::CheckedUTF(bytes, all_ascii);
  Utf8_unit::UTF8LengthInChars(bytes);
  const std::u16string text =
      ConvertedToWideString(code_page, bytes.data(), static_cast<int32_t>(bytes.size()));
  ConvertedFromWideString(code_page, text);
  EnsurePrecomposed(text);
  EnsurePrecomposed(Fuzz_support::Utf16(data + 1, size - 1));
  int32_t added = 0;
  UnixStringToWindowsStringW(added, text);
  UnixStringToWindowsString(added, bytes);
  GetTextFromFile(Fuzz_support::FileWith(data + 1, size - 1));
  return 0;
}
