// A plain main for a harness, so that any compiler builds it and the test
// run replays inputs without libFuzzer:
//   replay_<name> [FILE | FOLDER]...     feeds the harness's seeds, then each
//                                        file (a folder: every file in it)
//   replay_<name> --write-seeds FOLDER   writes the seeds as files, to start
//                                        a fuzzing corpus
// A finding shows as a sanitizer report, an uncaught exception or a hang.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/Fuzz_support.h"

namespace {

namespace fs = std::filesystem;

void Feed(const std::string& bytes) {
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

bool FeedFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    return false;
  }
  std::fprintf(stderr, "replaying %s\n", path.c_str());
  Feed(std::string(std::istreambuf_iterator<char>(in), {}));
  return true;
}

int WriteSeeds(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  const std::vector<std::string> seeds = Fuzz_support::Seeds();
  for (size_t i = 0; i < seeds.size(); ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "seed-%03zu", i);
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(seeds[i].data(), static_cast<std::streamsize>(seeds[i].size()));
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", (folder / name).c_str());
      return 1;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--write-seeds") return WriteSeeds(argv[2]);
  size_t fed = 0;
  for (const std::string& seed : Fuzz_support::Seeds()) {
    Feed(seed);
    ++fed;
  }
  bool all_read = true;
  for (int i = 1; i < argc; ++i) {
    std::vector<fs::path> files;
    if (fs::is_directory(argv[i])) {
      for (const auto& entry : fs::directory_iterator(argv[i])) {
        if (entry.is_regular_file()) files.push_back(entry.path());
      }
      std::sort(files.begin(), files.end());
    } else {
      files.emplace_back(argv[i]);
    }
    for (const fs::path& file : files) {
      all_read = FeedFile(file) && all_read;
      ++fed;
    }
  }
  std::printf("%zu inputs replayed\n", fed);
  return all_read ? 0 : 1;
}
