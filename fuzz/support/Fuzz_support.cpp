/*
 * Shared helpers for the fuzzers: they copy a memory stream to bytes and fill one from raw input,
 * convert between little-endian UTF-16 and bytes, and write inputs into a per-process temporary
 * folder. The folder is made on the first call to Folder and removed at program exit. FileWith
 * always rewrites the same "input" file, so a name it returned holds only the latest input.
 */
#include "support/Fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/Unicode_strings.h"

namespace Fuzz_support {

// Streams.

std::string Bytes(Platform::TMemoryStream& stream) {
  // A stream with no memory gives an empty string instead of reading through a null pointer.
  const auto* p = reinterpret_cast<const char*>(stream.Memory());
  return p == nullptr ? std::string() : std::string(p, static_cast<size_t>(stream.Size()));
}

void Load(Platform::TMemoryStream& stream, const uint8_t* data, size_t size) {
  stream.Clear();
  // Position goes back to 0 after writing, so readers start at the first byte.
  if (size > 0) stream.Write(data, size);
  stream.SetPosition(0);
}

// Text.

std::u16string Utf16(const uint8_t* data, size_t size) {
  // Two bytes per character, low byte first: 0x41 0x00 gives u'A'.
  std::u16string text(size / 2, u'\0');
  for (size_t i = 0; i < text.size(); ++i) {
    text[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
  }
  return text;
}

std::string Utf16Bytes(std::u16string_view text) {
  std::string bytes;
  for (char16_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}

// Files.

namespace {

struct ProcessFolder {
  std::string path;
  ProcessFolder() {
    // Uses TMPDIR when set and non-empty, else /tmp. mkdtemp replaces the XXXXXX in place.
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern =
        std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/vt7-fuzz-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::perror("vt7 fuzz: cannot make a temporary folder");
      std::abort();
    }
    path = pattern;
  }
  ~ProcessFolder() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing during exit.
    std::filesystem::remove_all(path, ignored);
  }
};

}  // namespace

const std::string& Folder() {
  // This function-local static is built on first use and destroyed at exit.
  static ProcessFolder folder;
  return folder.path;
}

std::u16string FileWith(const uint8_t* data, size_t size) {
  std::string name = Folder() + "/input";
  std::ofstream(name, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return Platform::FromUtf8(name);
}

}  // namespace Fuzz_support
