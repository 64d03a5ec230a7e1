// A folder tree built by a test at run time and removed with everything in
// it afterwards (symbolic links are removed, never followed).
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/Unicode_strings.h"

namespace vt7_test {

class TempTree {
 public:
  TempTree() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vt7-test-XXXXXX").string();
    root_ = ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
  }
  ~TempTree() {
    std::error_code ignored;
    if (!root_.empty()) {
      // Unreadable folders made by a test must not stop the clean-up.
      for (auto it = std::filesystem::recursive_directory_iterator(
               root_, std::filesystem::directory_options::skip_permission_denied, ignored);
           it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
          ::chmod(it->path().c_str(), 0700);
      }
      std::filesystem::remove_all(root_, ignored);
    }
  }
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  // Full paths, in UTF-8 and UTF-16; rel may be empty for the root itself.
  std::string Path(const std::string& rel = "") const {
    return rel.empty() ? root_ : root_ + "/" + rel;
  }
  std::u16string Path16(const std::string& rel = "") const { return Platform::FromUtf8(Path(rel)); }

  // Writes a file (making its folders).
  void Write(const std::string& rel, const std::string& bytes) const {
    std::filesystem::create_directories(std::filesystem::path(Path(rel)).parent_path());
    std::ofstream out(Path(rel), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  std::string Read(const std::string& rel) const {
    std::ifstream in(Path(rel), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bool Exists(const std::string& rel) const {
    struct stat st;
    return ::lstat(Path(rel).c_str(), &st) == 0;
  }
  void MakeDir(const std::string& rel) const { std::filesystem::create_directories(Path(rel)); }
  void Symlink(const std::string& target, const std::string& rel) const {
    ::symlink(target.c_str(), Path(rel).c_str());
  }
  void Fifo(const std::string& rel) const { ::mkfifo(Path(rel).c_str(), 0600); }
  // Sets the last-write time, in seconds since the Unix epoch.
  void Touch(const std::string& rel, time_t seconds) const {
    struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ::utimensat(AT_FDCWD, Path(rel).c_str(), times, AT_SYMLINK_NOFOLLOW);
  }
  // Number of entries directly in a folder.
  size_t CountIn(const std::string& rel = "") const {
    std::error_code ignored;
    auto it = std::filesystem::directory_iterator(Path(rel), ignored);
    return static_cast<size_t>(std::distance(it, std::filesystem::directory_iterator()));
  }

 private:
  std::string root_;
};

// Bytes of UTF-16 little-endian text.
inline std::string Utf16LE(std::u16string_view text) {
  std::string out;
  for (char16_t c : text) {
    out += static_cast<char>(c & 0xFF);
    out += static_cast<char>(c >> 8);
  }
  return out;
}

// Sets TZ for a scope and restores it afterwards.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* tz) {
    const char* old = std::getenv("TZ");
    had_ = old != nullptr;
    if (had_) old_ = old;
    ::setenv("TZ", tz, 1);
    ::tzset();
  }
  ~ScopedTimeZone() {
    had_ ? ::setenv("TZ", old_.c_str(), 1) : ::unsetenv("TZ");
    ::tzset();
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  bool had_ = false;
  std::string old_;
};

}  // namespace vt7_test
