// Sentences, words and n-grams of a UTF-8 text: the sentence splitter with
// and without a separator, sentence extraction, word and n-gram lists, word
// counts and whole-word searches. The first byte picks the n of the n-grams,
// the tag length and the minimum lengths.
#include "platform/Unicode_strings.h"
#include "support/Fuzz_support.h"
#include "text/My_string_functions_sentences.h"
#include "text/My_string_functions_words.h"

using namespace My_string_functions;

namespace Fuzz_support {

std::vector<std::string> Seeds() {
  return {
      "\x23The cat sat. It ran! \"Why?\" she asked. Mr. Smith left... 3.5 km. <p>Tag</p> end",
      "\x11\xc2\xbf Qu\xc3\xa9 pasa ? \xc2\xab Rien ! \xc2\xbb Fin",
      "\x42\xe4\xbb\x8a\xe6\x97\xa5\xe3\x81\xaf\xe3\x80\x82\xe6\x98\x8e\xe6\x97\xa5\xe3\x80\x82",
      "\x05word-word, word; <tag with spaces> word word",
  };
}

}  // namespace Fuzz_support

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int32_t n = data[0] & 7;
  const int32_t tag_length = (data[0] >> 3) & 31;
  const std::u16string s =
      Platform::FromUtf8(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));

  SentencesFromParagraph(s, u"", 0x0409, tag_length);
  SentencesFromParagraph(s, u"|", 0x0409, tag_length);
  SentencesExtractedFromParagraph(true, n, s);
  SimpleWordListOfTxt(s, n, true);
  SimpleNGramListOfTxt(s, n, tag_length, true, nullptr);
  BasicWordCount(s);
  TitleCase(s, true);
  const std::u16string word = s.substr(0, n);
  PositionsWordFoundIn(word, s, {My_types::myLeftBounded, My_types::myRightBounded});
  WholeWordPositionOfXinUpcaseText(1, word, s);
  for (int32_t i = 1; i <= static_cast<int32_t>(s.size()) && i < 64; i += 7) {
    EndOfSentence(i, s);
    FirstValidStartOfSentence(s, i);
  }
  return 0;
}
