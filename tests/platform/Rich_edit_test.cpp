/*
 * Tests the rich edit model and its RTF writer: line breaks kept as one CR each, text search with
 * case and whole-word options, per-character formats set through CHARFORMAT2W messages, selection
 * clamping, scrolling, margins and redraw messages, and RTF output that a strict reader from the
 * test support parses back to the same text, attributes, font and colour table.
 */
#include "platform/Rich_edit.h"

#include <gtest/gtest.h>

#include <cstring>

#include "../support/Rtf_reader.h"
#include "../support/Temp_folder.h"
#include "platform/Rtf_writer.h"
#include "platform/System_colours.h"

namespace Platform {
namespace {

TEST(RichEdit, EveryLineBreakIsOneCharacter) {
  TRichEdit edit;
  // CRLF, CR, LF, LF and CR are five breaks, each stored as one CR, giving 6 lines; Text expands
  // every CR to CRLF.
  edit.SetText(u"a\r\nb\rc\nd\n\r");
  EXPECT_EQ(edit.Chars(), u"a\rb\rc\rd\r\r");
  EXPECT_EQ(edit.Text(), u"a\r\nb\r\nc\r\nd\r\n\r\n");
  EXPECT_EQ(edit.LineCount(), 6);
  EXPECT_EQ(edit.LineIndex(3), 6);
  EXPECT_EQ(edit.LineIndex(6), -1);
  EXPECT_EQ(edit.LineFromChar(5), 2);
  EXPECT_EQ(edit.LineFromChar(6), 3);
  EXPECT_EQ(edit.LineFromChar(99), 5);
  EXPECT_EQ(edit.Perform(EM_GETLINECOUNT, 0, 0), 6);
}

TEST(RichEdit, FindText) {
  TRichEdit edit;
  // Neighbours that keep a whole word from matching: a letter, a digit, a
  // combining mark and a letter beyond the BMP.
  edit.SetText(u"Bank banks 2bank bank\u0301 \U0001D400bank BANK.");
  struct Case {
    std::u16string word;
    int32_t start, length;
    TSearchTypes options;
    int32_t found;
  } cases[] = {
      {u"bank", 0, 99, {}, 0},
      {u"bank", 1, 99, {}, 5},
      {u"bank", 1, 99, {TSearchType::stWholeWord}, 30},
      {u"bank", 0, 99, {TSearchType::stMatchCase}, 5},
      {u"BANK", 1, 99, {TSearchType::stMatchCase, TSearchType::stWholeWord}, 30},
      {u"banks", 0, 9, {}, -1},  // the range ends inside the word
      {u"", 0, 99, {}, -1},
      {u"bank", -1, 99, {}, -1},
      {u"bank", 99, 99, {}, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(edit.FindText(c.word, c.start, c.length, c.options), c.found)
        << c.start << " " << c.options.Mask();
  }
  // Case-insensitive by the length-keeping mapping: "ß" matches only itself.
  edit.SetText(u"STRASSE Straße");
  // Straße starts at 8 after "STRASSE "; "strasse" from 1 finds nothing because ß is not folded to
  // ss.
  EXPECT_EQ(edit.FindText(u"straße", 0, 99, {}), 8);
  EXPECT_EQ(edit.FindText(u"strasse", 1, 99, {}), -1);
}

TEST(RichEdit, CharFormatRecordsAndSelection) {
  TRichEdit edit;
  edit.SetText(u"one two three");
  edit.Perform(EM_SETSEL, 4, 7);
  EXPECT_EQ(edit.SelText(), u"two");
  CHARFORMAT2W f{};
  f.cbSize = sizeof f;
  f.dwMask = CFM_COLOR | CFM_BACKCOLOR | CFM_BOLD | CFM_ITALIC;
  f.dwEffects = CFE_BOLD;
  f.crTextColor = 0x0000FF;
  f.crBackColor = 0x00FFFF;
  // Italic is in the mask but not in the effects, so it is cleared; success returns 1.
  EXPECT_EQ(edit.Perform(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<intptr_t>(&f)), 1);
  const TCharAttributes coloured{0x0000FF, 0x00FFFF, {TFontStyle::fsBold}};
  // Only characters 4 to 6, the selected "two", take the format.
  EXPECT_EQ(edit.Attributes(3), TCharAttributes{});
  EXPECT_EQ(edit.Attributes(4), coloured);
  EXPECT_EQ(edit.Attributes(6), coloured);
  EXPECT_EQ(edit.Attributes(7), TCharAttributes{});
  EXPECT_EQ(edit.SelAttributes().Color(), 0x0000FF);
  // Any other record size is refused, as is a missing record.
  for (uint32_t size : {0u, 60u, 115u, 117u}) {
    f.cbSize = size;
    f.crTextColor = 0x123456;
    EXPECT_EQ(edit.Perform(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<intptr_t>(&f)), 0);
  }
  // A missing record, a zero pointer, is refused and changes nothing.
  EXPECT_EQ(edit.Perform(EM_SETCHARFORMAT, SCF_SELECTION, 0), 0);
  EXPECT_EQ(edit.Attributes(4), coloured);
  // Automatic colours, over the whole text.
  f.cbSize = sizeof f;
  f.dwMask = CFM_BACKCOLOR | CFM_BOLD;
  f.dwEffects = CFE_AUTOBACKCOLOR;
  // SCF_ALL formats the whole text: CFE_AUTOBACKCOLOR gives kNoColour, bold in the mask without
  // its effect is cleared, and the text colour, not in the mask, stays.
  edit.Perform(EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<intptr_t>(&f));
  EXPECT_EQ(edit.Attributes(5), (TCharAttributes{0x0000FF, kNoColour, {}}));
  // The selection is clamped to the text.
  edit.Perform(EM_SETSEL, 10, 99);
  // 10 to 99 is clamped to the 13-character text, leaving "ree".
  EXPECT_EQ(edit.SelText(), u"ree");
  // A start of -1 puts the caret at the end, 13, with nothing selected.
  edit.Perform(EM_SETSEL, static_cast<uintptr_t>(-1), 0);
  EXPECT_EQ(edit.SelStart(), 13);
  EXPECT_EQ(edit.SelLength(), 0);
}

TEST(RichEdit, ScrollingMarginsAndRedraw) {
  TRichEdit edit;
  std::u16string text;
  for (int i = 0; i < 40; ++i) text += u"line\r\n";
  edit.SetText(text);  // 41 lines, the last empty
  edit.Font().Height = -13;
  edit.SetClientHeight(130);
  // A height of -13 makes 13-pixel lines, so 130 / 13 = 10 lines fit.
  EXPECT_EQ(edit.VisibleLineCount(), 10);
  edit.Perform(EM_LINESCROLL, 0, 15);
  EXPECT_EQ(edit.Perform(EM_GETFIRSTVISIBLELINE, 0, 0), 15);
  edit.Perform(EM_LINESCROLL, 0, -99);
  EXPECT_EQ(edit.FirstVisibleLine(), 0);
  edit.Perform(EM_LINESCROLL, 0, 999);
  // Scrolling stops with the last line, 40, at the top; -99 stops at 0.
  EXPECT_EQ(edit.FirstVisibleLine(), 40);
  edit.SetSelStart(edit.LineIndex(3));
  edit.Perform(EM_SCROLLCARET, 0, 0);
  EXPECT_EQ(edit.FirstVisibleLine(), 3);
  edit.SetSelStart(edit.LineIndex(30));
  edit.Perform(EM_SCROLLCARET, 0, 0);
  EXPECT_EQ(edit.FirstVisibleLine(), 21);
  edit.Font().Height = 0;
  // A zero font height still counts one visible line.
  EXPECT_EQ(edit.VisibleLineCount(), 1);

  // The low word 7 is the left margin and the high word 0x14, 20, the right.
  edit.Perform(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0x00140007);
  EXPECT_EQ(edit.LeftMargin(), 7);
  EXPECT_EQ(edit.RightMargin(), 20);
  edit.Perform(EM_SETMARGINS, EC_RIGHTMARGIN, 0x00030009);
  // Only the right margin changes, to 3, and EM_GETMARGINS packs it high with the left 7 low.
  EXPECT_EQ(edit.Perform(EM_GETMARGINS, 0, 0), 0x00030007);

  edit.Perform(WM_SETREDRAW, 0, 0);
  EXPECT_FALSE(edit.RedrawEnabled());
  edit.Perform(WM_SETREDRAW, 1, 0);
  EXPECT_TRUE(edit.RedrawEnabled());
  // An unknown message returns 0.
  EXPECT_EQ(edit.Perform(0x9999, 1, 2), 0);
}

// The written RTF read back strictly gives the model's text and formats.
TEST(RtfWriter, ReadsBackAsTheModel) {
  TRichEdit edit;
  edit.SetText(
      u"Plain {braces} and \\back\\slashes\r\n"
      u"\u05E9\u05DC\u05D5\u05DD tab\there \U0001F600 caf\u00E9\r\n"
      u"bold red on yellow, underlined, struck\u0001 end");
  edit.SetAttributes(0, 5, {0x0000FF, 0x00FFFF, {TFontStyle::fsBold}});
  edit.SetAttributes(36, 4, {0xFF0000, kNoColour, {TFontStyle::fsItalic}});
  edit.SetAttributes(50, 2,
                     {0x00FF00, 0x808080, {TFontStyle::fsUnderline, TFontStyle::fsStrikeOut}});
  edit.SetAttributes(60, 10, {0x0000FF, 0x00FFFF, {TFontStyle::fsBold}});
  edit.Font().Name = u"DejaVu Sans";
  const std::string rtf = RichEditToRtf(edit);
  EXPECT_TRUE(rtf.starts_with("{\\rtf1\\ansi\\ansicpg1252"));
  EXPECT_NE(rtf.find("\\u-10179?\\u-8704?"), std::string::npos);  // U+1F600 as two units
  EXPECT_NE(rtf.find("\\u1513?"), std::string::npos);
  const vt7_test::TRtfDocument doc = vt7_test::ReadRtf(rtf);
  ASSERT_EQ(doc.error, "");
  EXPECT_EQ(doc.font_name, "DejaVu Sans");
  EXPECT_EQ(doc.text, edit.Chars());
  ASSERT_EQ(doc.attributes.size(), edit.Chars().size());
  for (int32_t i = 0; i < edit.TextLength(); ++i) {
    // Every character's attributes must survive the round trip, including the control character
    // U+0001.
    EXPECT_EQ(doc.attributes[i], edit.Attributes(i)) << "at " << i;
  }
  // Each colour once: automatic, then red, yellow, blue, green, grey.
  EXPECT_EQ(doc.colours,
            (std::vector<TColor>{-1, 0x0000FF, 0x00FFFF, 0xFF0000, 0x00FF00, 0x808080}));

  vt7_test::TempFolder folder;
  ASSERT_TRUE(SaveRichEditToRtfFile(edit, folder.Path16("out.rtf")));
  EXPECT_EQ(folder.Read("out.rtf"), rtf);
  // Saving into a folder that does not exist fails.
  EXPECT_FALSE(SaveRichEditToRtfFile(edit, folder.Path16("missing/out.rtf")));
}

TEST(RtfWriter, SystemColoursTakeTheDefaultScheme) {
  // Values with 0xFF in the top byte name system colours and resolve through the default scheme;
  // an unknown one gives 0.
  EXPECT_EQ(ColorToRGB(static_cast<TColor>(0xFF00000F)), 0xF0F0F0);  // button face
  EXPECT_EQ(ColorToRGB(static_cast<TColor>(0xFF000005)), 0xFFFFFF);  // window
  EXPECT_EQ(ColorToRGB(static_cast<TColor>(0xFF0000FF)), 0);         // none such
  // The top byte 0x02 is dropped, leaving the plain colour.
  EXPECT_EQ(ColorToRGB(0x02123456), 0x123456);
  TRichEdit edit;
  edit.SetText(u"face");
  edit.SetAttributes(0, 4, {0x000080, static_cast<TColor>(0xFF00000F), {}});
  const vt7_test::TRtfDocument doc = vt7_test::ReadRtf(RichEditToRtf(edit));
  ASSERT_EQ(doc.error, "");
  // The system colour enters the colour table as its resolved value.
  EXPECT_EQ(doc.colours, (std::vector<TColor>{-1, 0x000080, 0xF0F0F0}));
}

TEST(RtfWriter, EmptyText) {
  TRichEdit edit;
  // Empty text still yields RTF the strict reader accepts.
  const vt7_test::TRtfDocument doc = vt7_test::ReadRtf(RichEditToRtf(edit));
  EXPECT_EQ(doc.error, "");
  EXPECT_EQ(doc.text, u"");
}

}  // namespace
}  // namespace Platform
