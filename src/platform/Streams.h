// Byte streams: an abstract TStream and two concrete streams, a file stream
// and a memory stream. Every stream is seekable and knows its size. Read and
// Write report how many bytes they moved (fewer than asked at the end of a
// stream or when the medium fails); ReadBuffer and WriteBuffer raise
// EReadError / EWriteError instead when the full count does not move.
//
// Stored integers are little-endian; ReadValue / WriteValue move the bytes of
// a trivially copyable value as they are in memory, which is that order on
// every platform the library builds for.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/Exception.h"

namespace Platform {

static_assert(std::endian::native == std::endian::little, "stored formats are little-endian");

class EStreamError : public Exception {
 public:
  using Exception::Exception;
};
class EReadError : public EStreamError {  // "Stream read error"
 public:
  EReadError();
};
class EWriteError : public EStreamError {  // "Stream write error"
 public:
  EWriteError();
};
class EFOpenError : public EStreamError {  // Cannot open file "name". reason
 public:
  using EStreamError::EStreamError;
};
class EFCreateError : public EStreamError {  // Cannot create file "name". reason
 public:
  using EStreamError::EStreamError;
};

enum TSeekOrigin : uint8_t { soBeginning, soCurrent, soEnd };

class TStream {
 public:
  TStream() = default;
  TStream(const TStream&) = delete;
  TStream& operator=(const TStream&) = delete;
  virtual ~TStream() = default;

  // Moves up to `count` bytes; returns how many moved.
  virtual size_t Read(void* buffer, size_t count) = 0;
  virtual size_t Write(const void* buffer, size_t count) = 0;
  // Returns the new position; a target before the start leaves the position
  // unchanged and returns -1. A position past the end is allowed: reads
  // there move nothing, and a write first fills the gap with zeros.
  virtual int64_t Seek(int64_t offset, TSeekOrigin origin) = 0;
  virtual int64_t Size() = 0;
  // Grows (with zeros) or truncates; false when the medium refuses.
  virtual bool SetSize(int64_t size) = 0;

  int64_t Position() { return Seek(0, soCurrent); }
  void SetPosition(int64_t position) { Seek(position, soBeginning); }

  void ReadBuffer(void* buffer, size_t count);
  void WriteBuffer(const void* buffer, size_t count);

  // Copies `count` bytes from the current position of `source`, or, with
  // count 0, the whole of `source` from its start. Raises EReadError or
  // EWriteError when the bytes do not all move. Returns the bytes copied.
  int64_t CopyFrom(TStream& source, int64_t count);
};

// Reads or writes one value byte for byte; false on a short transfer.
template <typename T>
bool ReadValue(TStream& stream, T& value) {
  static_assert(std::is_trivially_copyable_v<T>);
  return stream.Read(&value, sizeof(T)) == sizeof(T);
}
template <typename T>
bool WriteValue(TStream& stream, const T& value) {
  static_assert(std::is_trivially_copyable_v<T>);
  return stream.Write(&value, sizeof(T)) == sizeof(T);
}

// Open modes (one access mode, optionally or-ed with a sharing mode).
// Sharing modes are accepted for callers' sake and have no effect here.
constexpr uint16_t fmCreate = 0xFF00;  // create or truncate, read and write
constexpr uint16_t fmOpenRead = 0x0000;
constexpr uint16_t fmOpenWrite = 0x0001;
constexpr uint16_t fmOpenReadWrite = 0x0002;
constexpr uint16_t fmShareCompat = 0x0000;
constexpr uint16_t fmShareExclusive = 0x0010;
constexpr uint16_t fmShareDenyWrite = 0x0020;
constexpr uint16_t fmShareDenyRead = 0x0030;
constexpr uint16_t fmShareDenyNone = 0x0040;

class TFileBeside;

// Opens a file stream on a new file that replaces the named one on Commit.
struct TReplaceFile {};
inline constexpr TReplaceFile kReplaceFile{};

// A file with a 64 KiB buffer in front of it, so that the many small
// transfers of list and record formats cost no system call each. Buffered
// writes reach the file at the latest when the stream is destroyed; call
// Flush to learn whether they did. Another stream open on the same file does
// not see this stream's unflushed writes.
class TFileStream : public TStream {
 public:
  // Raises EFCreateError (fmCreate) or EFOpenError when the file cannot be
  // opened, with the file name and the system's reason in the message.
  TFileStream(const std::u16string& file_name, uint16_t mode);
  // A new, empty file written beside file_name (a symbolic link: beside the
  // file it names) that takes file_name's place only on a successful
  // Commit, with file_name's permission bits; destroyed uncommitted, the
  // stream removes it and file_name stays as it was. Raises EFCreateError
  // when the new file cannot be made.
  TFileStream(const std::u16string& file_name, TReplaceFile);
  ~TFileStream() override;

  size_t Read(void* buffer, size_t count) override;
  size_t Write(const void* buffer, size_t count) override;
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;
  int64_t Size() override;
  bool SetSize(int64_t size) override;

  // Writes out buffered bytes; false when the file refused any of them.
  bool Flush();
  // A stream opened with kReplaceFile: writes out buffered bytes and puts
  // the new file in the target's place; false, the target untouched, when
  // that or any earlier write failed. The stream is closed afterwards (no
  // more bytes move). Any other stream: Flush.
  bool Commit();
  const std::u16string& FileName() const { return file_name_; }

 private:
  enum class Buffered : uint8_t { kNothing, kReadAhead, kPendingWrites };
  static constexpr size_t kBufferSize = 64 * 1024;

  bool WriteThrough(const void* data, size_t count, int64_t at);
  size_t ReadThrough(void* data, size_t count, int64_t at);
  int64_t FileSize() const;

  std::u16string file_name_;
  int fd_ = -1;
  bool writable_ = false;
  int64_t position_ = 0;
  std::unique_ptr<uint8_t[]> buffer_;
  Buffered buffered_ = Buffered::kNothing;
  int64_t buffer_start_ = 0;  // file offset of buffer_[0]
  size_t buffer_length_ = 0;  // bytes valid (read-ahead) or pending (writes)
  bool write_failed_ = false;
  bool any_write_failed_ = false;        // since opening, for Commit
  std::unique_ptr<TFileBeside> beside_;  // the new file of a kReplaceFile stream
};

// A stream in memory, growing as it is written.
class TMemoryStream : public TStream {
 public:
  TMemoryStream() = default;
  ~TMemoryStream() override = default;

  size_t Read(void* buffer, size_t count) override;
  size_t Write(const void* buffer, size_t count) override;
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;
  int64_t Size() override { return static_cast<int64_t>(size_); }
  bool SetSize(int64_t size) override;

  // The bytes 0 to Size()-1; nullptr while nothing was ever written.
  uint8_t* Memory() { return data_.get(); }
  const uint8_t* Memory() const { return data_.get(); }
  // Frees the memory; size and position 0.
  void Clear();

  // Replace the contents with the whole of `source` or a file (position 0);
  // write the contents to a stream, or to a file through kReplaceFile (a
  // failure raises EFCreateError or EWriteError and leaves the file whole).
  void LoadFromStream(TStream& source);
  void LoadFromFile(const std::u16string& file_name);
  void SaveToStream(TStream& destination);
  void SaveToFile(const std::u16string& file_name);

 private:
  struct FreeDeleter {
    void operator()(uint8_t* p) const { std::free(p); }
  };
  bool Reserve(size_t capacity);

  std::unique_ptr<uint8_t, FreeDeleter> data_;
  size_t capacity_ = 0;
  size_t size_ = 0;
  size_t position_ = 0;
};

}  // namespace Platform
