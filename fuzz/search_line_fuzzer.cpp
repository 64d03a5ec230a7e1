// The search line as users type it: alternatives, wildcards, escapes,
// quoted symbols, flags, tags and context clauses. The first byte picks the
// tags to ignore and whether the line is split at slashes; the rest is UTF-8.
#include "platform/Unicode_strings.h"
#include "search/Search_parsing.h"
#include "search/User_input_wildcard_parsing.h"
#include "settings/Wdef_settings.h"
#include "support/Fuzz_support.h"

namespace Fuzz_support {

std::vector<std::string> Seeds() {
  return {
      "\x01river*/harbour",           "\x01==Cat==/~dog",
      "\x03the * cat context:=mat",   "\x01\"/\"/\"*\" literal",
      "\x03<head>*</head> word\\n",   std::string("\0#?^ letters", 12),
      "\x02<b>bold</b>/<i>it\\*</i>",
  };
}

}  // namespace Fuzz_support

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool split = data[0] & 1;
  const Wdef::TIgnore_tag_type tags = Wdef::StringToIgnoreTag_Type((data[0] & 2) ? u"<>,[]" : u"");
  const std::u16string line =
      Platform::FromUtf8(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));

  for (const std::u16string& alternative : Search_parsing::SplitSWList(line, split)) {
    Wdef::TSearch_word_format_rec rec;
    Search_parsing::Parsed_SearchWord(tags, alternative, rec);
    Wdef::TSearch_word_format_rec again;
    Search_parsing::UnParsed_SearchWord(rec.search_text, again);
  }
  User_input_wildcard_parsing::TagWildcardConverted(line);
  return 0;
}
