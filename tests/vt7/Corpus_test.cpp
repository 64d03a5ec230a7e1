// End-to-end tests of what vt7 reads: texts long enough to be read in many
// chunks, archives (hostile ones too), marked-up headings and sections,
// standard input, a stop by Ctrl-C; and the word, n-gram, sentence and file
// lists.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <random>
#include <thread>

#include "Vt7_runner.h"
#include "platform/Archive.h"
#include "platform/Unicode_strings.h"

namespace vt7_test {
namespace {

// 14 words and 2 sentences a paragraph; "zebra" only in the last one.
std::string LongText(int paragraphs, const std::string& paragraph_end) {
  std::string text;
  for (int k = 1; k <= paragraphs; ++k) {
    text += "Line " + std::to_string(k) + " of the corpus has a cat and a " +
            (k == paragraphs ? "zebra." : "dog.") + " Second sentence here!" + paragraph_end;
  }
  return text;
}

TEST(Corpus, ChunkBoundariesLoseNoHitAndNoCount) {
  constexpr int kParagraphs = 90000;  // about 5.6 million units: several chunks
  TempFolder folder;
  const struct {
    std::string name;
    std::string paragraph_end;
    int paragraphs;  // as counted
  } cases[] = {
      {"blank_lines.txt", "\n\n", kParagraphs},
      {"crlf_lines.txt", "\r\n", kParagraphs},
      {"one_paragraph.txt", " ", 1},  // chunks can end only where sentences begin
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = folder.Write(c.name, LongText(kParagraphs, c.paragraph_end));
    const TRun count = RunVt7({"concord", "--count", "cat/a dog/zebra", file});
    ASSERT_EQ(count.status, 0) << count.err;
    EXPECT_EQ(count.out, "cat\t" + std::to_string(kParagraphs) + "\na dog\t" +
                             std::to_string(kParagraphs - 1) + "\nzebra\t1\ntotal\t" +
                             std::to_string(2 * kParagraphs) + "\n");
    EXPECT_NE(count.err.find("1 texts, " + std::to_string(14 * kParagraphs) + " words, " +
                             std::to_string(2 * kParagraphs) + " sentences, " +
                             std::to_string(c.paragraphs) + " paragraphs"),
              std::string::npos)
        << count.err;
    // The last paragraph's zebra: its offset, word, sentence and paragraph.
    const TRun tsv = RunVt7({"concord", "zebra", "--format", "tsv", file});
    const std::vector<std::string> f = Fields(Lines(tsv.out).at(1));
    const std::string body = LongText(kParagraphs, c.paragraph_end);
    EXPECT_EQ(f[2], std::to_string(body.rfind("zebra")));
    EXPECT_EQ(f[4], std::to_string(14 * (kParagraphs - 1) + 11));
    EXPECT_EQ(f[5], std::to_string(2 * kParagraphs - 1));
    EXPECT_EQ(f[6], "11");
    EXPECT_EQ(f[7], std::to_string(c.paragraphs == 1 ? 1 : kParagraphs));
  }
}

TEST(Corpus, ArchivesAreReadAndHostileMembersSkipped) {
  TempFolder folder;
  const std::string zip = folder.Path("texts.zip");
  {
    Platform::TArchive archive;
    ASSERT_TRUE(archive.Create(Platform::FromUtf8(zip)));
    ASSERT_TRUE(archive.AddEntry(u"good/one.txt", "The cat is here.\n"));
    ASSERT_TRUE(archive.AddEntry(u"../escape.txt", "A cat outside.\n"));
    ASSERT_TRUE(archive.AddEntry(u"/etc/absolute.txt", "Another cat.\n"));
    ASSERT_TRUE(archive.AddEntry(u"picture.png", "cat"));  // not a text by its mask
    ASSERT_TRUE(archive.AddEntry(u"two.htm", "<p>One <b>cat</b> &amp; two.</p>"));
    std::ifstream docx(SampleCorpus() + "/river_trust_report.docx", std::ios::binary);
    ASSERT_TRUE(
        archive.AddEntry(u"report.docx", std::string(std::istreambuf_iterator<char>(docx), {})));
    ASSERT_TRUE(archive.Close());
  }
  const TRun run = RunVt7({"concord", "cat/trout", "--format", "tsv", zip});
  EXPECT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 4u) << run.out;
  EXPECT_EQ(Fields(lines[1])[0], zip + "/good/one.txt");
  EXPECT_EQ(Fields(lines[2])[0], zip + "/two.htm");
  EXPECT_EQ(Fields(lines[3])[0], zip + "/report.docx");
  EXPECT_EQ(Fields(lines[3])[11], "trout");
  EXPECT_EQ(Fields(lines[2])[12], " & two. ");  // markup gone, entity decoded
  EXPECT_NE(run.err.find("warning: " + zip + ": member \"../escape.txt\" is refused"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("member \"/etc/absolute.txt\" is refused"), std::string::npos) << run.err;

  const TRun files = RunVt7({"files", zip});
  EXPECT_EQ(files.status, 0);
  const std::vector<std::string> listed = Lines(files.out);
  ASSERT_EQ(listed.size(), 3u) << files.out;
  EXPECT_EQ(Fields(listed[0])[2], "1");  // member numbers
  EXPECT_EQ(Fields(listed[1])[2], "5");
  EXPECT_EQ(Fields(listed[2])[2], "6");

  const TRun broken =
      RunVt7({"concord", "cat", folder.Write("broken.zip", "PK\x03\x04 no archive")});
  EXPECT_EQ(broken.status, 2);
  EXPECT_NE(broken.err.find("the archive cannot be read"), std::string::npos) << broken.err;
}

TEST(Corpus, FoldersAreWalkedWithMasksAndExclusions) {
  TempFolder folder;
  const std::string root = folder.Path();
  folder.Write("b.txt", "cat");
  folder.Write("a.htm", "<p>cat</p>");
  folder.Write("notes.bak", "cat");
  folder.Write("sub/c.txt", "cat");
  folder.Write("sub/backup/d.txt", "cat");
  {
    Platform::TArchive archive;
    ASSERT_TRUE(archive.Create(Platform::FromUtf8(root + "/sub/e.zip")));
    ASSERT_TRUE(archive.AddEntry(u"e.txt", "cat"));
    ASSERT_TRUE(archive.Close());
  }
  const struct {
    std::vector<std::string> options;
    std::vector<std::string> names;  // within root
  } cases[] = {
      {{}, {"b.txt", "a.htm", "sub/e.zip/e.txt", "sub/c.txt", "sub/backup/d.txt"}},
      {{"--no-subfolders"}, {"b.txt", "a.htm"}},
      {{"--no-zip", "--exclude-folders", "backup"}, {"b.txt", "a.htm", "sub/c.txt"}},
      {{"--mask", "*.bak;*.htm"}, {"notes.bak", "a.htm", "sub/e.zip/e.txt"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"files"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back(root);
    const TRun run = RunVt7(args);
    std::vector<std::string> names;
    for (const std::string& line : Lines(run.out))
      names.push_back(Fields(line)[3].substr(root.size() + 1));
    EXPECT_EQ(names, c.names) << (c.options.empty() ? "" : c.options.front()) << run.err;
  }
}

TEST(Corpus, HeadingsAndSectionsOfMarkedUpText) {
  const TRun run = RunVt7(
      {"concord", "pier", "--format", "tsv", SampleCorpus() + "/harbour_history_marked.txt"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<std::string> got;
  for (const std::string& line : Lines(run.out))
    if (line.rfind("file", 0) != 0) {
      const std::vector<std::string> f = Fields(line);
      got.push_back("s" + f[5] + " p" + f[7] + " h" + f[8] + " sec" + f[9]);
    }
  const std::vector<std::string> want = {"s1 p1 h1 sec0", "s2 p2 h2 sec1", "s3 p3 h0 sec1",
                                         "s5 p4 h0 sec1", "s7 p6 h0 sec2"};
  EXPECT_EQ(got, want);
}

TEST(Corpus, StandardInputAndTags) {
  TempFolder folder;
  const std::string file =
      folder.Write("tagged.txt", "The <adj>black</adj> cat and <n>New</n> York.\n");
  const struct {
    std::vector<std::string> args;
    std::string hits;
  } cases[] = {
      {{"concord", "--count", "black cat", file}, "0"},  // the tags stand between
      {{"concord", "--count", "--tags", "<>", "black cat", file}, "1"},
      {{"concord", "--count", "--tags", "<>", "new york", file}, "1"},
      {{"concord", "--count", "--tags", "<>", "adj", file}, "0"},  // markup is not text
  };
  for (const auto& c : cases) {
    const TRun run = RunVt7(c.args);
    EXPECT_EQ(Lines(run.out).back(), "total\t" + c.hits) << c.args[c.args.size() - 2] << run.err;
  }
}

// vt7 with standard error merged into standard output, so that the order
// of messages among the lines shows; the exit status appended.
std::string RunMerged(const std::vector<std::string>& args) {
  std::string command = "exec '" + Vt7Path() + "'";
  for (const std::string& a : args) command += " '" + a + "'";
  command += " 2>&1 </dev/null";
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return "popen failed";
  char buffer[65536];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  const int status = pclose(pipe);
  return out + "status " + std::to_string(WEXITSTATUS(status)) + "\n";
}

// Texts read ahead on a second thread give what one thread gives, byte for
// byte, problems included: each reported once, where its text stands.
TEST(Corpus, ReadingAheadChangesNothing) {
  TempFolder folder;
  const std::vector<std::string> texts = {
      folder.Write("a.txt", LongText(20000, "\n\n")),  // two chunks
      folder.Write("b.htm", "<p>One <b>cat</b> and the dog.</p><p>The end.</p>"),
      "/proc/self/mem",  // opens, then cannot be read
      folder.Write("c.txt", std::string("cat\0\0\0binary", 12)),
      folder.Write("d.txt", "The last cat. The last dog!\n"),
  };
  const std::vector<std::vector<std::string>> commands = {
      {"concord", "--format", "tsv", "cat/the dog"},
      {"concord", "--count", "cat/the dog/zebra"},
      {"wordlist", "--format", "tsv"},
      {"ngrams", "-n", "3"},
      {"sentences"},
  };
  for (const auto& command : commands) {
    for (bool sample : {true, false}) {
      SCOPED_TRACE(command.front() + " " + command.back() + (sample ? " sample" : " folder"));
      std::vector<std::string> args = command;
      if (!sample) args.insert(args.end(), texts.begin(), texts.end());
      std::vector<std::string> one = args;
      one.insert(one.begin() + 1, {"--jobs", "1"});
      const std::string ahead = RunMerged(args);
      EXPECT_EQ(RunMerged(one), ahead);
      if (sample) continue;
      const std::vector<std::string> lines = Lines(ahead);
      // The lines holding text: the first and the last.
      auto at = [&](const std::string& text, bool last = false) {
        size_t found = lines.size();
        for (size_t k = 0; k < lines.size(); ++k)
          if (lines[k].find(text) != std::string::npos && (last || found == lines.size()))
            found = k;
        return found;
      };
      EXPECT_EQ(at("vt7: /proc/self/mem: "), at("vt7: /proc/self/mem: ", true)) << ahead;
      const size_t failed = at("vt7: /proc/self/mem: ");
      ASSERT_LT(failed, lines.size()) << ahead;
      EXPECT_LT(failed, at("c.txt: binary file skipped"));
      EXPECT_NE(ahead.find("status 2"), std::string::npos);
      if (command.back() == "cat/the dog") {  // hits are written text by text
        EXPECT_LT(at("b.htm", true), failed);
        EXPECT_GT(at("d.txt"), failed);
      }
    }
  }
}

TEST(Corpus, CtrlCStopsWithWhatWasFound) {
  TempFolder folder;
  const std::string first = folder.Write("first.txt", "A cat. A cat. A cat.\n");
  // A named pipe that nobody writes: reading it waits until the signal.
  const std::string waiting = folder.Path("waiting.txt");
  ASSERT_EQ(mkfifo(waiting.c_str(), 0600), 0);
  TProcess vt7({"concord", "cat", "--format", "tsv", first, waiting});
  std::string line;
  ASSERT_TRUE(vt7.ReadLine(line));
  EXPECT_EQ(line.rfind("file\t", 0), 0u);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(vt7.ReadLine(line)) << i;
  vt7.Signal(SIGINT);
  const TRun run = vt7.Finish();
  EXPECT_EQ(run.status, 130) << run.err;
  EXPECT_EQ(Lines(run.out).size(), 4u) << run.out;
  EXPECT_NE(run.err.find("stopped: the output is partial"), std::string::npos) << run.err;
}

// Ctrl-C while a large result is written (sorted concordance lines, a word
// list, a saved concordance shown again) ends the writing at once, says so,
// and reports no write error for the write it interrupted.
TEST(Corpus, CtrlCStopsWritingALargeResult) {
  TempFolder folder;
  constexpr int kLines = 100000;
  std::string text;
  for (int k = 0; k < kLines; ++k) text += "A cat w" + std::to_string(k) + " sat.\n";
  const std::string file = folder.Write("cats.txt", text);
  const std::string saved = folder.Path("cats.cnc");
  ASSERT_EQ(RunVt7({"concord", "cat", "--save", saved, "--format", "tsv", file}).status, 0);
  const std::vector<std::string> cases[] = {
      {"concord", "cat", "--sort", "R1", "--format", "tsv", file},
      {"wordlist", "--format", "tsv", file},
      {"show", saved, "--format", "tsv"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(args[0]);
    TProcess vt7(args);
    std::string line;
    ASSERT_TRUE(vt7.ReadLine(line));  // writing has begun; the pipe fills up
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    vt7.Signal(SIGINT);
    const TRun run = vt7.Finish();
    EXPECT_EQ(run.status, 130) << run.err;
    EXPECT_LT(Lines(run.out).size(), size_t(kLines / 4));
    EXPECT_NE(run.err.find("stopped: the output is partial"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("write"), std::string::npos) << run.err;
  }
}

// Ctrl-C while lists are still reading: the lists of what was read, and a
// note that they are partial.
TEST(Corpus, CtrlCWhileReadingListsWhatWasRead) {
  TempFolder folder;
  const std::string first = folder.Write("first.txt", "One cat. Two cats.\n");
  const std::string waiting = folder.Path("waiting.txt");
  ASSERT_EQ(mkfifo(waiting.c_str(), 0600), 0);
  const struct {
    std::vector<std::string> args;
    std::vector<std::string> lines;
  } cases[] = {
      {{"wordlist", "--format", "tsv", "--sort", "alpha", "--jobs", "1", first, waiting},
       {"word\tfrequency\tpercent\ttexts", "cat\t1\t25.0000\t1", "cats\t1\t25.0000\t1",
        "one\t1\t25.0000\t1", "two\t1\t25.0000\t1"}},
      {{"sentences", "--jobs", "1", first, waiting}, {"One cat.", "Two cats."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0]);
    TProcess vt7(c.args);
    // The program has opened the pipe, after the first text, once a writer
    // can open it without waiting. (With one job the first text is counted
    // by then; a text read ahead but not yet taken is dropped at a stop.)
    int writer = -1;
    for (int tries = 0; tries < 1000 && writer < 0; ++tries) {
      writer = open(waiting.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (writer < 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_GE(writer, 0);
    vt7.Signal(SIGINT);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    close(writer);  // the pipe ends, should the signal not have reached its read
    const TRun run = vt7.Finish();
    EXPECT_EQ(run.status, 130) << run.err;
    EXPECT_EQ(Lines(run.out), c.lines);
    EXPECT_NE(run.err.find("stopped: the output is partial"), std::string::npos) << run.err;
  }
}

// What a run leaves out it says, as warnings: a link to a folder, an
// archive within an archive, and a word to avoid written inside a phrase.
TEST(Corpus, WhatIsLeftOutIsSaid) {
  TempFolder folder;
  folder.Write("texts/a.txt", "A lovely cat and a loving dog.\n");
  folder.Write("elsewhere/b.txt", "Lovely.\n");
  folder.Symlink(folder.Path("elsewhere"), "texts/linked");
  {
    Platform::TArchive zip;
    ASSERT_TRUE(zip.Create(folder.Path16("texts/z.zip")));
    ASSERT_TRUE(zip.AddEntry(u"inner.zip", "PK\x03\x04"));
    ASSERT_TRUE(zip.AddEntry(u"c.txt", "Love.\n"));
    ASSERT_TRUE(zip.Close());
  }
  const TRun run = RunVt7({"concord", "--count", "lov* ~lovely", folder.Path("texts")});
  EXPECT_EQ(run.out, "lov* ~lovely\t0\ntotal\t0\n");
  for (const std::string& said :
       {"vt7: warning: " + folder.Path("texts/linked") + ": a link to a folder, not followed\n",
        "vt7: warning: " + folder.Path("texts/z.zip") +
            ": member \"inner.zip\" is an archive within the archive, not opened\n",
        std::string("vt7: warning: \"lov* ~lovely\": \"~\" inside a phrase is sought as typed; a "
                    "word to avoid is an alternative of its own: lov*/~lovely\n")})
    EXPECT_NE(run.err.find(said), std::string::npos) << said << "\n" << run.err;
  // Written as alternatives, the word to avoid works.
  EXPECT_EQ(RunVt7({"concord", "--count", "lov*/~lovely", folder.Path("texts")}).out,
            "lov*\t2\ntotal\t2\n");
}

TEST(Lists, WordsSequencesSentencesAndFiles) {
  TempFolder folder;
  const std::string a =
      folder.Write("a.txt", "The cat saw the dog. The dog ran!\n\nDon't run, the cat said.\n");
  const std::string b = folder.Write("b.txt", "THE END\n");
  const std::string quotes =
      folder.Write("quotes.txt",
                   "Er ging. \u00bbKomm\u00ab, sagte sie. Han gick. \u201dKom\u201d, sa hon. "
                   "\u00ab Viens ! \u00bb Elle est partie.\n");
  const struct {
    std::vector<std::string> args;
    std::vector<std::string> lines;
  } cases[] = {
      {{"wordlist", "--format", "tsv", "--min-freq", "2", a, b},
       {"word\tfrequency\tpercent\ttexts", "the\t5\t31.2500\t2", "cat\t2\t12.5000\t1",
        "dog\t2\t12.5000\t1"}},
      {{"wordlist", "--format", "tsv", "--case-sensitive", "--sort", "alpha", "--min-freq", "2", a,
        b},
       {"word\tfrequency\tpercent\ttexts", "The\t2\t12.5000\t1", "cat\t2\t12.5000\t1",
        "dog\t2\t12.5000\t1", "the\t2\t12.5000\t1"}},
      {{"wordlist", "--format", "tsv", "--min-len", "4", a, b},
       {"word\tfrequency\tpercent\ttexts", "said\t1\t6.2500\t1"}},
      // Sequences stay within sentences.
      {{"ngrams", "-n", "2", "--format", "tsv", "--min-freq", "2", a, b},
       {"word\tfrequency\tpercent\ttexts", "the cat\t2\t16.6667\t1", "the dog\t2\t16.6667\t1"}},
      {{"sentences", a}, {"The cat saw the dog.", "The dog ran!", "Don't run, the cat said."}},
      // A closing mark glued to the next word opens it (German, Swedish);
      // one that white space follows closes its sentence (French).
      {{"sentences", quotes},
       {"Er ging.", "\u00bbKomm\u00ab, sagte sie.", "Han gick.", "\u201dKom\u201d, sa hon.",
        "\u00ab Viens ! \u00bb", "Elle est partie."}},
      {{"sentences", "--min-length", "15", a},
       {"The cat saw the dog.", "Don't run, the cat said."}},
  };
  for (const auto& c : cases) {
    const TRun run = RunVt7(c.args);
    SCOPED_TRACE(c.args.front() + "\n" + run.err);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(Lines(run.out), c.lines);
  }
}

// A long text of mixed sentences, spaces and line breaks, read in many
// pieces: the sentences the reader plants agree with the library's
// splitter, and its word count with white-space tokens.
TEST(Lists, MixedTextSentencesAndWordsAgree) {
  const char* pieces[] = {"The cat sat.",
                          "Dr. smith came.",
                          "It cost 3.5 dollars!",
                          "\u201cReally?\u201d she asked.",
                          "He left (at once.)",
                          "Was it 1,000?",
                          "\"Yes.\"",
                          "\u00c9t\u00e9 arriva;",
                          "\u03bb\u03cc\u03b3\u03bf\u03c2 word,",
                          "\u0421\u043b\u043e\u0432\u043e here.",
                          "so\u00a0many\u2003spaces",
                          "don't stop",
                          "e.g. this one."};
  const char* gaps[] = {" ", "  ", "\t", "\n", "\r\n", "\n\n", "\r\n\r\n", " \u2028 ", " \n \n "};
  std::mt19937 random(5);
  std::string text;
  int64_t tokens = 0;
  while (text.size() < 300000) {
    const std::string piece = pieces[random() % std::size(pieces)];
    text += piece;
    text += gaps[random() % std::size(gaps)];
  }
  // White-space tokens: the gaps and the spaces inside the pieces split them.
  const std::u16string units = Platform::FromUtf8(text);
  bool white = true;
  for (char16_t c : units) {
    const bool w = c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0xA0 ||
                   c == 0x2003 || c == 0x2028;
    tokens += white && !w;
    white = w;
  }
  TempFolder folder;
  for (const char* rule : {"auto", "lines"}) {
    SCOPED_TRACE(rule);
    const std::string file = folder.Write("mixed.txt", text);
    const TRun sentences = RunVt7({"sentences", "--paragraphs", rule, file});
    const TRun count = RunVt7({"concord", "--count", "--paragraphs", rule, "cat", file});
    ASSERT_EQ(sentences.status, 0) << sentences.err;
    const std::string said = "1 texts, " + std::to_string(tokens) + " words, " +
                             std::to_string(Lines(sentences.out).size()) + " sentences";
    EXPECT_NE(count.err.find(said), std::string::npos) << said << "\n" << count.err;
  }
}

// Words are told apart by every unit, whatever their length or script:
// words that agree in their first sixteen units, words of exactly sixteen,
// non-ASCII words in mixed case, and a last word with nothing after it.
TEST(Lists, WordsOfEveryLengthAndScript) {
  const std::string same16 = "abcdefghijklmnop";  // sixteen units
  const struct {
    std::string text;
    std::vector<std::string> lines;  // after the header, alphabetically
  } cases[] = {
      {same16 + "q " + same16 + "r " + same16 + "Q. " + same16 + " " + same16.substr(0, 15),
       {"abcdefghijklmno\t1", same16 + "\t1", same16 + "q\t2", same16 + "r\t1"}},
      {"\xc3\x89t\xc3\xa9 \xc3\xa9t\xc3\xa9 ETE \xce\x9b\xcf\x8c\xce\xb3\xce\xbf\xcf\x82 "
       "\xce\xbb\xcf\x8c\xce\xb3\xce\xbf\xcf\x82 Slovo",
       {"ete\t1", "slovo\t1", "\xc3\xa9t\xc3\xa9\t2",
        "\xce\xbb\xcf\x8c\xce\xb3\xce\xbf\xcf\x82\t2"}},
      {"A a b", {"a\t2", "b\t1"}},
      {std::string(40, 'x') + " " + std::string(39, 'x') + "y " + std::string(40, 'X'),
       {std::string(40, 'x') + "\t2", std::string(39, 'x') + "y\t1"}},
  };
  TempFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string file = folder.Write("words.txt", c.text);
    const TRun run = RunVt7({"wordlist", "--sort", "alpha", "--format", "tsv", file});
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> got;
    for (const std::string& line : Lines(run.out)) {
      const std::vector<std::string> f = Fields(line);
      if (f[0] != "word") got.push_back(f[0] + "\t" + f[1]);
    }
    EXPECT_EQ(got, c.lines);
  }
}

// Markup is no part of any word, wherever a tag falls: across the pieces
// a text is read in and near the ends of its chunks. Each case counts the
// words of a long text whose tags are shifted by a growing gap.
TEST(Lists, WordsLeaveOutMarkupInLongTexts) {
  constexpr int kRepeats = 4000;  // about 4 million units: several chunks
  const std::string long_tag = "<x" + std::string(300, 'y') + ">";
  std::string text;
  for (int k = 0; k < kRepeats; ++k)
    text += "cat<head>Dog</head>" + std::string(size_t(k % 29), ' ') + long_tag +
            " bird[note]owl " + std::string(700, 'z') + "\n" + std::string(size_t(k % 3), '\n');
  const std::string long_word = "x" + std::string(300, 'y');
  const struct {
    std::vector<std::string> options;
    std::vector<std::string> words;  // those of the list, alphabetically
  } cases[] = {
      {{}, {"bird", "cat", "dog", "note", "owl", long_word}},
      {{"--tags", "<>"}, {"bird", "cat", "dog", "note", "owl"}},
      {{"--tags", "<>", "--max-tag-length", "100"},
       {"bird", "cat", "dog", "note", "owl", long_word}},
      {{"--tags", "[]"}, {"bird", "cat", "dog", "owl", long_word}},
      {{"--tags", "xy"}, {"bird", "cat", "dog", "note", "owl", std::string(299, 'y')}},  // letters
  };
  TempFolder folder;
  const std::string file = folder.Write("tagged.txt", text);
  for (const auto& c : cases) {
    std::vector<std::string> args = {"wordlist", "--sort", "alpha", "--format", "tsv"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back(file);
    const TRun run = RunVt7(args);
    SCOPED_TRACE(c.options.empty() ? "no tags" : c.options[1]);
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> want = {"word\tfrequency\ttexts"};
    std::vector<std::string> words = c.words;
    words.push_back(std::string(700, 'z'));
    for (const std::string& word : words)
      want.push_back(word + "\t" + std::to_string(kRepeats) + "\t1");
    std::vector<std::string> got;
    for (const std::string& line : Lines(run.out)) {
      const std::vector<std::string> f = Fields(line);
      got.push_back(f[0] + "\t" + f[1] + "\t" + f[3]);
    }
    EXPECT_EQ(got, want);
  }
}

// Entries of equal frequency go alphabetically as whole texts, a word that
// is the start of another first ("a bc" before "ab c").
TEST(Lists, EqualFrequenciesInTextOrder) {
  TempFolder folder;
  const std::string file = folder.Write("t.txt", "Ab c. A bc. Ab c. A bc. Zz a.\n");
  const TRun run = RunVt7({"ngrams", "-n", "2", "--format", "tsv", file});
  EXPECT_EQ(Lines(run.out),
            (std::vector<std::string>{"word\tfrequency\tpercent\ttexts", "a bc\t2\t40.0000\t1",
                                      "ab c\t2\t40.0000\t1", "zz a\t1\t20.0000\t1"}));
}

// The floor command decodes and counts, one line per encoding.
TEST(Lists, DecodeReportsEachEncoding) {
  TempFolder folder;
  const std::string a = folder.Write("a.txt", "caf\xc3\xa9 ok\n");  // UTF-8: 8 units
  const std::string b = folder.Write("b.txt", std::string("\xff\xfe"
                                                          "a\0b\0",
                                                          6));  // UTF-16LE
  const TRun run = RunVt7({"decode", a, b});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 3u) << run.out;
  EXPECT_EQ(lines[0], "encoding\ttexts\tbytes\tunits\tseconds\tMB/s");
  EXPECT_EQ(Fields(lines[1])[0] + " " + Fields(lines[1])[2] + " " + Fields(lines[1])[3],
            "UTF-16LE 6 2");
  EXPECT_EQ(Fields(lines[2])[0] + " " + Fields(lines[2])[2] + " " + Fields(lines[2])[3],
            "UTF-8 9 8");
}

// Each total says what it counts: the concordance's words are runs between
// white space (as hits are numbered), the lists' tokens runs of letters and
// digits, or sequences, and the lists give their types too.
TEST(Lists, TotalsSayWhatTheyCount) {
  TempFolder folder;
  const std::string file = folder.Write("t.txt", "Don't stop. It's 3.5 km, don't.\n");
  const struct {
    std::vector<std::string> args;
    std::string said;
  } cases[] = {
      {{"concord", "--count", "km", file},
       "vt7: 1 texts, 6 words, 2 sentences, 1 paragraphs (words: runs between white space, as "
       "hits are numbered)\n"},
      {{"wordlist", file},
       "vt7: 1 texts, 10 tokens of 8 types (words: runs of letters and digits)\n"},
      {{"wordlist", "--min-freq", "2", file},
       "vt7: 1 texts, 10 tokens of 8 types (words: runs of letters and digits)\n"},
      {{"ngrams", "-n", "3", file},
       "vt7: 1 texts, 6 tokens of 6 types (sequences of 3 words within sentences)\n"},
  };
  for (const auto& c : cases) {
    const TRun run = RunVt7(c.args);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, c.said) << c.args[0];
  }
}

TEST(Lists, SampleCorpusSentencesAgreeWithTheConcordance) {
  const TRun sentences = RunVt7({"sentences"});
  const TRun count = RunVt7({"concord", "--count", "the"});
  const std::string said = " " + std::to_string(Lines(sentences.out).size()) + " sentences";
  EXPECT_NE(count.err.find(said), std::string::npos) << said << "\n" << count.err;
}

}  // namespace
}  // namespace vt7_test
