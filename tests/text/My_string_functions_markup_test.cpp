// Tag removal, HTML block ends, tag values and forms, file text, and the
// escape writer's round trip with the escape reader.
#include "text/My_string_functions_markup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Text_test_support.h"
#include "platform/Streams.h"
#include "text/My_string_functions_escapes.h"
#include "text/My_string_functions_sentences.h"

namespace My_string_functions {
namespace {

using text_test::U;
using text_test::U8;

TEST(WithoutMarkupTest, DropsTagsUpToTheSpan) {
  struct Case {
    std::string s;
    int32_t span;
    std::string out;
  };
  const std::vector<Case> cases = {
      {"<b>bold</b>", 10, "bold"},
      {"a < b and c > d", 5, "a < b and c > d"},  // the ">" lies 10 on
      {"a < b and c > d", 10, "a  d"},
      {"x <unclosed", 20, "x "},  // the rest is within the span
      {"x <unclosed", 3, "x <unclosed"},
      {"<b>bold</b>", 0, "<b>bold</b>"},
      {"<b>bold</b>", -1, "<b>bold</b>"},
      {"1 < 2 <i>x</i>", 4, "1 < 2 x"},  // a stray "<" does not hide the tag after it
      {"", 10, ""},
  };
  // A tag goes only when its closing mark lies within span units of the opening one: in "a < b and
  // c > d" the ">" is 10 on, kept at span 5 and removed at 10. An unclosed open takes the rest of
  // the text only if that rest fits in the span, and a span of 0 or less changes nothing.
  for (const Case& c : cases)
    EXPECT_EQ(U8(WithoutMarkup(U(c.s), u'<', u'>', c.span)), c.out) << c.s;
  EXPECT_EQ(WithoutMarkup(u"[x]y", u'[', u']', 5), u"y");
  // Many unclosed opens stay linear; those within the span of the end go.
  const std::u16string opens(200000, u'<');
  // The last four "<" and the "x" make five units, within the span of the end, so they go and the
  // other opens stay; == inside EXPECT_TRUE keeps a failure from printing 200000 units.
  const std::u16string kept = WithoutMarkup(opens + u"x", u'<', u'>', 5);
  EXPECT_TRUE(kept == opens.substr(0, opens.size() - 4)) << kept.size();
}

TEST(MarkupTest, BlockEndsMarksAndTagValues) {
  // Closing p, div and head tags become CRLF whatever their case; an unfinished "</p" at the end
  // is left.
  EXPECT_EQ(ParaDivHeadingEndToCRLF(u"one</P>two</Div>three</HEAD>four</p"),
            u"one\r\ntwo\r\nthree\r\nfour</p");
  // The value lies between the first opening marker and the next closing one after it; a close
  // with no open before it, or an empty opening marker, gives empty.
  EXPECT_EQ(ExtractMarkupDataFromText(u"a[[x]]b]]", u"[[", u"]]"), u"x");
  EXPECT_EQ(ExtractMarkupDataFromText(u"a]]b[[x", u"[[", u"]]"), u"");
  EXPECT_EQ(ExtractMarkupDataFromText(u"|x|", u"|", u"|"), u"x");
  EXPECT_EQ(ExtractMarkupDataFromText(u"abc", u"", u"c"), u"");

  bool found = false;
  // The value is untrimmed. A closing tag before the opening one is passed over, and found is
  // false when no close follows the open.
  EXPECT_EQ(SimpleTagValue(u"title", u"<title> Hi </title>", found), u" Hi ");
  EXPECT_TRUE(found);
  EXPECT_EQ(TrimmedSimpleTagValue(u"title", u"<title> Hi </title>", found), u"Hi");
  EXPECT_EQ(SimpleTagValue(u"title", u"</title><title>x", found), u"");
  EXPECT_FALSE(found);
  EXPECT_EQ(SimpleTagValue(u"a", u"</a><a>x</a>", found), u"x");
  EXPECT_TRUE(found);
}

TEST(MarkupTest, EntitiesDecoded) {
  const struct {
    const char* text;
    bool html;
    const char* want;
  } cases[] = {
      {"a &amp; b &lt;c&gt; &quot;d&quot; &apos;e&apos;", false, "a & b <c> \"d\" 'e'"},
      {"caf&#233; caf&#xE9; &#x1F600;", false, "caf\u00E9 caf\u00E9 \U0001F600"},
      {"a&nbsp;b", false, "a&nbsp;b"},  // not an XML entity
      {"a&nbsp;b", true, "a\u00A0b"},
      // HTML's named references, from the library's table, names as written.
      {"it&rsquo;s &mdash; caf&eacute; &Eacute;t&eacute; &hellip;&euro;", true,
       "it\u2019s \u2014 caf\u00E9 \u00C9t\u00E9 \u2026\u20AC"},
      {"&eacute; &EACUTE; &bogus; &#233;", false, "&eacute; &EACUTE; &bogus; \u00E9"},
      {"&EACUTE; &bogus; &r\u00E9sum\u00E9;", true, "&EACUTE; &bogus; &r\u00E9sum\u00E9;"},
      // Kept as they stand: unknown names, bad or surrogate codes, no ";"
      // within reach, a lone "&".
      {"&copy; &#xD800; &#12x; &#; & &amp", false, "&copy; &#xD800; &#12x; &#; & &amp"},
      {"&verylongname; &amp;", false, "&verylongname; &"},
  };
  // XML's five names and numeric references always decode; HTML names only when html is true,
  // matched in their exact case.
  for (const auto& c : cases) EXPECT_EQ(U8(DecodedEntities(U(c.text), c.html)), c.want) << c.text;
}

TEST(MarkupTest, TagForms) {
  // TagSwitchedOff puts "/" after "<", or before a bare name, and TagSwitchedOn takes it out;
  // TagOnNumbered adds the quoted number only to an angle-bracketed tag.
  EXPECT_EQ(TagSwitchedOff(u"<head>"), u"</head>");
  EXPECT_EQ(TagSwitchedOn(TagSwitchedOff(u"<head>")), u"<head>");
  EXPECT_EQ(TagSwitchedOff(u"b"), u"/b");
  EXPECT_EQ(TagSwitchedOff(u""), u"");
  EXPECT_EQ(TagSwitchedOn(u"<b>"), u"<b>");
  EXPECT_EQ(TagOnNumbered(u"<s>", 5), u"<s \"5\">");
  EXPECT_EQ(TagOnNumbered(u"<s>", -12), u"<s \"-12\">");
  EXPECT_EQ(TagOnNumbered(u"s", 5), u"s");
  EXPECT_EQ(Bracketed(u"x"), u"(x)");
  // Bracketed adds only the brackets that are missing.
  EXPECT_EQ(Bracketed(u"(x)"), u"(x)");
  EXPECT_EQ(Bracketed(u"(x"), u"(x)");
  EXPECT_EQ(Bracketed(u""), u"()");
  EXPECT_EQ(Angle_Bracketed(u"b"), u"<b>");
  EXPECT_TRUE(IsAngleBracketed(u"<b>"));
  EXPECT_FALSE(IsAngleBracketed(u"<b"));
  EXPECT_FALSE(IsAngleBracketed(u""));
  EXPECT_EQ(UNAngle_Bracketed(u"<b>"), u"b");
  EXPECT_EQ(UNAngle_Bracketed(u"b>"), u"b");
  EXPECT_EQ(UNAngle_Bracketed(u"<b"), u"b");
  EXPECT_EQ(UNAngle_Bracketed(u"<>"), u"");
  EXPECT_EQ(BothSlashesExtractFilename(u"C:\\a/b\\c.txt"), u"c.txt");
  EXPECT_EQ(BothSlashesExtractFilename(u"name"), u"name");
  // The name after the last slash of either kind; a trailing slash leaves it empty.
  EXPECT_EQ(BothSlashesExtractFilename(u"dir/"), u"");
}

class FileTextTest : public text_test::TempFolderTest {};

TEST_F(FileTextTest, DecodesByMark) {
  // A missing file, an empty path and a folder all give empty text.
  EXPECT_EQ(GetTextFromFile(PathOf("missing.txt")), u"");
  EXPECT_EQ(GetTextFromFile(u""), u"");
  Write(PathOf("utf8.txt"), "caf\xC3\xA9\r\n");
  EXPECT_EQ(GetTextFromFile(PathOf("utf8.txt")), u"café\r\n");
  Write(PathOf("utf16.txt"), std::string("\xFF\xFE"
                                         "a\0b\0",
                                         6));
  // A leading FF FE marks UTF-16 little-endian, and the mark is not returned.
  EXPECT_EQ(GetTextFromFile(PathOf("utf16.txt")), u"ab");
  EXPECT_EQ(GetTextFromFile(PathOf("")), u"");  // a folder
}

TEST(HtmlTextTest, SampleGuideBecomesParagraphsAndSentences) {
  const std::u16string html =
      GetTextFromFile(U(std::string(VT7_SOURCE_DIR) + "/data/corpus/harbour_guide.html"));
  ASSERT_FALSE(html.empty());
  // Block ends become CRLF before tags go, so the paragraph wanted ends at the next CRLF.
  const std::u16string text = WithoutMarkup(ParaDivHeadingEndToCRLF(html), u'<', u'>', 100);
  EXPECT_EQ(text.find(u'<'), std::u16string::npos);
  const size_t at = text.find(u"The fish market");
  ASSERT_NE(at, std::u16string::npos);
  const std::u16string paragraph = text.substr(at, text.find(u"\r\n", at) - at);
  const auto sentences = SentencesFromParagraph(paragraph, u"", 0x0409, 100);
  EXPECT_EQ(text_test::Strings(*sentences),
            (std::vector<std::string>{"The fish market opens at six.",
                                      "Buy early: by eight the best fish has gone, and the river "
                                      "mouth is full of gulls waiting for scraps."}));
  // Tags inside a paragraph are passed over by the splitter itself.
  const size_t piers = html.find(u"The harbour has");
  // Cut from the raw HTML up to "</p>", so the second sentence keeps its <b> tags.
  const auto tagged = SentencesFromParagraph(html.substr(piers, html.find(u"</p>", piers) - piers),
                                             u"", 0x0409, 100);
  ASSERT_EQ(tagged->Count(), 2);
  EXPECT_EQ(U8(tagged->Strings(1)),
            "Boats for the islands leave from the <b>north pier</b> at nine and at three.");
}

TEST(EscapeWriterTest, WritesWhatTheReaderReadsBack) {
  // A "#" starting a number form and a "{" starting a CHR form are written as {CHR(35)} and
  // {CHR(123)}, so the reader takes them literally; other "#" and "{" stay.
  EXPECT_EQ(VTFormattedWorkStringToReadableString(u"#41", 32), u"{CHR(35)}41");
  EXPECT_EQ(VTFormattedWorkStringToReadableString(u"#x41;", 32), u"{CHR(35)}x41;");
  EXPECT_EQ(VTFormattedWorkStringToReadableString(u"{chr(65)}", 32), u"{CHR(123)}chr(65)}");
  EXPECT_EQ(VTFormattedWorkStringToReadableString(u"a#b {x}", 32), u"a#b {x}");  // no escapes
  const std::vector<std::u16string> texts = {
      u"a\u0013b\u0001",
      u"#41 and #x42; and #$43",
      u"{CHR(65)}{chr(x41)}",
      u"# #x #; {CHR( {}",
      u"#\u0001{\u0001CHR(65)}",
      u"\U0001F600 #x1F600;",
      u"{CHR(35)}41",
      u"",
  };
  for (const std::u16string& text : texts) {
    // Whatever the threshold, reading back what the writer gives must return the text unit for
    // unit.
    for (int32_t threshold : {0, 32, 60, 128, 0x10000}) {
      const std::u16string readable = VTFormattedWorkStringToReadableString(text, threshold);
      EXPECT_EQ(VTFormattedReadableStringToWorkString(readable), text)
          << U8(text) << " at " << threshold << " written " << U8(readable);
    }
  }
}

}  // namespace
}  // namespace My_string_functions
