// Zip archives through libzip: an archive opened read-only by file name
// answers its entry count, its comment, each entry's details and an entry's
// contents in memory; an archive created anew takes entries from memory and
// a comment, and is written out when closed. An archive that could not be
// opened answers as an empty one (no entries, no comment). Comments and
// entry names are UTF-16 here; in the file, names flagged UTF-8 are read as
// such and others as code page 437, as zip tools write them.
//
// Archives come from anywhere, so nothing read from one is trusted: the
// recorded size of an entry does not size any buffer, extraction stops at a
// cap, and entry names that would reach outside a folder are recognised
// (IsHostileEntryName) for callers that must skip them. libzip shows a NUL
// byte in a stored name as a space; the archive's own central directory is
// read to tell such names apart.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Exception.h"

struct zip;  // libzip's archive handle

namespace Platform {

// Raised by the library's archive routines (the class itself reports by
// results): an archive that cannot be opened, a member missing or refused.
class EArchiveError : public Exception {
 public:
  using Exception::Exception;
};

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

  // One entry's details, by index from 0 in the archive's own order.
  struct TEntry {
    std::u16string name;  // path inside the archive, "/"-separated
    int64_t size = 0;     // uncompressed size as recorded
    int64_t compressed_size = 0;
    std::time_t modified = 0;   // last write (the DOS date-time, read as local time)
    int32_t attributes = 0;     // DOS attribute bits (faReadOnly, faDirectory, faArchive, ...)
    bool is_folder = false;     // the name ends with "/"
    bool name_has_nul = false;  // the stored name holds a NUL byte
  };
  // False when no archive is open or the index is out of range.
  bool Entry(int64_t index, TEntry& entry) const;
  // The index of the entry of that name (exact), or -1.
  int64_t IndexOf(std::u16string_view entry_name) const;

  // Extraction to memory. kTooLarge when the entry holds more than max_size
  // bytes, whatever size it records; kUnreadable for damaged, encrypted or
  // unsupported entries.
  enum class TExtractResult : uint8_t { kExtracted, kNoSuchEntry, kTooLarge, kUnreadable };
  static constexpr int64_t kDefaultMaxExtractSize = int64_t{512} << 20;
  TExtractResult Extract(int64_t index, std::string& bytes,
                         int64_t max_size = kDefaultMaxExtractSize) const;

  // Requires: a created archive. Adds an entry holding a copy of data, or
  // sets the archive comment. False when libzip refuses. AddEntry with a
  // modified time sets the entry's date-time (else it is the time of the
  // write); entry names are stored as given, for tests of hostile archives.
  // Entries of fewer than 64 bytes are stored, larger ones deflated.
  bool AddEntry(std::u16string_view entry_name, std::string_view data);
  bool AddEntry(std::u16string_view entry_name, std::string_view data, std::time_t modified);
  bool SetComment(std::u16string_view comment);

  // Names that must not become paths: empty, absolute ("/" or "\" first),
  // with a drive letter ("C:"), with a ".." component (between "/" or "\"
  // delimiters), or holding a NUL.
  static bool IsHostileEntryName(std::u16string_view name);

 private:
  void ReadRawNames();

  zip* archive_ = nullptr;
  std::u16string file_name_;
  // The stored names' bytes in central-directory order, when they could be
  // read and agree with libzip's count; empty otherwise.
  std::vector<std::string> raw_names_;
};

}  // namespace Platform
