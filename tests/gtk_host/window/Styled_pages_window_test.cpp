// The gallery's pages of styled lists, tree and pager in a real window (run
// by ctest through scripts/with_xvfb): their snapshots, and a click on the
// word list's header, sent by xdotool through the X server, sorting the
// list as the exit report shows.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "../../support/Temp_folder.h"
#include "Gallery_run.h"
#include "platform/Bitmap.h"

namespace {

using gallery_test::ComponentLine;
using gallery_test::Shell;
using vt7_test::TempFolder;

std::string Field(const std::string& line, const std::string& key) {
  const size_t at = line.find("\"" + key + "\": ");
  if (at == std::string::npos) return {};
  const size_t start = at + key.size() + 4;
  return line.substr(start, line.find_first_of(",}", start) - start);
}

TEST(StyledPagesWindow, SnapshotsOfTheStyledPages) {
  TempFolder folder;
  for (const std::string page : {"Lists", "Tree", "Containers"}) {
    const std::string shot = folder.Path(page + ".png");
    const std::string report = Shell(std::string("timeout 60 ") + VT7_GALLERY + " --page " + page +
                                     " --snapshot " + shot + " 2>/dev/null");
    Platform::TBitmap picture;
    ASSERT_TRUE(picture.LoadFromPng(folder.Read(page + ".png"))) << report;
    EXPECT_EQ(std::to_string(picture.Width()), Field(report, "width")) << page;
    EXPECT_EQ(std::to_string(picture.Height()), Field(report, "height")) << page;
    if (page == "Lists") {
      // The header's owner-drawn sections in the dark scroll colour of the
      // default style, 0xEEEAE6 (blue E6, green EA, red EE), left of the
      // first section's centred text.
      EXPECT_EQ(picture.Pixel(280 + 4, 8 + 10), 0xFFE6EAEEu);
    }
  }
}

TEST(StyledPagesWindow, AHeaderClickSortsTheWordList) {
  TempFolder folder;
  const std::string report_file = folder.Path("report.json");
  // The "Word" section is the first of the header at (280, 8): a click in
  // its middle asks for the word column, descending at first.
  const std::string script =
      std::string(VT7_GALLERY) + " --page Lists > " + report_file +
      " 2>/dev/null & pid=$!; "
      "w=$(timeout 30 xdotool search --sync --onlyvisible --name '^VT7 gallery' | head -n 1); "
      "[ -n \"$w\" ] && xdotool mousemove --window $w 370 18 click 1 && xdotool key ctrl+q; "
      "timeout 30 sh -c \"while kill -0 $pid 2>/dev/null; do sleep 0.1; done\" || kill -9 $pid";
  Shell(script);
  const std::string report = folder.Read("report.json");
  const std::string line = ComponentLine(report, "WordList");
  ASSERT_FALSE(line.empty()) << report;
  EXPECT_EQ(Field(line, "SortColumn"), "0") << line;
  EXPECT_EQ(Field(line, "SortedAscending"), "false") << line;
  // By word, descending: the first row's word comes after the last one's.
  const std::string first = Field(line, "FirstRow"), last = Field(line, "LastRow");
  EXPECT_GT(first.substr(0, first.find("\\t")), last.substr(0, last.find("\\t"))) << line;
}

}  // namespace
