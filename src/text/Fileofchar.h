// Appending UTF-16 text to a file treated as a sequence of 16-bit units,
// little-endian, that begins with the byte-order mark FF FE.
#pragma once

#include <string>
#include <string_view>

namespace Fileofchar {

// Appends the units of s to the file. A missing or empty file gets the
// mark FF FE first. Nothing happens for an empty file name.
// Throws Platform::EInOutError when the file cannot be opened or written,
// and (EILSEQ) when it is neither empty nor UTF-16, rather than mixing
// encodings in one file.
void AddToFileOfChar(const std::u16string& file_name, std::u16string_view s);

}  // namespace Fileofchar
