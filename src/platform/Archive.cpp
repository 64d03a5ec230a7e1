#include "platform/Archive.h"

#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/Unicode_strings.h"

namespace Platform {

TArchive::~TArchive() { Close(); }

TArchive::TArchive(TArchive&& other) noexcept : archive_(std::exchange(other.archive_, nullptr)) {}

TArchive& TArchive::operator=(TArchive&& other) noexcept {
  if (this != &other) {
    Close();
    archive_ = std::exchange(other.archive_, nullptr);
  }
  return *this;
}

bool TArchive::Open(std::u16string_view file_name) {
  Close();
  int error = 0;
  archive_ = zip_open(ToUtf8(file_name).c_str(), ZIP_RDONLY, &error);
  return archive_ != nullptr;
}

bool TArchive::Create(std::u16string_view file_name) {
  Close();
  int error = 0;
  archive_ = zip_open(ToUtf8(file_name).c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  return archive_ != nullptr;
}

bool TArchive::Close() {
  if (archive_ == nullptr) return true;
  zip* archive = std::exchange(archive_, nullptr);
  if (zip_close(archive) == 0) return true;
  zip_discard(archive);  // zip_close keeps the handle when it fails
  return false;
}

int64_t TArchive::EntryCount() const {
  if (archive_ == nullptr) return 0;
  const zip_int64_t count = zip_get_num_entries(archive_, 0);
  return count < 0 ? 0 : count;
}

std::u16string TArchive::Comment() const {
  if (archive_ == nullptr) return {};
  int length = 0;
  const char* comment = zip_get_archive_comment(archive_, &length, ZIP_FL_ENC_GUESS);
  if (comment == nullptr || length <= 0) return {};
  return FromUtf8(std::string_view(comment, static_cast<size_t>(length)));
}

bool TArchive::AddEntry(std::u16string_view entry_name, std::string_view data) {
  if (archive_ == nullptr) return false;
  // libzip reads the data only when the archive is closed: hand it a copy
  // that it frees itself (it keeps no buffer for empty data).
  void* copy = nullptr;
  if (!data.empty()) {
    copy = std::malloc(data.size());
    if (copy == nullptr) return false;
    std::memcpy(copy, data.data(), data.size());
  }
  zip_source_t* source = zip_source_buffer(archive_, copy, data.size(), copy != nullptr);
  if (source == nullptr) {
    std::free(copy);
    return false;
  }
  if (zip_file_add(archive_, ToUtf8(entry_name).c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
    zip_source_free(source);
    return false;
  }
  return true;
}

bool TArchive::SetComment(std::u16string_view comment) {
  if (archive_ == nullptr) return false;
  const std::string utf8 = ToUtf8(comment);
  if (utf8.size() > 0xFFFF) return false;
  return zip_set_archive_comment(archive_, utf8.data(), static_cast<zip_uint16_t>(utf8.size())) ==
         0;
}

}  // namespace Platform
