// Folders of a corpus. (A stand-in listing until the library's directory
// walk is in: regular files of the folder tree in name order.)
#include <algorithm>
#include <filesystem>

#include <sys/stat.h>

#include "Corpus_input.h"
#include "platform/Case_mapping.h"
#include "platform/Unicode_strings.h"
#include "search/Widemasks.h"

namespace vt7 {

void AddFolder(const std::u16string& shown, const std::string& path, const TCorpusOptions& options,
               const TProblemSink& problems, std::vector<TInputFile>& inputs) {
  namespace fs = std::filesystem;
  std::vector<std::u16string> masks;
  Widemasks::BuildAMask(masks, Platform::ToLower(options.file_masks));
  std::vector<fs::directory_entry> entries;
  std::error_code ec;
  for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
    entries.push_back(*it);
  if (ec) {
    problems.error(shown + u": " + Platform::FromUtf8(ec.message()));
    return;
  }
  std::sort(entries.begin(), entries.end(),
            [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
  for (const fs::directory_entry& entry : entries) {
    const std::u16string name = Platform::FromUtf8(entry.path().filename().string());
    const std::u16string child = shown + (shown.ends_with(u'/') ? u"" : u"/") + name;
    if (entry.is_directory(ec) && !entry.is_symlink(ec)) {
      if (options.subfolders && !name.starts_with(u'.'))
        AddFolder(child, entry.path().string(), options, problems, inputs);
      continue;
    }
    if (!entry.is_regular_file(ec)) continue;
    if (Platform::ToLower(name).ends_with(u".zip")) {
      if (options.zips) AddArchiveMembers(child, entry.path().string(), options, problems, inputs);
      continue;
    }
    if (Widemasks::WhereInAMask(Platform::ToLower(name), masks) < 0) continue;
    TInputFile input;
    input.name = child;
    input.path = entry.path().string();
    struct stat st {};
    if (::stat(entry.path().c_str(), &st) != 0) continue;
    input.size = st.st_size;
    input.date = DaysOf(st.st_mtime);
    input.kind = KindOf(name);
    inputs.push_back(std::move(input));
  }
}

}  // namespace vt7
