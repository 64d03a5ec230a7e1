/*
 * Splits an archive path at the first ".zip" (ASCII case ignored) that a delimiter follows: before
 * it names the archive, after it the member; IsWithinAZipFile also requires that nothing exists at
 * the whole path.
 */
#include "files/Zip_utils.h"

#include "platform/File_system.h"

namespace Zip_utils {

namespace {

bool IsDelimiter(char16_t c) { return c == u'/' || c == u'\\'; }

bool EqualsIgnoringAsciiCase(std::u16string_view s, std::u16string_view lower) {
  if (s.size() != lower.size()) return false;
  for (size_t i = 0; i < s.size(); ++i) {
    // Only A to Z are folded, so lower must be given in lower case.
    const char16_t c = (s[i] >= u'A' && s[i] <= u'Z') ? static_cast<char16_t>(s[i] + 32) : s[i];
    if (c != lower[i]) return false;
  }
  return true;
}

// The position just after the first ".zip" that a delimiter follows, or npos.
size_t EndOfArchiveName(std::u16string_view s) {
  // i + 5 <= size leaves room for ".zip" and the delimiter after it.
  for (size_t i = 0; i + 5 <= s.size(); ++i) {
    if (EqualsIgnoringAsciiCase(s.substr(i, 4), u".zip") && IsDelimiter(s[i + 4])) return i + 4;
  }
  return std::u16string_view::npos;
}

}  // namespace

bool IsZipExtension(std::u16string_view s) { return EqualsIgnoringAsciiCase(s, u".zip"); }

bool IsAZipFile(std::u16string_view file_name) {
  // The last dot or delimiter must be a dot: "a.zip/b" is no archive name.
  const size_t dot = file_name.find_last_of(u"./\\");
  return dot != std::u16string_view::npos && file_name[dot] == u'.' &&
         IsZipExtension(file_name.substr(dot));
}

bool IsWithinAZipFile(const std::u16string& file_name) {
  return EndOfArchiveName(file_name) != std::u16string_view::npos &&
         !Platform::PathExists(file_name);
}

std::u16string ZipFileFullFileName(std::u16string_view s) {
  const size_t end = EndOfArchiveName(s);
  return end == std::u16string_view::npos ? std::u16string() : std::u16string(s.substr(0, end));
}

std::u16string ZipFileWantedFileNameWithin(std::u16string_view s) {
  // For "/c/set.ZIP/a/b.txt" end is 10, so the archive is "/c/set.ZIP", and end + 1 skips the
  // delimiter, giving "a/b.txt".
  const size_t end = EndOfArchiveName(s);
  return end == std::u16string_view::npos ? std::u16string() : std::u16string(s.substr(end + 1));
}

}  // namespace Zip_utils
