// The files vt7 writes (--out, --save) take the place of an old file only at
// the successful end of a run: a run whose writes fail (here: past the
// file-size limit, which binds even the superuser and is inherited by the
// program) leaves the old file byte for byte, a run that succeeds keeps its
// mode, and neither leaves anything beside it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "../support/File_size_limit.h"
#include "Vt7_runner.h"

namespace vt7_test {
namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(OutputFiles, ReplaceAnOldFileOnlyAtASuccessfulEnd) {
  const struct {
    const char* name;
    std::vector<std::string> args;  // TARGET and CORPUS are put in
    std::string starts;             // what the new file starts with
  } cases[] = {
      {"concordance lines", {"concord", "cat", "--format", "tsv", "--out", "TARGET", "CORPUS"}, ""},
      {"saved concordance",
       {"concord", "cat", "--format", "tsv", "--save", "TARGET", "CORPUS"},
       ""},
      {"word list", {"wordlist", "--out", "TARGET", "CORPUS"}, ""},
      {"html page",
       {"concord", "cat", "--format", "html", "--out", "TARGET", "CORPUS"},
       "<!DOCTYPE html>"},
      {"png picture",
       {"concord", "cat", "--format", "png", "--out", "TARGET", "CORPUS"},
       "\x89PNG"},
      {"svg picture", {"concord", "cat", "--format", "svg", "--out", "TARGET", "CORPUS"}, "<?xml"},
  };
  std::string corpus_text;
  for (int i = 0; i < 300; ++i) corpus_text += "The cat sat on mat w" + std::to_string(i) + ".\n";
  const std::string old_bytes = "an old file\n";
  for (const auto& c : cases) {
    for (bool limited : {false, true}) {
      TempFolder folder;
      const std::string corpus = folder.Write("corpus/cats.txt", corpus_text);
      const std::string target = folder.Write("out/target", old_bytes);
      fs::permissions(target, fs::perms(0640));
      std::vector<std::string> args = c.args;
      for (std::string& a : args) {
        if (a == "TARGET") a = target;
        if (a == "CORPUS") a = corpus;
      }
      TRun run;
      {
        std::optional<FileSizeLimit> limit;
        if (limited) limit.emplace(1024);
        run = RunVt7(args);
      }
      const std::string what = std::string(c.name) + (limited ? ", limited" : "");
      EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(folder.Path("out"))),
                              fs::directory_iterator()),
                1)
          << what;
      EXPECT_EQ(fs::status(target).permissions(), fs::perms(0640)) << what;
      const std::string now = Contents(target);
      if (limited) {
        EXPECT_EQ(run.status, 2) << what << ": " << run.err;
        EXPECT_EQ(now, old_bytes) << what;
        continue;
      }
      EXPECT_EQ(run.status, 0) << what << ": " << run.err;
      EXPECT_GT(now.size(), 1024u) << what;
      EXPECT_EQ(now.substr(0, c.starts.size()), c.starts) << what;
    }
  }
}

// A pipe named by --out cannot be replaced: it is written directly.
TEST(OutputFiles, APipeIsWrittenDirectly) {
  TempFolder folder;
  const std::string corpus = folder.Write("cats.txt", "The cat sat.\n");
  const TRun run = RunVt7({"concord", "cat", "--format", "tsv", "--out", "/dev/stdout", corpus});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("cat"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace vt7_test
