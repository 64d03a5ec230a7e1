// The text of marked-up pages as a corpus reader takes it: HTML with its
// scripts, styles, block ends and entities, and XML with its heading and
// section tags kept. The input is the page as UTF-16 units.
#include "files/Corpus_reading.h"
#include "support/Fuzz_support.h"

namespace Fuzz_support {

std::vector<std::string> Seeds() {
  return {
      Utf16Bytes(u"<html><style>p{}</style><h1>Top</h1>A<br>B &amp; C<script>x</script>"),
      Utf16Bytes(u"<doc><head>T</head><section n=\"1\">x &lt; y &#x41;</section><p"),
      Utf16Bytes(u"<SCRIPT>never closed <"),
  };
}

}  // namespace Fuzz_support

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::u16string page = Fuzz_support::Utf16(data, size);
  Corpus_reading::HtmlText(page);
  Corpus_reading::XmlText(page);
  return 0;
}
