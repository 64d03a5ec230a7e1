// Decoding a text's bytes into UTF-16 units with their character types, in
// one pass and in pieces of any size: a character cut at the end of one
// piece is finished by the next.
//
// The encoding is chosen once per text from its first bytes: a byte-order
// mark (UTF-8, UTF-16LE, UTF-16BE), else UTF-16 told by its zero bytes,
// else UTF-8 when the bytes are well-formed UTF-8, else the 8-bit code page
// the user gave. A text with zero bytes that is not UTF-16 is binary.
// Ill-formed sequences become U+FFFD; nothing raises.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Unit_buffer.h"

namespace vt7 {

enum class TEncoding : uint8_t { kUtf8, kUtf16LE, kUtf16BE, kSingleByte, kMultiByte };

struct TEncodingChoice {
  TEncoding encoding = TEncoding::kUtf8;
  uint32_t code_page = 65001;  // of the 8-bit encodings
  size_t bom_size = 0;         // bytes to skip at the start
  bool binary = false;
};

// forced_code_page (0: none) is taken for 8-bit texts: unless a byte-order
// mark, UTF-16 or well-formed UTF-8 beyond ASCII says otherwise;
// fallback_code_page is for texts that are not UTF-8 when none is forced.
TEncodingChoice DetectEncoding(std::string_view head, uint32_t forced_code_page,
                               uint32_t fallback_code_page);
std::u16string EncodingName(const TEncodingChoice& choice);

class TDecoder {
 public:
  explicit TDecoder(const TEncodingChoice& choice);

  // Appends the units of bytes to out. With at_end, a character left
  // unfinished becomes U+FFFD; otherwise its bytes wait for the next call.
  // Multi-byte code pages are decoded whole: their bytes wait for at_end.
  void Decode(std::string_view bytes, bool at_end, TUnitBuffer& out);

 private:
  void DecodeUtf8(std::string_view bytes, bool at_end, TUnitBuffer& out);
  void DecodeUtf16(std::string_view bytes, bool at_end, TUnitBuffer& out);
  void DecodeSingleByte(std::string_view bytes, TUnitBuffer& out);

  TEncodingChoice choice_;
  std::string carry_;  // bytes of an unfinished character
  char16_t byte_units_[256] = {};
  uint16_t byte_types_[256] = {};
};

}  // namespace vt7
