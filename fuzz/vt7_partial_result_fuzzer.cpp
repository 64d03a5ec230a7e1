// vt7 merge's reader of partial results. The input is the file, whose
// checksum and size fields the harness makes right (bytes 57 to 60 and
// 69 to 76) so
// that mutations reach the body's reader rather than stopping at the
// checksum. What it reads must hold together, and merging it with itself
// must double every count.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/Bare_assemb.h"
#include "platform/Unicode_strings.h"
#include "support/Fuzz_support.h"
#include "vt7/Merge.h"

namespace {

// Printing before abort puts the failed check in the crash report; the abort makes it a finding
// both under libFuzzer and in the replay main.
[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "partial result read back: %s\n", what);
  std::abort();
}

// The 4-byte checksum ends at 60 and the 8-byte body size at 76, so the body starts right after
// them; inputs shorter than kBodyAt reach the reader unpatched.
constexpr size_t kChecksumAt = 57;
constexpr size_t kSizeAt = 69;
constexpr size_t kBodyAt = 77;

// ParseCommandLine takes argc and argv as main does, so "vt7" goes in front as the program name; a
// refusal here means the seed itself is wrong, not the reader.
vt7::TOptions OptionsOf(std::vector<const char*> args) {
  args.insert(args.begin(), "vt7");
  vt7::TOptions options;
  std::string error;
  if (!vt7::ParseCommandLine(int(args.size()), const_cast<char**>(args.data()), options, error))
    Fail("the seed's command line");
  return options;
}

// Seeds are written by the library's own SavePartial into the per-process folder and read back as
// bytes, so they are exactly the writer's format.
std::string Saved(const vt7::TPartial& partial) {
  const std::u16string name = Platform::FromUtf8(Fuzz_support::Folder() + "/seed.part");
  std::u16string problem;
  if (!vt7::SavePartial(name, partial, problem)) Fail("the seed cannot be saved");
  Platform::TMemoryStream file;
  file.LoadFromFile(name);
  return Fuzz_support::Bytes(file);
}

}  // namespace

namespace Fuzz_support {

std::vector<std::string> Seeds() {
  std::vector<std::string> seeds;
  // Three words give word_units "thecatsat" with word_ends {3, 6, 9}; the keys index those words,
  // which the reader check at the end of the entry point requires.
  Word_lists::TCountedList list;
  list.n = 2;
  for (std::u16string_view word : {u"the", u"cat", u"sat"}) {
    list.word_units += word;
    list.word_ends.push_back(list.word_units.size());
  }
  list.keys = {0, 1, 1, 2};
  list.frequencies = {3, 1};
  list.texts = {2, 1};
  list.tokens = 4;
  seeds.push_back(
      Saved(vt7::ListPartial(OptionsOf({"ngrams", "-n", "2"}), {u"a.txt", u"b.txt"}, list, 2)));
  vt7::TPartial hits;
  hits.kind = vt7::TPartialKind::kHits;
  hits.settings = vt7::SettingsOf(OptionsOf({"concord", "cat*/dog", "--sort", "R1"}));
  hits.file_names = {u"/corpus/a.txt"};
  hits.counts = {{u"cat*", 1}, {u"dog", 1}};
  hits.search_words = {u"dog", u"cat*"};
  hits.sort_keys = 1;
  // With sort_keys = 1 each hit stores four pieces, and sizes[k] records each length; the first
  // hit's sizes 10, 4, 15, 3 make the check expect the second hit's text_at to be 32.
  for (int i = 0; i < 2; ++i) {
    vt7::THit h;
    h.offset = 10 + i;
    h.length = 4;
    h.search_number = i;
    h.context_start = i == 0 ? 2 : -1;
    h.context_length = 3;
    const std::string_view pieces[4] = {"the black ", i == 0 ? "cats" : "dog", " sat on the mat",
                                        "sat"};
    h.text_at = hits.texts.Append(pieces[0]);
    for (int k = 0; k < 4; ++k) {
      if (k > 0) hits.texts.Append(pieces[k]);
      h.sizes[k] = uint32_t(pieces[k].size());
    }
    hits.hits.push_back(h);
  }
  seeds.push_back(Saved(hits));
  return seeds;
}

}  // namespace Fuzz_support

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  // The checksum and the body size are rewritten for each mutated input, in host byte order; for
  // example, a 100-byte input gets body size 23 and a checksum over its last 23 bytes.
  if (bytes.size() >= kBodyAt) {
    const uint64_t body = bytes.size() - kBodyAt;
    const uint32_t sum = Bare_assemb::My4Checksum(bytes.data() + kBodyAt, int(body));
    std::memcpy(&bytes[kChecksumAt], &sum, 4);
    std::memcpy(&bytes[kSizeAt], &body, 8);
  }
  vt7::TPartial partial;
  std::u16string problem;
  // A refusal by LoadPartial is an expected outcome, not a finding.
  if (!vt7::LoadPartial(
          Fuzz_support::FileWith(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
          partial, problem))
    return 0;
  // next is where the current hit's texts must start, advanced by its 3 + sort_keys piece sizes.
  uint64_t next = 0;
  for (const vt7::THit& h : partial.hits) {
    if (h.text_at != next) Fail("a hit's texts do not start where the last one's end");
    next = h.text_at;
    for (int k = 0; k < 3 + partial.sort_keys; ++k) next += h.sizes[k];
    // The cast turns a negative file_index into a huge value, so such an index fails this check as
    // well.
    if (size_t(h.file_index) >= partial.file_names.size()) Fail("a hit names a file not there");
  }
  const Word_lists::TCountedList& list = partial.list;
  for (uint32_t id : list.keys)
    if (id >= list.word_ends.size()) Fail("an entry names a word not there");
  int64_t total = 0;
  for (int64_t f : list.frequencies) total += f;
  vt7::TPartialMerger merger;
  // Merging the same partial under two names must double the summed frequencies and the file
  // names; if the merger refuses either Add, that is not a finding.
  if (!merger.Add(partial, u"a", problem) || !merger.Add(partial, u"b", problem)) return 0;
  int64_t merged_total = 0;
  for (int64_t f : merger.Result().list.frequencies) merged_total += f;
  if (merged_total != 2 * total) Fail("merging with itself does not double the frequencies");
  if (merger.Result().file_names.size() != 2 * partial.file_names.size())
    Fail("merging with itself does not double the texts");
  return 0;
}
