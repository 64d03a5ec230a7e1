// The most frequent words of a folder's texts (its subfolders, archives,
// HTML pages and .docx documents included), with the library alone:
//
//     example_word_list FOLDER [HOW_MANY]
//
// Corpus_input walks the folder; Word_lists reads every text and counts
// its words, folded to lower case.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "files/Corpus_input.h"
#include "platform/Unicode_strings.h"
#include "text/Word_lists.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s FOLDER [HOW_MANY]\n", argv[0]);
    return 2;
  }
  const size_t how_many = argc == 3 ? size_t(std::strtoul(argv[2], nullptr, 10)) : 10;
  Corpus_input::TProblemSink problems;
  problems.error = [](const std::u16string& message) {
    std::fprintf(stderr, "%s\n", Platform::ToUtf8(message).c_str());
  };
  const Corpus_input::TCorpusOptions corpus;
  const auto texts = Corpus_input::ChooseInputs({Platform::FromUtf8(argv[1])}, corpus, problems);

  Word_lists::TListOptions options;  // single words, by falling frequency
  int64_t read = 0;
  const auto list = Word_lists::WordListOf(texts, corpus, options, problems, {}, &read);
  for (size_t row = 0; row < list->size() && row < how_many; ++row)
    std::printf("%-12s %6lld %4lld\n", Platform::ToUtf8(list->Text(row)).c_str(),
                static_cast<long long>(list->Frequency(row)),
                static_cast<long long>(list->Texts(row)));
  std::printf("%lld texts, %lld words, %zu different\n", static_cast<long long>(read),
              static_cast<long long>(list->tokens()), list->types());
  return list->size() > 0 ? 0 : 1;
}
