// Markup, tag and entity routines over UTF-8 text: tags stripped, tag
// values and marked data taken out, entities and escapes decoded. A text
// written in the readable escape form must read back as the text itself.
#include <cstdio>
#include <cstdlib>

#include "platform/Unicode_strings.h"
#include "support/Fuzz_support.h"
#include "text/My_string_functions_escapes.h"
#include "text/My_string_functions_markup.h"

using namespace My_string_functions;

namespace Fuzz_support {

std::vector<std::string> Seeds() {
  return {
      "\x10<p>One &amp; two&#233;&#xE9;&nbsp;</p><head>Title</head><div>x</div>",
      "\x05{CHR(233)}#233 {chr($e9)} #x #12345678 <b>bold</b>",
      "\x40<title> A title </title> [start]data[end] &unknown; &#; &#x;",
      "\x20" + Platform::ToUtf8(VTFormattedWorkStringToReadableString(u"a\u0001b#{CHR(9)}", 32)),
  };
}

}  // namespace Fuzz_support

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int32_t span = data[0];
  const std::u16string s =
      Platform::FromUtf8(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));

  WithoutMarkup(s, u'<', u'>', span);
  WithoutMarkup(s, u'[', u']', span * 8);
  ParaDivHeadingEndToCRLF(s);
  ExtractMarkupDataFromText(s, u"[start]", u"[end]");
  bool found = false;
  TrimmedSimpleTagValue(u"title", s, found);
  DecodedEntities(s, false);
  DecodedEntities(s, true);
  BracedNumberStrToDigitalformat(s);
  std::u16string escaped = s;
  ReplaceCharacterEscapes(escaped,
                          (span & 1) ? ChrNumberForms::kAnyBase : ChrNumberForms::kDecimalOnly);

  const std::u16string readable = VTFormattedWorkStringToReadableString(s, span);
  if (VTFormattedReadableStringToWorkString(readable) != s) {
    std::fprintf(stderr, "a text in its readable form did not read back\n");
    std::abort();
  }
  return 0;
}
