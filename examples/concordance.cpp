// A concordance of a search word over texts, folders or archives, each hit
// with its sentence and paragraph numbers, with the library alone:
//
//     example_concordance WORD PATH...
//
// Corpus_input chooses the texts, Concordance reads them (decoded and
// segmented as they arrive) and hands each hit on with its numbers and its
// contexts.
#include <cstdio>
#include <string>
#include <vector>

#include "files/Corpus_input.h"
#include "platform/Unicode_strings.h"
#include "search/Concordance.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s WORD PATH...\n", argv[0]);
    return 2;
  }
  Corpus_input::TProblemSink problems;
  problems.error = [](const std::u16string& message) {
    std::fprintf(stderr, "%s\n", Platform::ToUtf8(message).c_str());
  };
  std::vector<std::u16string> paths;
  for (int i = 2; i < argc; ++i) paths.push_back(Platform::FromUtf8(argv[i]));

  Concordance::TConcordanceOptions options;
  options.search = Platform::FromUtf8(argv[1]);
  options.side_columns = 30;
  const auto texts = Corpus_input::ChooseInputs(paths, options.corpus, problems);
  Concordance::TConcordance concordance(options, texts, problems);
  std::string error;
  if (!concordance.Prepare(error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  // Each hit, in the order of the texts: where it is, then its line.
  Concordance::THitSink sink;
  sink.hit = [&](const Concordance::THit& hit, const Concordance::THitTexts& lines) {
    std::printf("%s: sentence %d, paragraph %d: %.*s[%.*s]%.*s\n",
                Platform::ToUtf8(texts[size_t(hit.file_index)].name).c_str(), hit.sentence,
                hit.paragraph, int(lines.Left(hit).size()), lines.Left(hit).data(),
                int(lines.HitText(hit).size()), lines.HitText(hit).data(),
                int(lines.Right(hit).size()), lines.Right(hit).data());
  };
  concordance.Run(sink);
  std::printf("%lld hits in %lld texts\n", static_cast<long long>(concordance.TotalHits()),
              static_cast<long long>(concordance.Totals().texts));
  return concordance.TotalHits() > 0 ? 0 : 1;
}
