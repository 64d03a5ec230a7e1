#include "core/Basic_types.h"

#include <gtest/gtest.h>

#include "core/Bare_assemb_types.h"

namespace Bare_assemb_types {
namespace {

TEST(ANSILowerOrUpperStr, KeepsAtMostItsCapacity) {
  struct Case {
    std::string text;
    int length;
  } cases[] = {
      {"", 0}, {"\xe9\xe8", 2}, {std::string(128, 'x'), 128}, {std::string(200, 'y'), 128}};
  for (const auto& c : cases) {
    ANSILower_or_upperStr_type s;
    s.Assign(c.text);
    EXPECT_EQ(s.Length(), c.length);
    EXPECT_EQ(s.View(), std::string_view(c.text).substr(0, size_t(c.length)));
  }
}

TEST(ANSILowerOrUpperStr, DamagedLengthByteIsClamped) {
  ANSILower_or_upperStr_type s;
  s.length = 250;  // as read from a damaged file
  EXPECT_EQ(s.Length(), 128);
  EXPECT_EQ(s.View().size(), 128u);
}

TEST(BasicTypes, RecordsStartZeroFilled) {
  // Records are values zero-filled before use; a default one is all zeros.
  Basic_types::TMySearchRec rec;
  EXPECT_EQ(rec.DateTime, 0);
  EXPECT_EQ(rec.Size, 0);
  EXPECT_EQ(rec.Number_Within_Zip, 0);
  EXPECT_TRUE(rec.ShortName.empty());
  Basic_types::maxpathwidechar path{};
  for (char16_t c : path) EXPECT_EQ(c, 0);
}

}  // namespace
}  // namespace Bare_assemb_types
