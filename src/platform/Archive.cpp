/*
 * Wraps a libzip handle for reading and writing zip archives with UTF-16 names. Open reads through
 * libzip, then scans the central directory itself so Entry can flag stored names holding a NUL,
 * which libzip's view hides. That raw list is kept only when its count matches libzip's. Entry
 * turns stat data and external attributes into a TEntry, Extract streams one member under a size
 * cap, and AddEntry and SetComment queue changes that libzip writes when Close runs, which
 * discards the handle if writing fails.
 */
#include "platform/Archive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

#include "platform/File_attributes.h"
#include "platform/Unicode_strings.h"

namespace Platform {

namespace {

// The central directory, read directly. libzip hides a NUL in a stored name
// (it shows a space), so the names' own bytes come from here.

uint16_t Le16(const char* p) {
  // memcpy lets the record buffers be read at any offset with no alignment requirement.
  uint16_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
uint32_t Le32(const char* p) {
  uint32_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
uint64_t Le64(const char* p) {
  uint64_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Fills out with exactly count bytes from offset, looping because pread may return fewer than
// asked; a zero return at end of file or an error gives false with out partly filled.
bool ReadAt(int fd, uint64_t offset, uint64_t count, std::string& out) {
  out.resize(static_cast<size_t>(count));
  size_t done = 0;
  while (done < out.size()) {
    const ssize_t n =
        ::pread(fd, out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

constexpr uint32_t kEndOfCentralDirectory = 0x06054b50;
constexpr uint32_t kZip64Locator = 0x07064b50;
constexpr uint32_t kZip64EndOfCentralDirectory = 0x06064b50;
constexpr uint32_t kCentralHeader = 0x02014b50;
// Cap so a bogus size in the end record cannot make ReadAt allocate an arbitrary amount.
constexpr uint64_t kMaxCentralDirectory = uint64_t{1} << 30;

// The stored names in central-directory order; empty when the directory
// cannot be found or read.
std::vector<std::string> CentralDirectoryNames(const std::string& path) {
  // O_NONBLOCK keeps open from waiting on a FIFO; the S_ISREG check then rejects anything that is
  // not a regular file.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return {};
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st;
  // The end record is at least 22 bytes, so a shorter file cannot hold one.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 22) return {};
  const uint64_t size = static_cast<uint64_t>(st.st_size);
  // The end record is 22 bytes plus a comment of at most 0xFFFF, so it lies within the last 65557
  // bytes; only that tail is read.
  const uint64_t tail_size = std::min<uint64_t>(size, 0xFFFF + 22);
  std::string tail;
  if (!ReadAt(fd, size - tail_size, tail_size, tail)) return {};
  // Scans backwards for the first signature whose declared comment length fits in the tail. With a
  // 100-byte tail the first position tried is 78, whose comment length sits at 98; a record with
  // no comment passes since 78 + 22 + 0 = 100.
  size_t eocd = tail.size() - 22 + 1;
  do {
    --eocd;
    if (Le32(&tail[eocd]) == kEndOfCentralDirectory &&
        eocd + 22 + Le16(&tail[eocd + 20]) <= tail.size())
      break;
  } while (eocd > 0);
  // If the loop reached 0 without a match, this re-check rejects it.
  if (Le32(&tail[eocd]) != kEndOfCentralDirectory) return {};
  uint64_t entries = Le16(&tail[eocd + 10]);
  uint64_t cd_size = Le32(&tail[eocd + 12]);
  uint64_t cd_offset = Le32(&tail[eocd + 16]);
  // An all-ones field means the real value lives in the Zip64 record, reached through the locator
  // exactly 20 bytes before the end record; the locator's offset at +8 leads to a 56-byte record
  // with entries, size and offset at 32, 40 and 48.
  if (entries == 0xFFFF || cd_size == 0xFFFFFFFF || cd_offset == 0xFFFFFFFF) {
    std::string record;
    if (eocd < 20 || Le32(&tail[eocd - 20]) != kZip64Locator ||
        !ReadAt(fd, Le64(&tail[eocd - 20 + 8]), 56, record) ||
        Le32(record.data()) != kZip64EndOfCentralDirectory)
      return {};
    entries = Le64(&record[32]);
    cd_size = Le64(&record[40]);
    cd_offset = Le64(&record[48]);
  }
  std::string cd;
  // Written as cd_size > size - cd_offset so the bound check cannot overflow as cd_offset +
  // cd_size would.
  if (cd_size > kMaxCentralDirectory || cd_offset > size || cd_size > size - cd_offset ||
      !ReadAt(fd, cd_offset, cd_size, cd))
    return {};
  std::vector<std::string> names;
  size_t at = 0;
  // Walks 46-byte headers, each followed by name, extra field and comment with lengths at 28, 30
  // and 32; any short header or wrong signature returns an empty list, never a partial one.
  while (names.size() < entries) {
    if (cd.size() - at < 46 || Le32(&cd[at]) != kCentralHeader) return {};
    const size_t name_length = Le16(&cd[at + 28]);
    const size_t rest = name_length + Le16(&cd[at + 30]) + Le16(&cd[at + 32]);
    if (cd.size() - at - 46 < rest) return {};
    names.push_back(cd.substr(at + 46, name_length));
    at += 46 + rest;
  }
  return names;
}

// DOS attribute bits of an entry. Entries made on DOS and Windows store
// them in the low byte; Unix zip tools often do too, else they are derived
// from the Unix mode in the high half.
int32_t DosAttributes(zip_uint8_t opsys, zip_uint32_t external, bool is_folder) {
  const int32_t dos = static_cast<int32_t>(external & 0xFF);
  // DOS-family hosts get the low byte as is, even zero; other hosts use it only when nonzero.
  if (opsys == ZIP_OPSYS_DOS || opsys == ZIP_OPSYS_WINDOWS_NTFS || opsys == ZIP_OPSYS_VFAT ||
      opsys == ZIP_OPSYS_OS_2 || dos != 0)
    return dos;
  // Example: mode 0100444 has no write bits and is not a directory, giving faArchive | faReadOnly.
  const uint32_t mode = external >> 16;
  int32_t attributes = (is_folder || S_ISDIR(mode)) ? faDirectory : faArchive;
  if (mode != 0 && (mode & 0222) == 0) attributes |= faReadOnly;
  return attributes;
}

}  // namespace

TArchive::~TArchive() { Close(); }

// Moves take only the handle and leave the source null, so its destructor's Close leaves the
// archive alone.
TArchive::TArchive(TArchive&& other) noexcept : archive_(std::exchange(other.archive_, nullptr)) {}

TArchive& TArchive::operator=(TArchive&& other) noexcept {
  if (this != &other) {
    Close();
    archive_ = std::exchange(other.archive_, nullptr);
  }
  return *this;
}

bool TArchive::Open(std::u16string_view file_name) {
  // Closing first means a reused object never carries the previous archive's handle, name or raw
  // list.
  Close();
  int error = 0;
  archive_ = zip_open(ToUtf8(file_name).c_str(), ZIP_RDONLY, &error);
  if (archive_ == nullptr) return false;
  file_name_ = file_name;
  // Needs file_name_ set first, because ReadRawNames reopens the file by that name.
  ReadRawNames();
  return true;
}

void TArchive::ReadRawNames() {
  raw_names_ = CentralDirectoryNames(ToUtf8(file_name_));
  // On a count mismatch the raw list is dropped and Entry reports name_has_nul false for every
  // entry.
  if (static_cast<int64_t>(raw_names_.size()) != EntryCount()) raw_names_.clear();
}

bool TArchive::Create(std::u16string_view file_name) {
  Close();
  int error = 0;
  // file_name_ stays empty here, so a created archive has no raw names.
  archive_ = zip_open(ToUtf8(file_name).c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  return archive_ != nullptr;
}

bool TArchive::Close() {
  file_name_.clear();
  raw_names_.clear();
  if (archive_ == nullptr) return true;
  // Cleared before closing so the object counts as closed whether or not the write succeeds.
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

bool TArchive::Entry(int64_t index, TEntry& entry) const {
  // Reset first, so a false return leaves a default TEntry, not stale fields.
  entry = TEntry();
  if (archive_ == nullptr || index < 0 || index >= EntryCount()) return false;
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &st) != 0) return false;
  // Only fields libzip marks valid are copied; the rest keep TEntry defaults.
  if (st.valid & ZIP_STAT_NAME) entry.name = FromUtf8(st.name);
  if (st.valid & ZIP_STAT_SIZE) entry.size = static_cast<int64_t>(st.size);
  if (st.valid & ZIP_STAT_COMP_SIZE) entry.compressed_size = static_cast<int64_t>(st.comp_size);
  if (st.valid & ZIP_STAT_MTIME) entry.modified = st.mtime;
  // A folder is recognised only by a trailing slash.
  entry.is_folder = !entry.name.empty() && entry.name.back() == u'/';
  zip_uint8_t opsys = ZIP_OPSYS_DEFAULT;
  zip_uint32_t external = 0;
  if (zip_file_get_external_attributes(archive_, static_cast<zip_uint64_t>(index), 0, &opsys,
                                       &external) == 0)
    entry.attributes = DosAttributes(opsys, external, entry.is_folder);
  entry.name_has_nul =
      !raw_names_.empty() && raw_names_[static_cast<size_t>(index)].find('\0') != std::string::npos;
  return true;
}

int64_t TArchive::IndexOf(std::u16string_view entry_name) const {
  if (archive_ == nullptr || entry_name.empty()) return -1;
  const zip_int64_t index = zip_name_locate(archive_, ToUtf8(entry_name).c_str(), 0);
  return index < 0 ? -1 : index;
}

TArchive::TExtractResult TArchive::Extract(int64_t index, std::string& bytes,
                                           int64_t max_size) const {
  bytes.clear();
  TEntry entry;
  // Entry checks the index and gives the recorded size used for the reserve hint.
  if (!Entry(index, entry)) return TExtractResult::kNoSuchEntry;
  zip_file_t* file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0);
  if (file == nullptr) return TExtractResult::kUnreadable;
  // The recorded size may lie: it only hints how much to reserve.
  constexpr int64_t kMaxReserve = int64_t{64} << 20;
  // A recorded 500 MB with a 1 GB cap reserves 64 MiB; a negative size reserves nothing.
  bytes.reserve(
      static_cast<size_t>(std::clamp<int64_t>(entry.size, 0, std::min(max_size, kMaxReserve))));
  // Read through a chunk and appended only while within max_size, and the
  // string grown by hand: the usual doubling would take up to twice the cap
  // before a member too large is refused.
  constexpr size_t kChunk = 64 * 1024;
  std::unique_ptr<char[]> chunk(new char[kChunk]);
  TExtractResult result = TExtractResult::kExtracted;
  while (true) {
    const zip_int64_t n = zip_fread(file, chunk.get(), kChunk);
    if (n < 0) {
      result = TExtractResult::kUnreadable;
      break;
    }
    if (n == 0) break;
    // With a 10 MB cap and 9.99 MB held, a further 64 KiB chunk exceeds max_size and the member is
    // refused before appending.
    const size_t needed = bytes.size() + static_cast<size_t>(n);
    if (static_cast<int64_t>(needed) > max_size) {
      result = TExtractResult::kTooLarge;
      break;
    }
    // Grows to the larger of needed and double the capacity, clamped to max_size.
    if (needed > bytes.capacity()) {
      bytes.reserve(
          static_cast<size_t>(std::min<int64_t>(std::max(needed, 2 * bytes.capacity()), max_size)));
    }
    bytes.append(chunk.get(), static_cast<size_t>(n));
  }
  zip_fclose(file);
  if (result != TExtractResult::kExtracted) std::string().swap(bytes);  // memory freed too
  return result;
}

bool TArchive::AddEntry(std::u16string_view entry_name, std::string_view data,
                        std::time_t modified) {
  // Adds through the untimed overload, then sets the time on the highest index.
  if (!AddEntry(entry_name, data)) return false;
  const zip_int64_t index = zip_get_num_entries(archive_, 0) - 1;
  return zip_file_set_mtime(archive_, static_cast<zip_uint64_t>(index), modified, 0) == 0;
}

// Refuses empty names, a leading slash or backslash, a drive prefix such as "C:", any NUL, and any
// segment equal to ".." split on either slash: "a/../b" fails, "a..b/c" passes.
bool TArchive::IsHostileEntryName(std::u16string_view name) {
  if (name.empty() || name.front() == u'/' || name.front() == u'\\') return true;
  if (name.size() >= 2 && name[1] == u':' &&
      ((name[0] >= u'A' && name[0] <= u'Z') || (name[0] >= u'a' && name[0] <= u'z')))
    return true;
  if (name.find(u'\0') != std::u16string_view::npos) return true;
  size_t start = 0;
  // start may equal size so a trailing empty segment is checked; start then exceeds size and ends
  // the loop.
  while (start <= name.size()) {
    size_t end = name.find_first_of(u"/\\", start);
    if (end == std::u16string_view::npos) end = name.size();
    if (name.substr(start, end - start) == u"..") return true;
    start = end + 1;
  }
  return false;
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
  // Without a source the copy is still ours to free.
  if (source == nullptr) {
    std::free(copy);
    return false;
  }
  const zip_int64_t index =
      zip_file_add(archive_, ToUtf8(entry_name).c_str(), source, ZIP_FL_ENC_UTF_8);
  // After a failed add the source is freed here; on success the archive owns it.
  if (index < 0) {
    zip_source_free(source);
    return false;
  }
  // Deflating a few bytes gains nothing and costs a compressor each.
  if (data.size() < 64)
    zip_set_file_compression(archive_, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
  return true;
}

bool TArchive::SetComment(std::u16string_view comment) {
  if (archive_ == nullptr) return false;
  const std::string utf8 = ToUtf8(comment);
  // The comment length field is 16 bits, so longer comments are refused, not cut.
  if (utf8.size() > 0xFFFF) return false;
  return zip_set_archive_comment(archive_, utf8.data(), static_cast<zip_uint16_t>(utf8.size())) ==
         0;
}

}  // namespace Platform
