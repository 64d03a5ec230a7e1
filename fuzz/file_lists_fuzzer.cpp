// Lists of a corpus's files: a folder's file list and a folderful read from
// their stream forms and put in every order (stored dates may be any
// double, NaN included), and the folder-efficient list of file names given
// one a line. The first byte picks the reader; the rest is its input.
#include <string_view>

#include "containers/Useful_classes_string_lists.h"
#include "files/PeruseDir.h"
#include "platform/Unicode_strings.h"
#include "support/Fuzz_support.h"

namespace {

using namespace PeruseDir;

void SortEveryWay(TMySearchRecList& list) {
  for (int sort = sr_sort_by_extension; sort >= sr_sort_none; --sort) {
    list.SetSort(static_cast<TMySearchRecSort>(sort));
    if (list.Count() > 0) list.Find(list.GetAMySearchRec(list.Count() / 2));
  }
}

void FileNames(std::string_view text) {
  using Basic_types::TMySimpleSearchRecSort;
  Useful_classes::TFolderEfficientFileStringlist list;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find('\n', start), text.size());
    list.AddOne(Platform::FromUtf8(text.substr(start, end - start)));
    start = end + 1;
  }
  for (int how = Basic_types::ss_shortname; how >= Basic_types::ss_none; --how) {
    list.DoASort(static_cast<TMySimpleSearchRecSort>(how), Basic_types::ss_date, how & 1);
  }
  if (list.Count() > 0) list.IndexOf(list.GetFullFilename(list.Count() - 1));
  list.GetAsStringlist();
}

}  // namespace

namespace Fuzz_support {

std::vector<std::string> Seeds() {
  TMySearchRecList list;
  list.Add({45000.5, 1200, 0x20, 0, u"story.txt"});
  list.Add({44000.25, 99, 0x01, 3, u"b.htm"});
  Platform::TMemoryStream records;
  list.SaveToStream(records);
  TFolderful folder(u"/corpus/texts");
  folder.ListOfFiles().Add({45000.5, 1200, 0x20, 0, u"a.txt"});
  folder.SetCurrentSort(sr_sort_by_size);
  Platform::TMemoryStream folderful;
  folder.SaveToStream(folderful);
  return {std::string(1, '\0') + Bytes(records), "\x01" + Bytes(folderful),
          "\x02/corpus/a.txt\n/corpus/sub/b.txt\n/corpus/a.txt\nloose\n/x.zip/in/c.txt"};
}

}  // namespace Fuzz_support

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  Platform::TMemoryStream stream;
  Fuzz_support::Load(stream, data + 1, size - 1);
  try {
    switch (data[0] % 3) {
      case 0: {
        TMySearchRecList list;
        list.ReadFromStream(stream);
        SortEveryWay(list);
        break;
      }
      case 1: {
        TFolderful folder(u"/");
        folder.ReadFromStream(stream);
        SortEveryWay(folder.ListOfFiles());
        break;
      }
      default:
        FileNames(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
        break;
    }
  } catch (const Platform::Exception&) {
  }
  return 0;
}
