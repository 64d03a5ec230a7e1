// The search-and-act engine with the in-buffer finder, over a fuzzed text
// and a fuzzed search word. The first byte picks a 16-bit or an 8-bit
// buffer (code page 1252), skipping punctuation, tags and a hit quota; then
// come the typed search word in UTF-8, a NUL byte, and the text (UTF-8 made
// into 16-bit characters, or bytes as they are).
#include <memory>

#include "platform/Unicode_strings.h"
#include "search/Search_engines_engine.h"
#include "search/Search_parsing.h"
#include "settings/Wdef_settings.h"
#include "support/Fuzz_support.h"

namespace Fuzz_support {

std::vector<std::string> Seeds() {
  using namespace std::string_literals;
  return {
      "\x01river*\0The river flows. Rivers flow to the harbour.\r\n\r\nNew paragraph."s,
      "\x00the * cat\0the black cat sat; the cat ran"s,
      "\x03==Cat==\0Cat cat CAT <b>Cat</b>"s,
      "\x05#\0In 1999 and 2000, 3 cats."s,
      "\x01<head>*</head>\0<head>Title</head> body <section> more"s,
      "\x04\xc3\xa9t\xc3\xa9\0\xe9t\xe9 \xc9T\xc9"s,
  };
}

}  // namespace Fuzz_support

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t how = data[0];
  const bool unicode = !(how & 4);
  const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
  const size_t nul = input.find('\0');
  if (nul == std::string_view::npos) return 0;

  Wdef::TSearch_word_format_rec word;
  Search_parsing::Parsed_SearchWord(Wdef::StringToIgnoreTag_Type(u"<>"),
                                    Platform::FromUtf8(input.substr(0, nul)), word);
  word.n_to_find = (how & 8) ? 3 : 0;

  // Terminated buffers that live through the search.
  const std::string narrow(input.substr(nul + 1));
  const std::u16string wide = Platform::FromUtf8(narrow);

  Wdef::Global_LowestJumpTo = 0;
  Wdef::Global_in_heading = false;
  Search_engines::TSearchAndDoEngine engine(unicode, true, 0x0409, nullptr);
  engine.SetSkipPunctuation(how & 1);
  engine.SetSkipAnyTags(how & 2);
  engine.PrepareFirst(
      unicode ? static_cast<const void*>(wide.c_str()) : narrow.c_str(), 0, 0,
      [](Search_engines::TSearchAndDoEngine*, const Search_engines::TSearchFound_Rec&) {
        return true;
      },
      nullptr);
  // The engine turns any failure while searching into an exception; none
  // is expected here, so none is caught.
  engine.SearchAndDo(&word);
  return 0;
}
