// Texts searched at once on two threads give what one thread gives, byte
// for byte: every command and output form, on the sample corpus and on a
// generated corpus of many texts, some long enough to be read in several
// chunks, with hits at the chunk edges, a heading across one, a quota met
// in the middle of a long text and texts read on the calling thread
// (HTML) among those read by the workers.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "Vt7_runner.h"

namespace vt7_test {
namespace {

constexpr size_t kChunkUnits = size_t(1) << 17;  // about where the reader cuts a text

// Sentences of about 600 characters, each beginning and ending with "cat":
// wherever a chunk is cut (only where a sentence begins) a hit ends the
// chunk before it and another begins the next.
std::string LongSentences(int seed, size_t units) {
  std::string text;
  for (int s = 0; text.size() < units; ++s) {
    text += "Cat " + std::to_string(seed) + "-" + std::to_string(s);
    for (int w = 0; w < 60; ++w) text += (w == 17 + s % 40) ? " the dog by the river" : " words go";
    text += " and the cat. ";
    if (s % 25 == 24) text += "\n\n";
  }
  return text + "\n";
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class Jobs : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TempFolder;
    TempFolder& f = *folder_;
    for (int k = 0; k < 12; ++k) {
      std::string text;
      for (int s = 0; s <= k * 3; ++s)
        text += "The cat " + std::to_string(s) + " met the dog by the river in text " +
                std::to_string(k) + (s % 4 == 3 ? ".\n\n" : ". ");
      f.Write("corpus/t" + std::string(k < 10 ? "0" : "") + std::to_string(k) + ".txt", text);
    }
    f.Write("corpus/t03b.txt", "");
    f.Write("corpus/t05b.htm",
            "<html><body><h1>A cat</h1><p>The dog and the cat.</p></body></html>");
    // Long texts among the short ones; one holds a heading that runs over
    // a chunk's end.
    f.Write("corpus/t04long.txt", LongSentences(4, 2 * kChunkUnits + 5000));
    f.Write("corpus/t08long.txt", LongSentences(8, kChunkUnits + 70000));
    f.Write("corpus/t09head.txt", "Before the heading. A cat.\n\n<head>" +
                                      LongSentences(9, kChunkUnits + 200000) + "</head>\n\n" +
                                      LongSentences(10, 50000) +
                                      "\n\n<head>The last cat</head>\n\nA cat.\n");
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }

  static TempFolder* folder_;
};

TempFolder* Jobs::folder_ = nullptr;

// Each command's standard output, standard error and status, and the files
// it wrote, with --jobs 1 and with two.
TEST_F(Jobs, TwoThreadsGiveWhatOneGives) {
  const std::string corpus = folder_->Path("corpus");
  const struct {
    std::vector<std::string> args;
    std::vector<std::string> files;  // written, compared byte for byte
  } cases[] = {
      {{"concord", "--format", "tsv", "cat/the river/river"}, {}},
      {{"concord", "--count", "cat/the dog/river/zebra"}, {}},
      {{"concord", "--format", "json", "river/cat", "--max", "9000"}, {}},
      {{"concord", "dog", "--context", "cat", "--exclude", "text 7", "--horizon", "4,9"}, {}},
      {{"concord", "--sort", "R1,L2", "--format", "tsv", "the river/the dog/~the dog by"}, {}},
      {{"concord", "cat/river", "--save", "@/c.cnc", "--count"}, {"@/c.cnc"}},
      {{"concord", "the river/the dog", "--partial", "@/p.part"}, {"@/p.part"}},
      {{"concord", "river/cat", "--format", "html", "--out", "@/c.html", "--max", "300"},
       {"@/c.html"}},
      {{"plot", "river/cat", "--out", "@/p.svg"}, {"@/p.svg"}},
      {{"wordlist", "--format", "tsv"}, {}},
      {{"ngrams", "-n", "2", "--format", "tsv"}, {}},
      {{"sentences", "--format", "tsv"}, {}},
  };
  int run = 0;
  for (const auto& c : cases) {
    for (bool sample : {false, true}) {
      if (sample && c.args.front() == "concord" && c.args[1] == "dog") continue;
      SCOPED_TRACE(c.args.front() + " " + c.args[1] + (sample ? " (sample corpus)" : ""));
      std::string results[2];
      for (int jobs : {1, 2}) {
        // Each run writes into a folder of its own: the file names show.
        const std::string out = folder_->Path("out" + std::to_string(++run));
        std::vector<std::string> args;
        for (std::string a : c.args) {
          if (a.front() == '@') a = out + a.substr(1);
          args.push_back(a);
        }
        folder_->Write("out" + std::to_string(run) + "/.keep", "");
        args.insert(args.begin() + 1, {"--jobs", std::to_string(jobs), "--no-progress"});
        args.push_back(sample ? SampleCorpus() : corpus);
        TRun r = RunVt7(args);
        std::string& result = results[jobs - 1];
        result = r.out + "\n--\n" + r.err + "\n--\n" + std::to_string(r.status);
        for (const std::string& file : c.files) result += "\n--\n" + ReadFile(out + file.substr(1));
        // Paths of written files differ by the run's folder.
        for (size_t at; (at = result.find(out)) != std::string::npos;)
          result.replace(at, out.size(), "@");
      }
      EXPECT_GT(results[0].size(), 20u);
      EXPECT_TRUE(results[0] == results[1]) << results[0].substr(0, 2000) << "\n=====\n"
                                            << results[1].substr(0, 2000);
    }
  }
}

// The generated corpus shows what it is meant to: hits at the edges of
// chunks, a heading across a chunk's end, and hits numbered on past it.
TEST_F(Jobs, TheCorpusHasHitsAtChunkEdgesAndALongHeading) {
  const TRun r = RunVt7(
      {"concord", "--format", "tsv", "--jobs", "2", "cat", folder_->Path("corpus/t09head.txt")});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_GT(lines.size(), 1000u);
  const std::vector<std::string> head = Fields(lines.front());
  const size_t heading = size_t(std::find(head.begin(), head.end(), "heading") - head.begin());
  const size_t offset = size_t(std::find(head.begin(), head.end(), "char_offset") - head.begin());
  ASSERT_LT(heading, head.size());
  size_t in_heading_past_a_chunk = 0, after = 0;
  std::vector<std::string> headings_in_order;
  for (size_t k = 1; k < lines.size(); ++k) {
    const std::vector<std::string> f = Fields(lines[k]);
    const int64_t at = std::stoll(f[offset]);
    // The first chunk ends within a read's length of kChunkUnits.
    if (f[heading] != "0" && at > int64_t(kChunkUnits) + 100000) ++in_heading_past_a_chunk;
    if (f[heading] == "0" && at > int64_t(kChunkUnits) + 200000) ++after;
    if (f[heading] != "0" && (headings_in_order.empty() || headings_in_order.back() != f[heading]))
      headings_in_order.push_back(f[heading]);
  }
  EXPECT_GT(in_heading_past_a_chunk, 10u);
  // Headings are numbered alike in every chunk: the long one is the first
  // however it is cut, and the short one after it the second.
  EXPECT_EQ(headings_in_order, (std::vector<std::string>{"1", "2"}));
  EXPECT_GT(after, 10u);
}

}  // namespace
}  // namespace vt7_test
