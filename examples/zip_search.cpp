// The hits of a search word that have a context word near them, in the
// members of a zip archive, with the library alone:
//
//     example_zip_search WORD CONTEXT_WORD ARCHIVE.zip
//
// Corpus_input lists the archive's text members; Concordance keeps the
// hits with the context word within five words on either side and says
// where that word is in the hit's line.
#include <cstdio>
#include <string>

#include "files/Corpus_input.h"
#include "platform/Unicode_strings.h"
#include "search/Concordance.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s WORD CONTEXT_WORD ARCHIVE.zip\n", argv[0]);
    return 2;
  }
  Corpus_input::TProblemSink problems;
  problems.error = [](const std::u16string& message) {
    std::fprintf(stderr, "%s\n", Platform::ToUtf8(message).c_str());
  };
  Concordance::TConcordanceOptions options;
  options.search = Platform::FromUtf8(argv[1]);
  options.context_words = Platform::FromUtf8(argv[2]);
  options.horizon_left = options.horizon_right = 5;
  const auto members =
      Corpus_input::ChooseInputs({Platform::FromUtf8(argv[3])}, options.corpus, problems);
  Concordance::TConcordance concordance(options, members, problems);
  std::string error;
  if (!concordance.Prepare(error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  Concordance::THitSink sink;
  sink.hit = [&](const Concordance::THit& hit, const Concordance::THitTexts& lines) {
    // The line in UTF-16, where the context word's place is counted.
    const std::u16string line =
        Platform::FromUtf8(std::string(lines.Left(hit)) + std::string(lines.HitText(hit)) +
                           std::string(lines.Right(hit)));
    const std::u16string context =
        hit.context_start >= 0 ? line.substr(size_t(hit.context_start), size_t(hit.context_length))
                               : std::u16string();
    std::printf("%s, word %d: %s (context \"%s\")\n",
                Platform::ToUtf8(members[size_t(hit.file_index)].name).c_str(), hit.word,
                Platform::ToUtf8(line).c_str(), Platform::ToUtf8(context).c_str());
  };
  concordance.Run(sink);
  return concordance.TotalHits() > 0 ? 0 : 1;
}
