// A fresh folder for the files a test writes: made with a unique name under
// the test framework's temporary folder, and removed with everything in it
// when the object goes (symbolic links are removed, never followed; folders
// a test made unreadable are opened again first). Tests write nowhere else.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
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

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = ::testing::TempDir();
    if (!pattern.empty() && pattern.back() != '/') pattern += '/';
    pattern += "vt7-test-XXXXXX";
    root_ = ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    if (root_.empty()) ADD_FAILURE() << "cannot make a temporary folder in " << ::testing::TempDir();
  }
  ~TempFolder() {
    if (root_.empty()) return;
    std::error_code ignored;
    for (auto it = std::filesystem::recursive_directory_iterator(
             root_, std::filesystem::directory_options::skip_permission_denied, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
      if (it->is_directory(ignored) && !it->is_symlink(ignored)) ::chmod(it->path().c_str(), 0700);
    }
    std::filesystem::remove_all(root_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // Full paths, in UTF-8 and UTF-16; rel may be empty for the folder itself.
  std::string Path(const std::string& rel = "") const {
    return rel.empty() ? root_ : root_ + "/" + rel;
  }
  std::u16string Path16(const std::string& rel = "") const { return Platform::FromUtf8(Path(rel)); }

  // Writes a file (making its folders); its full path.
  std::string Write(const std::string& rel, std::string_view bytes) const {
    std::filesystem::create_directories(std::filesystem::path(Path(rel)).parent_path());
    std::ofstream out(Path(rel), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return Path(rel);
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

}  // namespace vt7_test
