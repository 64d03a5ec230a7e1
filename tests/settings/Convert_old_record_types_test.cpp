// Records of earlier releases read into the current layouts. Fixtures are laid
// out byte by byte at the stored offsets (ByteImage knows nothing of the
// library's records). Every reader is taken down each of its paths, on both
// sides of each version and marker threshold; cut at every length, damaged
// at every byte and mutated at random it must give false with an all-zero
// record or a whole record, never read on after the end, never crash.
#include "settings/Convert_old_record_types.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "../support/Byte_image.h"
#include "environment/Juliandateroutines.h"
#include "platform/Streams.h"
#include "settings/Wdef.h"

namespace Convert_old_record_types {
namespace {

using vt7_test::ByteImage;
using vt7_test::CountingStream;
using Wdef::GetFixedText;
using Bytes = std::vector<uint8_t>;

template <typename Rec>
Bytes BytesOf(const Rec& rec, size_t n = sizeof(Rec)) {
  Bytes b(n);
  std::memcpy(b.data(), &rec, n);
  return b;
}

template <typename Rec>
bool IsAllZero(const Rec& rec) {
  // Compares the whole record, padding and spare arrays included, so any stray byte left by a
  // reader shows up.
  const Bytes b = BytesOf(rec);
  for (uint8_t x : b)
    if (x != 0) return false;
  return true;
}

template <typename Rec>
Rec RecordFrom(const ByteImage& image) {
  // The record is filled by memset and memcpy, so it has to be trivially copyable for this to be
  // well defined.
  static_assert(std::is_trivially_copyable_v<Rec>);
  Rec rec;  // a stored form may be shorter than the record (the chosen file's 64 of 72)
  std::memset(static_cast<void*>(&rec), 0, sizeof(Rec));
  // Copies min(sizeof(Rec), image.size()) bytes. A 64-byte chosen-file image put into the 72-byte
  // record leaves the last 8 bytes zero, and a longer image is cut to the record's size.
  std::memcpy(&rec, image.bytes().data(), std::min(sizeof(Rec), image.size()));
  return rec;
}

// ---- Fixtures

// The oldest language record: Russian, code page 1251, no colours.
ByteImage OldestLanguage() {
  ByteImage b(632);
  b.U8(0, 1).I32(4, 77).I32(8, 0x0419);
  b.U8(12, 204).U8(13, 10).Short(14, "Arial");
  // Offsets 50 and 52 hold the Windows and DOS code pages; the one at 50 is also the page the
  // reader decodes the record's narrow text with.
  b.U8(47, 1).U8(49, 1).I16(50, 1251).I16(52, 866);
  b.Bytes(75, std::string(" '\0", 3));           // middle letters: space, apostrophe, zero
  b.Short(342, "abc");                           // a case table, not carried over
  b.Short(600, "\xD0\xF3\xF1\xF1\xEA\xE8\xE9");  // "Russian" in 1251
  return b;
}

// The first 32-bit language record: Greek, code page 1253.
ByteImage FirstLanguage32() {
  // The first 32-bit form has the same 1040-byte length as the current one, so only the version
  // argument or the marker byte at offset 2 can tell the reader which layout it is reading.
  ByteImage b(1040);
  b.U8(1, 1).U8(2, 1).I32(4, 0x0408);
  b.U8(8, 161).U8(9, 12).Short(10, "\xC1\xE2\xE3");  // a font name in 1253
  b.U8(43, 2).U8(44, 1).I16(46, 1253).I16(48, 737).Wide(50, u"-'");
  b.Short(201, "AB");  // upper-case table (dropped); bytes 73, 74, 84, 85 stay zero
  b.Bytes(332, "spare bytes");
  b.Wide(936, u"\u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC");
  return b;
}

// A current language record whose colours show their text.
ByteImage CurrentLanguage() {
  ByteImage b(1040);
  // Only a few fields are set; the test compares the whole record byte for byte, so every other
  // byte must stay zero too.
  b.U8(2, 1).I32(4, 0x0809).I16(46, 1252).Wide(50, u"'");
  b.U8(330, 0).U8(331, 11).Wide(332, u"Calibri");
  b.I32(544, 0x112233).I32(548, 0xFFFFFF).I32(552, 0x445566).I32(556, 0x660000);
  // Text in the reserved area at 600 checks that a current record keeps even its reserved bytes.
  b.I32(560, 3).Bytes(600, "reserved").Wide(936, u"English");
  return b;
}

ByteImage OldTextSettings() {
  ByteImage b(2500);
  b.Image(0, OldestLanguage());
  b.U8(632, 1).U8(633, 1).U8(634, 1).U8(635, 1).U8(636, 1).U8(637, 1);
  b.I16(638, '<').I16(650, '>');  // first pair of ignored tags
  b.Wide(662, u"<s>").Wide(662 + 204, u"auto");
  b.Bytes(2294, "reserved");
  return b;
}

// The version-5 layout: the first 32-bit language record and the rest as now.
ByteImage Version5TextSettings() {
  // 3028 bytes: a 1040-byte 32-bit language record followed by the rest of the current layout.
  ByteImage b(3028);
  b.Image(0, FirstLanguage32());
  b.U8(1040, 2).U8(1042, 1).Wide(1072, u"<p>").Wide(1072 + 204, u"auto").I32(2704, 77);
  b.Bytes(2708, "spare");
  return b;
}

ByteImage CurrentTextSettings() {
  ByteImage b(3028);
  b.Image(0, CurrentLanguage());
  // The byte at 1040 and later fields are set so that reading as the current form, at any of
  // versions 6, 7 and 18, must return this image unchanged.
  b.U8(1040, 1).U8(1047, 1).Wide(1072 + 204, u"manual").I32(2704, 5).Bytes(2708, "x");
  return b;
}

ByteImage OldConcordance(uint8_t show_raw_numbers = 1) {
  // 1368 bytes is the old concordance record, against 2580 for the current one.
  ByteImage b(1368);
  b.Wide(0, u"cat").Wide(162, u"dog").Wide(486, u"the");
  b.I32(648, 5).I32(652, 100).I32(656, 120).I32(660, 9999);
  b.Image(664, OldestLanguage());
  b.I16(1296, 5).I16(1298, 4).I16(1300, 3).I16(1302, 2).I16(1306, 2);
  b.U8(1314, 1).U8(1315, 1).U8(1319, 1).U8(1320, 1).U8(1322, show_raw_numbers).U8(1328, 1);
  b.U8(1329, 2).U8(1330, 3).U8(1331, 1).I16(1332, 300).U8(1337, 4).U8(1338, 6).U8(1339, 6);
  b.U8(1349, 4).I16(1350, 2).I16(1352, 5).U8(1354, 1).U8(1355, 2).U8(1362, 1);
  b.I32(1364, 12345);
  return b;
}

// The byte at 1355 is the marker the reader checks at old versions; the caller chooses it so each
// side of the threshold can be tested.
ByteImage CurrentConcordance(uint8_t byte_1355) {
  ByteImage b(2580);
  // 1704 and the fields after it lie past the old 1368-byte length; they come back only when the
  // whole 2580-byte form is read.
  b.Wide(0, u"dog").I32(652, 42).U8(1355, byte_1355).I16(1704, 5).U8(1730, 1);
  b.I32(1772, 80).I32(1788, 2).Bytes(1792, "spare");
  return b;
}

ByteImage OldMutualInfo(uint8_t first_byte = 5) {
  ByteImage b(32);
  b.U8(0, first_byte).U8(1, 2).U8(2, 1).U8(3, 1).U8(5, 1).U8(6, 1).U8(7, 1);
  // The float at 20 becomes the MI_MI minimum (3.0), the float at 24 becomes MI_max_percent (2.5),
  // and the value at 12 becomes MI_span (4).
  b.I32(12, 4).I32(16, 5).F32(20, 3.0f).F32(24, 2.5f).I16(28, 9);
  return b;
}

ByteImage CurrentMutualInfo() {
  ByteImage b(180);
  b.U8(0, 6).U8(1, 3).U8(7, 2).I32(16, 7).I32(20, 3).F32(24, 1.5f);
  b.F32(28 + 4, 2.0f).I32(96, 2).Bytes(100, "spare");
  return b;
}

ByteImage OldChosenFile() {
  // The old chosen-file record is 49 bytes; the current one is 64 on disk, inside a 72-byte record
  // in memory.
  ByteImage b(49);
  b.I32(0, 3).I16(4, -1).F64(6, 45292.0).I32(14, -2).I32(18, 10);
  b.U8(22, 1).U8(23, 1).U8(24, 0x02).Bytes(25, "twenty-four spare bytes.");
  return b;
}

// The stored folder is -(folder + 1): the default -8 reads back as folder 7, -1 as 0, and
// INT32_MIN as INT32_MAX.
ByteImage CurrentChosenFile(int32_t stored_folder = -8, double textual_date = 4100000.5) {
  ByteImage b(64);
  b.I32(0, stored_folder).I32(4, 2).F64(8, 45000.5).I64(16, 5000000000LL).I32(24, 77);
  b.U8(28, 1).U8(32, 2).U8(33, 0x05).I32(36, 3).F64(40, textual_date).I32(48, 9);
  b.Bytes(52, "resvd").I32(60, 0x01020304);
  return b;
}

ByteImage OldExtraStats(int32_t marker = 1) {
  // The int at offset 12 is the marker: below 2, negatives included, it means the old 16-byte
  // form.
  ByteImage b(16);
  b.I32(0, -5).I32(4, 2).I32(8, 1).I32(12, marker);
  return b;
}

ByteImage CurrentExtraStats() {
  ByteImage b(40);
  // Offset 12 holds 2 here, the least marker of the 40-byte current form.
  b.I64(0, 5000000000LL).I32(8, 3).I32(12, 2).Bytes(16, "reserved");
  return b;
}

ByteImage OldGridHeading() {
  ByteImage b(60);
  b.U8(0, 2).U8(1, 0x03).U8(2, 3).F32(3, 1.5f).U8(7, 2).I32(8, 0xFF).I32(12, 0xEE);
  b.U8(16, 1).U8(17, 1).U8(18, 1).U8(19, 1).I16(20, 7).I16(22, 120).U8(24, 2);
  b.U8(25, 1).U8(26, 1).U8(27, 1).U8(28, 1).U8(29, 1).U8(30, 1).U8(31, 4);
  b.I32(32, 1234).I32(36, 55);
  b.F32(40, 10).F32(44, 20).F32(48, 1).F32(52, 5.5f).F32(56, 2.25f);
  return b;
}

// Copies the first n bytes of an image; n must not exceed image.size(), or the copy reads past its
// end.
ByteImage Prefix(const ByteImage& image, size_t n) {
  ByteImage b(n);
  b.Bytes(0, std::string_view(reinterpret_cast<const char*>(image.bytes().data()), n));
  return b;
}

// ---- Reader cases: one reader, one fixture; the record comes back as bytes

struct ReaderCase {
  std::string name;
  Bytes fixture;
  // Runs the reader; gives its result and the record's bytes.
  std::function<bool(Platform::TStream&, Bytes&)> read;
};

template <typename Rec, typename Reader>
std::function<bool(Platform::TStream&, Bytes&)> Runs(Reader reader) {
  return [reader](Platform::TStream& s, Bytes& out) {
    Rec rec;
    // 0xAB rather than zero, so an all-zero result after a failed read shows that the reader
    // cleared the record itself.
    std::memset(static_cast<void*>(&rec), 0xAB, sizeof(rec));  // the reader must zero it
    const bool ok = reader(s, rec);
    // The record is returned as raw bytes so every reader case can be checked by the same
    // type-free code.
    out = BytesOf(rec);
    return ok;
  };
}

auto Language(int32_t v) {
  // Binds the layout version, so one stored image can be read as different versions in
  // AllReaderCases.
  return Runs<fixed_lang_details_rec32>([v](Platform::TStream& s, fixed_lang_details_rec32& r) {
    return Readfixed_lang_details_rec(s, r, v);
  });
}
auto Text(int32_t v) {
  return Runs<textsett_rec32>(
      [v](Platform::TStream& s, textsett_rec32& r) { return ReadInTextSettings(s, r, v); });
}
auto Concordance(int32_t v) {
  return Runs<TConcSettingsRec32>(
      [v](Platform::TStream& s, TConcSettingsRec32& r) { return ReadInConcSettRec(s, r, v); });
}
auto MutualInfo() { return Runs<TMutual_info_settings32>(TMutual_info_settings32FromStream); }
auto ChosenFile() { return Runs<TChosenFile_BaseRec>(TChosenFileRecFromStream); }
auto ExtraStats() { return Runs<TFileInfoExtraStatsRec>(ExtraStatsRecFromStream); }
// ReadOldGridHeadings gives its result through an out parameter; this wrapper turns it into the
// bool that ReaderCase expects.
auto Grid(bool with_columns) {
  return Runs<Wdef::grid_head_type32>(
      [with_columns](Platform::TStream& s, Wdef::grid_head_type32& r) {
        bool ok = false;
        ReadOldGridHeadings(s, with_columns, ok, r);
        return ok;
      });
}

// Each reader appears with at least two fixtures, one per stored form and sometimes per version;
// the hostile-input tests below run over every entry.
std::vector<ReaderCase> AllReaderCases() {
  return {
      {"oldest language, version 0", OldestLanguage().bytes(), Language(0)},
      {"32-bit language, version 0", FirstLanguage32().bytes(), Language(0)},
      {"32-bit language, version 5", FirstLanguage32().bytes(), Language(5)},
      {"current language, version 18", CurrentLanguage().bytes(), Language(18)},
      {"old text settings", OldTextSettings().bytes(), Text(0)},
      {"version-5 text settings, version 0", Version5TextSettings().bytes(), Text(0)},
      {"version-5 text settings, version 5", Version5TextSettings().bytes(), Text(5)},
      {"current text settings", CurrentTextSettings().bytes(), Text(7)},
      {"old concordance", OldConcordance().bytes(), Concordance(0)},
      {"marked current concordance", CurrentConcordance(3).bytes(), Concordance(0)},
      {"current concordance", CurrentConcordance(0).bytes(), Concordance(18)},
      {"old relationships", OldMutualInfo().bytes(), MutualInfo()},
      {"current relationships", CurrentMutualInfo().bytes(), MutualInfo()},
      {"old chosen file", OldChosenFile().bytes(), ChosenFile()},
      {"current chosen file", CurrentChosenFile().bytes(), ChosenFile()},
      {"old file statistics", OldExtraStats().bytes(), ExtraStats()},
      {"current file statistics", CurrentExtraStats().bytes(), ExtraStats()},
      {"old heading with columns", OldGridHeading().bytes(), Grid(true)},
      {"old heading without columns", Prefix(OldGridHeading(), 40).bytes(), Grid(false)},
  };
}

// Checks a byte vector, where IsAllZero checks a typed record.
bool AllZero(const Bytes& b) {
  for (uint8_t x : b)
    if (x != 0) return false;
  return true;
}

// ---- Language details

TEST(OldLanguage, OldestRecordDecodesItsTextInItsOwnCodePage) {
  CountingStream s(OldestLanguage().bytes());
  fixed_lang_details_rec32 rec;
  ASSERT_TRUE(Readfixed_lang_details_rec(s, rec, 0));
  // Exactly 632 bytes taken: the oldest layout is recognised by its zero marker byte at offset 2
  // and version 0.
  EXPECT_EQ(s.Position(), 632);
  EXPECT_TRUE(rec.allow_middles_at_right);
  EXPECT_FALSE(rec.allow_middles_at_left);
  EXPECT_FALSE(rec.is_32_version);
  EXPECT_EQ(rec.lcid, 0x0419u);
  EXPECT_EQ(rec.old_win_font.fontname_old.View(), "Arial");
  EXPECT_EQ(rec.new_win_font.charset, 204);
  EXPECT_EQ(rec.new_win_font.fontsize, 10);
  EXPECT_EQ(GetFixedText(rec.new_win_font.fontname), u"Arial");
  // The preference comes from the byte at 47, and hyphen_breaks_word from the byte at 49.
  EXPECT_EQ(rec.preference, Wdef::Tlang_preference_type::lang_instalada);
  EXPECT_TRUE(rec.hyphen_breaks_word);
  EXPECT_EQ(rec.win_codepage, 1251);
  EXPECT_EQ(rec.dos_codepage, 866);
  EXPECT_EQ(GetFixedText(rec.allowable_middle_letters), u"'");
  EXPECT_EQ(GetFixedText(rec.nome), u"\u0420\u0443\u0441\u0441\u043A\u0438\u0439");
  EXPECT_EQ(rec.cores, My_types_mini::BogStandardColours());  // it had none
  // The case table written at 342 is not carried into spare_ANSI_lowers.
  EXPECT_TRUE(IsAllZero(rec.spare_ANSI_lowers) && IsAllZero(rec.spare));
}

TEST(OldLanguage, First32BitRecordByVersionOrByItsMarker) {
  // Version 5 names this layout directly; at the other versions listed the marker byte at offset 2
  // (set to 1 in the fixture) picks it.
  for (int32_t version : {5, 0, 4, 8, 17, 19}) {
    SCOPED_TRACE(version);
    CountingStream s(FirstLanguage32().bytes());
    fixed_lang_details_rec32 rec;
    ASSERT_TRUE(Readfixed_lang_details_rec(s, rec, version));
    EXPECT_EQ(s.Position(), 1040);
    EXPECT_TRUE(rec.is_32_version);
    EXPECT_EQ(rec.lcid, 0x0408u);
    EXPECT_EQ(GetFixedText(rec.new_win_font.fontname), u"\u0391\u03B2\u03B3");
    EXPECT_EQ(rec.preference, Wdef::Tlang_preference_type::lang_rank_2);
    EXPECT_EQ(rec.win_codepage, 1253);
    EXPECT_EQ(GetFixedText(rec.allowable_middle_letters), u"-'");
    EXPECT_EQ(GetFixedText(rec.nome), u"\u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC");
    EXPECT_TRUE(IsAllZero(rec.spare_ANSI_uppers) && IsAllZero(rec.spare));
    // The 32-bit first form has no language number; the reader leaves it zero.
    EXPECT_EQ(rec.language_number, 0);
    EXPECT_EQ(rec.cores, My_types_mini::BogStandardColours());
  }
}

TEST(OldLanguage, CurrentVersionsReadTheRecordAsItStands) {
  for (int32_t version : {6, 7, 18}) {
    SCOPED_TRACE(version);
    CountingStream s(CurrentLanguage().bytes());
    fixed_lang_details_rec32 rec;
    ASSERT_TRUE(Readfixed_lang_details_rec(s, rec, version));
    // At versions 6 and above the current record is read unchanged, colours and reserved bytes
    // included.
    EXPECT_EQ(BytesOf(rec), CurrentLanguage().bytes());
  }
  // The marker byte decides for other versions: any non-zero byte is set.
  ByteImage marked = OldestLanguage();
  marked.U8(2, 0x80);
  std::vector<uint8_t> longer = marked.bytes();
  // Padding to 1040 gives the reader room for the larger form; it must then take all 1040 bytes
  // because the marker is set.
  longer.resize(1040);
  CountingStream s(longer);
  fixed_lang_details_rec32 rec;
  ASSERT_TRUE(Readfixed_lang_details_rec(s, rec, 0));
  EXPECT_EQ(s.Position(), 1040);
  // A current record read at an old version, with a marker of 0: all 632
  // bytes of the oldest form are needed, and 632 are taken.
  CountingStream cut(Prefix(OldestLanguage(), 631).bytes());
  // With the marker at 0 the reader needs all 632 bytes of the oldest form; 631 is one short, so
  // it must fail and leave the record zeroed.
  EXPECT_FALSE(Readfixed_lang_details_rec(cut, rec, 0));
  EXPECT_TRUE(IsAllZero(rec));
}

// ---- Text settings

TEST(OldTextSettingsReader, OldRecordConverted) {
  CountingStream s(OldTextSettings().bytes());
  textsett_rec32 rec;
  ASSERT_TRUE(ReadInTextSettings(s, rec, 0));
  EXPECT_EQ(s.Position(), 2500);
  CountingStream lang(OldestLanguage().bytes());
  fixed_lang_details_rec32 language;
  ASSERT_TRUE(Readfixed_lang_details_rec(lang, language, 0));
  // The language part of old text settings converts exactly as a standalone oldest language record
  // does.
  EXPECT_EQ(BytesOf(rec.language_info), BytesOf(language));
  EXPECT_EQ(rec.tag_treatment, Wdef::TWordListTagTreatment::wltt_tags_as_prefix);
  EXPECT_TRUE(rec.must_use_Unicode);
  EXPECT_FALSE(rec.RequirePrecomposedCharacters);  // the old spare3 is not carried over
  EXPECT_TRUE(rec.using_SGML && rec.clear_default_markup && rec.numbers_included);
  EXPECT_EQ(rec.ignore_tags[Wdef::tag_on][0], u'<');
  EXPECT_EQ(rec.ignore_tags[Wdef::tag_off][0], u'>');
  EXPECT_EQ(GetFixedText(rec.standard_markers[14].marker), u"<s>");
  EXPECT_TRUE(rec.standard_markers[15].auto_process);
  EXPECT_FALSE(rec.standard_markers[14].auto_process);
  // max_texts did not exist in the old form, so it stays zero.
  EXPECT_EQ(rec.max_texts, 0);
}

TEST(OldTextSettingsReader, Version5LayoutByVersionOrByItsZeros) {
  for (int32_t version : {5, 0, 8}) {
    SCOPED_TRACE(version);
    CountingStream s(Version5TextSettings().bytes());
    textsett_rec32 rec;
    ASSERT_TRUE(ReadInTextSettings(s, rec, version));
    EXPECT_EQ(s.Position(), 3028);
    EXPECT_TRUE(rec.language_info.is_32_version);
    // The Greek name widened from offset 936 has 8 characters.
    EXPECT_EQ(GetFixedText(rec.language_info.nome).size(), 8u);
    EXPECT_EQ(rec.tag_treatment, Wdef::TWordListTagTreatment::wltt_list_tags_only);
    EXPECT_TRUE(rec.RequirePrecomposedCharacters);
    EXPECT_TRUE(rec.standard_markers[15].auto_process);
    EXPECT_EQ(rec.max_texts, 77);
  }
  // One of the four bytes set: the old 2500-byte form after all.
  for (size_t at : {73, 74, 84, 85}) {
    SCOPED_TRACE(at);
    ByteImage b = Version5TextSettings();
    // Any one non-zero byte among the four makes the version-0 reader treat the image as the old
    // 2500-byte form, so it stops at 2500 and does not set is_32_version.
    b.U8(at, 'z');
    CountingStream s(b.bytes());
    textsett_rec32 rec;
    ASSERT_TRUE(ReadInTextSettings(s, rec, 0));
    EXPECT_EQ(s.Position(), 2500);
    EXPECT_FALSE(rec.language_info.is_32_version);
    EXPECT_EQ(rec.max_texts, 0);
  }
}

TEST(OldTextSettingsReader, CurrentVersionsReadAsItStands) {
  for (int32_t version : {6, 7, 18}) {
    CountingStream s(CurrentTextSettings().bytes());
    textsett_rec32 rec;
    ASSERT_TRUE(ReadInTextSettings(s, rec, version));
    // Current text settings come back byte for byte at versions 6, 7 and 18.
    EXPECT_EQ(BytesOf(rec), CurrentTextSettings().bytes());
  }
}

// ---- Concordance settings

TEST(OldConcordanceReader, OldRecordMovesItsRunAndNegatesRawNumbers) {
  CountingStream s(OldConcordance().bytes());
  TConcSettingsRec32 rec;
  ASSERT_TRUE(ReadInConcSettRec(s, rec, 0));
  EXPECT_EQ(s.Position(), 1368);
  EXPECT_EQ(GetFixedText(rec.concordance_word), u"cat");
  EXPECT_EQ(GetFixedText(rec.exclusion_word), u"dog");
  EXPECT_EQ(GetFixedText(rec.concordance_context_word), u"the");
  EXPECT_EQ(rec.entries_wanted_per_sw, 5);
  // 9999 from offset 660 moves into run_words_processed; the other numbers of the run are not
  // asserted.
  EXPECT_EQ(rec.run_words_processed, 9999);
  EXPECT_TRUE(IsAllZero(rec.spare_language_details));
  EXPECT_EQ(rec.colloc_horizons.to_left, 5);
  EXPECT_EQ(rec.context_horizons.to_right, 2);
  EXPECT_EQ(rec.cluster_settings.to_left, 2);
  EXPECT_TRUE(rec.spare_plot_computed);
  EXPECT_FALSE(rec.spare_trim_textfile_output);  // old with_tagcontext dropped
  EXPECT_TRUE(rec.show_tag_descriptions);
  EXPECT_FALSE(rec.show_percents_not_raw_numbers);
  EXPECT_TRUE(rec.with_context);
  EXPECT_EQ(rec.min_coll_len, 3);
  EXPECT_FALSE(rec.SW_padded);  // old SW_has_defined_tags dropped
  EXPECT_EQ(rec.characters_to_save_on_disk, 300);
  // The sort byte is mapped into the new Treblesort's main level.
  EXPECT_EQ(rec.Treblesort[Wdef::TSortLevel::main_sort], Wdef::concordance_sort_type::cs_left1);
  EXPECT_EQ(rec.cluster_n_max, 5);
  EXPECT_EQ(rec.saved_concrec_version_number, 2);
  EXPECT_TRUE(rec.merge_sws_for_collocs);
  EXPECT_EQ(rec.characters_for_textonly_display, 60);
  EXPECT_EQ(rec.tag_string_only_on_number, 0);
  EXPECT_EQ(rec.context_exact_gap_required, 0);
  EXPECT_TRUE(IsAllZero(rec.spare));  // spare_int4 not carried over

  CountingStream s0(OldConcordance(0).bytes());
  ASSERT_TRUE(ReadInConcSettRec(s0, rec, 0));
  // The same fixture with the stored flag at 0 reads back as true, confirming the inversion.
  EXPECT_TRUE(rec.show_percents_not_raw_numbers);
}

TEST(OldConcordanceReader, Byte1355DecidesAtOldVersionsAndNeverAtCurrentOnes) {
  struct Case {
    uint8_t marker;
    int32_t version;
    bool whole;
  };
  // At versions 0 and 4 the byte at 1355 decides: 3 and 255 select the 2580-byte form and 2 the
  // 1368-byte one. At version 5 and above the version decides, so a byte of 2 or 0 still reads
  // whole.
  const Case cases[] = {{3, 0, true}, {255, 0, true}, {2, 0, false}, {3, 4, true},
                        {2, 5, true}, {0, 6, true},   {0, 7, true},  {0, 18, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.marker) << " at version " << c.version);
    const ByteImage image = CurrentConcordance(c.marker);
    CountingStream s(image.bytes());
    TConcSettingsRec32 rec;
    ASSERT_TRUE(ReadInConcSettRec(s, rec, c.version));
    EXPECT_EQ(s.Position(), c.whole ? 2580 : 1368);
    // When the old path is taken the record must differ from the image, since the reader converts
    // rather than copies.
    EXPECT_EQ(BytesOf(rec) == image.bytes(), c.whole);
  }
}

// ---- Relationship settings

TEST(OldRelationships, FirstByteBelowSixIsConverted) {
  // A first byte of 0 and of 5 both lie below the threshold of 6 and both take the 32-byte path.
  for (uint8_t first : {0, 5}) {
    CountingStream s(OldMutualInfo(first).bytes());
    TMutual_info_settings32 rec;
    ASSERT_TRUE(TMutual_info_settings32FromStream(s, rec));
    EXPECT_EQ(s.Position(), 32);
    EXPECT_EQ(static_cast<int>(rec.spare_stop), 0);
    EXPECT_EQ(rec.stop_at, Wdef::Tcollocates_stop_at_type::coll_stop_sentence);
    EXPECT_TRUE(rec.omit_left_right_matches && rec.omit_numbers && rec.two_way);
    EXPECT_FALSE(rec.show_pairs_twice);
    EXPECT_TRUE(rec.recompute_total_tokens);
    EXPECT_EQ(static_cast<int>(rec.MIStopListOption), 0);  // old spare7 not carried over
    EXPECT_EQ(rec.MI_span, 4);
    EXPECT_EQ(rec.spare_MI_min_freq, 0);
    EXPECT_EQ(rec.MI_max_percent, 2.5f);
    for (int i = 0; i < Wdef::kMutualInfoStats; ++i) {
      const auto stat = static_cast<Wdef::TMutualInfoStats>(i);
      // Only MI_MI gets its stored minimum (3.0); every other statistic gets -999999.0.
      EXPECT_EQ(rec.minima[stat], stat == Wdef::TMutualInfoStats::MI_MI ? 3.0f : -999999.0f);
    }
    EXPECT_EQ(rec.MI_min_texts, 1);
  }
}

TEST(OldRelationships, FirstByteSixOrMoreIsReadWhole) {
  // 255 checks that the top value is read as the current form too.
  for (uint8_t first : {6, 7, 255}) {
    ByteImage image = CurrentMutualInfo();
    image.U8(0, first);
    CountingStream s(image.bytes());
    TMutual_info_settings32 rec;
    ASSERT_TRUE(TMutual_info_settings32FromStream(s, rec));
    EXPECT_EQ(BytesOf(rec), image.bytes());
  }
}

TEST(OldRelationships, WritersKeepTheFormsApart) {
  // The current form is written with a first byte of at least 6.
  TMutual_info_settings32 rec = RecordFrom<TMutual_info_settings32>(CurrentMutualInfo());
  // Whatever spare_stop holds, the writer puts 6 in byte 0, so a reader can always tell the
  // current form from the old one.
  rec.spare_stop = Wdef::Tcollocates_stop_at_type::coll_stop_none;
  Platform::TMemoryStream s;
  ASSERT_TRUE(TMutual_info_settings32ToStream(s, rec));
  EXPECT_EQ(s.Memory()[0], 6);
  s.SetPosition(0);
  TMutual_info_settings32 back;
  ASSERT_TRUE(TMutual_info_settings32FromStream(s, back));
  EXPECT_EQ(back.MI_span, 7);
  EXPECT_EQ(back.MI_min_texts, 2);

  // The old form written back carries the six flags and the four numbers.
  const Wdef_old::TMutual_info_settings_old old = TMutual_info_settingsOldFrom32(back);
  EXPECT_EQ(static_cast<int>(old.spare_stop), 0);
  EXPECT_EQ(old.stop_at, Wdef::Tcollocates_stop_at_type::coll_stop_paragraph);
  EXPECT_EQ(old.span, 7);
  EXPECT_EQ(old.min_freq, 3);
  EXPECT_EQ(old.max_percent, 1.5f);
  EXPECT_EQ(old.min_mutual_info, 2.0f);
}

TEST(OldRelationships, EntryConversion) {
  ByteImage b(72);
  b.I32(0, 4).I32(4, 10).I32(8, 20).I32(12, 5).I32(16, 2).F32(20, 99.0f);
  // Six floats, 1.0 to 6.0, at offsets 32 to 52 feed the new scores array; MI_Dice gets the first,
  // MI_T_Score the sixth, and MI_Log_Ratio, which has no old slot, stays 0.
  for (int i = 0; i < 6; ++i) b.F32(32 + 4 * size_t(i), float(i + 1));
  b.I32(56, 111).I32(60, 222);
  const Wdef::TMutualInfo_recFeb2016 rec =
      TMutual_info_Rec32FromOld(RecordFrom<Wdef_old::TMutualInfo_recOld>(b));
  EXPECT_EQ(rec.n_files, 4);
  EXPECT_EQ(rec.joint, 5);
  EXPECT_EQ(rec.scores[Wdef::TMutualInfoStats::MI_Dice], 1.0f);
  EXPECT_EQ(rec.scores[Wdef::TMutualInfoStats::MI_T_Score], 6.0f);
  EXPECT_EQ(rec.scores[Wdef::TMutualInfoStats::MI_Log_Ratio], 0.0f);
  EXPECT_EQ(rec.w1, 111u);
  EXPECT_EQ(rec.w2, 222u);
  EXPECT_TRUE(IsAllZero(rec.spare));
}

// ---- Chosen files

TEST(OldChosenFiles, OldRecordWidenedAndGivenTheDayNumberOfItsDate) {
  CountingStream s(OldChosenFile().bytes());
  TChosenFile_BaseRec rec;
  ASSERT_TRUE(TChosenFileRecFromStream(s, rec));
  EXPECT_EQ(s.Position(), 49);
  EXPECT_EQ(rec.FolderData, 3);
  EXPECT_EQ(rec.Zip_Num, -1);
  EXPECT_EQ(rec.Date, 45292.0);
  EXPECT_EQ(rec.Size, -2);
  EXPECT_EQ(rec.Words, 10);
  EXPECT_TRUE(rec.encrypted);
  EXPECT_EQ(rec.Wanted, Wdef::TFileWantedType::cf_wanted);
  EXPECT_EQ(rec.KindOfFile.Mask(), 0x02u);
  // The reader fills the day number from the stored date 45292.0, since the old form has none.
  EXPECT_EQ(rec.TextualDateAndTime, 4103901.5);
  EXPECT_EQ(rec.version, 0);
  EXPECT_TRUE(IsAllZero(rec.spare));
}

TEST(OldChosenFiles, CurrentRecordTurnsItsStoredFolderBack) {
  struct Case {
    int32_t stored, folder;
  };
  // INT32_MIN maps to INT32_MAX, the one stored value with no negative folder to pair with.
  for (const Case c : {Case{-8, 7}, Case{-1, 0}, Case{INT32_MIN, INT32_MAX}}) {
    SCOPED_TRACE(c.stored);
    CountingStream s(CurrentChosenFile(c.stored).bytes());
    TChosenFile_BaseRec rec;
    ASSERT_TRUE(TChosenFileRecFromStream(s, rec));
    EXPECT_EQ(s.Position(), 64);
    EXPECT_EQ(rec.FolderData, c.folder);
    EXPECT_EQ(rec.Size, 5000000000LL);
    // A non-zero stored textual date wins over anything derived from Date.
    EXPECT_EQ(rec.TextualDateAndTime, 4100000.5);  // kept
    EXPECT_EQ(rec.hits, 9);
    EXPECT_EQ(rec.version, 3);
  }
  CountingStream s(CurrentChosenFile(-1, 0.0).bytes());
  TChosenFile_BaseRec rec;
  ASSERT_TRUE(TChosenFileRecFromStream(s, rec));
  // When the stored day number is 0.0, the reader derives it from Date, here 45000.5.
  EXPECT_EQ(rec.TextualDateAndTime, Juliandateroutines::DateTimeToJulianAddingConst(45000.5));
  EXPECT_NE(rec.TextualDateAndTime, 0.0);

  // A date that is no date leaves no day number.
  ByteImage nan_date = OldChosenFile();
  // A NaN date gives a day number of 0.0 rather than a derived value.
  nan_date.F64(6, std::nan(""));
  CountingStream n(nan_date.bytes());
  ASSERT_TRUE(TChosenFileRecFromStream(n, rec));
  EXPECT_EQ(rec.TextualDateAndTime, 0.0);
}

TEST(OldChosenFiles, WriterStoresMinusNPlusOneAndRefusesNegativeFolders) {
  TChosenFile_BaseRec rec = RecordFrom<TChosenFile_BaseRec>(CurrentChosenFile(-8));
  rec.FolderData = 7;
  Platform::TMemoryStream s;
  ASSERT_TRUE(TChosenFileRecToStream(s, rec));
  // Folder 7 is written as -(7 + 1) = -8, so the output matches the fixture byte for byte.
  EXPECT_EQ(Bytes(s.Memory(), s.Memory() + s.Size()), CurrentChosenFile(-8).bytes());
  rec.FolderData = INT32_MAX;
  // Empties the stream, so the second write starts again at offset 0.
  s.SetSize(0);
  ASSERT_TRUE(TChosenFileRecToStream(s, rec));
  int32_t stored;
  std::memcpy(&stored, s.Memory(), 4);
  EXPECT_EQ(stored, INT32_MIN);
  rec.FolderData = -1;
  Platform::TMemoryStream refused;
  // A negative folder has no stored form; the writer refuses it and writes no bytes.
  EXPECT_FALSE(TChosenFileRecToStream(refused, rec));
  EXPECT_EQ(refused.Size(), 0);
}

// ---- File statistics

TEST(OldFileStatistics, MarkerBelowTwoIsTheOldForm) {
  CountingStream s(OldExtraStats(1).bytes());
  TFileInfoExtraStatsRec rec;
  ASSERT_TRUE(ExtraStatsRecFromStream(s, rec));
  EXPECT_EQ(s.Position(), 16);
  EXPECT_EQ(rec.total_bytes, -5);
  EXPECT_EQ(rec.zips_added, 2);
  // The old form's marker 1 stays as the record's version.
  EXPECT_EQ(rec.version, 1);

  for (int32_t marker : {2, 3, INT32_MAX}) {
    ByteImage image = CurrentExtraStats();
    image.I32(12, marker);
    CountingStream c(image.bytes());
    ASSERT_TRUE(ExtraStatsRecFromStream(c, rec));
    // With a marker of 2 or more, the 40 bytes come back unchanged.
    EXPECT_EQ(BytesOf(rec), image.bytes());
  }
  // A negative marker is the old form too.
  CountingStream negative(OldExtraStats(INT32_MIN).bytes());
  ASSERT_TRUE(ExtraStatsRecFromStream(negative, rec));
  EXPECT_EQ(negative.Position(), 16);
}

// ---- Grid headings

TEST(OldGridHeadings, ConvertedWithAndWithoutColumnData) {
  CountingStream s(OldGridHeading().bytes());
  Wdef::grid_head_type32 h;
  bool ok = false;
  ReadOldGridHeadings(s, true, ok, h);
  ASSERT_TRUE(ok);
  EXPECT_EQ(s.Position(), 60);
  EXPECT_EQ(h.alignment, Wdef::TVTAlignment::right_aligned);
  EXPECT_EQ(h.typefaces.Mask(), 0x03u);
  EXPECT_EQ(h.editable, Wdef::editable_type::tanto_faz);
  EXPECT_EQ(h.minimum, 1.5f);
  EXPECT_EQ(h.decimals, 2);
  // The old colour values at 8 and 12 (0xFF and 0xEE) are not carried over; both fields read back
  // as zero.
  EXPECT_EQ(h.vestigial_TextColour, 0);
  EXPECT_EQ(h.user_specified_background, 0);
  EXPECT_TRUE(h.allow_case_change && h.extra_computed && h.numerical && h.heading_visible);
  EXPECT_EQ(h.original_column, 7);
  EXPECT_EQ(h.pixel_width96, 120);
  EXPECT_EQ(h.output_case, Wdef::TOutput_results_case::lower_case_output);
  EXPECT_FALSE(h.SpareB4);
  // The byte at 16 set in the old record does not turn on this flag.
  EXPECT_FALSE(h.may_have_old_data_unsafe);
  EXPECT_EQ(h.previous_decimals, 1);
  EXPECT_TRUE(h.wordwrap && h.has_custom_heading && h.percent_data);
  EXPECT_EQ(h.version, 4);
  EXPECT_EQ(h.HelpContext, 1234);
  EXPECT_EQ(h.localization_number, 55);
  using D = Wdef::TBaseDescriptivesSet;
  EXPECT_EQ(h.column_data.descriptives[D::gc_total], 10.0f);
  EXPECT_EQ(h.column_data.descriptives[D::gc_sd], 2.25f);
  EXPECT_EQ(h.column_data.descriptives[D::gc_1], 0.0f);
  EXPECT_EQ(h.span, Wdef::TConcordance_span_type::span_R51);

  CountingStream s40(OldGridHeading().bytes());
  // The same image read without column data stops after 40 bytes and leaves every descriptive at
  // zero.
  ReadOldGridHeadings(s40, false, ok, h);
  ASSERT_TRUE(ok);
  EXPECT_EQ(s40.Position(), 40);
  for (float d : h.column_data.descriptives.items) EXPECT_EQ(d, 0.0f);
  EXPECT_EQ(static_cast<int>(h.span), 101);
}

// ---- Key-word settings

ByteImage KeyWordsV5() {
  ByteImage b(2256);
  ByteImage language = OldestLanguage();
  // Code page 1252 replaces 1251 so the name written at 600 decodes as plain English.
  language.I16(50, 1252).Short(600, "English");
  b.Image(0, language).F32(632, 0.05f).I16(636, 3).I32(640, 500).I32(644, 1000);
  // The short string at 652 is the old v5 field that is not asserted anywhere.
  b.I32(648, 2000000).Short(652, "useless").U8(1164, 1).U8(1165, 1).U8(1171, 1).U8(1172, 1);
  b.U8(1173, 1).U8(1174, 1).I32(1176, 20).U8(1180, 1).U8(1181, 1).I32(1184, 5).I32(1188, 60);
  b.Wide(1212, u"a.txt").Wide(1734, u"bnc.lst");
  return b;
}

ByteImage KeyWordsV4() {
  ByteImage b(1212);
  ByteImage language = OldestLanguage();
  language.I16(50, 1252);
  b.Image(0, language).F32(632, 6.63f).I16(636, 2).I32(640, 300).I32(644, 10);
  b.Short(652, "caf\xE9.txt").Short(908, "ref.lst").U8(1164, 1).U8(1171, 1).U8(1172, 1);
  b.U8(1174, 1).I32(1176, 15).U8(1181, 1).I32(1184, 4);
  return b;
}

TEST(OldKeyWords, Version5GetsTheLinkDefaults) {
  const auto rec = VT_keywords_settings_type32FromV5OLd(
      RecordFrom<Wdef_old::VT_keywords_settings_type_old>(KeyWordsV5()));
  EXPECT_EQ(GetFixedText(rec.settings_language.nome), u"English");
  EXPECT_EQ(rec.settings_language.cores, My_types_mini::BogStandardColours());
  EXPECT_EQ(rec.min_LL_P_value, 0.05f);
  EXPECT_EQ(rec.min_freq, 3);
  EXPECT_EQ(rec.max_wanted, 500);
  EXPECT_EQ(rec.source_text_running_words.items[1], 2000000);
  EXPECT_TRUE(rec.exclude_negatives && rec.plot_computed && rec.links_computed);
  EXPECT_EQ(rec.handle_amount, Wdef_old::TKWHandlingAmount::KW_each_word_in_both);
  const auto& l = rec.links_max_min;
  EXPECT_EQ(std::vector<int32_t>({l.min_cluster_freq, l.min_linked_KW_types, l.max_links,
                                  l.min_strength, l.min_span, l.max_span}),
            std::vector<int32_t>({3, 1, 20, 3, 1, 5}));
  EXPECT_TRUE(rec.multiple_source_texts && rec.full_lemma_processing);
  EXPECT_EQ(rec.version_number, 5);
  EXPECT_EQ(rec.percent_little_wds_found_in_rc, 60);
  // keyness_proc is dropped, so spare_keyness_proc stays zero.
  EXPECT_EQ(static_cast<int>(rec.spare_keyness_proc), 0);  // keyness_proc not carried over
  EXPECT_EQ(GetFixedText(rec.source_text_filename), u"a.txt");
  EXPECT_EQ(GetFixedText(rec.ref_corpus_wordlist_filename), u"bnc.lst");
}

TEST(OldKeyWords, Version4DecodesItsFileNames) {
  const auto rec = VT_keywords_settings_type32FromV4(
      RecordFrom<Wdef_old::VT4_keywords_settings_type>(KeyWordsV4()));
  EXPECT_EQ(rec.min_LL_P_value, 6.63f);
  EXPECT_EQ(rec.min_freq, 2);
  EXPECT_EQ(rec.handle_amount, Wdef_old::TKWHandlingAmount::KW_each_word_in_little);
  EXPECT_EQ(rec.links_max_min.max_links, 15);
  EXPECT_EQ(rec.links_max_min.min_cluster_freq, 0);
  EXPECT_EQ(rec.links_max_min.max_span, 0);
  EXPECT_TRUE(rec.links_computed && rec.full_lemma_processing && rec.exclude_negatives);
  EXPECT_FALSE(rec.plot_computed);
  EXPECT_EQ(rec.version_number, 4);
  EXPECT_EQ(rec.percent_little_wds_found_in_rc, 0);
  EXPECT_EQ(GetFixedText(rec.source_text_filename), u"caf\u00E9.txt");
  EXPECT_EQ(GetFixedText(rec.ref_corpus_wordlist_filename), u"ref.lst");
}

TEST(OldKeyWords, ShortStringLengthsAreClampedToTheirCapacity) {
  ByteImage b = KeyWordsV4();
  // 0xFF length bytes exceed both capacities; the converter must clamp them rather than read past
  // the field.
  b.U8(14, 0xFF).U8(600, 0xFF);  // font name (capacity 32) and name (31)
  const auto rec =
      VT_keywords_settings_type32FromV4(RecordFrom<Wdef_old::VT4_keywords_settings_type>(b));
  // Clamped to 32, the font name still yields only "Arial", because the rest of the field is zero.
  EXPECT_EQ(GetFixedText(rec.settings_language.new_win_font.fontname).size(), 5u);  // "Arial"
  EXPECT_LE(GetFixedText(rec.settings_language.nome).size(), 31u);
}

// ---- Round trips

template <typename Rec>
Bytes WrittenAndReadBack(const Rec& rec, std::function<bool(Platform::TStream&, Rec&)> read) {
  // Writes with the generic Wdef::WriteRecord and rewinds, so the given reader sees the record as
  // a current file would hold it.
  Platform::TMemoryStream s;
  EXPECT_TRUE(Wdef::WriteRecord(s, rec));
  s.SetPosition(0);
  Rec back;
  // EXPECT rather than ASSERT, so the bytes are still returned and the caller's comparison reports
  // the difference.
  EXPECT_TRUE(read(s, back));
  return BytesOf(back);
}

TEST(RoundTrips, OldFormsConvertedWriteCurrentAndReadBackEqual) {
  {
    CountingStream s(OldTextSettings().bytes());
    textsett_rec32 rec;
    ASSERT_TRUE(ReadInTextSettings(s, rec, 0));
    EXPECT_EQ(WrittenAndReadBack<textsett_rec32>(
                  rec, [](auto& st, auto& r) { return ReadInTextSettings(st, r, 18); }),
              BytesOf(rec));
  }
  {
    CountingStream s(OldestLanguage().bytes());
    fixed_lang_details_rec32 rec;
    ASSERT_TRUE(Readfixed_lang_details_rec(s, rec, 0));
    EXPECT_EQ(WrittenAndReadBack<fixed_lang_details_rec32>(
                  rec, [](auto& st, auto& r) { return Readfixed_lang_details_rec(st, r, 18); }),
              BytesOf(rec));
  }
  {
    CountingStream s(OldConcordance().bytes());
    TConcSettingsRec32 rec;
    ASSERT_TRUE(ReadInConcSettRec(s, rec, 0));
    EXPECT_EQ(WrittenAndReadBack<TConcSettingsRec32>(
                  rec, [](auto& st, auto& r) { return ReadInConcSettRec(st, r, 18); }),
              BytesOf(rec));
  }
  {
    CountingStream s(OldMutualInfo().bytes());
    TMutual_info_settings32 rec;
    ASSERT_TRUE(TMutual_info_settings32FromStream(s, rec));
    Platform::TMemoryStream out;
    ASSERT_TRUE(TMutual_info_settings32ToStream(out, rec));
    out.SetPosition(0);
    TMutual_info_settings32 back;
    ASSERT_TRUE(TMutual_info_settings32FromStream(out, back));
    // The writer puts its marker 6 in the first byte, spare_stop; the expected record is given the
    // same value before comparison.
    rec.spare_stop = static_cast<Wdef::Tcollocates_stop_at_type>(6);  // the writer's marker
    EXPECT_EQ(BytesOf(back), BytesOf(rec));
  }
  {
    CountingStream s(OldChosenFile().bytes());
    TChosenFile_BaseRec rec;
    ASSERT_TRUE(TChosenFileRecFromStream(s, rec));
    Platform::TMemoryStream out;
    ASSERT_TRUE(TChosenFileRecToStream(out, rec));
    // The old 49-byte form is written back as the 64-byte current form.
    EXPECT_EQ(out.Size(), 64);
    out.SetPosition(0);
    TChosenFile_BaseRec back;
    ASSERT_TRUE(TChosenFileRecFromStream(out, back));
    // Only 64 bytes are compared, as the in-memory record has 8 more bytes than are ever written.
    EXPECT_EQ(BytesOf(back, 64), BytesOf(rec, 64));
  }
  {
    CountingStream s(OldExtraStats().bytes());
    TFileInfoExtraStatsRec rec;
    ASSERT_TRUE(ExtraStatsRecFromStream(s, rec));
    Platform::TMemoryStream out;
    ASSERT_TRUE(ExtraStatsRecToStream(out, rec));
    out.SetPosition(0);
    TFileInfoExtraStatsRec back;
    ASSERT_TRUE(ExtraStatsRecFromStream(out, back));
    // The writer stamps the current form's version 2 over the old marker 1.
    rec.version = 2;  // the current form's least version
    EXPECT_EQ(BytesOf(back), BytesOf(rec));
  }
  {
    const auto rec = VT_keywords_settings_type32FromV5OLd(
        RecordFrom<Wdef_old::VT_keywords_settings_type_old>(KeyWordsV5()));
    EXPECT_EQ(WrittenAndReadBack<Wdef_old::VT_keywords_settings_type32>(
                  rec, [](auto& st, auto& r) { return Wdef::ReadRecord(st, r); }),
              BytesOf(rec));
  }
}

TEST(RoundTrips, CurrentFormsKeepEveryByteReservedOnesIncluded) {
  // Each fixture has text in its reserved or spare bytes, so a reader that cleared them would fail
  // here.
  const std::pair<Bytes, std::function<bool(Platform::TStream&, Bytes&)>> cases[] = {
      {CurrentLanguage().bytes(), Language(18)},        {CurrentTextSettings().bytes(), Text(18)},
      {CurrentConcordance(0).bytes(), Concordance(18)}, {CurrentMutualInfo().bytes(), MutualInfo()},
      {CurrentExtraStats().bytes(), ExtraStats()},
  };
  for (const auto& [fixture, read] : cases) {
    CountingStream s(fixture);
    Bytes rec;
    ASSERT_TRUE(read(s, rec));
    EXPECT_EQ(rec, fixture);
  }
  CountingStream s(CurrentChosenFile().bytes());
  TChosenFile_BaseRec rec;
  ASSERT_TRUE(TChosenFileRecFromStream(s, rec));
  Platform::TMemoryStream out;
  ASSERT_TRUE(TChosenFileRecToStream(out, rec));
  // The chosen-file reader and writer together must reproduce the 64 bytes, including the stored
  // folder -8 and the reserved text.
  EXPECT_EQ(Bytes(out.Memory(), out.Memory() + out.Size()), CurrentChosenFile().bytes());
}

// ---- Hostile input

TEST(HostileRecords, EveryCutGivesFalseAndAZeroRecordAndStopsAtTheEnd) {
  for (const ReaderCase& c : AllReaderCases()) {
    SCOPED_TRACE(c.name);
    // Every length from 0 up to one byte short of the fixture, so each length check inside every
    // reader's paths is reached.
    for (size_t n = 0; n < c.fixture.size(); ++n) {
      CountingStream s(Bytes(c.fixture.begin(), c.fixture.begin() + ptrdiff_t(n)));
      Bytes rec;
      ASSERT_FALSE(c.read(s, rec)) << "cut at " << n;
      ASSERT_TRUE(AllZero(rec)) << "cut at " << n;
      // After a short read the reader must stop at once; CountingStream counts any read attempted
      // after that.
      ASSERT_EQ(s.reads_after_short(), 0) << "cut at " << n;
      ASSERT_LE(s.delivered(), 2 * n);  // a look-ahead, then the read it chose
    }
    // Whole, with bytes after it: true, and nothing read past the record.
    Bytes longer = c.fixture;
    // 3000 bytes of 0x5A after the record; the reader must take exactly the record's length and
    // leave the rest.
    longer.resize(longer.size() + 3000, 0x5A);
    CountingStream s(longer);
    Bytes rec;
    ASSERT_TRUE(c.read(s, rec));
    EXPECT_EQ(s.Position(), int64_t(c.fixture.size()));
  }
}

// A reader's outcome on damaged bytes: true, or false with an all-zero record.
void ExpectSoundOutcome(const ReaderCase& c, const Bytes& bytes) {
  CountingStream s(bytes);
  Bytes rec;
  // A true result is allowed with any content; only a false one must leave the record all zero.
  if (!c.read(s, rec)) {
    ASSERT_TRUE(AllZero(rec));
  }
  // Checked whatever the outcome, so even a successful read may not retry after a short read.
  ASSERT_EQ(s.reads_after_short(), 0);
}

TEST(HostileRecords, EveryByteSetToEachExtremeValue) {
  for (const ReaderCase& c : AllReaderCases()) {
    SCOPED_TRACE(c.name);
    for (size_t at = 0; at < c.fixture.size(); ++at) {
      // 0x00, 0x7F, 0x80 and 0xFF cover zero, the largest and smallest signed byte, and all bits
      // set, which probe sign and threshold checks such as a first byte below 6 or a marker below
      // 2.
      for (uint8_t value : {0x00, 0x7F, 0x80, 0xFF}) {
        Bytes damaged = c.fixture;
        damaged[at] = value;
        ExpectSoundOutcome(c, damaged);
      }
    }
  }
}

TEST(HostileRecords, SeededRandomMutationsPerReader) {
  const std::vector<ReaderCase> cases = AllReaderCases();
  // A fixed seed makes the mutations the same on every run, so a failure can be reproduced.
  std::mt19937 random(20261213);
  constexpr int kMutationsPerReader = 100000;
  // Every reader has at least two fixtures, so each reader gets at least
  // kMutationsPerReader mutations.
  const int per_case = kMutationsPerReader / 2;
  for (const ReaderCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (int i = 0; i < per_case; ++i) {
      Bytes bytes = c.fixture;
      // One to eight bytes are overwritten at random positions in each mutation.
      const int changes = 1 + int(random() % 8);
      for (int k = 0; k < changes; ++k) bytes[random() % bytes.size()] = uint8_t(random());
      // One time in four the image is also cut to a random length from 0 up to its whole size.
      if (random() % 4 == 0) bytes.resize(random() % (bytes.size() + 1));
      if (random() % 8 == 0)
        for (int k = int(random() % 64); k > 0; --k) bytes.push_back(uint8_t(random()));
      ExpectSoundOutcome(c, bytes);
      // Stops at the first fatal failure, so one broken reader does not flood the log with
      // thousands of repeats.
      if (HasFatalFailure()) return;
    }
  }
}

}  // namespace
}  // namespace Convert_old_record_types
