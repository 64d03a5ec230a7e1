#include "search/Wdef_search_word.h"

#include <cstring>

#include <gtest/gtest.h>

namespace Wdef {
namespace {

TEST(WdefSearchWordTest, NewRecordIsEmpty) {
  TSearch_word_format_rec rec;
  EXPECT_TRUE(rec.typed_in_text.empty());
  EXPECT_TRUE(rec.flags.Empty());
  EXPECT_EQ(rec.n_to_find, 0);
  EXPECT_FALSE(rec.ambiguous);
  for (const auto& copy : rec.copies) EXPECT_TRUE(copy.empty());
}

// The tag table is stored byte for byte: row tag_on first, then tag_off.
TEST(WdefSearchWordTest, TagTableRowsLieInStoredOrder) {
  TIgnore_tag_type tags;
  tags[tag_on][0] = u'<';
  tags[tag_off][0] = u'>';
  tags[tag_off][5] = u']';
  char16_t raw[12];
  std::memcpy(raw, &tags, sizeof raw);
  EXPECT_EQ(raw[0], u'<');
  EXPECT_EQ(raw[6], u'>');
  EXPECT_EQ(raw[11], u']');
}

}  // namespace
}  // namespace Wdef
