/*
 * Checks how pixel heights map to the nine image-list dimensions, which list counts as main for a
 * given height and scale, and how the list files load. The global height is changed only briefly
 * and set back to 20, and ImageListMain is called again so GlobalImageDimension follows. The
 * damaged-file test points the loader at a temporary folder holding one unreadable file and one
 * image of the wrong size, then reads the log. It reloads the build's lists at the end because
 * ImageLists is shared by every test.
 */
#include "controls/Tool_image_lists.h"

#include <gtest/gtest.h>

#include <limits>

#include "../support/Temp_folder.h"
#include "controls/Image_dimensions.h"
#include "environment/Logging_utilities.h"
#include "platform/Archive.h"
#include "platform/Unicode_strings.h"

namespace Tool_image_lists {
namespace {

using Image_dimensions::GlobalImageHeight;
using Image_dimensions::ImageDimensionSizes;

// Each row is the first or last height of a range: 0 to 17 give 0, 18 to 21 give 1, 22 to 26 give
// 2, and 112 and above or any negative height fall back to 1.
TEST(ToolImageLists, DimensionsOfHeights) {
  struct Case {
    int32_t pixels, dimension;
  } cases[] = {{0, 0},   {17, 0},  {18, 1},  {21, 1}, {22, 2},
               {26, 2},  {27, 3},  {35, 3},  {36, 4}, {43, 4},
               {44, 5},  {55, 5},  {56, 6},  {79, 6}, {80, 7},
               {111, 7}, {112, 1}, {500, 1}, {-1, 1}, {std::numeric_limits<int32_t>::min(), 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(IntegerToNearestImageDimension(c.pixels), c.dimension) << c.pixels;
    EXPECT_EQ(IntegerToNearestImageHeight(c.pixels), ImageDimensionSizes[c.dimension]);
  }
  EXPECT_EQ(GlobalImageHeight, 20);
  EXPECT_EQ(Image_dimensions::GlobalMonitorFontScale, 1.0);
  EXPECT_EQ(&ImageListMain(), &ImageLists[1]);
  // Traced: 2.0 × 20 = 40 lies in 36..43, 1.25 × 20 = 25 lies in 22..26, and 6.0 × 20 = 120 is
  // past 111, so it falls back to 1 like the row for 112.
  EXPECT_EQ(&ImageListMain_Times(2.0), &ImageLists[4]);   // 40 pixels
  EXPECT_EQ(&ImageListMain_Times(1.25), &ImageLists[2]);  // 25
  EXPECT_EQ(&ImageListMain_Times(6.0), &ImageLists[1]);   // 120: the edge case
  GlobalImageHeight = 48;
  EXPECT_EQ(&ImageListMain(), &ImageLists[5]);
  EXPECT_EQ(Image_dimensions::GlobalImageDimension, 5);
  GlobalImageHeight = 20;
  ImageListMain();
  EXPECT_EQ(Image_dimensions::ImageListMainNum(17, 48), 17);
  // The int32_t minimum has no positive magnitude, so the largest value is expected instead.
  EXPECT_EQ(Image_dimensions::ImageListMainNumOfTag(-17, 20), 17);
  EXPECT_EQ(Image_dimensions::ImageListMainNumOfTag(std::numeric_limits<int32_t>::min(), 20),
            std::numeric_limits<int32_t>::max());
}

// The lists the build made, beside the test program as beside vt7.
TEST(ToolImageLists, TheNineListsLoadWithEqualCounts) {
  ASSERT_EQ(LoadupAllTheImageLists(), 9);
  const int32_t count = ImageLists[0].Count();
  EXPECT_GE(count, 40);
  for (int32_t i = 0; i < 9; ++i) {
    EXPECT_EQ(ImageLists[i].Count(), count) << i;
    EXPECT_EQ(ImageLists[i].Width(), ImageDimensionSizes[i]);
    for (int32_t k = 0; k < count; ++k) {
      ASSERT_FALSE(ImageLists[i].Image(k).Empty()) << i << " " << k;
    }
  }
  // Every icon shows something: a symbolic icon is dark strokes on nothing.
  Platform::TBitmap icon;
  ASSERT_TRUE(GetABitmap(0, icon));
  EXPECT_EQ(icon.Width(), 20);
  int opaque = 0;
  // A pixel counts when its top byte exceeds 0x80.
  for (uint32_t p : icon.Pixels()) opaque += (p >> 24) > 0x80;
  EXPECT_GT(opaque, 10);
  // An index equal to the count is one past the last icon.
  EXPECT_FALSE(GetABitmap(count, icon));
}

TEST(ToolImageLists, MissingAndDamagedFiles) {
  vt7_test::TempFolder folder;
  const std::u16string log = folder.Path16("log.txt");
  Logging_utilities::SetLogFilename(log);
  Logging_utilities::keeping_log = true;
  folder.Write(Platform::ToUtf8(ImageListFileName(0)), "damaged");
  {
    Platform::TArchive archive;
    ASSERT_TRUE(archive.Create(folder.Path16(Platform::ToUtf8(ImageListFileName(1)))));
    archive.AddEntry(u"0000.png", Platform::TBitmap(16, 16).SaveToPng());  // 16 in the 20 list
    ASSERT_TRUE(archive.Close());
  }
  EXPECT_EQ(LoadupAllTheImageLists(folder.Path16() + u"/"), 1);
  EXPECT_EQ(ImageLists[0].Count(), 0);
  EXPECT_EQ(ImageLists[1].Count(), 1);
  EXPECT_TRUE(ImageLists[1].Image(0).Empty());
  for (int32_t i = 2; i < 9; ++i) EXPECT_EQ(ImageLists[i].Count(), 0);
  Logging_utilities::keeping_log = false;
  Logging_utilities::SetLogFilename(u"");
  std::string text;  // the log is UTF-16LE; its ASCII is every other byte
  const std::string bytes = folder.Read("log.txt");
  for (size_t i = 2; i < bytes.size(); i += 2) text += bytes[i];
  EXPECT_NE(text.find("ImageListMain16.res: cannot be read"), std::string::npos) << text;
  EXPECT_NE(text.find("wrong size"), std::string::npos) << text;
  LoadupAllTheImageLists();  // the build's lists again, for other tests
}

}  // namespace
}  // namespace Tool_image_lists
