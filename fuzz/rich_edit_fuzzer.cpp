// The rich-edit model and the highlighting over it: the input (UTF-16) is
// "words|text", the words "/"-separated with their markers. Every word is
// coloured in the text, a character-format record is taken from the input's
// first 116 bytes, and the RTF written must be plain ASCII with balanced
// groups, whatever the text holds.
#include <cstring>

#include "containers/Useful_classes_holders.h"
#include "containers/Useful_classes_string_lists.h"
#include "painting/Rtf_utils.h"
#include "platform/Rtf_writer.h"
#include "search/Useful_classes_search_flags.h"
#include "support/Fuzz_support.h"

namespace Fuzz_support {

std::vector<std::string> Seeds() {
  return {Utf16Bytes(u"bank/*bank/~river|The bank of the river.\r\nA riverbank {x} \\y \u05E9 "
                     u"\U0001F600 banks\tbank"),
          Utf16Bytes(u"|no words"), Utf16Bytes(u"\r/a|a\r\na")};
}

}  // namespace Fuzz_support

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::u16string input = Fuzz_support::Utf16(data, size);
  const size_t bar = input.find(u'|');
  const std::u16string words = bar == std::u16string::npos ? u"" : input.substr(0, bar);
  Platform::TRichEdit edit;
  edit.SetText(bar == std::u16string::npos ? input : input.substr(bar + 1));
  Useful_classes::TSimpleSearchlist list(Useful_classes::DefaultSimpleSearchSettings());
  for (size_t start = 0; start <= words.size();) {
    size_t slash = words.find(u'/', start);
    if (slash == std::u16string::npos) slash = words.size();
    std::u16string word = words.substr(start, slash - start);
    const My_types::TMySearchFlags flags = Useful_classes::FlagsFromSW(word);
    list.AddOne({word, 1, flags});
    start = slash + 1;
  }
  Useful_classes::T3LongintList found;
  bool running = false;
  const std::u16string centre = list.Count() > 0 ? list.GetAValue(0).seek : u"";
  Rtf_utils::RichEdit_ColourAllTheseWords(edit, centre, 0x0000FF, 0x00FFFF, 0x808080, 0x000000,
                                          {Platform::TFontStyle::fsBold}, {}, &list, &found,
                                          nullptr, running);
  if (size >= sizeof(Platform::CHARFORMAT2W)) {
    Platform::CHARFORMAT2W format;
    std::memcpy(&format, data, sizeof format);
    if (data[3] & 1) format.cbSize = sizeof format;  // mostly a record the control takes
    edit.Perform(Platform::EM_SETSEL, data[0], data[1]);
    edit.Perform(Platform::EM_SETCHARFORMAT, data[2], reinterpret_cast<intptr_t>(&format));
  }
  const std::string rtf = Platform::RichEditToRtf(edit);
  int depth = 0;
  for (size_t i = 0; i < rtf.size(); ++i) {
    const char c = rtf[i];
    if (static_cast<unsigned char>(c) >= 0x80) __builtin_trap();
    if (c == '\\') {
      ++i;  // an escaped brace is text
    } else if (c == '{') {
      ++depth;
    } else if (c == '}' && --depth < 0) {
      __builtin_trap();
    }
  }
  if (depth != 0) __builtin_trap();
  return 0;
}
