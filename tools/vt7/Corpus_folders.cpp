// Folders and archives of a corpus, chosen with the library's directory
// walk: the files of each folder that match the masks, archives' members
// first, then the subfolders in turn.
#include <sys/stat.h>

#include "Corpus_input.h"
#include "Progress.h"
#include "files/PeruseDir.h"
#include "files/Zip_utils.h"
#include "platform/File_system.h"
#include "platform/Unicode_strings.h"

namespace vt7 {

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
  walk->OnZipProblem = [w, &problems](Platform::TObject*) {
    const std::u16string& problem = w->LastProblem();
    if (problem.ends_with(u"the archive cannot be read"))
      problems.error(problem);
    else
      problems.warning(problem);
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
    input.name = rec.Number_Within_Zip > 0
                     ? rec.ShortName
                     : Platform::IncludeTrailingPathDelimiter(folder) + rec.ShortName;
    input.date = rec.DateTime;
    input.size = int64_t(uint32_t(rec.Size));
    if (rec.Number_Within_Zip > 0) {
      input.path = Platform::ToUtf8(Zip_utils::ZipFileFullFileName(rec.ShortName));
      input.member = rec.Number_Within_Zip - 1;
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
  auto list_folder = [&](const std::u16string& folder) {
    if (StopRequested()) {
      walk->SetProcessing_Files(false);  // the walk ends at its next step
      return;
    }
    TMySearchRecList list;
    walk->HandleAllFilesIn(folder, &list);
    AddListed(folder, list, inputs);
  };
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
  AddListed(Platform::ExtractFilePath(shown), list, inputs);
}

}  // namespace vt7
