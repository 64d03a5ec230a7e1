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

// An output that is one of the texts read (by the same name, a link, a hard
// link, or found in a folder walked) is refused before anything is written:
// the text stays as it was and nothing is left beside it.
TEST(OutputFiles, AnOutputThatIsAnInputIsRefused) {
  const std::string text = "The cat sat on the mat. A cat ran.\n";
  const struct {
    const char* name;
    std::vector<std::string> args;  // TEXT, FOLDER, LINK, HARD and SAVED are put in
    const char* option;
  } cases[] = {
      {"--out, same name", {"concord", "cat", "TEXT", "--out", "TEXT"}, "--out"},
      {"--out, html", {"concord", "cat", "TEXT", "--format", "html", "--out", "TEXT"}, "--out"},
      {"--save, a link found in a folder",
       {"concord", "cat", "--save", "LINK", "FOLDER"},
       "--save"},
      {"--out, a hard link", {"wordlist", "TEXT", "--out", "HARD"}, "--out"},
      {"sentences", {"sentences", "--out", "TEXT", "FOLDER"}, "--out"},
      {"files", {"files", "--out", "TEXT", "FOLDER"}, "--out"},
      {"decode", {"decode", "--out", "TEXT", "TEXT"}, "--out"},
      {"show", {"show", "SAVED", "--out", "SAVED"}, "--out"},
      {"highlight", {"highlight", "cat", "TEXT", "--out", "TEXT"}, "--out"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const std::string file = folder.Write("texts/self.txt", text);
    const std::string link = folder.Path("texts/link.txt");
    fs::create_symlink(file, link);
    const std::string hard = folder.Path("hard.txt");
    fs::create_hard_link(file, hard);
    const std::string saved = folder.Path("saved.cnc");
    ASSERT_EQ(RunVt7({"concord", "cat", "--save", saved, file}).status, 0);
    const std::string saved_bytes = Contents(saved);
    std::vector<std::string> args = c.args;
    for (std::string& a : args) {
      if (a == "TEXT") a = file;
      if (a == "FOLDER") a = folder.Path("texts");
      if (a == "LINK") a = link;
      if (a == "HARD") a = hard;
      if (a == "SAVED") a = saved;
    }
    const TRun run = RunVt7(args);
    EXPECT_EQ(run.status, 2) << run.out;
    EXPECT_NE(run.err.find("input file is also the output"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(c.option), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(Contents(file), text);
    EXPECT_EQ(Contents(saved), saved_bytes);
    size_t entries = 0;
    for (const auto& e : fs::recursive_directory_iterator(folder.Path()))
      entries += !e.is_directory();
    EXPECT_EQ(entries, 4u);  // the text, its two links and the saved concordance
  }
}

}  // namespace
}  // namespace vt7_test
