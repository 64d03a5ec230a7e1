/*
 * Checks the Cairo-backed canvas against real fonts and real output files. It measures text with
 * actual glyphs, writes PNG, SVG and PDF files into a test_output folder under the build tree, and
 * reads an in-memory SVG back as text. It also checks that the factories return null when a
 * surface cannot be made. A vector canvas is closed either by Finish or by going out of scope, so
 * each file's size is checked only after that point.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/Cairo_canvas.h"
#include "platform/Unicode_strings.h"

// Fontconfig keeps its configuration for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

using Platform::TCairoCanvas;

// Builds the folder from the VT7_BINARY_DIR path given at build time and creates it on every call,
// so each test that writes output can call this first whether or not another test already made it.
std::filesystem::path OutputFolder() {
  const std::filesystem::path folder = std::filesystem::path(VT7_BINARY_DIR) / "test_output";
  std::filesystem::create_directories(folder);
  return folder;
}

TEST(CairoCanvas, MeasuresRealGlyphs) {
  auto canvas = TCairoCanvas::CreateImage(200, 50);
  ASSERT_NE(canvas, nullptr);
  const auto narrow = canvas->TextExtent(u"iii");
  const auto wide = canvas->TextExtent(u"WWW");
  EXPECT_GT(narrow.cx, 0);
  EXPECT_GT(wide.cx, narrow.cx);
  EXPECT_GT(narrow.cy, 10);
  // An empty string has no width but still reports a line height above zero.
  EXPECT_EQ(canvas->TextExtent(u"").cx, 0);
  EXPECT_GT(canvas->TextExtent(u"").cy, 0);
  // Hebrew and Arabic come from the same face, not as empty boxes of zero width.
  EXPECT_GT(canvas->TextWidth(u"\u05E9\u05DC\u05D5\u05DD"), 20);
  EXPECT_GT(canvas->TextWidth(u"\u0633\u0644\u0627\u0645"), 15);
  canvas->SetFontStyle({Platform::TFontStyle::fsBold});
  // Compared with the regular-weight width of the same WWW measured earlier, before bold was set.
  EXPECT_GT(canvas->TextWidth(u"WWW"), wide.cx);
}

TEST(CairoCanvas, WritesPngSvgAndPdf) {
  const auto folder = OutputFolder();
  auto image = TCairoCanvas::CreateImage(120, 30);
  ASSERT_NE(image, nullptr);
  image->ExtTextOut(4, 4, 0, nullptr, u"png");
  const auto png = folder / "canvas_test.png";
  ASSERT_TRUE(image->SaveToPng(Platform::FromUtf8(png.string())));
  EXPECT_GT(std::filesystem::file_size(png), 100u);

  const auto svg = folder / "canvas_test.svg";
  {
    auto canvas = TCairoCanvas::CreateSvgFile(Platform::FromUtf8(svg.string()), 120, 30);
    ASSERT_NE(canvas, nullptr);
    canvas->ExtTextOut(4, 4, 0, nullptr, u"svg");
    // A vector canvas given an unwritable PNG path reports false instead of throwing, and stays
    // usable for the Finish that follows.
    EXPECT_FALSE(canvas->SaveToPng(u"/nonexistent/x.png"));
    EXPECT_TRUE(canvas->Finish());
  }
  EXPECT_GT(std::filesystem::file_size(svg), 100u);

  const auto pdf = folder / "canvas_test.pdf";
  {
    auto canvas = TCairoCanvas::CreatePdfFile(Platform::FromUtf8(pdf.string()), 120, 30);
    ASSERT_NE(canvas, nullptr);
    canvas->ExtTextOut(4, 4, 0, nullptr, u"pdf");
  }  // finished on destruction
  EXPECT_GT(std::filesystem::file_size(pdf), 100u);

  auto memory = TCairoCanvas::CreateSvgInMemory(120, 30);
  ASSERT_NE(memory, nullptr);
  memory->ExtTextOut(4, 4, 0, nullptr, u"mem");
  ASSERT_TRUE(memory->Finish());
  // The SVG text is read only after Finish has returned true.
  EXPECT_NE(memory->SvgText().find("<svg"), std::string::npos);
  // Drawing after the end does nothing and does not fail.
  memory->ExtTextOut(4, 4, 0, nullptr, u"late");
}

TEST(CairoCanvas, RefusesWhatCannotBeMade) {
  // A zero width gives a null result rather than a surface of zero size.
  EXPECT_EQ(TCairoCanvas::CreateImage(0, 10), nullptr);
  EXPECT_EQ(TCairoCanvas::CreateSvgFile(u"/nonexistent-folder/x.svg", 10, 10), nullptr);
  auto image = TCairoCanvas::CreateImage(10, 10);
  // The image itself is made; only the save into a missing folder fails, and it returns false.
  EXPECT_FALSE(image->SaveToPng(u"/nonexistent-folder/x.png"));
}

}  // namespace
