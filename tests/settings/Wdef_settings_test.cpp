/*
 * Checks the settings module with table-driven gtest cases, each built from fresh zeroed records
 * so that no case depends on another. The groups move from fixed-size storage (wide text fields
 * cut at capacity less one, length-prefixed short strings, byte-backed bools) to start-up defaults
 * and the corrections AfterRead makes to records just read. Later groups cover conversions between
 * sort keys, spans and statistic names, and the typed string forms of markup pairs, control
 * characters and text selection rules. BytesOf lets several checks compare whole records byte by
 * byte, so field order, size and padding count, not only the values read back.
 */
#include "settings/Wdef_settings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "settings/Wdef_old.h"

namespace Wdef {
namespace {

using My_types_mini::TMy_typeface;

// Copies an object's raw bytes so whole records can be compared, padding included; memcpy of this
// kind is only meaningful for the trivially copyable records used here.
template <typename T>
std::vector<uint8_t> BytesOf(const T& value) {
  std::vector<uint8_t> bytes(sizeof(T));
  std::memcpy(bytes.data(), &value, sizeof(T));
  return bytes;
}

// ---- Storage blocks

TEST(FixedText, SetCutsAtCapacityLessOneAndZeroFills) {
  // The field holds 11 units and keeps at most 10. "012345678" fills units 0 to 8, and the emoji's
  // two-unit pair would need units 9 and 10, so the pair is dropped whole rather than split. With
  // eight digits the pair takes units 8 and 9 and fits.
  struct Case {
    std::u16string text;
    std::u16string stored;
  } cases[] = {
      {u"", u""},
      {u"abc", u"abc"},
      {u"0123456789", u"0123456789"},                  // exactly capacity - 1
      {u"0123456789AB", u"0123456789"},                // cut
      {u"012345678\U0001F600", u"012345678"},          // the pair would straddle the cut
      {u"01234567\U0001F600", u"01234567\U0001F600"},  // the pair fits
  };
  for (const Case& c : cases) {
    tenwidechar field;
    // Because of this fill, the zero checks below prove that SetFixedText clears every unit past
    // the stored text, not just the one after it.
    field.fill(u'x');  // earlier contents must not survive
    SetFixedText(field, c.text);
    EXPECT_EQ(GetFixedText(field), c.stored);
    // Walks from the stored length to the end, so for "abc" units 3 to 10 must all be zero.
    for (size_t i = c.stored.size(); i < field.size(); ++i) EXPECT_EQ(field[i], 0) << i;
  }
}

TEST(FixedText, GetStopsAtFirstZeroOrCapacity) {
  tenwidechar field{};
  field[0] = u'a';
  field[2] = u'b';
  // The zero at index 1 ends the text, so the 'b' after the gap is never returned.
  EXPECT_EQ(GetFixedText(field), u"a");
  field.fill(u'z');  // a damaged field without terminator
  // With no zero anywhere, reading stops at the field's 11 units instead of running past the
  // array.
  EXPECT_EQ(GetFixedText(field), std::u16string(11, u'z'));
}

TEST(ShortStrings, LengthByteIsClampedBothWays) {
  ShortString<4> s{};
  s.Assign("abcdef");
  // Assign cuts "abcdef" to the 4-byte capacity and stores that cut length.
  EXPECT_EQ(s.length, 4);
  EXPECT_EQ(s.View(), "abcd");
  s.length = 200;  // a hostile file
  // View clamps a length byte above capacity to 4, so a damaged length cannot read beyond the
  // block.
  EXPECT_EQ(s.View(), "abcd");
  s.Assign("x");
  // The block is exactly the length byte plus four data bytes, and the "bcd" left by the earlier
  // Assign is cleared to zero.
  EXPECT_EQ(BytesOf(s), (std::vector<uint8_t>{1, 'x', 0, 0, 0}));
}

TEST(StoredBools, AnyNonZeroByteReadsTrueAndWritesAreZeroOrOne) {
  StoredBool b{};
  EXPECT_FALSE(b);
  // Reading treats any nonzero byte as true, while writes store only 1 or 0.
  b.value = 0x80;
  EXPECT_TRUE(b);
  b = true;
  EXPECT_EQ(b.value, 1);
  b = false;
  EXPECT_EQ(b.value, 0);
}

// ---- Defaults

TEST(DefaultColours, ByteExact) {
  // Pins the whole in-memory image of each default record, so a change in field order, size or
  // padding fails here even if accessor values stay the same.
  EXPECT_EQ(BytesOf(My_types_mini::BogStandardColoursAndTypeface()),
            (std::vector<uint8_t>{0x00, 0x00, 0x00, 0,    0xFF, 0xFF, 0xFF, 0, 0xFF, 0xFF,
                                  0xFF, 0,    0x00, 0x00, 0x66, 0,    0,    0, 0,    0}));
  EXPECT_EQ(BytesOf(My_types_mini::StyleSearchColoursAndTypeface()),
            (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0,    0x80, 0x00, 0x00, 0, 0x80, 0x00,
                                  0x00, 0,    0xFF, 0xFF, 0xFF, 0,    1,    1, 0,    0}));
  const auto style = My_types_mini::StyleSearchColoursAndTypeface();
  // Checks the typeface sets through Contains too, so the byte check agrees with the set's own
  // view of which styles are on.
  EXPECT_TRUE(style.highlight_typeface.Contains(TMy_typeface::tf_bold));
  EXPECT_FALSE(style.default_typeface.Contains(TMy_typeface::tf_italics));
}

TEST(DefaultSwitches, ValuesAtStart) {
  // These are process-wide globals, so the checks hold only while no earlier test in the same
  // process has changed them.
  EXPECT_TRUE(whole_word_search && mask_wanted && autosearch_confirm);
  EXPECT_FALSE(digraph_sorting || go_now || indexing_wordlist || no_check_exit || reverse_sorting);
  EXPECT_FALSE(Global_in_heading || Global_batch_mode);
  EXPECT_EQ(Global_LowestJumpTo, 0);
  EXPECT_TRUE(Global_user_ReadWrite_folder.empty() && Global_FailureMessage.empty());
  EXPECT_EQ(default_tag_translation_starter, u'&');
  EXPECT_EQ(default_tag_switch_off, u'/');
  EXPECT_EQ(maths_functions[TMathsFunctions::mf_pi], u"(pi)");
  EXPECT_EQ(maths_functions[TMathsFunctions::mf_RelativeCumulative], u"RelC");
  EXPECT_EQ(maths_functions[TMathsFunctions::mf_Absolute], u"Abs");
  // The first code-page entry maps to 0; the named entries map to their own numbers.
  EXPECT_EQ(win_codepages[Wincodepage_types::nao_precisa], 0);
  EXPECT_EQ(win_codepages[Wincodepage_types::_1250_CEurope], 1250);
  EXPECT_EQ(win_codepages[Wincodepage_types::_1258_Vietnamese], 1258);
  EXPECT_EQ(win_codepages[Wincodepage_types::_874_Thai], 874);
  EXPECT_EQ(win_codepages[Wincodepage_types::_950TradChineseBig5], 950);
}

TEST(Fonts, SetARecFontnameKeepsAtMostOneHundredCharacters) {
  fixed_character_format_rec32 font{};
  font.charset = 1;
  font.fontsize = 12;
  // A 120-unit name keeps only its first 100 units.
  SetARecFontname(font, std::u16string(120, u'F'));
  EXPECT_EQ(GetFixedText(font.fontname), std::u16string(100, u'F'));
  SetARecFontname(font, u"Arial");
  EXPECT_EQ(GetFixedText(font.fontname), u"Arial");
  EXPECT_EQ(font.fontname[5], 0);
  // Index 99 held an 'F' from the long name, so a zero here proves that writing a shorter name
  // clears the whole tail.
  EXPECT_EQ(font.fontname[99], 0);  // the longer name is gone
  EXPECT_EQ(font.charset, 1);
  // Only the name changes; the other font fields keep the values set before.
  EXPECT_EQ(font.fontsize, 12);
}

// ---- Corrections after reading

TEST(AfterReading, LanguageColoursThatHideTextBecomeStandard) {
  fixed_lang_details_rec32 lang{};
  // The first and third entries are equal, which the test name treats as colours that hide the
  // text, so AfterRead replaces the whole block with the standard colours.
  lang.cores = {{0x123456, 0, 0x123456, 0}};
  AfterRead(lang);
  EXPECT_EQ(lang.cores, My_types_mini::BogStandardColours());

  // A difference of one between the first and third entries is enough for the colours to be kept.
  lang.cores = {{0x000001, 0, 0x000002, 0}};  // visible: kept
  AfterRead(lang);
  EXPECT_EQ(lang.cores, (My_types_mini::TMyCanvasColourRec{{1, 0, 2, 0}}));
}

TEST(AfterReading, AutoMarkerOfSegment15SetsAutoProcessWhateverWasStored) {
  // AfterRead sets segment 15's auto_process to whether its marker is exactly "auto". A stored 1
  // next to "Auto", "autox" or an empty marker becomes false, and a stored 0 next to "auto"
  // becomes true.
  struct Case {
    std::u16string marker;
    uint8_t stored_flag;
    bool expected;
  } cases[] = {
      {u"auto", 0, true},   {u"auto", 1, true}, {u"Auto", 1, false},
      {u"autox", 1, false}, {u"", 1, false},    {u"<h1>", 0, false},
  };
  for (const Case& c : cases) {
    textsett_rec32 settings{};
    SetFixedText(settings.standard_markers[15].marker, c.marker);
    settings.standard_markers[15].auto_process.value = c.stored_flag;
    // Segment 16 gets the same marker with a zero flag and must stay false.
    SetFixedText(settings.standard_markers[16].marker, u"auto");  // only segment 15 counts
    AfterRead(settings);
    EXPECT_EQ(bool(settings.standard_markers[15].auto_process), c.expected) << int(c.stored_flag);
    EXPECT_FALSE(settings.standard_markers[16].auto_process);
  }
}

TEST(AfterReading, TextAndKeywordSettingsCorrectTheirLanguage) {
  textsett_rec32 text{};
  AfterRead(text);  // all-zero colours hide the text
  EXPECT_EQ(text.language_info.cores, My_types_mini::BogStandardColours());
  // The keyword settings record comes from the older header, yet its language block is corrected
  // in the same way.
  Wdef_old::VT_keywords_settings_type32 keywords{};
  AfterRead(keywords);
  EXPECT_EQ(keywords.settings_language.cores, My_types_mini::BogStandardColours());
}

TEST(LanguageList, OutOfRangeGetsYieldZeroAndSetsAreIgnored) {
  TFixedLangDetailsList list;
  fixed_lang_details_rec32 english{};
  english.lcid = 0x0809;
  SetFixedText(english.nome, u"English");
  list.Add(english);
  fixed_lang_details_rec32 greek = english;
  greek.lcid = 0x0408;
  // Index 0 exists, so Greek replaces English there. Indexes 1 and -1 lie past either end and must
  // leave the one entry as it was.
  list.SetALang(0, greek);
  list.SetALang(1, english);
  list.SetALang(-1, english);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.GetALang(0).lcid, 0x0408u);
  const fixed_lang_details_rec32 zero{};
  // Every out-of-range index, whether negative, one past the end or far beyond, returns a record
  // equal byte for byte to a zeroed one.
  for (int i : {-1, 1, 100}) EXPECT_EQ(BytesOf(list.GetALang(i)), BytesOf(zero)) << i;
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

// ---- Sorts and spans

TEST(ConcordanceSorts, DefaultKeysAndNames) {
  treble_sort_type sort{};
  SetConcSortToDefault(sort);
  // The comparison also fixes the record's size: three sort keys of one byte each.
  EXPECT_EQ(BytesOf(sort), (std::vector<uint8_t>{4, 6, 6}));
  EXPECT_EQ(sort_str_arr(concordance_sort_type::cs_left5), u"L5");
  EXPECT_EQ(sort_str_arr(concordance_sort_type::cs_centre), u"Centre");
  EXPECT_EQ(sort_str_arr(concordance_sort_type::cs_file_percent), u"File %");
  EXPECT_EQ(sort_str_arr(concordance_sort_type::cs_word_rarity), u"Contextual frequency");
  EXPECT_EQ(sort_str_arr(concordance_sort_type::cs_byte_position), u"position in file");
  // An ordinal with no name gives an empty string instead of failing.
  EXPECT_EQ(sort_str_arr(static_cast<concordance_sort_type>(31)), u"");
}

TEST(Spans, CollocSpanCountsFromTheCentreAndStaysInRange) {
  using S = TConcordance_span_type;
  // CollocSpan counts outward from the centre. A left of 5 gives L05 and a right of 5 gives R05,
  // while 0 gives Centre. Values are clamped to L50 and R51, so 80 and 300 land there. A negative
  // count crosses to the other side: a left of -3 gives R03 and a right of -60 gives L50.
  struct Case {
    int16_t left, right;
    S leftmost, rightmost;
  } cases[] = {
      {5, 5, S::span_L05, S::span_R05},    {0, 0, S::span_Centre, S::span_Centre},
      {50, 51, S::span_L50, S::span_R51},  {80, 300, S::span_L50, S::span_R51},  // beyond the line
      {-3, -60, S::span_R03, S::span_L50},
  };
  for (const Case& c : cases) {
    const Tdouble_colloc_span_type span = CollocSpan({c.left, c.right});
    EXPECT_EQ(span.leftmost, c.leftmost) << c.left;
    EXPECT_EQ(span.rightmost, c.rightmost) << c.right;
  }
}

TEST(Spans, SortKeysAndNames) {
  using C = concordance_sort_type;
  using S = TConcordance_span_type;
  EXPECT_EQ(SortSpanFromSort(C::cs_left5), S::span_L05);
  EXPECT_EQ(SortSpanFromSort(C::cs_centre), S::span_Centre);
  EXPECT_EQ(SortSpanFromSort(C::cs_right1), S::span_R01);
  EXPECT_EQ(SortSpanFromSort(C::cs_right5), S::span_R05);
  // Sort keys with no position in the line, such as file name or byte position, map to the centre.
  EXPECT_EQ(SortSpanFromSort(C::cs_filename), S::span_Centre);
  EXPECT_EQ(SortSpanFromSort(C::cs_byte_position), S::span_Centre);

  // Ordinals run from L50 at 0 to Centre at 50 to R50 at 100. For example, 45 is 50 - 45 = 5 to
  // the left, giving "L5". Any ordinal above 100 is shown as "Centre".
  struct Case {
    int ordinal;
    std::u16string text;
  } cases[] = {{0, u"L50"}, {45, u"L5"},   {49, u"L1"},      {50, u"Centre"},
               {51, u"R1"}, {100, u"R50"}, {101, u"Centre"}, {255, u"Centre"}};
  for (const Case& c : cases)
    EXPECT_EQ(ConcordanceSpanStr(static_cast<S>(c.ordinal)), c.text) << c.ordinal;
}

// ---- Relationships

TEST(Relationships, StatisticNames) {
  EXPECT_EQ(MutualInfoChoices(TMutualInfoStats::MI_Dice), u"Dice coefficient");
  EXPECT_EQ(MutualInfoChoices(TMutualInfoStats::MI_MI), u"Specific Mutual Information");
  EXPECT_EQ(MutualInfoChoices(TMutualInfoStats::MI_log_likelihood), u"Log likelihood");
  EXPECT_EQ(MutualInfoChoices(TMutualInfoStats::MI_Log_Ratio), u"Log ratio");
}

TEST(Relationships, ThresholdTests) {
  using M = TMutualInfoStats;
  // Scores: Dice 0.5, MI 3, MI3 9, others 0.
  TRelationshipArray scores{};
  scores[M::MI_Dice] = 0.5f;
  scores[M::MI_MI] = 3.0f;
  scores[M::MI_MI3] = 9.0f;
  struct Active {
    M stat;
    float threshold;
  };
  struct Case {
    const char* name;
    bool all_procedures, all_words;
    std::vector<Active> active;
    bool expected;
  } cases[] = {
      {"all: every active one passes", true, false, {{M::MI_MI, 3}, {M::MI_MI3, 8}}, true},
      {"all: one fails", true, false, {{M::MI_MI, 3}, {M::MI_MI3, 10}}, false},
      {"all: none active", true, false, {}, false},
      {"first passing one", false, false, {{M::MI_MI, 2}, {M::MI_MI3, 99}}, true},
      {"first active fails, stop", false, false, {{M::MI_Dice, 1}, {M::MI_MI, 2}}, false},
      {"first fails, go on", false, true, {{M::MI_Dice, 1}, {M::MI_MI, 2}}, true},
      {"all fail, go on", false, true, {{M::MI_Dice, 1}, {M::MI_MI, 4}}, false},
      {"none active", false, false, {}, false},
  };
  for (const Case& c : cases) {
    TConcgramMutualChecks checks;
    checks.test_all_procedures = c.all_procedures;
    checks.test_all_words = c.all_words;
    // Only the listed statistics are switched on; every other one keeps a fresh
    // TConcgramMutualChecks default.
    for (const Active& a : c.active) checks.proc_settings[a.stat] = {true, a.threshold};
    EXPECT_EQ(PassesRelationshipThresholdTests(checks, scores), c.expected) << c.name;
  }
}

// ---- String forms

TEST(MarkupPairs, StringFormBothWays) {
  const TIgnore_tag_type tags = StringToIgnoreTag_Type(u"<*>,[*]");
  EXPECT_EQ(tags[tag_on][0], u'<');
  EXPECT_EQ(tags[tag_off][0], u'>');
  EXPECT_EQ(tags[tag_on][1], u'[');
  EXPECT_EQ(tags[tag_off][1], u']');
  // Unused slots up to the sixth stay zero on both sides.
  for (int i = 2; i < 6; ++i) EXPECT_TRUE(tags[tag_on][i] == 0 && tags[tag_off][i] == 0);
  EXPECT_EQ(IgnoreTag_TypeToString(tags), u"<*>,[*]");

  // Typed text loses blanks and control characters and splits at commas. Each piece keeps only its
  // first and last character, and a single character both opens and closes. Empty pieces are
  // skipped, and a seventh pair lands in the sixth slot, replacing "k*l" with "m*n".
  struct Case {
    std::u16string typed;
    std::u16string written;
  } cases[] = {
      {u"", u""},
      {u" < * > ,\t[*]\r\n", u"<*>,[*]"},  // blanks and control characters go
      {u"<abc>", u"<*>"},                  // first and last character
      {u"|", u"|*|"},                      // one character opens and closes
      {u"<*>,,{*}", u"<*>,{*}"},           // an empty piece is an unusable pair
      {u"a*b,c*d,e*f,g*h,i*j,k*l,m*n", u"a*b,c*d,e*f,g*h,i*j,m*n"},  // the sixth is overwritten
  };
  for (const Case& c : cases)
    EXPECT_EQ(IgnoreTag_TypeToString(StringToIgnoreTag_Type(c.typed)), c.written)
        << std::string(c.typed.begin(), c.typed.end());

  TIgnore_tag_type half{};
  half[tag_on][0] = u'<';  // no closing character: not usable
  half[tag_on][1] = u'{';
  half[tag_off][1] = u'}';
  // A slot with an opener but no closer is left out when written back, so only the braces pair
  // appears.
  EXPECT_EQ(IgnoreTag_TypeToString(half), u"{*}");
}

TEST(TypedControlCharacters, EncodedAndShownAgain) {
  struct Case {
    std::u16string typed;
    std::u16string encoded;
  } cases[] = {
      {u"a*b?c#d",
       u"a\x1D"
       u"b\x1C"
       u"c\x1B"
       u"d"},
      {u"*ab*", u"*ab*"},        // first and last stay
      {u"a\"*\"b", u"a\"*\"b"},  // quoted
      {u"a\"*b", u"a\"*b"},      // quote before
      {u"a*\"b", u"a*\"b"},      // quote after
      {u"x<Enter>y<Tab>z", u"x\r\ny\tz"},
      {u"a*<Enter>", u"a\x1D\r\n"},  // not last before the line break is made
      {u"", u""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EncodedCRLFTAB(c.typed), c.encoded) << std::string(c.typed.begin(), c.typed.end());
  }
  // Maps the control units back to their typed wildcards, and CR LF and tab back to <Enter> and
  // <Tab>, so encoding and then decoding gives back the typed text.
  EXPECT_EQ(EncodedCRLFTABToReadableStr(u"a\x1D"
                                        u"b\x1C"
                                        u"c\x1B"
                                        u"d\r\ne\tf"),
            u"a*b?c#d<Enter>e<Tab>f");
  EXPECT_EQ(EncodedCRLFTABToReadableStr(EncodedCRLFTAB(u"one*two<Enter>three")),
            u"one*two<Enter>three");
}

TEST(TextSelectionRules, StringFormBothWays) {
  const TSelectTextFile_RecW rec = StringToTSelectTextFile_RecW(u"<title*>");
  // The text before the first wildcard becomes seekStart, and length_of_seek is its length, 6 for
  // "<title".
  EXPECT_EQ(GetFixedText(rec.seekStart), u"<title");
  EXPECT_EQ(GetFixedText(rec.seek_wilds), u"\x1D");
  EXPECT_EQ(GetFixedText(rec.seekEnd), u">");
  EXPECT_EQ(rec.length_of_seek, 6);
  EXPECT_TRUE(rec.contains_wildcard);
  // A true flag is stored as exactly 1.
  EXPECT_EQ(rec.contains_wildcard.value, 1);
  EXPECT_EQ(rec.ato_necessario, text_select_type::incluir_and);
  EXPECT_EQ(TSelectTextFile_RecWToString(rec), u"<title*>");

  struct Case {
    std::u16string typed;
    std::u16string start, wilds, end, back;
  } cases[] = {
      {u"plain", u"plain", u"", u"", u"plain"},
      {u"a~b^c*d?e#f", u"a", u"\x1F\x1E\x1D\x1C\x1B", u"bcdef", u"a~^*?#bcdef"},
      {u"a\"*\"b", u"a*b", u"", u"", u"a*b"},  // a quoted wildcard is literal
      {u"", u"", u"", u"", u""},
      {std::u16string(90, u'x') + u"*y", std::u16string(80, u'x'), u"\x1D", u"y",
       std::u16string(80, u'x') + u"*y"},
  };
  for (const Case& c : cases) {
    const TSelectTextFile_RecW r = StringToTSelectTextFile_RecW(c.typed);
    const std::string name(c.typed.begin(), c.typed.end());
    EXPECT_EQ(GetFixedText(r.seekStart), c.start) << name;
    EXPECT_EQ(GetFixedText(r.seek_wilds), c.wilds) << name;
    EXPECT_EQ(GetFixedText(r.seekEnd), c.end) << name;
    EXPECT_EQ(r.length_of_seek, int32_t(c.start.size())) << name;
    EXPECT_EQ(bool(r.contains_wildcard), !c.wilds.empty()) << name;
    EXPECT_EQ(TSelectTextFile_RecWToString(r), c.back) << name;
  }
  // An empty rule is an all-zero record.
  const TSelectTextFile_RecW empty = StringToTSelectTextFile_RecW(u"");
  // The record contains no padding left over from the conversion: an empty rule leaves every byte
  // zero.
  EXPECT_EQ(BytesOf(empty), std::vector<uint8_t>(sizeof(TSelectTextFile_RecW), 0));
}

}  // namespace
}  // namespace Wdef
