// File masks ("*.txt;*.htm") built from a typed list and matched against a
// name. The input is UTF-8: the mask list, a NUL byte, then the name.
#include "platform/Unicode_strings.h"
#include "search/Widemasks.h"
#include "support/Fuzz_support.h"

namespace Fuzz_support {

std::vector<std::string> Seeds() {
  using namespace std::string_literals;
  return {
      "*.txt;*.htm\0story.TXT"s,
      "  a?c*.*\r\n*z\0abc.def"s,
      "*a*a*a*a*a*b\0aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"s,
      ";;x\0x"s,
  };
}

}  // namespace Fuzz_support

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t nul = input.find('\0');
  const std::u16string mask_text = Platform::FromUtf8(input.substr(0, nul));
  const std::u16string name =
      nul == std::string_view::npos ? std::u16string() : Platform::FromUtf8(input.substr(nul + 1));

  std::vector<std::u16string> masks;
  Widemasks::BuildAMask(masks, mask_text);
  Widemasks::WhereInAMask(name, masks);
  Widemasks::MatchesMask(name, mask_text);
  return 0;
}
