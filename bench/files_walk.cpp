// The directory walk that chooses a corpus, over a generated tree of 10,000
// files in 100 folders plus one zip archive of 1,000 members; and the
// checksum of a 64 MiB result file. The tree is built once in a temporary
// folder and removed at exit.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "files/File_utils_checksum.h"
#include "files/PeruseDir.h"
#include "platform/Archive.h"
#include "platform/Unicode_strings.h"

namespace {

// 100 folders of 100 files make 10,000 files on disk; every tenth one (i % 10 == 9) gets .bak,
// which leaves 9,000 .txt files, and the zip adds 1,000 members.
constexpr int kFolders = 100;
constexpr int kFilesPerFolder = 100;
constexpr int kZipMembers = 1000;

// The constructor builds the whole tree and the destructor removes it. TheCorpus keeps one as a
// function-local static, so it is built on first use, before any timing loop starts, and removed
// at exit.
class Corpus {
 public:
  Corpus() {
    // mkdtemp replaces the trailing XXXXXX in place, so pattern has to be a writable buffer; root_
    // takes the unique folder name that results.
    std::string pattern = (std::filesystem::temp_directory_path() / "vt7-bench-XXXXXX").string();
    root_ = ::mkdtemp(pattern.data());
    // Every file and every member has the same 2,000-byte body, so the walk's cost follows the
    // number of entries rather than their sizes.
    const std::string text(2000, 'w');
    for (int f = 0; f < kFolders; ++f) {
      const std::string folder = root_ + "/folder" + std::to_string(f);
      std::filesystem::create_directories(folder);
      for (int i = 0; i < kFilesPerFolder; ++i) {
        // Mostly texts, some other kinds the masks must turn away.
        const char* ext = i % 10 == 9 ? ".bak" : ".txt";
        std::ofstream(folder + "/Text_" + std::to_string(i) + ext) << text;
      }
    }
    Platform::TArchive zip;
    // The zip gets a folder of its own so that BM_ListZipMembers can list just that folder; every
    // member name lies under texts/ and ends in .txt.
    std::filesystem::create_directories(root_ + "/archive");
    zip.Create(Platform::FromUtf8(root_ + "/archive/corpus.zip"));
    for (int i = 0; i < kZipMembers; ++i)
      zip.AddEntry(Platform::FromUtf8("texts/member_" + std::to_string(i) + ".txt"), text);
    zip.Close();
    // 64 << 20 is 67,108,864 bytes, which is the size BM_ChecksumOfAFile reports for each
    // iteration.
    std::ofstream(root_ + "/result.dat", std::ios::binary) << std::string(64 << 20, 'r');
  }
  ~Corpus() { std::filesystem::remove_all(root_); }
  std::u16string Root() const { return Platform::FromUtf8(root_); }
  std::u16string Path(const std::string& rel) const { return Platform::FromUtf8(root_ + rel); }

 private:
  std::string root_;
};

const Corpus& TheCorpus() {
  static const Corpus corpus;
  return corpus;
}

// The tools' usual walk: every folder found is listed, archives included.
void BM_WalkTreeAndListFiles(benchmark::State& state) {
  const Corpus& corpus = TheCorpus();
  int64_t files = 0;
  for (auto _ : state) {
    PeruseDir::TPeruseDir walk(u"*.txt", u"*", u"*.txt", u"backup", u".bak", false, true, false,
                               false, false);
    PeruseDir::TMySearchRecList list;
    // The handler captures walk by reference and lists each folder it finds into list while the
    // walk is still running.
    walk.OnFoundDir = [&](const std::u16string& dir) { walk.HandleAllFilesIn(dir, &list); };
    walk.ProcessAllSubDirectories(corpus.Root());
    // Only the last iteration's count survives, and it feeds both the files counter and items per
    // second.
    files = list.Count();
    benchmark::DoNotOptimize(files);
  }
  state.counters["files"] = static_cast<double>(files);
  state.SetItemsProcessed(state.iterations() * files);
}
BENCHMARK(BM_WalkTreeAndListFiles)->Unit(benchmark::kMillisecond);

void BM_ListZipMembers(benchmark::State& state) {
  const Corpus& corpus = TheCorpus();
  for (auto _ : state) {
    PeruseDir::TPeruseDir walk(u"*.txt", u"*", u"*.txt", u"", u"", false, true, false, false,
                               false);
    PeruseDir::TMySearchRecList list;
    // There is no walk here. One folder is listed, and items are reported as kZipMembers rather
    // than as list.Count().
    walk.HandleAllFilesIn(corpus.Path("/archive"), &list);
    benchmark::DoNotOptimize(list.Count());
  }
  state.SetItemsProcessed(state.iterations() * kZipMembers);
}
BENCHMARK(BM_ListZipMembers)->Unit(benchmark::kMillisecond);

void BM_SortListing(benchmark::State& state) {
  const Corpus& corpus = TheCorpus();
  PeruseDir::TPeruseDir walk(u"*.txt", u"*", u"*.txt", u"", u"", false, true, false, false, false);
  PeruseDir::TMySearchRecList all;
  walk.OnFoundDir = [&](const std::u16string& dir) { walk.HandleAllFilesIn(dir, &all); };
  // The listing is built once, outside timing.
  walk.ProcessAllSubDirectories(corpus.Root());
  for (auto _ : state) {
    // The keys alternate between name and size, so each sort starts from the other key's order
    // rather than from a list already in order. Items count both sorts, hence the factor of 2.
    all.SetSort(PeruseDir::sr_sort_by_name);
    all.SetSort(PeruseDir::sr_sort_by_size);
  }
  state.SetItemsProcessed(state.iterations() * all.Count() * 2);
}
BENCHMARK(BM_SortListing)->Unit(benchmark::kMillisecond);

void BM_ChecksumOfAFile(benchmark::State& state) {
  const std::u16string file = TheCorpus().Path("/result.dat");
  for (auto _ : state) benchmark::DoNotOptimize(File_utils::CheckSumOfAFile(file));
  state.SetBytesProcessed(state.iterations() * (int64_t{64} << 20));
}
BENCHMARK(BM_ChecksumOfAFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
