// Records through streams: every stored record family keeps every byte from
// write to read, a short read reports false and keeps what arrived, and
// images laid out by hand at the stored offsets read into the right fields.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/Streams.h"
#include "settings/Wdef.h"

namespace Wdef {
namespace {

using Platform::TMemoryStream;

// Copies the object's raw bytes, padding included, so records are compared byte for byte.
template <typename T>
std::vector<uint8_t> BytesOf(const T& value) {
  std::vector<uint8_t> bytes(sizeof(T));
  std::memcpy(bytes.data(), &value, sizeof(T));
  return bytes;
}

// A record whose every byte differs from its neighbours, with the record's
// own corrections already applied (so that reading it changes nothing).
template <typename Rec>
Rec Patterned() {
  // Byte i is set to (i * 7 + 1) mod 256, giving 1, 8, 15, ..., so no byte equals its neighbour
  // and a shifted read shows up. AfterRead is then applied so that reading the record back changes
  // nothing.
  Rec rec;
  auto* bytes = reinterpret_cast<uint8_t*>(&rec);
  for (size_t i = 0; i < sizeof(Rec); ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 1);
  AfterRead(rec);
  return rec;
}

// An empty fixture that lets the test below run once for each record type in StoredRecords.
template <typename Rec>
class RecordRoundTrip : public ::testing::Test {};

using StoredRecords =
    ::testing::Types<My_types_mini::TMyCanvasColourRecAndTypeface, fixed_character_format_rec32,
                     fixed_lang_details_rec32, textsett_rec32, TConcSettingsRec32,
                     TMutual_info_settings32, TMutualInfo_recFeb2016, wordlist_settings_rec,
                     TWordClusterSettingsRec, wordlist_index_settings_rec, wordlist_counts_rec,
                     Wdef_old::VT_keywords_settings_type32, TCharGramSettings, TConcgramSettings,
                     TWordCloudSettingsRec, TKeyWord_Database_settings, TDetConsistSettings,
                     TGeneralPlotSettings, TSelectTextFile_RecW, TSelectTextFile_RecA,
                     TColourCategoryRec, TTimeLineDataRec, TCheckSignature>;
TYPED_TEST_SUITE(RecordRoundTrip, StoredRecords);

// The stream size is exactly twice the record size, so each record is written with no header or
// padding, and one read leaves the position right after its record. Truncating to three bytes
// short of one record makes ReadRecord return false, keep the bytes that arrived, zero the last
// three and apply AfterRead; the expected record is built the same way. An empty stream gives a
// zero-filled record after AfterRead.
TYPED_TEST(RecordRoundTrip, EveryByteSurvivesAndAShortReadFails) {
  const TypeParam original = Patterned<TypeParam>();
  TMemoryStream stream;
  ASSERT_TRUE(WriteRecord(stream, original));
  ASSERT_TRUE(WriteRecord(stream, original));
  EXPECT_EQ(stream.Size(), int64_t(2 * sizeof(TypeParam)));

  stream.SetPosition(0);
  TypeParam first, second;
  ASSERT_TRUE(ReadRecord(stream, first));
  EXPECT_EQ(stream.Position(), int64_t(sizeof(TypeParam)));  // right after the record
  ASSERT_TRUE(ReadRecord(stream, second));
  EXPECT_EQ(BytesOf(first), BytesOf(original));
  EXPECT_EQ(BytesOf(second), BytesOf(original));

  // The stream ends 3 bytes early: false, the bytes that came kept, the rest zero.
  stream.SetSize(sizeof(TypeParam) - 3);
  stream.SetPosition(0);
  TypeParam partial = original;
  EXPECT_FALSE(ReadRecord(stream, partial));
  std::vector<uint8_t> expected = BytesOf(original);
  for (size_t i = sizeof(TypeParam) - 3; i < sizeof(TypeParam); ++i) expected[i] = 0;
  TypeParam expected_rec;
  std::memcpy(&expected_rec, expected.data(), sizeof(TypeParam));
  AfterRead(expected_rec);
  EXPECT_EQ(BytesOf(partial), BytesOf(expected_rec));

  // Nothing at all: an all-zero record, corrected.
  TMemoryStream empty;
  TypeParam nothing = original;
  EXPECT_FALSE(ReadRecord(empty, nothing));
  TypeParam zero;
  ZeroFill(zero);
  AfterRead(zero);
  EXPECT_EQ(BytesOf(nothing), BytesOf(zero));
}

// A stream image written field by field at the stored offsets.
class Image {
 public:
  // The bytes start at zero, so unset fields read as zero and text copied without a terminator
  // still ends in a zero unit.
  explicit Image(size_t size) : bytes_(size, 0) {}
  template <typename T>
  Image& Put(size_t offset, T value) {
    // Copies the value in the host's byte order with no alignment needed, so offsets may be odd.
    std::memcpy(bytes_.data() + offset, &value, sizeof(T));
    return *this;
  }
  Image& PutText(size_t offset, std::u16string_view text) {
    // Writes two bytes per UTF-16 unit and no terminator.
    std::memcpy(bytes_.data() + offset, text.data(), text.size() * 2);
    return *this;
  }
  void WriteTo(TMemoryStream& stream) const {
    stream.Write(bytes_.data(), bytes_.size());
    // Rewinds the stream so that ReadRecord starts at the image's first byte.
    stream.SetPosition(0);
  }

 private:
  std::vector<uint8_t> bytes_;
};

TEST(StoredImages, LanguageRecordReadsIntoItsFields) {
  TMemoryStream stream;
  // A 1040-byte image with the text colour at 544 and the background at 552. Offset 0 stays zero,
  // so allow_middles_at_right reads false.
  Image(1040)
      .Put<uint8_t>(1, 1)  // allow_middles_at_left
      .Put<uint8_t>(2, 2)  // is_32_version: any non-zero byte
      .Put<uint32_t>(4, 0x0409)
      .Put<uint8_t>(8, 0x11)  // old font charset
      .Put<uint8_t>(43, 3)    // preference
      .Put<uint16_t>(46, 1252)
      .Put<uint16_t>(48, 850)
      .PutText(50, u"'-")
      .Put<uint8_t>(330, 0)   // new font charset
      .Put<uint8_t>(331, 14)  // new font size
      .PutText(332, u"Gentium")
      .Put<int32_t>(536, 7)
      .Put<int32_t>(544, 0x000000)  // text black
      .Put<int32_t>(552, 0xFFFFFF)  // background white
      .Put<int32_t>(560, 42)
      .PutText(936, u"English")
      .WriteTo(stream);
  fixed_lang_details_rec32 lang;
  ASSERT_TRUE(ReadRecord(stream, lang));
  EXPECT_FALSE(lang.allow_middles_at_right);
  EXPECT_TRUE(lang.allow_middles_at_left);
  EXPECT_TRUE(lang.is_32_version);
  EXPECT_EQ(lang.lcid, 0x0409u);
  EXPECT_EQ(lang.old_win_font.charset_old, 0x11);
  EXPECT_EQ(lang.preference, Tlang_preference_type::lang_a_preferida);
  EXPECT_EQ(lang.win_codepage, 1252);
  EXPECT_EQ(lang.dos_codepage, 850);
  EXPECT_EQ(GetFixedText(lang.allowable_middle_letters), u"'-");
  EXPECT_EQ(lang.new_win_font.fontsize, 14);
  EXPECT_EQ(GetFixedText(lang.new_win_font.fontname), u"Gentium");
  EXPECT_EQ(lang.custom_sort_string_number, 7);
  EXPECT_EQ(lang.cores[My_types_mini::TMyCanvasColourTypes::tct_background], 0xFFFFFF);
  EXPECT_EQ(lang.language_number, 42);
  EXPECT_EQ(GetFixedText(lang.nome), u"English");
}

TEST(StoredImages, LanguageColoursThatHideTextReadAsStandard) {
  TMemoryStream stream;
  // Text and background both stored as 0x00FF00 come back as the standard colours.
  Image(1040).Put<int32_t>(544, 0x00FF00).Put<int32_t>(552, 0x00FF00).WriteTo(stream);
  fixed_lang_details_rec32 lang;
  ASSERT_TRUE(ReadRecord(stream, lang));
  EXPECT_EQ(lang.cores, My_types_mini::BogStandardColours());
}

TEST(StoredImages, TextSettingsMarkerAutoSetsAutoProcess) {
  // Segment 15 is the second of the eight markers, from offset 1072 on.
  const size_t segment15 = 1072 + 204;
  TMemoryStream stream;
  // Tag treatment 2 reads as listing tags only, and the tag pair "<" ">" reads back as "<*>". The
  // "auto" marker reads with auto_process true even though its stored byte at offset 201 within
  // the marker is zero.
  Image(3028)
      .Put<int32_t>(544, 0)
      .Put<int32_t>(552, 0xFFFFFF)
      .Put<uint8_t>(1040, 2)  // tag treatment
      .PutText(1048, u"<")    // tag_on of pair 0
      .PutText(1060, u">")    // tag_off of pair 0
      .PutText(segment15, u"auto")
      .Put<uint8_t>(segment15 + 201, 0)  // stored clear
      .Put<int32_t>(2704, 500)
      .WriteTo(stream);
  textsett_rec32 settings;
  ASSERT_TRUE(ReadRecord(stream, settings));
  EXPECT_EQ(settings.tag_treatment, TWordListTagTreatment::wltt_list_tags_only);
  EXPECT_EQ(IgnoreTag_TypeToString(settings.ignore_tags), u"<*>");
  EXPECT_TRUE(settings.standard_markers[15].auto_process);
  EXPECT_EQ(settings.max_texts, 500);
}

TEST(StoredImages, ConcordanceSettingsFieldsAtTheirOffsets) {
  TMemoryStream stream;
  // The left and right horizons 5 and 4 read as L05 and R04. Display byte 0b00101 sets hide
  // tag-file tags and cut spaces but not hide words. Sort bytes 4 and 13 read as left 1 and file
  // name, and byte 0b10000 at 1766 reads as hiding section tags.
  Image(2580)
      .PutText(0, u"bank*")
      .PutText(486, u"river")
      .Put<int32_t>(648, 100)
      .Put<int16_t>(1704, 5)  // collocation horizon left
      .Put<int16_t>(1706, 4)
      .Put<uint8_t>(1730, 1)  // show_percents_not_raw_numbers
      .Put<uint8_t>(1737, 2)  // collocates stop at sentence
      .Put<uint16_t>(1742, 3)
      .Put<uint8_t>(1744, 0b00101)  // hide tag-file tags, cut spaces
      .Put<uint8_t>(1745, 4)        // main sort L1
      .Put<uint8_t>(1746, 6)
      .Put<uint8_t>(1747, 13)  // third sort by file name
      .Put<uint8_t>(1751, 1)   // ascending, main level
      .Put<uint8_t>(1763, 3)   // the record's own version
      .Put<uint8_t>(1766, 0b10000)
      .Put<int32_t>(1772, 60)
      .Put<int32_t>(1788, 9)
      .WriteTo(stream);
  TConcSettingsRec32 conc;
  ASSERT_TRUE(ReadRecord(stream, conc));
  using C = concordance_sort_type;
  EXPECT_EQ(GetFixedText(conc.concordance_word), u"bank*");
  EXPECT_EQ(GetFixedText(conc.concordance_context_word), u"river");
  EXPECT_EQ(conc.entries_wanted_per_sw, 100);
  EXPECT_EQ(CollocSpan(conc.colloc_horizons).leftmost, TConcordance_span_type::span_L05);
  EXPECT_EQ(CollocSpan(conc.colloc_horizons).rightmost, TConcordance_span_type::span_R04);
  EXPECT_TRUE(conc.show_percents_not_raw_numbers);
  EXPECT_EQ(conc.collocates_stop_at, Tcollocates_stop_at_type::coll_stop_sentence);
  EXPECT_EQ(conc.min_coll_freq, 3);
  EXPECT_TRUE(
      conc.conc_display_setting.Contains(TConc_display_possibilities::conc_hide_tag_file_tags));
  EXPECT_TRUE(conc.conc_display_setting.Contains(TConc_display_possibilities::conc_cut_spaces));
  EXPECT_FALSE(conc.conc_display_setting.Contains(TConc_display_possibilities::conc_hide_words));
  EXPECT_EQ(conc.Treblesort[TSortLevel::main_sort], C::cs_left1);
  EXPECT_EQ(conc.Treblesort[TSortLevel::third_sort], C::cs_filename);
  EXPECT_TRUE(conc.sort_features.boll_ascending[TSortLevel::main_sort]);
  EXPECT_EQ(conc.saved_concrec_version_number, 3);
  EXPECT_TRUE(conc.hideOptions.Contains(THideOptions::hide_section_tags));
  EXPECT_EQ(conc.characters_for_textonly_display, 60);
  EXPECT_EQ(conc.column_for_relationships_computation, 9);
}

TEST(StoredImages, KeywordAndTimeLineRecordsAtTheirOffsets) {
  TMemoryStream keywords_stream;
  // The two running-word counts sit at 1052 and 1056, the reference corpus taking the second;
  // handle byte 1 reads as each word in both.
  Image(2664)
      .Put<float>(1040, 0.000001f)
      .Put<int16_t>(1044, 3)
      .Put<int32_t>(1052, 1000)  // running words of the little text
      .Put<int32_t>(1056, 99000)
      .Put<int32_t>(1068, 7)  // max links
      .PutText(1084, u"ref.lst")
      .Put<uint8_t>(1580, 1)
      .Put<float>(1604, 1.5f)
      .PutText(1620, u"/corpus/text.txt")
      .PutText(2142, u"/corpus/bnc.lst")
      .WriteTo(keywords_stream);
  Wdef_old::VT_keywords_settings_type32 kw;
  ASSERT_TRUE(ReadRecord(keywords_stream, kw));
  EXPECT_FLOAT_EQ(kw.min_LL_P_value, 0.000001f);
  EXPECT_EQ(kw.min_freq, 3);
  EXPECT_EQ(kw.source_text_running_words[Basic_types::reference_corpus], 99000);
  EXPECT_EQ(kw.links_max_min.max_links, 7);
  EXPECT_EQ(GetFixedText(kw.source_wordlists), u"ref.lst");
  EXPECT_EQ(kw.handle_amount, Wdef_old::TKWHandlingAmount::KW_each_word_in_both);
  EXPECT_FLOAT_EQ(kw.log_ratio_threshold, 1.5f);
  EXPECT_EQ(GetFixedText(kw.source_text_filename), u"/corpus/text.txt");
  EXPECT_EQ(GetFixedText(kw.ref_corpus_wordlist_filename), u"/corpus/bnc.lst");

  // Byte-packed: day numbers at odd offsets.
  TMemoryStream line_stream;
  // The time-line record is byte-packed at 117 bytes: doubles at offsets 1 and 9, periods at 25,
  // the rate at 37 and the flag at 45.
  Image(117)
      .Put<uint8_t>(0, 4)  // years
      .Put<double>(1, 4168542.5)
      .Put<double>(9, 4168907.5)
      .Put<uint32_t>(25, 12)
      .Put<float>(37, 2.25f)
      .Put<uint8_t>(45, 1)
      .WriteTo(line_stream);
  TTimeLineDataRec line;
  ASSERT_TRUE(ReadRecord(line_stream, line));
  EXPECT_EQ(line.basis, TTimeLinePlotbase::tlpb_years);
  EXPECT_EQ(line.start_date, 4168542.5);
  EXPECT_EQ(line.finish_date, 4168907.5);
  EXPECT_EQ(line.periods, 12u);
  EXPECT_EQ(line.hitsper1000, 2.25f);
  EXPECT_TRUE(line.IsOverallOrLine1Data);
}

}  // namespace
}  // namespace Wdef
