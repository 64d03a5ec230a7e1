/*
 * Turns the paths a user gave into TInputFile records for a corpus run. "-" stands for standard
 * input, a folder is walked, a regular .zip file is expanded into its members, and anything else
 * that stat can read becomes one input with its size, local date and text kind. Folders and
 * archives share one TPeruseDir setup from Walk, and AddListed converts the walk's records.
 * Problems go to the TProblemSink as failures or warnings, and StopRequested ends the work early,
 * keeping the inputs gathered so far.
 */
#include "files/Corpus_input.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "environment/Mykpsmall.h"
#include "files/PeruseDir.h"
#include "files/Zip_utils.h"
#include "platform/Case_mapping.h"
#include "platform/File_system.h"
#include "platform/Unicode_strings.h"

namespace Corpus_input {

namespace {

constexpr double kUnixEpochDay = 25569.0;  // 1 January 1970

std::u16string LowerExtension(std::u16string_view name) {
  return Platform::ToLower(Platform::ExtractFileExt(name));
}

bool IsZipName(std::u16string_view name) { return LowerExtension(name) == u".zip"; }

std::u16string SystemError(int error) { return Platform::FromUtf8(std::strerror(error)); }

}  // namespace

// The extension is lowered first, so "Page.HTM" gives kHtml; any other extension, or none at all,
// gives kPlain.
TTextKind KindOf(std::u16string_view name) {
  const std::u16string ext = LowerExtension(name);
  if (ext == u".htm" || ext == u".html" || ext == u".xhtml") return TTextKind::kHtml;
  if (ext == u".xml") return TTextKind::kXml;
  if (ext == u".docx") return TTextKind::kDocx;
  return TTextKind::kPlain;
}

double DaysOf(std::time_t t) {
  std::tm local{};
  localtime_r(&t, &local);
  // Adds the local UTC offset so the result is local wall-clock time: t = 0 one hour east of UTC
  // gives 25569 + 3600 / 86400.
  return kUnixEpochDay + double(t + local.tm_gmtoff) / 86400.0;
}

std::vector<TInputFile> ChooseInputs(const std::vector<std::u16string>& paths,
                                     const TCorpusOptions& options, const TProblemSink& problems) {
  std::vector<TInputFile> inputs;
  for (const std::u16string& shown : paths) {
    // Checked before each path, so a stop keeps whatever inputs were gathered already.
    if (Mykpsmall::StopRequested()) break;
    // "-" is never passed to stat.
    if (shown == u"-") {
      TInputFile input;
      input.name = u"(standard input)";
      input.standard_input = true;
      inputs.push_back(std::move(input));
      continue;
    }
    const std::string path = Platform::ToUtf8(shown);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
      // The path is reported with the system's error text and skipped.
      problems.Fail(shown + u": " + SystemError(errno));
      continue;
    }
    if (S_ISDIR(st.st_mode)) {
      AddFolder(shown, options, problems, inputs);
      continue;
    }
    // A folder named x.zip has already gone to AddFolder; only a regular file named .zip, in any
    // case, is opened as an archive.
    if (IsZipName(shown) && S_ISREG(st.st_mode)) {
      AddArchiveMembers(shown, options, problems, inputs);
      continue;
    }
    // Everything else, device files included, becomes a single input.
    TInputFile input;
    input.name = shown;
    input.path = path;
    input.size = st.st_size;
    input.date = DaysOf(st.st_mtime);
    input.kind = KindOf(shown);
    inputs.push_back(std::move(input));
  }
  return inputs;
}

// Folders and archives.

namespace {

using PeruseDir::TMySearchRecList;
using PeruseDir::TPeruseDir;

// A walk with the options' masks; its problems go to `problems`, an archive
// that cannot be read as an error, a member refused as a warning.
std::unique_ptr<TPeruseDir> Walk(const TCorpusOptions& options, const TProblemSink& problems) {
  auto walk = std::make_unique<TPeruseDir>(options.file_masks, u"*", options.zip_masks,
                                           options.excluded_folders, options.excluded_extensions,
                                           true, options.zips, false, false, false);
  TPeruseDir* w = walk.get();
  // The handler holds a raw pointer to the walk and a reference to problems, so both must outlive
  // every call to it.
  walk->OnZipProblem = [w, &problems](Platform::TObject*) {
    const std::u16string& problem = w->LastProblem();
    // The problem is classed by the ending of its text: only an unreadable archive counts as a
    // failure.
    if (problem.ends_with(u"the archive cannot be read"))
      problems.Fail(problem);
    else
      problems.Warn(problem);
  };
  return walk;
}

// The inputs of the records a walk listed in folder (whose files carry
// their names only; members the archive's path).
void AddListed(const std::u16string& folder, const TMySearchRecList& list,
               std::vector<TInputFile>& inputs) {
  for (int32_t i = 0; i < list.Count(); ++i) {
    const Basic_types::TMySearchRec rec = list.GetAMySearchRec(i);
    TInputFile input;
    // A member's ShortName already carries the archive's path, so only plain files get the folder
    // prepended.
    input.name = rec.Number_Within_Zip > 0
                     ? rec.ShortName
                     : Platform::IncludeTrailingPathDelimiter(folder) + rec.ShortName;
    input.date = rec.DateTime;
    // The record's size is read as unsigned 32 bits; for a plain file, stat replaces it below.
    input.size = int64_t(uint32_t(rec.Size));
    if (rec.Number_Within_Zip > 0) {
      input.path = Platform::ToUtf8(Zip_utils::ZipFileFullFileName(rec.ShortName));
      // Number_Within_Zip counts from 1, with 0 for plain files, while member counts from 0.
      input.member = rec.Number_Within_Zip - 1;
      // The kind comes from the member's own name inside the archive, not from ".zip".
      input.kind = KindOf(Zip_utils::ZipFileWantedFileNameWithin(rec.ShortName));
    } else {
      input.path = Platform::ToUtf8(input.name);
      struct stat st {};
      if (::stat(input.path.c_str(), &st) == 0) input.size = st.st_size;  // beyond 32 bits too
      input.kind = KindOf(input.name);
    }
    inputs.push_back(std::move(input));
  }
}

}  // namespace

void AddFolder(const std::u16string& shown, const TCorpusOptions& options,
               const TProblemSink& problems, std::vector<TInputFile>& inputs) {
  auto walk = Walk(options, problems);
  const std::u16string root = Platform::ExcludeTrailingPathDelimiter(shown);
  // Lists a single folder, root or subfolder, and appends its inputs.
  auto list_folder = [&](const std::u16string& folder) {
    if (Mykpsmall::StopRequested()) {
      walk->SetProcessing_Files(false);  // the walk ends at its next step
      return;
    }
    TMySearchRecList list;
    walk->HandleAllFilesIn(folder, &list);
    AddListed(folder, list, inputs);
  };
  // The root is listed before OnFoundDir is set, so it is listed only once; subfolders follow only
  // when options.subfolders is set.
  list_folder(root);
  if (!options.subfolders) return;
  walk->OnFoundDir = list_folder;
  walk->ProcessAllSubDirectories(root);
}

void AddArchiveMembers(const std::u16string& shown, const TCorpusOptions& options,
                       const TProblemSink& problems, std::vector<TInputFile>& inputs) {
  auto walk = Walk(options, problems);
  TMySearchRecList list;
  walk->AddAZip(&list, Platform::ExtractFilePath(shown), Platform::ExtractFileName(shown));
  // The folder passed here is used only for plain-file records; the members carry their archive's
  // path in ShortName.
  AddListed(Platform::ExtractFilePath(shown), list, inputs);
}

}  // namespace Corpus_input
