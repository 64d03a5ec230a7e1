// Number and range texts as users type them and settings store them: ranges
// ("1-3,5"), integers, digit and code-list texts. The input is UTF-8 text.
#include <array>
#include <cstdio>
#include <cstdlib>

#include "platform/Number_conversions.h"
#include "platform/Unicode_strings.h"
#include "support/Fuzz_support.h"
#include "text/My_string_functions_numbers.h"

using namespace My_string_functions;

namespace Fuzz_support {

std::vector<std::string> Seeds() {
  std::vector<int32_t> values = {1, 2, 3, 5, 7, 8, 9, 2147483647};
  std::vector<std::string> seeds = {
      Platform::ToUtf8(HumanAbbreviatedNumberListString(values, 0)),
      Platform::ToUtf8(PwdToNumStr(u"pa\u00df\U0001F600")),
      Platform::ToUtf8(ToHexNumStr(u"\u05d0b\U0001F600")),
      "-20, 3 - 4,x,12,5%",
      "[123]",
  };
  return seeds;
}

}  // namespace Fuzz_support

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::u16string s =
      Platform::FromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));

  // Expansion is for texts of modest size; the count of one is learnt
  // without expanding it, and big ones (up to the library's cap) are left
  // out so that each run stays fast.
  const bool modest = ANumberInHumanString(s, 1 << 16).empty();
  if (modest) {
    std::vector<int32_t> ints;
    HumanAbbreviatedNumberListStringAsIntegers(s, 1, ints);
    const std::u16string expanded = HumanAbbreviatedNumberListStringExpanded(s);
    if (!ints.empty() && ANumberInHumanString(s, static_cast<int32_t>(ints.size())) !=
                             Platform::IntToStr(ints.back() + 1)) {
      std::fprintf(stderr, "the last number found differs from the last one expanded\n");
      std::abort();
    }
  }
  std::array<bool, 64> flags{};
  ConvertStringToRangeOfBoolean(s, false, flags);
  ConvertStringToRangeOfBoolean(s, true, flags);

  int64_t value = 0;
  Platform::TryStrToInt64(s, value);
  Platform::StrToIntDef(s, -1);
  IsANumber(s);
  DigitsOnlyOf(s);
  IntegerInsideSquareBrackets(s);
  PositionOfNumberInString(s, 1);
  ValueString(s);
  FromHexNumStr(s);
  FromNumStr(s);
  return 0;
}
