/*
 * Lists the files of folders and of zip archives into record lists that can be sorted, searched
 * and saved to streams. The constructor builds the masks that TPeruseDir uses.
 * ProcessAllSubDirectories walks folder trees depth first and reports each accepted folder through
 * OnFoundDir. HandleAllFilesIn puts one folder's matching archive members (through AddAZip) and
 * then its files into a TMySearchRecList, filtered by masks, flags and OnCheckFileAcceptable.
 * Problems are kept in last_problem_ and signalled through OnZipProblem. Clearing
 * fProcessing_Files stops any walk at its next check. TFolderful ties one folder name to one list
 * and saves both together.
 */
#include "files/PeruseDir.h"

#include <fcntl.h>
#include <algorithm>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <ctime>

#include "containers/Useful_classes_base.h"
#include "environment/Mykpsmall.h"
#include "platform/Archive.h"
#include "platform/Case_mapping.h"
#include "platform/Date_time.h"
#include "platform/File_attributes.h"
#include "platform/File_system.h"
#include "platform/Quick_sort.h"
#include "platform/String_lists.h"
#include "platform/Unicode_strings.h"
#include "search/Widemasks.h"

namespace PeruseDir {

namespace {

using Platform::PathDelim;

// The most members an archive may have numbered: Number_Within_Zip is 16-bit.
constexpr int64_t kMaxNumberedMembers = 32767;

// Every entry is marked archive. It is read-only when no write bit is set, so 0444 is read-only
// and 0644 is not, and hidden when its name starts with a dot.
int32_t AttributesOf(const Platform::TFolderEntry& e) {
  int32_t attributes = Platform::faArchive;
  if ((e.mode & 0222) == 0) attributes |= Platform::faReadOnly;
  if (!e.name.empty() && e.name.front() == u'.') attributes |= Platform::faHidden;
  return attributes;
}

// Sign of a against b in the order `sort` puts records in.
int32_t CompareBy(TMySearchRecSort sort, const TMySearchRec& a, const TMySearchRec& b) {
  // Only < is used, so equal keys give 0.
  auto sign = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
  switch (sort) {
    case sr_sort_by_name:
      return Platform::CompareText(a.ShortName, b.ShortName);
    case sr_sort_by_date:
      // The arguments are swapped so that later dates sort first.
      return sign(b.DateTime, a.DateTime);  // later first
    case sr_sort_by_size:
      return sign(a.Size, b.Size);
    case sr_sort_by_attr:
      return sign(a.Attr, b.Attr);
    case sr_sort_by_extension:
      return Platform::CompareText(Platform::ExtractFileExt(a.ShortName),
                                   Platform::ExtractFileExt(b.ShortName));
    case sr_sort_none:
      break;
  }
  // sr_sort_none makes all records equal.
  return 0;
}

bool SameFile(const TMySearchRec& a, const TMySearchRec& b) {
  // Attr and Number_Within_Zip take no part in identity.
  return a.Size == b.Size && a.DateTime == b.DateTime && a.ShortName == b.ShortName;
}

// Reads one value; a stream that ends inside it raises.
template <typename T>
T ReadOrRaise(Platform::TStream& stream) {
  T value{};
  if (!Platform::ReadValue(stream, value)) throw Platform::EReadError();
  return value;
}

std::u16string ReadStringOrRaise(Platform::TStream& stream) {
  bool complete = false;
  std::u16string s =
      Useful_classes::ReadAString(stream, Useful_classes::global_string_safety_limit, complete);
  // An incomplete string raises like a short value, so a damaged stream never yields a partial
  // record.
  if (!complete) throw Platform::EReadError();
  return s;
}

}  // namespace

double DosDateTimeOf(int64_t unix_seconds) {
  const time_t t = static_cast<time_t>(unix_seconds);
  struct tm local;
  // A time that cannot be converted, or a year outside the DOS range, gives kNoDosDate.
  if (localtime_r(&t, &local) == nullptr) return kNoDosDate;
  const int64_t year = int64_t{local.tm_year} + 1900;
  if (year < 1980 || year > 2107) return kNoDosDate;
  // Clearing the low bit keeps DOS's 2-second resolution. For 13:45:37 this gives 46800 + 2700 +
  // 36 = 49536 seconds, added below as the fraction 0.57333 of a day.
  const int64_t seconds = local.tm_hour * 3600 + local.tm_min * 60 + (local.tm_sec & ~1);
  return static_cast<double>(Platform::DaysFrom1899(year, local.tm_mon + 1, local.tm_mday)) +
         static_cast<double>(seconds) / 86400.0;
}

// TMySearchRecList

TMySearchRecHolder* TMySearchRecList::Items(int32_t index) const {
  return index >= 0 && index < Count() ? items_[static_cast<size_t>(index)].get() : nullptr;
}

void TMySearchRecList::Add(std::unique_ptr<TMySearchRecHolder> holder) {
  // Adding only ever clears in_order_, and only SetSort or Clear sets it again. Sorting by size
  // with a last record of 100 bytes, adding one of 50 bytes marks the list out of order; an equal
  // key keeps it in order.
  if (fSort != sr_sort_none && !items_.empty() &&
      CompareBy(fSort, items_.back()->data, holder->data) > 0)
    in_order_ = false;
  items_.push_back(std::move(holder));
}

void TMySearchRecList::Add(TMySearchRec rec) {
  Add(std::make_unique<TMySearchRecHolder>(std::move(rec)));
}

void TMySearchRecList::Clear() {
  items_.clear();
  // Clearing also drops the sort, so a refilled list starts unsorted.
  fSort = sr_sort_none;
  in_order_ = true;
}

void TMySearchRecList::SetSort(TMySearchRecSort wanted) {
  // Asking for the current sort does nothing, even for a list that has fallen out of order; Find
  // keeps scanning such a list.
  if (wanted == fSort) return;
  fSort = wanted;
  in_order_ = true;
  if (wanted == sr_sort_none || items_.size() < 2) return;
  // The pivot is copied by value because exchange moves holders, so a reference to the pivot's
  // slot could change under the sort.
  TMySearchRec pivot;
  auto set_pivot = [&](int32_t p) { pivot = items_[static_cast<size_t>(p)]->data; };
  // The second index is ignored: QuickSort compares each element with the pivot captured by
  // set_pivot.
  auto compare = [&](int32_t i, int32_t) {
    return CompareBy(wanted, items_[static_cast<size_t>(i)]->data, pivot);
  };
  auto exchange = [&](int32_t i, int32_t j) {
    std::swap(items_[static_cast<size_t>(i)], items_[static_cast<size_t>(j)]);
  };
  Platform::QuickSort(0, Count() - 1, set_pivot, compare, exchange);
}

TMySearchRec TMySearchRecList::GetAMySearchRec(int32_t index) const {
  const TMySearchRecHolder* holder = Items(index);
  // An index out of range yields a default record instead of failing.
  return holder != nullptr ? holder->data : TMySearchRec();
}

int32_t TMySearchRecList::Find(const TMySearchRec& item) const {
  auto scan = [&] {
    for (int32_t i = 0; i < Count(); ++i)
      if (SameFile(items_[static_cast<size_t>(i)]->data, item)) return i;
    return -1;
  };
  // A linear scan is the only search that is correct for an unsorted list or one out of order.
  if (fSort == sr_sort_none || !in_order_) return scan();
  int32_t lo = 0, hi = Count() - 1;
  while (lo <= hi) {
    Mykpsmall::MyYieldProcess();
    const int32_t mid = lo + (hi - lo) / 2;
    const TMySearchRec& probe = items_[static_cast<size_t>(mid)]->data;
    const int32_t c = CompareBy(fSort, probe, item);
    if (c < 0) {
      lo = mid + 1;
    } else if (c > 0) {
      hi = mid - 1;
    } else {
      // Equal keys do not mean the same file. Sorting by size, two 100-byte files compare equal,
      // and the match may be a neighbour of mid, so the whole list is scanned.
      return SameFile(probe, item) ? mid : scan();
    }
  }
  return -1;
}

bool TMySearchRecList::ReadFromStream(Platform::TStream& Stream) {
  // Each record is stored as: double date, int32 size, int32 attributes, int16 member number,
  // int16 padding (20 bytes), then the name string.
  const int32_t count = ReadOrRaise<int32_t>(Stream);
  if (count < 0) throw Platform::EReadError();
  for (int32_t i = 0; i < count; ++i) {
    TMySearchRec rec;
    rec.DateTime = ReadOrRaise<double>(Stream);
    rec.Size = ReadOrRaise<int32_t>(Stream);
    rec.Attr = ReadOrRaise<int32_t>(Stream);
    rec.Number_Within_Zip = ReadOrRaise<int16_t>(Stream);
    ReadOrRaise<int16_t>(Stream);  // padding
    rec.ShortName = ReadStringOrRaise(Stream);
    // Records are appended through Add, so they go after any already in the list and the list's
    // order flag stays current.
    Add(std::move(rec));
  }
  // Failures raise, so this returns true whenever it returns.
  return true;
}

bool TMySearchRecList::SaveToStream(Platform::TStream& Stream) const {
  bool ok = Platform::WriteValue(Stream, Count());
  for (const auto& holder : items_) {
    const TMySearchRec& r = holder->data;
    const int16_t padding = 0;
    ok = ok && Platform::WriteValue(Stream, r.DateTime) && Platform::WriteValue(Stream, r.Size) &&
         Platform::WriteValue(Stream, r.Attr) &&
         Platform::WriteValue(Stream, r.Number_Within_Zip) && Platform::WriteValue(Stream, padding);
    // Writing stops at the first short field. The name string's result is not checked.
    if (!ok) return false;
    Useful_classes::WriteAString(Stream, r.ShortName);
  }
  return ok;
}

// TPeruseDir

TPeruseDir::TPeruseDir(std::u16string_view filemask, std::u16string_view dirmask,
                       std::u16string_view zipmask, std::u16string_view excluded_dirs_mask,
                       std::u16string_view excluded_exts, bool ACheckingMACOS_files, bool zips_too,
                       bool aTreatZipsLikeAnyOtherFile, bool AAcceptSystemFiles,
                       bool AAcceptHiddenFiles)
    : fFilemaskStr(filemask),
      fCheckingMACOS_files(ACheckingMACOS_files),
      fTreatZipsLikeAnyOtherFile(aTreatZipsLikeAnyOtherFile),
      fAcceptSystemFiles(AAcceptSystemFiles),
      fAcceptHiddenFiles(AAcceptHiddenFiles),
      fExamineZips(zips_too) {
  Widemasks::BuildAMask(fFilemasks, filemask);
  Widemasks::BuildAMask(fDirmasks, dirmask);
  Widemasks::BuildAMask(fZipMasks, zipmask);
  Widemasks::BuildAMask(fDirExcludeMasks, excluded_dirs_mask);
  Widemasks::BuildAMask(fExtExcludeMasks, excluded_exts);
  for (std::u16string& mask : fDirExcludeMasks) {
    const bool relative = !mask.empty() && mask.front() != PathDelim && mask.rfind(u"*/", 0) != 0;
    if (relative) mask = u"*/" + mask;
  }
}

bool TPeruseDir::IsExcludedFolder(std::u16string_view path) const {
  return !fDirExcludeMasks.empty() && Widemasks::WhereInAMask(path, fDirExcludeMasks) >= 0;
}

bool TPeruseDir::HasExcludedExtension(std::u16string_view name) const {
  return !fExtExcludeMasks.empty() &&
         Widemasks::WhereInAMask(Platform::ExtractFileExt(name), fExtExcludeMasks) >= 0;
}

bool TPeruseDir::IsDot_UnderscoreFile(std::u16string_view name) {
  return name.substr(0, 2) == u"._";
}

bool TPeruseDir::fIsAZipfile(std::u16string_view name) const {
  // At least one character must come before ".zip", so ".zip" alone does not count. Case is
  // ignored, so "A.ZIP" counts.
  return name.size() >= 5 && Platform::EqualIgnoringCase(name.substr(name.size() - 4), u".zip");
}

void TPeruseDir::ReportProblem(std::u16string problem) {
  // Only the latest problem is kept; OnZipProblem must read it before the next one replaces it.
  last_problem_ = std::move(problem);
  if (OnZipProblem) OnZipProblem(this);
}

bool TPeruseDir::Accepts(const TMySearchRec& rec, bool in_zip) const {
  // Without a callback every record is accepted.
  return !OnCheckFileAcceptable || OnCheckFileAcceptable(rec, in_zip);
}

// Folder walks

void TPeruseDir::ProcessAllSubDirectories(const std::u16string& s) {
  // WalkFolder adds the delimiter back, so none is doubled.
  const std::u16string top = Platform::ExcludeTrailingPathDelimiter(s);
  for (const std::u16string& mask : fDirmasks) {
    if (mask.empty()) continue;
    // Each folder mask walks the whole tree with its own ancestor list, so a folder matching two
    // masks is reported twice.
    std::vector<std::pair<uint64_t, uint64_t>> on_path;
    WalkFolder(top, mask, on_path);
    if (!fProcessing_Files) return;
  }
}

void TPeruseDir::WalkFolder(const std::u16string& folder, const std::u16string& mask,
                            std::vector<std::pair<uint64_t, uint64_t>>& on_path) {
  Mykpsmall::MyYieldProcess();
  // The root already ends in the delimiter.
  const std::u16string head = folder == u"/" ? folder : folder + PathDelim;
  for (const Platform::TFolderEntry& e : Platform::ListFolder(folder)) {
    Mykpsmall::MyYieldProcess();
    if (!fProcessing_Files) return;
    // Dot folders are never entered. Only folders matching the mask are descended into, so
    // anything below a folder that does not match is never reached.
    if ((e.kind != Platform::TEntryKind::kFolder &&
         e.kind != Platform::TEntryKind::kSymlinkedFolder) ||
        e.name.front() == u'.' || !Widemasks::MatchesMask(e.name, mask))
      continue;
    // Linked folders are never followed; a report is made unless the link's path is excluded.
    if (e.kind == Platform::TEntryKind::kSymlinkedFolder) {
      if (!IsExcludedFolder(head + e.name))
        ReportProblem(head + e.name + u": a link to a folder, not followed");
      continue;
    }
    if (!e.name_is_utf8) {
      ReportProblem(head + e.name + u": the folder's name is not UTF-8");
      continue;
    }
    const std::pair<uint64_t, uint64_t> id{e.device, e.inode};
    // A folder with the same device and inode as one of its ancestors is skipped, so a cycle
    // cannot recurse forever.
    if (std::find(on_path.begin(), on_path.end(), id) != on_path.end()) continue;
    const std::u16string path = head + e.name;
    if (IsExcludedFolder(path)) continue;
    // The limit is measured in UTF-8 bytes, the form the system receives, not in UTF-16 units.
    if (Platform::ToUtf8(path).size() >= PATH_MAX) {
      ReportProblem(path + u": the path is longer than the system allows, not read");
      continue;
    }
    ++fsubdir_counter;
    if (OnFoundDir) OnFoundDir(path);
    Mykpsmall::MyYieldProcess();
    if (!fProcessing_Files) return;
    // Pushing before the call and popping after it keeps on_path to the current folder's ancestors
    // only.
    on_path.push_back(id);
    WalkFolder(path, mask, on_path);
    on_path.pop_back();
  }
}

// Files of one folder

bool TPeruseDir::HandleAllFilesIn(const std::u16string& dir, TMySearchRecList* list) {
  if (!fProcessing_Files) return false;
  bool accepted = false;
  try {
    const std::u16string head = Platform::IncludeTrailingPathDelimiter(dir);
    const std::vector<Platform::TFolderEntry> entries = Platform::ListFolder(dir);
    if (fExamineZips) {
      const size_t dot = fFilemaskStr.find(u'.');
      // The zip mask takes the file mask up to its first dot, so "report*.txt" gives "report*"
      // followed by fZipExtension; a file mask without a dot gives "*".
      const std::u16string zip_mask =
          (dot == std::u16string::npos ? u"*" : fFilemaskStr.substr(0, dot)) + fZipExtension;
      for (const Platform::TFolderEntry& e : entries) {
        if (!fProcessing_Files) return accepted;
        if (e.kind != Platform::TEntryKind::kRegular || !e.name_is_utf8 ||
            !Widemasks::MatchesMask(e.name, zip_mask))
          continue;
        // Archives are handled before plain files, so their members come first in the list.
        AddAZip(list, head, e.name);
        Mykpsmall::MyYieldProcess();
      }
    }
    // Each file mask makes its own pass over the same entries, so a file matching two masks is
    // added twice.
    for (const std::u16string& mask : fFilemasks) {
      if (mask.empty()) continue;
      for (const Platform::TFolderEntry& e : entries) {
        if (!fProcessing_Files) return accepted;
        if (!Widemasks::MatchesMask(e.name, mask)) continue;
        const bool hidden = e.name.front() == u'.';
        if (e.kind != Platform::TEntryKind::kRegular) {
          Mykpsmall::MyYieldProcess();
          continue;
        }
        if (hidden && !fAcceptHiddenFiles) continue;
        if (fCheckingMACOS_files && IsDot_UnderscoreFile(e.name)) continue;
        // Archives are skipped as files unless they are to be treated like any other file.
        if (HasExcludedExtension(e.name) || (!fTreatZipsLikeAnyOtherFile && fIsAZipfile(e.name))) {
          Mykpsmall::MyYieldProcess();
          continue;
        }
        if (!e.name_is_utf8) {
          ReportProblem(head + e.name + u": the file's name is not UTF-8");
          continue;
        }
        TMySearchRec rec;
        // Only the low 32 bits are kept. A 5 GiB file gives 1073741824, and a 3 GiB file gives
        // -1073741824.
        rec.Size = static_cast<int32_t>(static_cast<uint32_t>(e.size));
        rec.Attr = AttributesOf(e);
        rec.ShortName = e.name;
        rec.DateTime = DosDateTimeOf(e.mtime_seconds);
        // accepted is set even when list is null, so a null list tests whether any file would be
        // taken.
        if (!Accepts(rec, false)) continue;
        accepted = true;
        if (list != nullptr) list->Add(std::move(rec));
        Mykpsmall::MyYieldProcess();
      }
    }
  } catch (const std::exception&) {
    // Any std::exception, from listing or from a callback, gives false even after files were
    // accepted. Records already added stay in the list.
    return false;
  }
  return accepted;
}

void TPeruseDir::AddAZip(TMySearchRecList* list, const std::u16string& folder,
                         const std::u16string& zipname) {
  const std::u16string archive_name = folder + zipname;
  Platform::TArchive archive;
  if (!archive.Open(archive_name)) {
    ReportProblem(archive_name + u": the archive cannot be read");
    return;
  }
  if (OnZipStartReading) OnZipStartReading(archive_name);
  ++fzips_examined;
  const int64_t count = archive.EntryCount();
  const int32_t out_of = static_cast<int32_t>(std::min<int64_t>(count, INT32_MAX));
  for (int64_t i = 0; i < count && fProcessing_Files; ++i) {
    Mykpsmall::MyYieldProcess();
    // Member numbers are int16 and start at 1, so the 32768th member stops the listing. An archive
    // of 40000 members reports 7233 unlisted.
    if (i == kMaxNumberedMembers) {
      ReportProblem(archive_name + u": " + Platform::FromUtf8(std::to_string(count - i)) +
                    u" members after the 32767th are not listed");
      break;
    }
    if (OnZipReading) OnZipReading(static_cast<int32_t>(i), out_of);
    Platform::TArchive::TEntry entry;
    if (!archive.Entry(i, entry)) {
      ReportProblem(archive_name + u": member " + Platform::FromUtf8(std::to_string(i + 1)) +
                    u" cannot be read");
      continue;
    }
    if (entry.name.empty() || entry.is_folder) continue;
    if (entry.name_has_nul || Platform::TArchive::IsHostileEntryName(entry.name)) {
      ReportProblem(archive_name + u": member \"" + entry.name + u"\" is refused");
      continue;
    }
    // A nested archive is reported but not skipped, and is still listed when it matches the masks.
    if (fIsAZipfile(entry.name))
      ReportProblem(archive_name + u": member \"" + entry.name +
                    u"\" is an archive within the archive, not opened");
    if (Widemasks::WhereInAMask(entry.name, fZipMasks) < 0 || HasExcludedExtension(entry.name))
      continue;
    // Counted before OnCheckFileAcceptable has been asked.
    ++ftotal_files_in_zips;
    TMySearchRec rec;
    // Unlike a folder file, a member's ShortName holds the archive path followed by the member
    // path.
    rec.ShortName = archive_name + PathDelim + entry.name;
    rec.DateTime = DosDateTimeOf(entry.modified);
    rec.Size = static_cast<int32_t>(static_cast<uint32_t>(entry.size));
    rec.Attr = entry.attributes;
    // The number starts at 1, the numbering ContentsOfFileWithinZipFile(name, n) takes. A value
    // above 0 is what marks a record as an archive member.
    rec.Number_Within_Zip = static_cast<int16_t>(i + 1);
    // With a null list, OnCheckFileAcceptable is not called for members.
    if (list != nullptr && Accepts(rec, true)) list->Add(std::move(rec));
  }
  // The callback receives the running total of archives examined, not a per-call count.
  if (OnDoneZipReading) OnDoneZipReading(fzips_examined);
}

// TFolderful

TFolderful::TFolderful(std::u16string_view ADirname) { SetDirName(ADirname); }

TFolderful::~TFolderful() { fProcessing_files = false; }

void TFolderful::FillList(TPeruseDir* t) {
  // A null t clears the list. Otherwise records are appended without clearing, so filling twice
  // duplicates them.
  if (t == nullptr) {
    fThisList.Clear();
    return;
  }
  t->HandleAllFilesIn(fDirname, &fThisList);
}

// Once processing is switched off, every accessor sees an empty list.
int32_t TFolderful::Count() const { return fProcessing_files ? fThisList.Count() : 0; }

void TFolderful::SetCurrentSort(TMySearchRecSort wanted) {
  fThisList.SetSort(wanted);
  // Kept beside the list's own sort because SaveToStream writes this copy.
  fSort = wanted;
}

void TFolderful::SetDirName(std::u16string_view name) {
  // The trailing delimiter lets fDirname + ShortName form a path.
  fDirname = Platform::IncludeTrailingPathDelimiter(name);
}

std::u16string TFolderful::fGetAShortName(int32_t i) const {
  // A negative i passes this test, and GetAMySearchRec then returns a default record with an empty
  // name.
  return i < Count() ? fThisList.GetAMySearchRec(i).ShortName : std::u16string();
}

std::u16string TFolderful::fGetAFullname(int32_t i) const {
  return i >= 0 && i < Count() ? fDirname + fGetAShortName(i) : std::u16string();
}

TMySearchRec TFolderful::fGetASearchRec(int32_t i) const {
  return i < Count() ? fThisList.GetAMySearchRec(i) : TMySearchRec();
}

TMySimpleSearchRec TFolderful::fGetASimpleSearchRec(int32_t i) const {
  const TMySearchRec rec = fGetASearchRec(i);
  TMySimpleSearchRec simple;
  simple.DateTime = rec.DateTime;
  simple.Size = rec.Size;
  simple.ShortName = rec.ShortName;
  return simple;
}

int64_t TFolderful::GetAFileSize(int32_t i) const {
  // -1 means out of range. The stored size is the 32-bit form, so files over 2 GiB can give odd
  // values.
  return i >= 0 && i < Count() ? fThisList.GetAMySearchRec(i).Size : -1;
}

bool TFolderful::fGetIsZipfile(int32_t i) const { return fGetASearchRec(i).Number_Within_Zip > 0; }

void TFolderful::fSetAFullName(int32_t i, const std::u16string& S) {
  TMySearchRecHolder* holder = i < Count() ? fThisList.Items(i) : nullptr;
  if (holder == nullptr) return;
  const std::u16string old_name = fDirname + holder->data.ShortName;
  // RENAME_NOREPLACE makes the rename fail instead of replacing an existing file. A relative S is
  // resolved against the working folder. The record changes only after the rename succeeds, and
  // keeps only the file-name part of S.
  if (::renameat2(AT_FDCWD, Platform::ToUtf8(old_name).c_str(), AT_FDCWD,
                  Platform::ToUtf8(S).c_str(), RENAME_NOREPLACE) != 0)
    throw Platform::Exception(u"cannot rename " + old_name);
  holder->data.ShortName = Platform::ExtractFileName(S);
}

bool TFolderful::SaveToStream(Platform::TStream& Stream) const {
  // The layout is: one byte for the sort, three int32 values, the folder name string, then the
  // list.
  const uint8_t sort = fSort;
  const bool ok = Platform::WriteValue(Stream, sort) && Platform::WriteValue(Stream, fstarts) &&
                  Platform::WriteValue(Stream, fends) && Platform::WriteValue(Stream, fdirnum);
  if (!ok) return false;
  Useful_classes::WriteAString(Stream, fDirname);
  return fThisList.SaveToStream(Stream);
}

bool TFolderful::ReadFromStream(Platform::TStream& Stream) {
  fThisList.Clear();
  const uint8_t sort = ReadOrRaise<uint8_t>(Stream);
  // Any byte above the last sort value is rejected.
  if (sort > sr_sort_by_extension) throw Platform::EReadError();
  // Only the holder's copy is restored. The cleared list stays unsorted until SetCurrentSort is
  // called.
  fSort = static_cast<TMySearchRecSort>(sort);
  fstarts = ReadOrRaise<int32_t>(Stream);
  fends = ReadOrRaise<int32_t>(Stream);
  fdirnum = ReadOrRaise<int32_t>(Stream);
  fDirname = ReadStringOrRaise(Stream);
  // The list was cleared above, so the records read here replace the old ones instead of being
  // appended to them.
  return fThisList.ReadFromStream(Stream);
}

}  // namespace PeruseDir
