// vt7 show's reader of saved concordances. The input is the file. What it
// reads must hold together: each hit's left, hit and right texts lie one
// after another where the hit says, and the hits' texts follow each other.
#include <cstdio>
#include <cstdlib>

#include "platform/Unicode_strings.h"
#include "support/Fuzz_support.h"
#include "vt7/Result_file.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "saved concordance read back: %s\n", what);
  std::abort();
}

}  // namespace

namespace Fuzz_support {

std::vector<std::string> Seeds() {
  Search_engines::TSearchWordItems words(Wdef::TIgnore_tag_type{}, 0x0409, true);
  words.AddedSearchWords(u"cat*/dog");
  vt7::THitTexts texts;
  vt7::THitList hits(texts, {});
  for (int i = 0; i < 2; ++i) {
    vt7::THit h;
    h.offset = 10 + i;
    h.length = 4;
    h.search_number = i;
    h.context_start = i == 0 ? 2 : -1;
    h.context_length = 3;
    const std::string_view pieces[3] = {"the black ", i == 0 ? "cats" : "dog", " sat on the mat"};
    h.text_at = texts.Append(pieces[0]);
    for (int k = 0; k < 3; ++k) {
      if (k > 0) texts.Append(pieces[k]);
      h.sizes[k] = uint32_t(pieces[k].size());
    }
    hits.Add(std::make_unique<vt7::THitHolder>(h));
  }
  const std::u16string name = Platform::FromUtf8(Folder() + "/seed.cnc");
  std::u16string problem;
  vt7::SaveConcordance(name, u"cat*/dog", words, {u"/corpus/a.txt"}, hits, texts, problem);
  Platform::TMemoryStream file;
  file.LoadFromFile(name);
  return {Bytes(file)};
}

}  // namespace Fuzz_support

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vt7::TSavedConcordance saved;
  std::u16string problem;
  if (!vt7::LoadConcordance(Fuzz_support::FileWith(data, size), saved, problem)) return 0;
  uint64_t next = 0;
  for (const vt7::THit& h : saved.hits) {
    if (h.text_at != next) Fail("a hit's texts do not start where the last one's end");
    const size_t lengths =
        saved.texts.Left(h).size() + saved.texts.HitText(h).size() + saved.texts.Right(h).size();
    if (lengths != uint64_t(h.sizes[0]) + h.sizes[1] + h.sizes[2])
      Fail("a hit's texts are shorter than their recorded sizes");
    next = h.text_at + lengths;
    if (size_t(h.file_index) >= saved.file_names.size()) Fail("a hit names a file not there");
  }
  return 0;
}
