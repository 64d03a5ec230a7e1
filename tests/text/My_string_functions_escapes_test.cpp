#include "text/My_string_functions_escapes.h"

#include <gtest/gtest.h>

namespace My_string_functions {
namespace {

struct ReadableCase {
  std::u16string readable;
  std::u16string work;
};

class ReadableToWorkTest : public testing::TestWithParam<ReadableCase> {};

TEST_P(ReadableToWorkTest, Converts) {
  EXPECT_EQ(VTFormattedReadableStringToWorkString(GetParam().readable), GetParam().work);
}

INSTANTIATE_TEST_SUITE_P(
    Escapes, ReadableToWorkTest,
    testing::Values(ReadableCase{u"{chr(65)}#x42;#67", u"ABC"},
                    // Every hexadecimal notation of the braced form.
                    ReadableCase{u"{CHR(x41)}{Chr(41h)}{cHr($41)}{CHR(0x41)}", u"AAAA"},
                    // The line-break codes the search parser plants.
                    ReadableCase{u"dog#x13;", u"dog\u0013"},
                    ReadableCase{u"#x10;dog", u"\u0010dog"},
                    // Several hex marks; the ";" is optional; decimal takes no ";".
                    ReadableCase{u"#xh41#$42;#H43", u"ABC"}, ReadableCase{u"#65;", u"A;"},
                    // Not escapes: they stay as typed.
                    ReadableCase{u"#", u"#"}, ReadableCase{u"#x;", u"#x;"},
                    ReadableCase{u"# 65", u"# 65"}, ReadableCase{u"{CHR(abc)}", u"{CHR(abc)}"},
                    ReadableCase{u"{CHR(65", u"{CHR(65"}, ReadableCase{u"{CHR(-5)}", u"{CHR(-5)}"},
                    ReadableCase{u"#x110000;", u"#x110000;"},
                    ReadableCase{u"#99999999999999999999", u"#99999999999999999999"},
                    // A failed braced escape does not hide a good one after it.
                    ReadableCase{u"{CHR(zz{CHR(66)}", u"{CHR(zzB"},
                    // Beyond the basic plane: a surrogate pair.
                    ReadableCase{u"#x1F600;", u"\U0001F600"},
                    // What an escape produces is not read again.
                    ReadableCase{u"{CHR(35)}41", u"#41"}, ReadableCase{u"#35;x41", u"#;x41"}));

TEST(EscapesTest, WorkToReadableRoundTrips) {
  const std::u16string work = u"a\u0013b\u0001";
  const std::u16string readable = VTFormattedWorkStringToReadableString(work, 32);
  EXPECT_EQ(readable, u"a{CHR(19)}b{CHR(1)}");
  EXPECT_EQ(VTFormattedReadableStringToWorkString(readable), work);
  EXPECT_EQ(VTFormattedWorkStringToReadableString(u"ab", 0), u"ab");
}

TEST(EscapesTest, ReplaceReportsLastCode) {
  std::u16string s = u"x{CHR(65)}#66y";
  EXPECT_EQ(ReplaceCharacterEscapes(s, ChrNumberForms::kDecimalOnly), 66);
  EXPECT_EQ(s, u"xABy");
  std::u16string none = u"{CHR(x41)}";
  EXPECT_EQ(ReplaceCharacterEscapes(none, ChrNumberForms::kDecimalOnly), -1);
  EXPECT_EQ(none, u"{CHR(x41)}");
}

TEST(EscapesTest, BracedNumberNotations) {
  EXPECT_EQ(BracedNumberStrToDigitalformat(u"x1f"), u"$1F");
  EXPECT_EQ(BracedNumberStrToDigitalformat(u"1fh"), u"$1F");
  EXPECT_EQ(BracedNumberStrToDigitalformat(u"65"), u"65");
  EXPECT_EQ(BracedNumberStrToDigitalformat(u""), u"");
}

}  // namespace
}  // namespace My_string_functions
