// Partial results and vt7 merge: a corpus cut into shards (1, 2, 3 and 7,
// merged flat, in groups whose merges are merged again, and in another
// order) gives byte for byte what one run over the same texts in the same
// order writes, for every command and format; partials that differ in
// their settings, were changed or cut short are refused with status 2 and
// nothing written.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "Vt7_runner.h"

namespace vt7_test {
namespace {

// The units a shard can take, in reading order: files, and zip archives
// whole (their members are texts of their own, but the archive is named).
std::vector<std::string> Units(const std::string& folder) {
  const TRun files = RunVt7({"files", folder});
  std::vector<std::string> units;
  for (const std::string& line : Lines(files.out)) {
    const std::vector<std::string> fields = Fields(line);
    std::string name = fields.at(3);
    if (fields.at(2) != "0") name = name.substr(0, name.find(".zip/") + 4);
    if (units.empty() || units.back() != name) units.push_back(name);
  }
  return units;
}

// Units cut into k runs of about equal counts, in order.
std::vector<std::vector<std::string>> Shards(const std::vector<std::string>& units, size_t k) {
  std::vector<std::vector<std::string>> shards(k);
  for (size_t i = 0; i < units.size(); ++i) shards[i * k / units.size()].push_back(units[i]);
  return shards;
}

// A corpus of many texts of many sizes: sentences of words drawn with a
// fixed seed, some capitalised, some outside ASCII, in paragraphs.
std::string GeneratedCorpus(const TempFolder& folder) {
  static const char* const kWords[] = {
      "the",   "a",     "cat",   "cats",  "river",  "harbour", "ship", "of",      "and",
      "to",    "in",    "water", "boat",  "old",    "new",     "café", "Straße",  "über",
      "north", "south", "light", "stone", "bridge", "town",    "mill", "λόγος",   "слово",
      "sat",   "on",    "mat",   "then",  "there",  "green",   "long", "morning", "evening"};
  std::mt19937 random(29);
  for (int t = 0; t < 48; ++t) {
    std::string text;
    const int sentences = 1 + int(random() % (t % 5 == 0 ? 120 : 25));
    for (int s = 0; s < sentences; ++s) {
      const int length = 2 + int(random() % 12);
      for (int w = 0; w < length; ++w) {
        std::string word = kWords[random() % std::size(kWords)];
        if (w == 0 || random() % 9 == 0) word[0] = char(std::toupper(word[0]));
        text += (w > 0 ? " " : "") + word;
      }
      text += random() % 6 == 0 ? "?" : ".";
      text += random() % 4 == 0 ? "\n\n" : " ";
    }
    folder.Write("generated/text" + std::to_string(100 + t) + ".txt", text + "\n");
  }
  return folder.Path("generated");
}

// What a run left: standard output and error, status, and the files it
// wrote (--out, --save), in the order named.
struct TOutcome {
  std::string out;
  std::string err;
  int status = -1;
  std::vector<std::string> files;
};

// Output options name their files "OUT.ext": each run gets its own.
TOutcome Outcome(std::vector<std::string> args, const TempFolder& folder) {
  static int runs = 0;
  std::vector<std::string> written;
  for (std::string& a : args)
    if (a.starts_with("OUT.")) {
      a = folder.Path("run" + std::to_string(++runs) + a.substr(3));
      written.push_back(a);
    }
  const TRun run = RunVt7(args);
  TOutcome outcome{run.out, run.err, run.status, {}};
  for (const std::string& file : written) {
    std::ifstream in(file, std::ios::binary);
    outcome.files.emplace_back(std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>());
  }
  // "wrote FILE" lines name each run's own file.
  std::string err;
  for (const std::string& line : Lines(outcome.err))
    if (!line.starts_with("vt7: wrote ")) err += line + "\n";
  outcome.err = err;
  return outcome;
}

std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct TCase {
  const char* name;
  std::vector<std::string> command;  // the shards' command and settings
  std::vector<std::vector<std::string>> outputs;
  bool generated = true;  // checked on the generated corpus too (each is on the sample)
};

const std::vector<std::vector<std::string>> kListOutputs = {{}, {"--format", "tsv"}};
const std::vector<std::vector<std::string>> kHitOutputs = {
    {},
    {"--format", "tsv"},
    {"--format", "json"},
    {"--no-filename", "--colour", "always"},
    {"--save", "OUT.cnc"},
    {"--format", "html", "--out", "OUT.html"},
    {"--format", "svg", "--out", "OUT.svg"},
    {"--format", "png", "--out", "OUT.png"}};

const TCase kCases[] = {
    {"word list", {"wordlist"}, kListOutputs, false},
    {"word list, limits",
     {"wordlist", "--min-freq", "2", "--min-len", "3", "--sort", "alpha"},
     kListOutputs},
    {"case-sensitive word list", {"wordlist", "--case-sensitive"}, kListOutputs, false},
    {"2-grams", {"ngrams", "-n", "2"}, kListOutputs},
    {"3-grams, limits", {"ngrams", "-n", "3", "--min-freq", "2", "--sort", "alpha"}, kListOutputs},
    {"counts", {"concord", "--count", "the/cat*/river/λόγος"}, {{}}, false},
    {"counts, at most 5", {"concord", "--count", "--max", "5", "the/cat*"}, {{}}},
    {"hits in reading order", {"concord", "cat*/river", "--width", "90"}, kHitOutputs, false},
    {"hits sorted",
     {"concord", "the/harbour", "--sort", "R1,-L1,file", "--width", "70", "--max", "40"},
     kHitOutputs},
    {"hits with a context word",
     {"concord", "the", "--context", "river/cat*", "--horizon", "3,3", "--sort", "hit,R2"},
     {{"--format", "tsv"}, {"--save", "OUT.cnc"}}},
};

// Runs a case's command over each shard into partials of its own.
std::vector<std::string> Partials(const TCase& c,
                                  const std::vector<std::vector<std::string>>& shards,
                                  const TempFolder& folder, const std::string& tag) {
  std::vector<std::string> partials;
  for (size_t i = 0; i < shards.size(); ++i) {
    const std::string partial = folder.Path(tag + "-" + std::to_string(i) + ".part");
    const TRun run =
        RunVt7(Joined(Joined(c.command, {"--no-progress", "--partial", partial}), shards[i]));
    EXPECT_LE(run.status, 1) << c.name << ", shard " << i << ": " << run.err;
    EXPECT_EQ(run.out, "") << c.name;
    partials.push_back(partial);
  }
  return partials;
}

std::string Merged(const std::vector<std::string>& partials, const TempFolder& folder,
                   const std::string& name) {
  const std::string merged = folder.Path(name);
  const TRun run = RunVt7(Joined(Joined({"merge"}, partials), {"--partial", merged}));
  EXPECT_LE(run.status, 1) << name << ": " << run.err;
  return merged;
}

void ExpectSame(const TOutcome& one, const TOutcome& merged, const std::string& what) {
  EXPECT_EQ(merged.status, one.status) << what << ": " << merged.err;
  EXPECT_EQ(merged.out, one.out) << what;
  EXPECT_EQ(merged.err, one.err) << what;
  ASSERT_EQ(merged.files.size(), one.files.size()) << what;
  for (size_t i = 0; i < one.files.size(); ++i) {
    EXPECT_FALSE(one.files[i].empty()) << what;
    EXPECT_TRUE(merged.files[i] == one.files[i]) << what << ": file " << i << " differs";
  }
}

// Painted pictures and pages take long to make: the generated corpus,
// whose hits are many, checks the other formats.
void CheckCorpus(const std::string& corpus, const TempFolder& folder, bool generated) {
  const std::vector<std::string> units = Units(corpus);
  ASSERT_GE(units.size(), 7u) << corpus;
  for (TCase c : kCases) {
    if (generated && !c.generated) continue;
    if (generated)
      std::erase_if(c.outputs, [](const std::vector<std::string>& output) {
        return std::find(output.begin(), output.end(), "--out") != output.end();
      });
    // One run over the folder, in reading order.
    std::vector<TOutcome> one;
    for (const auto& output : c.outputs)
      one.push_back(Outcome(Joined(Joined(c.command, {"--no-progress", corpus}), output), folder));
    for (size_t k : {1, 2, 3, 7}) {
      const auto shards = Shards(units, k);
      const std::string tag = std::string(c.name) + "-" + std::to_string(k);
      const std::vector<std::string> partials = Partials(c, shards, folder, tag);
      // The ways to merge them: all at once, and (for 3 and 7) in groups.
      std::vector<std::pair<std::string, std::vector<std::string>>> merges = {{"flat", partials}};
      if (k == 3)
        merges.push_back({"first, then the others merged",
                          {partials[0], Merged({partials[1], partials[2]}, folder, tag + "-12")}});
      if (k == 7)
        merges.push_back({"merges of 3, 2 and 2",
                          {Merged({partials[0], partials[1], partials[2]}, folder, tag + "-012"),
                           Merged({partials[3], partials[4]}, folder, tag + "-34"),
                           Merged({partials[5], partials[6]}, folder, tag + "-56")}});
      for (const auto& [how, parts] : merges)
        for (size_t o = 0; o < c.outputs.size(); ++o)
          ExpectSame(one[o], Outcome(Joined(Joined({"merge"}, parts), c.outputs[o]), folder),
                     std::string(c.name) + ", " + std::to_string(k) + " shards merged " + how +
                         ", output " + std::to_string(o) + ", " + corpus);
      if (k != 2) continue;
      // The other order: one run over the second shard's texts, then the first's.
      for (size_t o = 0; o < c.outputs.size(); ++o)
        ExpectSame(
            Outcome(
                Joined(Joined(Joined(c.command, {"--no-progress"}), Joined(shards[1], shards[0])),
                       c.outputs[o]),
                folder),
            Outcome(Joined({"merge", partials[1], partials[0]}, c.outputs[o]), folder),
            std::string(c.name) + ", shards in the other order, output " + std::to_string(o));
    }
  }
}

TEST(Merge, ShardsOfTheSampleCorpusMergeIntoOneRunsOutput) {
  TempFolder folder;
  CheckCorpus(SampleCorpus(), folder, false);
}

TEST(Merge, ShardsOfAGeneratedCorpusMergeIntoOneRunsOutput) {
  TempFolder folder;
  CheckCorpus(GeneratedCorpus(folder), folder, true);
}

// A partial that cannot be merged is named, with the reason; the merge
// writes nothing: no output, no --out file, no --partial file, an old
// file left as it was.
TEST(Merge, RefusesPartialsThatDifferOrWereDamagedAndWritesNothing) {
  TempFolder folder;
  const std::string corpus = SampleCorpus();
  const std::string english = corpus + "/english.txt";
  const std::string german = corpus + "/german.txt";
  auto partial = [&](const std::string& name, std::vector<std::string> args,
                     const std::string& text) {
    const std::string path = folder.Path(name);
    const TRun run = RunVt7(Joined(Joined(args, {"--no-progress", "--partial", path}), {text}));
    EXPECT_LE(run.status, 1) << name << ": " << run.err;
    return path;
  };
  const std::string good = partial("good.part", {"concord", "river"}, english);
  const std::string list = partial("list.part", {"wordlist"}, german);
  const std::string body = folder.Read("good.part");
  ASSERT_GT(body.size(), 200u);
  std::string flipped = body;
  flipped[body.size() / 2] ^= 0x04;
  std::string flipped_signature = body;
  flipped_signature[18] ^= 0x01;  // in the kind's label
  struct {
    const char* name;
    std::string bad;  // the refused partial
    const char* reason;
  } cases[] = {
      {"other horizon", partial("horizon.part", {"concord", "river", "--horizon", "3,3"}, german),
       "--horizon"},
      {"other search", partial("search.part", {"concord", "rivers"}, german), "search"},
      {"other width", partial("width.part", {"concord", "river", "--width", "60"}, german),
       "--width"},
      {"counts only", partial("count.part", {"concord", "river", "--count"}, german), "--count is"},
      {"other language", partial("lang.part", {"concord", "river", "--lang", "de"}, german),
       "--lang"},
      {"a word list", list, "command"},
      {"other n", partial("n3.part", {"ngrams", "-n", "3"}, german), "command"},
      {"a flipped byte", folder.Write("flipped.part", flipped), "checksum"},
      {"a flipped signature byte", folder.Write("signature.part", flipped_signature),
       "not a partial result"},
      {"cut short", folder.Write("short.part", body.substr(0, body.size() - 9)), "cut short"},
      {"cut in its header", folder.Write("header.part", body.substr(0, 40)), "not a partial"},
      {"empty", folder.Write("empty.part", ""), "not a partial"},
      {"missing", folder.Path("missing.part"), "missing.part"},
  };
  // A saved concordance carries a concordance's signature, but is no partial.
  RunVt7({"concord", "river", "--no-progress", "--save", folder.Path("saved.cnc"), english});
  const std::string saved = folder.Path("saved.cnc");
  const std::string old_bytes = "an old file\n";
  for (const auto& c : cases) {
    for (const auto& pair :
         {std::vector<std::string>{good, c.bad}, std::vector<std::string>{c.bad, good}}) {
      const std::string target = folder.Write("out/target", old_bytes);
      for (const auto& output :
           {std::vector<std::string>{"--format", "tsv", "--out", target},
            std::vector<std::string>{"--partial", target}, std::vector<std::string>{}}) {
        const TRun run = RunVt7(Joined(Joined({"merge"}, pair), output));
        const std::string what = std::string(c.name) + ", " + pair[0] + " first";
        EXPECT_EQ(run.status, 2) << what;
        EXPECT_EQ(run.out, "") << what;
        EXPECT_NE(run.err.find(c.bad), std::string::npos) << what << ": " << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << what << ": " << run.err;
        EXPECT_NE(run.err.find("nothing written"), std::string::npos) << what << ": " << run.err;
        EXPECT_EQ(folder.Read("out/target"), old_bytes) << what;
        EXPECT_EQ(folder.CountIn("out"), 1u) << what;
      }
    }
  }
  const TRun not_partial = RunVt7({"merge", good, saved});
  EXPECT_EQ(not_partial.status, 2);
  EXPECT_NE(not_partial.err.find("not a partial result"), std::string::npos) << not_partial.err;
}

TEST(Merge, CommandLinesThatCannotWorkAreRefused) {
  TempFolder folder;
  const std::string text = SampleCorpus() + "/english.txt";
  const std::string counts = folder.Path("counts.part");
  const std::string list = folder.Path("list.part");
  RunVt7({"concord", "--count", "river", "--partial", counts, text});
  RunVt7({"wordlist", "--partial", list, text});
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"wordlist", "--partial", folder.Path("p"), "--out", folder.Path("o"), text}, "--partial"},
      {{"concord", "river", "--partial", folder.Path("p"), "--save", folder.Path("o"), text},
       "--partial"},
      {{"concord", "river", "--partial", folder.Path("p"), "--format", "tsv", text}, "--partial"},
      {{"sentences", "--partial", folder.Path("p"), text}, "does not take --partial"},
      {{"merge"}, "merge needs partial results"},
      {{"merge", list, "--format", "json"}, "text or tsv"},
      {{"merge", counts, "--save", folder.Path("o")}, "--save"},
      {{"merge", list, "--width", "50"}, "does not take --width"},
  };
  for (const auto& c : cases) {
    const TRun run = RunVt7(c.args);
    EXPECT_EQ(run.status, 2) << c.args[0] << " " << c.args[1];
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_FALSE(folder.Exists("p"));
    EXPECT_FALSE(folder.Exists("o"));
  }
}

}  // namespace
}  // namespace vt7_test
