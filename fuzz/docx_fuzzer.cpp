// The text of .docx documents. With the first byte even, the rest is the
// main part (word/document.xml) of an archive the harness makes; odd, the
// rest is the file itself, archive bytes and all.
#include "platform/Archive.h"
#include "platform/Unicode_strings.h"
#include "support/Fuzz_support.h"
#include "text/My_string_functions_docx.h"

namespace {

// A .docx file holding the given main part.
std::u16string DocxWith(std::string_view document) {
  const std::u16string name = Platform::FromUtf8(Fuzz_support::Folder() + "/made.docx");
  Platform::TArchive archive;
  archive.Create(name);
  archive.AddEntry(u"[Content_Types].xml", "<Types/>");
  archive.AddEntry(u"word/document.xml", document);
  archive.Close();
  return name;
}

const char kDocument[] =
    "<?xml version=\"1.0\"?><w:document><w:body>"
    "<w:p><w:r><w:t>One &amp; two</w:t></w:r><w:r><w:tab/><w:t xml:space=\"preserve\"> &#233;"
    "</w:t></w:r></w:p><w:p><w:r><mc:AlternateContent><mc:Choice><w:t>box</w:t></mc:Choice>"
    "<mc:Fallback><w:p><w:r><w:t>box</w:t></w:r></w:p></mc:Fallback></mc:AlternateContent>"
    "</w:r><w:del><w:r><w:t>gone</w:t></w:r></w:del></w:p></w:body></w:document>";

}  // namespace

namespace Fuzz_support {

std::vector<std::string> Seeds() {
  Platform::TMemoryStream file;
  file.LoadFromFile(DocxWith(kDocument));
  return {std::string("\x00", 1) + kDocument, "\x01" + Bytes(file)};
}

}  // namespace Fuzz_support

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::u16string name =
      (data[0] & 1) ? Fuzz_support::FileWith(data + 1, size - 1) : DocxWith(rest);
  try {
    My_string_functions::DOCXFileText(name, 1 << 20);
  } catch (const Platform::Exception&) {
  }
  return 0;
}
