// Reading chosen texts into segmented chunks: long texts cut only where a
// sentence begins, the same chunks on one thread or two, encodings, marked
// up pages, documents and archive members, texts that cannot be read, and
// the stop request.
#include "files/Corpus_reading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "../support/Temp_folder.h"
#include "environment/Mykpsmall.h"
#include "platform/Archive.h"
#include "platform/Unicode_strings.h"

namespace {

using Corpus_input::TCorpusOptions;
using Corpus_input::TInputFile;
using Corpus_reading::TTextChunk;

// Describes a plain file on disk: its name is the path converted to UTF-16 and its kind comes from
// the extension. Member and size keep their defaults.
TInputFile FileOf(const std::string& path) {
  TInputFile input;
  input.path = path;
  input.name = Platform::FromUtf8(path);
  input.kind = Corpus_input::KindOf(input.name);
  return input;
}

// The chunk fields compared between runs with different job counts. The defaulted == lets whole
// vectors of these be compared.
struct TChunkInfo {
  int32_t file_index;
  size_t size;
  int64_t base_offset;
  bool first, last;
  // The number of sentence-start markers in the chunk.
  int32_t sentences;
  bool operator==(const TChunkInfo&) const = default;
};

// What a run read: each text's units as read (inserted ones left out),
// the chunks, and the problems.
struct TRead {
  std::map<int32_t, std::u16string> texts;
  std::vector<TChunkInfo> chunks;
  std::vector<std::u16string> warnings, errors;
  int64_t read = 0;
};

// A type counts as white space only if its marker bit is clear and a white-space bit is set, so
// markers are excluded whatever their other bits hold.
bool IsWhite(uint16_t type) {
  return (type & Bare_assemb3::kMarkerBit) == 0 && (type & Bare_assemb3::kWhiteSpaceMask) != 0;
}

// Rebuilds each file's text from its chunks, keyed by file index. Units that the reader inserted
// are skipped, so the result should equal the file's content as decoded.
TRead ReadAll(const std::vector<TInputFile>& inputs, TCorpusOptions options = {}) {
  TRead r;
  Corpus_input::TProblemSink sink{[&](const std::u16string& m) { r.warnings.push_back(m); },
                                  [&](const std::u16string& m) { r.errors.push_back(m); }};
  r.read = Corpus_reading::ReadInputs(
      inputs, options,
      [&](const TTextChunk& chunk) {
        std::u16string& text = r.texts[chunk.file_index];
        // Offset 0 of each chunk must map to the length gathered so far for that file. This holds
        // only if a file's chunks arrive in order, with no gap and no overlap.
        EXPECT_EQ(chunk.OriginalOffset(0), int64_t(text.size()));
        for (size_t p = 0; p < chunk.size; ++p)
          if (!chunk.IsInserted(p)) text.push_back(chunk.units()[p]);
        r.chunks.push_back({chunk.file_index, chunk.size, chunk.base_offset, chunk.first,
                            chunk.last, chunk.markers[Bare_assemb3::kSentenceStart]});
        // A chunk that goes on from another starts with white space
        // followed by a segment marker, or, in a long stretch without
        // any, by a word; the one before ends in no white space.
        if (!chunk.first && chunk.size > 1) {
          EXPECT_TRUE(IsWhite(chunk.types()[0]));
          EXPECT_TRUE((chunk.types()[1] & Bare_assemb3::kMarkerBit) != 0 ||
                      !IsWhite(chunk.types()[1]));
        }
        // A chunk that is followed by another must not end in white space, so any white space at a
        // cut moves to the start of the next chunk.
        if (!chunk.last && chunk.size > 0) {
          EXPECT_FALSE(IsWhite(chunk.types()[chunk.size - 1]));
        }
      },
      sink, {});
  return r;
}

TEST(CorpusReading, LongTextsAreCutAtSentenceStartsAlikeOnOneThreadOrTwo) {
  vt7_test::TempFolder folder;
  std::string text;
  // Each line is one sentence ending in "\n", repeated until the text holds at least three chunks'
  // worth of units. The short second file checks that file indexes stay apart.
  for (int i = 0; text.size() < 3 * Corpus_reading::TTextReader::kChunkUnits; ++i)
    text += "Sentence number " + std::to_string(i) + " runs on for a while.\n";
  const std::vector<TInputFile> inputs = {FileOf(folder.Write("long.txt", text)),
                                          FileOf(folder.Write("short.txt", "One. Two."))};
  TCorpusOptions options;
  options.jobs = 1;
  const TRead one = ReadAll(inputs, options);
  options.jobs = 2;
  const TRead two = ReadAll(inputs, options);
  EXPECT_EQ(one.read, 2);
  EXPECT_EQ(one.texts.at(0), Platform::FromUtf8(text));
  EXPECT_EQ(one.texts.at(1), u"One. Two.");
  // The long text gives at least three chunks and the short one gives one more.
  ASSERT_GE(one.chunks.size(), 4u);
  EXPECT_TRUE(one.chunks.front().first);
  // Identical chunk boundaries for one and two jobs show that cuts depend on the text, not on
  // thread scheduling.
  EXPECT_EQ(one.chunks == two.chunks, true);
  EXPECT_EQ(one.texts, two.texts);
  int64_t sentences = 0;
  for (const TChunkInfo& c : one.chunks)
    if (c.file_index == 0) sentences += c.sentences;
  // Every line starts one sentence, so the markers summed over file 0 must equal the line count. A
  // marker lost or counted twice at a cut would change the sum.
  EXPECT_EQ(sentences, int64_t(std::count(text.begin(), text.end(), '\n')));
}

// A text with no sentence or paragraph start (one long line of words) is
// still cut into chunks of bounded size, between words, and read whole.
TEST(CorpusReading, ALongStretchWithoutSentencesIsCutBetweenWords) {
  vt7_test::TempFolder folder;
  std::string text;
  // The text is words with no sentence punctuation, up to two and a half times the longest uncut
  // stretch. For example, i=0 adds "  word0" with two spaces and i=1 adds " w1"; every seventh
  // word gets the double space.
  for (int i = 0; text.size() < 5 * Text_segmenting::kLongestUncutStretch / 2; ++i)
    text += (i % 7 == 0 ? "  word" : " w") + std::to_string(i);
  const std::vector<TInputFile> inputs = {FileOf(folder.Write("line.txt", text))};
  TCorpusOptions options;
  options.jobs = 1;
  const TRead one = ReadAll(inputs, options);
  options.jobs = 2;
  const TRead two = ReadAll(inputs, options);
  EXPECT_EQ(one.texts.at(0), Platform::FromUtf8(text));
  ASSERT_GE(one.chunks.size(), 2u);
  for (const TChunkInfo& c : one.chunks)
    EXPECT_LE(c.size, Text_segmenting::kLongestUncutStretch + 65536);
  EXPECT_EQ(one.chunks == two.chunks, true);
}

TEST(CorpusReading, EncodingsMarkupDocumentsAndMembers) {
  vt7_test::TempFolder folder;
  // A little-endian UTF-16 text with byte-order mark, made by following each byte of the
  // single-byte string with a zero byte.
  std::string utf16 = "\xFF\xFE";
  for (char c : std::string("caf\xE9 au lait")) utf16 += c, utf16 += '\0';
  Platform::TArchive zip;
  ASSERT_TRUE(zip.Create(folder.Path16("z.zip")));
  ASSERT_TRUE(zip.AddEntry(u"m.txt", "member text", 0));
  ASSERT_TRUE(zip.Close());
  // A member input is built by hand: the path is the archive, the name gets the member's name
  // appended, and the member index is 0. The kind is set directly rather than taken from the
  // archive's name.
  TInputFile member = FileOf(folder.Path("z.zip"));
  member.name += u"/m.txt";
  member.member = 0;
  member.kind = Corpus_input::TTextKind::kPlain;
  const std::vector<TInputFile> inputs = {
      FileOf(folder.Write("le.txt", utf16)),
      FileOf(folder.Write("cp.txt", "caf\xE9 au lait")),
      FileOf(folder.Write("p.html",
                          "<html><script>var x;</script><p>caf&eacute; <b>au</b> "
                          "lait</p></html>")),
      FileOf(folder.Write("d.xml", "<doc><head>Title</head><p>x &amp; y</p></doc>")),
      FileOf(std::string(VT7_SOURCE_DIR) + "/data/corpus/river_trust_report.docx"),
      member};
  const TRead r = ReadAll(inputs);
  EXPECT_TRUE(r.errors.empty());
  EXPECT_EQ(r.texts.at(0), u"caf\u00e9 au lait");
  EXPECT_EQ(r.texts.at(1), u"caf\u00e9 au lait");
  const std::u16string html = r.texts.at(2);
  // Script content is dropped, the entity becomes é, and text split by <b> tags is still found.
  EXPECT_EQ(html.find(u"var x"), std::u16string::npos);
  EXPECT_NE(html.find(u"caf\u00e9"), std::u16string::npos);
  EXPECT_NE(html.find(u"lait"), std::u16string::npos);
  EXPECT_NE(r.texts.at(3).find(u"x & y"), std::u16string::npos);
  EXPECT_NE(r.texts.at(4).find(u"river"), std::u16string::npos);
  EXPECT_EQ(r.texts.at(5), u"member text");
}

TEST(CorpusReading, MarkedUpPagesGiveTheirText) {
  // Plain tags become a space, as around "b". head and section tags are kept as written, and
  // entities are decoded, even when they spell a tag.
  EXPECT_EQ(Corpus_reading::XmlText(u"<a>b</a><head>H</head><section n=\"1\">&lt;x&gt;"),
            u" b <head>H</head><section n=\"1\"><x>");
  const std::u16string html =
      Corpus_reading::HtmlText(u"<style>p{}</style><h1>Top</h1>A<br>B &amp; C<SCRIPT>x</SCRIPT>");
  EXPECT_EQ(html.find(u"p{}"), std::u16string::npos);
  // No 'x' anywhere shows that the upper-case SCRIPT element is dropped as well.
  EXPECT_EQ(html.find(u'x'), std::u16string::npos);
  EXPECT_NE(html.find(u"B & C"), std::u16string::npos);
  EXPECT_NE(html.find(u"Top"), std::u16string::npos);
  // Table cells and rows stay apart, as the page shows them.
  const struct {
    std::u16string_view page, text;
  } pages[] = {
      {u"<table><tr><td>cat</td><TD>dog</TD></tr><tr><th>a</th><th>b</th></tr></table>",
       u"cat\tdog\t\r\na\tb\t\r\n"},
      {u"one<hr>two<hr/>three", u"one\r\ntwo\r\nthree"},
  };
  for (const auto& p : pages)
    EXPECT_EQ(Corpus_reading::HtmlText(std::u16string(p.page)), p.text) << Platform::ToUtf8(p.page);
}

TEST(CorpusReading, UnreadableTextsAreReportedAndReadingGoesOn) {
  vt7_test::TempFolder folder;
  TInputFile missing = FileOf(folder.Path("missing.txt"));
  // This input names the temporary folder itself, and the folder is made to exist, so it is
  // reported as a folder rather than as missing.
  TInputFile dir = FileOf(folder.Path());
  std::filesystem::create_directories(folder.Path());
  const std::vector<TInputFile> inputs = {
      FileOf(folder.Write("bin.txt", std::string("\0\1\2\0\0\7", 6))), missing, dir,
      FileOf(folder.Write("ok.txt", "fine"))};
  for (int32_t jobs : {1, 2}) {
    TCorpusOptions options;
    options.jobs = jobs;
    const TRead r = ReadAll(inputs, options);
    // Only ok.txt counts as read. The binary file is a warning rather than an error, and the
    // reports are the same with one job or two.
    EXPECT_EQ(r.read, 1);
    ASSERT_EQ(r.warnings.size(), 1u);
    EXPECT_EQ(r.warnings[0], inputs[0].name + u": binary file skipped");
    ASSERT_EQ(r.errors.size(), 2u);
    EXPECT_TRUE(r.errors[0].starts_with(missing.name + u": "));
    EXPECT_EQ(r.errors[1], dir.name + u": is a folder");
    // Texts are keyed by position in inputs, so ok.txt is index 3.
    EXPECT_EQ(r.texts.at(3), u"fine");
  }
}

TEST(CorpusReading, NothingIsReadOnceTheStopRequestIsSet) {
  vt7_test::TempFolder folder;
  const std::vector<TInputFile> inputs = {FileOf(folder.Write("a.txt", "text"))};
  // panic_mode is global, so it is put back right after reading. EXPECT failures do not return
  // early, so the reset still runs.
  Mykpsmall::panic_mode.store(Mykpsmall::panic_stop);
  const TRead r = ReadAll(inputs);
  Mykpsmall::panic_mode.store(Mykpsmall::panic_no_panic);
  EXPECT_EQ(r.read, 0);
  EXPECT_TRUE(r.chunks.empty());
}

// Several texts at once: what each chunk gave is taken on the calling
// thread in corpus order, with the calls around each text and the problem
// reports where one thread puts them; HTML is read on the calling thread,
// the workers never run the yield hook, and a failure on a worker comes
// back where its text stands.
struct TChunkGave final : Corpus_reading::TOutcome {
  std::string what;
  size_t bytes = 0;  // as reported: 0 for the text's size
  // An outcome reports the size it was given, or the length of its description when none was set.
  size_t Bytes() const override { return bytes != 0 ? bytes : what.size(); }
};

struct TAtOnceRun {
  std::vector<std::string> events;
  std::vector<int32_t> workers;  // by chunk taken
  int64_t read = 0;
  bool yielded_off_thread = false;
};

// Runs ReadInputsAtOnce and records, in the order taken, each text's start and end, each chunk's
// description, and each report. A chunk of the file named failing throws on the worker. The
// exception is caught here and recorded as the last event.
TAtOnceRun ReadAtOnce(const std::vector<TInputFile>& inputs, int32_t jobs,
                      const std::string& failing = "", size_t outcome_bytes = 0) {
  TAtOnceRun r;
  const std::thread::id caller = std::this_thread::get_id();
  // The yield hook is global: it notes any call made off the calling thread and is reset before
  // returning.
  Mykpsmall::AYieldProcessProc = [&] {
    if (std::this_thread::get_id() != caller) r.yielded_off_thread = true;
  };
  auto name = [](const TInputFile& f) { return std::filesystem::path(f.path).filename().string(); };
  Corpus_input::TProblemSink sink{
      [&](const std::u16string& m) { r.events.push_back("warning " + Platform::ToUtf8(m)); },
      [&](const std::u16string& m) { r.events.push_back("error " + Platform::ToUtf8(m)); }};
  auto describe = [&](const TTextChunk& chunk) {
    if (name(*chunk.file) == failing) throw std::runtime_error("failed in " + failing);
    return name(*chunk.file) + " chunk of " + std::to_string(chunk.size) + " from " +
           std::to_string(chunk.base_offset) + (chunk.last ? " last" : "");
  };
  // The start and end calls for each text must run on the calling thread.
  auto around = [&](const TInputFile& f, const Corpus_reading::TTextReader&, bool starting) {
    EXPECT_EQ(std::this_thread::get_id(), caller);
    r.events.push_back((starting ? "start " : "end ") + name(f));
  };
  TCorpusOptions options;
  options.jobs = jobs;
  try {
    r.read = Corpus_reading::ReadInputsAtOnce(
        inputs, options, jobs,
        [&](int32_t worker, const TTextChunk& chunk) {
          auto gave = std::make_unique<TChunkGave>();
          // The worker number goes first so the taker can split it off: stoi reads the leading
          // digits and the event is the rest after the first space.
          gave->what = std::to_string(worker) + " " + describe(chunk);
          gave->bytes = outcome_bytes;
          return std::unique_ptr<Corpus_reading::TOutcome>(std::move(gave));
        },
        [&](Corpus_reading::TOutcome& outcome) {
          // Outcomes must be taken on the calling thread.
          EXPECT_EQ(std::this_thread::get_id(), caller);
          const std::string& what = static_cast<TChunkGave&>(outcome).what;
          r.workers.push_back(std::stoi(what));
          r.events.push_back(what.substr(what.find(' ') + 1));
        },
        sink, around);
  } catch (const std::runtime_error& e) {
    // The worker's exception comes back out of ReadInputsAtOnce on the calling thread.
    r.events.push_back(std::string("raised ") + e.what());
  }
  Mykpsmall::AYieldProcessProc = nullptr;
  return r;
}

TEST(CorpusReading, SeveralTextsAtOnceAreTakenInCorpusOrder) {
  vt7_test::TempFolder folder;
  std::string long_text;
  // The long text is over two chunks' worth, so it gives at least three chunks. The ASSERT below
  // checks this.
  while (long_text.size() < 2 * Corpus_reading::TTextReader::kChunkUnits + 1000)
    long_text += "A sentence that runs on. ";
  // Plain texts are mixed with a page, a missing file (an error) and a binary file (a warning), so
  // reports must interleave with chunks in corpus order.
  const std::vector<TInputFile> inputs = {
      FileOf(folder.Write("a.txt", "First text.")),
      FileOf(folder.Write("long.txt", long_text)),
      FileOf(folder.Write("b.htm", "<p>A page.</p>")),
      FileOf(folder.Path("missing.txt")),
      FileOf(folder.Write("bin.txt", std::string("\0\1\2\0\0\7", 6))),
      FileOf(folder.Write("c.txt", "Third text.")),
      FileOf(folder.Write("d.txt", "Last text.")),
  };
  // One thread's order, from the reader that takes one text at a time.
  std::vector<std::string> expected;
  {
    TCorpusOptions options;
    options.jobs = 1;
    Corpus_input::TProblemSink sink{
        [&](const std::u16string& m) { expected.push_back("warning " + Platform::ToUtf8(m)); },
        [&](const std::u16string& m) { expected.push_back("error " + Platform::ToUtf8(m)); }};
    Corpus_reading::ReadInputs(
        inputs, options,
        [&](const TTextChunk& chunk) {
          expected.push_back(std::filesystem::path(chunk.file->path).filename().string() +
                             " chunk of " + std::to_string(chunk.size) + " from " +
                             std::to_string(chunk.base_offset) + (chunk.last ? " last" : ""));
        },
        sink,
        [&](const TInputFile& f, const Corpus_reading::TTextReader&, bool starting) {
          expected.push_back((starting ? "start " : "end ") +
                             std::filesystem::path(f.path).filename().string());
        });
  }
  ASSERT_GE(std::count_if(expected.begin(), expected.end(),
                          [](const std::string& e) { return e.starts_with("long.txt chunk"); }),
            3);
  for (int32_t jobs : {1, 2, 3}) {
    SCOPED_TRACE(jobs);
    const TAtOnceRun r = ReadAtOnce(inputs, jobs);
    // Five texts are read: everything except the missing and binary files.
    EXPECT_EQ(r.read, 5);
    EXPECT_EQ(r.events, expected);
    EXPECT_FALSE(r.yielded_off_thread);
    size_t taken = 0;
    for (const std::string& e : r.events) {
      if (e.find(" chunk of ") == std::string::npos) continue;
      const int32_t worker = r.workers.at(taken++);
      // Worker 0 is the calling thread.
      if (e.starts_with("b.htm"))
        EXPECT_EQ(worker, 0);  // the calling thread extracts a page's text
      else
        EXPECT_TRUE(worker >= 1 && worker <= jobs) << e << " on " << worker;
    }
  }
  // A failure on a worker: the texts before it taken, then raised.
  const TAtOnceRun failed = ReadAtOnce(inputs, 2, "c.txt");
  ASSERT_FALSE(failed.events.empty());
  EXPECT_EQ(failed.events.back(), "raised failed in c.txt");
  const auto c_starts = std::find(expected.begin(), expected.end(), "start c.txt");
  EXPECT_EQ(std::vector<std::string>(failed.events.begin(), failed.events.end() - 1),
            std::vector<std::string>(expected.begin(), c_starts + 1));
}

// Workers wait when what they gave fills the room for outcomes not yet
// taken, however much one outcome holds; every outcome is still taken, in
// corpus order.
TEST(CorpusReading, OutcomesThatFillTheRoomAreStillAllTakenInCorpusOrder) {
  vt7_test::TempFolder folder;
  std::vector<TInputFile> inputs;
  std::vector<std::string> expected;
  for (int k = 0; k < 12; ++k) {
    std::string text;
    // Texts 1, 5 and 9 each span more than two chunks, and the others grow by 40 units per k. For
    // example, k=0 needs 10 bytes, so one "Words go on. " of 13 bytes is written.
    const size_t units =
        (k % 4 == 1 ? 2 * Corpus_reading::TTextReader::kChunkUnits : 0) + 40 * size_t(k);
    while (text.size() < units + 10) text += "Words go on. ";
    const std::string name = "t" + std::to_string(10 + k) + ".txt";
    inputs.push_back(FileOf(folder.Write(name, text)));
    // FileOf leaves size unset, so here it is given the byte length written.
    inputs.back().size = int64_t(text.size());
  }
  // The outcome sizes tried are the description's own size, half the room for untaken outcomes,
  // and the whole room, where a single outcome fills it.
  for (size_t bytes : {size_t(0), Corpus_reading::kAheadBytes / 2, Corpus_reading::kAheadBytes}) {
    SCOPED_TRACE(bytes);
    const TAtOnceRun one = ReadAtOnce(inputs, 1);
    const TAtOnceRun two = ReadAtOnce(inputs, 2, "", bytes);
    EXPECT_EQ(two.read, 12);
    // However full the room gets, two workers must give the same events in the same order as one.
    EXPECT_EQ(two.events, one.events);
  }
}

}  // namespace
