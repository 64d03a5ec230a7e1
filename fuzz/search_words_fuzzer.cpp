// Search-word collections read from their stream form and from text files,
// and the simple search list's word files. The first byte picks the reader;
// the rest is the stream or the file.
#include "containers/Useful_classes_string_lists.h"
#include "platform/Unicode_strings.h"
#include "search/Search_engines_engine.h"
#include "support/Fuzz_support.h"

namespace {

using Search_engines::TSearchWordItems;

TSearchWordItems Items() { return TSearchWordItems(Wdef::TIgnore_tag_type{}, 0x0409, true); }

}  // namespace

namespace Fuzz_support {

std::vector<std::string> Seeds() {
  TSearchWordItems items = Items();
  items.AddedSearchWords(u"river*/harbour");
  items.AddedSearchWords(u"the * cat context:=mat");
  items.AddedSearchWords(u"==\u00c9t\u00e9==");
  Platform::TMemoryStream stream;
  items.SaveToStream(stream);
  items.SaveToFile(Platform::FromUtf8(Folder() + "/words.txt"));
  Platform::TMemoryStream file;
  file.LoadFromFile(Platform::FromUtf8(Folder() + "/words.txt"));
  return {
      std::string(1, '\0') + Bytes(stream),
      "\x01" + Bytes(file),
      "\x02; words\r\ncat=3, dog -> ==Mouse==\r\n// skipped\r\n*ing=2",
      "\x03key=5\nother = 7, third",
  };
}

}  // namespace Fuzz_support

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  try {
    switch (data[0] % 4) {
      case 0: {
        Platform::TMemoryStream stream;
        Fuzz_support::Load(stream, data + 1, size - 1);
        Items().ReadFromStream(stream);
        break;
      }
      case 1:
        Items().LoadFromFile(Fuzz_support::FileWith(data + 1, size - 1), 2);
        break;
      default: {
        Useful_classes::TSimpleSearchlist list(Useful_classes::DefaultSimpleSearchSettings());
        list.LoadFromFile(Fuzz_support::FileWith(data + 1, size - 1), data[0] % 4 == 3);
        break;
      }
    }
  } catch (const Platform::Exception&) {
  }
  return 0;
}
