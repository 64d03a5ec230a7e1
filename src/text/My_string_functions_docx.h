// The running text of a word-processor document in the Office Open XML
// format (.docx): one line, ended by CR LF, per paragraph of the main
// document part, in document order.
//
// The main part is the archive member "word/document.xml"; when there is
// none, the first member whose name after its last "/" or "\" is
// "document.xml" in any case. Its UTF-8 text (up to any zero byte) is read
// as WordprocessingML: the text runs ("<w:t>" elements) of each paragraph
// ("<w:p>" up to "</w:p>") are joined without separators, with XML character
// references and the five predefined entities decoded. Alternate content
// ("<mc:AlternateContent>") is replaced by its fallback, so that a text box
// given both ways is read once. A paragraph inside another (a text box in
// a paragraph) ends its own line; the text around it stays in order.
// A tab ("<w:tab/>") gives a tab and a break ("<w:br/>", "<w:cr/>") a line
// feed, so that the words on either side stay apart; tab stops of the
// paragraph's layout ("<w:tabs>") and deleted text contribute nothing.
#pragma once

#include <cstdint>
#include <string>

namespace My_string_functions {

// The largest main part read, in bytes; a larger one is refused.
inline constexpr int64_t kDocxMaxPartBytes = int64_t{256} << 20;

// The document's text. Empty when the file does not exist or the archive
// holds no main part. Raises Platform::EArchiveError when the file is not a
// readable zip archive, or its main part is damaged or larger than
// max_part_bytes. Yields to the host once per archive member, paragraph and
// text run.
std::u16string DOCXFileText(const std::u16string& file_name,
                            int64_t max_part_bytes = kDocxMaxPartBytes);

}  // namespace My_string_functions
