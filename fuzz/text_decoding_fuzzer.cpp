// Streaming decoding of bytes of unknown encoding: the choice from the
// first bytes, then the text decoded whole and in pieces, which must give
// the same units. The first byte picks the code page given for 8-bit texts
// and the size of the pieces; the rest is the text.
#include <array>
#include <cstdlib>

#include "support/Fuzz_support.h"
#include "text/My_string_functions_encodings.h"
#include "text/Text_decoding.h"

namespace {

constexpr std::array<uint32_t, 8> kCodePages = {0, 1252, 1251, 1253, 1255, 932, 936, 65001};

std::u16string Decoded(std::string_view bytes, uint32_t code_page, size_t piece) {
  const Text_decoding::TEncodingChoice choice =
      Text_decoding::DetectEncoding(bytes, code_page, 1252);
  if (choice.binary) return u"(binary)";
  Text_decoding::TDecoder decoder(choice);
  Unit_buffer::TUnitBuffer out;
  bytes.remove_prefix(std::min(choice.bom_size, bytes.size()));
  for (size_t at = 0; at < bytes.size(); at += piece)
    decoder.Decode(bytes.substr(at, piece), false, out);
  decoder.Decode({}, true, out);
  return std::u16string(out.units(), out.size());
}

}  // namespace

namespace Fuzz_support {

std::vector<std::string> Seeds() {
  return {
      std::string(1, '\x01') + "caf\xC3\xA9 e\xCC\x81 \xF0\x9F\x98\x80 \xFF end",
      std::string(1, '\x11') + "plain ASCII, then caf\xE9 in cp1252",
      std::string(1, '\x22') + "\xFF\xFE" + Utf16Bytes(u"\u0416 UTF-16\r\n"),
      std::string(1, '\x35') + My_string_functions::ConvertedFromWideString(932, u"\u65e5\u672c"),
  };
}

}  // namespace Fuzz_support

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint32_t code_page = kCodePages[data[0] % kCodePages.size()];
  const size_t piece = 1 + (data[0] >> 4);
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  // Pieces of any size give the text decoded whole.
  if (Decoded(bytes, code_page, piece) != Decoded(bytes, code_page, bytes.size() + 1)) std::abort();
  return 0;
}
