// Delimited lines as users type them and option strings store them: quoted
// rows, separated pieces, comma lists and custom alphabets, coloured words
// and tab fields. The input is UTF-16: an alphabet, a line feed, then lines.
#include <cstdio>
#include <cstdlib>

#include "support/Fuzz_support.h"
#include "text/My_string_functions_lists.h"

using namespace My_string_functions;

namespace Fuzz_support {

// The alphabet is whatever comes before the first line feed. The third seed starts with a line
// feed, so its alphabet is empty.
std::vector<std::string> Seeds() {
  return {
      Utf16Bytes(u"a, b, c, ch, d, ll, rr\nchalk\rcasa\rllama\rdado"),
      Utf16Bytes(u"x\na,\"b c\",d\r\"ab,c\r<#FF0000>red rest <#zz>x"),
      Utf16Bytes(u"\nfile.txt\t17/05/1990 13:45\r/a/b\t12"),
  };
}

}  // namespace Fuzz_support

namespace {

// Writes the failed property to stderr and aborts, so the fuzzer records the input as a crash.
void Require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "broken promise: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Bytes are read in little-endian pairs, and an odd last byte is dropped.
  const std::u16string input = Fuzz_support::Utf16(data, size);
  const size_t line_feed = input.find(u'\n');
  // The first line feed belongs to neither part. Without one, the alphabet is empty and the whole
  // input is the text.
  const std::u16string_view alphabet = line_feed == input.npos
                                           ? std::u16string_view()
                                           : std::u16string_view(input).substr(0, line_feed);
  const std::u16string_view text = line_feed == input.npos
                                       ? std::u16string_view(input)
                                       : std::u16string_view(input).substr(line_feed + 1);

  const auto lines = StringListFromString(text);
  const auto prepared = CustomSortPreparedStringlist(alphabet);
  // The sorted list's objects hold each line's index into lines. The checks below require the same
  // count and that every index leads back to the identical string.
  const auto sorted = CustomLinesSorted(*lines, *prepared);
  Require(sorted->Count() == lines->Count(), "custom sort keeps every line");
  for (int32_t i = 0; i < sorted->Count(); ++i)
    Require(lines->Strings(sorted->ObjectAsInteger(i)) == sorted->Strings(i),
            "each sorted line carries its index");

  Platform::TStringList fields;
  const int32_t count = StringToStringList(u',', text, fields);
  // The returned count is accepted either as the field count or as its negation.
  Require(count == fields.Count() || count == -fields.Count(), "field count");
  CommaSeparatedStrings(text);
  StringlistFromStringWithHexColourWords(text);
  for (int32_t i = 0; i < lines->Count(); ++i) {
    AfterTabDateOf(lines->Strings(i));
    AfterTabIntegerOf(lines->Strings(i));
  }
  // Passes the input's byte count as the number argument, so its value follows the input's length.
  ForceItemsToInclude(*lines, static_cast<int32_t>(size));
  TNotifyStringlist notify(nullptr);
  notify.SetText(text);
  return 0;
}
