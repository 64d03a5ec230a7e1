// Choosing a corpus's files: TPeruseDir walks a tree of folders and lists
// the files of one folder that pass its filters (file masks, excluded
// folders and extensions, hidden files, Mac OS "._" files), with the members
// of zip archives found there listed as files of their own;
// TMySearchRecList holds one folder's files in a chosen order; TFolderful
// bundles a folder's name, its files and the owner's numbering, and
// persists them.
//
// Walks are deterministic and safe on hostile trees: each folder's entries
// are taken in name order (case ignored, then by bytes); symbolic links to
// folders are never followed, and a folder met twice (a bind mount) is not
// walked again; only regular files are listed (FIFOs, devices and sockets
// are never opened); folder names keep their real case. Archive members
// whose names are absolute, carry a drive letter, contain a ".." component
// or a NUL are skipped and reported through OnZipProblem, and so are names
// that are not UTF-8, archives that cannot be read, and the members past
// the 32,767th, which a member number cannot count. Nothing is left out
// unsaid: links to folders that the walk would otherwise take, folders
// whose paths are longer than the system allows, and archives within
// archives (which are not opened) are reported there too.
//
// Stream form of a TMySearchRecList (little-endian): count (int32), then
// per entry DateTime (IEEE double, days since 30 December 1899), Size
// (int32), Attr (int32), Number_Within_Zip (int16) and 2 bytes of padding,
// ShortName (the lists' string encoding). A TFolderful writes its sort (1
// byte), starts, ends and dirnum (int32 each), its folder name (string
// encoding), then its list.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "containers/Useful_classes_string_lists.h"
#include "core/Basic_types.h"
#include "platform/Object.h"
#include "platform/Streams.h"

namespace PeruseDir {

using Basic_types::TMySearchRec;
using Basic_types::TMySimpleSearchRec;
using Useful_classes::TMySearchRecHolder;

enum TMySearchRecSort : uint8_t {
  sr_sort_none,
  sr_sort_by_name,
  sr_sort_by_date,
  sr_sort_by_size,
  sr_sort_by_attr,
  sr_sort_by_extension
};
static_assert(sizeof(TMySearchRecSort) == 1 && sr_sort_by_extension == 5);

// Events of the owner.
using TCheckFileAcceptableEvent = std::function<bool(const TMySearchRec& SR, bool InAZip)>;
using TFoundDirEvent = std::function<void(const std::u16string& DirName)>;
using TZipStartReadingEvent = std::function<void(const std::u16string& zipfilename)>;
using TZipReadingEvent = std::function<void(int32_t num, int32_t out_of)>;
using TZipDoneReadingEvent = std::function<void(int32_t zips_handled)>;
using TNotifyEvent = std::function<void(Platform::TObject* Sender)>;
using TProcessingAFileEvent =
    std::function<void(const std::u16string& FullFileName, const TMySearchRec& SR)>;
using TAllFilesProgressEvent = std::function<void(int32_t percent)>;
using TMyDirProgressEvent = std::function<void(int32_t dirnum)>;

// The date-time stored for a file whose last write cannot be a DOS date:
// 1 January 1970.
inline constexpr double kNoDosDate = 25569.0;
// The local date-time of a moment at the two-second resolution of a DOS
// date; kNoDosDate outside 1980 to 2107.
double DosDateTimeOf(int64_t unix_seconds);

class TMySearchRecList : public Platform::TObject {
 public:
  TMySearchRecList() = default;
  TMySearchRecList(const TMySearchRecList&) = delete;
  TMySearchRecList& operator=(const TMySearchRecList&) = delete;

  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  TMySearchRecHolder* Items(int32_t index) const;  // nullptr for a bad index
  void Add(std::unique_ptr<TMySearchRecHolder> holder);
  void Add(TMySearchRec rec);
  // Frees the holders; the order goes back to sr_sort_none.
  void Clear();

  // The order the list was last sorted in. SetSort sorts (unstably) only
  // when the order asked for differs: items added since stay where they are.
  TMySearchRecSort Sort() const { return fSort; }
  void SetSort(TMySearchRecSort wanted);

  // The record, or an all-zero one for a bad index.
  TMySearchRec GetAMySearchRec(int32_t index) const;
  // The index of the entry with the item's Size, DateTime and ShortName
  // (exact), else -1: by bisection on the current order's key while the
  // list is known to be in that order, else by a scan from the start.
  int32_t Find(const TMySearchRec& item) const;
  int32_t IndexOF(const TMySearchRec& item) const { return Find(item); }

  // Reading appends (the order mark stays as it was). A stream that ends
  // inside an entry, or a negative count, raises Platform::EReadError; the
  // entries read whole before it stay. SaveToStream is false when the
  // stream took fewer bytes.
  bool ReadFromStream(Platform::TStream& Stream);
  bool SaveToStream(Platform::TStream& Stream) const;

 private:
  TMySearchRecSort fSort = sr_sort_none;
  bool in_order_ = true;  // items are in fSort's order
  std::vector<std::unique_ptr<TMySearchRecHolder>> items_;
};

class TPeruseDir : public Platform::TObject {
 public:
  // Masks are ";"-separated lists. Excluded-folder masks are matched against
  // whole paths: one that is relative (neither "/..." nor "*/...") gets the
  // prefix "*/", so "backup" excludes every folder named backup at any
  // depth. Excluded extensions are matched against the extension with its
  // dot (".bak", or "*.bak").
  TPeruseDir(std::u16string_view filemask, std::u16string_view dirmask, std::u16string_view zipmask,
             std::u16string_view excluded_dirs_mask, std::u16string_view excluded_exts,
             bool ACheckingMACOS_files, bool zips_too, bool aTreatZipsLikeAnyOtherFile,
             bool AAcceptSystemFiles, bool AAcceptHiddenFiles);

  // Walks the folders below s, depth first and each folder before its
  // subfolders, for each folder mask in turn (a folder's name must match
  // the mask), calling OnFoundDir for each folder taken. Files are not
  // touched.
  void ProcessAllSubDirectories(const std::u16string& s);
  // Lists the files of dir (not of its subfolders) that pass every filter,
  // archives' members first, then the files of each file mask in turn (a
  // file matching two masks is listed twice), appending to list when given.
  // True when at least one file (not a member) was accepted; false, keeping
  // what was appended, when an error ends the listing.
  bool HandleAllFilesIn(const std::u16string& dir, TMySearchRecList* list);
  // Adds the accepted members of archive folder + zipname (folder with a
  // trailing delimiter). An archive that cannot be opened is reported.
  void AddAZip(TMySearchRecList* list, const std::u16string& folder, const std::u16string& zipname);

  // The single filters.
  bool IsExcludedFolder(std::u16string_view path) const;
  bool HasExcludedExtension(std::u16string_view name) const;
  static bool IsDot_UnderscoreFile(std::u16string_view name);
  bool fIsAZipfile(std::u16string_view name) const;

  // Clearing Processing_Files stops every walk at its next step.
  bool Processing_Files() const { return fProcessing_Files; }
  void SetProcessing_Files(bool value) { fProcessing_Files = value; }
  bool CheckingMACOSFiles() const { return fCheckingMACOS_files; }
  void SetCheckingMACOSFiles(bool value) { fCheckingMACOS_files = value; }
  int32_t TotalFilesInZips() const { return ftotal_files_in_zips; }
  int32_t ZipsExamined() const { return fzips_examined; }
  int32_t SubDirsFound() const { return fsubdir_counter; }
  const std::u16string& ZipExtension() const { return fZipExtension; }
  // What OnZipProblem was last called for: the archive or file and why.
  const std::u16string& LastProblem() const { return last_problem_; }

  TZipReadingEvent OnZipReading;
  TZipDoneReadingEvent OnDoneZipReading;
  TFoundDirEvent OnFoundDir;
  TCheckFileAcceptableEvent OnCheckFileAcceptable;
  TNotifyEvent OnZipProblem;
  TZipStartReadingEvent OnZipStartReading;

 private:
  void WalkFolder(const std::u16string& folder, const std::u16string& mask,
                  std::vector<std::pair<uint64_t, uint64_t>>& on_path);
  void ReportProblem(std::u16string problem);
  bool Accepts(const TMySearchRec& rec, bool in_zip) const;

  std::u16string fFilemaskStr;
  std::u16string fZipExtension = u".zip";
  std::vector<std::u16string> fZipMasks, fDirExcludeMasks, fExtExcludeMasks, fDirmasks, fFilemasks;
  int32_t ftotal_files_in_zips = 0;
  int32_t fzips_examined = 0;
  int32_t fsubdir_counter = 0;
  bool fCheckingMACOS_files;
  bool fTreatZipsLikeAnyOtherFile;
  [[maybe_unused]] bool fAcceptSystemFiles;  // no file here carries a system attribute
  bool fAcceptHiddenFiles;
  bool fProcessing_Files = true;
  bool fExamineZips;
  std::u16string last_problem_;
};

class TFolderful : public Platform::TObject {
 public:
  explicit TFolderful(std::u16string_view ADirname);
  ~TFolderful() override;

  // Appends the files t finds in DirName; with nullptr, clears the list.
  void FillList(TPeruseDir* t);

  int32_t Starts() const { return fstarts; }
  void SetStarts(int32_t v) { fstarts = v; }
  int32_t Ends() const { return fends; }
  void SetEnds(int32_t v) { fends = v; }
  int32_t dirnum() const { return fdirnum; }
  void Setdirnum(int32_t v) { fdirnum = v; }
  TMySearchRecList& ListOfFiles() { return fThisList; }
  // The number of files; 0 while Processing_Files is false.
  int32_t Count() const;
  int32_t Files() const { return Count(); }
  bool Empty() const { return Count() == 0; }
  TMySearchRecSort CurrentSort() const { return fSort; }
  void SetCurrentSort(TMySearchRecSort wanted);  // re-sorts the list
  const std::u16string& DirName() const { return fDirname; }
  void SetDirName(std::u16string_view name);  // a trailing delimiter is ensured
  bool Processing_Files() const { return fProcessing_files; }
  void SetProcessing_Files(bool value) { fProcessing_files = value; }

  // By index; empty, zero or false results at or beyond the count.
  std::u16string fGetAShortName(int32_t i) const;
  std::u16string fGetAFullname(int32_t i) const;  // DirName + short name
  TMySearchRec fGetASearchRec(int32_t i) const;
  TMySimpleSearchRec fGetASimpleSearchRec(int32_t i) const;  // folder_number 0
  int64_t GetAFileSize(int32_t i) const;                     // -1 out of range
  bool fGetIsZipfile(int32_t i) const;                       // Number_Within_Zip > 0
  // Renames the file on disk to S (never replacing a file there) and keeps
  // S's file name; raises Platform::Exception "cannot rename <old full
  // name>" when that fails. Out-of-range indices do nothing.
  void fSetAFullName(int32_t i, const std::u16string& S);

  // The stream form; reading clears the list first and gives it back in
  // stored order, marked sr_sort_none. A stream that ends early or holds an
  // unknown sort raises Platform::EReadError.
  bool SaveToStream(Platform::TStream& Stream) const;
  bool ReadFromStream(Platform::TStream& Stream);
  bool SaveToFile(Platform::TStream& Stream) const { return SaveToStream(Stream); }
  bool ReadFromFile(Platform::TStream& Stream) { return ReadFromStream(Stream); }

 private:
  TMySearchRecSort fSort = sr_sort_none;
  int32_t fdirnum = 0;
  int32_t fstarts = 0;
  int32_t fends = 0;
  TMySearchRecList fThisList;
  std::u16string fDirname;
  bool fProcessing_files = true;
};

}  // namespace PeruseDir
