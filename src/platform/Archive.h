// Zip archives through libzip: an archive opened read-only by file name
// answers its entry count and its comment; an archive created anew takes
// entries from memory and a comment, and is written out when closed.
// An archive that could not be opened answers as an empty one (no entries,
// no comment). Comments and entry names are UTF-16 here, UTF-8 in the file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct zip;  // libzip's archive handle

namespace Platform {

class TArchive {
 public:
  TArchive() = default;
  // Opens file_name read-only; IsOpen() tells whether it worked.
  explicit TArchive(std::u16string_view file_name) { Open(file_name); }
  // Closes (and so writes out) the archive.
  ~TArchive();
  TArchive(TArchive&& other) noexcept;
  TArchive& operator=(TArchive&& other) noexcept;
  TArchive(const TArchive&) = delete;
  TArchive& operator=(const TArchive&) = delete;

  // Each closes any archive already open first. Open: read-only; false when
  // the file is missing, unreadable or not a zip archive. Create: a new,
  // empty archive that replaces any file of that name when it is closed.
  bool Open(std::u16string_view file_name);
  bool Create(std::u16string_view file_name);
  // Writes out a created archive (an archive with no entries writes no file)
  // and releases it; false when writing failed. True when nothing is open.
  bool Close();
  bool IsOpen() const { return archive_ != nullptr; }

  // The number of entries; 0 when no archive is open.
  int64_t EntryCount() const;
  // The archive comment (UTF-8 comments as they are, others read as code
  // page 437, as zip tools write them); empty when there is none.
  std::u16string Comment() const;

  // Requires: a created archive. Adds an entry holding a copy of data, or
  // sets the archive comment. False when libzip refuses.
  bool AddEntry(std::u16string_view entry_name, std::string_view data);
  bool SetComment(std::u16string_view comment);

 private:
  zip* archive_ = nullptr;
};

}  // namespace Platform
