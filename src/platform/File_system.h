// File-system services that the file units share: whole-file reads that
// refuse anything but regular files, whole-file rewrites that never leave a
// half-written target, a private folder for temporary files, sorted folder
// listings that tell symbolic links from what they point to, and the mount
// table.
//
// Names are UTF-16 here and UTF-8 bytes on disk. A folder entry whose bytes
// are not UTF-8 cannot be named faithfully in UTF-16; listings flag it so
// that callers can leave it alone rather than open another file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Exception.h"

namespace Platform {

inline constexpr char16_t PathDelim = u'/';

// A failed system call reported to the caller: "System Error.  Code: <n>.
// <text>", as the system's error number reads.
class EOSError : public Exception {
 public:
  explicit EOSError(int error_code);
  int ErrorCode() const noexcept { return error_code_; }

 private:
  int error_code_;
};

// Path names, as the platform's path routines take them apart: the
// delimiter is "/"; the extension is the part from the last "." after the
// last delimiter (with the dot), empty when there is none.
std::u16string ExtractFilePath(std::u16string_view path);  // up to and with the last "/"
std::u16string ExtractFileName(std::u16string_view path);  // after the last "/"
std::u16string ExtractFileExt(std::u16string_view path);
std::u16string ChangeFileExt(std::u16string_view path, std::u16string_view extension);
std::u16string IncludeTrailingPathDelimiter(std::u16string_view path);
std::u16string ExcludeTrailingPathDelimiter(std::u16string_view path);  // keeps a lone "/"

// Whole files.

// Reads the whole of a regular file (symbolic links followed) into bytes.
// False, leaving bytes empty, when the path is not a regular file, cannot
// be read, or holds more than max_size bytes. FIFOs and devices are never
// opened for reading, so a listing cannot hang on them.
bool ReadWholeFile(const std::u16string& file_name, std::string& bytes,
                   int64_t max_size = INT64_MAX);

// Reads at most max_bytes from the start of a regular file; false (bytes
// empty) when it is not one or cannot be read.
bool ReadFileHead(const std::u16string& file_name, size_t max_bytes, std::string& bytes);

// Copies a regular file's bytes and permission bits to target the way
// ReplaceFileContents writes: a failure leaves any old target whole.
bool CopyFileContents(const std::u16string& source, const std::u16string& target);

// Moves a regular file to target, which must not exist: a rename within one
// file system, else a copy written beside target and put in place only if
// target is still free, then the source removed. 0, or the system's error
// number (EEXIST when target exists; the source is then left as it was).
int MoveFileNoReplace(const std::u16string& source, const std::u16string& target);

// A new file written beside a target and put in its place only once it is
// whole: Commit flushes it to the disk and renames it over the target, so a
// failure at any step, or a writer that gives up (an exception, a killed
// process), leaves the old target as it was. A target that is a symbolic
// link has the file it points to replaced, unless follow_symlink is false
// (for temporary files): then the link itself is replaced. The new file gets
// `mode` when one is given, else an existing target's permission bits, else
// 0666 less the umask. Destroyed uncommitted, the new file is removed.
class TFileBeside {
 public:
  static constexpr int kDefaultMode = -1;

  // Fd() is -1 when the target is no regular file (nor a link to one) or
  // the new file cannot be made; Error() then tells why.
  explicit TFileBeside(const std::u16string& target, bool follow_symlink = true,
                       int mode = kDefaultMode);
  ~TFileBeside();
  TFileBeside(const TFileBeside&) = delete;
  TFileBeside& operator=(const TFileBeside&) = delete;

  // The new file, open for reading and writing; the object owns it.
  int Fd() const { return fd_; }
  // The system's error number of the failed step, 0 when none failed.
  int Error() const { return error_; }
  // Appends bytes to the new file; false when they did not all go in, and
  // Commit then fails too.
  bool Write(const void* data, size_t count);
  // Flushes, closes and renames the new file over the target; false (the
  // new file removed, the target untouched) when any step failed or the
  // file was never made. Requires: not committed before.
  bool Commit();

 private:
  bool Fail();

  std::string target_;  // bytes, symbolic links resolved as asked
  std::string temp_;    // the new file, empty once it is gone or renamed
  int fd_ = -1;
  int error_ = 0;
};

// Replaces the contents of file_name with bytes through a TFileBeside. False
// when any step failed; the old file is then whole.
bool ReplaceFileContents(const std::u16string& file_name, std::string_view bytes,
                         bool follow_symlink = true);

// Temporary files.

// A folder only this user can enter (mode 0700), made once per process
// under $TMPDIR (or /tmp) with a unique name and removed at exit when empty;
// with a trailing delimiter. Empty when it cannot be made.
const std::u16string& PrivateTempFolder();

// Creates a new file with a unique name "<stem>XXXXXX" in folder (mode
// 0600, never through a symbolic link) and returns its open descriptor, or
// -1. path receives the file's full name.
int CreateUniqueFile(const std::u16string& folder, std::u16string_view stem, std::u16string& path);

// Folder listings.

enum class TEntryKind : uint8_t {
  kRegular,          // a regular file, or a symbolic link to one
  kFolder,           // a real folder
  kSymlinkedFolder,  // a symbolic link to a folder: never descended into
  kOther,            // FIFOs, sockets, devices, dangling links
};

struct TFolderEntry {
  std::u16string name;
  TEntryKind kind = TEntryKind::kOther;
  bool name_is_utf8 = true;  // false: name holds U+FFFD for the bad bytes
  bool is_symlink = false;
  uint32_t mode = 0;          // st_mode of what the entry names
  int64_t size = 0;           // bytes, for regular files
  int64_t mtime_seconds = 0;  // last write, seconds since the Unix epoch
  uint64_t device = 0;        // with inode, what the entry names, to tell
  uint64_t inode = 0;         // a folder met twice through a bind mount
};

// The entries of a folder except "." and "..", sorted by name without
// regard to case and then by the bytes of the names, so a listing is the
// same whatever order the file system keeps. Empty when the folder cannot
// be read.
std::vector<TFolderEntry> ListFolder(const std::u16string& folder);

// Whether anything (even a dangling symbolic link) is at path.
bool PathExists(const std::u16string& path);

// What a path names, without following a final symbolic link to a folder:
// the kind as a listing would give it; kOther when it does not exist.
TEntryKind KindOfPath(const std::u16string& path);

// The mount table (/proc/self/mountinfo).

struct TMountPoint {
  std::u16string path;     // where it is mounted, without trailing delimiter ("/" for root)
  std::string fs_type;     // "ext4", "vfat", "nfs4", ...
  std::string source;      // "/dev/sda1", "server:/share", ...
  std::string device;      // the device's "major:minor", as /sys/dev/block names it
  bool network = false;    // NFS, SMB/CIFS, 9P, AFS, Ceph, Coda, sshfs
  bool removable = false;  // a block device that /sys marks removable or that sits on USB
  bool pseudo = false;     // proc, sysfs, devpts, cgroup, ...: no files of the user's
  bool read_only = false;  // mounted "ro"
};

std::vector<TMountPoint> MountTable();

// True when path (after resolving symbolic links) is the mount point of a
// file system that is neither removable nor a pseudo file system.
bool IsFixedMountPoint(const std::u16string& path);

// The user's home folder (from $HOME, else the password database); empty
// when unknown.
std::u16string HomeFolder();

}  // namespace Platform
