// Named memory shared between processes of one user: a POSIX shared-memory
// object, mapped whole, its descriptor kept open while the object lives.
//
// The namespace of objects is machine-wide, so a region name becomes
// "/" + the name in UTF-8 + "." + the effective user id, with "/", "%" and
// control characters written as %XX; a name longer than 255 bytes after the
// slash is refused. An object is created exclusively with mode 0600 whatever
// the umask; an existing one is used only when it belongs to the effective
// user and grants nothing to group or others. The process that created an
// object unlinks it when it closes it, so the object lives on only while the
// processes that opened it keep it.
//
// Reads go through pread, so that an object another process truncated reads
// short instead of faulting; writes go through the mapping. No signal is
// ever caught.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Platform {

class TSharedMemory {
 public:
  // The object name for a region name; empty when it is too long.
  static std::string ObjectName(std::u16string_view name);

  // Creates the object with `size` zero bytes, or opens the existing one.
  // nullptr when neither works, with the reason in `error`.
  static std::unique_ptr<TSharedMemory> Open(std::u16string_view name, int64_t size,
                                             std::string& error);

  TSharedMemory(const TSharedMemory&) = delete;
  TSharedMemory& operator=(const TSharedMemory&) = delete;
  ~TSharedMemory();  // unmaps, closes, and unlinks what this object created

  bool Created() const { return created_; }
  // The mapping: the first MappedSize() bytes of the object (nullptr for 0).
  uint8_t* Base() const { return base_; }
  int64_t MappedSize() const { return mapped_size_; }
  // The object's present size; -1 when it cannot be read.
  int64_t ObjectSize() const;

  // Grows the object to at least `size` bytes with the space reserved
  // (never shrinking it: another process's mapping would fault) and maps all
  // of it. False, with the mapping unchanged, when the space is not there.
  bool Reserve(int64_t size);

  // Copies up to `count` bytes from `offset`; returns how many were there.
  int64_t ReadAt(void* buffer, int64_t offset, int64_t count) const;

 private:
  TSharedMemory(int fd, std::string object_name, bool created);
  bool MapWhole();

  int fd_;
  std::string object_name_;
  bool created_;
  uint8_t* base_ = nullptr;
  int64_t mapped_size_ = 0;
};

}  // namespace Platform
