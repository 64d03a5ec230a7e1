// vt7 highlight: the RTF it writes is sound (read back strictly: the text
// again, the hits in the style's colours), and a word processor shows it so
// (LibreOffice converts it to flat ODT, where each hit's colour, background
// and weight are read; skipped only when LibreOffice is not installed).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "../support/Rtf_reader.h"
#include "Vt7_runner.h"
#include "painting/Tms_utils.h"
#include "platform/System_colours.h"
#include "platform/Unicode_strings.h"

namespace vt7_test {
namespace {

using Platform::TColor;

// Hebrew, a character beyond the BMP, braces and backslashes among the words.
const std::string kText =
    "The bank of the river.\r\n"
    "A riverbank, two banks and a bank {in} C:\\bank\\.\n"
    "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D bank \xF0\x9F\x98\x80 river";

// One expected hit, in UTF-16 units of the text once each line break counts as one unit; avoided
// marks a "~river" hit, which is expected struck out rather than bold. Worked example: the first
// line plus its break is 23 units, so "A riverbank" puts the second "bank" at 23 + 7 = 30.
struct THit {
  int32_t start, length;
  bool avoided;
};
// "bank" whole, "*bank" ending a word, "~river" to avoid, in units of the
// text with each line break one character.
const std::vector<THit> kHits = {
    {4, 4, false},  {52, 4, false}, {65, 4, false}, {77, 4, false},  // bank
    {30, 4, false},                                                  // riverbank's end
    {16, 5, true},  {85, 5, true},                                   // river
};

// The four colours one style gives a search word and an avoided word, as text and background.
struct TStyleColours {
  TColor font, back, avoid_font, avoid_back;
};
// Looks the colours up through the same Tms_utils functions for any style number, so the
// expectations follow the style table rather than fixed values.
TStyleColours ColoursOf(int style) {
  const auto s = static_cast<Mytmsstylebase::TTMSStyle>(style);
  return {Tms_utils::GetABaseTMSTextColour_SEARCHWORD(s),
          Tms_utils::GetABaseTMSBackgroundColour_SEARCHWORD(s),
          Tms_utils::GetABaseTMSUNwantedTextColour(s),
          Tms_utils::GetABaseTMSUNWantedBackgroundColour(s)};
}

class Highlight : public ::testing::Test {
 protected:
  // Rewrites t.txt from kText on each call and sends the output to t.rtf, so each style in a loop
  // reads the RTF of its own run.
  TRun Run(std::vector<std::string> extra) {
    std::vector<std::string> args = {"highlight", "bank/*bank/~river", folder.Write("t.txt", kText),
                                     "--out", folder.Path("t.rtf")};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunVt7(args);
  }
  TempFolder folder;
};

TEST_F(Highlight, WritesSoundRtfWithTheHitsInTheStyleColours) {
  // Each style's colours come from ColoursOf, so one loop body serves both styles.
  for (int style : {7, 5}) {  // 5 has a system colour as its background
    const TRun run = Run({"--style", std::to_string(style)});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("11 hits"), std::string::npos) << run.err;
    const TRtfDocument doc = ReadRtf(folder.Read("t.rtf"));
    // ReadRtf reads strictly, and an empty error means the whole document parsed.
    ASSERT_EQ(doc.error, "");
    std::u16string expected = Platform::FromUtf8(kText);
    // Keeps the '\r' of each "\r\n" and drops its '\n', and then turns any lone '\n' into '\r'. So
    // every break is one unit, as kHits counts them: "river.\r\nA" becomes "river.\rA".
    for (size_t p; (p = expected.find(u"\r\n")) != std::u16string::npos;) expected.erase(p + 1, 1);
    for (char16_t& c : expected) c = c == u'\n' ? u'\r' : c;
    ASSERT_EQ(doc.text, expected);
    const TStyleColours colours = ColoursOf(style);
    // Characters outside every hit keep the default attributes, so any stray colouring fails at
    // that character.
    std::vector<Platform::TCharAttributes> want(expected.size());
    for (const THit& hit : kHits) {
      for (int32_t i = hit.start; i < hit.start + hit.length; ++i) {
        want[i] = hit.avoided ? Platform::TCharAttributes{colours.avoid_font,
                                                          colours.avoid_back,
                                                          {Platform::TFontStyle::fsStrikeOut}}
                              : Platform::TCharAttributes{
                                    colours.font, colours.back, {Platform::TFontStyle::fsBold}};
        // RTF stores colours as red, green and blue values, so system colours such as style 5's
        // background are resolved before they are compared.
        want[i].Color = Platform::ColorToRGB(want[i].Color);
        want[i].BackColor = Platform::ColorToRGB(want[i].BackColor);
      }
    }
    for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(doc.attributes[i], want[i]) << "at " << i;
  }
}

TEST_F(Highlight, CentreWordAndFailures) {
  // With "river" as the centre word, the test expects the text up to and including the first
  // "river" to be plain, while the end of "riverbank" is still bold.
  ASSERT_EQ(Run({"--centre", "river"}).status, 0);
  const TRtfDocument doc = ReadRtf(folder.Read("t.rtf"));
  ASSERT_EQ(doc.error, "");
  EXPECT_EQ(doc.attributes[4], Platform::TCharAttributes{});   // before the first "river"
  EXPECT_EQ(doc.attributes[16], Platform::TCharAttributes{});  // "river" itself
  EXPECT_TRUE(doc.attributes[30].Style.Contains(Platform::TFontStyle::fsBold));

  // Each case gives the arguments, the exit status expected (1 when nothing is found, 2 for a
  // usage, read or write failure) and a piece of text expected in standard error.
  const struct {
    std::vector<std::string> args;
    int status;
    std::string says;
  } cases[] = {
      {{"highlight", "cow", folder.Path("t.txt"), "--out", folder.Path("n.rtf")}, 1, "0 hits"},
      {{"highlight", "bank", folder.Path("t.txt")}, 2, "needs"},
      {{"highlight", "bank", folder.Path("none.txt"), "--out", folder.Path("x.rtf")}, 2, "read"},
      {{"highlight", "/", folder.Path("t.txt"), "--out", folder.Path("x.rtf")}, 2, "no search"},
      {{"highlight", "bank", folder.Path("t.txt"), "--out", folder.Path("no/x.rtf")}, 2, "written"},
      {{"highlight", "bank", folder.Path("t.txt"), "--out", "x.rtf", "--style", "13"},
       2,
       "--style"},
  };
  for (const auto& c : cases) {
    const TRun run = RunVt7(c.args);
    EXPECT_EQ(run.status, c.status) << c.args[1] << " " << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
  }
  // n.rtf comes from the "cow" case, which exits with status 1.
  EXPECT_TRUE(folder.Exists("n.rtf"));  // a text without hits is still written
}

// "#rrggbb" as LibreOffice writes colours.
std::string Hex(TColor c) {
  // TColor keeps red in its low byte, so the bytes are printed low to high. For example,
  // 0x00FF0000 becomes "#0000ff".
  c = Platform::ColorToRGB(c);
  // The buffer holds '#', six hex digits and the terminator.
  char s[8];
  std::snprintf(s, sizeof s, "#%02x%02x%02x", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
  return s;
}

std::string Attribute(const std::string& properties, const std::string& name) {
  std::smatch m;
  // Returns the value of the first name="value" pair, or "" when the name is absent, so a missing
  // colour never equals a Hex result.
  if (!std::regex_search(properties, m, std::regex(name + "=\"([^\"]*)\""))) return "";
  return m[1];
}

TEST_F(Highlight, LibreOfficeShowsEachHit) {
  // "command -v" exits with a non-zero status when soffice is not on the PATH.
  if (std::system("command -v soffice >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "LibreOffice (soffice) is not installed";
  }
  ASSERT_EQ(Run({}).status, 0);
  // HOME and the user installation both point into the temporary folder, so the conversion starts
  // from a fresh profile, and timeout bounds a hung soffice. Flat ODT puts styles and text in one
  // XML file for the regexes.
  const std::string command = "cd '" + folder.Path() + "' && HOME='" + folder.Path() +
                              "' timeout 300 soffice --headless -env:UserInstallation=file://" +
                              folder.Path("profile") +
                              " --convert-to fodt --outdir out t.rtf >convert.log 2>&1";
  const int status = std::system(command.c_str());
  // A run killed by a signal is not WIFEXITED, and timeout's own exit code is non-zero, so both
  // fail here with the log shown.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << folder.Read("convert.log");
  const std::string odt = folder.Read("out/t.fodt");
  ASSERT_FALSE(odt.empty()) << folder.Read("convert.log");

  // Text styles by name, then each span's text with its style's properties.
  std::map<std::string, std::string> styles;
  // Maps each text style name to the raw attribute list of its text properties.
  const std::regex style_re(
      "<style:style style:name=\"([^\"]+)\" style:family=\"text\">\\s*<style:text-properties "
      "([^>]*)/>");
  for (auto it = std::sregex_iterator(odt.begin(), odt.end(), style_re);
       it != std::sregex_iterator(); ++it)
    styles[(*it)[1]] = (*it)[2];
  struct TSpan {
    std::string text, properties;
  };
  std::vector<TSpan> spans;
  // Only spans that hold bare text match. A style name not found in styles maps to empty
  // properties, so such a span reads as plain.
  const std::regex span_re("<text:span text:style-name=\"([^\"]+)\">([^<]*)</text:span>");
  for (auto it = std::sregex_iterator(odt.begin(), odt.end(), span_re);
       it != std::sregex_iterator(); ++it)
    spans.push_back({(*it)[2], styles[(*it)[1]]});

  const TStyleColours colours = ColoursOf(7);
  int checked = 0;
  for (const TSpan& span : spans) {
    const bool bold = Attribute(span.properties, "fo:font-weight") == "bold";
    const std::string colour = Attribute(span.properties, "fo:color");
    // Exact text matches assume that LibreOffice gives each hit a span of its own.
    if (span.text == "bank") {
      EXPECT_TRUE(bold);
      EXPECT_EQ(colour, Hex(colours.font));
      EXPECT_EQ(Attribute(span.properties, "fo:background-color"), Hex(colours.back));
      ++checked;
    } else if (span.text == "river") {
      EXPECT_FALSE(bold);
      EXPECT_EQ(colour, Hex(colours.avoid_font));
      EXPECT_EQ(Attribute(span.properties, "fo:background-color"), Hex(colours.avoid_back));
      EXPECT_EQ(Attribute(span.properties, "style:text-line-through-style"), "solid");
      ++checked;
    } else {
      EXPECT_FALSE(bold) << span.text;  // every other run is plain
    }
  }
  // Seven matches means that each hit was found in exactly one span.
  EXPECT_EQ(checked, static_cast<int>(kHits.size()));
  // The Hebrew, the character beyond the BMP, and the braces and backslash must all reach the
  // converted document as text.
  EXPECT_NE(odt.find("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"), std::string::npos);
  EXPECT_NE(odt.find("\xF0\x9F\x98\x80"), std::string::npos);
  EXPECT_NE(odt.find("{in} C:\\"), std::string::npos);
}

}  // namespace
}  // namespace vt7_test
