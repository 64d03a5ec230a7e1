// The two small lists of Wdef with stream forms of their own: the streamable
// string list (either form) and the section starts, from a stream and from a
// file. The first byte picks the reader; the rest is the stream or file.
#include "platform/Unicode_strings.h"
#include "settings/Wdef_lists.h"
#include "support/Fuzz_support.h"

namespace {

using namespace Wdef;

void ReadSections(Platform::TStream& stream) {
  TSectionStartsList list;
  list.ReadFromStream(stream);
}

}  // namespace

namespace Fuzz_support {

std::vector<std::string> Seeds() {
  TMyStreamableStringlist strings;
  strings.Add(u"x");
  strings.Add(u"yz");
  Platform::TMemoryStream wide;
  strings.SaveToStream(wide);
  TSectionStartsList sections;
  sections.AddSection(0, u"intro");
  sections.AddSection(100, u"h1");
  Platform::TMemoryStream starts;
  sections.SaveToStream(starts);
  const std::u16string file = Platform::FromUtf8(Folder() + "/seed.sections");
  sections.SaveToFile(file);
  Platform::TMemoryStream file_bytes;
  file_bytes.LoadFromFile(file);
  return {
      "\x00" + Bytes(wide),
      std::string("\x00\x02\x00\x00\x00\x01"
                  "a\x03"
                  "caf",
                  11),
      "\x01" + Bytes(starts),
      "\x02" + Bytes(file_bytes),
  };
}

}  // namespace Fuzz_support

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  Platform::TMemoryStream stream;
  Fuzz_support::Load(stream, data + 1, size - 1);
  try {
    switch (data[0] % 3) {
      case 0: {
        TMyStreamableStringlist list;
        list.ReadFromStream(stream);
        break;
      }
      case 1:
        ReadSections(stream);
        break;
      default: {
        TSectionStartsList list;
        list.ReadFromFile(Fuzz_support::FileWith(data + 1, size - 1));
        break;
      }
    }
  } catch (const Platform::Exception&) {
  }
  return 0;
}
