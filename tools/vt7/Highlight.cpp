/*
 * Reads one file whole, decodes it with the code page option and loads it into a rich edit
 * control. The search line becomes a search list, and the control colours its matches and gathers
 * them in a hit list. The control is then saved as RTF, and the hit count picks the exit status.
 */
#include "Highlight.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "containers/Useful_classes_holders.h"
#include "containers/Useful_classes_string_lists.h"
#include "files/File_utils_text.h"
#include "painting/Rtf_utils.h"
#include "painting/Tms_utils.h"
#include "platform/Rtf_writer.h"
#include "platform/Unicode_strings.h"
#include "search/Useful_classes_search_flags.h"

namespace vt7 {

namespace {

// The search line's words, "/" between them, each with its markers read.
std::unique_ptr<Useful_classes::TSimpleSearchlist> SearchList(const std::u16string& search) {
  auto list = std::make_unique<Useful_classes::TSimpleSearchlist>(
      Useful_classes::DefaultSimpleSearchSettings());
  size_t start = 0;
  // Pieces between slashes become words, and the loop runs once past the last slash so the final
  // piece is seen. Empty pieces are dropped, so cat//dog/ gives cat and dog.
  while (start <= search.size()) {
    size_t slash = search.find(u'/', start);
    if (slash == std::u16string::npos) slash = search.size();
    std::u16string word = search.substr(start, slash - start);
    const My_types::TMySearchFlags flags = Useful_classes::FlagsFromSW(word);
    if (!word.empty()) list->AddOne({word, 1, flags});
    start = slash + 1;
  }
  return list;
}

bool ReadBytes(const std::u16string& file_name, std::string& bytes) {
  std::ifstream in(Platform::ToUtf8(file_name), std::ios::binary);
  if (!in) return false;
  // Reading to the end sets eof and fail but not bad, so only a real read error makes this false.
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

int Fail(const std::u16string& message) {
  std::fprintf(stderr, "vt7: %s\n", Platform::ToUtf8(message).c_str());
  // 2 is the error exit status.
  return 2;
}

}  // namespace

int RunHighlight(const TOptions& options) {
  // Needs at least one argument; front() on an empty list is undefined.
  const std::u16string& file_name = options.arguments.front();
  std::string bytes;
  if (!ReadBytes(file_name, bytes)) return Fail(file_name + u": cannot be read");
  const auto list = SearchList(options.search);
  if (list->Count() == 0) return Fail(u"no search word in \"" + options.search + u"\"");

  Platform::TRichEdit edit;
  edit.SetText(File_utils::DecodedDoubtfulText(bytes, options.corpus.code_page));
  const auto style = static_cast<Mytmsstylebase::TTMSStyle>(options.style);
  using Platform::TFontStyle;
  Useful_classes::T3LongintList found;
  bool running = false;
  // Bold marks the search words and strike-out the words to avoid; found gathers the hits, and
  // their count sets the exit status.
  Rtf_utils::RichEdit_ColourAllTheseWords(
      edit, options.centre_word, Tms_utils::GetABaseTMSTextColour_SEARCHWORD(style),
      Tms_utils::GetABaseTMSBackgroundColour_SEARCHWORD(style),
      Tms_utils::GetABaseTMSUNwantedTextColour(style),
      Tms_utils::GetABaseTMSUNWantedBackgroundColour(style), {TFontStyle::fsBold},
      {TFontStyle::fsStrikeOut}, list.get(), &found, nullptr, running);
  if (!Platform::SaveRichEditToRtfFile(edit, options.out_file))
    return Fail(options.out_file + u": cannot be written");
  std::fprintf(stderr, "vt7: %d hits; wrote %s\n", found.Count(),
               Platform::ToUtf8(options.out_file).c_str());
  return found.Count() > 0 ? 0 : 1;
}

}  // namespace vt7
