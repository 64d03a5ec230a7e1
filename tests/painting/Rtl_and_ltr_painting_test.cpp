/*
 * Checks bidirectional word-chunk painting. TWordChunkList cuts a line into chunks wherever the
 * bidirectional class changes, flags chunks that run against the base direction as odd, takes
 * colours from an extra-font list and measures each chunk on a TFixedCanvas.
 * ReorderAnyLTRSinRTLSequences reverses runs of odd chunks. TMyTextDrawer then places chunks to
 * draw concordance lines centred on a search word, or plain cells, with search words highlighted.
 * TFixedCanvas records each text run and fill, and ByText, Visual and Tops rebuild from it what
 * was painted, where each line went and which lines were used.
 */
#include "painting/Rtl_and_ltr_painting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/Fixed_canvas.h"
#include "platform/Unicode_strings.h"

namespace {

using namespace Rtl_and_ltr_painting;
using My_types_mini::TMy_typeface;
using Platform::TFixedCanvas;
using Platform::TTextRun;

constexpr uint32_t kEnglish = 0x0409;
constexpr uint32_t kHebrew = 0x040D;
constexpr uint32_t kArabic = 0x0401;
// Widths in these tests are this many pixels per character, which the fitting test shows as 10:
// "ab" is 20 wide.
constexpr int kUnit = TFixedCanvas::kUnitWidth;

// Converting to UTF-8 lets texts serve as map keys and print readably in failure messages.
std::string U8(std::u16string_view s) { return Platform::ToUtf8(s); }

// The chunks of a line joined by "|", and which of them are odd.
struct Cut {
  std::string chunks;
  std::string odd;  // one '1' or '0' per chunk
};

// English runs left to right and every other locale id right to left, and the whole string is
// always loaded with no colour runs and a final argument of 0.
Cut CutOf(std::u16string_view text, uint32_t lcid) {
  TFixedCanvas canvas;
  TWordChunkList list(My_types_mini::BogStandardColoursAndTypeface(), u' ', false);
  list.LoadFrom(text, static_cast<int32_t>(text.size()), false,
                lcid == kEnglish ? Platform::bdLeftToRight : Platform::bdRightToLeft, lcid, canvas,
                nullptr, 0);
  Cut cut;
  for (int i = 0; i < list.Count(); ++i) {
    if (i > 0) cut.chunks += "|";
    cut.chunks += U8(list.GetAWordChunk(i).w);
    cut.odd += list.GetAWordChunk(i).odd_direction ? '1' : '0';
  }
  return cut;
}

// Positions are 1-based and inclusive, so in "the black cat" a run from 5 to 9 covers "black".
// colours[0] is the text colour and colours[2] the background. The other two slots are fixed,
// although colours[3] still counts when records are compared.
TExtraFontRec ColourRun(int32_t on, int32_t off, int32_t text_colour, int32_t background,
                        Wdef::TExtraFontCategory category) {
  TExtraFontRec rec{};
  rec.basics.switch_on_at_char = on;
  rec.basics.switch_off_at_char = off;
  rec.basics.colour_rec.colours = {text_colour, 0xFFFFFF, background, 0x000000};
  rec.applies_to = category;
  return rec;
}

// The text runs of a canvas by their text; a text drawn twice keeps the last.
std::map<std::string, TTextRun> ByText(const TFixedCanvas& canvas) {
  std::map<std::string, TTextRun> runs;
  for (const TTextRun& run : canvas.Texts()) runs[U8(run.text)] = run;
  return runs;
}

// What a reader sees on the line at `top`, left to right.
std::string Visual(const TFixedCanvas& canvas, int32_t top) {
  std::vector<TTextRun> runs;
  for (const TTextRun& run : canvas.Texts())
    if (run.top == top) runs.push_back(run);
  std::sort(runs.begin(), runs.end(),
            [](const TTextRun& a, const TTextRun& b) { return a.left < b.left; });
  std::string line;
  for (const TTextRun& run : runs) line += "[" + U8(run.text) + "]";
  return line;
}

// One entry per painted line, ascending, so the list shows how many lines were used and how far
// apart they are.
std::vector<int32_t> Tops(const TFixedCanvas& canvas) {
  std::vector<int32_t> tops;
  for (const TTextRun& run : canvas.Texts())
    if (std::find(tops.begin(), tops.end(), run.top) == tops.end()) tops.push_back(run.top);
  std::sort(tops.begin(), tops.end());
  return tops;
}

TEST(Chunks, CutAtChangesOfBidirectionalClass) {
  struct Case {
    const char16_t* text;
    uint32_t lcid;
    const char* chunks;
    const char* odd;
  };
  // Each case is text, locale, the expected chunks joined by "|", and one odd flag per chunk.
  // Leading spaces are dropped, a run of spaces stays one chunk, a number with separators stays
  // whole, and tags split from words while brackets and apostrophes do not.
  const Case cases[] = {
      {u"the cat,  sat.", kEnglish, "the| |cat|,|  |sat|.", "0000000"},
      {u"don't (stop)", kEnglish, "don't| |(stop)", "000"},
      {u"1,000.50 euros", kEnglish, "1,000.50| |euros", "000"},
      {u"<w>cat</w> dog", kEnglish, "<w>|cat|</w>| |dog", "00000"},
      {u"a<b><i>c", kEnglish, "a|<b>|<i>|c", "0000"},
      {u"   leading", kEnglish, "leading", "0"},
      // Pointed Hebrew and vowelled Arabic words stay whole.
      {u"\u05E9\u05B8\u05C1\u05DC\u05D5\u05B9\u05DD \u05E2\u05D5\u05B9\u05DC\u05B8\u05DD", kHebrew,
       "\u05E9\u05B8\u05C1\u05DC\u05D5\u05B9\u05DD| |\u05E2\u05D5\u05B9\u05DC\u05B8\u05DD", "000"},
      {u"\u0643\u064E\u062A\u064E\u0628\u064E \u0627\u0644\u0648\u0644\u062F", kArabic,
       "\u0643\u064E\u062A\u064E\u0628\u064E| |\u0627\u0644\u0648\u0644\u062F", "000"},
      // Right-to-left text sets its punctuation apart.
      {u"\u05E9\u05DC\u05D5\u05DD!", kHebrew, "\u05E9\u05DC\u05D5\u05DD|!", "00"},
      // Opposite-direction words and the spaces after them are odd.
      {u"a \u05D0\u05D1 b", kEnglish, "a| |\u05D0\u05D1| |b", "00110"},
      {u"\u05D0 one two", kHebrew, "\u05D0| |one| |two", "00111"},
      // A joiner is passed over; a non-joiner is a neutral.
      {u"\u0645\u200D\u0646 \u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645", kArabic,
       "\u0645\u200D\u0646| |\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645", "000"},
  };
  for (const auto& c : cases) {
    // The trace names the failing text, since all cases share one loop.
    SCOPED_TRACE(U8(c.text));
    const Cut cut = CutOf(c.text, c.lcid);
    EXPECT_EQ(cut.chunks, c.chunks);
    EXPECT_EQ(cut.odd, c.odd);
  }
}

TEST(Chunks, NothingToCutGivesMinusOne) {
  TFixedCanvas canvas;
  TWordChunkList list(My_types_mini::BogStandardColoursAndTypeface(), u' ', true);
  // Nothing but spaces gives -1 and an empty list.
  EXPECT_EQ(list.LoadFrom(u"   ", 2, false, Platform::bdLeftToRight, kEnglish, canvas, nullptr, 1),
            -1);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.LoadFrom(u"abc", 0, false, Platform::bdLeftToRight, kEnglish, canvas, nullptr, 1),
            -1);
  EXPECT_EQ(list.Count(), 0);
  // Concordancing with the midpoint past the end: the last chunk.
  EXPECT_EQ(
      list.LoadFrom(u"ab cd", 40, false, Platform::bdLeftToRight, kEnglish, canvas, nullptr, 1), 2);
}

TEST(Chunks, ColoursComeFromTheRunHoldingTheMiddleCharacter) {
  TFixedCanvas canvas;
  Wdef::TExtraFontList runs;
  // The runs overlap from 9 to 12. The middle of "three", 11, lies in both, and the chunk takes
  // the run starting at 9.
  runs.AddOne(ColourRun(5, 12, 0x00AA00, 0xEEFFEE, Wdef::TExtraFontCategory::efc_context_word));
  runs.AddOne(ColourRun(9, 12, 0x0000AA, 0xEEEEFF, Wdef::TExtraFontCategory::efc_tag));
  runs.SortOnStartpoints();
  TWordChunkList list(My_types_mini::BogStandardColoursAndTypeface(), u' ', false);
  // "one" 1-3, "two" 5-7, "three" 9-13: the middle of "three" is 11.
  list.LoadFrom(u"one two three", 13, false, Platform::bdLeftToRight, kEnglish, canvas, &runs, 0);
  ASSERT_EQ(list.Count(), 5);
  EXPECT_TRUE(list.GetAWordChunk(0).colourAndFont.default_);
  EXPECT_EQ(list.GetAWordChunk(2).colourAndFont.basics.colour_rec.colours[0], 0x00AA00);
  EXPECT_EQ(list.GetAWordChunk(4).colourAndFont.basics.colour_rec.colours[0], 0x0000AA);
  // The space at 8 lies inside the first run yet stays default.
  EXPECT_TRUE(list.GetAWordChunk(3).colourAndFont.default_);  // a single space

  // A one-character chunk takes the colour of its own character, not of the
  // word before it.
  Wdef::TExtraFontList word;
  word.AddOne(ColourRun(1, 3, 0x00AA00, 0xEEFFEE, Wdef::TExtraFontCategory::efc_context_word));
  list.LoadFrom(u"cat, dog", 8, false, Platform::bdLeftToRight, kEnglish, canvas, &word, 0);
  ASSERT_EQ(U8(list.GetAWordChunk(1).w), ",");
  EXPECT_FALSE(list.GetAWordChunk(0).colourAndFont.default_);
  EXPECT_TRUE(list.GetAWordChunk(1).colourAndFont.default_);
}

TEST(Chunks, WidthsUseEveryFaceTheChunkMayBePaintedIn) {
  TFixedCanvas canvas;
  // This canvas measures bold text wider, so a chunk's width shows which face it was measured in.
  canvas.bold_wider = true;
  Wdef::TExtraFontList runs;
  TExtraFontRec bold = ColourRun(1, 3, 0, 0xFFFFFF, Wdef::TExtraFontCategory::efc_centre_word);
  bold.highlight_typeface.Include(TMy_typeface::tf_bold);
  runs.AddOne(bold);
  TWordChunkList list(My_types_mini::BogStandardColoursAndTypeface(), u' ', false);
  list.LoadFrom(u"abc de", 6, false, Platform::bdLeftToRight, kEnglish, canvas, &runs, 0);
  // The centre-word run puts "abc" in bold through its highlight typeface, so it measures 33
  // against 30 plain, while "de" outside the run stays 20.
  EXPECT_EQ(list.GetAWordChunk(0).pixel_width, 33);
  EXPECT_EQ(list.GetAWordChunk(2).pixel_width, 20);
  EXPECT_TRUE(canvas.FontStyle().Empty());  // restored
}

TEST(Reordering, RunsOfMoreThanTwoOddChunksAreReversed) {
  struct Case {
    const char16_t* text;  // Hebrew base
    const char* reordered;
  };
  const Case cases[] = {
      {u"\u05D0 one two", "\u05D0| |two| |one"},                  // the run ends in "two"
      {u"\u05D0 one two \u05D1", "\u05D0| |two| |one| |\u05D1"},  // its last space stays last
      {u"\u05D0 one \u05D1", "\u05D0| |one| |\u05D1"},            // two chunks: left alone
      {u"\u05D0 a b c \u05D1 d e", "\u05D0| |c| |b| |a| |\u05D1| |e| |d"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(U8(c.text));
    TFixedCanvas canvas;
    TWordChunkList list(My_types_mini::BogStandardColoursAndTypeface(), u' ', false);
    const std::u16string text = c.text;
    list.LoadFrom(text, static_cast<int32_t>(text.size()), false, Platform::bdRightToLeft, kHebrew,
                  canvas, nullptr, 0);
    // Reordering covers the whole list, first to last index inclusive.
    ReorderAnyLTRSinRTLSequences(list, 0, list.Count() - 1);
    std::string joined;
    for (int i = 0; i < list.Count(); ++i)
      joined += (i > 0 ? "|" : "") + U8(list.GetAWordChunk(i).w);
    EXPECT_EQ(joined, c.reordered);
  }
}

TEST(Fitting, WhichWordsFitAndTrimming) {
  TFixedCanvas canvas;
  TWordChunkList list(My_types_mini::BogStandardColoursAndTypeface(), u' ', false);
  list.LoadFrom(u"ab cd efg", 9, false, Platform::bdLeftToRight, kEnglish, canvas, nullptr, 0);
  // ab 20, " " 10, cd 20, " " 10, efg 30
  TWordsWhichFit fit = list.WhichWordsFit(0, 65, false);
  EXPECT_EQ(fit.last_segment, 3);
  EXPECT_EQ(fit.pixels, 60);
  fit = list.WhichWordsFit(0, 65, true);
  EXPECT_EQ(fit.pixels, 50);  // the final space is taken off
  // Starting at the space, chunk 1: "cd" 20 + space 10 + "efg" 30 = 60.
  fit = list.WhichWordsFit(1, 100, true);
  EXPECT_EQ(fit.pixels, 60);  // a first space is not counted
  EXPECT_FALSE(fit.reorder_check_needed);
  // Not even the first chunk fits in 5 pixels, so the result is -1 and 0 pixels.
  fit = list.WhichWordsFit(0, 5, false);
  EXPECT_EQ(fit.last_segment, -1);
  EXPECT_EQ(fit.pixels, 0);
  // Chunks 0, 2 and 4 give 20 + 20 + 30 = 70, and index 99, past the end, adds nothing.
  EXPECT_EQ(list.LineWidth({0, 2, 4, 99}), 70);
}

TEST(Geometry, CentresMarginsAndPlaces) {
  // The second argument is the text height: a 100-high cell gives centre 70 less half of 16, which
  // is 62, while a 20-high cell gives its top, 20.
  EXPECT_EQ(ComputedRectDeadCentre(TRect{10, 20, 110, 40}, 16), (TPoint{60, 20}));
  EXPECT_EQ(ComputedRectDeadCentre(TRect{10, 20, 110, 120}, 16), (TPoint{60, 62}));
  TFixedCanvas canvas;
  EXPECT_EQ(ComputedTextHeight(canvas), 16);
  // Three units of 10 pixels give 30.
  EXPECT_EQ(ComputedTextDisplacement(canvas, 3), 30);
  EXPECT_EQ(ComputedTextDisplacement(canvas, 0), 0);
  // The two directions differ only in the 0x80 bit.
  EXPECT_EQ(GetMyTextFlags(Platform::bdRightToLeft), 0x84u);
  EXPECT_EQ(GetMyTextFlags(Platform::bdLeftToRight), 0x04u);
  EXPECT_EQ(GetMyDisplayMargins(7, true), 7);
  EXPECT_EQ(GetMyDisplayMargins(7, false), 0);

  TMyTextDrawer drawer;
  drawer.edge_margin = 5;
  const TRect r{0, 0, 100, 20};
  using A = TVTAlignment;
  // For a 40-pixel line in 100 with margin 5: centred starts at (100 - 40) / 2 = 30, right-aligned
  // at 100 - 5 - 40 = 55, default at the margin, 5.
  EXPECT_EQ(drawer.GetPlaceXForLineWidth(r, 40, A::centre_aligned), 30);
  EXPECT_EQ(drawer.GetPlaceXForLineWidth(r, 40, A::right_aligned), 55);
  EXPECT_EQ(drawer.GetPlaceXForLineWidth(r, 40, A::default_aligned), 5);
  EXPECT_EQ(drawer.GetPlaceXNearMargin(r), 5);
  EXPECT_EQ(drawer.DefaultRectPlace(r), (TPoint{0, 0}));
  drawer.BaseDirection = Platform::bdRightToLeft;
  // Right to left the returned x is the line's right end, so each line covers the same span as
  // before: 30 to 70, 5 to 45, 55 to 95. The near margin and the default place move to the right
  // side.
  EXPECT_EQ(drawer.GetPlaceXForLineWidth(r, 40, A::centre_aligned), 70);
  EXPECT_EQ(drawer.GetPlaceXForLineWidth(r, 40, A::default_aligned), 45);
  EXPECT_EQ(drawer.GetPlaceXForLineWidth(r, 40, A::right_aligned), 95);
  EXPECT_EQ(drawer.GetPlaceXNearMargin(r), 95);
  EXPECT_EQ(drawer.DefaultRectPlace(r), (TPoint{100, 0}));
}

TEST(Typefaces, StylesAndComparisons) {
  using My_types_mini::Ttypeface_Set;
  const Ttypeface_Set bold{TMy_typeface::tf_bold};
  const Ttypeface_Set italic_strike{TMy_typeface::tf_italics, TMy_typeface::tf_strikeout};
  EXPECT_EQ(
      TypeFaceToFontStyles(italic_strike),
      (Platform::TFontStyles{Platform::TFontStyle::fsItalic, Platform::TFontStyle::fsStrikeOut}));
  EXPECT_EQ(
      LargerTypeFaceToFontStyles(bold, {TMy_typeface::tf_underline}),
      (Platform::TFontStyles{Platform::TFontStyle::fsBold, Platform::TFontStyle::fsUnderline}));
  // An empty set gives way to the other one, and the two-member set wins over the one-member set.
  EXPECT_EQ(LargerOfTwoTypeFaces({}, bold), bold);
  EXPECT_EQ(LargerOfTwoTypeFaces(italic_strike, bold), italic_strike);
  EXPECT_TRUE(LargerOfTwoTypeFaces({}, {}).Empty());

  TExtraFontRec a = ColourRun(1, 2, 0x10, 0x20, Wdef::TExtraFontCategory::efc_tag);
  TExtraFontRec b = a;
  // Comparison looks at colours and typefaces only: a different start leaves the records equal,
  // while a highlight typeface or a change in colours[3] makes them differ.
  b.basics.switch_on_at_char = 7;  // ranges do not count
  EXPECT_FALSE(ColourOrTypeFacesDifferent(a, b));
  b.highlight_typeface = bold;
  EXPECT_TRUE(ColourOrTypeFacesDifferent(a, b));
  b = a;
  b.basics.colour_rec.colours[3] = 1;
  EXPECT_TRUE(ColourOrTypeFacesDifferent(a, b));

  TFixedCanvas canvas;
  // A canvas that refuses styles makes the call throw a Platform::Exception carrying this message.
  canvas.refuse_font_styles = true;
  try {
    TryToSetFontStyle(canvas, {Platform::TFontStyle::fsBold});
    FAIL() << "no exception";
  } catch (const Platform::Exception& e) {
    EXPECT_STREQ(e.what(), "error setting font style");
  }
}

TEST(Output, TransparentPutAStringAndEllipses) {
  TFixedCanvas canvas;
  const TRect r{0, 0, 200, 16};
  TPoint p{50, 0};
  // The first argument picks the direction. Left to right, "ab" is drawn at 50 and the point
  // advances by its width to 70.
  TransparentPutAString(false, r, canvas, false, u"ab", p);
  EXPECT_EQ(p.X, 70);
  TPoint q{150, 0};
  // Right to left, the point moves left by the whole 40 to 110. "xyz" is drawn ending at 150, so
  // it starts at 120, and its trailing space is drawn on its own at 110.
  TransparentPutAString(true, r, canvas, false, u"xyz ", q);
  EXPECT_EQ(q.X, 110);
  auto texts = canvas.Texts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].left, 50);
  EXPECT_FALSE(texts[0].opaque);  // a clear brush
  EXPECT_EQ(U8(texts[1].text), "xyz");
  EXPECT_EQ(texts[1].left, 120);
  EXPECT_EQ(U8(texts[2].text), " ");  // the space goes to the left of the rest
  EXPECT_EQ(texts[2].left, 110);

  TFixedCanvas block;
  // With the fourth argument true the cell is filled with the brush colour before the text is
  // drawn, giving two operations.
  block.SetBrushColor(0x123456);
  TPoint unused{0, 0};
  TransparentPutAString(false, r, block, true, u"cell", unused);
  ASSERT_EQ(block.ops.size(), 2u);
  EXPECT_EQ(block.ops[0].kind, Platform::TCanvasOp::Kind::kFill);
  EXPECT_EQ(block.ops[1].run.left, 4);

  TFixedCanvas ellipses;
  // A path too wide for its width keeps its start and its file name around an ellipsis, and plain
  // text keeps its start and ends in one.
  EllipsisOutputALine(ellipses, u"c:\\corpus\\texts\\file.txt", r, 140);
  EllipsisOutputALine(ellipses, u"a rather long line of text", r, 100);
  EllipsisOutputALine(ellipses, u"/home/me/corpus/file.txt", r, 130);
  texts = ellipses.Texts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(U8(texts[0].text), "c:\\c\u2026\\file.txt");
  EXPECT_EQ(U8(texts[1].text), "a rather \u2026");
  EXPECT_EQ(U8(texts[2].text), "/ho\u2026/file.txt");
  // With true the width comes out 2 pixels more than without.
  EXPECT_EQ(CanvasPixelWidthAndHeight(u"a b c", canvas, true).cx, 52);
  EXPECT_EQ(CanvasPixelWidthAndHeight(u"a b c", canvas).cx, 50);
}

// A concordance line: "the black cat sat on the mat", search word "cat"
// at 11, in a 400-pixel cell one line high.
constexpr char16_t kLine[] = u"the black cat sat on the mat";

TEST(Concordance, LeftToRightLineCentresTheSearchWord) {
  TFixedCanvas canvas;
  TMyTextDrawer drawer;
  TRect r{0, 0, 400, 16};
  // The search word starts at the centre of the 400-pixel cell, 200. The right context follows it:
  // "cat" 200, space, "sat" 240, space, "on" 280, space, "the" 310, space, "mat" 350.
  drawer.DrawConcText(kLine, 11, 3, canvas, kEnglish, r, nullptr, false, false,
                      Wdef::TVToutput::pra_screen);
  EXPECT_TRUE(drawer.text_fits_within_Rect);
  EXPECT_EQ(Visual(canvas, 0), "[the][ ][black][ ][cat][ ][sat][ ][on][ ][the][ ][mat]");
  const auto runs = ByText(canvas);
  EXPECT_EQ(runs.at("cat").left, 200);
  EXPECT_EQ(runs.at("black").left, 140);  // the left context ends at the centre
  EXPECT_EQ(runs.at("mat").left, 350);
  EXPECT_EQ(runs.at("cat").font.Color, 0x000000);
  EXPECT_FALSE(runs.at("cat").opaque);  // default text is transparent
  EXPECT_EQ(canvas.TextAlign(), Platform::TA_LEFT);
}

TEST(Concordance, DisplacementMovesTheCentre) {
  TFixedCanvas canvas;
  TMyTextDrawer drawer;
  drawer.HorizontalConcDisplacement = -3;
  TRect r{0, 0, 400, 16};
  drawer.DrawConcText(kLine, 11, 3, canvas, kEnglish, r, nullptr, false, false,
                      Wdef::TVToutput::pra_screen);
  EXPECT_EQ(ByText(canvas).at("cat").left, 170);
  EXPECT_EQ(ByText(canvas).at("black").left, 110);
}

TEST(Concordance, PaddingGoesRoundTheWordOnly) {
  struct Case {
    const char16_t* text;
    int32_t midpoint, hit;
    const char* visual;
  };
  const Case cases[] = {
      {u"the cat sat", 5, 3, "[the][ ][|cat|][ ][sat]"},
      {u"the cats sat", 5, 3, "[the][ ][|cats|][ ][sat]"},  // the hit ends inside the chunk
      {u"in New York now", 4, 8, "[in][ ][|New][ ][York|][ ][now]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(U8(c.text));
    TFixedCanvas canvas;
    TMyTextDrawer drawer;
    drawer.searchword_padding_character = u'|';
    TRect r{0, 0, 400, 16};
    drawer.DrawConcText(c.text, c.midpoint, c.hit, canvas, kEnglish, r, nullptr, false, true,
                        Wdef::TVToutput::pra_screen);
    EXPECT_EQ(Visual(canvas, 0), c.visual);
    EXPECT_EQ(static_cast<std::ptrdiff_t>(canvas.Texts().size()),
              std::count(c.visual, c.visual + std::strlen(c.visual), '['));
  }
  TFixedCanvas canvas;
  TMyTextDrawer drawer;
  TRect r{0, 0, 400, 16};
  // Without a padding character set, the padded hit is drawn with spaces and starts at the centre.
  drawer.DrawConcText(u"the cat sat", 5, 3, canvas, kEnglish, r, nullptr, false, true,
                      Wdef::TVToutput::pra_screen);
  EXPECT_EQ(ByText(canvas).at(" cat ").left, 200);  // the padded word starts at the centre
}

TEST(Concordance, RightToLeftLineMirrorsRoundTheCentre) {
  // alef-bet-gimel dalet-he-vav [zayin-het-tet] yod-kaf-lamed mem-nun-samekh
  const std::u16string line =
      u"\u05D0\u05D1\u05D2 \u05D3\u05D4\u05D5 \u05D6\u05D7\u05D8 \u05D9\u05DB\u05DC "
      u"\u05DE\u05E0\u05E1";
  TFixedCanvas canvas;
  TMyTextDrawer drawer;
  TRect r{0, 0, 400, 16};
  // Position 9 is the third word, three characters wide. It ends at the centre, 170 to 200, with
  // the next word at 130 and the earlier ones at 210 and 250, each 30 wide with a 10-pixel space
  // between.
  drawer.DrawConcText(line, 9, 3, canvas, kHebrew, r, nullptr, false, false,
                      Wdef::TVToutput::pra_screen);
  const auto runs = ByText(canvas);
  // The search word ends at the centre on its right; what follows it lies
  // to its left, what precedes it to its right.
  EXPECT_EQ(runs.at(U8(u"\u05D6\u05D7\u05D8")).left, 170);
  EXPECT_EQ(runs.at(U8(u"\u05D9\u05DB\u05DC")).left, 130);
  EXPECT_EQ(runs.at(U8(u"\u05D3\u05D4\u05D5")).left, 210);
  EXPECT_EQ(runs.at(U8(u"\u05D0\u05D1\u05D2")).left, 250);
  for (const auto& [text, run] : runs) EXPECT_TRUE(run.rtl_reading) << text;
}

TEST(Concordance, EmbeddedLeftToRightRunKeepsItsOwnOrderOnAOneLineRightToLeftLine) {
  // Hebrew, then "one two three" after the search word and "New York City"
  // before it: both runs read left to right, on both sides of the centre.
  const std::u16string line =
      u"\u05D0\u05D1 New York City \u05D2\u05D3 \u05D4\u05D5 one two three \u05D6";
  // Positions are 1-based, so the 0-based index of the hit is raised by one.
  const int32_t midpoint = static_cast<int32_t>(line.find(u"\u05D4\u05D5")) + 1;
  TFixedCanvas canvas;
  TMyTextDrawer drawer;
  TRect r{0, 0, 600, 16};
  // The cell is 600 wide, so its centre is 300, and the two-letter hit starting at 280 ends there.
  drawer.DrawConcText(line, midpoint, 2, canvas, kHebrew, r, nullptr, false, false,
                      Wdef::TVToutput::pra_screen);
  const auto runs = ByText(canvas);
  EXPECT_LT(runs.at("one").left, runs.at("two").left);
  EXPECT_LT(runs.at("two").left, runs.at("three").left);
  EXPECT_LT(runs.at("New").left, runs.at("York").left);
  EXPECT_LT(runs.at("York").left, runs.at("City").left);
  // The run as a whole still sits where right-to-left reading puts it.
  EXPECT_LT(runs.at("three").left, runs.at(U8(u"\u05D4\u05D5")).left);
  EXPECT_GT(runs.at("New").left, runs.at(U8(u"\u05D2\u05D3")).left);
  EXPECT_LT(runs.at("City").left, runs.at(U8(u"\u05D0\u05D1")).left);
  EXPECT_EQ(runs.at(U8(u"\u05D4\u05D5")).left, 280);  // right end at the centre
}

TEST(Concordance, EmbeddedRightToLeftRunReadsRightToLeftInALeftToRightLine) {
  const std::u16string line = u"he said \u05D0\u05D0 \u05D1\u05D1 \u05D2\u05D2 to me";
  TFixedCanvas canvas;
  TMyTextDrawer drawer;
  TRect r{0, 0, 400, 16};
  // Position 4 is "said" ("he" fills 1 to 2, the space is 3), which starts at the centre, 200. The
  // Hebrew words that follow are placed right to left after it.
  drawer.DrawConcText(line, 4, 4, canvas, kEnglish, r, nullptr, false, false,
                      Wdef::TVToutput::pra_screen);
  const auto runs = ByText(canvas);
  EXPECT_EQ(runs.at("said").left, 200);
  EXPECT_GT(runs.at(U8(u"\u05D0\u05D0")).left, runs.at(U8(u"\u05D1\u05D1")).left);
  EXPECT_GT(runs.at(U8(u"\u05D1\u05D1")).left, runs.at(U8(u"\u05D2\u05D2")).left);
  EXPECT_GT(runs.at("to").left, runs.at(U8(u"\u05D0\u05D0")).left);
}

TEST(Concordance, EachWrappedLineIsReorderedOnceByItself) {
  const std::u16string line = u"\u05D4\u05D5 one two three four five six seven eight \u05D6";
  TFixedCanvas canvas;
  TMyTextDrawer drawer;
  // Lines come 16 + 4 = 20 pixels apart, and the centre line's top is the cell centre, 100, less
  // half the text height, 92.
  drawer.interline_spacing = 4;
  TRect r{0, 0, 300, 200};
  drawer.DrawConcText(line, 1, 2, canvas, kHebrew, r, nullptr, false, false,
                      Wdef::TVToutput::pra_screen);
  EXPECT_EQ(Tops(canvas), (std::vector<int32_t>{92, 112, 132}));
  EXPECT_EQ(Visual(canvas, 92), U8(u"[ ][one][ ][two][ ][\u05D4\u05D5]"));
  EXPECT_EQ(Visual(canvas, 112), "[ ][three][ ][four][ ][five][ ][six][ ][seven]");
  EXPECT_EQ(Visual(canvas, 132), U8(u"[\u05D6][ ][eight]"));
  const auto runs = ByText(canvas);
  // The two-letter hit ends at the centre, 150.
  EXPECT_EQ(runs.at(U8(u"\u05D4\u05D5")).left + 2 * kUnit, 150);
  // The last line ends 10 pixels in from the right edge of 300.
  EXPECT_EQ(runs.at("eight").left + 5 * kUnit, 290);  // the last line starts at the right margin
}

TEST(Concordance, ContextWordAndTagColoursFromTheExtraFontList) {
  // "the black cat sat on the mat": "sat" 15-17 is a context word, "black"
  // 5-9 a tag in bold.
  Wdef::TExtraFontList runs;
  TExtraFontRec tag = ColourRun(5, 9, 0x0000CC, 0xDDDDFF, Wdef::TExtraFontCategory::efc_tag);
  // The bold comes from the tag's default typeface, not a highlight typeface.
  tag.default_typeface.Include(TMy_typeface::tf_bold);
  runs.AddOne(tag);
  runs.AddOne(ColourRun(15, 17, 0x008800, 0xDDFFDD, Wdef::TExtraFontCategory::efc_context_word));
  TFixedCanvas canvas;
  TMyTextDrawer drawer;
  TRect r{0, 0, 400, 16};
  drawer.DrawConcText(kLine, 11, 3, canvas, kEnglish, r, &runs, false, false,
                      Wdef::TVToutput::pra_screen);
  const auto by_text = ByText(canvas);
  const TTextRun& sat = by_text.at("sat");
  // A context word is drawn opaque in its run's colours, while "mat", covered by no run, stays
  // transparent in default black.
  EXPECT_EQ(sat.font.Color, 0x008800);
  EXPECT_TRUE(sat.opaque);
  EXPECT_EQ(sat.background, 0xDDFFDD);
  EXPECT_TRUE(sat.font.Style.Empty());
  const TTextRun& black = by_text.at("black");
  EXPECT_EQ(black.font.Color, 0x0000CC);
  EXPECT_TRUE(black.font.Style.Contains(Platform::TFontStyle::fsBold));
  const TTextRun& mat = by_text.at("mat");
  EXPECT_EQ(mat.font.Color, 0x000000);
  EXPECT_FALSE(mat.opaque);
  EXPECT_TRUE(mat.font.Style.Empty());
  // The list served this line only; the drawer keeps no pointer to it.
  EXPECT_EQ(drawer.GetExtraFontList(), &drawer.defaultExtraFontList);
  // A list set this way is kept, unlike the one passed for a single line.
  drawer.SetExtraFontList(&runs);
  EXPECT_EQ(drawer.GetExtraFontList(), &runs);
}

TEST(Concordance, RunColoursEndOnTheirLastCharacterWhenPunctuationIsGlued) {
  // "give them light; to go": the hit "light" is 11-15; ";", "!" and "?" are
  // neutrals that the cutting keeps with the word before them.
  for (const char16_t* line : {u"give them light; to go", u"give them light! to go",
                               u"give them light?! to go", u"give \u00ABlight\u00BB to go"}) {
    SCOPED_TRACE(U8(line));
    // In the first three lines "light" begins at 0-based index 10, 1-based 11. In the guillemet
    // line it begins after "give " and the opening guillemet, at 1-based 7.
    const int32_t midpoint = line[10] == u'l' ? 11 : 7;
    Wdef::TExtraFontList runs;
    // The hit run covers the five letters of "light", from the midpoint to the midpoint plus 4.
    TExtraFontRec hit = ColourRun(midpoint, midpoint + 4, 0x0000B0, 0xE8F0FF,
                                  Wdef::TExtraFontCategory::efc_centre_word);
    hit.default_typeface.Include(TMy_typeface::tf_bold);
    runs.AddOne(hit);
    runs.SortOnStartpoints();
    TFixedCanvas canvas;
    TMyTextDrawer drawer;
    TRect r{0, 0, 400, 16};
    drawer.DrawConcText(line, midpoint, 5, canvas, kEnglish, r, &runs, false, false,
                        Wdef::TVToutput::pra_screen);
    int hits = 0;
    for (const TTextRun& run : canvas.Texts()) {
      const bool is_hit = run.font.Color == 0x0000B0;
      EXPECT_EQ(is_hit, U8(run.text) == "light") << U8(run.text);
      EXPECT_EQ(run.font.Style.Contains(Platform::TFontStyle::fsBold), is_hit) << U8(run.text);
      hits += is_hit;
    }
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(ByText(canvas).at("light").left, 200);  // still at the centre
  }
}

TEST(Concordance, SelectedRowsTakeTheSelectionColoursUnlessPrinting) {
  TFixedCanvas canvas;
  TMyTextDrawer drawer;
  // The true selects the typefaces for selected rows.
  drawer.SetBaseTypefaces(true, {TMy_typeface::tf_italics});
  TRect r{0, 0, 400, 16};
  // A selected row on screen draws "cat" in the selection text colour, 0xFFFFFF, keeping the
  // italics set for selected rows.
  drawer.DrawConcText(kLine, 11, 3, canvas, kEnglish, r, nullptr, true, false,
                      Wdef::TVToutput::pra_screen);
  const TTextRun cat = ByText(canvas).at("cat");
  EXPECT_EQ(cat.font.Color, 0xFFFFFF);
  EXPECT_TRUE(cat.font.Style.Contains(Platform::TFontStyle::fsItalic));

  TFixedCanvas printed;
  // When printing, the selection colours are not used and "cat" stays black, and Selecionado reads
  // false afterwards.
  drawer.DrawConcText(kLine, 11, 3, printed, kEnglish, r, nullptr, true, false,
                      Wdef::TVToutput::pra_printer);
  EXPECT_EQ(ByText(printed).at("cat").font.Color, 0x000000);
  EXPECT_FALSE(drawer.Selecionado);
}

TEST(Concordance, DeletedRowsKeepTheCanvasFont) {
  TFixedCanvas canvas;
  canvas.SetFontColor(0x777777);
  TMyTextDrawer drawer;
  // Marking the main face deleted adds strikeout to the typefaces for unselected rows, and
  // clearing it removes it again.
  drawer.SetMainFontFaceDeleted(true);
  EXPECT_TRUE(drawer.GetBaseTypefaces(false).Contains(TMy_typeface::tf_strikeout));
  TRect r{0, 0, 400, 16};
  drawer.DrawConcText(kLine, 11, 3, canvas, kEnglish, r, nullptr, false, false,
                      Wdef::TVToutput::pra_screen);
  // "cat" takes the colour already set on the canvas.
  EXPECT_EQ(ByText(canvas).at("cat").font.Color, 0x777777);
  drawer.SetMainFontFaceDeleted(false);
  EXPECT_FALSE(drawer.GetBaseTypefaces(false).Contains(TMy_typeface::tf_strikeout));
}

// 26 words of 3 letters: "aaa bbb ccc ... zzz", search word "mmm".
std::u16string Alphabet() {
  std::u16string line;
  for (char16_t c = u'a'; c <= u'z'; ++c) {
    if (!line.empty()) line += u' ';
    line += std::u16string(3, c);
  }
  return line;
}

TEST(Concordance, WrapsOntoLinesAboveAndBelow) {
  const std::u16string line = Alphabet();
  // The 0-based index 48 becomes 1-based 49.
  const int32_t midpoint = static_cast<int32_t>(line.find(u"mmm")) + 1;
  TFixedCanvas canvas;
  TMyTextDrawer drawer;
  drawer.interline_spacing = 4;
  // Centre (150, 92); 140 pixels a side on the centre line, 280 on others.
  TRect r{0, 0, 300, 200};
  drawer.DrawConcText(line, midpoint, 3, canvas, kEnglish, r, nullptr, false, false,
                      Wdef::TVToutput::pra_screen);
  EXPECT_TRUE(drawer.text_fits_within_Rect);
  EXPECT_EQ(Tops(canvas), (std::vector<int32_t>{52, 72, 92, 112, 132}));
  // Left of the centre: spaces and "jjj" to "lll" take 4 * 10 + 3 * 30 = 130 of 140, and "iii"
  // would make 160. Right: "mmm" to "ooo" with spaces take 120, and "ppp" would make 150.
  EXPECT_EQ(Visual(canvas, 92), "[ ][jjj][ ][kkk][ ][lll][ ][mmm][ ][nnn][ ][ooo][ ]");
  // A full line of seven words and seven spaces is 210 + 70 = 280, exactly the width allowed.
  EXPECT_EQ(Visual(canvas, 112), "[ppp][ ][qqq][ ][rrr][ ][sss][ ][ttt][ ][uuu][ ][vvv][ ]");
  EXPECT_EQ(Visual(canvas, 132), "[www][ ][xxx][ ][yyy][ ][zzz]");
  EXPECT_EQ(Visual(canvas, 72), "[ ][ccc][ ][ddd][ ][eee][ ][fff][ ][ggg][ ][hhh][ ][iii]");
  EXPECT_EQ(Visual(canvas, 52), "[aaa][ ][bbb]");
  const auto runs = ByText(canvas);
  EXPECT_EQ(runs.at("mmm").left, 150);
  // "lll" spans 110 to 140 and its following space ends at the centre, 150.
  EXPECT_EQ(runs.at("lll").left, 110);
  // The last line below starts at the margin; the last line above ends at
  // the other margin; full lines are centred.
  EXPECT_EQ(runs.at("www").left, 10);
  EXPECT_EQ(runs.at("bbb").left + 3 * kUnit, 290);
  EXPECT_EQ(runs.at("ppp").left, 10);
}

TEST(Concordance, MeasuringGrowsTheCellUpToNineLinesASide) {
  // 300 words to the right of the search word, 2 words a line.
  std::u16string line = u"go key";
  for (int i = 0; i < 300; ++i) line += u" word";
  TFixedCanvas canvas;
  TMyTextDrawer drawer;
  // In measuring mode nothing is painted, and only the rectangle and the fit flag change.
  drawer.fjust_measuring = true;
  TRect r{0, 0, 120, 16};
  drawer.DrawConcText(line, 4, 3, canvas, kEnglish, r, nullptr, false, false,
                      Wdef::TVToutput::pra_screen);
  EXPECT_FALSE(drawer.text_fits_within_Rect);
  EXPECT_TRUE(canvas.Texts().empty());
  EXPECT_EQ(r.Top, 0);
  // Lines are 18 apart here, so nine lines below the centre line reach 8 * 18 + 16 = 160.
  EXPECT_EQ(r.Bottom, 8 * 18 + 16);  // nine lines below the centre line's top

  // A line that needs two lines: the cell grows by one line, and the flag
  // says the original cell was too small.
  TFixedCanvas small;
  TRect two{0, 0, 120, 16};
  drawer.DrawConcText(u"key word word", 1, 3, small, kEnglish, two, nullptr, false, false,
                      Wdef::TVToutput::pra_screen);
  EXPECT_FALSE(drawer.text_fits_within_Rect);
  // The two lines give 16 + 18 = 34.
  EXPECT_EQ(two.Bottom, 34);

  // Painting in a one-line cell stops at the cell's edge.
  TFixedCanvas painted;
  drawer.fjust_measuring = false;
  TRect one{0, 0, 120, 16};
  // When painting, the rectangle is left as given and only the line at top 0 is drawn, while the
  // flag still says the text did not fit.
  drawer.DrawConcText(line, 4, 3, painted, kEnglish, one, nullptr, false, false,
                      Wdef::TVToutput::pra_screen);
  EXPECT_FALSE(drawer.text_fits_within_Rect);
  EXPECT_EQ(Tops(painted), (std::vector<int32_t>{0}));
  EXPECT_EQ(one.Bottom, 16);
}

TEST(Concordance, EmptyLinesAndRefusedFontStyles) {
  TFixedCanvas canvas;
  TMyTextDrawer drawer;
  TRect r{0, 0, 400, 16};
  drawer.DrawConcText(u"", 1, 1, canvas, kEnglish, r, nullptr, false, false,
                      Wdef::TVToutput::pra_screen);
  EXPECT_TRUE(canvas.ops.empty());
  canvas.refuse_font_styles = true;
  // The refusal escapes from DrawConcText as the same exception TryToSetFontStyle throws.
  EXPECT_THROW(drawer.DrawConcText(kLine, 11, 3, canvas, kEnglish, r, nullptr, false, false,
                                   Wdef::TVToutput::pra_screen),
               Platform::Exception);
}

TEST(PlainCells, EmptyTextNeedsNoHeight) {
  TFixedCanvas canvas;
  TMyTextDrawer drawer;
  // The return value is the height the text needs: 0 for empty text.
  EXPECT_EQ(drawer.DrawAChunkofText(u"", canvas, kEnglish, TRect{0, 0, 100, 20}), 0);
  EXPECT_TRUE(canvas.ops.empty());
}

TEST(PlainCells, FillsThenPaintsOneLine) {
  TFixedCanvas canvas;
  TMyTextDrawer drawer;
  const int32_t height =
      drawer.DrawAChunkofText(u"two words", canvas, kEnglish, TRect{0, 0, 200, 20}, false, false,
                              false, false, TVTAlignment::default_aligned);
  // One line needs 18 pixels, and the cell is filled with 0xFFFFFF before the words are drawn.
  EXPECT_EQ(height, 18);
  ASSERT_EQ(canvas.ops[0].kind, Platform::TCanvasOp::Kind::kFill);
  EXPECT_EQ(canvas.ops[0].color, 0xFFFFFF);
  EXPECT_EQ(Visual(canvas, 0), "[two][ ][words]");
  EXPECT_EQ(ByText(canvas).at("two").left, 0);
}

TEST(PlainCells, WordWrapAndTheHeightNeeded) {
  TFixedCanvas canvas;
  TMyTextDrawer drawer;
  // 100 pixels less one "M" a side: 8 units a line.
  const int32_t height =
      drawer.DrawAChunkofText(u"aaaa bbb cc dd", canvas, kEnglish, TRect{0, 0, 100, 200}, true,
                              true, false, false, TVTAlignment::default_aligned);
  EXPECT_EQ(Tops(canvas), (std::vector<int32_t>{0, 18}));
  EXPECT_EQ(Visual(canvas, 0), "[aaaa][ ][bbb]");
  EXPECT_EQ(Visual(canvas, 18), "[cc][ ][dd]");  // the space at the wrap is not painted
  EXPECT_EQ(ByText(canvas).at("cc").left, 10);
  EXPECT_EQ(height, 36);
  // A cell too low for all: painting stops at its bottom.
  TFixedCanvas low;
  // Only lines starting at 0 and 18 are drawn; the next would start at 36, below the 20-pixel
  // cell.
  drawer.DrawAChunkofText(u"aaa bbb ccc ddd eee", low, kEnglish, TRect{0, 0, 100, 20}, true, true,
                          false, false, TVTAlignment::default_aligned);
  EXPECT_EQ(Tops(low), (std::vector<int32_t>{0, 18}));
}

TEST(PlainCells, AlignmentsOfSingleLines) {
  struct Case {
    TVTAlignment alignment;
    uint32_t lcid;
    int32_t left_of_first_word;
  };
  const Case cases[] = {
      {TVTAlignment::default_aligned, kEnglish, 0},
      {TVTAlignment::centre_aligned, kEnglish, 70},  // 60 pixels in 200
      {TVTAlignment::right_aligned, kEnglish, 139},
      {TVTAlignment::decimal_aligned, kEnglish, 139},
  };
  for (const auto& c : cases) {
    TFixedCanvas canvas;
    TMyTextDrawer drawer;
    drawer.ParseAndPaintOneLine(u"ab cde", canvas, TRect{0, 0, 200, 20}, c.alignment, false, false,
                                c.lcid);
    EXPECT_EQ(ByText(canvas).at("ab").left, c.left_of_first_word) << static_cast<int>(c.alignment);
  }
  // Right-to-left: painted from the right edge, first word rightmost.
  TFixedCanvas canvas;
  TMyTextDrawer drawer;
  // Right to left, "ab" ends at the right edge, 180 to 200, and after a 10-pixel space the
  // three-letter word sits at 140.
  drawer.ParseAndPaintOneLine(u"\u05D0\u05D1 \u05D2\u05D3\u05D4", canvas, TRect{0, 0, 200, 20},
                              TVTAlignment::default_aligned, false, false, kHebrew);
  const auto runs = ByText(canvas);
  EXPECT_EQ(runs.at(U8(u"\u05D0\u05D1")).left, 180);
  EXPECT_EQ(runs.at(U8(u"\u05D2\u05D3\u05D4")).left, 140);
  EXPECT_EQ(Visual(canvas, 0), U8(u"[\u05D2\u05D3\u05D4][ ][\u05D0\u05D1]"));
}

TEST(PlainCells, AWordWiderThanTheCellIsShrunkInTheMiddle) {
  TFixedCanvas canvas;
  TMyTextDrawer drawer;
  drawer.DrawAChunkofText(u"abcdefghijklmnopqrstuvwxyz", canvas, kEnglish, TRect{0, 0, 100, 20},
                          true, false, false, false, TVTAlignment::default_aligned);
  const auto texts = canvas.Texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].call, Platform::TTextCall::kDrawText);
  // Three at a time out of the middle until narrower than 100 less an "M".
  EXPECT_EQ(U8(texts[0].text), "abcd\u2026wxyz");
  EXPECT_EQ(texts[0].left + texts[0].extent.cx, 100);  // drawn against the right edge
}

}  // namespace

namespace {

using Search_engines::TSearchWordItems;
using Wdef::TSearch_word_format_rec;

TSearch_word_format_rec Word(const char16_t* text, My_types::TMySearchFlags flags) {
  // The typed and searched texts are set the same, so a case tests matching, not how typed text is
  // turned into search text.
  TSearch_word_format_rec rec;
  rec.typed_in_text = text;
  rec.search_text = text;
  rec.flags = flags;
  return rec;
}

// Each hit is a 64-bit value with the start in the low half and the end in the high half.
// Positions are 1-based with the end one past the last character, so "cat" at 5 to 7 gives {5, 8}.
std::vector<std::pair<int32_t, int32_t>> Hits(const Search_engines::TBaseSearchItems& items,
                                              std::u16string_view text) {
  std::vector<std::pair<int32_t, int32_t>> hits;
  const auto list = FindBoundedSWPositionsInString(items, text);
  for (int32_t i = 0; i < list->Count(); ++i)
    hits.emplace_back(LoInt64(list->GetAValue(i)), HiInt64(list->GetAValue(i)));
  return hits;
}

TEST(SearchHits, BoundsCaseAndEmptyWords) {
  using F = My_types::TMySearchFlag;
  const My_types::TMySearchFlags bounded{F::myLeftBounded, F::myRightBounded};
  struct Case {
    const char16_t* text;
    TSearch_word_format_rec word;
    std::vector<std::pair<int32_t, int32_t>> hits;
  };
  const Case cases[] = {
      {u"The cat sat; CAT.", Word(u"cat", bounded), {{5, 8}, {14, 17}}},
      {u"cats concat cat", Word(u"cat", bounded), {{13, 16}}},
      {u"cats concat cat", Word(u"cat", {F::myLeftBounded}), {{1, 4}, {13, 16}}},
      {u"cats concat cat", Word(u"cat", {}), {{1, 4}, {9, 12}, {13, 16}}},
      {u"a cat", Word(u"cat", bounded), {{3, 6}}},  // at the very end
      {u"a cat7", Word(u"cat", bounded), {}},
      {u"Cat cat", Word(u"cat", {F::myCaseIsSensitive}), {{5, 8}}},
      {u"STRASSE Stra\u00DFe", Word(u"stra\u00DFe", bounded), {{9, 15}}},  // lengths kept
      // Letters beyond U+FFFF bound a word as any letter does (Deseret).
      {u"\U00010428cat cat\U00010428 cat", Word(u"cat", bounded), {{13, 16}}},
      {u"\U0001F600cat\U0001F600", Word(u"cat", bounded), {{3, 6}}},  // a symbol does not
      {u"anything", Word(u"", {}), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(U8(c.text));
    TSearchWordItems items;
    items.AddOneSW(c.word);
    EXPECT_EQ(Hits(items, c.text), c.hits);
  }
  // Hits of several words come out in order.
  TSearchWordItems items;
  items.AddOneSW(Word(u"sat", bounded));
  items.AddOneSW(Word(u"the", bounded));
  EXPECT_EQ(Hits(items, u"the cat sat"),
            (std::vector<std::pair<int32_t, int32_t>>{{1, 4}, {9, 12}}));
  // The second argument fills the high 32 bits and the first the low 32, so -1 becomes 0xFFFFFFFF
  // there and LoInt64 gives back -1.
  EXPECT_EQ(MakeInt64(-1, 7), (int64_t{7} << 32) | 0xFFFFFFFF);
  EXPECT_EQ(LoInt64(MakeInt64(-1, 7)), -1);
  EXPECT_EQ(HiInt64(MakeInt64(-1, 7)), 7);
}

TEST(DrawerSearchList, OwnAndLentLists) {
  TMyTextDrawer drawer;
  // The drawer's own list starts with ColunaPraProcura at 1.
  EXPECT_EQ(drawer.Searchlist().ColunaPraProcura, 1);
  // The own list takes typed text whole: no splitting at slashes.
  EXPECT_EQ(drawer.AddASearchRequest(u"cat").size(), 1u);
  EXPECT_EQ(drawer.AddASearchRequest(u"dog").size(), 1u);
  EXPECT_TRUE(drawer.LineContainsAnySearchWords(u"the dog barked"));
  // "dogs" does not contain "dog" as a whole word.
  EXPECT_FALSE(drawer.LineContainsAnySearchWords(u"the dogs barked"));
  const TSearch_word_format_rec dog =
      drawer.Searchlist().GetSWR(drawer.IndexOfASearch(Word(u"dog", {})));
  EXPECT_EQ(dog.typed_in_text, u"dog");
  drawer.ClearOneSearch(dog);
  EXPECT_EQ(drawer.Searchlist().Count(), 1);
  // Index 5 is past the one entry left, and the call leaves the list unchanged.
  drawer.SetASearch(5, dog);  // ignored
  EXPECT_EQ(drawer.Searchlist().Count(), 1);

  TSearchWordItems other;
  other.AddedSearchWords(u"cat");
  other.AddedSearchWords(u"mouse");
  other.SetHitsFound(1, 4);
  // Merging skips entries already present, so only "mouse" is added.
  drawer.AddSearches(other);
  EXPECT_EQ(drawer.Searchlist().Count(), 2);  // cat was there already

  drawer.AssignOtherSWList(&other);
  EXPECT_EQ(&drawer.Searchlist(), &other);
  EXPECT_EQ(drawer.GetSearchHits(), 4);
  // Passing null returns the drawer to its own list, which still holds the "mouse" entry copied
  // with its 4 hits.
  drawer.AssignOtherSWList(nullptr);
  EXPECT_NE(&drawer.Searchlist(), &other);
  EXPECT_EQ(drawer.GetSearchHits(), 4);  // mouse was copied with its hits
  drawer.ClearAllSearches();
  EXPECT_EQ(drawer.Searchlist().Count(), 0);
  EXPECT_EQ(other.Count(), 2);  // the lent list is the caller's
}

TEST(PlainCells, SearchWordsAreHighlighted) {
  TMyTextDrawer drawer;
  drawer.AddASearchRequest(u"cat");
  TFixedCanvas canvas;
  drawer.DrawAChunkofText(u"cats and a cat, then the cat", canvas, kEnglish, TRect{0, 0, 400, 20},
                          true, false, false, false, TVTAlignment::default_aligned);
  // A highlighted run is drawn opaque and bold in 0xFFFFFF on 0x000080.
  int highlighted = 0;
  for (const TTextRun& run : canvas.Texts()) {
    const bool search = run.font.Color == 0xFFFFFF;
    EXPECT_EQ(search, U8(run.text) == "cat") << U8(run.text);
    if (!search) continue;
    ++highlighted;
    EXPECT_TRUE(run.opaque);
    EXPECT_EQ(run.background, 0x000080);
    EXPECT_TRUE(run.font.Style.Contains(Platform::TFontStyle::fsBold));
  }
  EXPECT_EQ(highlighted, 2);  // "cats" is not a whole-word hit; the final "cat" is
  // The drawer's own runs were rebuilt; a lent concordance list is untouched.
  EXPECT_EQ(drawer.defaultExtraFontList.Count(), 2);
  // "cats and a cat" puts the second "cat" at 12 to 14, and 14 is its last character.
  EXPECT_EQ(drawer.defaultExtraFontList.GetAFontFrec(0).basics.switch_off_at_char, 14);
  // Punctuation glued to a hit keeps the text's own colours.
  TFixedCanvas glued;
  drawer.DrawAChunkofText(u"a cat; a cat!", glued, kEnglish, TRect{0, 0, 400, 20}, true, false,
                          false, false, TVTAlignment::default_aligned);
  int glued_hits = 0;
  for (const TTextRun& run : glued.Texts()) {
    const bool search = run.font.Color == 0xFFFFFF;
    EXPECT_EQ(search, U8(run.text) == "cat") << U8(run.text);
    glued_hits += search;
  }
  EXPECT_EQ(glued_hits, 2);
}

}  // namespace

namespace {

TEST(DrawerColours, MainColoursMonochromePrintingAndTheDefaultRecord) {
  TMyTextDrawer drawer;
  // colours[0] of the main colours becomes the default record's text colour.
  drawer.SetMainColoursTo({{0x0000FF, 0x00FFFF, 0xEEEEEE, 0x333333}});
  drawer.IncludeOrExcludeInDefaultTypeface(TMy_typeface::tf_underline, true);
  const TExtraFontRec rec = drawer.DefaultExtraFontRec();
  EXPECT_TRUE(rec.default_);
  EXPECT_EQ(rec.basics.colour_rec.colours[0], 0x0000FF);
  EXPECT_TRUE(rec.default_typeface.Contains(TMy_typeface::tf_underline));
  // The default record starts at 0 and is marked default_.
  EXPECT_EQ(rec.basics.switch_on_at_char, 0);

  struct Case {
    bool monochrome;
    Wdef::TVToutput output;
    int32_t text_colour;
  };
  const Case cases[] = {
      {false, Wdef::TVToutput::pra_screen, 0x0000FF},
      {true, Wdef::TVToutput::pra_screen, 0x0000FF},  // monochrome is for printing only
      {true, Wdef::TVToutput::pra_printer, 0x000000},
      {true, Wdef::TVToutput::pra_print_preview, 0x000000},
  };
  for (const auto& c : cases) {
    // MonoChrome changes the colours only for printer and print-preview output, and the underline
    // stays in every case.
    drawer.MonoChrome = c.monochrome;
    TFixedCanvas canvas;
    TRect r{0, 0, 400, 16};
    drawer.DrawConcText(kLine, 11, 3, canvas, kEnglish, r, nullptr, false, false, c.output);
    const TTextRun cat = ByText(canvas).at("cat");
    EXPECT_EQ(cat.font.Color, c.text_colour) << static_cast<int>(c.output);
    EXPECT_TRUE(cat.font.Style.Contains(Platform::TFontStyle::fsUnderline));
  }
  drawer.SetColoursToMonochrome();
  // Switching to monochrome sets the default record's colours to BogStandardColours.
  EXPECT_EQ(drawer.DefaultExtraFontRec().basics.colour_rec, My_types_mini::BogStandardColours());
}

TEST(DrawerPlacing, NextWordFitsAndTheLineResult) {
  TFixedCanvas canvas;
  TWordChunkList list(My_types_mini::BogStandardColoursAndTypeface(), u' ', false);
  list.LoadFrom(u"ab cd", 5, false, Platform::bdLeftToRight, kEnglish, canvas, nullptr, 0);
  TMyTextDrawer drawer;
  drawer.edge_margin = 5;
  const TRect r{0, 0, 60, 16};
  // Left to right, a chunk fits if x plus its width stays within the right edge less the margin:
  // 30 + 20 = 50 <= 55, while 40 + 20 = 60 does not fit. An index past the last chunk, or -1,
  // reports that all are done.
  EXPECT_EQ(drawer.NextWordFitsOK(30, 2, r, list), nw_fits_OK);  // 30 + 20 <= 55
  EXPECT_EQ(drawer.NextWordFitsOK(40, 2, r, list), nw_wont_fit);
  EXPECT_EQ(drawer.NextWordFitsOK(40, 3, r, list), nw_done_all);
  EXPECT_EQ(drawer.NextWordFitsOK(40, -1, r, list), nw_done_all);

  TPoint p{0, 0};
  TNextWordFitPlusLastWordnumber result;
  // Painting chunks 0 and 1 advances x by 20 + 10 to 30, and reports chunk 1 as the last painted
  // and the next as fitting.
  drawer.ConcPaintOneLineByWordNumbers({0, 1}, list, p, r, canvas, result);
  EXPECT_EQ(p.X, 30);
  EXPECT_EQ(result.last_wordnumber_painted, 1);
  EXPECT_EQ(result.nextword_fit, nw_fits_OK);

  TWordChunkList rtl(My_types_mini::BogStandardColoursAndTypeface(), u' ', false);
  rtl.LoadFrom(u"\u05D0\u05D1 \u05D2\u05D3", 5, false, Platform::bdRightToLeft, kHebrew, canvas,
               nullptr, 0);
  // Right to left, x is the right end and the chunk extends leftward: 25 - 20 = 5 reaches the
  // margin of 5, while 24 - 20 = 4 passes it.
  EXPECT_EQ(drawer.NextWordFitsOK(25, 2, r, rtl), nw_fits_OK);  // 25 - 20 >= 5
  EXPECT_EQ(drawer.NextWordFitsOK(24, 2, r, rtl), nw_wont_fit);
}

}  // namespace
