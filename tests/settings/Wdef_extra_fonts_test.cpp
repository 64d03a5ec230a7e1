/*
 * Tests TExtraFontList, a list of TExtraFontRec runs, each with a start and end character
 * position, colours and type faces. FontRun builds a run from positions and a text colour,
 * SameBytes compares whole records, and WriteInt writes raw integers so older stream forms can be
 * laid out by hand. The tests cover index access that ignores bad indices, the type-face flag kept
 * beside the runs, look-ups by start and by enclosing range together with the sorted flag, and
 * saving and reading across work versions, including short streams and negative counts.
 */
#include "settings/Wdef_extra_fonts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/Streams.h"

namespace {

using My_types_mini::TMy_typeface;
using Wdef::TExtraFontList;
using Wdef::TExtraFontRec;

TExtraFontRec FontRun(int32_t on, int32_t off, int32_t text_colour = 0x0000FF) {
  // Starting from rec{} leaves every field not set below at zero, which the comparisons with
  // TExtraFontRec{} rely on.
  TExtraFontRec rec{};
  rec.basics.switch_on_at_char = on;
  rec.basics.switch_off_at_char = off;
  rec.basics.colour_rec.colours = {text_colour, 0xFFFFFF, 0xEEEEEE, 0x000000};
  return rec;
}

bool SameBytes(const TExtraFontRec& a, const TExtraFontRec& b) {
  // memcmp covers the whole record, so any differing byte, including padding, fails the
  // comparison.
  return std::memcmp(&a, &b, sizeof a) == 0;
}

void WriteInt(Platform::TStream& s, int32_t v) { s.WriteBuffer(&v, sizeof v); }

// Gets outside 0..Count()-1 return an empty record, and sets outside that range leave the count at
// 1; only index 0 can be changed or deleted.
TEST(ExtraFontList, IndexAccessToleratesBadIndices) {
  TExtraFontList list;
  EXPECT_EQ(list.AddOne(FontRun(5, 9)), 0);
  EXPECT_TRUE(SameBytes(list.GetAFontFrec(0), FontRun(5, 9)));
  EXPECT_TRUE(SameBytes(list.GetAFontFrec(1), TExtraFontRec{}));
  EXPECT_TRUE(SameBytes(list.GetAFontFrec(-1), TExtraFontRec{}));
  list.SetAFontFrec(3, FontRun(1, 2));
  list.SetAFontFrec(-1, FontRun(1, 2));
  EXPECT_EQ(list.Count(), 1);
  list.SetAFontFrec(0, FontRun(7, 8));
  EXPECT_EQ(list.GetAFontFrec(0).basics.switch_on_at_char, 7);
  list.Delete(0);
  EXPECT_EQ(list.Count(), 0);
}

// HasTypefaces turns true as soon as a stored run carries a highlight type face, and Clear resets
// it together with the runs.
TEST(ExtraFontList, TypefaceFlagFollowsAddedAndStoredRuns) {
  TExtraFontList list;
  list.AddOne(FontRun(1, 2));
  EXPECT_FALSE(list.HasTypefaces());
  TExtraFontRec bold = FontRun(3, 4);
  bold.highlight_typeface.Include(TMy_typeface::tf_bold);
  list.SetAFontFrec(0, bold);
  EXPECT_TRUE(list.HasTypefaces());
  list.Clear();
  EXPECT_FALSE(list.HasTypefaces());
  EXPECT_EQ(list.Count(), 0);
}

TEST(ExtraFontList, LookupsAndSorting) {
  TExtraFontList list;
  // Added out of order as 30-35, 10-12, 20-(-1), 10-40, so index order differs from start order.
  for (auto [on, off] : std::vector<std::pair<int, int>>{{30, 35}, {10, 12}, {20, -1}, {10, 40}})
    list.AddOne(FontRun(on, off));
  // Two runs start at 10; the first in list order, index 1, is returned, and a position with no
  // run gives -1.
  EXPECT_EQ(list.IndexOfStart(10), 1);
  EXPECT_EQ(list.IndexOfStart(11), -1);
  // The range look-ups return the first run in list order that lies inside the range: 20 with a
  // negative end fits 15-25, and for 10-38 run 0 (30-35) comes before run 1 (10-12).
  EXPECT_EQ(list.IndexOfStartAndEnd(15, 25), 2);  // negative end
  EXPECT_EQ(list.IndexOfStartAndEnd(10, 38), 0);  // 10-40 ends outside; 30-35 fits
  EXPECT_EQ(list.IndexOfStartAndEnd(50, 60), -1);

  list.SortOnStartpoints();
  ASSERT_TRUE(list.IsSorted());
  std::vector<int> starts;
  for (int i = 0; i < list.Count(); ++i)
    starts.push_back(list.GetAFontFrec(i).basics.switch_on_at_char);
  // Equal starts stay together after sorting, giving starts 10, 10, 20, 30.
  EXPECT_EQ(starts, (std::vector<int>{10, 10, 20, 30}));
  EXPECT_EQ(list.IndexOfStart(20), 2);

  // A sorted list stops at the first run past the position: a run added out
  // of order afterwards is still found, because adding clears the flag.
  list.AddOne(FontRun(15, 16));
  EXPECT_FALSE(list.IsSorted());
  EXPECT_EQ(list.IndexOfStart(15), 4);
}

// Exchange runs after the sort and leaves the sorted flag set, so the search for 10 meets 20
// first, stops there and returns -1.
TEST(ExtraFontList, SortedSearchStopsAtALargerStart) {
  TExtraFontList list;
  list.AddOne(FontRun(10, 11));
  list.AddOne(FontRun(20, 21));
  list.SortOnStartpoints();
  // Corrupt the order behind the list's back: a stopping search cannot see it.
  list.Exchange(0, 1);
  EXPECT_EQ(list.IndexOfStart(10), -1);
}

// Saving at work version 25 sets the list version to 3 and writes 8 bytes ahead of the runs, then
// 72 bytes per run: 8 + 2 * 72 = 152 bytes for two runs.
TEST(ExtraFontList, StreamRoundTripRaisesTheVersion) {
  TExtraFontList list;
  TExtraFontRec a = FontRun(1, 4, 0x112233);
  a.default_ = true;
  a.applies_to = Wdef::TExtraFontCategory::efc_context_word;
  a.default_typeface.Include(TMy_typeface::tf_italics);
  list.AddOne(a);
  list.AddOne(FontRun(6, 9));
  Platform::TMemoryStream stream;
  list.XSaveToStream(stream, 25);
  EXPECT_EQ(list.GetEFVersion(), 3);
  EXPECT_EQ(stream.Size(), 8 + 2 * 72);

  stream.SetPosition(0);
  TExtraFontList back;
  // Reading at the same work version gives back the first run byte for byte, its default_ flag and
  // category included, and rebuilds the type-face flag.
  back.XReadFromStream(stream, 25);
  ASSERT_EQ(back.Count(), 2);
  EXPECT_EQ(back.GetEFVersion(), 3);
  EXPECT_TRUE(SameBytes(back.GetAFontFrec(0), a));
  EXPECT_TRUE(back.HasTypefaces());
}

TEST(ExtraFontList, OldFormsReadIntoFullRuns) {
  // A file of work version 19: count, then 28-byte runs; no list version.
  Platform::TMemoryStream old;
  // Count of 1, then one bare 28-byte basics record.
  WriteInt(old, 1);
  Wdef::TExtraFontRecOld basics = FontRun(3, 7).basics;
  basics.spare_typefaces.Include(TMy_typeface::tf_underline);
  old.WriteBuffer(&basics, sizeof basics);
  old.SetPosition(0);
  TExtraFontList list;
  // At work version 19 the old spare_typefaces fill both the default and the highlight type faces,
  // default_ stays false and the list version reads as 0.
  list.XReadFromStream(old, 19);
  ASSERT_EQ(list.Count(), 1);
  const TExtraFontRec rec = list.GetAFontFrec(0);
  EXPECT_EQ(rec.basics.switch_off_at_char, 7);
  EXPECT_EQ(rec.default_typeface, basics.spare_typefaces);
  EXPECT_EQ(rec.highlight_typeface, basics.spare_typefaces);
  EXPECT_FALSE(rec.default_);
  EXPECT_EQ(list.GetEFVersion(), 0);
  EXPECT_TRUE(list.HasTypefaces());

  // Version 2 of the list: 72-byte runs whose type faces still come from the
  // old field; a negative count from work version 20 on is its size.
  Platform::TMemoryStream v2;
  WriteInt(v2, -1);
  WriteInt(v2, 2);
  TExtraFontRec full = FontRun(1, 2);
  full.basics.spare_typefaces.Include(TMy_typeface::tf_bold);
  full.default_typeface.Include(TMy_typeface::tf_strikeout);
  v2.WriteBuffer(&full, sizeof full);
  v2.SetPosition(0);
  TExtraFontList list2;
  // From version 2 the type faces still come from spare_typefaces, so bold wins and the strikeout
  // stored in default_typeface is dropped.
  list2.XReadFromStream(v2, 20);
  ASSERT_EQ(list2.Count(), 1);
  EXPECT_EQ(list2.GetAFontFrec(0).default_typeface,
            (My_types_mini::Ttypeface_Set{TMy_typeface::tf_bold}));
}

TEST(ExtraFontList, ShortStreamsRaiseAndKeepWhatWasRead) {
  Platform::TMemoryStream stream;
  // Claims a million runs but holds only one.
  WriteInt(stream, 1000000);
  WriteInt(stream, 3);
  const TExtraFontRec rec = FontRun(1, 2);
  stream.WriteBuffer(&rec, sizeof rec);
  stream.SetPosition(0);
  TExtraFontList list;
  // Running short throws EReadError, yet the one whole run already read stays in the list.
  EXPECT_THROW(list.XReadFromStream(stream, 20), Platform::EReadError);
  EXPECT_EQ(list.Count(), 1);

  // A read that fails half-way leaves flags true of the runs it kept: not
  // sorted any more, with the kept run's type faces noted.
  Platform::TMemoryStream half;
  // Count 2 and version 3, then one whole bold run and four bytes cut to two, so the second run
  // comes up short.
  WriteInt(half, 2);
  WriteInt(half, 3);
  TExtraFontRec bold = FontRun(5, 9);
  bold.default_typeface.Include(TMy_typeface::tf_bold);
  half.WriteBuffer(&bold, sizeof bold);
  WriteInt(half, 0);
  half.SetSize(half.Size() - 2);
  half.SetPosition(0);
  TExtraFontList sorted;
  // The existing sorted run 7-8 is kept and the run read is appended after it, which clears the
  // sorted flag and makes 5-9 index 1.
  sorted.AddOne(FontRun(7, 8));
  sorted.SortOnStartpoints();
  EXPECT_THROW(sorted.XReadFromStream(half, 20), Platform::EReadError);
  ASSERT_EQ(sorted.Count(), 2);
  EXPECT_FALSE(sorted.IsSorted());
  EXPECT_EQ(sorted.IndexOfStart(5), 1);
  EXPECT_TRUE(sorted.HasTypefaces());

  Platform::TMemoryStream negative;
  // A negative count at work version 10 reads no runs and raises nothing.
  WriteInt(negative, -5);
  negative.SetPosition(0);
  TExtraFontList none;
  none.XReadFromStream(negative, 10);
  EXPECT_EQ(none.Count(), 0);
}

}  // namespace
