// Ini files as the suite reads them: the whole file (any encoding, with or
// without a byte-order mark) into memory, then every section and value. Its
// text, read back, must give the same text again.
#include <cstdio>
#include <cstdlib>

#include "files/Inifileu2.h"
#include "platform/Unicode_strings.h"
#include "support/Fuzz_support.h"

namespace Fuzz_support {

std::vector<std::string> Seeds() {
  const std::u16string name = Platform::FromUtf8(Folder() + "/seed.ini");
  std::vector<std::string> seeds;
  {
    Inifileu2::TMyMemIniFile ini(name);
    ini.WriteString(u"Form", u"Caption", u"Concord \u263a");
    ini.WriteInteger(u"Form", u"Width", 640);
    ini.WriteBool(u"Options", u"Sorted", true);
    ini.UpdateFile();
  }
  Platform::TMemoryStream file;
  file.LoadFromFile(name);
  seeds.push_back(Bytes(file));
  seeds.push_back("[A]\r\nx = 1\r\n; note\r\nloose line\r\n[a]\r\nY=NO\r\n");
  return seeds;
}

}  // namespace Fuzz_support

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    Inifileu2::TMyMemIniFile ini(Fuzz_support::FileWith(data, size));
    Platform::TStringList sections, values;
    ini.ReadSections(sections);
    for (int32_t i = 0; i < sections.Count(); ++i) {
      ini.ReadSectionValues(sections.Strings(i), values);
      ini.ReadBool(sections.Strings(i), u"x", true);
      ini.ReadInteger(sections.Strings(i), u"x", 0);
    }
    const std::u16string text = ini.Text();
    Platform::TMemIniFile again(u"");
    again.SetText(text);
    if (again.Text() != text) {
      std::fprintf(stderr, "an ini text read back gave another text\n");
      std::abort();
    }
  } catch (const Platform::Exception&) {
  }
  return 0;
}
