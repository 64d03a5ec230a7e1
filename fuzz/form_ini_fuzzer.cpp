// The ini files in which forms keep their component states: the whole file
// (any encoding) into memory, then every section as values, a multi-value
// list, a colour, a Boolean and a float. Written out and read back, its
// text must give the same text again, and a section written as a list must
// read back as the same items.
#include <cstdio>
#include <cstdlib>

#include "controls/Readandsaveini_inifile.h"
#include "platform/Unicode_strings.h"
#include "support/Fuzz_support.h"

namespace Fuzz_support {

std::vector<std::string> Seeds() {
  const std::u16string name = Platform::FromUtf8(Folder() + "/seed.ini");
  {
    Readandsaveini::TMyIniFile ini(name);
    Platform::TStringList items;
    items.Add(u"x=1");
    items.AddObjectAsInteger(u"a]", 1);
    items.Add(u" padded ");
    Readandsaveini::MEMINI_include_checklistbox_checkeds = true;
    ini.WriteMultiString(u"ListBox1", items);
    ini.WriteInteger(u"ListBox1", u"i", 1);
    ini.WriteString(u"Edit1", u"text", u"Concord \u263a");
    ini.WriteBool(u"CheckBox1", u"checked", true);
    ini.WriteColor(u"Colours", u"hit", 0x123456);
    ini.WriteFloat(u"Spin1", u"value", 2.5);
    ini.UpdateFile();
  }
  Platform::TMemoryStream file;
  file.LoadFromFile(name);
  return {Bytes(file), "; mine\r\n[A]\r\n[v0]=a]\r\nc=10.20.30\r\n[a]\r\n[c1]= b \r\ni=x\r\n"};
}

}  // namespace Fuzz_support

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using Readandsaveini::TMyIniFile;
  Readandsaveini::MEMINI_include_checklistbox_checkeds = size % 2 == 0;
  TMyIniFile ini(Fuzz_support::FileWith(data, size));
  Platform::TStringList sections, values, items;
  ini.ReadSections(sections);
  for (int32_t i = 0; i < sections.Count(); ++i) {
    const std::u16string& section = sections.Strings(i);
    ini.ReadSectionValues(section, values);
    ini.ReadMultiString(section, items);
    ini.ReadColor(section, u"c", 0);
    ini.ReadBool(section, u"checked", true);
    ini.ReadFloat(section, u"value", 0);
    ini.ReadInteger(section, u"i", -1);
  }
  const std::u16string text = ini.Text();
  TMyIniFile again(u"");
  again.SetText(text);
  if (again.Text() != text) {
    std::fprintf(stderr, "an ini text read back gave another text\n");
    std::abort();
  }
  if (sections.Count() > 0) {
    again.WriteMultiString(sections.Strings(0), items);
    TMyIniFile third(u"");
    third.SetText(again.Text());
    Platform::TStringList back;
    third.ReadMultiString(sections.Strings(0), back);
    bool same = back.Count() == items.Count();
    for (int32_t i = 0; same && i < items.Count(); ++i)
      same = back.Strings(i) == items.Strings(i) &&
             back.ObjectAsInteger(i) == items.ObjectAsInteger(i);
    if (!same) {
      std::fprintf(stderr, "a list written and read back gave other items\n");
      std::abort();
    }
  }
  return 0;
}
