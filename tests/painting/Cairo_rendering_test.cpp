// Real concordance lines rendered through cairo into the build folder, for
// people to open: only the files' existence and size are checked here.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "painting/Rtl_and_ltr_painting.h"
#include "platform/Cairo_canvas.h"
#include "platform/Unicode_strings.h"

// Fontconfig keeps its configuration for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

using namespace Rtl_and_ltr_painting;
using Wdef::TExtraFontCategory;

// Width of the output in pixels; the vertical guide line is drawn at half of it.
constexpr int32_t kWidth = 960;
// Height of one rendered line; the image height is this times the number of lines.
constexpr int32_t kRowHeight = 26;

// One sample line: its text, the word to centre, the LCID passed to the drawer, whether colour
// runs are added, and whether the row is painted as selected.
struct Line {
  std::u16string text;
  std::u16string search_word;
  uint32_t lcid;
  bool coloured;
  bool selected;
};

// Of the five lines, only the tagged English line gets colour runs and only the last is drawn
// selected.
const Line kLines[] = {
    {u"It was the best of times, it was the worst of times, it was the age of wisdom, it was "
     u"the age of foolishness",
     u"worst", 0x0409, false, false},
    {u"\u0630\u0647\u0628 \u0627\u0644\u0648\u0644\u062F \u0625\u0644\u0649 "
     u"\u0627\u0644\u0645\u062F\u0631\u0633\u0629 \u0641\u064A "
     u"\u0627\u0644\u0635\u0628\u0627\u062D "
     u"\u0627\u0644\u0628\u0627\u0643\u0631 \u0645\u0639 "
     u"\u0623\u0635\u062F\u0642\u0627\u0626\u0647",
     u"\u0627\u0644\u0645\u062F\u0631\u0633\u0629", 0x0401, false, false},
    {u"\u05D4\u05D5\u05D0 \u05E0\u05E1\u05E2 \u05DC\u05EA\u05DC \u05D0\u05D1\u05D9\u05D1 "
     u"\u05E2\u05DD Microsoft Office 365 \u05D5\u05D4\u05D7\u05D1\u05E8\u05D9\u05DD "
     u"\u05E9\u05DC\u05D5",
     u"\u05E2\u05DD", 0x040D, false, false},
    {u"She said that the <adj>black</adj> cat sat on the mat near the door and purred", u"cat",
     0x0409, true, false},
    {u"\u05D1\u05B0\u05BC\u05E8\u05B5\u05D0\u05E9\u05B4\u05C1\u05D9\u05EA "
     u"\u05D1\u05B8\u05BC\u05E8\u05B8\u05D0 \u05D0\u05B1\u05DC\u05B9\u05D4\u05B4\u05D9\u05DD "
     u"\u05D0\u05B5\u05EA \u05D4\u05B7\u05E9\u05B8\u05BC\u05C1\u05DE\u05B7\u05D9\u05B4\u05DD",
     u"\u05D0\u05B1\u05DC\u05B9\u05D4\u05B4\u05D9\u05DD", 0x040D, false, true},
};

// Context word, tags and centre word of the coloured line, by their text.
void AddRun(TExtraFontList& runs, const std::u16string& text, std::u16string_view piece,
            int32_t colour, int32_t background, TExtraFontCategory category, bool bold) {
  // Positions are 1-based: find's 0-based index plus one. "<adj>" starts at index 18 of the
  // coloured line, so the run switches on at 19 and off at 19 + 5 - 1 = 23.
  const int32_t on = static_cast<int32_t>(text.find(piece)) + 1;
  TExtraFontRec rec{};
  rec.basics.switch_on_at_char = on;
  rec.basics.switch_off_at_char = on + static_cast<int32_t>(piece.size()) - 1;
  rec.basics.colour_rec.colours = {colour, 0xFFFFFF, background, 0x660000};
  rec.applies_to = category;
  if (bold) {
    rec.default_typeface.Include(My_types_mini::TMy_typeface::tf_bold);
    rec.highlight_typeface.Include(My_types_mini::TMy_typeface::tf_bold);
  }
  runs.AddOne(rec);
}

void Render(Platform::TCanvas& canvas) {
  canvas.SetFontHeight(15);
  TMyTextDrawer drawer;
  drawer.HorizontalConcDisplacement = 0;
  int32_t top = 0;
  for (const Line& line : kLines) {
    TRect cell{0, top, kWidth, top + kRowHeight};
    // Selected rows take 0x660000. The others alternate by row index, so row 0 gets 0xFFFFFF and
    // row 1 gets 0xF4F4F4.
    canvas.SetBrushColor(line.selected ? 0x660000 : (top / kRowHeight) % 2 ? 0xF4F4F4 : 0xFFFFFF);
    canvas.FillRect(cell);
    TExtraFontList runs;
    // Only the coloured line gets runs; every other line is drawn with an empty list, still passed
    // by pointer.
    if (line.coloured) {
      AddRun(runs, line.text, u"<adj>", 0x888888, 0xFFFFFF, TExtraFontCategory::efc_tag, false);
      AddRun(runs, line.text, u"</adj>", 0x888888, 0xFFFFFF, TExtraFontCategory::efc_tag, false);
      AddRun(runs, line.text, line.search_word, 0x0000C0, 0xFFFFFF,
             TExtraFontCategory::efc_centre_word, true);
      AddRun(runs, line.text, u"mat", 0x008000, 0xE0FFE0, TExtraFontCategory::efc_context_word,
             false);
      // The calls already add the runs in text order, and sorting by start point keeps that order
      // if the calls are rearranged.
      runs.SortOnStartpoints();
    }
    // The text area starts 4 pixels below the top of the cell and keeps its full width.
    TRect inner{cell.Left, cell.Top + 4, cell.Right, cell.Bottom};
    // The 1-based position of the search word. Every line contains its word, so find never returns
    // npos here.
    const int32_t midpoint = static_cast<int32_t>(line.text.find(line.search_word)) + 1;
    // Both the word's length and the run positions count UTF-16 units.
    drawer.DrawConcText(line.text, midpoint, static_cast<int32_t>(line.search_word.size()), canvas,
                        line.lcid, inner, &runs, line.selected, true, Wdef::TVToutput::pra_screen);
    top += kRowHeight;
  }
  canvas.SetPenColor(0xC0C0C0);
  // A vertical line at x = 480, down all five rows, marks the centre for comparing with where each
  // centre word lands.
  canvas.Line(kWidth / 2, 0, kWidth / 2, top);
}

// 26 pixels times five lines gives an image 130 pixels high.
constexpr int32_t kHeight = kRowHeight * static_cast<int32_t>(std::size(kLines));

// Creates the folder if it is missing and returns it; both outputs go there so they outlast the
// test run.
std::filesystem::path OutputFolder() {
  const std::filesystem::path folder = std::filesystem::path(VT7_BINARY_DIR) / "test_output";
  std::filesystem::create_directories(folder);
  return folder;
}

TEST(CairoRendering, ConcordanceLinesToPngAndSvg) {
  const auto png = OutputFolder() / "concordance_lines.png";
  const auto svg = OutputFolder() / "concordance_lines.svg";
  // Old outputs are removed first, so the size checks cannot pass on files from an earlier run.
  std::filesystem::remove(png);
  std::filesystem::remove(svg);

  // The same Render call draws into a raster canvas saved as PNG and into an SVG canvas whose file
  // is completed only by Finish.
  auto image = Platform::TCairoCanvas::CreateImage(kWidth, kHeight);
  ASSERT_NE(image, nullptr);
  Render(*image);
  ASSERT_TRUE(image->SaveToPng(Platform::FromUtf8(png.string())));

  auto vector =
      Platform::TCairoCanvas::CreateSvgFile(Platform::FromUtf8(svg.string()), kWidth, kHeight);
  ASSERT_NE(vector, nullptr);
  Render(*vector);
  ASSERT_TRUE(vector->Finish());

  EXPECT_GT(std::filesystem::file_size(png), 5000u);
  EXPECT_GT(std::filesystem::file_size(svg), 5000u);
}

}  // namespace
