/*
 * Named shared memory between processes of one user, built on POSIX shared-memory objects. Open
 * turns a region name into an object name, then either creates the object exclusively or opens an
 * existing one after checking who owns it. It then maps the whole object through Reserve or
 * MapWhole. The descriptor stays open for the TSharedMemory's life. Its destructor unmaps, closes
 * and, for the creator only, unlinks the name.
 */
#include "platform/Shared_memory.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/Unicode_strings.h"

namespace Platform {

namespace {

constexpr size_t kMaxObjectName = 255;  // bytes after the leading slash

// Bytes that ObjectName writes as %XX: the slash, the percent sign itself, controls below 0x20 and
// DEL. UTF-8 bytes from 0x80 up pass through unchanged.
bool Escaped(unsigned char c) { return c == '/' || c == '%' || c < 0x20 || c == 0x7F; }

std::string Reason(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// Opens an existing object, refusing one another user could have planted or
// could read.
int OpenExisting(const std::string& object_name, std::string& error) {
  const int fd = ::shm_open(object_name.c_str(), O_RDWR, 0);
  if (fd < 0) {
    error = Reason("cannot open");
    return -1;
  }
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid() ||
      (info.st_mode & 077) != 0) {
    error = "not owned by this user alone";
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

// Naming.

std::string TSharedMemory::ObjectName(std::u16string_view name) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string object_name = "/";
  for (const char ch : ToUtf8(name) + "." + std::to_string(::geteuid())) {
    const auto c = static_cast<unsigned char>(ch);
    if (Escaped(c)) {
      object_name += '%';
      object_name += kHex[c >> 4];
      object_name += kHex[c & 0xF];
    } else {
      object_name += ch;
    }
  }
  return object_name.size() - 1 > kMaxObjectName ? std::string() : object_name;
}

// Opening and closing.

std::unique_ptr<TSharedMemory> TSharedMemory::Open(std::u16string_view name, int64_t size,
                                                   std::string& error) {
  std::string object_name = ObjectName(name);
  if (object_name.empty()) {
    error = "name longer than 255 bytes";
    return nullptr;
  }
  // O_EXCL makes creation fail with EEXIST rather than silently reuse another process's object, so
  // only one opener ever counts as the creator.
  int fd = ::shm_open(object_name.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
  const bool created = fd >= 0;
  if (!created) {
    if (errno != EEXIST) {
      error = Reason("cannot create");
      return nullptr;
    }
    fd = OpenExisting(object_name, error);
    if (fd < 0) return nullptr;
  }
  // Once this exists, each failure return below frees it, and the destructor closes the descriptor
  // and unlinks an object this call created.
  std::unique_ptr<TSharedMemory> memory(new TSharedMemory(fd, std::move(object_name), created));
  // The mode given to shm_open is reduced by the umask, so it is set again explicitly.
  if (created && ::fchmod(fd, 0600) != 0) {
    error = Reason("cannot set the mode");
    return nullptr;
  }
  if (created && !memory->Reserve(size)) {
    error = "no space for " + std::to_string(size) + " bytes";
    return nullptr;
  }
  // An opener takes the object at whatever size the creator gave it; `size` is not used on this
  // path.
  if (!created && !memory->MapWhole()) {
    error = Reason("cannot map");
    return nullptr;
  }
  return memory;
}

TSharedMemory::TSharedMemory(int fd, std::string object_name, bool created)
    : fd_(fd), object_name_(std::move(object_name)), created_(created) {}

TSharedMemory::~TSharedMemory() {
  if (base_ != nullptr) ::munmap(base_, static_cast<size_t>(mapped_size_));
  ::close(fd_);
  if (created_) ::shm_unlink(object_name_.c_str());
}

// Size and mapping.

int64_t TSharedMemory::ObjectSize() const {
  struct stat info;
  return ::fstat(fd_, &info) == 0 ? static_cast<int64_t>(info.st_size) : -1;
}

// Maps the new size before unmapping the old one, so a failed mmap leaves the previous mapping
// intact. A size of 0 leaves base_ null. An unchanged size keeps the existing mapping.
bool TSharedMemory::MapWhole() {
  const int64_t size = ObjectSize();
  if (size < 0) return false;
  if (size == mapped_size_) return true;
  void* base = nullptr;
  if (size > 0) {
    base = ::mmap(nullptr, static_cast<size_t>(size), PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
    if (base == MAP_FAILED) return false;
  }
  if (base_ != nullptr) ::munmap(base_, static_cast<size_t>(mapped_size_));
  base_ = static_cast<uint8_t*>(base);
  mapped_size_ = size;
  return true;
}

bool TSharedMemory::Reserve(int64_t size) {
  const int64_t present = ObjectSize();
  if (present < 0 || size < 0) return false;
  // posix_fallocate commits the pages now, so a full /dev/shm is refused
  // here rather than faulting at a later write.
  if (size > present && ::posix_fallocate(fd_, 0, size) != 0) return false;
  return MapWhole();
}

// Reading.

int64_t TSharedMemory::ReadAt(void* buffer, int64_t offset, int64_t count) const {
  int64_t done = 0;
  while (done < count) {
    const ssize_t n = ::pread(fd_, static_cast<uint8_t*>(buffer) + done,
                              static_cast<size_t>(count - done), offset + done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += n;
  }
  return done;
}

}  // namespace Platform
