// Archive names and paths that run through a zip archive.
//
// An archive path is the path of a file whose extension is ".zip" (in any
// case), a path delimiter, and the name of a member inside the archive:
// "/corpus/set.ZIP/a/b.txt". Both "/" and "\" count as delimiters here, so
// paths stored by the suite's Windows programs split the same way.
#pragma once

#include <string>
#include <string_view>

namespace Zip_utils {

// s, lower-cased, is ".zip".
bool IsZipExtension(std::u16string_view s);
// The extension of file_name, lower-cased, is ".zip".
bool IsAZipFile(std::u16string_view file_name);
// Nothing exists at file_name and it contains ".zip" (any case) followed by
// a delimiter.
bool IsWithinAZipFile(const std::u16string& file_name);
// The part of s up to and including the first ".zip" (any case) that is
// followed by a delimiter, in the case of s; empty when there is none.
std::u16string ZipFileFullFileName(std::u16string_view s);
// The part after that ".zip" and its delimiter; empty when there is none.
std::u16string ZipFileWantedFileNameWithin(std::u16string_view s);

}  // namespace Zip_utils
