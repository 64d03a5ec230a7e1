// The file, statistics and grid records, the type records, and the two small
// lists with stream forms of their own: byte-exact streams, hostile counts,
// section look-ups and the section file.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "../support/Byte_image.h"
#include "../support/Le_bytes.h"
#include "../support/Temp_folder.h"
#include "containers/Useful_classes_base.h"
#include "environment/My_types_mini.h"
#include "platform/Streams.h"
#include "settings/Wdef.h"

namespace Wdef {
namespace {

using Platform::TMemoryStream;
using vt7_test::Bytes;
using vt7_test::BytesOf;
using vt7_test::Cat;
using vt7_test::Le32;

// UTF-16 little-endian with no length prefix, e.g. u"a" gives 0x61 0x00; the list tests add their
// own Le32 lengths.
Bytes Wide(std::u16string_view text) {
  Bytes b;
  for (char16_t c : text) {
    b.push_back(static_cast<uint8_t>(c & 0xFF));
    b.push_back(static_cast<uint8_t>(c >> 8));
  }
  return b;
}

// ---- Records placed by hand land in the right fields

TEST(FileRecords, GridHeadingFieldsSitAtTheirStoredOffsets) {
  // Fields are placed at their stored offsets in a zeroed 204-byte image and copied raw into the
  // record, so each enum and flag is read straight from its byte. The descriptives start at 44
  // with four bytes each, so entry 16 (gc_12 here) sits at 44 + 64 = 108.
  vt7_test::ByteImage image(204);
  image.U8(0, 3).U8(2, 2).F32(4, 2.5f).U8(8, 4).I32(16, 0x00FF00).U8(23, 1).I16(24, 7);
  image.I16(26, 140).U8(35, 9).I32(36, 1234).F32(44 + 4 * 16, 12.0f).U8(112, 5).U8(114, 2);
  image.U8(116, 101).U8(120, 2).I32(132, 0x123456).I32(136, 0x654321);
  grid_head_type32 h;
  std::memcpy(&h, image.bytes().data(), sizeof(h));
  EXPECT_EQ(h.alignment, TVTAlignment::decimal_aligned);
  EXPECT_EQ(h.editable, editable_type::minusc);
  EXPECT_EQ(h.minimum, 2.5f);
  EXPECT_EQ(h.decimals, 4);
  EXPECT_EQ(h.user_specified_background, 0x00FF00);
  EXPECT_TRUE(h.heading_visible);
  EXPECT_EQ(h.original_column, 7);
  EXPECT_EQ(h.pixel_width96, 140);
  EXPECT_EQ(h.version, 9);
  EXPECT_EQ(h.HelpContext, 1234);
  EXPECT_EQ(h.column_data.descriptives[TBaseDescriptivesSet::gc_12], 12.0f);
  EXPECT_EQ(h.timeline_basis, TTimeLinePlotbase::tlpb_months);
  EXPECT_EQ(h.SortStateAscending, TtriBool::verdadeiro);
  EXPECT_EQ(h.span, TConcordance_span_type::span_R51);
  EXPECT_EQ(h.extra_column_type, TNewColumnType::tnc_other);
  EXPECT_EQ(h.show_as_percent_colour, 0x123456);
  EXPECT_EQ(h.special_colour, 0x654321);
}

TEST(FileRecords, TextStatisticsFieldsSitAtTheirStoredOffsets) {
  // text_info holds n then mean, so sentence_stats has n at 12 and mean at 16; word_lengths starts
  // at 116, so entry 50 sits at 316.
  vt7_test::ByteImage image(328);
  image.I32(12, 40).F32(16, 17.5f).I32(60, 1000).I32(84, 900).U8(96, 1).I32(100, 70000);
  image.F32(108, 45.25f).I32(116 + 4 * 50, 3).I32(320, 12).I32(324, 2);
  one_text_stats_rec_old_base b;
  std::memcpy(&b, image.bytes().data(), sizeof(b));
  EXPECT_EQ(b.text_info[sentence_stats].n, 40);
  EXPECT_EQ(b.text_info[sentence_stats].mean, 17.5f);
  EXPECT_EQ(b.overall_token_count, 1000);
  EXPECT_EQ(b.sum_of_running_words_used_in_list, 900);
  EXPECT_TRUE(b.file_still_available);
  EXPECT_EQ(b.file_size, 70000u);
  EXPECT_EQ(b.type_token100.mean, 45.25f);
  EXPECT_EQ(b.word_lengths[50], 3);
  EXPECT_EQ(b.filenum, 12);
  EXPECT_EQ(b.foldernum, 2);

  one_text_stats_rec_old old{b, u"a.txt"};
  // The conversion copies the base byte for byte and leaves the new filename empty, even though
  // the old record had "a.txt".
  const TOne_text_stats_rec now = OneTextStatsRecFromOld(old);
  EXPECT_EQ(std::memcmp(&now.base, &b, sizeof(b)), 0);
  EXPECT_EQ(now.filename, u"");  // only the base is carried over
}

TEST(FileRecords, ProgressParametersKeepTwelveRequestsInTwoBytes) {
  // With the request set starting at byte 1, fatal error sets bit 0 there and ordinal 11 lands at
  // 11 / 8 = 1 byte further, bit 11 % 8 = 3, i.e. 0x08; byte 3 stays zero, so the twelve requests
  // fit in two bytes.
  Wdef_mini::tProgressParams p{};
  p.other_requests.Include(Wdef_mini::tprogress_types::progress_fatal_error);
  p.other_requests.Include(Wdef_mini::tprogress_types::progress_percent_this);
  uint8_t bytes[sizeof(p)];
  std::memcpy(bytes, &p, sizeof(p));
  EXPECT_EQ(bytes[1], 0x01);
  EXPECT_EQ(bytes[2], 0x08);  // ordinal 11
  EXPECT_EQ(bytes[3], 0x00);
}

// ---- Type records, captions, accumulated statistics, heading swaps

TEST(TypeRecords, MarkerBitsAndTheWordType) {
  // The low 28 bits are the type (0x0FFFFFFF stays whole) and the top four bits are markers:
  // 0x80000000 marks a text end, 0x40000000 a paragraph or heading end, and 0x30000005 sets both
  // punctuation and sentence end. Unmarked holds only when no marker bit is set, zero included.
  struct Case {
    uint32_t rec;
    uint32_t type;
    bool unmarked, punct, sent, para, text;
  };
  const Case cases[] = {
      {0x30000005, 5, false, true, true, false, false},
      {0x0FFFFFFF, 0x0FFFFFFF, true, false, false, false, false},
      {0x80000000, 0, false, false, false, false, true},
      {0x4000002A, 42, false, false, false, true, false},
      {0, 0, true, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rec);
    EXPECT_EQ(TypeRecWithoutTextMarker(c.rec), c.type);
    EXPECT_EQ(TypeRecIsUnmarked(c.rec), c.unmarked);
    EXPECT_EQ(TypeRecIsPunctEnd(c.rec), c.punct);
    EXPECT_EQ(TypeRecIsSentEnd(c.rec), c.sent);
    EXPECT_EQ(TypeRecIsParaHeadEnd(c.rec), c.para);
    EXPECT_EQ(TypeRecIsTextEnd(c.rec), c.text);
  }
}

TEST(GridHeadings, DescriptiveCaptions) {
  EXPECT_EQ(TBaseDescriptivesStrings(TBaseDescriptivesSet::gc_total), u"Total");
  EXPECT_EQ(TBaseDescriptivesStrings(TBaseDescriptivesSet::gc_sd), u"Sd.");
  EXPECT_EQ(TBaseDescriptivesStrings(TBaseDescriptivesSet::gc_1), u"1/12");
  EXPECT_EQ(TBaseDescriptivesStrings(TBaseDescriptivesSet::gc_12), u"12/12");
  // Values past the named descriptives give an empty caption.
  EXPECT_EQ(TBaseDescriptivesStrings(static_cast<TBaseDescriptivesSet>(17)), u"");
  EXPECT_EQ(TBaseDescriptivesStrings(static_cast<TBaseDescriptivesSet>(255)), u"");
}

TEST(GridHeadings, ExchangeSwapsTwoAndIgnoresBadIndices) {
  TGrid_header_array h(3);
  for (int i = 0; i < 3; ++i) h[size_t(i)].HelpContext = i;
  ExchangeTwoHeadings(0, 2, h);
  EXPECT_EQ(h[0].HelpContext, 2);
  EXPECT_EQ(h[2].HelpContext, 0);
  // A negative index and one equal to the size are both ignored, leaving the middle heading in
  // place.
  ExchangeTwoHeadings(-1, 1, h);
  ExchangeTwoHeadings(1, 3, h);
  EXPECT_EQ(h[1].HelpContext, 1);
}

TEST(GlobalTextStats, ChunksAddUpAndWrapAt32Bits) {
  // Clearing also resets Global_in_heading, so it is set first to show that.
  Global_in_heading = true;
  ClearGlobalOneTextStats();
  EXPECT_FALSE(Global_in_heading);
  EXPECT_EQ(GlobalOneFilesStats, TSearchStatsRec{});

  TSearchStatsRec chunk{};
  chunk.number[word_stats] = 10;
  chunk.position[section_stats] = 3;
  chunk.out_of[heading_stats] = INT32_MAX;
  // Each copy adds field by field, so two copies double every count.
  CopyAChunkTextStats(chunk);
  CopyAChunkTextStats(chunk);
  EXPECT_EQ(GlobalOneFilesStats.number[word_stats], 20);
  EXPECT_EQ(GlobalOneFilesStats.position[section_stats], 6);
  // INT32_MAX + INT32_MAX wraps to 2^32 - 2, which is -2 as a signed 32-bit value.
  EXPECT_EQ(GlobalOneFilesStats.out_of[heading_stats], -2);  // wrapped, no overflow
  // Cleared again so the shared global state does not carry into other tests.
  ClearGlobalOneTextStats();
}

// ---- TMyStreamableStringlist

TEST(StreamableStringList, WritesTheNegatedCountAndStrings) {
  // The saved form is the negated count (-2, FE FF FF FF), then for each string an int32 length
  // and its UTF-16 units.
  TMyStreamableStringlist list;
  list.Add(u"x");
  list.Add(u"yz");
  TMemoryStream s;
  list.SaveToStream(s);
  const Bytes expected = {0xFE, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x78,
                          0x00, 0x02, 0x00, 0x00, 0x00, 0x79, 0x00, 0x7A, 0x00};
  EXPECT_EQ(BytesOf(s), expected);

  s.SetPosition(0);
  TMyStreamableStringlist back;
  // The stale item is gone after the read, so reading replaces the contents rather than appending.
  back.Add(u"left over");
  ASSERT_TRUE(back.ReadFromStream(s));
  ASSERT_EQ(back.Count(), 2);
  EXPECT_EQ(back.Get(0), u"x");
  EXPECT_EQ(back.Get(1), u"yz");
  // The read consumes the stream exactly, leaving nothing behind.
  EXPECT_EQ(s.Position(), s.Size());
}

TEST(StreamableStringList, PositiveCountReadsShortStringsInTheDefaultCodePage) {
  // "caf\xE9" in the default code page (1252) is "café".
  vt7_test::CountingStream s(Cat({Le32(2), {4, 'c', 'a', 'f', 0xE9}, {0}}));
  TMyStreamableStringlist list;
  ASSERT_TRUE(list.ReadFromStream(s));
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Get(0), u"caf\u00E9");
  EXPECT_EQ(list.Get(1), u"");
}

// ReadFromStream returns false and keeps only the items read in full, while LoadFromStream raises
// EReadError on the same bytes. In the "length above the limit" row the first item is an empty
// string, which is why one item is kept.
TEST(StreamableStringList, BadStreamsGiveFalseKeepingWholeItems) {
  struct Case {
    const char* what;
    Bytes bytes;
    int kept;
  };
  const Case cases[] = {
      {"empty stream", {}, 0},
      {"short count", {0xFF, 0xFF}, 0},
      {"count beyond the bytes", Cat({Le32(-3), Le32(1), Wide(u"a")}), 0},
      {"INT32_MIN items", Cat({Le32(INT32_MIN), Le32(0), Le32(0)}), 0},
      {"huge short-string count", Cat({Le32(INT32_MAX), {1, 'a'}}), 0},
      {"second item cut short", Cat({Le32(-2), Le32(1), Wide(u"a"), Le32(3), Wide(u"bc")}), 1},
      {"negative length", Cat({Le32(-2), Le32(1), Wide(u"a"), Le32(-1), Le32(0)}), 1},
      {"length above the limit", Cat({Le32(-2), Le32(0), Le32(1 << 30), Le32(0)}), 1},
      {"short string cut short", Cat({Le32(2), {1, 'a'}, {5, 'b'}}), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vt7_test::CountingStream s(c.bytes);
    TMyStreamableStringlist list;
    EXPECT_FALSE(list.ReadFromStream(s));
    EXPECT_EQ(list.Count(), c.kept);
    s.SetPosition(0);
    EXPECT_THROW(list.LoadFromStream(s), Platform::EReadError);
  }
}

TEST(StreamableStringList, EmptyListRoundTrips) {
  TMyStreamableStringlist list;
  TMemoryStream s;
  list.SaveToStream(s);
  // An empty list saves as four zero bytes and reads back as empty.
  EXPECT_EQ(BytesOf(s), Le32(0));
  s.SetPosition(0);
  EXPECT_TRUE(list.ReadFromStream(s));
  EXPECT_EQ(list.Count(), 0);
}

// ---- TSectionStartsList

TEST(SectionStarts, StreamFormIsByteExactAndRoundTrips) {
  // Unlike the string list, the count is stored positive: 1, then start 100 (0x64), tag length 2,
  // and the tag in UTF-16.
  TSectionStartsList list;
  list.AddSection(100, u"h1");
  TMemoryStream s;
  EXPECT_TRUE(list.SaveToStream(s));
  const Bytes expected = {0x01, 0x00, 0x00, 0x00, 0x64, 0x00, 0x00, 0x00,
                          0x02, 0x00, 0x00, 0x00, 0x68, 0x00, 0x31, 0x00};
  EXPECT_EQ(BytesOf(s), expected);

  s.SetPosition(0);
  TSectionStartsList back;
  EXPECT_TRUE(back.ReadFromStream(s));
  ASSERT_EQ(back.Count(), 1);
  EXPECT_EQ(back.GetASection(0).start_byte_position, 100);
  EXPECT_EQ(back.GetASection(0).w, u"h1");
}

// Section read errors raise EFileReadError instead of returning false; items completed before the
// failure stay. With the huge count, one item with an empty tag is whole before the bytes run out.
TEST(SectionStarts, ReadErrorsRaiseKeepingWholeItemsBefore) {
  struct Case {
    const char* what;
    Bytes bytes;
    int kept;
  };
  const Case cases[] = {
      {"no count", {}, 0},
      {"negative count", Le32(-1), 0},
      {"second item missing", Cat({Le32(2), Le32(5), Le32(1), Wide(u"a")}), 1},
      {"tag cut short", Cat({Le32(2), Le32(5), Le32(1), Wide(u"a"), Le32(9), Le32(4), Wide(u"x")}),
       1},
      {"tag length negative", Cat({Le32(1), Le32(5), Le32(-4)}), 0},
      {"huge count", Cat({Le32(INT32_MAX), Le32(5), Le32(0)}), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vt7_test::CountingStream s(c.bytes);
    TSectionStartsList list;
    EXPECT_THROW(list.ReadFromStream(s), Useful_classes::EFileReadError);
    EXPECT_EQ(list.Count(), c.kept);
  }
}

TEST(SectionStarts, SectionFromBytePositionAndGetASection) {
  // Added out of order and then sorted to starts 0, 100 and 300.
  TSectionStartsList list;
  list.AddSection(300, u"c");
  list.AddSection(0, u"a");
  list.AddSection(100, u"b");
  list.SortByPosition();
  struct Case {
    int32_t from, pos;
    const char16_t* tag;
    int32_t index;
  };
  // The result is the last section starting at or before pos, searching from index from, with a
  // negative from treated as 0. From 2 at 150 finds nothing, because section 2 starts at 300. From
  // 1 at 99, from 3, or pos -1 also find nothing, which gives an empty tag and number 0.
  const Case cases[] = {
      {0, 0, u"a", 0},  {0, 99, u"a", 0}, {0, 100, u"b", 1}, {0, 5000, u"c", 2}, {-7, 150, u"b", 1},
      {2, 150, u"", 0}, {1, 99, u"", 0},  {3, 9999, u"", 0}, {0, -1, u"", 0},    {1, 300, u"c", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " " << c.pos);
    const TSectionStartInfo info = list.SectionFromBytePosition(c.from, c.pos);
    EXPECT_EQ(info.section, c.tag);
    EXPECT_EQ(info.section_number, c.index);
  }
  EXPECT_EQ(list.GetASection(2).w, u"c");
  // Out-of-range indices give a start of -1 and an empty tag.
  EXPECT_EQ(list.GetASection(3).start_byte_position, -1);
  EXPECT_EQ(list.GetASection(-1).w, u"");
}

TEST(SectionStarts, FileCarriesTheToolsSignatureAndIsReplacedWhole) {
  vt7_test::TempFolder folder;
  const std::u16string name = folder.Path16("sections.lst");
  // The current tool is global state, so it is saved here and put back at the end.
  const auto saved_tool = My_types_mini::current_tool_var;
  My_types_mini::current_tool_var = My_types_mini::tool_type::tt_kwicer;

  TSectionStartsList list;
  list.AddSection(10, u"chapter 1");
  list.AddSection(2000, u"chapter 2");
  ASSERT_TRUE(list.SaveToFile(name));
  const std::string bytes = folder.Read("sections.lst");
  // The file holds more than the 57 bytes of its lead-in, and it is the only file in the folder
  // after saving.
  ASSERT_GT(bytes.size(), size_t{57});
  EXPECT_EQ(folder.CountIn(), size_t{1});  // nothing left beside it

  TSectionStartsList back;
  // The stale section is replaced by the two read from the file.
  back.AddSection(1, u"stale");
  ASSERT_TRUE(back.ReadFromFile(name));
  ASSERT_EQ(back.Count(), 2);
  EXPECT_EQ(back.GetASection(1).w, u"chapter 2");

  // Another tool's file, or another kind, is refused and changes nothing.
  My_types_mini::current_tool_var = My_types_mini::tool_type::tt_lister;
  EXPECT_FALSE(back.ReadFromFile(name));
  EXPECT_EQ(back.Count(), 2);
  std::string other_kind = bytes;
  // XOR with 0x20 changes one byte of the label, so the file no longer matches the expected kind.
  other_kind[17] ^= 0x20;  // the label
  folder.Write("other.lst", other_kind);
  My_types_mini::current_tool_var = My_types_mini::tool_type::tt_kwicer;
  EXPECT_FALSE(back.ReadFromFile(folder.Path16("other.lst")));
  // A missing file raises EFOpenError rather than returning false.
  EXPECT_THROW(back.ReadFromFile(folder.Path16("missing.lst")), Platform::EFOpenError);
  My_types_mini::current_tool_var = saved_tool;
}

// ---- Hostile list streams

// Every byte of each list's stream set to each extreme value, then seeded
// random mutations: a string list gives true or false, a section list true
// or its read error; nothing else escapes, nothing crashes.
TEST(HostileListStreams, DamagedAndMutatedStreams) {
  // Fixtures: a wide string list, a short-string list and a section list, each valid as it stands.
  const Bytes wide = Cat({Le32(-3), Le32(1), Wide(u"x"), Le32(2), Wide(u"yz"), Le32(0)});
  const Bytes short_form = Cat({Le32(3), {1, 'x'}, {2, 'y', 0xE9}, {0}});
  const Bytes sections =
      Cat({Le32(2), Le32(0), Le32(2), Wide(u"h1"), Le32(100), Le32(1), Wide(u"b")});
  const std::function<void(const Bytes&)> strings_reader = [](const Bytes& b) {
    vt7_test::CountingStream s(b);
    TMyStreamableStringlist list;
    list.ReadFromStream(s);
    // After the stream has once come up short, the reader must make no further reads.
    ASSERT_EQ(s.reads_after_short(), 0);
  };
  // Only EFileReadError is swallowed; any other exception fails the test.
  const std::function<void(const Bytes&)> sections_reader = [](const Bytes& b) {
    vt7_test::CountingStream s(b);
    TSectionStartsList list;
    try {
      list.ReadFromStream(s);
    } catch (const Useful_classes::EFileReadError&) {
    }
  };
  const std::pair<Bytes, const std::function<void(const Bytes&)>*> cases[] = {
      {wide, &strings_reader}, {short_form, &strings_reader}, {sections, &sections_reader}};
  // A fixed seed makes the mutations the same on every run.
  std::mt19937 random(13122026);
  for (const auto& [fixture, read] : cases) {
    for (size_t at = 0; at < fixture.size(); ++at) {
      for (uint8_t value : {0x00, 0x7F, 0x80, 0xFF}) {
        Bytes damaged = fixture;
        damaged[at] = value;
        (*read)(damaged);
      }
    }
    // Each round overwrites 1 to 4 random bytes, and one round in four also cuts the stream to a
    // random length from 0 up to its full size.
    for (int i = 0; i < 100000; ++i) {
      Bytes bytes = fixture;
      for (int k = 1 + int(random() % 4); k > 0; --k)
        bytes[random() % bytes.size()] = uint8_t(random());
      if (random() % 4 == 0) bytes.resize(random() % (bytes.size() + 1));
      (*read)(bytes);
      // An ASSERT inside the reader lambda only returns from the lambda, so the fatal failure is
      // checked here to stop the rounds.
      if (HasFatalFailure()) return;
    }
  }
}

}  // namespace
}  // namespace Wdef
