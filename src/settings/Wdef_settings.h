// The tools' settings records, the enumerations and sets they use, their
// defaults, conversions and string forms, and the process-wide switches of
// the suite.
//
// Every record here is a file format: result and settings files hold it byte
// for byte (little-endian, natural alignment, every gap a named zero field),
// and files written by older releases must keep reading. A record is
// zero-filled before it is built or read (`T rec{}` or ZeroFill); booleans
// are StoredBool, enumerations one byte, sets bit masks, fixed text UTF-16
// arrays with a terminating zero. Fields named spare... are reserved: written
// as they stand, never interpreted. Wdef_layout_checks.h asserts every size
// and offset. In-memory companions (TLangFilenameAndRTL, TGeneralPlotArray,
// TConcgramMutualChecks, ...) hold strings and are never written raw.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Bare_assemb_types.h"
#include "core/Basic_types.h"
#include "platform/Enum_set.h"
#include "search/Wdef_search_word.h"
#include "settings/My_types_mini_colours.h"
#include "settings/Wdef_mini.h"
#include "settings/Wdef_storage.h"

namespace Wdef {

using Bare_assemb_types::ANSILower_or_upperStr_type;
using Basic_types::eightychar;
using Basic_types::eightywidechar;
using Basic_types::fiftywidechar;
using Basic_types::hundredwidechar;
using Basic_types::maxpathwidechar;
using Basic_types::ninety_ninewidechar;
using Basic_types::tenwidechar;
using Basic_types::thirtywidechar;
using Basic_types::twohundred22widechar;
using My_types_mini::TMyCanvasColourRec;
using My_types_mini::TMyCanvasColourRecAndTypeface;
using My_types_mini::Ttypeface_Set;
using Wdef_mini::TConcordance_span_type;
using Wdef_mini::Tdouble_colloc_span_type;

// One typed search line of at most 80 characters.
using search_word_type32 = eightywidechar;

// ---- Fonts

struct fixed_character_format_rec32 {
  uint8_t charset;
  uint8_t fontsize;
  hundredwidechar fontname;
};

// The 8-bit era font, kept inside the language record.
struct old_fixed_character_format_rec {
  uint8_t charset_old;
  uint8_t fontsize_old;
  ShortString<32> fontname_old;
};

// Zero-fills fontname and copies at most 100 characters of name into it.
void SetARecFontname(fixed_character_format_rec32& fontrec, std::u16string_view name);

// ---- Language details

enum class Tlang_preference_type : uint8_t {
  lang_nao_instalada,
  lang_instalada,
  lang_rank_2,
  lang_a_preferida,
};

struct fixed_lang_details_rec32 {
  StoredBool allow_middles_at_right;
  StoredBool allow_middles_at_left;
  StoredBool is_32_version;  // every record written sets it: zero marks the oldest layout
  std::array<uint8_t, 1> pad_3;
  uint32_t lcid;
  old_fixed_character_format_rec old_win_font;
  Tlang_preference_type preference;
  StoredBool custom_language;
  StoredBool hyphen_breaks_word;
  uint16_t win_codepage;
  uint16_t dos_codepage;
  tenwidechar allowable_middle_letters;
  ANSILower_or_upperStr_type spare_ANSI_lowers;
  ANSILower_or_upperStr_type spare_ANSI_uppers;
  fixed_character_format_rec32 new_win_font;
  std::array<uint8_t, 2> pad_534;
  int32_t custom_sort_string_number;
  std::array<uint8_t, 4> spare_Bools;
  TMyCanvasColourRec cores;
  int32_t language_number;
  int32_t spare_hits;
  std::array<uint8_t, 12> spare_ints;
  std::array<uint8_t, 356> spare;
  fiftywidechar nome;
  std::array<uint8_t, 2> pad_1038;
};
// Colours that hide the text are replaced by the standard ones.
void AfterRead(fixed_lang_details_rec32& rec);

using TarrayOfFixed_lang_details_rec32 = std::vector<fixed_lang_details_rec32>;

// In memory only.
struct TLangFilenameAndRTL {
  bool IsRTL = false;
  fixed_lang_details_rec32 language{};
  TMyCanvasColourRec spare_cores{};
  std::u16string filename;
};

// An owning list of language records, one copy per holder.
struct TFixedLangDetailsHolder {
  fixed_lang_details_rec32 rec{};
};

class TFixedLangDetailsList {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  void Add(const fixed_lang_details_rec32& rec);
  // Item i, or an all-zero record when i is not an index of the list.
  fixed_lang_details_rec32 GetALang(int i) const;
  // Overwrites item i; an index outside the list is ignored.
  void SetALang(int i, const fixed_lang_details_rec32& rec);
  void Clear() { items_.clear(); }

 private:
  std::vector<std::unique_ptr<TFixedLangDetailsHolder>> items_;
};

// ---- Text settings

enum class TWordListTagTreatment : uint8_t { wltt_none, wltt_tags_as_prefix, wltt_list_tags_only };

// Segment markers are indexed by their codes 14 to 21.
using text_segments_type = int;
constexpr text_segments_type kFirstTextSegment = 14;
constexpr text_segments_type kLastTextSegment = 21;
constexpr int kTextSegments = kLastTextSegment - kFirstTextSegment + 1;
// The segment whose marker "auto" asks for automatic processing.
constexpr text_segments_type kAutoProcessedSegment = 15;

struct text_segment_rec {
  ninety_ninewidechar marker;  // at most 99 characters
  StoredBool spare;
  StoredBool auto_process;
  StoredBool has_wildcards;
  std::array<uint8_t, 1> pad_203;
};

struct standard_text_markers_type {
  std::array<text_segment_rec, kTextSegments> entries;

  // Requires: kFirstTextSegment <= segment <= kLastTextSegment.
  text_segment_rec& operator[](text_segments_type segment) {
    return entries[segment - kFirstTextSegment];
  }
  const text_segment_rec& operator[](text_segments_type segment) const {
    return entries[segment - kFirstTextSegment];
  }
};

struct textsett_rec32 {
  fixed_lang_details_rec32 language_info;
  TWordListTagTreatment tag_treatment;
  StoredBool must_use_Unicode;
  StoredBool RequirePrecomposedCharacters;
  StoredBool handle_International_System_of_Units_numbers;
  StoredBool spare5;
  StoredBool using_SGML;
  StoredBool clear_default_markup;
  StoredBool numbers_included;
  TIgnore_tag_type ignore_tags;
  standard_text_markers_type standard_markers;
  int32_t max_texts;
  std::array<uint8_t, 320> spare;
};
// The language record's correction, then auto_process of segment 15 is set
// exactly when its marker reads "auto".
void AfterRead(textsett_rec32& rec);

// ---- Concordance settings

struct Tdouble_smallint_type {
  int16_t to_left;
  int16_t to_right;
};

struct cluster_rec_type {
  int16_t spare;
  int16_t to_left;
  int16_t to_right;
  int16_t min_freq;
  StoredBool case_sensitive;
  std::array<uint8_t, 1> pad_9;
};

enum class TSortLevel : uint8_t { main_sort, second_sort, third_sort };
constexpr int kSortLevels = 3;
using TSortWantedType = EnumArray<TSortLevel, StoredBool, kSortLevels>;

enum class concordance_sort_type : uint8_t {
  cs_left5,
  cs_left4,
  cs_left3,
  cs_left2,
  cs_left1,
  cs_centre,
  cs_right1,
  cs_right2,
  cs_right3,
  cs_right4,
  cs_right5,
  cs_context_word_position,
  cs_set,
  cs_filename,
  cs_textdate,
  cs_by_tag,
  cs_by_tag_distance,
  cs_file_percent,
  cs_word_number,
  cs_sentence_number,
  cs_sentence_position,
  cs_paragraph_number,
  cs_paragraph_position,
  cs_heading_number,
  cs_heading_position,
  cs_section_number,
  cs_section_position,
  cs_word_rarity,
  cs_highlighted_collocate,
  cs_whole_line,
  cs_byte_position,
};
constexpr int kConcordanceSortKinds = 31;
using treble_sort_type = EnumArray<TSortLevel, concordance_sort_type, kSortLevels>;

struct T3SortFeatures {
  TSortWantedType case_sensitive;
  TSortWantedType boll_ascending;
  TSortWantedType spare_Wanted;
};

struct TConcordance_Sort_and_Wanted_type {
  treble_sort_type TrebleSort;
  TSortWantedType Wanted;
};

enum class concordance_view_mode_type : uint8_t { cv_unlimited, cv_sentence, cv_paragraph };

enum class TConc_display_possibilities : uint8_t {
  conc_hide_tag_file_tags,
  conc_hide_words,
  conc_cut_spaces,
  conc_sentence_only,
  conc_tag_string_only,
};
using TConc_display = Platform::EnumSet<TConc_display_possibilities, 1>;

enum class THideOptions : uint8_t {
  hide_empty_tags,
  hide_sentence_tags,
  hide_paragraph_tags,
  hide_heading_tags,
  hide_section_tags,
};
using THideOptionsSet = Platform::EnumSet<THideOptions, 1>;

enum class Tcollocates_stop_at_type : uint8_t {
  coll_stop_none,
  coll_stop_punctuation,
  coll_stop_sentence,
  coll_stop_paragraph,
  coll_stop_heading,
  coll_stop_section,
  coll_stop_text,
};

enum class TMutualInfoStats : uint8_t {
  MI_Dice,
  MI_MI,
  MI_MI3,
  MI_Z,
  MI_log_likelihood,
  MI_T_Score,
  MI_Log_Ratio,
};
constexpr int kMutualInfoStats = 7;
using TMutualInfoProcArray = EnumArray<TMutualInfoStats, float, kMutualInfoStats>;
using TRelationshipArray = TMutualInfoProcArray;

struct TConcSettingsRec32 {
  search_word_type32 concordance_word;
  search_word_type32 exclusion_word;
  search_word_type32 spare_tag_context_word;
  search_word_type32 concordance_context_word;
  int32_t entries_wanted_per_sw;
  int32_t entries;
  int32_t original_entries;
  int32_t run_words_processed;
  int16_t tag_string_only_on_number;
  int16_t tag_string_only_off_number;
  int32_t context_exact_gap_required;
  std::array<uint8_t, 1032> spare_language_details;
  Tdouble_smallint_type colloc_horizons;
  Tdouble_smallint_type context_horizons;
  cluster_rec_type cluster_settings;
  tag_on_off_type spare_text_format;
  StoredBool spare_plot_computed;
  StoredBool spare_Clusters_computed;
  StoredBool spare_Patterns_computed;
  StoredBool spare_collocates_computed;
  StoredBool spare_trim_textfile_output;
  StoredBool show_tag_descriptions;
  StoredBool spare_Association_computed;
  StoredBool show_percents_not_raw_numbers;
  StoredBool collocates_use_stoplist;
  StoredBool file_based;
  StoredBool blanking;
  StoredBool with_collocates;
  StoredBool with_exclusion;
  StoredBool with_context;
  Tcollocates_stop_at_type collocates_stop_at;
  uint8_t min_coll_len;
  StoredBool SW_padded;
  uint16_t characters_to_save_on_disk;
  uint16_t min_coll_freq;
  TConc_display conc_display_setting;
  treble_sort_type Treblesort;
  T3SortFeatures sort_features;
  Tcollocates_stop_at_type context_stop_at;
  int16_t cluster_n_min;
  int16_t cluster_n_max;
  TMutualInfoStats spare_RelationshipsProc;
  uint8_t saved_concrec_version_number;  // below 3 at offset 1355 marks the old layout
  uint8_t tags_to_show_in_context;
  uint8_t min_colloc_texts;
  THideOptionsSet hideOptions;
  StoredBool ignore_conc_text_stats;
  StoredBool show_full_filename_path;
  StoredBool skip_punctuation;
  StoredBool merge_sws_for_collocs;
  std::array<uint8_t, 1> pad_1771;
  int32_t characters_for_textonly_display;
  StoredBool auto_lemmatise_collocs;
  StoredBool there_are_lemmatised_collocs;
  StoredBool collocates_case_sensitive;
  StoredBool spare_timeline_computed;
  StoredBool show_colloc_0Freq;
  StoredBool stoplist_on_sw_too;
  StoredBool plotFilesBeforeSWs;
  StoredBool known_whether_SWs_contain_tags;
  int32_t avoid_hits_within_X_words;
  int32_t column_for_relationships_computation;
  std::array<uint8_t, 788> spare;
};
using pConcSettingsRec32 = TConcSettingsRec32*;

// The three keys become cs_left1, cs_right1, cs_right1.
void SetConcSortToDefault(treble_sort_type& sort);
// The display name of a sort key: "L5" ... "position in file".
std::u16string sort_str_arr(concordance_sort_type sort);

// ---- Span positions

// leftmost = 50 - to_left, rightmost = 50 + to_right, kept within the span
// positions (a horizon beyond 50 words gives the outermost position).
Tdouble_colloc_span_type CollocSpan(Tdouble_smallint_type horizons);
// cs_left5 ... cs_right5 give span_L05 ... span_R05; a key that names no
// position in the line gives span_Centre.
TConcordance_span_type SortSpanFromSort(concordance_sort_type sort);
// "L" and 50 - ordinal left of centre, "R" and ordinal - 50 for 51 to 100,
// "Centre" otherwise.
std::u16string ConcordanceSpanStr(TConcordance_span_type span);

// ---- Relationship (mutual-information) settings

enum class TMIStopListOptions : uint8_t {
  MIS_none,
  mis_filter_word1,
  mis_filter_word2,
  mis_filter_both_words,
};

struct TMutual_info_settings32 {
  Tcollocates_stop_at_type spare_stop;
  Tcollocates_stop_at_type stop_at;
  StoredBool omit_left_right_matches;
  StoredBool omit_numbers;
  StoredBool show_pairs_twice;
  StoredBool recompute_total_tokens;
  StoredBool two_way;
  TMIStopListOptions MIStopListOption;
  StoredBool use_OR_for_minima;
  std::array<uint8_t, 7> spareb;
  int32_t MI_span;
  int32_t spare_MI_min_freq;
  float MI_max_percent;
  TMutualInfoProcArray minima;
  std::array<uint8_t, 40> spare_minima;
  int32_t MI_min_texts;
  std::array<uint8_t, 80> spare;
};

// The statistic's display name: "Dice coefficient" ... "Log ratio".
std::u16string MutualInfoChoices(TMutualInfoStats stat);

// One relationship entry as stored (pointers to its two words in memory only).
struct TMutualInfo_recFeb2016 {
  int32_t n_files;
  int32_t f1;
  int32_t f2;
  int32_t joint;
  int32_t commonest_gap_size;
  TMutualInfoProcArray scores;
  std::array<uint8_t, 36> spare;
  uint32_t w1;
  uint32_t w2;
  InMemorySlot p1;
  InMemorySlot p2;
};

// A threshold per statistic, and the test of an entry's scores against them.
// In memory only.
struct TBoolAndSingleSettings {
  bool do_it = false;
  float threshold = 0;
};
struct TConcgramMutualChecks {
  bool search_needed = false;
  bool test_all_procedures = false;
  bool test_all_words = false;
  EnumArray<TMutualInfoStats, TBoolAndSingleSettings, kMutualInfoStats> proc_settings{};
  std::u16string search_string;
};
// With test_all_procedures: every active statistic must reach its threshold,
// and at least one must be active. Otherwise the first active statistic that
// reaches its threshold passes; a failing one stops the test unless
// test_all_words is set.
bool PassesRelationshipThresholdTests(const TConcgramMutualChecks& checks,
                                      const TRelationshipArray& scores);

// ---- Word-list settings

struct wordlist_settings_rec {
  int16_t tokenlimit;
  int16_t min_texts;
  int16_t spare;
  std::array<uint8_t, 2> pad_6;
  int32_t WL_original_entries;
  int32_t WL_entries;
  int32_t maximumWordFrequency;
  StoredBool case_sensitive;
  uint8_t minimumWordFrequency;
  uint8_t minimumWordLength;
  uint8_t maximumWordLength;
};

struct TWordClusterSettingsRec {
  int32_t cluster_size_min;
  int32_t spare_min_show_freq;
  float max_working_percent;
  Tcollocates_stop_at_type stop_at;
  std::array<uint8_t, 3> pad_13;
  int32_t cluster_size_max;
  int32_t max_seconds_per_word;
  StoredBool omit_phrase_frames;
  StoredBool include_dispersion;
  StoredBool save_only_phrase_frames;
  StoredBool save_no_phrase_frames;
  StoredBool use_stoplist_words;
  std::array<uint8_t, 3> spareb;
  std::array<uint8_t, 8> spare;
};

struct collocation_settings {
  Tdouble_smallint_type horizons;
};

struct wordlist_counts_rec {
  int32_t full_token_count;
  int32_t original_entries;
  int32_t entries_count;
};

struct wordlist_index_settings_rec {
  int32_t previous_token_count;
  textsett_rec32 spare_index_textsettings;  // reserved
  TMutual_info_settings32 mutual_inforec;
  collocation_settings collocation_rec;
  wordlist_settings_rec spare_wl_settings_unwanted;  // reserved
  int32_t breakpoint_tokens;
  TWordClusterSettingsRec cluster_settings;
  StoredBool process_all;
  StoredBool in_batch;
  StoredBool index_in_unicode;
  StoredBool index_unicode_known;
  int32_t version_number;
  int32_t min_show_frequency;
  int32_t temp_count;
  std::array<uint8_t, 52> spare;
};

// ---- Other tools' settings stored with their results

enum class TInitialMedialFinal : uint8_t { word_initial, word_medial, word_final };
// The chosen positions: bit n for value n in the first byte, the rest zero.
using TInitialMedialFinalSet = Platform::EnumSet<TInitialMedialFinal, 4>;

struct TCharGramSettings {
  TInitialMedialFinalSet word_positions;
  int32_t minimum_context_occurrences;
  int32_t maximum_context_words;
  int32_t minimum_chars;
  int32_t maximum_chars;
  int32_t minimum_texts;
  int32_t maximum_texts;
  int32_t minimum_Frequency;
  int32_t maximum_Frequency;
  StoredBool hide_low_context_chargrams;
  std::array<uint8_t, 3> pad_37;
  int32_t version_number;
  StoredBool use_punctuation;
  StoredBool merge_word_positions;
  StoredBool use_digits;
  StoredBool user_defined_list;
  StoredBool user_defined_exclusive_search;
  std::array<uint8_t, 3> spBool;
  std::array<uint8_t, 72> spare;
};

struct TConcgramSettings {
  StoredBool displayAsTree;
  StoredBool sort_by_frequency;
  StoredBool concordance_without_jumps;
  std::array<uint8_t, 5> spareb;
  char16_t separator;
  std::array<uint8_t, 2> pad_10;
  std::array<uint8_t, 84> spare;
};

enum class TWordCloudBackground : uint8_t {
  wc_plain,
  wc_rectangle,
  wc_roundRect,
  Wc_circle,
  wc_image
};

enum class TOutput_results_case : uint8_t {
  upper_case_output,
  title_case_output,
  lower_case_output,
  as_it_comes_output,
};

struct TWordCloudSettingsRec {
  TWordCloudBackground background_shape;
  StoredBool spare_words_alternately_vertical;
  StoredBool spare_words_vertical;
  StoredBool freq_related_colours;
  StoredBool wc_round_rect_no_pen;
  StoredBool allow_case_change;
  std::array<uint8_t, 2> spareB;
  float horz_squeeze;
  float vert_squeeze;
  TOutput_results_case output_case;
  std::array<uint8_t, 3> pad_17;
  int32_t min_font_size;
  std::array<uint8_t, 36> spare;
};

struct TKeyWord_Database_settings {
  int32_t total_text_files;
  int32_t min_texts_for_database;
  int32_t associate_min_texts;
  int32_t min_KWs_per_text;
  TMutualInfoStats association_statistic;
  StoredBool show_related_clusters;
  StoredBool spare_Bool2;
  StoredBool spare_Bool3;
  float min_association_strength;
  int32_t related_clusters;
  int32_t spareX;
  std::array<uint8_t, 36> spare;
};

struct TDetConsistSettings {
  int32_t BasedOnNFiles;
  StoredBool ShowAsPercent;
  std::array<uint8_t, 7> spareBools;
  int32_t min_freq;
  int32_t min_texts;
  std::array<uint8_t, 36> spare;
};

struct TGeneralPlotSettings {
  StoredBool hover_show_context_strings;
  StoredBool include_context_strings_in_compute;
  StoredBool uniform_plot;
  StoredBool show_plot_info_using_buttons;
  std::array<uint8_t, 8> spareBs;
  int32_t context_len;
  int32_t max_source_entries;
  std::array<uint8_t, 40> spare;
};

// A plot's data, in memory only; the older stored point was the position alone.
struct TPreV2GeneralPlotDataRec {
  uint32_t position;
};
struct TV2GeneralPlotDataRec {
  uint32_t position = 0;
  std::u16string context_string;
};
struct TGeneralPlotArray {
  std::vector<TV2GeneralPlotDataRec> positions;
  int32_t words_in_file = 0;
  int32_t words_in_biggest_file = 0;
};

// ---- Text selection by content

enum class text_select_type : uint8_t { incluir_and, incluir_or, excluir_and, excluir_or };

struct TSelectTextFile_RecW {
  eightywidechar seekStart;
  eightywidechar seek_wilds;  // the wildcard codes met, in order
  eightywidechar seekEnd;
  std::array<uint8_t, 2> pad_486;
  int32_t length_of_seek;  // length of seekStart
  text_select_type ato_necessario;
  StoredBool contains_wildcard;
  std::array<uint8_t, 2> pad_494;
};

struct TSelectTextFile_RecA {
  eightychar seekStart;
  eightychar seek_wilds;
  eightychar seekEnd;
  std::array<uint8_t, 1> pad_243;
  int32_t length_of_seek;
  text_select_type ato_necessario;
  StoredBool contains_wildcard;
  std::array<uint8_t, 2> pad_250;
};

constexpr int kTextSelectRules = 28;
using Ttext_select_betweensW = std::array<TSelectTextFile_RecW, kTextSelectRules>;
using Ttext_select_withinsW = std::array<TSelectTextFile_RecW, kTextSelectRules>;

// ---- Colour categories of result rows

enum class TColourCategSeeks : uint8_t {
  ccp_Ignore,
  ccp_FoundAnywhereIn,
  ccp_FoundWithinNWordsOf,
  ccp_FoundWithinNWordsToLeftOf,
  ccp_FoundWithinNWordsToRightOf,
  ccp_EndsWith,
  ccp_StartsWith,
  ccp_WordLengthEquals,
  ccp_WordLengthGreaterThan,
  ccp_WordLengthLessThan,
  ccp_Equals,
  ccp_Between,
  ccp_GreaterThan,
  ccp_LessThan,
  ccp_spare4,
};
enum class TColourCatLinkType : uint8_t { ccl_and, ccl_or, ccl_but_not, ccl_spare };

// The stored part of a category; the link and the four texts live beside it.
struct TColourCategoryRec {
  int32_t data_column;
  int32_t colour;
  int32_t found;
  int32_t word_span;
  float n_seek_low;
  float n_seek_high;
  float n_actual;
  float found_percent;
  TColourCategSeeks how;
  std::array<uint8_t, 3> pad_33;
  InMemorySlot linked;
  My_types::TMySearchFlags seek_low_flags;
  My_types::TMySearchFlags neighbour_flags;
  My_types::TMySearchFlags seek_high_flags;
  StoredBool opposite;
  StoredBool data_numerical;
  StoredBool other_data_numerical;
  StoredBool Compare_with_OtherDataColumn;
  StoredBool spareB5;
  StoredBool spareB6;
  TColourCatLinkType link_type;
  std::array<uint8_t, 2> pad_50;
  int32_t other_data_column;
  float n_other_data_column_actual;
  std::array<uint8_t, 36> spares;
  InMemorySlot s_seek_low;
  InMemorySlot s_seek_high;
  InMemorySlot neighbour_word;
  InMemorySlot s_actual;
};

// ---- Colours of the ways words are handled, and of rulers, plots and clouds

constexpr int kWordHandlingColours = 21;
using TWordHandlingColourRecsArray =
    std::array<TMyCanvasColourRecAndTypeface, kWordHandlingColours>;

// ---- Time lines

enum class TTimeLinePlotbase : uint8_t {
  tlpb_unknown,
  tlpb_millennia,
  tlpb_centuries,
  tlpb_decades,
  tlpb_years,
  tlpb_months,
  tlpb_weeks,
  tlpb_days,
  tlpb_hours,
  tlpb_datafield,
  tlpb_custom,
  tlpb_spare,
};

// The time line of one search word: byte-packed, so its numbers after the
// first byte are Unaligned. The per-period counts and the word live beside it.
struct TTimeLineDataRec {
  TTimeLinePlotbase basis;
  Unaligned<double> start_date;  // day numbers
  Unaligned<double> finish_date;
  Unaligned<uint32_t> wordcount_total;
  Unaligned<uint32_t> hits_total;
  Unaligned<uint32_t> periods;
  Unaligned<uint32_t> max_hits;
  Unaligned<uint32_t> max_wordcount;
  Unaligned<float> hitsper1000;
  Unaligned<float> dispersion_value;
  StoredBool IsOverallOrLine1Data;
  std::array<uint8_t, 63> spare;
  InMemorySlot hitsandWCounts;
  InMemorySlot searchword;
};

// ---- Update checks

enum class TUpdateCheckFrequency : uint8_t {
  ucf_every_time_VT_starts,
  ucf_weekly,
  ucf_monthly,
  ucf_never,
};
// In memory only.
struct TProxySettings {
  std::u16string server;
  int32_t portnumber = 0;
  std::u16string username;
  std::u16string password;
};

// ---- String forms

// A text-selection rule from its typed form: wildcards become their codes;
// the text before the first code goes to seekStart, the codes to seek_wilds,
// the text after it to seekEnd (each cut to 80 characters). An empty result
// leaves the record empty.
TSelectTextFile_RecW StringToTSelectTextFile_RecW(std::u16string_view text);
// seekStart, each code of seek_wilds as its typed wildcard, seekEnd.
std::u16string TSelectTextFile_RecWToString(const TSelectTextFile_RecW& rec);

// Markup pairs as typed: "<*>,[*]". Reading drops every "*" and every
// character at or below the space, then cuts at ","; each piece gives a pair
// (its first and its last character; an empty piece a pair of zeros). At most
// six pairs: further pieces overwrite the sixth. Writing gives each usable
// pair as opening character, "*", closing character, joined by ",".
TIgnore_tag_type StringToIgnoreTag_Type(std::u16string_view text);
std::u16string IgnoreTag_TypeToString(const TIgnore_tag_type& tags);

// What a user typed to what is searched for: "*", "?", "#" become the codes
// 29, 28, 27 unless first or last in the text or next to a double quote;
// then "<Enter>" becomes CR LF and "<Tab>" a tab. The inverse shows them.
std::u16string EncodedCRLFTAB(std::u16string_view typed);
std::u16string EncodedCRLFTABToReadableStr(std::u16string_view encoded);

// ---- Process-wide switches and constants

extern bool whole_word_search;   // true at start
extern bool mask_wanted;         // true at start
extern bool autosearch_confirm;  // true at start
extern bool digraph_sorting;
extern bool go_now;
extern bool indexing_wordlist;
extern bool no_check_exit;
extern bool reverse_sorting;

constexpr char16_t default_tag_translation_starter = u'&';
constexpr char16_t default_tag_switch_off = u'/';

enum class TMathsFunctions : uint8_t {
  mf_pi,
  mf_RelativeCumulative,
  mf_SquareRoot,
  mf_Exponential,
  mf_Sine,
  mf_Cosine,
  mf_Logarithm,
  mf_Squared,
  mf_Relative,
  mf_Absolute,
};
constexpr EnumArray<TMathsFunctions, std::u16string_view, 10> maths_functions{
    {u"(pi)", u"RelC", u"Sqrt", u"Exp", u"Sin", u"Cos", u"Log", u"Sqr", u"Rel", u"Abs"}};

enum class Wincodepage_types : uint8_t {
  nao_precisa,
  _1250_CEurope,
  _1251_Cyrillic,
  _1252_Latin1,
  _1253_Greek,
  _1254_Turkish,
  _1255_Hebrew,
  _1256_Arabic,
  _1257_Baltic,
  _1258_Vietnamese,
  _874_Thai,
  _932_Japanese,
  _936_SimplifiedChinese,
  _949_Korean,
  _950TradChineseBig5,
};
constexpr EnumArray<Wincodepage_types, uint16_t, 15> win_codepages{
    {0, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258, 874, 932, 936, 949, 950}};

// State shared by the tools, false, zero or empty at start.
extern bool Global_batch_mode;
extern bool Global_TimedOut;
extern bool Global_ShellCloseDown;
extern bool Global_run_without_error_messages;
extern bool Global_FirstKeypress;
extern bool Global_ExcelOverloadNotified;
extern bool Global_Busy_Dont_Show_Data;
extern bool Global_BusySetting_Components;
// The search state of the thread that searches: engines on several threads
// search apart.
extern thread_local bool Global_in_heading;  // the finder is inside a heading
extern bool Global_Update_Parser;
extern thread_local int32_t Global_LowestJumpTo;  // where the engine restarts after a hit
extern std::u16string Global_user_ReadWrite_folder;
extern std::u16string Global_FailureMessage;
// The segment counts of the current text, gathered chunk by chunk.
extern TSearchStatsRec GlobalOneFilesStats;

}  // namespace Wdef
