// The key-word tool's settings record and the enumerations of keyness; and
// the shorter layouts that earlier releases stored, which
// Convert_old_record_types reads into the current records.
// VT_keywords_settings_type32 and every old layout are file formats under the
// same rules as the records of Wdef_settings.h (byte-packed ones keep their
// numbers Unaligned); their layouts are asserted in Wdef_layout_checks.h.
#pragma once

#include <array>
#include <cstdint>

#include "core/Basic_types.h"
#include "settings/Wdef_file_records.h"
#include "settings/Wdef_settings.h"
#include "settings/Wdef_storage.h"

namespace Wdef_old {

using Basic_types::Tkw_fnames_order;
using Wdef::EnumArray;
using Wdef::StoredBool;

// Values for the little text and for the reference corpus.
using Ttwo_KWlongints = EnumArray<Tkw_fnames_order, int32_t, 2>;
using Ttwo_KWsingles = EnumArray<Tkw_fnames_order, float, 2>;
using Ttwo_KWdoubles = EnumArray<Tkw_fnames_order, double, 2>;

// Stored as one byte by ordinal, so the order of these values is part of the file format, and
// reordering them would change what stored bytes mean.
enum class keyness_procedure_type : uint8_t {
  chi_square_proc,
  log_likelihood_proc,
  log_ratio_proc,
  percent_diff_proc,
};
// Two values held in one byte as handle_amount; the oldest key-word form keeps a StoredBool named
// both_ways in the same place.
enum class TKWHandlingAmount : uint8_t { KW_each_word_in_little, KW_each_word_in_both };
// Indexes the six StoredBool flags of old_kw_displaying, one per value in this order.
enum class old_kw_disp_type : uint8_t {
  left_fr,
  left_percent,
  right_fr,
  right_percent,
  xsquare,
  prob,
};
using old_kw_displaying = EnumArray<old_kw_disp_type, StoredBool, 6>;

// Sixteen values, ordinals 0 to 15, held as one byte wherever they are used.
enum class keyword_sort_system : uint8_t {
  keywords_alphabetical,
  keywords_case_sensitive,
  keywords_reverse_alphabetical,
  keywords_word_length,
  keywords_freq_current_text,
  keywords_freq_reference_corpus,
  keywords_log_likelihood,
  keywords_absolute_keyness,
  keywords_BIC_score,
  keywords_log_ratio,
  keywords_prefix,
  keywords_suffix,
  keywords_nTexts,
  keywords_category,
  keywords_lemmas,
  keywords_customsort,
};

// Six int32 values and no gaps, embedded whole in VT_keywords_settings_type32.
struct TLinksMaxMinRec {
  int32_t min_cluster_freq;
  int32_t min_linked_KW_types;
  int32_t max_links;
  int32_t min_strength;
  int32_t min_span;
  int32_t max_span;
};

// Every gap the compiler would add is written out as a pad array, so each byte of the stored
// record, padding included, belongs to a named member and is read and written as it is.
struct VT_keywords_settings_type32 {
  Wdef::fixed_lang_details_rec32 settings_language;
  float min_LL_P_value;
  int16_t min_freq;
  // Two pad bytes after the int16 place max_wanted where an int32 would fall anyway.
  std::array<uint8_t, 2> pad_1046;
  int32_t max_wanted;
  // One running-word count for the little text and one for the reference corpus, indexed by
  // Tkw_fnames_order.
  Ttwo_KWlongints source_text_running_words;
  TLinksMaxMinRec links_max_min;
  Wdef::twohundred22widechar source_wordlists;
  StoredBool plot_keyness_uses_BIC_score;
  // The spare arrays hold their bytes so that every later field keeps its offset.
  std::array<uint8_t, 9> spareBools;
  std::array<uint8_t, 32> spareInts;
  // Sits where the oldest key-word form keeps keyness_proc, so the byte lines up with it.
  keyness_procedure_type spare_keyness_proc;
  old_kw_displaying spare_display;
  StoredBool exclude_negatives;
  TKWHandlingAmount handle_amount;
  StoredBool plot_computed;
  StoredBool links_computed;
  // One pad byte before the int32 that follows.
  std::array<uint8_t, 1> pad_1583;
  int32_t spare_max_kw_links;
  StoredBool multiple_source_texts;
  StoredBool full_lemma_processing;
  // Occupies the slot that the oldest key-word form names spare_wordlistMayNeedResorting.
  StoredBool wordlist_has_lemmas;
  StoredBool spare_Bool4;
  int32_t version_number;
  int32_t percent_little_wds_found_in_rc;
  // These three floats plus the 8 spare bytes fill 20 bytes, the span the oldest key-word form
  // leaves as spares.
  float min_texts_percent;
  float log_ratio_threshold;
  float BIC_score_threshold;
  std::array<uint8_t, 8> spares;
  // The filenames are fixed arrays of wide characters inside the record, not pointers, so they are
  // stored with it.
  Wdef::maxpathwidechar source_text_filename;
  Wdef::maxpathwidechar ref_corpus_wordlist_filename;
};
// The language record's correction.
void AfterRead(VT_keywords_settings_type32& rec);

// ---- Old layouts: language details

using Wdef::old_fixed_character_format_rec;
using Wdef::ShortString;
using Wdef::Unaligned;

// The oldest form (8-bit era; is_32_version is 0).
struct fixed_lang_details_rec_old {
  StoredBool allow_middles_at_right;
  StoredBool allow_middles_at_left;
  // Zero in this form; the first three fields match fixed_lang_details_rec32old, so this flag sits
  // at the same place in both layouts.
  StoredBool is_32_version;
  std::array<uint8_t, 1> spare;
  // With spare and spare2, lcid starts 8 bytes in here and 4 bytes in in the 32-bit form.
  int32_t spare2;
  uint32_t lcid;
  old_fixed_character_format_rec old_win_font;
  Wdef::Tlang_preference_type preference;
  StoredBool custom_language;
  StoredBool hyphen_breaks_word;
  uint16_t win_codepage;
  uint16_t dos_codepage;
  std::array<uint8_t, 21> spare_currency;
  // An 11-byte 8-bit copy of the middle letters comes before the wide array; the 32-bit form keeps
  // only the wide one.
  std::array<char, 11> old_allowable_middle_letters;
  Basic_types::tenwidechar allowable_middle_letters;
  std::array<uint8_t, 234> spare_st;
  Wdef::ANSILower_or_upperStr_type ANSI_lowers;
  Wdef::ANSILower_or_upperStr_type ANSI_uppers;
  // The name is an 8-bit ShortString here and a fiftywidechar array in the 32-bit form.
  ShortString<31> nome;
};

// The first 32-bit form, as long as the current record.
struct fixed_lang_details_rec32old {
  StoredBool allow_middles_at_right;
  StoredBool allow_middles_at_left;
  StoredBool is_32_version;
  // One pad byte where the oldest form has spare and spare2, which pulls lcid 4 bytes closer to
  // the start.
  std::array<uint8_t, 1> pad_3;
  uint32_t lcid;
  old_fixed_character_format_rec old_win_font;
  Wdef::Tlang_preference_type preference;
  StoredBool custom_language;
  StoredBool hyphen_breaks_word;
  uint16_t win_codepage;
  uint16_t dos_codepage;
  Basic_types::tenwidechar allowable_middle_letters;
  Wdef::ANSILower_or_upperStr_type ANSI_lowers;
  Wdef::ANSILower_or_upperStr_type ANSI_uppers;
  std::array<uint8_t, 2> pad_330;
  // The two pads and this spare block take up the room left by the oldest form's 8-bit fields.
  std::array<uint8_t, 604> spare;
  Basic_types::fiftywidechar nome;
  std::array<uint8_t, 2> pad_1038;
};

// ---- Old layouts: text and concordance settings

struct textsett_rec_old {
  // The oldest language layout is embedded whole, so its size fixes the offset of every later
  // field.
  fixed_lang_details_rec_old language_info;
  Wdef::TWordListTagTreatment tag_treatment;
  StoredBool must_use_Unicode;
  StoredBool spare3;
  StoredBool using_SGML;
  StoredBool clear_default_markup;
  StoredBool numbers_included;
  Wdef::TIgnore_tag_type ignore_tags;
  Wdef::standard_text_markers_type standard_markers;
  Wdef::text_segment_rec spare_segment;
  // Two trailing pad bytes belong to the stored size.
  std::array<uint8_t, 2> pad_2498;
};

// Offsets 0-663 as the current record; from 1296 the current record's run
// from 1704, 408 bytes earlier.
struct conc_settings_rec_old {
  Wdef::search_word_type32 concordance_word;
  Wdef::search_word_type32 exclusion_word;
  Wdef::search_word_type32 tag_context_word;
  Wdef::search_word_type32 concordance_context_word;
  int32_t entries_wanted_per_sw;
  int32_t entries;
  int32_t original_entries;
  int32_t run_words_processed;
  // The oldest language layout again, embedded inside the concordance settings.
  fixed_lang_details_rec_old language_details;
  Wdef::Tdouble_smallint_type colloc_horizons;
  Wdef::Tdouble_smallint_type context_horizons;
  Wdef::cluster_rec_type cluster_settings;
  Wdef::tag_on_off_type spare_text_format;
  StoredBool plot_computed;
  StoredBool Clusters_computed;
  StoredBool Patterns_computed;
  StoredBool collocates_computed;
  StoredBool with_tagcontext;
  StoredBool show_tag_descriptions;
  StoredBool Association_computed;
  StoredBool show_raw_numbers;
  StoredBool collocates_use_stoplist;
  StoredBool file_based;
  StoredBool blanking;
  StoredBool with_collocates;
  StoredBool with_exclusion;
  StoredBool with_context;
  Wdef::Tcollocates_stop_at_type collocates_stop_at;
  uint8_t min_coll_len;
  StoredBool SW_has_defined_tags;
  uint16_t characters_to_save_on_disk;
  uint16_t min_coll_freq;
  Wdef::TConc_display conc_display_setting;
  Wdef::treble_sort_type sort;
  Wdef::T3SortFeatures sort_features;
  Wdef::Tcollocates_stop_at_type context_stop_at;
  int16_t cluster_n_from;
  int16_t cluster_n_to;
  Wdef::TMutualInfoStats mutual_info_proc;
  uint8_t saved_concrec_version_number;  // 3 or more: the record is current
  uint8_t tags_to_show_in_context;
  uint8_t min_colloc_texts;
  Wdef::THideOptionsSet hideOptions;
  StoredBool ignore_conc_text_stats;
  StoredBool show_full_filename_path;
  StoredBool skip_punctuation;
  StoredBool merge_sws_for_collocs;
  // One pad byte before the closing int32.
  std::array<uint8_t, 1> pad_1363;
  int32_t spare_int4;
};

// ---- Old layouts: grid headings (byte-packed)

struct TGridColumnDataRec_old {
  std::array<Unaligned<float>, 5> descriptives;  // gc_total ... gc_sd
};

// Byte-packed, so each multi-byte number is wrapped in Unaligned and is read at whatever offset
// the preceding one-byte fields leave it.
struct grid_head_type_old {
  Wdef::TVTAlignment alignment;
  My_types_mini::Ttypeface_Set typefaces;
  Wdef::editable_type editable;
  Unaligned<float> minimum;
  uint8_t decimals;
  Unaligned<int32_t> TextColour;
  Unaligned<int32_t> background;
  StoredBool allow_case_change;
  StoredBool extra_computed;
  StoredBool numerical;
  StoredBool visible;
  Unaligned<int16_t> original_column;
  Unaligned<int16_t> pixel_width96;
  Wdef::TOutput_results_case output_case;
  StoredBool SpareB4;
  StoredBool may_have_old_data_unsafe;
  uint8_t previous_decimals;
  StoredBool wordwrap;
  StoredBool has_custom_heading;
  StoredBool percent_data;
  uint8_t version;
  Unaligned<int32_t> HelpContext;
  Unaligned<int32_t> localization_number;
  // Five 4-byte floats; stored only in the longer heading form.
  TGridColumnDataRec_old column_data;
  Wdef::InMemorySlot hint;
  Wdef::InMemorySlot heading;
};
// The two stored sizes differ by 20 bytes, exactly the five floats of column_data.
constexpr size_t kOldGridHeadingStored = 40;       // without column data
constexpr size_t kOldGridHeadingWithColumns = 60;  // with it

// ---- Old layouts: relationships

struct TMutual_info_settings_old {
  Wdef::Tcollocates_stop_at_type spare_stop;  // 6 or more marks the current form
  Wdef::Tcollocates_stop_at_type stop_at;
  StoredBool omit_left_right_matches;
  StoredBool omit_numbers;
  StoredBool show_pairs_twice;
  StoredBool recompute_total_tokens;
  StoredBool two_way;
  StoredBool spare7;
  StoredBool spare8;
  // Three pad bytes before span, the first int32.
  std::array<uint8_t, 3> pad_9;
  int32_t span;
  int32_t min_freq;
  float min_mutual_info;
  float max_percent;
  Wdef::Tdouble_smallint_type spare;
};

struct TMutualInfo_recOld {
  // Counts and the gap size come first, then the float scores; the six-score array follows the
  // three spare floats.
  int32_t n_files;
  int32_t f1;
  int32_t f2;
  int32_t joint;
  int32_t commonest_gap_size;
  float spareMI;
  float spareZ;
  float spareLL;
  std::array<float, 6> scores;  // MI_Dice ... MI_T_Score
  // Two 32-bit values, followed by p1 and p2 as in-memory slots.
  uint32_t w1;
  uint32_t w2;
  Wdef::InMemorySlot p1;
  Wdef::InMemorySlot p2;
};

// ---- Old layouts: key words

struct VT_keywords_settings_type_old {
  // Carries the oldest language layout, as VT4_keywords_settings_type does.
  fixed_lang_details_rec_old language;
  float min_LL_P_value;
  int16_t min_freq;
  std::array<uint8_t, 2> pad_638;
  int32_t max_wanted;
  Ttwo_KWlongints source_text_running_words;
  // Two ShortString<255> names, where VT4_keywords_settings_type keeps the filenames; this form
  // also stores the wide-character pair at its end under the names the current record uses.
  ShortString<255> useless_old_source_text_filename;
  ShortString<255> useless_old_ref_corpus_wordlist_filename;
  // Stored here under its own name, whereas the current record names this byte spare_keyness_proc.
  keyness_procedure_type keyness_proc;
  old_kw_displaying spare_display;
  StoredBool exclude_negatives;
  TKWHandlingAmount handle_amount;
  StoredBool plot_computed;
  StoredBool links_computed;
  std::array<uint8_t, 1> pad_1175;
  int32_t max_kw_links;
  StoredBool multiple_source_texts;
  StoredBool full_lemma_processing;
  StoredBool spare_wordlistMayNeedResorting;
  StoredBool spare_Bool4;
  int32_t version_number;
  int32_t percent_little_wds_found_in_rc;
  // 20 spare bytes, where the current record keeps three floats plus 8 spares.
  std::array<uint8_t, 20> spares;
  Wdef::maxpathwidechar source_text_filename;
  Wdef::maxpathwidechar ref_corpus_wordlist_filename;
};

struct VT4_keywords_settings_type {
  fixed_lang_details_rec_old language;
  // A threshold float at the offset where the later forms keep min_LL_P_value.
  float min_x2;
  int16_t min_freq;
  std::array<uint8_t, 2> pad_638;
  int32_t max_wanted;
  Ttwo_KWlongints source_text_running_words;
  // The only filenames in this form are 8-bit short strings; no wide-character names follow.
  ShortString<255> source_text_filename;
  ShortString<255> ref_corpus_wordlist_filename;
  keyness_procedure_type keyness_proc;
  old_kw_displaying spare_display;
  StoredBool exclude_negatives;
  // A StoredBool where later forms keep handle_amount.
  StoredBool both_ways;
  StoredBool plot_computed;
  StoredBool links_computed;
  std::array<uint8_t, 1> pad_1175;
  int32_t max_kw_links;
  StoredBool multiple_source_texts;
  StoredBool full_lemma_processing;
  StoredBool spare_Bool3;
  StoredBool spare_Bool4;
  int32_t version_number;
  // 24 spare bytes, the span that percent_little_wds_found_in_rc plus 20 spares fill in the next
  // form.
  std::array<uint8_t, 24> spares;
};

struct keyword_entry_rec_old {
  // Two int32 frequencies and an x2 float, then the word in an in-memory slot.
  std::array<int32_t, 2> f;
  float x2;
  Wdef::InMemorySlot w;
};

// ---- Old layouts: chosen files and their statistics

// Byte-packed, 49 bytes.
struct TChosenFile_BaseRec_old {
  // The Unaligned numbers take 22 bytes and the spare array 24.
  Unaligned<int32_t> FolderData;
  Unaligned<int16_t> Zip_Num;
  Unaligned<double> Date;
  Unaligned<int32_t> Size;
  Unaligned<int32_t> Words;
  StoredBool encrypted;
  Wdef::TFileWantedType Wanted;
  Wdef::TFileContentsSet KindOfFile;
  std::array<uint8_t, 24> spare;
};

struct TFileInfoExtraStatsRec_old {
  int32_t total_bytes;
  int32_t zips_added;
  int32_t version;
  int32_t marker;  // below 2: this form
};

}  // namespace Wdef_old
