/*
 * Handles files and folders on a POSIX system. It swaps a user folder, or the mount point
 * ("drive") holding it, for the tokens $userdir and $user_drive and back, sets and copies
 * modification dates, tests paths, builds and sorts file lists, and deletes or moves files in bulk
 * after asking the user. Paths stay UTF-16 and become UTF-8 at each system call. The file lists
 * and bulk deletion take only regular, non-hidden, UTF-8-named entries through IsListableFile, and
 * their loops call MyYieldProcess between entries. Bulk deletion gathers every match first, asks
 * once, and refuses the root folder, the home folder and fixed mount points.
 */
#include "files/File_utils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <ctime>
#include <unordered_map>
#include <vector>

#include "environment/Mykpsmall.h"
#include "platform/Case_mapping.h"
#include "platform/Dialogs.h"
#include "platform/File_attributes.h"
#include "platform/File_system.h"
#include "platform/Format.h"
#include "platform/Unicode_strings.h"
#include "search/Widemasks.h"

namespace File_utils {

// Tokens stored in portable file names in place of the user folder and of the mount point that
// holds it; ConvertedFilenameFromUserDirFName turns them back.
const std::u16string user_dir_const = u"$userdir";
const std::u16string user_drive_const = u"$user_drive";
const std::u16string same_file_const = u"$SAME_FILE";

namespace {

using Platform::IncludeTrailingPathDelimiter;
using Platform::PathDelim;

// False when s is shorter than head, so the substr never reaches past s.
bool StartsWithIgnoringCase(std::u16string_view s, std::u16string_view head) {
  return s.size() >= head.size() && Platform::EqualIgnoringCase(s.substr(0, head.size()), head);
}

// Only a leading delimiter makes a path absolute; an empty path is relative.
bool IsAbsolute(std::u16string_view path) { return !path.empty() && path.front() == PathDelim; }

// rest, with a delimiter in front when it has none.
std::u16string Rooted(std::u16string_view rest) {
  // Rooted(u"a/b") gives "/a/b" and Rooted(u"/a") stays "/a", so joining a drive and a rest never
  // doubles or loses the delimiter.
  return (IsAbsolute(rest) ? u"" : u"/") + std::u16string(rest);
}

// An empty path is false without a system call; stat follows symbolic links, so a link is judged
// by its target.
bool StatPath(const std::u16string& path, struct stat& st) {
  return !path.empty() && ::stat(Platform::ToUtf8(path).c_str(), &st) == 0;
}

// The absolute form of path with "." and ".." components resolved as text.
std::u16string Absolute(std::u16string_view path) {
  // With cwd "/home/u", "a/./b/../c" becomes "/home/u/a/./b/../c" and then "/home/u/a/c". If
  // getcwd fails, only "/" is put in front. A ".." at the root is dropped.
  std::u16string full;
  if (!IsAbsolute(path)) {
    char cwd[PATH_MAX];
    if (::getcwd(cwd, sizeof cwd) != nullptr) full = Platform::FromUtf8(cwd);
    full += PathDelim;
  }
  full += path;
  std::vector<std::u16string> parts;
  size_t start = 0;
  // The <= lets the last component, after the final delimiter, be taken too.
  while (start <= full.size()) {
    size_t end = full.find(PathDelim, start);
    if (end == std::u16string::npos) end = full.size();
    const std::u16string part = full.substr(start, end - start);
    if (part == u"..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != u".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::u16string out;
  for (const std::u16string& part : parts) out += PathDelim + part;
  // A trailing delimiter of the input is kept, and an empty result becomes "/".
  if (out.empty() || (!full.empty() && full.back() == PathDelim)) out += PathDelim;
  return out;
}

// A listed entry that the file lists take: a regular file whose name is
// not hidden and can be named.
bool IsListableFile(const Platform::TFolderEntry& e) {
  // Names that are not valid UTF-8, empty names and names starting with "." are left out.
  return e.kind == Platform::TEntryKind::kRegular && e.name_is_utf8 && !e.name.empty() &&
         e.name.front() != u'.';
}

bool SetLastWriteTime(const std::u16string& name, const struct timespec& when) {
  // UTIME_OMIT in the first slot leaves the access time alone, so only the modification time
  // changes; flag 0 follows a symbolic link.
  const struct timespec times[2] = {{0, UTIME_OMIT}, when};
  return ::utimensat(AT_FDCWD, Platform::ToUtf8(name).c_str(), times, 0) == 0;
}

bool ParseDecimal(std::u16string_view s, int32_t& value) {
  while (!s.empty() && s.front() == u' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == u' ') s.remove_suffix(1);
  // Nine digits at most, so value * 10 cannot overflow int32_t. A sign or any other character
  // fails, so " 07 " gives 7 and "7a" is false.
  if (s.empty() || s.size() > 9) return false;
  value = 0;
  for (char16_t c : s) {
    if (c < u'0' || c > u'9') return false;
    value = value * 10 + (c - u'0');
  }
  return true;
}

}  // namespace

// Portable file names

std::u16string DriveOfPath(std::u16string_view path) {
  std::u16string best;
  for (const Platform::TMountPoint& m : Platform::MountTable()) {
    // The longest mount point that is a prefix ending at a component boundary wins. With mounts
    // "/home" and "/home/u/data", "/home/u/data/x" gives "/home/u/data", while "/homework" does
    // not match "/home". "/" is skipped, so a path on the root mount gives an empty drive.
    if (m.path == u"/" || m.path.size() <= best.size()) continue;
    if (path.substr(0, m.path.size()) == m.path &&
        (path.size() == m.path.size() || path[m.path.size()] == PathDelim))
      best = m.path;
  }
  return best;
}

std::u16string ProgramFolder() {
  char exe[PATH_MAX];
  // readlink does not add a terminator, so the length n is used; the result is empty when the link
  // cannot be read.
  const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return {};
  return Platform::ExtractFilePath(Platform::FromUtf8(std::string_view(exe, n)));
}

std::u16string ConvertedUserFolderInFilename(std::u16string_view userdir, std::u16string_view name,
                                             bool to_token) {
  if (!to_token) return ConvertedFilenameFromUserDirFName(userdir, name);
  // Relative names, and names on another mount than userdir, come back unchanged.
  if (!IsAbsolute(name) || userdir.empty()) return std::u16string(name);
  const std::u16string folder = IncludeTrailingPathDelimiter(userdir);
  const std::u16string drive = DriveOfPath(name);
  if (!Platform::EqualIgnoringCase(drive, DriveOfPath(folder))) return std::u16string(name);
  // With userdir "/home/u", "/home/u/a.txt" becomes "$userdir/a.txt": cutting at folder.size() - 1
  // keeps the delimiter. The folder itself fails the size test and gets the drive form.
  if (StartsWithIgnoringCase(name, folder) && name.size() > folder.size())
    return user_dir_const + std::u16string(name.substr(folder.size() - 1));
  return user_drive_const + Rooted(name.substr(drive.size()));
}

std::u16string ConvertedFilenameFromUserDirFName(std::u16string_view userdir,
                                                 std::u16string_view name) {
  size_t at = name.find(user_dir_const);
  if (at != std::u16string_view::npos) {
    // The +1 skips the delimiter after the 8-unit token, so "$userdir/a.txt" gives the user folder
    // plus "a.txt"; min keeps the cut inside name. Any text before the token is dropped.
    const size_t rest = std::min(name.size(), at + user_dir_const.size() + 1);
    return IncludeTrailingPathDelimiter(userdir) + std::u16string(name.substr(rest));
  }
  at = name.find(user_drive_const);
  if (at != std::u16string_view::npos)
    return DriveOfPath(userdir) + Rooted(name.substr(at + user_drive_const.size()));
  return std::u16string(name);
}

std::u16string ConvertedAppFolderInFilename(std::u16string_view name, bool to_token) {
  // The same conversion with the program's own folder taken as the user folder.
  return ConvertedUserFolderInFilename(ProgramFolder(), name, to_token);
}

std::u16string ConvertedFilenameIfUserDrive(std::u16string_view name, bool to_token) {
  const std::u16string drive = DriveOfPath(ProgramFolder());
  if (to_token) {
    if (!IsAbsolute(name) || !Platform::EqualIgnoringCase(DriveOfPath(name), drive))
      return std::u16string(name);
    return user_drive_const + Rooted(name.substr(drive.size()));
  }
  // Unlike ConvertedFilenameFromUserDirFName, the token is turned back only when the name begins
  // with it.
  if (name.substr(0, user_drive_const.size()) != user_drive_const) return std::u16string(name);
  return drive + Rooted(name.substr(user_drive_const.size()));
}

void CheckUserDirConstFolder(Platform::TStringList& list, bool to_token) {
  for (int32_t i = 0; i < list.Count(); ++i) {
    std::u16string converted = ConvertedAppFolderInFilename(list.Strings(i), to_token);
    // Only entries that the conversion changed are written back.
    if (converted != list.Strings(i)) list.Put(i, std::move(converted));
  }
}

// Dates and copies

bool SetFileDate(const std::u16string& name, int32_t day, int32_t month, int32_t year) {
  if (day < 1 || day > 31 || month < 1 || month > 12 || year < 1980 || year > 2106) return false;
  struct tm fields = {};
  fields.tm_year = year - 1900;
  fields.tm_mon = month - 1;
  fields.tm_mday = day;
  // Noon, with tm_isdst -1 letting mktime choose daylight saving, keeps an hour's shift from
  // moving the time onto another day.
  fields.tm_hour = 12;
  fields.tm_isdst = -1;
  const time_t when = std::mktime(&fields);
  // mktime moves 31 February on to March: such a date does not exist.
  if (when == -1 || fields.tm_mday != day || fields.tm_mon != month - 1) return false;
  // The name must be an existing regular file; the time is set in whole seconds.
  return DriveAndFileExist(name) && SetLastWriteTime(name, {when, 0});
}

bool SetFileDate(const std::u16string& name, const Basic_types::TYearMonthDay& date) {
  return SetFileDate(name, date.day, date.month, date.year);
}

bool SetFileDate(const std::u16string& name, std::u16string_view day, std::u16string_view month,
                 std::u16string_view year) {
  int32_t d, m, y;
  // Each part is trimmed of spaces and must be plain digits, so a sign or a letter makes it fail.
  return ParseDecimal(day, d) && ParseDecimal(month, m) && ParseDecimal(year, y) &&
         SetFileDate(name, d, m, y);
}

bool SetFileDate(const std::u16string& name, std::u16string_view date) {
  // Fixed positions: day at 0, month at 3, year at 6; the characters at 2 and 5 are not checked.
  if (date.size() != 10) return false;
  return SetFileDate(name, date.substr(0, 2), date.substr(3, 2), date.substr(6, 4));
}

bool CopyDateOfFile(const std::u16string& source, const std::u16string& target) {
  struct stat from, to;
  // The target is only checked to exist; the source's modification time is copied with its
  // nanoseconds.
  return StatPath(source, from) && StatPath(target, to) && SetLastWriteTime(target, from.st_mtim);
}

bool CopyFileRetainingDate(const std::u16string& source, const std::u16string& target) {
  // When the copy fails, the date is not touched.
  return Platform::CopyFileContents(source, target) && CopyDateOfFile(source, target);
}

bool CopyAFileWithBackup(const std::u16string& name) {
  // The backup is name with its extension changed to ".bak", in the same folder.
  return Platform::CopyFileContents(name, Platform::ChangeFileExt(name, u".bak"));
}

// Files and folders

bool DriveAndFileExist(const std::u16string& name) {
  struct stat st;
  // Because stat follows links, a link to a regular file counts as a file.
  return StatPath(name, st) && S_ISREG(st.st_mode);
}

bool DriveAndFolderExist(const std::u16string& directory) {
  struct stat st;
  return StatPath(directory, st) && S_ISDIR(st.st_mode);
}

bool IsDirectoryWriteable(const std::u16string& folder) {
  if (!DriveAndFolderExist(folder)) return false;
  std::u16string probe;
  // Writability is proved by creating and then removing a uniquely named ".chk" file, not by
  // reading permission bits.
  const int fd = Platform::CreateUniqueFile(folder, u".chk", probe);
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(Platform::ToUtf8(probe).c_str());
  return true;
}

bool ReadOnlyFileW(const std::u16string& name) {
  const int32_t attr = Platform::FileGetAttr(name);
  // -1 means the attributes could not be read; that counts as not read-only.
  return attr != -1 && (attr & Platform::faReadOnly) != 0;
}

bool ReadOnlyFolderW(const std::u16string& name) {
  return DriveAndFolderExist(name) && ReadOnlyFileW(name);
}

bool FolderIsEmpty(const std::u16string& folder) {
  // Entries whose names start with "." are ignored, so a folder holding only hidden entries counts
  // as empty.
  for (const Platform::TFolderEntry& e : Platform::ListFolder(folder))
    if (e.name.front() != u'.') return false;
  return true;
}

bool RemovedEmptyFolder(const std::u16string& folder) {
  // True both for a missing folder and for one with visible entries. False only when rmdir fails,
  // which includes a folder holding hidden entries.
  if (!DriveAndFolderExist(folder) || !FolderIsEmpty(folder)) return true;
  return ::rmdir(Platform::ToUtf8(folder).c_str()) == 0;
}

std::u16string NewSubFolderFrom(std::u16string_view file, std::u16string_view folder) {
  const std::u16string head = IncludeTrailingPathDelimiter(folder);
  const std::u16string path = Platform::ExtractFilePath(file);
  // For folder "/a" and file "/a/b/c.txt" the result is "b/". It is empty when the file sits
  // directly in folder or outside it; the prefix test is case-sensitive.
  if (path.size() <= head.size() + 1 || path.compare(0, head.size(), head) != 0) return {};
  return path.substr(head.size());
}

bool FolderProposedIsOriginalFolder(std::u16string_view a, std::u16string_view b) {
  if (a.empty() || b.empty()) return false;
  // Dots are resolved as text by Absolute and links are not followed; the folders are compared
  // ignoring case.
  return Platform::EqualIgnoringCase(Platform::ExtractFilePath(Absolute(a)),
                                     Platform::ExtractFilePath(Absolute(b)));
}

int32_t PathDelimiterCount(std::u16string_view s) {
  return static_cast<int32_t>(std::count(s.begin(), s.end(), PathDelim));
}

std::u16string NameUpToXPathDelimiters(std::u16string_view s, int32_t x) {
  if (x < 1) return {};
  size_t at = std::u16string_view::npos;
  for (int32_t i = 0; i < x; ++i) {
    // The search starts at 0 the first time and then just after the previous find.
    at = s.find(PathDelim, at == std::u16string_view::npos ? 0 : at + 1);
    if (at == std::u16string_view::npos) return {};
  }
  // "/a/b/c" with x = 2 gives "/a", with x = 1 it gives "" (the delimiter at 0). The result is
  // empty when there are fewer than x delimiters.
  return std::u16string(s.substr(0, at));
}

std::u16string RemoveDotsFromFilename(std::u16string_view s) {
  std::u16string out;
  for (char16_t c : s)
    if (c != u'.') out += c;
  return out;
}

std::u16string CleanedUpFilename(std::u16string_view s) {
  constexpr std::u16string_view kRemoved = u"\\/:|<>^+=?[]\"*";
  std::u16string out;
  // Only the name part is kept, without control characters and the listed ones: "a:b?.txt" becomes
  // "ab.txt".
  for (char16_t c : Platform::ExtractFileName(s))
    if (c >= u' ' && kRemoved.find(c) == std::u16string_view::npos) out += c;
  return out;
}

std::u16string FormattedFNAsParameter(const std::u16string& s) {
  // Only names of existing regular files get quotes.
  return DriveAndFileExist(s) ? u"\"" + s + u"\"" : s;
}

std::u16string GetLongPathNameW(std::u16string_view s) {
  const std::u16string full = Absolute(s);
  std::u16string out;
  // Starts at 1 to skip the root delimiter that Absolute always puts first.
  size_t start = 1;
  while (start < full.size()) {
    size_t end = full.find(PathDelim, start);
    if (end == std::u16string::npos) end = full.size();
    const std::u16string part = full.substr(start, end - start);
    std::u16string found;
    // A component that exists as typed is kept. Otherwise the first entry of the folder whose name
    // matches ignoring case supplies the stored spelling, so "/HOME/u" gives "/home/u" when
    // "/home" exists.
    if (Platform::PathExists(out + PathDelim + part)) {
      found = part;
    } else {
      for (const Platform::TFolderEntry& e : Platform::ListFolder(out.empty() ? u"/" : out))
        if (found.empty() && Platform::EqualIgnoringCase(e.name, part)) found = e.name;
    }
    // From the first component with no match on, the rest is appended as given, delimiter
    // included.
    if (found.empty()) return out + full.substr(start - 1);
    out += PathDelim + found;
    start = end + 1;
  }
  return full.back() == PathDelim ? IncludeTrailingPathDelimiter(out) : out;
}

int64_t FileSize(const std::u16string& name) {
  struct stat st;
  // -1 for a missing path and for anything that is not a regular file.
  return StatPath(name, st) && S_ISREG(st.st_mode) ? st.st_size : -1;
}

// File lists

std::unique_ptr<Platform::TStringList> ListOfAllFilesIn(const std::u16string& folder) {
  auto list = std::make_unique<Platform::TStringList>();
  const std::u16string head = IncludeTrailingPathDelimiter(folder);
  // Only direct entries of folder, not its subfolders, as full paths.
  for (const Platform::TFolderEntry& e : Platform::ListFolder(folder)) {
    if (!IsListableFile(e)) continue;
    list->Add(head + e.name);
    Mykpsmall::MyYieldProcess();
  }
  return list;
}

std::unique_ptr<Platform::TStringList> ListOfAllFilesMatchingExt(const std::u16string& name,
                                                                 std::u16string_view ext,
                                                                 bool all) {
  auto list = std::make_unique<Platform::TStringList>();
  // ext replaces the extension of name to form the mask: name "/d/x.txt" with ext ".*" gives mask
  // "x.*" in "/d/".
  const std::u16string pattern = Platform::ChangeFileExt(name, ext);
  const std::u16string folder = Platform::ExtractFilePath(pattern);
  const std::u16string mask = Platform::ExtractFileName(pattern);
  for (const Platform::TFolderEntry& e : Platform::ListFolder(folder.empty() ? u"." : folder)) {
    if (!IsListableFile(e) || !Widemasks::MatchesMask(e.name, mask)) continue;
    std::u16string full = folder + e.name;
    // Without all, name itself is left out of the list.
    if (all || full != name) list->Add(std::move(full));
    Mykpsmall::MyYieldProcess();
  }
  return list;
}

void SortListOfFiles(Platform::TStringList& list, bool by_access_time, bool ascending) {
  const int32_t direction = ascending ? 1 : -1;
  if (!by_access_time) {
    list.CustomSort([direction](Platform::TStringList& l, int32_t i, int32_t j) {
      int32_t c = Platform::CompareText(Platform::ExtractFileName(l.Strings(i)),
                                        Platform::ExtractFileName(l.Strings(j)));
      // By file name ignoring case, ties broken by full path; direction reverses the order.
      if (c == 0) c = Platform::CompareText(l.Strings(i), l.Strings(j));
      return direction * c;
    });
    return;
  }
  // Each time is read once, so the order cannot change under the sort.
  std::unordered_map<std::u16string, std::pair<int64_t, long>> times;
  for (int32_t i = 0; i < list.Count(); ++i) {
    struct stat st;
    times[list.Strings(i)] = StatPath(list.Strings(i), st)
                                 ? std::pair<int64_t, long>(st.st_atim.tv_sec, st.st_atim.tv_nsec)
                                 : std::pair<int64_t, long>(0, 0);
  }
  list.CustomSort([&](Platform::TStringList& l, int32_t i, int32_t j) {
    const auto& a = times[l.Strings(i)];
    const auto& b = times[l.Strings(j)];
    return direction * (a < b ? -1 : b < a ? 1 : 0);
  });
}

// Deletion

bool OKToDeleteFile(const std::u16string& name) {
  // A missing file counts as done. Otherwise the user must confirm, and false comes back on cancel
  // or when unlink fails.
  if (!DriveAndFileExist(name)) return true;
  if (Platform::AskQuestion(Platform::Format(u"Delete %s?", {name}), u"Confirmation",
                            Platform::TQuestionButtons::OkCancel) != Platform::TQuestionAnswer::Ok)
    return false;
  return ::unlink(Platform::ToUtf8(name).c_str()) == 0;
}

namespace {

// Every folder below folder (not through links, names not beginning with
// "."), deepest first, each after its own subfolders.
void CollectSubfolders(const std::u16string& folder, std::vector<std::u16string>& out) {
  for (const Platform::TFolderEntry& e : Platform::ListFolder(folder)) {
    if (e.kind != Platform::TEntryKind::kFolder || !e.name_is_utf8 || e.name.front() == u'.')
      continue;
    const std::u16string sub = folder + e.name + PathDelim;
    Mykpsmall::MyYieldProcess();
    CollectSubfolders(sub, out);
    // Deeper folders come first so that rmdir in DeleteAllFilesOn meets children before their
    // parents.
    out.push_back(sub);
  }
}

// Whether deleting all files of folder must be refused: "/", the user's
// home, or where a fixed file system is mounted.
bool IsProtectedFolder(const std::u16string& folder) {
  char resolved[PATH_MAX];
  // realpath resolves links, so a link to the home folder is refused too. A folder that cannot be
  // resolved is not refused here.
  if (::realpath(Platform::ToUtf8(folder).c_str(), resolved) == nullptr) return false;
  const std::string real = resolved;
  if (real == "/") return true;
  const std::u16string home = Platform::HomeFolder();
  char home_resolved[PATH_MAX];
  if (!home.empty() && ::realpath(Platform::ToUtf8(home).c_str(), home_resolved) != nullptr &&
      real == home_resolved)
    return true;
  return Platform::IsFixedMountPoint(folder);
}

// A name in folder like name that no file has yet: "a.txt", "a (2).txt", ...
std::u16string FreeName(const std::u16string& folder, const std::u16string& name, int n) {
  if (n == 1) return folder + name;
  const std::u16string ext = Platform::ExtractFileExt(name);
  // "a.txt" with n = 3 gives "a (3).txt".
  const std::u16string stem = name.substr(0, name.size() - ext.size());
  return folder + stem + u" (" + Platform::FromUtf8(std::to_string(n)) + u")" + ext;
}

bool MoveWithoutReplacing(const std::u16string& file, const std::u16string& move_to) {
  const std::u16string folder = IncludeTrailingPathDelimiter(move_to);
  const std::u16string name = Platform::ExtractFileName(file);
  for (int n = 1; n < 10000; ++n) {
    const int error = Platform::MoveFileNoReplace(file, FreeName(folder, name, n));
    // Only EEXIST moves on to the next name; success or any other error ends the loop, and after
    // 9999 names it gives up.
    if (error != EEXIST) return error == 0;
  }
  return false;
}

}  // namespace

int32_t DeleteAllFilesOn(const std::u16string& folder, std::u16string_view ext,
                         const std::u16string& move_to, bool move, bool recurse,
                         bool remove_empty) {
  if (!ext.empty() && ext.front() == u'.') ext.remove_prefix(1);
  if (IsProtectedFolder(folder)) {
    Platform::ShowMessage(u"Won't delete all files on " + folder, u"No Way!");
    return 0;
  }
  // Where to look below each folder, and for what.
  std::u16string below, mask = u"*." + std::u16string(ext);
  if (!ext.empty() && ext.front() == PathDelim) {
    const std::u16string relative(ext.substr(1));
    below = Platform::ExtractFilePath(relative);
    mask = Platform::ExtractFileName(relative);
  }
  const std::u16string top = IncludeTrailingPathDelimiter(folder);
  std::vector<std::u16string> folders{top};
  // The top folder comes first, then every subfolder below it.
  if (recurse) CollectSubfolders(top, folders);

  std::vector<std::u16string> files;
  for (const std::u16string& f : folders) {
    const std::u16string dir = f + below;
    // Folders that lack the sub path are skipped.
    if (!below.empty() && Platform::KindOfPath(Platform::ExcludeTrailingPathDelimiter(dir)) !=
                              Platform::TEntryKind::kFolder)
      continue;
    for (const Platform::TFolderEntry& e : Platform::ListFolder(dir)) {
      if (!IsListableFile(e) || !Widemasks::MatchesMask(e.name, mask)) continue;
      files.push_back(dir + e.name);
      Mykpsmall::MyYieldProcess();
    }
  }
  // Nothing found returns 0 without asking.
  if (files.empty()) return 0;

  const std::u16string dotted = u"." + std::u16string(ext);
  const std::u16string question =
      u"File(s) already found there.\r" +
      (files.size() == 1 ? Platform::Format(u"Delete the one %s file in %s?", {dotted, folder})
                         : Platform::Format(u"Delete all %d %s files in %s?",
                                            {static_cast<int32_t>(files.size()), dotted, folder}));
  if (Platform::AskQuestion(question, u"Sure?", Platform::TQuestionButtons::OkCancel) !=
      Platform::TQuestionAnswer::Ok)
    return 0;

  int32_t count = 0;
  for (const std::u16string& file : files) {
    Mykpsmall::MyYieldProcess();
    if (move) {
      // A failed move is not counted, and the rest still go.
      if (MoveWithoutReplacing(file, move_to)) ++count;
    } else {
      // A failed unlink throws; files already deleted stay deleted.
      if (::unlink(Platform::ToUtf8(file).c_str()) != 0) throw Platform::EOSError(errno);
      ++count;
    }
  }
  if (remove_empty) {
    // Starting at 1 keeps the top folder. The deepest-first order lets emptied parents go after
    // their children, whether the files were deleted or moved.
    for (size_t i = 1; i < folders.size(); ++i)
      ::rmdir(Platform::ToUtf8(folders[i]).c_str());  // fails, leaving it, unless empty
  }
  return count;
}

int32_t DeleteAllFilesOn(const std::u16string& folder, std::u16string_view ext) {
  // Deletes rather than moves, recurses into subfolders and removes emptied ones.
  return DeleteAllFilesOn(folder, ext, u"", false, true, true);
}

}  // namespace File_utils
