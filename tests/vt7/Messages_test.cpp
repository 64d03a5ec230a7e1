// vt7 messages: the catalogue, one entry a line, in the user's language.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <sstream>
#include <string>
#include <vector>

#include "Vt7_runner.h"

namespace {

using vt7_test::RunVt7;
using vt7_test::TRun;

// Splits at each newline with getline, so a final newline adds no empty entry and an empty text
// gives none; the count of 1407 relies on that.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(Messages, EveryEntryALineInCatalogueOrderAndTheUsersLanguage) {
  const TRun english = RunVt7({"messages"});
  ASSERT_EQ(english.status, 0) << english.err;
  const std::vector<std::string> lines = Lines(english.out);
  ASSERT_EQ(lines.size(), 1407u);
  EXPECT_EQ(lines[0], "Generalruntime1const\t_VTClose\tClose");
  EXPECT_EQ(lines[344], "Generalruntime2const\t_VTDoYouWantToX\tDo you want to %s");
  EXPECT_EQ(lines.back(), "Juliandateroutines\t_VTUnknown_date_str\t<no date found>");

  ::setenv("LANGUAGE", "de", 1);
  ::setenv("LC_ALL", "C.UTF-8", 1);
  // The variables are removed before the assertion below, which returns early on failure, so later
  // tests never run with them set.
  const TRun german = RunVt7({"messages"});
  ::unsetenv("LANGUAGE");
  ::unsetenv("LC_ALL");
  ASSERT_EQ(german.status, 0) << german.err;
  const std::vector<std::string> translated = Lines(german.out);
  ASSERT_EQ(translated.size(), 1407u);
  // The literal is cut in two because a hex escape goes on through every hex digit, and the e
  // after \x9f would join it.
  EXPECT_EQ(translated[0],
            "Generalruntime1const\t_VTClose\tSchlie\xc3\x9f"
            "en");
  EXPECT_EQ(translated[8], lines[8]);  // not translated: English

  EXPECT_EQ(RunVt7({"messages", "extra"}).status, 2);
}

}  // namespace
