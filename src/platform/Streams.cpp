/*
 * Implements byte streams: a file stream over a POSIX descriptor and a growable in-memory stream.
 * TFileStream reads and writes with pread/pwrite at its own position_, never through the
 * descriptor's offset, and keeps one buffer that holds either read-ahead data or unflushed writes,
 * never both; changing direction drops or flushes it. A stream opened with kReplaceFile writes
 * through a TFileBeside and takes effect only when Commit succeeds. TMemoryStream zero-fills any
 * gap left by writing or sizing past its end, and its file helpers go through TFileStream.
 */
#include "platform/Streams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include "platform/File_system.h"
#include "platform/Unicode_strings.h"

namespace Platform {

EReadError::EReadError() : EStreamError("Stream read error") {}
EWriteError::EWriteError() : EStreamError("Stream write error") {}

// TStream

void TStream::ReadBuffer(void* buffer, size_t count) {
  if (count != 0 && Read(buffer, count) != count) throw EReadError();
}

void TStream::WriteBuffer(const void* buffer, size_t count) {
  if (count != 0 && Write(buffer, count) != count) throw EWriteError();
}

// A count of 0 copies the whole source, rewound to its start. ReadBuffer and WriteBuffer throw on
// any short transfer, so a partial copy raises instead of returning less than count.
int64_t TStream::CopyFrom(TStream& source, int64_t count) {
  if (count == 0) {
    source.SetPosition(0);
    count = source.Size();
  }
  constexpr size_t kChunk = 64 * 1024;
  std::unique_ptr<uint8_t[]> chunk(new uint8_t[kChunk]);
  int64_t left = count;
  while (left > 0) {
    const size_t n = static_cast<size_t>(std::min<int64_t>(left, kChunk));
    source.ReadBuffer(chunk.get(), n);
    WriteBuffer(chunk.get(), n);
    left -= static_cast<int64_t>(n);
  }
  return count;
}

namespace {

// New position for a seek, or -1 when it would fall before the start.
int64_t SeekTarget(int64_t offset, TSeekOrigin origin, int64_t position, int64_t size) {
  int64_t from = 0;
  if (origin == soCurrent) from = position;
  if (origin == soEnd) from = size;
  if (offset > 0 && from > std::numeric_limits<int64_t>::max() - offset) return -1;
  const int64_t target = from + offset;
  return target < 0 ? -1 : target;
}

std::u16string SystemReason(int error) { return FromUtf8(std::strerror(error)); }

}  // namespace

// TFileStream

TFileStream::TFileStream(const std::u16string& file_name, uint16_t mode)
    : file_name_(file_name), buffer_(new uint8_t[kBufferSize]) {
  // The high byte selects fmCreate, which always opens read-write and truncates; otherwise the low
  // nibble picks the access, and any unlisted value falls back to read-only.
  const bool create = (mode & 0xFF00) == fmCreate;
  int flags = O_CLOEXEC;
  if (create) {
    flags |= O_RDWR | O_CREAT | O_TRUNC;
  } else {
    switch (mode & 0x000F) {
      case fmOpenWrite:
        flags |= O_WRONLY;
        break;
      case fmOpenReadWrite:
        flags |= O_RDWR;
        break;
      default:
        flags |= O_RDONLY;
    }
  }
  // Write checks this and returns 0 on a read-only stream.
  writable_ = (flags & O_ACCMODE) != O_RDONLY;
  fd_ = ::open(ToUtf8(file_name).c_str(), flags, 0666);
  if (fd_ < 0) {
    const std::u16string reason = SystemReason(errno);
    if (create) throw EFCreateError(u"Cannot create file \"" + file_name + u"\". " + reason);
    throw EFOpenError(u"Cannot open file \"" + file_name + u"\". " + reason);
  }
}

TFileStream::TFileStream(const std::u16string& file_name, TReplaceFile)
    : file_name_(file_name),
      writable_(true),
      buffer_(new uint8_t[kBufferSize]),
      beside_(std::make_unique<TFileBeside>(file_name)) {
  // The descriptor belongs to beside_; neither the destructor nor Commit closes it here.
  fd_ = beside_->Fd();
  if (fd_ < 0)
    throw EFCreateError(u"Cannot create file \"" + file_name + u"\". " +
                        SystemReason(beside_->Error()));
}

TFileStream::~TFileStream() {
  // Closed by Commit, or a new file left uncommitted that beside_ removes.
  if (fd_ < 0 || beside_ != nullptr) return;
  Flush();
  ::close(fd_);
}

// For a plain file this only reports whether buffered writes reached the file. For a replacement,
// fd_ and writable_ are cleared, so later writes return 0, and any write that failed at any time
// vetoes the commit; resetting beside_ then discards the new file.
bool TFileStream::Commit() {
  const bool flushed = Flush();
  if (beside_ == nullptr) return flushed;
  fd_ = -1;
  writable_ = false;
  if (!flushed || any_write_failed_ || !beside_->Commit()) {
    beside_.reset();
    return false;
  }
  return true;
}

// Retries on EINTR and loops over short writes; a zero-byte write or an error gives false.
bool TFileStream::WriteThrough(const void* data, size_t count, int64_t at) {
  const auto* p = static_cast<const uint8_t*>(data);
  while (count > 0) {
    const ssize_t n = ::pwrite(fd_, p, count, at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    at += n;
    count -= static_cast<size_t>(n);
  }
  return true;
}

// Returns the bytes actually read, which is fewer than count at end of file or on error.
size_t TFileStream::ReadThrough(void* data, size_t count, int64_t at) {
  auto* p = static_cast<uint8_t*>(data);
  size_t done = 0;
  while (done < count) {
    const ssize_t n = ::pread(fd_, p + done, count - done, at + static_cast<int64_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  return done;
}

// write_failed_ covers only writes since the last flush and is cleared here, while
// any_write_failed_ persists for Commit. The buffer is emptied even when the write fails, so that
// data is lost.
bool TFileStream::Flush() {
  if (buffered_ == Buffered::kPendingWrites) {
    if (!WriteThrough(buffer_.get(), buffer_length_, buffer_start_))
      write_failed_ = any_write_failed_ = true;
  }
  buffered_ = Buffered::kNothing;
  buffer_length_ = 0;
  const bool ok = !write_failed_;
  write_failed_ = false;
  return ok;
}

int64_t TFileStream::FileSize() const {
  struct stat st;
  if (::fstat(fd_, &st) != 0) return 0;
  return st.st_size;
}

// Pending writes are flushed first so a read sees them. Example: asking for 10 bytes with 4 left
// in the read-ahead copies those 4, then refills from position_ for the other 6.
size_t TFileStream::Read(void* buffer, size_t count) {
  if (count == 0) return 0;
  if (buffered_ == Buffered::kPendingWrites) Flush();
  auto* out = static_cast<uint8_t*>(buffer);
  size_t done = 0;
  while (done < count) {
    if (buffered_ == Buffered::kReadAhead && position_ >= buffer_start_ &&
        position_ < buffer_start_ + static_cast<int64_t>(buffer_length_)) {
      const size_t offset = static_cast<size_t>(position_ - buffer_start_);
      const size_t n = std::min(count - done, buffer_length_ - offset);
      std::memcpy(out + done, buffer_.get() + offset, n);
      done += n;
      position_ += static_cast<int64_t>(n);
      continue;
    }
    const size_t left = count - done;
    // Reading straight into the caller's memory avoids copying a full buffer twice; whatever comes
    // back ends the read.
    if (left >= kBufferSize) {  // large reads bypass the buffer
      const size_t n = ReadThrough(out + done, left, position_);
      done += n;
      position_ += static_cast<int64_t>(n);
      break;
    }
    buffer_length_ = ReadThrough(buffer_.get(), kBufferSize, position_);
    buffer_start_ = position_;
    buffered_ = buffer_length_ > 0 ? Buffered::kReadAhead : Buffered::kNothing;
    // An empty refill means end of file or an error, so the read returns short.
    if (buffer_length_ == 0) break;
  }
  return done;
}

// Read-ahead is discarded because the write may change bytes it holds.
size_t TFileStream::Write(const void* buffer, size_t count) {
  if (count == 0 || !writable_) return 0;
  if (buffered_ == Buffered::kReadAhead) {
    buffered_ = Buffered::kNothing;
    buffer_length_ = 0;
  }
  const bool appends = buffered_ == Buffered::kPendingWrites &&
                       position_ == buffer_start_ + static_cast<int64_t>(buffer_length_);
  // The buffer is extended only by a write that continues it exactly and still fits; otherwise it
  // is flushed first, and a failed flush reports 0 written.
  if (!appends || buffer_length_ + count > kBufferSize) {
    if (buffered_ == Buffered::kPendingWrites && !Flush()) return 0;
  }
  if (count >= kBufferSize) {
    if (!WriteThrough(buffer, count, position_)) {
      any_write_failed_ = true;
      return 0;
    }
    position_ += static_cast<int64_t>(count);
    return count;
  }
  if (buffered_ != Buffered::kPendingWrites) {
    buffered_ = Buffered::kPendingWrites;
    buffer_start_ = position_;
    buffer_length_ = 0;
  }
  std::memcpy(buffer_.get() + buffer_length_, buffer, count);
  buffer_length_ += count;
  position_ += static_cast<int64_t>(count);
  return count;
}

// Buffered writes past the end are not yet in the file, so their end can exceed the on-disk size.
int64_t TFileStream::Size() {
  int64_t size = FileSize();
  if (buffered_ == Buffered::kPendingWrites)
    size = std::max(size, buffer_start_ + static_cast<int64_t>(buffer_length_));
  return size;
}

int64_t TFileStream::Seek(int64_t offset, TSeekOrigin origin) {
  const int64_t target =
      SeekTarget(offset, origin, position_, origin == soEnd ? Size() : int64_t{0});
  if (target < 0) return -1;
  position_ = target;
  return position_;
}

bool TFileStream::SetSize(int64_t size) {
  // Flushing first keeps pending writes from extending the file again after the truncation.
  if (size < 0 || !Flush()) return false;
  return ::ftruncate(fd_, size) == 0;
}

// TMemoryStream

bool TMemoryStream::Reserve(size_t capacity) {
  // Grows by half, at least to 256 and at least to capacity: with capacity_ 1000 and a request for
  // 1100 it becomes 1500.
  if (capacity <= capacity_) return true;
  size_t grown = std::max<size_t>(capacity_ + capacity_ / 2, 256);
  if (grown < capacity) grown = capacity;
  void* p = std::realloc(data_.get(), grown);
  if (p == nullptr) return false;
  // realloc already took over the old block, so it is released rather than freed by the reset.
  data_.release();
  data_.reset(static_cast<uint8_t*>(p));
  capacity_ = grown;
  return true;
}

size_t TMemoryStream::Read(void* buffer, size_t count) {
  if (position_ >= size_ || count == 0) return 0;
  const size_t n = std::min(count, size_ - position_);
  std::memcpy(buffer, data_.get() + position_, n);
  position_ += n;
  return n;
}

size_t TMemoryStream::Write(const void* buffer, size_t count) {
  if (count == 0) return 0;
  // Rejects a write whose end would overflow size_t.
  if (count > std::numeric_limits<size_t>::max() - position_) return 0;
  const size_t end = position_ + count;
  if (end > size_) {
    if (!Reserve(end)) return 0;
    // After a Seek past the end, the gap between the old end and position_ reads as zeros.
    if (position_ > size_) std::memset(data_.get() + size_, 0, position_ - size_);
    size_ = end;
  }
  std::memcpy(data_.get() + position_, buffer, count);
  position_ = end;
  return count;
}

int64_t TMemoryStream::Seek(int64_t offset, TSeekOrigin origin) {
  const int64_t target =
      SeekTarget(offset, origin, static_cast<int64_t>(position_), static_cast<int64_t>(size_));
  if (target < 0) return -1;
  position_ = static_cast<size_t>(target);
  return target;
}

bool TMemoryStream::SetSize(int64_t size) {
  if (size < 0) return false;
  const auto n = static_cast<size_t>(size);
  if (n > size_) {
    if (!Reserve(n)) return false;
    std::memset(data_.get() + size_, 0, n - size_);
  }
  size_ = n;
  // Shrinking pulls a position beyond the new end back to it.
  if (position_ > size_) position_ = size_;
  return true;
}

void TMemoryStream::Clear() {
  data_.reset();
  capacity_ = size_ = position_ = 0;
}

// Loads the whole source from its start; a size that cannot be allocated throws EReadError, and a
// short read throws from ReadBuffer.
void TMemoryStream::LoadFromStream(TStream& source) {
  source.SetPosition(0);
  const int64_t size = source.Size();
  if (!SetSize(size)) throw EReadError();
  position_ = 0;
  if (size > 0) source.ReadBuffer(data_.get(), static_cast<size_t>(size));
}

void TMemoryStream::LoadFromFile(const std::u16string& file_name) {
  TFileStream file(file_name, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(file);
}

void TMemoryStream::SaveToStream(TStream& destination) {
  destination.WriteBuffer(data_.get(), size_);
}

// The destination is replaced only if every write and the commit succeed; otherwise EWriteError is
// thrown.
void TMemoryStream::SaveToFile(const std::u16string& file_name) {
  TFileStream file(file_name, kReplaceFile);
  SaveToStream(file);
  if (!file.Commit()) throw EWriteError();
}

}  // namespace Platform
