// End-to-end tests of texts beyond plain English: marked-up files read as
// such, combining marks, canonically equivalent spellings, encodings that
// change part-way, and sentences after abbreviations.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Vt7_runner.h"

namespace vt7_test {
namespace {

// The words of a word list (TSV, alphabetical) with their frequencies.
std::vector<std::string> WordsOf(const TRun& run) {
  std::vector<std::string> words;
  for (const std::string& line : Lines(run.out)) {
    const std::vector<std::string> f = Fields(line);
    if (f.size() > 1 && f[0] != "word") words.push_back(f[0] + "\t" + f[1]);
  }
  return words;
}

TRun WordList(const std::string& file, std::vector<std::string> options = {}) {
  std::vector<std::string> args = {"wordlist", "--sort", "alpha", "--format", "tsv"};
  args.insert(args.end(), options.begin(), options.end());
  args.push_back(file);
  return RunVt7(args);
}

// XML and HTML files are read as marked-up text: tags are no words, HTML's
// named references are decoded, and an XML file's headings still count.
TEST(Markup, MarkedUpFilesByTheirNames) {
  TempFolder folder;
  const struct {
    std::string name;
    std::string text;
    std::vector<std::string> words;
  } cases[] = {
      {"tagged.xml",
       "<?xml version=\"1.0\"?><text><!-- note --><w pos=\"DT\">The</w> "
       "<w pos=\"NN\">river</w><w pos=\"NN\">bank</w> &amp; caf&#233;</text>\n",
       {"bank\t1", "caf\xc3\xa9\t1", "river\t1", "the\t1"}},
      {"page.xhtml",
       "<p>It&rsquo;s caf&eacute; &mdash; na&iuml;ve</p>",
       {"caf\xc3\xa9\t1", "it\t1", "na\xc3\xafve\t1", "s\t1"}},
      {"page.htm", "<p>D&eacute;j&agrave; &hellip;</p>", {"d\xc3\xa9j\xc3\xa0\t1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TRun run = WordList(folder.Write(c.name, c.text));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(WordsOf(run), c.words);
  }
  const std::string xml =
      folder.Write("headed.xml",
                   "<doc><section n=\"1\"><head>Rivers</head><p>The river ran.</p></section>"
                   "<section n=\"2\"><p>A river again.</p></section></doc>\n");
  const TRun tsv = RunVt7({"concord", "river", "--format", "tsv", xml});
  ASSERT_EQ(tsv.status, 0) << tsv.err;
  const std::vector<std::string> lines = Lines(tsv.out);
  ASSERT_EQ(lines.size(), 3u) << tsv.out;
  EXPECT_EQ(Fields(lines[0]).at(9), "section");
  EXPECT_EQ(Fields(lines[1]).at(9), "1");
  EXPECT_EQ(Fields(lines[2]).at(9), "2");
}

// The total of `vt7 concord --count`, or -1.
int CountOf(const TRun& run) {
  const std::vector<std::string> lines = Lines(run.out);
  if (lines.empty() || lines.back().rfind("total\t", 0) != 0) return -1;
  return std::stoi(lines.back().substr(6));
}

// A combining mark continues the word it follows, in every script; one
// after a space or at the start is no letter.
TEST(Words, CombiningMarksStayInTheirWords) {
  const struct {
    const char* script;
    std::string text;
    std::string word;  // found twice, whole
    std::vector<std::string> words;
    std::vector<std::string> bigrams;
  } cases[] = {
      {"Devanagari",
       "नदी बहती है। नदी गहरी है।\n",
       "नदी",
       {"गहरी\t1", "नदी\t2", "बहती\t1", "है\t2"},
       {"गहरी है\t1", "नदी गहरी\t1", "नदी बहती\t1", "बहती है\t1"}},
      {"Thai",
       "แม่น้ำ ไหล. แม่น้ำ ใส.\n",
       "แม่น้ำ",
       {"แม่น้ำ\t2", "ใส\t1", "ไหล\t1"},
       {"แม่น้ำ ใส\t1", "แม่น้ำ ไหล\t1"}},
      {"pointed Hebrew",
       "הַנָּהָר זוֹרֵם. הַנָּהָר עָמֹק.\n",
       "הַנָּהָר",
       {"הַנָּהָר\t2", "זוֹרֵם\t1", "עָמֹק\t1"},
       {"הַנָּהָר זוֹרֵם\t1", "הַנָּהָר עָמֹק\t1"}},
      {"vocalised Arabic",
       "النَّهْرُ جَارٍ. النَّهْرُ عَمِيقٌ.\n",
       "النَّهْرُ",
       {"النَّهْرُ\t2", "جَارٍ\t1", "عَمِيقٌ\t1"},
       {"النَّهْرُ جَارٍ\t1", "النَّهْرُ عَمِيقٌ\t1"}},
  };
  TempFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    const std::string file = folder.Write("text.txt", c.text);
    EXPECT_EQ(CountOf(RunVt7({"concord", "--count", c.word, file})), 2);
    const TRun kwic = RunVt7({"concord", c.word, "--format", "tsv", file});
    const std::vector<std::string> lines = Lines(kwic.out);
    ASSERT_EQ(lines.size(), 3u) << kwic.out << kwic.err;
    for (size_t k = 1; k < 3; ++k) EXPECT_EQ(Fields(lines[k]).at(11), c.word);
    EXPECT_EQ(WordsOf(WordList(file)), c.words);
    const TRun ngrams = RunVt7({"ngrams", "-n", "2", "--sort", "alpha", "--format", "tsv", file});
    EXPECT_EQ(WordsOf(ngrams), c.bigrams);
  }
  // A mark after white space or at the start of the text is no letter.
  const std::string file = folder.Write("marks.txt", "\xcc\x81x a \xcc\x81 b\xcc\x81\n");
  EXPECT_EQ(WordsOf(WordList(file, {"--no-normalise"})),
            (std::vector<std::string>{"a\t1", "b\xcc\x81\t1", "x\t1"}));
}

// Canonically equivalent spellings are one word, whichever the text and
// the search use, also where a read piece of the text ends between a
// letter and its mark; --no-normalise keeps them apart.
TEST(Words, CanonicallyEquivalentSpellingsMatch) {
  const std::string composed = "caf\xc3\xa9";
  const std::string decomposed = "cafe\xcc\x81";
  TempFolder folder;
  // The first read ends right after the "e" of the decomposed spelling.
  std::string text = std::string(32768 - 4 - 1, 'x') + " " + decomposed + " " + composed + " " +
                     decomposed + ".\n";
  const std::string file = folder.Write("cafe.txt", text);
  for (const std::string& search : {composed, decomposed}) {
    EXPECT_EQ(CountOf(RunVt7({"concord", "--count", search, file})), 3);
    EXPECT_EQ(CountOf(RunVt7({"concord", "--count", "--no-normalise", search, file})),
              search == composed ? 1 : 2);
  }
  const std::vector<std::string> words = WordsOf(WordList(file));
  EXPECT_EQ(words.at(0), composed + "\t3");
  EXPECT_EQ(WordsOf(WordList(file, {"--no-normalise"})).at(0), decomposed + "\t2");
}

// A text is UTF-8 while its bytes are: at a first bad byte after ASCII
// only, it goes on in the code page; after UTF-8 beyond ASCII, the bad
// bytes are U+FFFD and a warning tells where.
TEST(Encodings, TheBytesReadSoFarDecide) {
  TempFolder folder;
  const std::string peace = "\xd0\xbc\xd0\xb8\xd1\x80";  // мир
  const std::string megabyte(1 << 20, 'a');
  const struct {
    const char* what;
    std::string text;
    std::string search;
    int hits;
    std::string warning;  // "" for none
  } cases[] = {
      {"UTF-8 with a bad byte early", peace + " \xff " + peace + " " + peace + ".\n", peace, 3,
       "not valid UTF-8 at byte 7"},
      {"code page 1252 after 40 KB of ASCII", std::string(40 * 1024, 'a') + " caf\xe9 na\xefve.\n",
       "caf\xc3\xa9", 1, ""},
      {"code page 1252 from 1 MB on", megabyte + " caf\xe9.\n", "caf\xc3\xa9", 1, ""},
      {"UTF-8 with a bad byte at 1 MB", peace + " " + megabyte + "\xe9 " + peace + ".\n", peace, 2,
       "not valid UTF-8 at byte " + std::to_string(7 + (1 << 20))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = folder.Write("text.txt", c.text);
    const TRun run = RunVt7({"concord", "--count", c.search, file});
    EXPECT_EQ(CountOf(run), c.hits) << run.err;
    if (c.warning.empty())
      EXPECT_EQ(run.err.find("UTF-8"), std::string::npos) << run.err;
    else
      EXPECT_NE(run.err.find(file + ": " + c.warning), std::string::npos) << run.err;
  }
}

// A full stop after an abbreviation of the texts' language ends no
// sentence: in the sentence list, the sentence numbers of hits and the
// n-grams; --no-abbreviations cuts there again.
TEST(Sentences, AbbreviationsOfTheLanguageEndNone) {
  TempFolder folder;
  const std::string english = folder.Write(
      "english.txt",
      "Mr. Brown met Mrs. Green. Then U.S. Army units left. Prof. Smith spoke. Dr. Jones "
      "came.\n");
  const std::string german = folder.Write("german.txt", "Dr. M\xc3\xbcller kam. Er ging.\n");
  const struct {
    std::vector<std::string> args;
    std::vector<std::string> lines;
  } cases[] = {
      {{"sentences", english},
       {"Mr. Brown met Mrs. Green.", "Then U.S. Army units left.", "Prof. Smith spoke.",
        "Dr. Jones came."}},
      {{"sentences", "--no-abbreviations", english},
       {"Mr.", "Brown met Mrs.", "Green.", "Then U.", "S.", "Army units left.", "Prof.",
        "Smith spoke.", "Dr.", "Jones came."}},
      {{"sentences", "--lang", "de", german}, {"Dr. M\xc3\xbcller kam.", "Er ging."}},
      {{"sentences", "--lang", "de", "--no-abbreviations", german},
       {"Dr.", "M\xc3\xbcller kam.", "Er ging."}},
  };
  for (const auto& c : cases) {
    const TRun run = RunVt7(c.args);
    SCOPED_TRACE(c.args[1] + "\n" + run.err);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(Lines(run.out), c.lines);
  }
  for (const bool cut : {false, true}) {
    std::vector<std::string> args = {"ngrams", "-n", "2", "--format", "tsv", english};
    if (cut) args.push_back("--no-abbreviations");
    const std::vector<std::string> bigrams = WordsOf(RunVt7(args));
    for (const char* pair :
         {"mr brown\t1", "mrs green\t1", "u s\t1", "prof smith\t1", "dr jones\t1"})
      EXPECT_EQ(std::find(bigrams.begin(), bigrams.end(), pair) == bigrams.end(), cut) << pair;
  }
  // Hits are numbered by the same sentences.
  const TRun tsv = RunVt7({"concord", "Smith/Green", "--format", "tsv", english});
  const std::vector<std::string> lines = Lines(tsv.out);
  ASSERT_EQ(lines.size(), 3u) << tsv.out;
  EXPECT_EQ(Fields(lines[1]).at(5), "1");  // Green
  EXPECT_EQ(Fields(lines[2]).at(5), "3");  // Smith
}

}  // namespace
}  // namespace vt7_test
