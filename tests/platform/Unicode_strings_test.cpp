/*
 * Checks conversion between UTF-16 and UTF-8 in both directions, including a character outside the
 * basic plane and the replacement of ill-formed input. It also checks that Exception holds its
 * message both as UTF-16 and as UTF-8 through what().
 */
#include "platform/Unicode_strings.h"

#include <gtest/gtest.h>

#include "platform/Exception.h"

namespace Platform {
namespace {

TEST(UnicodeStrings, RoundTripsEveryPlane) {
  const std::u16string text = u"a\u00e9\u05d0\u4e2d\U0001F600";
  EXPECT_EQ(FromUtf8(ToUtf8(text)), text);
  EXPECT_EQ(ToUtf8(u"\u00e9"), "\xc3\xa9");
}

TEST(UnicodeStrings, IllFormedInputBecomesReplacementCharacter) {
  struct Case {
    std::string utf8;
    std::u16string expected;
  } cases[] = {
      {"a\xff"
       "b",
       u"a\ufffdb"},
      {"\xc0\xaf", u"\ufffd\ufffd"},            // overlong
      {"\xed\xa0\x80", u"\ufffd\ufffd\ufffd"},  // surrogate
  };
  // Each rejected byte becomes its own replacement character, so a three-byte sequence yields
  // three.
  for (const auto& c : cases) EXPECT_EQ(FromUtf8(c.utf8), c.expected) << c.utf8;
  // A lone surrogate cannot be encoded, so it comes out as the replacement character.
  EXPECT_EQ(ToUtf8(std::u16string(1, u'\xd800')), "\xef\xbf\xbd");
}

TEST(Exception, CarriesMessageInBothForms) {
  Exception e(u"file read error : x\u00e9");
  EXPECT_EQ(e.Message(), u"file read error : x\u00e9");
  EXPECT_STREQ(e.what(), "file read error : x\xc3\xa9");
}

}  // namespace
}  // namespace Platform
