/*
 * Appends UTF-16 text to a file as little-endian units, writing the FF FE mark first when the file
 * is empty and refusing a non-empty file that lacks it. FileCloser closes the descriptor on every
 * exit, and WriteAll writes the bytes that LittleEndianBytes builds.
 */
#include "text/Fileofchar.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>

#include "platform/Exception.h"
#include "platform/Unicode_strings.h"

namespace Fileofchar {

namespace {

// Closes the descriptor when the append ends, thrown or not.
class FileCloser {
 public:
  explicit FileCloser(int fd) : fd_(fd) {}
  ~FileCloser() { ::close(fd_); }
  FileCloser(const FileCloser&) = delete;
  FileCloser& operator=(const FileCloser&) = delete;

 private:
  int fd_;
};

// Loops because write may take only part of the data, and retries any call interrupted by a
// signal.
void WriteAll(int fd, const char* data, size_t size, const std::u16string& file_name) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      throw Platform::EInOutError(errno, file_name);
    }
    data += written;
    size -= static_cast<size_t>(written);
  }
}

bool StartsWithByteOrderMark(int fd) {
  unsigned char mark[2];
  // pread reads at offset 0 without moving the file offset, and a one-byte file fails the test.
  return ::pread(fd, mark, 2, 0) == 2 && mark[0] == 0xFF && mark[1] == 0xFE;
}

std::string LittleEndianBytes(std::u16string_view s) {
  std::string bytes;
  bytes.reserve(2 * s.size() + 2);
  for (char16_t unit : s) {
    // Low byte first, so U+0041 becomes 41 00.
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

}  // namespace

void AddToFileOfChar(const std::u16string& file_name, std::u16string_view s) {
  if (file_name.empty()) return;
  const std::string path = Platform::ToUtf8(file_name);
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) throw Platform::EInOutError(errno, file_name);
  // Created only after open succeeds, so a failed open closes nothing.
  FileCloser closer(fd);

  struct stat info;
  if (::fstat(fd, &info) != 0) throw Platform::EInOutError(errno, file_name);
  std::string bytes;
  if (info.st_size == 0) {
    bytes = "\xFF\xFE";
  } else if (!StartsWithByteOrderMark(fd)) {
    throw Platform::EInOutError(EILSEQ, file_name);
  }
  bytes += LittleEndianBytes(s);
  // The file is not opened for appending, so the offset is moved to the end before writing.
  if (::lseek(fd, 0, SEEK_END) < 0) throw Platform::EInOutError(errno, file_name);
  WriteAll(fd, bytes.data(), bytes.size(), file_name);
}

}  // namespace Fileofchar
