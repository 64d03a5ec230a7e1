// The gallery's stylable form in a real window (run by ctest through
// scripts/with_xvfb, which also gives it a session bus of its own): the
// concordance page restores what its ini file holds and shows it, keeps
// what a person types, picks and ticks when it closes without touching
// another form's section, follows a style change that another process
// broadcasts, and rescales its rows at twice the density.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "Gallery_run.h"
#include "controls/Readandsaveini_inifile.h"
#include "platform/Bitmap.h"
#include "platform/File_system.h"
#include "platform/Unicode_strings.h"

namespace {

using namespace gallery_test;

// Ini files as the form writes them: UTF-16 LE with a byte-order mark,
// lines ending CR LF.
std::string Utf16Le(const std::u16string& text) {
  std::string bytes;
  for (char16_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}

// Another form's section: it must come back byte for byte, blanks and all.
const std::u16string kOtherSection =
    u"[OtherForm.Options]\r\nkey=kept  as written \r\n[v0]= padded \r\n[c1]=a]\r\n";

void WriteIni(const TempFolder& folder, const std::string& name, const std::u16string& sections) {
  folder.Write(name, "\xFF\xFE" + Utf16Le(sections));
}

bool HoldsOtherSection(const TempFolder& folder, const std::string& name) {
  return folder.Read(name).find(Utf16Le(kOtherSection)) != std::string::npos;
}

// The concordance list's rows show the hit on the hit colour where the
// drawer centres it, in the concordance column, and not left of it.
void ExpectHitsInColour(const TBitmap& picture, const std::string& report, uint32_t argb,
                        int32_t scale) {
  const std::string line = ComponentLine(report, "ConcLines");
  const std::vector<int32_t> origin = Numbers(line, "origin");
  const std::vector<int32_t> column = Numbers(line, "ConcColumn");
  const int64_t item_height = Number(line, "ItemHeight");
  const int64_t rows = Number(line, "Rows");
  ASSERT_EQ(origin.size(), 2u) << line;
  ASSERT_EQ(column.size(), 2u) << line;
  ASSERT_GT(item_height, 0) << line;
  ASSERT_GT(rows, 0) << line;
  const int32_t centre = origin[0] + column[0] + column[1] / 2;
  for (int64_t row = 0; row < rows; ++row) {
    const int32_t y = origin[1] + static_cast<int32_t>(row * item_height + item_height / 2);
    int32_t coloured = 0;
    for (int32_t x = centre; x < centre + 8 * scale; ++x) coloured += picture.Pixel(x, y) == argb;
    EXPECT_GT(coloured, 0) << "row " << row << " at y " << y;
    EXPECT_NE(picture.Pixel(centre - 3 * scale, y), argb) << "row " << row << " at y " << y;
  }
}

TEST(GalleryForm, APreWrittenIniShowsAtTheHitsPixels) {
  TempFolder folder;
  WriteIni(folder, "gallery.ini",
           kOtherSection +
               u"[SearchWord]\r\ntext=the\r\n[LinePage]\r\nvalue=3\r\n"
               u"[HitColour]\r\ncolour=clRed\r\n");
  const TGalleryRun run = RunGallery(folder,
                                     {"--page", "Concordance", "--ini", folder.Path("gallery.ini"),
                                      "--snapshot", folder.Path("shot.png")},
                                     1);
  ASSERT_EQ(run.status, 0) << run.report;
  EXPECT_EQ(Text(ComponentLine(run.report, "SearchWord"), "Text"), "the") << run.report;
  EXPECT_EQ(Number(ComponentLine(run.report, "LinePage"), "Value"), 3) << run.report;
  const std::string lines = ComponentLine(run.report, "ConcLines");
  EXPECT_GT(Number(lines, "Lines"), 24) << lines;
  EXPECT_EQ(Number(lines, "FirstLine"), 25) << lines;
  EXPECT_EQ(Text(lines, "FirstRow").substr(0, 3), "25\\") << lines;
  EXPECT_EQ(Number(ComponentLine(run.report, "HitColour"), "SelectedColour"), 0x0000FF)
      << run.report;
  const TBitmap first_frame = LoadPng(folder, "shot.png");
  ExpectHitsInColour(first_frame, run.report, 0xFFFF0000u, 1);
  // The form is active from its first frame, so it is painted in its
  // style's colour from the first, not in the plain face colour.
  EXPECT_EQ(first_frame.Pixel(2, first_frame.Height() - 3),
            Argb(Colour_utils::TColor(Number(run.report, "Color"))))
      << run.report;
  // Saved on closing: its own sections anew, the other form's untouched.
  EXPECT_TRUE(HoldsOtherSection(folder, "gallery.ini"));
  Readandsaveini::TMyIniFile ini(Platform::FromUtf8(folder.Path("gallery.ini")));
  EXPECT_EQ(ini.ReadString(u"SearchWord", u"text", u""), u"the");
  EXPECT_EQ(ini.ReadInteger(u"LinePage", u"value", 0), 3);
}

TEST(GalleryForm, WhatIsTypedPickedAndTickedIsKeptOnClosing) {
  // The controls' places come from a snapshot run, without an ini.
  TempFolder folder;
  const TGalleryRun shot =
      RunGallery(folder, {"--page", "Concordance", "--snapshot", folder.Path("s.png")}, 1);
  ASSERT_EQ(shot.status, 0) << shot.report;
  const std::vector<int32_t> word = Numbers(ComponentLine(shot.report, "SearchWord"), "origin");
  const std::vector<int32_t> box = Numbers(ComponentLine(shot.report, "CaseSensitive"), "origin");
  const std::string combo = ComponentLine(shot.report, "HitColour");
  const std::vector<int32_t> colour = Numbers(combo, "origin");
  const std::vector<int32_t> colour_bounds = Numbers(combo, "bounds");
  const int64_t item_height = Number(combo, "ItemHeight");
  ASSERT_EQ(word.size(), 2u) << shot.report;
  ASSERT_EQ(box.size(), 2u) << shot.report;
  ASSERT_EQ(colour.size(), 2u) << shot.report;
  ASSERT_EQ(colour_bounds.size(), 4u) << shot.report;
  ASSERT_GT(item_height, 0) << shot.report;

  WriteIni(folder, "gallery.ini", kOtherSection);
  const TLiveGallery gallery =
      StartGallery(folder, {"--page", "Concordance", "--ini", folder.Path("gallery.ini")});
  ASSERT_GT(gallery.pid, 0);
  if (gallery.window == "0") {
    WaitFor(gallery.pid, 1);
    FAIL() << "no gallery window appeared";
  }
  const std::string pid = std::to_string(gallery.pid);
  Shell(Click(gallery, word[0] + 20, word[1] + 10));
  Shell("xdotool type --delay 20 harbour");
  Shell(Click(gallery, colour[0] + 40, colour[1] + colour_bounds[3] / 2));
  Shell("for i in $(seq 100); do [ $(xdotool search --onlyvisible --pid " + pid +
        " | wc -l) -ge 2 ] && break; sleep 0.1; done");
  const int32_t row4 =
      colour[1] + colour_bounds[3] + static_cast<int32_t>(3 * item_height + item_height / 2);
  Shell(Click(gallery, colour[0] + 40, row4));
  Shell(Click(gallery, box[0] + 7, box[1] + 10));
  Shell("xdotool key ctrl+q");
  const int status = WaitFor(gallery.pid, 30);
  const std::string report = folder.Read("report.json");
  ASSERT_EQ(status, 0) << report;
  EXPECT_EQ(Text(ComponentLine(report, "SearchWord"), "Text"), "harbour") << report;
  EXPECT_NE(ComponentLine(report, "CaseSensitive").find("\"Checked\": true"), std::string::npos)
      << report;

  EXPECT_TRUE(HoldsOtherSection(folder, "gallery.ini"));
  Readandsaveini::TMyIniFile ini(Platform::FromUtf8(folder.Path("gallery.ini")));
  EXPECT_EQ(ini.ReadString(u"SearchWord", u"text", u""), u"harbour");
  EXPECT_TRUE(ini.ReadBool(u"CaseSensitive", u"checked", false));
  // The colour picked, whichever the list showed there, and not the first.
  const int64_t picked = Number(ComponentLine(report, "HitColour"), "SelectedColour");
  EXPECT_NE(picked, Number(ComponentLine(shot.report, "HitColour"), "SelectedColour")) << report;
  EXPECT_EQ(ini.ReadColor(u"HitColour", u"colour", 0x123456), picked);
  EXPECT_EQ(ini.ReadInteger(u"LinePage", u"value", 0), 1);
}

// The other kinds, the controls a frame owns among them, come back from
// the ini as written by hand (a float with a comma) and go back to it.
TEST(GalleryForm, TheOtherKindsComeBackFromTheIni) {
  TempFolder folder;
  WriteIni(folder, "gallery.ini",
           u"[WholeWords]\r\nchecked=NO\r\n[WordStarts]\r\nchecked=y\r\n"
           u"[Horizon]\r\nvalue=7,5\r\n[ShownColumns]\r\nchecked0=NO\r\nchecked2=YES\r\n"
           u"[TextFilter]\r\n[v0]=Plain texts (*.txt)\r\n[v1]=Web pages (*.htm;*.html)\r\n"
           u"[v2]=Word documents (*.docx)\r\ni=2\r\n" +
               kOtherSection);
  const TGalleryRun run = RunGallery(folder,
                                     {"--page", "Kinds", "--ini", folder.Path("gallery.ini"),
                                      "--snapshot", folder.Path("shot.png")},
                                     1);
  ASSERT_EQ(run.status, 0) << run.report;
  auto line = [&run](const char* name) { return ComponentLine(run.report, name); };
  EXPECT_NE(line("WholeWords").find("\"Checked\": false"), std::string::npos) << run.report;
  EXPECT_NE(line("WordStarts").find("\"Checked\": true"), std::string::npos) << run.report;
  EXPECT_NE(line("Horizon").find("\"FloatValue\": 7.5"), std::string::npos) << run.report;
  EXPECT_NE(line("ShownColumns").find("\"Ticks\": [false, true, true]"), std::string::npos)
      << run.report;
  EXPECT_EQ(Number(line("TextFilter"), "ItemIndex"), 2) << run.report;

  EXPECT_TRUE(HoldsOtherSection(folder, "gallery.ini"));
  Readandsaveini::TMyIniFile ini(Platform::FromUtf8(folder.Path("gallery.ini")));
  EXPECT_FALSE(ini.ReadBool(u"WholeWords", u"checked", true));
  EXPECT_TRUE(ini.ReadBool(u"WordStarts", u"checked", false));
  EXPECT_EQ(ini.ReadFloat(u"Horizon", u"value", 0), 7.5);
  EXPECT_TRUE(ini.ReadBool(u"ShownColumns", u"checked2", false));
  EXPECT_EQ(ini.ReadInteger(u"TextFilter", u"i", -1), 2);
  // The text stays where the program's drive puts it.
  const std::u16string text = ini.ReadString(u"ChosenText", u"text", u"");
  EXPECT_EQ(text.substr(0, 10), u"app_drive$") << Platform::ToUtf8(text);
  EXPECT_EQ(Platform::ExtractFileName(text), u"english.txt") << Platform::ToUtf8(text);
}

// The window as the X server has it (xwd's dump: a big-endian header, a
// colour map, then rows of 32-bit pixels in the server's byte order).
bool CaptureWindow(const TempFolder& folder, const std::string& window, TBitmap& picture) {
  Shell("xwd -silent -id " + window + " > " + folder.Path("window.xwd"));
  const std::string dump = folder.Read("window.xwd");
  auto field = [&dump](size_t i) {
    const auto* p = reinterpret_cast<const unsigned char*>(dump.data()) + 4 * i;
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
  };
  if (dump.size() < 100) return false;
  const uint32_t header = field(0), width = field(4), height = field(5), byte_order = field(7);
  const uint32_t bits = field(11), stride = field(12), colours = field(19);
  const uint64_t start = uint64_t{header} + 12ull * colours;
  if (bits != 32 || width == 0 || height == 0 || start + uint64_t{stride} * height > dump.size())
    return false;
  picture.SetSize(static_cast<int32_t>(width), static_cast<int32_t>(height));
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      const auto* p = reinterpret_cast<const unsigned char*>(dump.data()) + start +
                      uint64_t{y} * stride + 4 * x;
      const uint32_t value = byte_order == 0
                                 ? uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16
                                 : uint32_t{p[3]} | uint32_t{p[2]} << 8 | uint32_t{p[1]} << 16;
      picture.SetPixel(static_cast<int32_t>(x), static_cast<int32_t>(y), 0xFF000000u | value);
    }
  }
  return true;
}

TEST(GalleryForm, AStyleBroadcastFromAnotherProcessRecoloursIt) {
  TempFolder folder;
  const TLiveGallery gallery = StartGallery(folder, {"--page", "Concordance"});
  ASSERT_GT(gallery.pid, 0);
  if (gallery.window == "0") {
    WaitFor(gallery.pid, 1);
    FAIL() << "no gallery window appeared";
  }
  // Style 3's background, 0xFFF8F0 (blue FF, green F8, red F0).
  const uint32_t background = 0xFFF0F8FFu;
  TBitmap before;
  ASSERT_TRUE(CaptureWindow(folder, gallery.window, before));
  const int32_t corner_y = before.Height() - 3;  // the form's own, below every control
  EXPECT_NE(before.Pixel(2, corner_y), background);

  // Styles beyond the suite's thirteen, or no number, are refused unsent.
  for (const char* bad : {"13", "-1", "3x", ""})
    EXPECT_EQ(RunGallery(folder, {"--broadcast-style", bad}, 1).status, 2) << bad;
  const TGalleryRun sender = RunGallery(folder, {"--broadcast-style", "3"}, 1);
  EXPECT_EQ(sender.status, 0);
  TBitmap after;
  for (int i = 0; i < 50; ++i) {
    if (CaptureWindow(folder, gallery.window, after) && after.Pixel(2, corner_y) == background)
      break;
    Shell("sleep 0.1");
  }
  EXPECT_EQ(after.Pixel(2, corner_y), background);
  Shell("xdotool key ctrl+q");
  const int status = WaitFor(gallery.pid, 30);
  const std::string report = folder.Read("report.json");
  ASSERT_EQ(status, 0) << report;
  EXPECT_EQ(Number(report, "Color"), 0xFFF8F0) << report;
}

TEST(GalleryForm, AtScale2ItReports192PixelsPerInchAndRowsTwiceAsHigh) {
  TempFolder folder1, folder2;
  for (const TempFolder* folder : {&folder1, &folder2})
    WriteIni(*folder, "gallery.ini", u"[SearchWord]\r\ntext=harbour\r\n");
  const TGalleryRun run1 =
      RunGallery(folder1,
                 {"--page", "Concordance", "--ini", folder1.Path("gallery.ini"), "--snapshot",
                  folder1.Path("shot.png")},
                 1);
  const TGalleryRun run2 =
      RunGallery(folder2,
                 {"--page", "Concordance", "--ini", folder2.Path("gallery.ini"), "--snapshot",
                  folder2.Path("shot.png")},
                 2);
  ASSERT_EQ(run1.status, 0) << run1.report;
  ASSERT_EQ(run2.status, 0) << run2.report;
  EXPECT_EQ(Number(run1.report, "PixelsPerInch"), 96);
  EXPECT_EQ(Number(run2.report, "PixelsPerInch"), 192);
  // At 192 pixels per inch the image height is 40: list boxes and the
  // colour combo take round(0.8 x 40), other combos round(16 x 2).
  for (const char* name : {"Texts", "HitColour", "StyleChooser"}) {
    EXPECT_EQ(Number(ComponentLine(run1.report, name), "ItemHeight"), 16) << name;
    EXPECT_EQ(Number(ComponentLine(run2.report, name), "ItemHeight"), 32) << name;
  }
  // The column list's rows follow its font, measured: twice, give or take.
  const int64_t rows1 = Number(ComponentLine(run1.report, "ConcLines"), "ItemHeight");
  const int64_t rows2 = Number(ComponentLine(run2.report, "ConcLines"), "ItemHeight");
  EXPECT_NEAR(rows2, 2 * rows1, 2) << run2.report;
  ExpectHitsInColour(LoadPng(folder2, "shot.png"), run2.report, Argb(0x00FFFF), 2);
}

}  // namespace
