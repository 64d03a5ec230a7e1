/*
 * Exercises the log writer against a real file in a temporary folder. Before each test, the
 * LogTest fixture points the log at run.log, switches logging on and picks a tool. TearDown puts
 * the observer, switch, file name and tool back to their defaults, so global state does not leak
 * into later tests. Contents reads the file's raw bytes, notes whether they open with the FF FE
 * byte order mark, and decodes the rest as little-endian UTF-16, so each check compares plain
 * text. Expected prefixes come from LogPrefix of the current tool rather than from literals.
 */
#include "environment/Logging_utilities.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "../support/Temp_folder.h"
#include "environment/My_types.h"
#include "platform/Unicode_strings.h"

namespace Logging_utilities {
namespace {

namespace fs = std::filesystem;
using My_types_mini::current_tool_var;

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = dir_ / "run.log";
    // path_ must be set first, because the log file name is built from it.
    SetLogFilename(Platform::FromUtf8(path_.string()));
    keeping_log = true;
    current_tool_var = My_types_mini::tt_kwicer;
  }
  void TearDown() override {
    // The observer is cleared first, since a lambda left here would still hold references to
    // locals of a finished test.
    log_observer = nullptr;
    keeping_log = false;
    SetLogFilename(u"");
    // tt_hub is the starting value that the tool-name tests expect to see.
    current_tool_var = My_types_mini::tt_hub;
  }

  // The file's bytes, checked for the mark and decoded.
  std::u16string Contents(bool* has_mark = nullptr) const {
    std::ifstream in(path_, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // Only a file that starts with the two bytes FF FE counts as marked; any other file is decoded
    // from byte 0.
    const bool mark = bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE';
    if (has_mark) *has_mark = mark;
    std::u16string text;
    // Bytes are paired low byte first: after the mark, 61 00 62 00 decode to u"ab". The i + 1 <
    // size test drops a lone trailing byte.
    for (size_t i = mark ? 2 : 0; i + 1 < bytes.size(); i += 2)
      text.push_back(static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) |
                                           static_cast<uint8_t>(bytes[i + 1]) << 8));
    return text;
  }

  // folder_ is declared before dir_, and members are initialised in declaration order, so dir_ can
  // read the folder's path.
  const vt7_test::TempFolder folder_;
  const fs::path dir_ = folder_.Path();
  fs::path path_;
};

TEST_F(LogTest, NothingWrittenWhileOff) {
  // Switched off after SetUp, so the write must not even create the file.
  keeping_log = false;
  AddToLogFile(u"hidden", true);
  EXPECT_FALSE(fs::exists(path_));
}

TEST_F(LogTest, FirstWriteCreatesFileWithMarkLaterWritesAppend) {
  const std::u16string prefix = LogPrefix(current_tool_var);
  AddToLogFile(u"one", false);
  AddToLogFile(u"caf\u00e9", true);
  bool mark = false;
  // The prefix goes ahead of every text, not only at the start of a line: "one" had no line break,
  // yet "café" still gets its own prefix. The mark is written once, when the file is created.
  EXPECT_EQ(Contents(&mark), prefix + u"one" + prefix + u"caf\u00e9\r\n");
  EXPECT_TRUE(mark);
}

TEST_F(LogTest, PrefixCarriesToolCode) {
  EXPECT_EQ(LogPrefix(My_types_mini::tt_hub), u"(VT7): ");
  EXPECT_EQ(LogPrefix(My_types_mini::tt_no_tool_at_all), u"(?\?)");
  // The update checker has no short code, so its lines take the placeholder prefix.
  current_tool_var = My_types_mini::tt_update_checker;
  AddToLogFile(u"x", false);
  EXPECT_EQ(Contents(), u"(?\?)x");
}

TEST_F(LogTest, FailedWriteSwitchesLoggingOff) {
  // The "missing" folder does not exist, so this write fails.
  SetLogFilename(Platform::FromUtf8((dir_ / "missing" / "run.log").string()));
  AddToLogFile(u"lost", true);
  EXPECT_FALSE(keeping_log);
  SetLogFilename(Platform::FromUtf8(path_.string()));
  // Pointing back at a good file does not switch logging on again. Only setting keeping_log does
  // that, so nothing is written here.
  AddToLogFile(u"still off", true);
  EXPECT_FALSE(fs::exists(path_));
  keeping_log = true;
  AddToLogFile(u"back", false);
  EXPECT_EQ(Contents(), LogPrefix(current_tool_var) + u"back");
}

TEST_F(LogTest, ClearLogFileStartsFreshSection) {
  ClearLogFile();  // missing file: nothing happens
  EXPECT_FALSE(fs::exists(path_));
  AddToLogFile(u"old", true);
  ClearLogFile();
  const std::u16string text = Contents();
  const std::u16string prefix = LogPrefix(current_tool_var);
  // rfind with position 0 tests that the text starts with the given string. The fresh section is a
  // prefixed row of stars followed by a prefixed "LOG STARTED at " line.
  ASSERT_EQ(text.rfind(prefix + u"**********\r\n" + prefix + u"LOG STARTED at ", 0), 0u);
  EXPECT_EQ(text.find(u"old"), std::u16string::npos);
  EXPECT_EQ(text.substr(text.size() - 2), u"\r\n");
}

// Texts logged while a write is under way (here by the observer, which runs
// inside the write) wait in the queue and go ahead of the next text, each
// with a line break after it and one more after them all.
TEST_F(LogTest, TextsLoggedDuringAWriteAreQueuedForTheNext) {
  struct Logged {
    std::u16string text;
    bool new_line;
  };
  // Each case lists what the observer logs during the first write and the text expected ahead of
  // "next". For "one line": inner, its own CRLF, one CRLF per queued text and one after them all
  // gives inner plus three CRLFs. Queued texts carry no prefix.
  const struct {
    const char* name;
    std::vector<Logged> during;
    std::u16string queued;  // as written ahead of the next text
  } cases[] = {
      {"one line", {{u"inner", true}}, u"inner\r\n\r\n\r\n"},
      {"two texts", {{u"a", false}, {u"b", true}}, u"a\r\nb\r\n\r\n\r\n"},
      {"an empty text", {{u"", false}}, u"\r\n\r\n"},
  };
  const std::u16string prefix = LogPrefix(current_tool_var);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Removing the file lets each case start from a new file with its own mark.
    fs::remove(path_);
    std::vector<Logged> to_log = c.during;
    std::vector<std::u16string> seen;
    log_observer = [&](std::u16string_view output) {
      seen.emplace_back(output);
      // The texts are moved out and the vector is cleared, so only the first write logs them. A
      // moved-from vector is not guaranteed to be empty, which is why the clear is needed.
      const std::vector<Logged> now = std::move(to_log);
      to_log.clear();
      for (const Logged& l : now) AddToLogFile(l.text, l.new_line);
    };
    AddToLogFile(u"outer", true);
    EXPECT_EQ(Contents(), prefix + u"outer\r\n");  // the queued texts wait
    AddToLogFile(u"next", true);
    AddToLogFile(u"last", false);
    EXPECT_EQ(Contents(),
              prefix + u"outer\r\n" + c.queued + prefix + u"next\r\n" + prefix + u"last");
    // One call per write: the queued texts reach the observer with the next.
    EXPECT_EQ(seen, (std::vector<std::u16string>{
                        prefix + u"outer\r\n", c.queued + prefix + u"next\r\n", prefix + u"last"}));
    log_observer = nullptr;
  }
}

TEST_F(LogTest, ConcurrentWritersLoseNoLine) {
  constexpr int kThreads = 4, kLines = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([] {
      for (int i = 0; i < kLines; ++i) AddToLogFile(u"line", true);
    });
  for (auto& t : threads) t.join();
  const std::u16string text = Contents();
  const std::u16string line = LogPrefix(current_tool_var) + u"line\r\n";
  // 4 threads times 200 lines gives 800 prefixed lines. Only the total length is compared, so a
  // lost or doubled line changes the size.
  EXPECT_EQ(text.size(), line.size() * kThreads * kLines);
}

}  // namespace
}  // namespace Logging_utilities
