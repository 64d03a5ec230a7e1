// End-to-end tests of vt7 concord, show and the exit statuses: the built
// program runs on fixtures the tests write and on the sample corpus.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <fstream>
#include <sstream>

#include "../support/Le_bytes.h"
#include "Vt7_runner.h"
#include "core/Bare_assemb.h"
#include "settings/Wdef_result_kinds.h"

namespace vt7_test {
namespace {

// Words (as the finder counts them): The1 cat2 sat3 on4 the5 mat.6 The7
// Cat8 ran9 away!10 | A11 black12 cat,13 two14 cats15 and16 one17
// concatenation.18 Cat19 food20 is21 cheap.22. Sentences 1-4, paragraphs
// 1 (sentences 1, 2) and 2 (sentences 3, 4).
constexpr const char* kAnimals =
    "The cat sat on the mat. The Cat ran away!\n\n"
    "A black cat, two cats and one concatenation. Cat food is cheap.\n";

// A hit as TSV gives it: offset, length, word, sentence, position in the
// sentence, paragraph, hit text.
struct Hit {
  int offset, length, word, sentence, sentence_word, paragraph;
  std::string text;
};

std::vector<Hit> TsvHits(const std::string& out) {
  std::vector<Hit> hits;
  const std::vector<std::string> lines = Lines(out);
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> f = Fields(lines[i]);
    if (f.size() != 13) {
      ADD_FAILURE() << "bad TSV line: " << lines[i];
      continue;
    }
    hits.push_back({std::stoi(f[2]), std::stoi(f[3]), std::stoi(f[4]), std::stoi(f[5]),
                    std::stoi(f[6]), std::stoi(f[7]), f[11]});
  }
  return hits;
}

std::string Describe(const std::vector<Hit>& hits) {
  std::ostringstream s;
  for (const Hit& h : hits)
    s << h.offset << "+" << h.length << " w" << h.word << " s" << h.sentence << "."
      << h.sentence_word << " p" << h.paragraph << " " << h.text << "\n";
  return s.str();
}

struct SearchCase {
  std::vector<std::string> args;  // after "concord"
  std::vector<Hit> hits;
};

TEST(Concord, HitsAndTheirPositions) {
  TempFolder folder;
  const std::string animals = folder.Write("animals.txt", kAnimals);
  const SearchCase cases[] = {
      {{"cat"},
       {{4, 3, 2, 1, 2, 1, "cat"},
        {28, 3, 8, 2, 2, 1, "Cat"},
        {51, 3, 13, 3, 3, 2, "cat"},
        {88, 3, 19, 4, 1, 2, "Cat"}}},
      // A trailing asterisk lets the word run on; the hit shows the whole word.
      {{"cat*"},
       {{4, 3, 2, 1, 2, 1, "cat"},
        {28, 3, 8, 2, 2, 1, "Cat"},
        {51, 3, 13, 3, 3, 2, "cat"},
        {60, 4, 15, 3, 5, 2, "cats"},
        {88, 3, 19, 4, 1, 2, "Cat"}}},
      {{"*cat"},
       {{4, 3, 2, 1, 2, 1, "cat"},
        {28, 3, 8, 2, 2, 1, "Cat"},
        {51, 3, 13, 3, 3, 2, "cat"},
        {88, 3, 19, 4, 1, 2, "Cat"}}},
      {{"c?t"},
       {{4, 3, 2, 1, 2, 1, "cat"},
        {28, 3, 8, 2, 2, 1, "Cat"},
        {51, 3, 13, 3, 3, 2, "cat"},
        {88, 3, 19, 4, 1, 2, "Cat"}}},
      {{"==Cat=="}, {{28, 3, 8, 2, 2, 1, "Cat"}, {88, 3, 19, 4, 1, 2, "Cat"}}},
      {{"black cat"}, {{45, 9, 12, 3, 2, 2, "black cat"}}},
      {{"the cat"}, {{0, 7, 1, 1, 1, 1, "The cat"}, {24, 7, 7, 2, 1, 1, "The Cat"}}},
      // Alternatives; a word to avoid rules out the hits it matches.
      {{"mat/food"}, {{19, 3, 6, 1, 6, 1, "mat"}, {92, 4, 20, 4, 2, 2, "food"}}},
      {{"cat*/~cats"},
       {{4, 3, 2, 1, 2, 1, "cat"},
        {28, 3, 8, 2, 2, 1, "Cat"},
        {51, 3, 13, 3, 3, 2, "cat"},
        {88, 3, 19, 4, 1, 2, "Cat"}}},
      // Context and exclusion words within the horizon.
      {{"cat", "--context", "sat", "--horizon", "0,2"}, {{4, 3, 2, 1, 2, 1, "cat"}}},
      {{"cat", "--context", "black", "--horizon", "1,0"}, {{51, 3, 13, 3, 3, 2, "cat"}}},
      {{"cat context:=food", "--horizon", "0,1"}, {{88, 3, 19, 4, 1, 2, "Cat"}}},
      {{"cat", "--exclude", "black/food", "--horizon", "1,1"},
       {{4, 3, 2, 1, 2, 1, "cat"}, {28, 3, 8, 2, 2, 1, "Cat"}}},
      {{"cat", "--max", "2"}, {{4, 3, 2, 1, 2, 1, "cat"}, {28, 3, 8, 2, 2, 1, "Cat"}}},
  };
  for (const SearchCase& c : cases) {
    std::vector<std::string> args = {"concord"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.insert(args.end(), {"--format", "tsv", animals});
    const TRun run = RunVt7(args);
    SCOPED_TRACE(c.args.front() + "\n" + run.err);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(Describe(TsvHits(run.out)), Describe(c.hits));
  }
}

TEST(Concord, CountsEachWordAndTheText) {
  TempFolder folder;
  const std::string animals = folder.Write("animals.txt", kAnimals);
  const TRun run = RunVt7({"concord", "--count", "cat/mat/dog", animals});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "cat\t4\nmat\t1\ndog\t0\ntotal\t5\n");
  EXPECT_NE(run.err.find("1 texts, 22 words, 4 sentences, 2 paragraphs"), std::string::npos)
      << run.err;
}

TEST(Concord, SortsOnUpToThreeKeys) {
  TempFolder folder;
  const std::string animals = folder.Write("animals.txt", kAnimals);
  const std::string second = folder.Write("more.txt", "Every cat likes fish.\n");
  const struct {
    std::string keys;
    std::vector<int> offsets;
  } cases[] = {
      {"R1", {88, 28, 4, 51}},       // food, ran, sat, two
      {"-R1", {51, 4, 28, 88}},      // two, sat, ran, food
      {"L1", {51, 88, 4, 28}},       // black, concatenation, the, the (by position)
      {"L1,-pos", {51, 88, 28, 4}},  // the two "the" hits the other way round
      {"hit,R1", {88, 28, 4, 51}},   // cat cat Cat Cat folded alike: then by R1
  };
  for (const auto& c : cases) {
    const TRun run = RunVt7({"concord", "cat", "--sort", c.keys, "--format", "tsv", animals});
    SCOPED_TRACE(c.keys + "\n" + run.err);
    ASSERT_EQ(run.status, 0);
    std::vector<int> offsets;
    for (const Hit& h : TsvHits(run.out)) offsets.push_back(h.offset);
    EXPECT_EQ(offsets, c.offsets);
  }
  // Files in the order given, then positions; descending files.
  const TRun run =
      RunVt7({"concord", "cat", "--sort", "-file,pos", "--format", "tsv", animals, second});
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(Fields(lines[1])[0], second);
  EXPECT_EQ(Fields(lines[2])[2], "4");
}

TEST(Concord, SavedConcordanceReadsBackAndDamageIsCaught) {
  TempFolder folder;
  const std::string animals = folder.Write("animals.txt", kAnimals);
  const std::string saved = folder.Path("cats.cnc");
  const TRun made =
      RunVt7({"concord", "cat*", "--sort", "R1", "--save", saved, "--format", "tsv", animals});
  ASSERT_EQ(made.status, 0) << made.err;
  const TRun shown = RunVt7({"show", saved, "--format", "tsv"});
  EXPECT_EQ(shown.status, 0) << shown.err;
  EXPECT_EQ(shown.out, made.out);

  std::string bytes;
  {
    std::ifstream in(saved, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  ASSERT_GT(bytes.size(), 100u);
  EXPECT_EQ(bytes.substr(17, 13), "Concordance32");  // the signature's label
  const struct {
    std::string name;
    std::string bytes;
    std::string says;
  } damaged[] = {
      {"flipped.cnc", bytes.substr(0, 80) + char(bytes[80] ^ 1) + bytes.substr(81), "damaged"},
      {"last_byte.cnc", bytes.substr(0, bytes.size() - 1) + char(bytes.back() ^ 4), "damaged"},
      {"short.cnc", bytes.substr(0, bytes.size() - 8), "damaged"},
      {"label.cnc", bytes.substr(0, 17) + "W" + bytes.substr(18), "not a saved concordance"},
      {"empty.cnc", "", "not a saved concordance"},
  };
  for (const auto& d : damaged) {
    const TRun run = RunVt7({"show", folder.Write(d.name, d.bytes)});
    EXPECT_EQ(run.status, 2) << d.name;
    EXPECT_NE(run.err.find(d.says), std::string::npos) << d.name << ": " << run.err;
  }
}

TEST(Concord, SavedHitsKeepTheirTextsAfterALongContext) {
  TempFolder folder;
  const std::string text = folder.Write("cats.txt", "the black CATS sat on the mat\n");
  const std::string saved = folder.Path("short.cnc");
  const TRun made = RunVt7({"concord", "CATS", "--save", saved, "--format", "tsv", text});
  ASSERT_EQ(made.status, 0) << made.err;

  // The same result with a left context of 70,010 bytes: its stored text (a
  // 32-bit count of UTF-16 units, then the units) replaced, the body padded
  // to whole words, its size and checksum written anew.
  auto stored_text = [](std::u16string_view text) {
    const Bytes count = Le32(int32_t(text.size()));
    return std::string(count.begin(), count.end()) + Utf16LE(text);
  };
  std::string bytes = folder.Read("short.cnc");
  const std::string stored = stored_text(u"the black ");
  const size_t at = bytes.rfind(stored);
  ASSERT_NE(at, std::string::npos);
  bytes.replace(at, stored.size(), stored_text(std::u16string(70000, u'x') + u"the black "));
  constexpr size_t kBodyStart = Wdef::kSignatureSize + 4;
  while ((bytes.size() - kBodyStart) % 4 != 0) bytes += '\0';
  const int32_t body_size = int32_t(bytes.size() - kBodyStart);
  const uint32_t checksum = Bare_assemb::My4Checksum(bytes.data() + kBodyStart, body_size);
  std::memcpy(bytes.data() + offsetof(Wdef::TCheckSignature, infosize), &body_size, 4);
  std::memcpy(bytes.data() + Wdef::kSignatureSize, &checksum, 4);

  const TRun shown = RunVt7({"show", folder.Write("long.cnc", bytes), "--format", "tsv"});
  ASSERT_EQ(shown.status, 0) << shown.err;
  const std::vector<std::string> lines = Lines(shown.out);
  ASSERT_EQ(lines.size(), 2u);
  const std::vector<std::string> fields = Fields(lines[1]);
  ASSERT_EQ(fields.size(), 13u);
  EXPECT_EQ(fields[10], std::string(70000, 'x') + "the black ");
  EXPECT_EQ(fields[11], "CATS");
  EXPECT_EQ(fields[12], " sat on the mat ");
}

TEST(Concord, ExitStatusAndBadFilesAmongGoodOnes) {
  TempFolder folder;
  const std::string animals = folder.Write("animals.txt", kAnimals);
  const std::string binary = folder.Write("image.txt", std::string("GIF89a\0\0\x01"
                                                                   "cat\0",
                                                                   13));
  const std::string missing = folder.Path("missing.txt");
  EXPECT_EQ(RunVt7({"concord", "cat", animals}).status, 0);
  EXPECT_EQ(RunVt7({"concord", "zebra", animals}).status, 1);
  EXPECT_EQ(RunVt7({"concord", "cat", "--bogus", animals}).status, 2);
  EXPECT_EQ(RunVt7({"concord"}).status, 2);
  EXPECT_EQ(RunVt7({"nonsense"}).status, 2);

  const TRun run = RunVt7({"concord", "cat", "--count", missing, binary, animals});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "cat\t4\ntotal\t4\n");
  EXPECT_NE(run.err.find(missing + ": No such file or directory"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("warning: " + binary + ": binary file skipped"), std::string::npos)
      << run.err;
  // A binary file alone is a warning, not an error.
  EXPECT_EQ(RunVt7({"concord", "cat", binary}).status, 1);
}

TEST(Concord, SampleCorpusInEveryEncoding) {
  const struct {
    std::string search;
    std::string count;
  } cases[] = {
      {"river", "14"},          // English, HTML, .docx and the letters in the zip
      {"trout", "1"},           // the .docx
      {"rivière", "4"},         // UTF-16BE without a byte-order mark
      {"река/реки/реке", "4"},  // UTF-16LE with one
      {"río", "3"},             // code page 1252
      {"fluss", "4"},           // UTF-8 German
      {"河", "0"},              // Chinese runs without spaces: no whole word
      {"*河*", "5"},            // ... but a word may hold it
      {"הנהר", "4"},            // Hebrew
  };
  for (const auto& c : cases) {
    const TRun run = RunVt7({"concord", "--count", c.search});
    EXPECT_EQ(Lines(run.out).back(), "total\t" + c.count) << c.search << "\n" << run.out << run.err;
  }
}

}  // namespace
}  // namespace vt7_test
