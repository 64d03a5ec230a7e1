// The suite's file-system routines: portable file names, file dates and
// copies, questions about files and folders, file lists, and the guarded
// deletion of all files of one kind. (Text files, contents types, checksums
// and drives are in the File_utils_text, _checksum and _drives headers.)
//
// Paths are Linux paths ("/" delimited). A "drive" is the mount point of the
// file system that holds a path: "$user_drive" stands for the program's,
// so stored names keep working when a removable disk is mounted elsewhere.
// Files here are regular files: FIFOs, devices and sockets are never listed
// or opened, and no walk follows a symbolic link to a folder.
//
// Questions go through Platform::AskQuestion, whose default answer is the
// safe one (Cancel), with these texts: "Delete %s?" titled "Confirmation",
// and "File(s) already found there." CR "Delete the one %s file in %s?" or
// "Delete all %d %s files in %s?" titled "Sure?". A refused deletion shows
// "Won't delete all files on <folder>" titled "No Way!".
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/Basic_types.h"
#include "files/File_utils_checksum.h"
#include "files/File_utils_text.h"
#include "platform/String_lists.h"

namespace File_utils {

extern const std::u16string user_dir_const;    // "$userdir"
extern const std::u16string user_drive_const;  // "$user_drive"
extern const std::u16string same_file_const;   // "$SAME_FILE"

// Portable file names.

// The mount point of the file system holding path ("" for the root file
// system), found lexically in the mount table: path need not exist.
std::u16string DriveOfPath(std::u16string_view path);
// The running program's folder, with a trailing delimiter.
std::u16string ProgramFolder();

// To token: a name below userdir (not userdir itself) becomes "$userdir"
// and the rest of the name from userdir's last character on; another name
// on userdir's drive becomes "$user_drive" and the name without its drive
// (a delimiter between them); names on other drives stay. Case is ignored
// in the comparisons. From token: ConvertedFilenameFromUserDirFName.
std::u16string ConvertedUserFolderInFilename(std::u16string_view userdir, std::u16string_view name,
                                             bool to_token);
std::u16string ConvertedFilenameFromUserDirFName(std::u16string_view userdir,
                                                 std::u16string_view name);
// The same with the program's folder as userdir.
std::u16string ConvertedAppFolderInFilename(std::u16string_view name, bool to_token);
// To token: a name on the program's drive gets "$user_drive" for that
// drive; from token: a leading "$user_drive" becomes the program's drive.
std::u16string ConvertedFilenameIfUserDrive(std::u16string_view name, bool to_token);
// ConvertedAppFolderInFilename on every string of list.
void CheckUserDirConstFolder(Platform::TStringList& list, bool to_token);

// Dates and copies.

// Sets the file's last-write time to 12:00 (local time) of the day. False
// for a day outside 1..31, a month outside 1..12, a year outside 1980..2106,
// a date that does not exist, a missing file, or a failure.
bool SetFileDate(const std::u16string& name, int32_t day, int32_t month, int32_t year);
bool SetFileDate(const std::u16string& name, const Basic_types::TYearMonthDay& date);
bool SetFileDate(const std::u16string& name, std::u16string_view day, std::u16string_view month,
                 std::u16string_view year);
// date: exactly 10 characters, day = 1-2, month = 4-5, year = 7-10.
bool SetFileDate(const std::u16string& name, std::u16string_view date);
// The target's last-write time becomes the source's; true when set.
bool CopyDateOfFile(const std::u16string& source, const std::u16string& target);
// Copies (replacing target whole or not at all), then the date.
bool CopyFileRetainingDate(const std::u16string& source, const std::u16string& target);
// Copies name to its ".bak" name (replacing it).
bool CopyAFileWithBackup(const std::u16string& name);

// Files and folders.

bool DriveAndFileExist(const std::u16string& name);         // a regular file (links followed)
bool DriveAndFolderExist(const std::u16string& directory);  // a folder (links followed)
// Whether a new file can be made in folder (a uniquely named file is
// created and removed).
bool IsDirectoryWriteable(const std::u16string& folder);
bool ReadOnlyFileW(const std::u16string& name);    // no write permission bit
bool ReadOnlyFolderW(const std::u16string& name);  // the same, for folders only
// No entry other than names beginning with ".".
bool FolderIsEmpty(const std::u16string& folder);
// True when the folder does not exist, is not empty (left alone), or was
// removed.
bool RemovedEmptyFolder(const std::u16string& folder);
// The part of file's folder after folder (with its delimiter); empty when
// that part is one character or file is not below folder.
std::u16string NewSubFolderFrom(std::u16string_view file, std::u16string_view folder);
// Both non-empty and their folders, made absolute, are the same (case
// ignored).
bool FolderProposedIsOriginalFolder(std::u16string_view a, std::u16string_view b);
int32_t PathDelimiterCount(std::u16string_view s);
// s up to (not including) its x-th delimiter; empty when it has fewer.
std::u16string NameUpToXPathDelimiters(std::u16string_view s, int32_t x);
std::u16string RemoveDotsFromFilename(std::u16string_view s);
// The file-name part of s without control characters and \ / : | < > ^ + = ? [ ] " *.
std::u16string CleanedUpFilename(std::u16string_view s);
// s in double quotation marks when it names an existing file.
std::u16string FormattedFNAsParameter(const std::u16string& s);
// The absolute form of s with each existing component in the case the
// file system lists it (found without regard to case); from the first
// component not found on, the rest is kept as given.
std::u16string GetLongPathNameW(std::u16string_view s);
int64_t FileSize(const std::u16string& name);  // -1 when no regular file

// File lists (new lists owned by the caller), without folders, hidden and
// system files and names beginning with "."; sorted by name.
std::unique_ptr<Platform::TStringList> ListOfAllFilesIn(const std::u16string& folder);
// The files matching name's folder + its name with extension ext (a mask);
// name itself only when all.
std::unique_ptr<Platform::TStringList> ListOfAllFilesMatchingExt(const std::u16string& name,
                                                                 std::u16string_view ext, bool all);
// By file name (case ignored) then full path, or by last access time.
void SortListOfFiles(Platform::TStringList& list, bool by_access_time, bool ascending);

// Deletion.

// When the file exists, asks "Delete %s?" ("Confirmation", OK/Cancel) and
// deletes it on OK. True when there was no file or it was deleted.
bool OKToDeleteFile(const std::u16string& name);

// Deletes (or, with move, moves into move_to) every file of extension ext
// (a leading "." is ignored; an ext beginning with "/" is a relative path
// and mask below each folder) in folder and, with recurse, in every folder
// below it, after one question. Refuses "/", the user's home and any mount
// point of a fixed file system; never follows a symbolic link to a folder;
// with remove_empty removes visited subfolders left empty; a moved file
// never replaces one in move_to (it gets a new name). Returns the number of
// files deleted or moved. A plain deletion that fails raises
// Platform::EOSError.
int32_t DeleteAllFilesOn(const std::u16string& folder, std::u16string_view ext,
                         const std::u16string& move_to, bool move, bool recurse, bool remove_empty);
int32_t DeleteAllFilesOn(const std::u16string& folder, std::u16string_view ext);

}  // namespace File_utils
