// The gallery in a real window: run by ctest through scripts/with_xvfb,
// which gives it a private X server (DISPLAY), GTK on X11 with the cairo
// renderer and a temporary HOME. The pictures are the gallery's own
// snapshots; the mouse and keys come from xdotool through the X server, as
// a person's would.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Gallery_run.h"
#include "painting/Colour_utils.h"
#include "platform/Bitmap.h"
#include "platform/Unicode_strings.h"

namespace {

using namespace gallery_test;

// Each whole row of a colour list box in the picture shows the colour of
// its table entry in its swatch: a point a little right of the marker
// square (whose width is that of "M") and halfway down the row. The
// marker square left of it is the row's white background, but for the
// list's default colour, which has its dot there.
void ExpectRowsShowColours(const TBitmap& picture, const std::string& line, int32_t scale) {
  const std::vector<int32_t> origin = Numbers(line, "origin");
  const std::vector<int32_t> bounds = Numbers(line, "bounds");
  const int64_t item_height = Number(line, "ItemHeight");
  ASSERT_EQ(origin.size(), 2u) << line;
  ASSERT_EQ(bounds.size(), 4u) << line;
  ASSERT_GT(item_height, 0) << line;
  const auto& colours = Colour_utils::MyColourArray;
  const int64_t rows = std::min<int64_t>(bounds[3] / item_height, colours.size());
  ASSERT_GE(rows, 5) << line;
  for (int64_t row = 0; row < rows; ++row) {
    const int32_t y = origin[1] + static_cast<int32_t>(row * item_height + item_height / 2);
    EXPECT_EQ(picture.Pixel(origin[0] + 24 * scale, y), Argb(colours[row].Value))
        << Text(line, "name") << " row " << row << " (" << Platform::ToUtf8(colours[row].Name)
        << ") at y " << y;
    const bool dot = colours[row].Value == Number(line, "DefaultColour");
    EXPECT_EQ(picture.Pixel(origin[0] + 2 * scale, y) == 0xFFFFFFFFu, !dot)
        << Text(line, "name") << " row " << row << " marker square";
  }
}

const char* const kColourLists[] = {"SharedList1", "SharedList2", "PrivateList"};

TEST(GalleryWindow, SnapshotShowsTheRowsAtScale1) {
  TempFolder folder;
  const TGalleryRun run = RunGallery(folder, {"--snapshot", folder.Path("shot.png")}, 1);
  ASSERT_EQ(run.status, 0) << run.report;
  EXPECT_EQ(Number(run.report, "PixelsPerInch"), 96);
  const TBitmap picture = LoadPng(folder, "shot.png");
  EXPECT_EQ(picture.Width(), Number(run.report, "width"));
  EXPECT_EQ(picture.Height(), Number(run.report, "height"));
  for (const char* name : kColourLists) {
    const std::string line = ComponentLine(run.report, name);
    ASSERT_FALSE(line.empty()) << name << " missing from\n" << run.report;
    EXPECT_EQ(Number(line, "ItemHeight"), 16) << line;
    EXPECT_EQ(Number(line, "ItemIndex"), -1) << line;
    ExpectRowsShowColours(picture, line, 1);
  }
  EXPECT_FALSE(ComponentLine(run.report, "ColourCombo").empty()) << run.report;
}

TEST(GalleryWindow, ClickAndDownKeyChooseTheFourthColour) {
  // The list's place comes from a snapshot run of the same page.
  TempFolder folder;
  const TGalleryRun shot = RunGallery(folder, {"--snapshot", folder.Path("s.png")}, 1);
  const std::string before = ComponentLine(shot.report, "SharedList1");
  const std::vector<int32_t> origin = Numbers(before, "origin");
  const int64_t item_height = Number(before, "ItemHeight");
  ASSERT_EQ(origin.size(), 2u) << shot.report;
  ASSERT_GT(item_height, 0) << shot.report;

  const TLiveGallery gallery = StartGallery(folder);
  ASSERT_GT(gallery.pid, 0);
  if (gallery.window == "0") {
    WaitFor(gallery.pid, 1);
    FAIL() << "no gallery window appeared";
  }
  const int32_t x = origin[0] + 60;
  const int32_t y = origin[1] + static_cast<int32_t>(2 * item_height + item_height / 2);
  // The click, the key and the closing Ctrl+Q go through the X server in
  // this order, so the report sees the first two.
  Shell(Click(gallery, x, y));
  Shell("xdotool key Down");
  Shell("xdotool key ctrl+q");
  const int status = WaitFor(gallery.pid, 30);
  const std::string report = folder.Read("report.json");
  ASSERT_EQ(status, 0) << report;
  const std::string line = ComponentLine(report, "SharedList1");
  EXPECT_EQ(Number(line, "ItemIndex"), 3) << line;
  EXPECT_EQ(Number(line, "SelectedColour"), Colour_utils::MyColourArray[3].Value) << line;
  EXPECT_EQ(Text(line, "SelectedName"), Platform::ToUtf8(Colour_utils::MyColourArray[3].Name))
      << line;
  // The other lists kept their own choice: none.
  EXPECT_EQ(Number(ComponentLine(report, "SharedList2"), "ItemIndex"), -1) << report;
  EXPECT_EQ(Number(ComponentLine(report, "PrivateList"), "ItemIndex"), -1) << report;
}

TEST(GalleryWindow, ComboDropsItsListInAPopover) {
  TempFolder folder;
  const TGalleryRun shot = RunGallery(folder, {"--snapshot", folder.Path("s.png")}, 1);
  const std::string before = ComponentLine(shot.report, "ColourCombo");
  const std::vector<int32_t> origin = Numbers(before, "origin");
  const std::vector<int32_t> bounds = Numbers(before, "bounds");
  const int64_t item_height = Number(before, "ItemHeight");
  ASSERT_EQ(origin.size(), 2u) << shot.report;
  ASSERT_EQ(bounds.size(), 4u) << shot.report;
  ASSERT_GT(item_height, 0) << shot.report;

  const TLiveGallery gallery = StartGallery(folder);
  ASSERT_GT(gallery.pid, 0);
  if (gallery.window == "0") {
    WaitFor(gallery.pid, 1);
    FAIL() << "no gallery window appeared";
  }
  const std::string pid = std::to_string(gallery.pid);
  Shell(Click(gallery, origin[0] + 40, origin[1] + bounds[3] / 2));
  // The popover is a window of its own, below the combo; the second click
  // must wait for it.
  Shell("for i in $(seq 300); do [ $(xdotool search --onlyvisible --pid " + pid +
        " | wc -l) -ge 2 ] && break; sleep 0.1; done");
  const int32_t row4 =
      origin[1] + bounds[3] + static_cast<int32_t>(3 * item_height + item_height / 2);
  Shell(Click(gallery, origin[0] + 40, row4));
  Shell("xdotool key ctrl+q");
  // A loaded machine (the whole suite on two cores) has taken over 30 s.
  const int status = WaitFor(gallery.pid, 60);
  const std::string report = folder.Read("report.json");
  ASSERT_EQ(status, 0) << report;
  const std::string line = ComponentLine(report, "ColourCombo");
  EXPECT_EQ(Number(line, "ItemIndex"), 3) << line;
  EXPECT_EQ(Number(line, "SelectedColour"), Colour_utils::MyColourArray[3].Value) << line;
  // The lists did not hear the clicks.
  for (const char* name : kColourLists)
    EXPECT_EQ(Number(ComponentLine(report, name), "ItemIndex"), -1) << report;
}

TEST(GalleryWindow, ScaleTwoDoublesThePictureAndTheRows) {
  TempFolder folder1, folder2;
  const TGalleryRun run1 = RunGallery(folder1, {"--snapshot", folder1.Path("shot.png")}, 1);
  const TGalleryRun run2 = RunGallery(folder2, {"--snapshot", folder2.Path("shot.png")}, 2);
  ASSERT_EQ(run1.status, 0) << run1.report;
  ASSERT_EQ(run2.status, 0) << run2.report;
  EXPECT_EQ(Number(run2.report, "PixelsPerInch"), 192);
  const TBitmap picture1 = LoadPng(folder1, "shot.png");
  const TBitmap picture2 = LoadPng(folder2, "shot.png");
  EXPECT_EQ(picture2.Width(), 2 * picture1.Width());
  EXPECT_EQ(picture2.Height(), 2 * picture1.Height());
  EXPECT_EQ(picture2.Width(), Number(run2.report, "width"));
  for (const char* name : kColourLists) {
    const std::string line1 = ComponentLine(run1.report, name);
    const std::string line2 = ComponentLine(run2.report, name);
    EXPECT_EQ(Number(line2, "ItemHeight"), 2 * Number(line1, "ItemHeight")) << line2;
    const std::vector<int32_t> bounds1 = Numbers(line1, "bounds");
    const std::vector<int32_t> bounds2 = Numbers(line2, "bounds");
    ASSERT_EQ(bounds1.size(), 4u);
    ASSERT_EQ(bounds2.size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(bounds2[i], 2 * bounds1[i]) << line2;
    ExpectRowsShowColours(picture2, line2, 2);
  }
}

// Every control, the combo's caption label too, lands at twice its place
// (the label's font was once scaled twice: by the form, and as the combo
// handed it its own, already scaled, font). Components are paired by their
// place in the reports, since unnamed ones share a name.
TEST(GalleryWindow, EveryControlAtTwiceItsPlaceAtScale2) {
  for (const std::string page : {"Colours", "Concordance"}) {
    TempFolder folder1, folder2;
    const TGalleryRun run1 =
        RunGallery(folder1, {"--page", page, "--snapshot", folder1.Path("shot.png")}, 1);
    const TGalleryRun run2 =
        RunGallery(folder2, {"--page", page, "--snapshot", folder2.Path("shot.png")}, 2);
    ASSERT_EQ(run1.status, 0) << run1.report;
    ASSERT_EQ(run2.status, 0) << run2.report;
    const std::string head = "{\"name\": \"";
    size_t at1 = 0, at2 = 0, lines = 0;
    while ((at1 = run1.report.find(head, at1)) != std::string::npos) {
      at2 = run2.report.find(head, at2);
      ASSERT_NE(at2, std::string::npos) << page << ": fewer components at scale 2";
      const std::string line1 = run1.report.substr(at1, run1.report.find('\n', at1) - at1);
      const std::string line2 = run2.report.substr(at2, run2.report.find('\n', at2) - at2);
      ++at1, ++at2, ++lines;
      ASSERT_EQ(Text(line1, "name"), Text(line2, "name")) << line2;
      const std::vector<int32_t> origin1 = Numbers(line1, "origin");
      const std::vector<int32_t> origin2 = Numbers(line2, "origin");
      ASSERT_EQ(origin1.size(), origin2.size()) << line2;
      // Measured text widths may round one pixel apart at twice the size.
      for (size_t i = 0; i < origin1.size(); ++i)
        EXPECT_NEAR(origin2[i], 2 * origin1[i], 3) << page << "\n" << line1 << "\n" << line2;
    }
    EXPECT_GT(lines, 5u) << run1.report;
  }
}

}  // namespace
