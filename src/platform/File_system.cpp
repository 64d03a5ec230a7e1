/*
 * Implements the shared file services over POSIX calls, turning UTF-16 names into UTF-8 bytes at
 * each call. Reads go through OpenRegularFile, so only regular files are read. Every rewrite goes
 * through TFileBeside, which writes a hidden sibling file and renames it over the target on
 * Commit; CopyFileContents and MoveFileNoReplace build on it. Descriptors are held by Fd, so each
 * early return closes them. Listings, KindOfPath and MountTable only read the file system, /proc
 * and /sys.
 */
#include "platform/File_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unicode/ustring.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <utility>

#include "platform/String_lists.h"
#include "platform/Unicode_strings.h"

namespace Platform {

EOSError::EOSError(int error_code)
    : Exception(FromUtf8("System Error.  Code: " + std::to_string(error_code) + ".\n" +
                         std::strerror(error_code))),
      error_code_(error_code) {}

namespace {

// Descriptors that close themselves.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Hands the descriptor on and leaves -1, so the destructor then closes nothing.
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

// Loops because write may take fewer bytes than asked; an interrupted call is retried, and a write
// of zero bytes counts as failure so the loop cannot spin.
bool WriteAll(int fd, const char* data, size_t count) {
  while (count > 0) {
    const ssize_t n = ::write(fd, data, count);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    count -= static_cast<size_t>(n);
  }
  return true;
}

// "a/b" gives "a", "/b" gives "/", and a bare "b" gives ".", so a sibling name built from it stays
// in the same folder.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The UTF-16 form of bytes that should be UTF-8; valid tells whether they were.
std::u16string NameFromBytes(const char* bytes, bool& valid) {
  const int32_t length = static_cast<int32_t>(std::strlen(bytes));
  UErrorCode status = U_ZERO_ERROR;
  int32_t needed = 0;
  // A preflight with no buffer only measures: good input reports an overflow or success, while bad
  // UTF-8 gives an error that clears valid.
  u_strFromUTF8(nullptr, 0, &needed, bytes, length, &status);
  valid = status == U_BUFFER_OVERFLOW_ERROR || status == U_STRING_NOT_TERMINATED_WARNING ||
          U_SUCCESS(status);
  return FromUtf8(std::string_view(bytes, static_cast<size_t>(length)));
}

// link_st comes from lstat; target_st, when given, is where a link leads. A link counts as a
// folder or file only through its target, and without one it is kOther.
TEntryKind KindOfStat(const struct stat& link_st, const struct stat* target_st) {
  if (S_ISDIR(link_st.st_mode)) return TEntryKind::kFolder;
  if (S_ISREG(link_st.st_mode)) return TEntryKind::kRegular;
  if (!S_ISLNK(link_st.st_mode) || target_st == nullptr) return TEntryKind::kOther;
  if (S_ISDIR(target_st->st_mode)) return TEntryKind::kSymlinkedFolder;
  if (S_ISREG(target_st->st_mode)) return TEntryKind::kRegular;
  return TEntryKind::kOther;
}

}  // namespace

// Path names

namespace {

// Looks for the last dot or slash together, so a dot in a folder name is not taken: "d.v/f" has no
// extension, and "a.tar.gz" gives ".gz".
size_t ExtensionStart(std::u16string_view path) {
  const size_t dot = path.find_last_of(u"./");
  return dot != std::u16string_view::npos && path[dot] == u'.' ? dot : path.size();
}

}  // namespace

std::u16string ExtractFilePath(std::u16string_view path) {
  const size_t slash = path.rfind(PathDelim);
  return std::u16string(slash == std::u16string_view::npos ? u"" : path.substr(0, slash + 1));
}

std::u16string ExtractFileName(std::u16string_view path) {
  const size_t slash = path.rfind(PathDelim);
  return std::u16string(slash == std::u16string_view::npos ? path : path.substr(slash + 1));
}

std::u16string ExtractFileExt(std::u16string_view path) {
  return std::u16string(path.substr(ExtensionStart(path)));
}

std::u16string ChangeFileExt(std::u16string_view path, std::u16string_view extension) {
  return std::u16string(path.substr(0, ExtensionStart(path))) + std::u16string(extension);
}

std::u16string IncludeTrailingPathDelimiter(std::u16string_view path) {
  std::u16string out(path);
  if (out.empty() || out.back() != PathDelim) out += PathDelim;
  return out;
}

// Keeps at least one character: "///" becomes "/", and "a//" becomes "a".
std::u16string ExcludeTrailingPathDelimiter(std::u16string_view path) {
  while (path.size() > 1 && path.back() == PathDelim) path.remove_suffix(1);
  return std::u16string(path);
}

// Whole files

namespace {

// Opens a regular file for reading, or gives -1. O_NONBLOCK: a FIFO must not
// make the open wait for a writer; it is then refused by the fstat.
int OpenRegularFile(const std::u16string& file_name, struct stat& st) {
  Fd fd(::open(ToUtf8(file_name).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  // Once the file is known to be regular, O_NONBLOCK is cleared so that reads block as usual.
  const int flags = ::fcntl(fd.get(), F_GETFL);
  if (flags >= 0) ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK);
  return fd.release();
}

// Reads up to count bytes; the number read, or -1 on an error.
ssize_t ReadUpTo(int fd, char* data, size_t count) {
  size_t done = 0;
  while (done < count) {
    const ssize_t n = ::read(fd, data + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return static_cast<ssize_t>(done);
}

mode_t NewFileMode() {
  // The umask can only be read by setting it, so it is set to 0 and put straight back; a mask of
  // 022 gives 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

bool ReadFileHead(const std::u16string& file_name, size_t max_bytes, std::string& bytes) {
  bytes.clear();
  struct stat st;
  Fd fd(OpenRegularFile(file_name, st));
  if (fd.get() < 0) return false;
  bytes.resize(max_bytes);
  const ssize_t n = ReadUpTo(fd.get(), bytes.data(), max_bytes);
  bytes.resize(n < 0 ? 0 : static_cast<size_t>(n));
  return n >= 0;
}

bool ReadWholeFile(const std::u16string& file_name, std::string& bytes, int64_t max_size) {
  bytes.clear();
  struct stat st;
  Fd fd(OpenRegularFile(file_name, st));
  // st_size is only the first guess at the length; a file already over max_size is refused before
  // any read.
  if (fd.get() < 0 || st.st_size > max_size) return false;
  bytes.resize(static_cast<size_t>(st.st_size));
  size_t done = 0;
  while (true) {
    if (done == bytes.size()) {
      // The file may have grown since fstat.
      if (static_cast<int64_t>(bytes.size()) >= max_size) {
        // At max_size one more byte is tried: none means the file ended exactly at the limit, and
        // any other result fails. With max_size 10 and a 10-byte file, the probe reads 0 and the
        // bytes are kept.
        char probe;
        const ssize_t n = ::read(fd.get(), &probe, 1);
        if (n == 0) break;
        bytes.clear();
        return false;
      }
      // Otherwise the buffer grows by 64 KiB at a time, capped at max_size.
      bytes.resize(std::min<int64_t>(max_size, static_cast<int64_t>(bytes.size()) + 65536));
    }
    const ssize_t n = ::read(fd.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      bytes.clear();
      return false;
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  bytes.resize(done);
  return true;
}

TFileBeside::TFileBeside(const std::u16string& target, bool follow_symlink, int mode)
    : target_(ToUtf8(target)) {
  if (target_.empty()) {
    error_ = ENOENT;
    return;
  }
  struct stat st;
  const bool existed =
      (follow_symlink ? ::stat(target_.c_str(), &st) : ::lstat(target_.c_str(), &st)) == 0;
  // Only a regular file or a link may be replaced; a folder gives EISDIR, and a FIFO or device
  // gives EINVAL.
  if (existed && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
    error_ = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    return;
  }
  mode_t new_mode = 0600;  // a link itself replaced
  // An explicit mode wins. Otherwise a new target gets 0666 less the umask and an existing regular
  // file keeps its own bits; 0600 remains only for a link that is replaced unfollowed.
  if (mode != kDefaultMode) {
    new_mode = static_cast<mode_t>(mode) & 07777;
  } else if (!existed) {
    new_mode = NewFileMode();
  } else if (S_ISREG(st.st_mode)) {
    new_mode = st.st_mode & 07777;
  }
  if (existed && follow_symlink) {
    char resolved[PATH_MAX];
    // Resolving the path makes the later rename replace the file the link points to, in that
    // file's folder, rather than the link.
    if (::realpath(target_.c_str(), resolved) == nullptr) {
      error_ = errno;
      return;
    }
    target_ = resolved;
  }
  // The new file sits in the target's own folder because rename works only within one file system;
  // for "/d/f" the pattern is "/d/.f.XXXXXX".
  temp_ = FolderOf(target_) + "/." + BaseNameOf(target_) + ".XXXXXX";
  fd_ = ::mkostemp(temp_.data(), O_CLOEXEC);
  if (fd_ < 0) {
    error_ = errno;
    temp_.clear();
    return;
  }
  // If fchmod fails, Fail records errno and removes the new file.
  if (::fchmod(fd_, new_mode) != 0) Fail();
}

TFileBeside::~TFileBeside() {
  if (fd_ >= 0) ::close(fd_);
  if (!temp_.empty()) ::unlink(temp_.c_str());
}

// Records only the first error, using EIO when errno is 0, then closes and removes the new file.
bool TFileBeside::Fail() {
  if (error_ == 0) error_ = errno != 0 ? errno : EIO;
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
  return false;
}

bool TFileBeside::Write(const void* data, size_t count) {
  if (fd_ >= 0 && WriteAll(fd_, static_cast<const char*>(data), count)) return true;
  // A failed write keeps the new file; Commit then sees error_ and removes it.
  if (error_ == 0) error_ = fd_ < 0 ? EBADF : (errno != 0 ? errno : EIO);
  return false;
}

bool TFileBeside::Commit() {
  if (error_ != 0) return Fail();
  if (fd_ < 0) {
    if (error_ == 0) error_ = EBADF;
    return Fail();
  }
  // fsync comes before the rename, so the target never names a file whose data is not yet on disk.
  if (::fsync(fd_) != 0 || ::close(std::exchange(fd_, -1)) != 0 ||
      ::rename(temp_.c_str(), target_.c_str()) != 0)
    return Fail();
  // Clearing temp_ keeps Fail and the destructor from unlinking the name that is now the target; a
  // failed fsync of the folder does not undo the commit.
  temp_.clear();
  // Make the rename itself durable.
  Platform::Fd folder(::open(FolderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() >= 0) ::fsync(folder.get());
  return true;
}

bool ReplaceFileContents(const std::u16string& file_name, std::string_view bytes,
                         bool follow_symlink) {
  TFileBeside file(file_name, follow_symlink);
  return file.Write(bytes.data(), bytes.size()) && file.Commit();
}

bool CopyFileContents(const std::u16string& source, const std::u16string& target) {
  struct stat st;
  Fd in(OpenRegularFile(source, st));
  if (in.get() < 0) return false;
  struct stat target_st;
  // A target that is the same file as the source (same device and inode) is already a copy.
  if (::stat(ToUtf8(target).c_str(), &target_st) == 0 && target_st.st_dev == st.st_dev &&
      target_st.st_ino == st.st_ino)
    return true;
  // The new file gets the source's permission bits; any failure returns early, and the TFileBeside
  // destructor removes the partial copy.
  TFileBeside out(target, /*follow_symlink=*/true, static_cast<int>(st.st_mode & 07777));
  if (out.Fd() < 0) return false;
  std::unique_ptr<char[]> chunk(new char[1 << 16]);
  while (true) {
    const ssize_t n = ReadUpTo(in.get(), chunk.get(), 1 << 16);
    if (n < 0) return false;
    if (n == 0) return out.Commit();
    if (!out.Write(chunk.get(), static_cast<size_t>(n))) return false;
  }
}

int MoveFileNoReplace(const std::u16string& source, const std::u16string& target) {
  const std::string from = ToUtf8(source);
  const std::string to = ToUtf8(target);
  struct stat st;
  if (::lstat(from.c_str(), &st) != 0) return errno;
  if (S_ISDIR(st.st_mode)) return EISDIR;
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EXDEV && errno != EINVAL) return errno;  // EINVAL: no RENAME_NOREPLACE here
  // This is reached only across file systems or without RENAME_NOREPLACE; an existing target, even
  // a dangling link, gives EEXIST and leaves the source untouched.
  if (::lstat(to.c_str(), &st) == 0) return EEXIST;
  // Across file systems: copy beside the target, then link it in place,
  // which fails rather than replace a file that appeared meanwhile.
  std::string temp = FolderOf(to) + "/." + BaseNameOf(to) + ".XXXXXX";
  {
    // mkostemp reserves a unique name, and the descriptor is closed at once; CopyFileContents then
    // replaces this empty file.
    Fd fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (fd.get() < 0) return errno;
  }
  if (!CopyFileContents(source, FromUtf8(temp))) {
    ::unlink(temp.c_str());
    return EIO;
  }
  // link fails if the target has appeared meanwhile, so nothing is overwritten; the source is
  // unlinked only after the link has succeeded.
  const int linked = ::link(temp.c_str(), to.c_str()) == 0 ? 0 : errno;
  ::unlink(temp.c_str());
  if (linked != 0) return linked;
  return ::unlink(from.c_str()) == 0 ? 0 : errno;
}

// Temporary files

namespace {

std::string private_temp_folder_bytes;

void RemovePrivateTempFolder() {
  // rmdir succeeds only on an empty folder, so files left in it keep it.
  if (!private_temp_folder_bytes.empty()) ::rmdir(private_temp_folder_bytes.c_str());
}

}  // namespace

const std::u16string& PrivateTempFolder() {
  // A function-local static, so a failure is kept too: every later call returns the same empty
  // string.
  static const std::u16string folder = [] {
    const char* base = std::getenv("TMPDIR");
    // TMPDIR counts only when it is absolute; "/tmp//" is trimmed to "/tmp".
    std::string pattern = (base != nullptr && base[0] == '/') ? base : "/tmp";
    while (pattern.size() > 1 && pattern.back() == '/') pattern.pop_back();
    pattern += "/vt7-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) return std::u16string();
    // mkdtemp makes the folder 0700 already; say so in case of an odd umask.
    ::chmod(pattern.c_str(), 0700);
    private_temp_folder_bytes = pattern;
    std::atexit(RemovePrivateTempFolder);
    return FromUtf8(pattern) + PathDelim;
  }();
  return folder;
}

int CreateUniqueFile(const std::u16string& folder, std::u16string_view stem, std::u16string& path) {
  std::string name = ToUtf8(folder);
  // An empty folder leaves the name relative to the current folder; "/t" and "/t/" both give
  // "/t/<stem>XXXXXX".
  if (!name.empty() && name.back() != '/') name += '/';
  name += ToUtf8(stem) + "XXXXXX";
  // mkostemp opens with O_CREAT | O_EXCL: it never follows a symbolic link.
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  ::fchmod(fd, 0600);
  path = FromUtf8(name);
  return fd;
}

// Folder listings

std::vector<TFolderEntry> ListFolder(const std::u16string& folder) {
  std::vector<TFolderEntry> entries;
  std::vector<std::string> raw_names;
  const std::string folder_bytes = ToUtf8(folder);
  Fd dir_fd(::open(folder_bytes.empty() ? "." : folder_bytes.c_str(),
                   O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir_fd.get() < 0) return entries;
  DIR* dir = ::fdopendir(dir_fd.get());
  if (dir == nullptr) return entries;
  // Released only after fdopendir succeeds, so Fd still closes the descriptor on failure.
  const int fd = dir_fd.release();  // closedir closes it
  while (const dirent* d = ::readdir(dir)) {
    if (std::strcmp(d->d_name, ".") == 0 || std::strcmp(d->d_name, "..") == 0) continue;
    struct stat link_st;
    if (::fstatat(fd, d->d_name, &link_st, AT_SYMLINK_NOFOLLOW) != 0) continue;  // vanished
    TFolderEntry e;
    struct stat target_st;
    const bool linked = S_ISLNK(link_st.st_mode);
    // A link is also stat-ed through itself; when the target resolves, the recorded fields
    // describe the target, otherwise the link.
    const bool target_ok = linked && ::fstatat(fd, d->d_name, &target_st, 0) == 0;
    const struct stat& st = target_ok ? target_st : link_st;
    e.kind = KindOfStat(link_st, target_ok ? &target_st : nullptr);
    e.is_symlink = linked;
    e.mode = st.st_mode;
    e.size = st.st_size;
    e.mtime_seconds = st.st_mtim.tv_sec;
    e.device = st.st_dev;
    e.inode = st.st_ino;
    e.name = NameFromBytes(d->d_name, e.name_is_utf8);
    entries.push_back(std::move(e));
    raw_names.emplace_back(d->d_name);
  }
  ::closedir(dir);
  std::vector<size_t> order(entries.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Indices are sorted so that raw_names stays paired with each entry. Names that are equal
  // without regard to case, or bad names that convert alike, fall back to their bytes.
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const int32_t c = CompareText(entries[a].name, entries[b].name);
    return c != 0 ? c < 0 : raw_names[a] < raw_names[b];
  });
  std::vector<TFolderEntry> sorted;
  sorted.reserve(entries.size());
  for (size_t i : order) sorted.push_back(std::move(entries[i]));
  return sorted;
}

bool PathExists(const std::u16string& path) {
  struct stat st;
  return !path.empty() && ::lstat(ToUtf8(path).c_str(), &st) == 0;
}

TEntryKind KindOfPath(const std::u16string& path) {
  const std::string bytes = ToUtf8(path);
  struct stat link_st;
  if (::lstat(bytes.c_str(), &link_st) != 0) return TEntryKind::kOther;
  struct stat target_st;
  // A link is followed once; a dangling link leaves target_st unused and gives kOther.
  const bool target_ok = S_ISLNK(link_st.st_mode) && ::stat(bytes.c_str(), &target_st) == 0;
  return KindOfStat(link_st, target_ok ? &target_st : nullptr);
}

// The mount table

namespace {

// mountinfo escapes space, tab, newline and backslash as \ooo.
std::string Unescaped(const std::string& field) {
  std::string out;
  for (size_t i = 0; i < field.size(); ++i) {
    // A backslash is an escape only with three octal digits after it: "a\040b" becomes "a b".
    if (field[i] == '\\' && i + 3 < field.size()) {
      const std::string digits = field.substr(i + 1, 3);
      if (digits.size() == 3 &&
          std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '7'; })) {
        out += static_cast<char>(std::stoi(digits, nullptr, 8));
        i += 3;
        continue;
      }
    }
    out += field[i];
  }
  return out;
}

bool IsNetworkType(const std::string& type) {
  static const std::array<const char*, 11> kTypes = {
      "nfs", "nfs4", "cifs", "smb3", "smbfs", "9p", "afs", "ceph", "coda", "fuse.sshfs", "ncpfs"};
  return std::any_of(kTypes.begin(), kTypes.end(), [&](const char* t) { return type == t; });
}

bool IsPseudoType(const std::string& type) {
  static const std::array<const char*, 21> kTypes = {
      "proc",    "sysfs",       "devtmpfs", "devpts", "cgroup", "cgroup2",    "securityfs",
      "debugfs", "tracefs",     "pstore",   "bpf",    "mqueue", "hugetlbfs",  "configfs",
      "fusectl", "binfmt_misc", "efivarfs", "autofs", "nsfs",   "rpc_pipefs", "selinuxfs"};
  return std::any_of(kTypes.begin(), kTypes.end(), [&](const char* t) { return type == t; });
}

std::string FirstLineOf(const std::string& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

// Removable media and USB disks, from /sys/dev/block/<major:minor>.
bool IsRemovableDevice(const std::string& major_minor) {
  char resolved[PATH_MAX];
  const std::string link = "/sys/dev/block/" + major_minor;
  if (::realpath(link.c_str(), resolved) == nullptr) return false;
  std::string device = resolved;
  // A device reached through USB has "/usb" in its resolved /sys path.
  if (device.find("/usb") != std::string::npos) return true;
  // A partition's removable flag sits on its disk, one folder up.
  if (::access((device + "/partition").c_str(), F_OK) == 0) device = FolderOf(device);
  return FirstLineOf(device + "/removable") == "1";
}

}  // namespace

std::vector<TMountPoint> MountTable() {
  std::vector<TMountPoint> table;
  std::ifstream in("/proc/self/mountinfo");
  std::string line;
  while (std::getline(in, line)) {
    // id parent major:minor root mount-point options [optional...] - type source super-options
    std::istringstream fields(line);
    std::string id, parent, major_minor, root, mount_point, options, field;
    if (!(fields >> id >> parent >> major_minor >> root >> mount_point >> options)) continue;
    // Optional fields vary in number; they are consumed up to the "-".
    while (fields >> field && field != "-") {
    }
    TMountPoint m;
    if (!(fields >> m.fs_type >> m.source)) continue;
    m.source = Unescaped(m.source);
    m.path = FromUtf8(Unescaped(mount_point));
    m.network = IsNetworkType(m.fs_type);
    m.pseudo = IsPseudoType(m.fs_type);
    // The commas make "ro" match only as a whole option, whether it comes first, in the middle or
    // last.
    m.read_only = ("," + options + ",").find(",ro,") != std::string::npos;
    m.removable = !m.network && !m.pseudo && IsRemovableDevice(major_minor);
    m.device = major_minor;
    table.push_back(std::move(m));
  }
  return table;
}

bool IsFixedMountPoint(const std::u16string& path) {
  char resolved[PATH_MAX];
  if (::realpath(ToUtf8(path).c_str(), resolved) == nullptr) return false;
  const std::u16string real = FromUtf8(resolved);
  // Only an exact mount point matches, and the table is read afresh on each call.
  for (const TMountPoint& m : MountTable()) {
    if (m.path == real && !m.removable && !m.pseudo) return true;
  }
  return false;
}

std::u16string HomeFolder() {
  const char* home = std::getenv("HOME");
  // HOME counts only when it is absolute; otherwise the effective user's password entry is used.
  if (home != nullptr && home[0] == '/') return FromUtf8(home);
  struct passwd pw;
  struct passwd* found = nullptr;
  std::array<char, 4096> buffer;
  if (::getpwuid_r(::geteuid(), &pw, buffer.data(), buffer.size(), &found) != 0 ||
      found == nullptr || pw.pw_dir == nullptr) {
    return {};
  }
  return FromUtf8(pw.pw_dir);
}

}  // namespace Platform
