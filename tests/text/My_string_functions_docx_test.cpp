// Running text of .docx files, from archives built here at run time.
#include "text/My_string_functions_docx.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Text_test_support.h"
#include "platform/Archive.h"
#include "text/My_string_functions_sentences.h"

namespace My_string_functions {
namespace {

using text_test::U;
using text_test::U8;

const std::string kDocumentStart =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
    "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\"><w:body>";
const std::string kDocumentEnd = "</w:body></w:document>";

std::string Body(const std::string& paragraphs) {
  return kDocumentStart + paragraphs + kDocumentEnd;
}

class DocxTest : public text_test::TempFolderTest {
 protected:
  // Builds an archive of the given members and returns its path.
  std::u16string Archive(const std::vector<std::pair<std::string, std::string>>& members) {
    const std::u16string path = PathOf("doc" + std::to_string(++count_) + ".docx");
    Platform::TArchive archive;
    EXPECT_TRUE(archive.Create(path));
    for (const auto& [name, data] : members) EXPECT_TRUE(archive.AddEntry(U(name), data));
    EXPECT_TRUE(archive.Close());
    return path;
  }
  std::u16string Docx(const std::string& body) {
    return Archive({{"[Content_Types].xml", "<Types/>"}, {"word/document.xml", Body(body)}});
  }

  int count_ = 0;
};

TEST_F(DocxTest, ParagraphsRunsAndReferences) {
  struct Case {
    const char* what;
    std::string body;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"empty second paragraph", "<w:p><w:r><w:t>Hello world</w:t></w:r></w:p><w:p/>",
       "Hello world\r\n"},
      {"split runs, tab and properties",
       "<w:p><w:pPr><w:jc w:val=\"left\"/></w:pPr><w:r><w:t>Sp</w:t></w:r><w:r><w:tab/>"
       "<w:t xml:space=\"preserve\">lit </w:t></w:r><w:r><w:t>run</w:t></w:r></w:p>",
       "Sp\tlit run\r\n"},
      {"tabs and breaks keep words apart",
       "<w:p><w:r><w:t>Tab</w:t><w:tab/><w:t>river</w:t><w:br/><w:t>after</w:t><w:cr/>"
       "<w:br w:type=\"page\"/><w:t>end</w:t></w:r></w:p>",
       "Tab\triver\nafter\n\nend\r\n"},
      {"tab stops are layout, not text",
       "<w:p><w:pPr><w:tabs><w:tab w:val=\"left\" w:pos=\"720\"/></w:tabs></w:pPr><w:r>"
       "<w:t>one</w:t></w:r></w:p>",
       "one\r\n"},
      {"empty but not self-closed", "<w:p></w:p><w:p><w:r><w:t>x</w:t></w:r></w:p>", "\r\nx\r\n"},
      {"references and entities",
       "<w:p><w:r><w:t>Fish &amp; chips &lt;3 &#233;t&#xE9; &quot;x&quot; &apos;"
       " &#x1F600; &bogus; &#xD800; AT&amp;T</w:t></w:r></w:p>",
       "Fish & chips <3 été \"x\" ' \U0001F600 &bogus; &#xD800; AT&T\r\n"},
      {"table cells are paragraphs",
       "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>a</w:t></w:r></w:p></w:tc><w:tc><w:p><w:r><w:t>b</w:t>"
       "</w:r></w:p></w:tc></w:tr></w:tbl>",
       "a\r\nb\r\n"},
      {"deleted text and empty runs",
       "<w:p><w:del><w:r><w:delText>gone</w:delText></w:r></w:del><w:r><w:t/><w:t>kept</w:t>"
       "</w:r></w:p>",
       "kept\r\n"},
      {"text box inside a paragraph",
       "<w:p><w:r><w:t xml:space=\"preserve\">before </w:t></w:r><w:r><w:txbxContent><w:p><w:r>"
       "<w:t>inside</w:t></w:r></w:p></w:txbxContent></w:r><w:r><w:t xml:space=\"preserve\">"
       " after</w:t></w:r></w:p>",
       "before inside\r\n after\r\n"},
      {"alternate content read once",
       "<w:p><w:r><w:t xml:space=\"preserve\">Box: </w:t></w:r><w:r><mc:AlternateContent>"
       "<mc:Choice Requires=\"wps\"><w:txbxContent><w:p><w:r><w:t>boxed</w:t></w:r></w:p>"
       "</w:txbxContent></mc:Choice><mc:Fallback><w:pict><w:txbxContent><w:p><w:r>"
       "<w:t>boxed</w:t></w:r></w:p></w:txbxContent></w:pict></mc:Fallback>"
       "</mc:AlternateContent></w:r></w:p>",
       "Box: boxed\r\n\r\n"},
      {"nested alternate content",
       "<w:p><mc:AlternateContent><mc:Choice><w:p><mc:AlternateContent><mc:Choice><w:r><w:t>A"
       "</w:t></w:r></mc:Choice><mc:Fallback><w:r><w:t>a</w:t></w:r></mc:Fallback>"
       "</mc:AlternateContent></w:p></mc:Choice><mc:Fallback><w:r><w:t>F</w:t></w:r>"
       "</mc:Fallback></mc:AlternateContent></w:p>",
       "F\r\n"},
      {"alternate content without fallback",
       "<w:p><mc:AlternateContent><mc:Choice><w:r><w:t>only</w:t></w:r></mc:Choice>"
       "</mc:AlternateContent></w:p>",
       "only\r\n"},
      {"stops at a zero byte",
       "<w:p><w:r><w:t>ab</w:t></w:r></w:p>" + std::string(1, '\0') +
           "<w:p><w:r><w:t>cd</w:t></w:r></w:p>",
       "ab\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(U8(DOCXFileText(Docx(c.body))), c.text) << c.what;
}

TEST_F(DocxTest, ChoosesTheMainPart) {
  const std::string para = "<w:p><w:r><w:t>main</w:t></w:r></w:p>";
  const std::string other = "<w:p><w:r><w:t>other</w:t></w:r></w:p>";
  EXPECT_EQ(DOCXFileText(Archive(
                {{"customXml/document.xml", Body(other)}, {"word/document.xml", Body(para)}})),
            u"main\r\n");
  // Without word/document.xml, the first member named document.xml in any case.
  EXPECT_EQ(
      DOCXFileText(Archive(
          {{"notes.txt", "x"}, {"alt\\Document.XML", Body(para)}, {"document.xml", Body(other)}})),
      u"main\r\n");
  EXPECT_EQ(DOCXFileText(Archive({{"notes.txt", "x"}})), u"");
  EXPECT_EQ(DOCXFileText(Archive({{"word/document.xml", ""}})), u"");
}

TEST_F(DocxTest, MissingDamagedAndOversizedFiles) {
  EXPECT_EQ(DOCXFileText(PathOf("missing.docx")), u"");
  EXPECT_EQ(DOCXFileText(u""), u"");
  Write(PathOf("plain.docx"), "this is not a zip archive");
  EXPECT_THROW(DOCXFileText(PathOf("plain.docx")), Platform::EArchiveError);
  const std::u16string big = Docx(std::string(5000, ' ') + "<w:p><w:r><w:t>x</w:t></w:r></w:p>");
  EXPECT_THROW(DOCXFileText(big, 1000), Platform::EArchiveError);
  EXPECT_EQ(DOCXFileText(big, 100000), u"x\r\n");
}

TEST(DocxSampleTest, SampleReportReadsAndSplits) {
  const std::u16string text =
      DOCXFileText(U(std::string(VT7_SOURCE_DIR) + "/data/corpus/river_trust_report.docx"));
  EXPECT_EQ(text.find(u"&amp;"), std::u16string::npos);
  EXPECT_NE(text.find(u"volunteer & every donor."), std::u16string::npos);
  // The second paragraph holds two sentences; "1,200" does not end one.
  const size_t start = text.find(u"\r\n") + 2;
  const std::u16string second = text.substr(start, text.find(u"\r\n", start) - start);
  const auto sentences = SentencesFromParagraph(second, u"", 0x0409, 100);
  ASSERT_EQ(sentences->Count(), 2);
  EXPECT_EQ(sentences->Strings(1), u"Volunteers planted 1,200 trees along the upper river.");
}

}  // namespace
}  // namespace My_string_functions
