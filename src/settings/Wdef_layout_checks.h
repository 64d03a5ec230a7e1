// Compile-time proof of the stored layouts: for every record of the settings
// and result files, its size, the offset of every field, and that the fields
// tile the record from its first byte to its last with no hidden padding (a
// gap must be a named field). A layout mistake is silent data corruption in
// every file written afterwards, so it must not compile.
//
// FirstLayoutFault gives -1 for a sound layout, else the index of the first
// field that is off its offset or leaves a gap (the field count for a gap at
// the end); the compiler shows that index in the failed assertion.
#pragma once

#include <cstddef>
#include <type_traits>

#include "settings/My_types_mini_colours.h"
#include "settings/Wdef_file_records.h"
#include "settings/Wdef_mini.h"
#include "settings/Wdef_old.h"
#include "settings/Wdef_result_kinds.h"
#include "settings/Wdef_settings.h"

namespace Wdef::layout_checks {

// Describes one field of a record for FirstLayoutFault; WDEF_AT fills one per named field, in the
// order the field appears in the stored format.
struct Field {
  size_t offset;  // where the compiler put it
  // Taken from sizeof of the member, so it is the whole width of an array member too;
  // FirstLayoutFault adds it to the running end to get the offset the next listed field must start
  // at.
  size_t size;
  size_t stated;  // where the file format has it
};

// The record type serves only for its final sizeof; N is deduced from the braced list that
// WDEF_LAYOUT passes, so the list must name the fields in ascending stored offset, each one
// starting exactly where the one before it ends.
template <typename Rec, size_t N>
constexpr int FirstLayoutFault(const Field (&fields)[N]) {
  // Running offset at which the next field has to begin; it starts at zero, so the first listed
  // field must sit at byte 0.
  size_t end = 0;
  for (size_t i = 0; i < N; ++i) {
    // The first test catches the compiler placing a field away from its stored offset; the second
    // catches a gap or an overlap against the previous field. For two_colours, textbackground
    // stated at 4 after a 4-byte textcolour passes both; were textcolour 2 bytes wide, end would
    // be 2, and index 1 would come back.
    if (fields[i].offset != fields[i].stated || fields[i].offset != end) return static_cast<int>(i);
    // Adding sizes instead of reading the next offset is what turns a hole between two fields into
    // a fault rather than silently accepting it.
    end += fields[i].size;
  }
  // Catches trailing padding or unlisted tail fields: with every field in place but sizeof larger
  // than the summed sizes, the result is N, one past the last field index.
  return end == sizeof(Rec) ? -1 : static_cast<int>(N);
}

// Plain bytes in memory, and no stricter alignment than the 32-bit layouts
// give (so arrays of records keep the stored stride).
template <typename Rec>
constexpr bool IsStoredRecord() {
  // Standard layout makes offsetof well defined for the record, and trivial copyability lets its
  // bytes be copied to and from a file as they stand.
  const bool plain = std::is_standard_layout_v<Rec> && std::is_trivially_copyable_v<Rec>;
  // Since sizeof is always a multiple of alignof, a record with an 8-byte alignment would also
  // round its size up, so records holding 8-byte fields go through WDEF_LAYOUT8 instead.
  return plain && alignof(Rec) <= 4;
}

// Within each check, R names the record.
#define WDEF_AT(field, stated) \
  Field { offsetof(R, field), sizeof(R::field), stated }
// Expands to three assertions against whatever R names in the enclosing namespace, which is why
// every check sits in its own namespace with its own alias. The size is checked on its own so a
// size mismatch reports as such even when the offset list is sound.
#define WDEF_LAYOUT(size, ...)                                     \
  static_assert(IsStoredRecord<R>(), "not a plain stored record"); \
  static_assert(sizeof(R) == (size), "record size");               \
  static_assert(FirstLayoutFault<R>({__VA_ARGS__}) == -1, "field offsets")

// ---- Colours

namespace canvas_colours {
using R = My_types_mini::TMyCanvasColourRec;
// One field covering all 16 bytes, so the record has nothing beyond it.
WDEF_LAYOUT(16, WDEF_AT(colours, 0));
}  // namespace canvas_colours

namespace colours_and_typeface {
using R = My_types_mini::TMyCanvasColourRecAndTypeface;
// Two one-byte typeface fields at 16 and 17 leave padding to fill 18 and 19, making it 2 bytes
// wide; a 20-byte record with fields ending at 18 would otherwise report index 4.
WDEF_LAYOUT(20, WDEF_AT(colourset, 0), WDEF_AT(default_typeface, 16),
            WDEF_AT(highlight_typeface, 17), WDEF_AT(padding, 18));
}  // namespace colours_and_typeface

namespace two_colours {
using R = My_types_mini::T2ColoursRec;
// Two 4-byte fields tile the 8 bytes.
WDEF_LAYOUT(8, WDEF_AT(textcolour, 0), WDEF_AT(textbackground, 4));
}  // namespace two_colours

// The typeface set has to fit the one-byte typeface slots at offsets 16 and 17 of the
// colour-and-typeface record.
static_assert(sizeof(My_types_mini::Ttypeface_Set) == 1);
// Pins the whole array at 420 bytes.
static_assert(sizeof(TWordHandlingColourRecsArray) == 21 * 20);

// ---- Fonts and languages

namespace font {
using R = fixed_character_format_rec32;
// fontname runs from byte 2 to the end, so it must be 202 bytes wide.
WDEF_LAYOUT(204, WDEF_AT(charset, 0), WDEF_AT(fontsize, 1), WDEF_AT(fontname, 2));
}  // namespace font

namespace old_font {
using R = old_fixed_character_format_rec;
// A size of 35 is odd, and sizeof is a multiple of alignof, so this record can only be
// byte-aligned; fontname_old spans the 33 bytes from offset 2.
WDEF_LAYOUT(35, WDEF_AT(charset_old, 0), WDEF_AT(fontsize_old, 1), WDEF_AT(fontname_old, 2));
}  // namespace old_font

namespace language {
using R = fixed_lang_details_rec32;
// The pad_ fields name the bytes that bring the following fields onto their stored offsets: pad_3
// fills byte 3 before the 4-byte lcid at 4, pad_534 fills 534..535 before offset 536, and pad_1038
// ends the record at 1040. old_win_font spans 8..43, 35 bytes, and new_win_font spans 330..534,
// 204 bytes.
WDEF_LAYOUT(1040, WDEF_AT(allow_middles_at_right, 0), WDEF_AT(allow_middles_at_left, 1),
            WDEF_AT(is_32_version, 2), WDEF_AT(pad_3, 3), WDEF_AT(lcid, 4),
            WDEF_AT(old_win_font, 8), WDEF_AT(preference, 43), WDEF_AT(custom_language, 44),
            WDEF_AT(hyphen_breaks_word, 45), WDEF_AT(win_codepage, 46), WDEF_AT(dos_codepage, 48),
            WDEF_AT(allowable_middle_letters, 50), WDEF_AT(spare_ANSI_lowers, 72),
            WDEF_AT(spare_ANSI_uppers, 201), WDEF_AT(new_win_font, 330), WDEF_AT(pad_534, 534),
            WDEF_AT(custom_sort_string_number, 536), WDEF_AT(spare_Bools, 540), WDEF_AT(cores, 544),
            WDEF_AT(language_number, 560), WDEF_AT(spare_hits, 564), WDEF_AT(spare_ints, 568),
            WDEF_AT(spare, 580), WDEF_AT(nome, 936), WDEF_AT(pad_1038, 1038));
}  // namespace language

// ---- Text settings

namespace text_segment {
using R = text_segment_rec;
// Passing needs marker to be 200 bytes: end runs 0, 200, 201, 202, 203, 204, which equals sizeof,
// so the result is -1.
WDEF_LAYOUT(204, WDEF_AT(marker, 0), WDEF_AT(spare, 200), WDEF_AT(auto_process, 201),
            WDEF_AT(has_wildcards, 202), WDEF_AT(pad_203, 203));
}  // namespace text_segment

// 8 times 204 is 1632, the width from 1072 to 2704 that standard_markers has in the text settings
// record.
static_assert(sizeof(standard_text_markers_type) == 8 * 204);
// 24 bytes, matching ignore_tags from 1048 to 1072 in the text settings record.
static_assert(sizeof(TIgnore_tag_type) == 24);
// 162 bytes, the stride of the search words at 0, 162, 324 and 486 in the concordance record.
static_assert(sizeof(search_word_type32) == 162);

namespace text_settings {
using R = textsett_rec32;
// language_info spans the first 1040 bytes, the size checked for the language record; spare takes
// the last 320 bytes, from 2708 to 3028.
WDEF_LAYOUT(3028, WDEF_AT(language_info, 0), WDEF_AT(tag_treatment, 1040),
            WDEF_AT(must_use_Unicode, 1041), WDEF_AT(RequirePrecomposedCharacters, 1042),
            WDEF_AT(handle_International_System_of_Units_numbers, 1043), WDEF_AT(spare5, 1044),
            WDEF_AT(using_SGML, 1045), WDEF_AT(clear_default_markup, 1046),
            WDEF_AT(numbers_included, 1047), WDEF_AT(ignore_tags, 1048),
            WDEF_AT(standard_markers, 1072), WDEF_AT(max_texts, 2704), WDEF_AT(spare, 2708));
}  // namespace text_settings

// ---- Concordance settings

namespace double_smallint {
using R = Tdouble_smallint_type;
// Two 2-byte fields with no gap.
WDEF_LAYOUT(4, WDEF_AT(to_left, 0), WDEF_AT(to_right, 2));
}  // namespace double_smallint

namespace cluster {
using R = cluster_rec_type;
// A size of 10 is not a multiple of 4, so the record's alignment is at most 2; it fills the 10
// bytes from 1712 to 1722 in the concordance record.
WDEF_LAYOUT(10, WDEF_AT(spare, 0), WDEF_AT(to_left, 2), WDEF_AT(to_right, 4), WDEF_AT(min_freq, 6),
            WDEF_AT(case_sensitive, 8), WDEF_AT(pad_9, 9));
}  // namespace cluster

namespace sort_features {
using R = T3SortFeatures;
// Each field takes 3 bytes (0..3, 3..6, 6..9); an odd size of 9 forces byte alignment.
WDEF_LAYOUT(9, WDEF_AT(case_sensitive, 0), WDEF_AT(boll_ascending, 3), WDEF_AT(spare_Wanted, 6));
}  // namespace sort_features

namespace sort_and_wanted {
using R = TConcordance_Sort_and_Wanted_type;
// Two 3-byte members fill 6 bytes, agreeing with the sizes pinned just below.
WDEF_LAYOUT(6, WDEF_AT(TrebleSort, 0), WDEF_AT(Wanted, 3));
}  // namespace sort_and_wanted

// Both 3 bytes, matching the 3-byte sort slots in the sort records and Treblesort's span
// 1745..1748 in the concordance record.
static_assert(sizeof(treble_sort_type) == 3 && sizeof(TSortWantedType) == 3);
// One-byte sets, matching the one-byte slots at 1744 and 1766 of the concordance record.
static_assert(sizeof(TConc_display) == 1 && sizeof(THideOptionsSet) == 1);

namespace concordance {
using R = TConcSettingsRec32;
// Widths follow from neighbouring offsets: colloc_horizons and context_horizons take 4 bytes each,
// cluster_settings 10 (1712..1722), Treblesort 3, sort_features 9 (1748..1757), and spare the last
// 788 bytes from 1792. pad_1771 fills the one byte before the 4-byte
// characters_for_textonly_display at 1772.
WDEF_LAYOUT(2580, WDEF_AT(concordance_word, 0), WDEF_AT(exclusion_word, 162),
            WDEF_AT(spare_tag_context_word, 324), WDEF_AT(concordance_context_word, 486),
            WDEF_AT(entries_wanted_per_sw, 648), WDEF_AT(entries, 652),
            WDEF_AT(original_entries, 656), WDEF_AT(run_words_processed, 660),
            WDEF_AT(tag_string_only_on_number, 664), WDEF_AT(tag_string_only_off_number, 666),
            WDEF_AT(context_exact_gap_required, 668), WDEF_AT(spare_language_details, 672),
            WDEF_AT(colloc_horizons, 1704), WDEF_AT(context_horizons, 1708),
            WDEF_AT(cluster_settings, 1712), WDEF_AT(spare_text_format, 1722),
            WDEF_AT(spare_plot_computed, 1723), WDEF_AT(spare_Clusters_computed, 1724),
            WDEF_AT(spare_Patterns_computed, 1725), WDEF_AT(spare_collocates_computed, 1726),
            WDEF_AT(spare_trim_textfile_output, 1727), WDEF_AT(show_tag_descriptions, 1728),
            WDEF_AT(spare_Association_computed, 1729), WDEF_AT(show_percents_not_raw_numbers, 1730),
            WDEF_AT(collocates_use_stoplist, 1731), WDEF_AT(file_based, 1732),
            WDEF_AT(blanking, 1733), WDEF_AT(with_collocates, 1734), WDEF_AT(with_exclusion, 1735),
            WDEF_AT(with_context, 1736), WDEF_AT(collocates_stop_at, 1737),
            WDEF_AT(min_coll_len, 1738), WDEF_AT(SW_padded, 1739),
            WDEF_AT(characters_to_save_on_disk, 1740), WDEF_AT(min_coll_freq, 1742),
            WDEF_AT(conc_display_setting, 1744), WDEF_AT(Treblesort, 1745),
            WDEF_AT(sort_features, 1748), WDEF_AT(context_stop_at, 1757),
            WDEF_AT(cluster_n_min, 1758), WDEF_AT(cluster_n_max, 1760),
            WDEF_AT(spare_RelationshipsProc, 1762), WDEF_AT(saved_concrec_version_number, 1763),
            WDEF_AT(tags_to_show_in_context, 1764), WDEF_AT(min_colloc_texts, 1765),
            WDEF_AT(hideOptions, 1766), WDEF_AT(ignore_conc_text_stats, 1767),
            WDEF_AT(show_full_filename_path, 1768), WDEF_AT(skip_punctuation, 1769),
            WDEF_AT(merge_sws_for_collocs, 1770), WDEF_AT(pad_1771, 1771),
            WDEF_AT(characters_for_textonly_display, 1772), WDEF_AT(auto_lemmatise_collocs, 1776),
            WDEF_AT(there_are_lemmatised_collocs, 1777), WDEF_AT(collocates_case_sensitive, 1778),
            WDEF_AT(spare_timeline_computed, 1779), WDEF_AT(show_colloc_0Freq, 1780),
            WDEF_AT(stoplist_on_sw_too, 1781), WDEF_AT(plotFilesBeforeSWs, 1782),
            WDEF_AT(known_whether_SWs_contain_tags, 1783), WDEF_AT(avoid_hits_within_X_words, 1784),
            WDEF_AT(column_for_relationships_computation, 1788), WDEF_AT(spare, 1792));
}  // namespace concordance

namespace colloc_span {
using R = Wdef_mini::Tdouble_colloc_span_type;
// Two one-byte ends of the span.
WDEF_LAYOUT(2, WDEF_AT(leftmost, 0), WDEF_AT(rightmost, 1));
}  // namespace colloc_span

// ---- Relationships

static_assert(sizeof(TMutualInfoProcArray) == 28);

namespace mutual_info_settings {
using R = TMutual_info_settings32;
// spareb spans 9..16, seven bytes, putting MI_span on a 4-byte offset; minima takes 28 bytes
// (28..56) and spare the final 80 (100..180).
WDEF_LAYOUT(180, WDEF_AT(spare_stop, 0), WDEF_AT(stop_at, 1), WDEF_AT(omit_left_right_matches, 2),
            WDEF_AT(omit_numbers, 3), WDEF_AT(show_pairs_twice, 4),
            WDEF_AT(recompute_total_tokens, 5), WDEF_AT(two_way, 6), WDEF_AT(MIStopListOption, 7),
            WDEF_AT(use_OR_for_minima, 8), WDEF_AT(spareb, 9), WDEF_AT(MI_span, 16),
            WDEF_AT(spare_MI_min_freq, 20), WDEF_AT(MI_max_percent, 24), WDEF_AT(minima, 28),
            WDEF_AT(spare_minima, 56), WDEF_AT(MI_min_texts, 96), WDEF_AT(spare, 100));
}  // namespace mutual_info_settings

namespace mutual_info_entry {
using R = TMutualInfo_recFeb2016;
// scores spans 20..48, 28 bytes, and the last four 4-byte fields end the record exactly at 100.
WDEF_LAYOUT(100, WDEF_AT(n_files, 0), WDEF_AT(f1, 4), WDEF_AT(f2, 8), WDEF_AT(joint, 12),
            WDEF_AT(commonest_gap_size, 16), WDEF_AT(scores, 20), WDEF_AT(spare, 48),
            WDEF_AT(w1, 84), WDEF_AT(w2, 88), WDEF_AT(p1, 92), WDEF_AT(p2, 96));
}  // namespace mutual_info_entry

// ---- Word lists

namespace wordlist_settings {
using R = wordlist_settings_rec;
// pad_6 fills bytes 6 and 7 so WL_original_entries starts at 8; the last four fields are one byte
// each, ending at 24.
WDEF_LAYOUT(24, WDEF_AT(tokenlimit, 0), WDEF_AT(min_texts, 2), WDEF_AT(spare, 4), WDEF_AT(pad_6, 6),
            WDEF_AT(WL_original_entries, 8), WDEF_AT(WL_entries, 12),
            WDEF_AT(maximumWordFrequency, 16), WDEF_AT(case_sensitive, 20),
            WDEF_AT(minimumWordFrequency, 21), WDEF_AT(minimumWordLength, 22),
            WDEF_AT(maximumWordLength, 23));
}  // namespace wordlist_settings

namespace word_clusters {
using R = TWordClusterSettingsRec;
// pad_13 takes the three bytes after the one-byte stop_at, and spareb the three after the one-byte
// use_stoplist_words, keeping the 4-byte fields at 16 and 32.
WDEF_LAYOUT(40, WDEF_AT(cluster_size_min, 0), WDEF_AT(spare_min_show_freq, 4),
            WDEF_AT(max_working_percent, 8), WDEF_AT(stop_at, 12), WDEF_AT(pad_13, 13),
            WDEF_AT(cluster_size_max, 16), WDEF_AT(max_seconds_per_word, 20),
            WDEF_AT(omit_phrase_frames, 24), WDEF_AT(include_dispersion, 25),
            WDEF_AT(save_only_phrase_frames, 26), WDEF_AT(save_no_phrase_frames, 27),
            WDEF_AT(use_stoplist_words, 28), WDEF_AT(spareb, 29), WDEF_AT(spare, 32));
}  // namespace word_clusters

namespace collocation {
using R = collocation_settings;
// A single 4-byte field fills the record.
WDEF_LAYOUT(4, WDEF_AT(horizons, 0));
}  // namespace collocation

namespace wordlist_counts {
using R = wordlist_counts_rec;
// Three 4-byte counts tile 12 bytes.
WDEF_LAYOUT(12, WDEF_AT(full_token_count, 0), WDEF_AT(original_entries, 4),
            WDEF_AT(entries_count, 8));
}  // namespace wordlist_counts

namespace wordlist_index {
using R = wordlist_index_settings_rec;
// The widths line up with sizes checked above: spare_index_textsettings spans 3028 bytes
// (4..3032), mutual_inforec 180, collocation_rec 4, spare_wl_settings_unwanted 24 and
// cluster_settings 40; spare holds the final 52 bytes.
WDEF_LAYOUT(3352, WDEF_AT(previous_token_count, 0), WDEF_AT(spare_index_textsettings, 4),
            WDEF_AT(mutual_inforec, 3032), WDEF_AT(collocation_rec, 3212),
            WDEF_AT(spare_wl_settings_unwanted, 3216), WDEF_AT(breakpoint_tokens, 3240),
            WDEF_AT(cluster_settings, 3244), WDEF_AT(process_all, 3284), WDEF_AT(in_batch, 3285),
            WDEF_AT(index_in_unicode, 3286), WDEF_AT(index_unicode_known, 3287),
            WDEF_AT(version_number, 3288), WDEF_AT(min_show_frequency, 3292),
            WDEF_AT(temp_count, 3296), WDEF_AT(spare, 3300));
}  // namespace wordlist_index

// ---- Key words

namespace links {
using R = Wdef_old::TLinksMaxMinRec;
// Six 4-byte fields; the record fills links_max_min from 1060 to 1084 in the key words settings.
WDEF_LAYOUT(24, WDEF_AT(min_cluster_freq, 0), WDEF_AT(min_linked_KW_types, 4),
            WDEF_AT(max_links, 8), WDEF_AT(min_strength, 12), WDEF_AT(min_span, 16),
            WDEF_AT(max_span, 20));
}  // namespace links

// 8 + 8 bytes for the pairs and 6 for the display set; spare_display spans 1573..1579 in the key
// words settings.
static_assert(sizeof(Wdef_old::Ttwo_KWlongints) == 8 && sizeof(Wdef_old::Ttwo_KWsingles) == 8 &&
              sizeof(Wdef_old::old_kw_displaying) == 6);

namespace keywords {
using R = Wdef_old::VT_keywords_settings_type32;
// settings_language covers the first 1040 bytes; source_text_running_words takes 8 (1052..1060)
// and source_wordlists 446 (1084..1530). The two file name fields each take 522 bytes, the second
// ending the record at 2664.
WDEF_LAYOUT(2664, WDEF_AT(settings_language, 0), WDEF_AT(min_LL_P_value, 1040),
            WDEF_AT(min_freq, 1044), WDEF_AT(pad_1046, 1046), WDEF_AT(max_wanted, 1048),
            WDEF_AT(source_text_running_words, 1052), WDEF_AT(links_max_min, 1060),
            WDEF_AT(source_wordlists, 1084), WDEF_AT(plot_keyness_uses_BIC_score, 1530),
            WDEF_AT(spareBools, 1531), WDEF_AT(spareInts, 1540), WDEF_AT(spare_keyness_proc, 1572),
            WDEF_AT(spare_display, 1573), WDEF_AT(exclude_negatives, 1579),
            WDEF_AT(handle_amount, 1580), WDEF_AT(plot_computed, 1581),
            WDEF_AT(links_computed, 1582), WDEF_AT(pad_1583, 1583),
            WDEF_AT(spare_max_kw_links, 1584), WDEF_AT(multiple_source_texts, 1588),
            WDEF_AT(full_lemma_processing, 1589), WDEF_AT(wordlist_has_lemmas, 1590),
            WDEF_AT(spare_Bool4, 1591), WDEF_AT(version_number, 1592),
            WDEF_AT(percent_little_wds_found_in_rc, 1596), WDEF_AT(min_texts_percent, 1600),
            WDEF_AT(log_ratio_threshold, 1604), WDEF_AT(BIC_score_threshold, 1608),
            WDEF_AT(spares, 1612), WDEF_AT(source_text_filename, 1620),
            WDEF_AT(ref_corpus_wordlist_filename, 2142));
}  // namespace keywords

// ---- Other tools

namespace chargrams {
using R = TCharGramSettings;
// pad_37 fills three bytes after the one-byte flag at 36 so version_number starts at 40; spBool
// spans 49..52 and spare the last 72.
WDEF_LAYOUT(124, WDEF_AT(word_positions, 0), WDEF_AT(minimum_context_occurrences, 4),
            WDEF_AT(maximum_context_words, 8), WDEF_AT(minimum_chars, 12),
            WDEF_AT(maximum_chars, 16), WDEF_AT(minimum_texts, 20), WDEF_AT(maximum_texts, 24),
            WDEF_AT(minimum_Frequency, 28), WDEF_AT(maximum_Frequency, 32),
            WDEF_AT(hide_low_context_chargrams, 36), WDEF_AT(pad_37, 37),
            WDEF_AT(version_number, 40), WDEF_AT(use_punctuation, 44),
            WDEF_AT(merge_word_positions, 45), WDEF_AT(use_digits, 46),
            WDEF_AT(user_defined_list, 47), WDEF_AT(user_defined_exclusive_search, 48),
            WDEF_AT(spBool, 49), WDEF_AT(spare, 52));
}  // namespace chargrams

namespace concgrams {
using R = TConcgramSettings;
// spareb spans 3..8, five bytes, and pad_10 two bytes after the 2-byte separator, leaving 84 for
// spare.
WDEF_LAYOUT(96, WDEF_AT(displayAsTree, 0), WDEF_AT(sort_by_frequency, 1),
            WDEF_AT(concordance_without_jumps, 2), WDEF_AT(spareb, 3), WDEF_AT(separator, 8),
            WDEF_AT(pad_10, 10), WDEF_AT(spare, 12));
}  // namespace concgrams

namespace word_cloud {
using R = TWordCloudSettingsRec;
// spareB spans 6..8 and pad_17 spans 17..20, so the 4-byte fields sit at 8, 12, 20 and 24.
WDEF_LAYOUT(60, WDEF_AT(background_shape, 0), WDEF_AT(spare_words_alternately_vertical, 1),
            WDEF_AT(spare_words_vertical, 2), WDEF_AT(freq_related_colours, 3),
            WDEF_AT(wc_round_rect_no_pen, 4), WDEF_AT(allow_case_change, 5), WDEF_AT(spareB, 6),
            WDEF_AT(horz_squeeze, 8), WDEF_AT(vert_squeeze, 12), WDEF_AT(output_case, 16),
            WDEF_AT(pad_17, 17), WDEF_AT(min_font_size, 20), WDEF_AT(spare, 24));
}  // namespace word_cloud

namespace keyword_database {
using R = TKeyWord_Database_settings;
// Four one-byte fields at 16..19 sit between the 4-byte counts, and spare fills the last 36 bytes.
WDEF_LAYOUT(68, WDEF_AT(total_text_files, 0), WDEF_AT(min_texts_for_database, 4),
            WDEF_AT(associate_min_texts, 8), WDEF_AT(min_KWs_per_text, 12),
            WDEF_AT(association_statistic, 16), WDEF_AT(show_related_clusters, 17),
            WDEF_AT(spare_Bool2, 18), WDEF_AT(spare_Bool3, 19),
            WDEF_AT(min_association_strength, 20), WDEF_AT(related_clusters, 24),
            WDEF_AT(spareX, 28), WDEF_AT(spare, 32));
}  // namespace keyword_database

namespace consistency {
using R = TDetConsistSettings;
// spareBools spans seven bytes (5..12) so min_freq lands at 12.
WDEF_LAYOUT(56, WDEF_AT(BasedOnNFiles, 0), WDEF_AT(ShowAsPercent, 4), WDEF_AT(spareBools, 5),
            WDEF_AT(min_freq, 12), WDEF_AT(min_texts, 16), WDEF_AT(spare, 20));
}  // namespace consistency

namespace plots {
using R = TGeneralPlotSettings;
// Four flags, then spareBs over 4..12, before the 4-byte fields from 12.
WDEF_LAYOUT(60, WDEF_AT(hover_show_context_strings, 0),
            WDEF_AT(include_context_strings_in_compute, 1), WDEF_AT(uniform_plot, 2),
            WDEF_AT(show_plot_info_using_buttons, 3), WDEF_AT(spareBs, 4), WDEF_AT(context_len, 12),
            WDEF_AT(max_source_entries, 16), WDEF_AT(spare, 20));
}  // namespace plots

namespace plot_point_v1 {
using R = TPreV2GeneralPlotDataRec;
// A single 4-byte position fills the record.
WDEF_LAYOUT(4, WDEF_AT(position, 0));
}  // namespace plot_point_v1

// ---- Text selection

namespace select_text_wide {
using R = TSelectTextFile_RecW;
// The three seek strings are 162 bytes each; pad_486 and pad_494 take two bytes apiece, before the
// 4-byte length_of_seek and at the end.
WDEF_LAYOUT(496, WDEF_AT(seekStart, 0), WDEF_AT(seek_wilds, 162), WDEF_AT(seekEnd, 324),
            WDEF_AT(pad_486, 486), WDEF_AT(length_of_seek, 488), WDEF_AT(ato_necessario, 492),
            WDEF_AT(contains_wildcard, 493), WDEF_AT(pad_494, 494));
}  // namespace select_text_wide

namespace select_text_8bit {
using R = TSelectTextFile_RecA;
// The seek strings are 81 bytes each, half the 162 of the wide record, and pad_243 fills one byte
// so length_of_seek starts at 244.
WDEF_LAYOUT(252, WDEF_AT(seekStart, 0), WDEF_AT(seek_wilds, 81), WDEF_AT(seekEnd, 162),
            WDEF_AT(pad_243, 243), WDEF_AT(length_of_seek, 244), WDEF_AT(ato_necessario, 248),
            WDEF_AT(contains_wildcard, 249), WDEF_AT(pad_250, 250));
}  // namespace select_text_8bit

// 28 times 496 is 13888 bytes.
static_assert(sizeof(Ttext_select_betweensW) == 28 * 496);

// ---- Colour categories and time lines

namespace colour_category {
using R = TColourCategoryRec;
// pad_33 and pad_50 fill the bytes after the one-byte how and link_type so linked and
// other_data_column start on 4-byte offsets; spares spans 36 bytes (60..96).
WDEF_LAYOUT(112, WDEF_AT(data_column, 0), WDEF_AT(colour, 4), WDEF_AT(found, 8),
            WDEF_AT(word_span, 12), WDEF_AT(n_seek_low, 16), WDEF_AT(n_seek_high, 20),
            WDEF_AT(n_actual, 24), WDEF_AT(found_percent, 28), WDEF_AT(how, 32),
            WDEF_AT(pad_33, 33), WDEF_AT(linked, 36), WDEF_AT(seek_low_flags, 40),
            WDEF_AT(neighbour_flags, 41), WDEF_AT(seek_high_flags, 42), WDEF_AT(opposite, 43),
            WDEF_AT(data_numerical, 44), WDEF_AT(other_data_numerical, 45),
            WDEF_AT(Compare_with_OtherDataColumn, 46), WDEF_AT(spareB5, 47), WDEF_AT(spareB6, 48),
            WDEF_AT(link_type, 49), WDEF_AT(pad_50, 50), WDEF_AT(other_data_column, 52),
            WDEF_AT(n_other_data_column_actual, 56), WDEF_AT(spares, 60), WDEF_AT(s_seek_low, 96),
            WDEF_AT(s_seek_high, 100), WDEF_AT(neighbour_word, 104), WDEF_AT(s_actual, 108));
}  // namespace colour_category

namespace time_line {
using R = TTimeLineDataRec;
// The odd size 117 makes the record byte-aligned, which is how the 8-byte start_date can sit at
// offset 1; spare spans 63 bytes (46..109).
WDEF_LAYOUT(117, WDEF_AT(basis, 0), WDEF_AT(start_date, 1), WDEF_AT(finish_date, 9),
            WDEF_AT(wordcount_total, 17), WDEF_AT(hits_total, 21), WDEF_AT(periods, 25),
            WDEF_AT(max_hits, 29), WDEF_AT(max_wordcount, 33), WDEF_AT(hitsper1000, 37),
            WDEF_AT(dispersion_value, 41), WDEF_AT(IsOverallOrLine1Data, 45), WDEF_AT(spare, 46),
            WDEF_AT(hitsandWCounts, 109), WDEF_AT(searchword, 113));
}  // namespace time_line

// ---- Result files

namespace signature {
using R = TCheckSignature;
// A size of 57 forces byte alignment; type_of_data spans the 41 bytes from 16.
WDEF_LAYOUT(57, WDEF_AT(signature, 0), WDEF_AT(infosize, 4), WDEF_AT(save_height, 8),
            WDEF_AT(save_width, 12), WDEF_AT(type_of_data, 16));
}  // namespace signature

// The 41 bytes match type_of_data's span in the signature record, and kSignatureSize must be 57.
static_assert(sizeof(current_WT_data_list_type) == 41 && kSignatureSize == sizeof(TCheckSignature));
// list_type is one byte; the set of them takes 6.
static_assert(sizeof(list_type) == 1 && sizeof(list_type_set) == 6);

// ---- Chosen files, statistics and grid headings

// Records with a float64 or int64 field keep the 8-byte alignment that their
// stored offsets assume.
#define WDEF_LAYOUT8(size, ...)                                                           \
  static_assert(                                                                          \
      std::is_standard_layout_v<R> && std::is_trivially_copyable_v<R> && alignof(R) == 8, \
      "not a plain stored record");                                                       \
  static_assert(sizeof(R) == (size), "record size");                                      \
  static_assert(FirstLayoutFault<R>({__VA_ARGS__}) == -1, "field offsets")

namespace chosen_file {
using R = TChosenFile_BaseRec;
// Alignment 8 puts the 8-byte Date and Size at 8 and 16, and pad_68 fills the last four bytes up
// to 72, a multiple of 8. ShortFileName sits at 64, so kChosenFileStoredSize has to be 64.
WDEF_LAYOUT8(72, WDEF_AT(FolderData, 0), WDEF_AT(Zip_Num, 4), WDEF_AT(Date, 8), WDEF_AT(Size, 16),
             WDEF_AT(Words, 24), WDEF_AT(encrypted, 28), WDEF_AT(spare_B, 29), WDEF_AT(Wanted, 32),
             WDEF_AT(KindOfFile, 33), WDEF_AT(pad_34, 34), WDEF_AT(version, 36),
             WDEF_AT(TextualDateAndTime, 40), WDEF_AT(hits, 48), WDEF_AT(spare, 52),
             WDEF_AT(jump_to, 60), WDEF_AT(ShortFileName, 64), WDEF_AT(pad_68, 68));
// The stored part ends with the 4-byte slot of jump_to.
static_assert(offsetof(R, ShortFileName) == kChosenFileStoredSize);
}  // namespace chosen_file

namespace extra_stats {
using R = TFileInfoExtraStatsRec;
// total_bytes takes 8 bytes, and spare the final 24 (16..40).
WDEF_LAYOUT8(40, WDEF_AT(total_bytes, 0), WDEF_AT(zips_added, 8), WDEF_AT(version, 12),
             WDEF_AT(spare, 16));
}  // namespace extra_stats

namespace text_stats {
using R = text_stats_rec;
// Three 4-byte fields.
WDEF_LAYOUT(12, WDEF_AT(n, 0), WDEF_AT(mean, 4), WDEF_AT(std_dev, 8));
}  // namespace text_stats

namespace one_text_stats {
using R = one_text_stats_rec_old_base;
// text_info spans the first 60 bytes and word_lengths 204 (116..320); spare4 fills three bytes
// after the one-byte file_still_available so file_size starts at 100.
WDEF_LAYOUT(328, WDEF_AT(text_info, 0), WDEF_AT(overall_token_count, 60),
            WDEF_AT(stoplist_tokens_removed, 64), WDEF_AT(stoplist_types_removed, 68),
            WDEF_AT(numbers_removed, 72), WDEF_AT(entries, 76), WDEF_AT(tokenlimit, 80),
            WDEF_AT(sum_of_running_words_used_in_list, 84), WDEF_AT(TextualDateAndTimeArr, 88),
            WDEF_AT(file_still_available, 96), WDEF_AT(spare4, 97), WDEF_AT(file_size, 100),
            WDEF_AT(type_token100, 104), WDEF_AT(word_lengths, 116), WDEF_AT(filenum, 320),
            WDEF_AT(foldernum, 324));
}  // namespace one_text_stats

namespace grid_heading {
using R = grid_head_type32;
// 68 bytes, the width of column_data from 44 to 112 below.
static_assert(sizeof(TGridColumnDataRec32) == 68);
// The pad_ and spare fields keep the 4-byte fields at their offsets: pad_3 before minimum, pad_9
// (3 bytes) before 12, spare_span and spare_extra_col before 120 and 124, spareBools (5 bytes)
// before 132; heading, the last 4-byte field, ends at 204.
WDEF_LAYOUT(204, WDEF_AT(alignment, 0), WDEF_AT(typefaces, 1), WDEF_AT(editable, 2),
            WDEF_AT(pad_3, 3), WDEF_AT(minimum, 4), WDEF_AT(decimals, 8), WDEF_AT(pad_9, 9),
            WDEF_AT(vestigial_TextColour, 12), WDEF_AT(user_specified_background, 16),
            WDEF_AT(allow_case_change, 20), WDEF_AT(extra_computed, 21), WDEF_AT(numerical, 22),
            WDEF_AT(heading_visible, 23), WDEF_AT(original_column, 24), WDEF_AT(pixel_width96, 26),
            WDEF_AT(output_case, 28), WDEF_AT(SpareB4, 29), WDEF_AT(may_have_old_data_unsafe, 30),
            WDEF_AT(previous_decimals, 31), WDEF_AT(wordwrap, 32), WDEF_AT(has_custom_heading, 33),
            WDEF_AT(percent_data, 34), WDEF_AT(version, 35), WDEF_AT(HelpContext, 36),
            WDEF_AT(localization_number, 40), WDEF_AT(column_data, 44),
            WDEF_AT(timeline_basis, 112), WDEF_AT(timelinerounded, 113),
            WDEF_AT(SortStateAscending, 114), WDEF_AT(has_custom_colours, 115), WDEF_AT(span, 116),
            WDEF_AT(spare_span, 117), WDEF_AT(extra_column_type, 120),
            WDEF_AT(spare_extra_col, 121), WDEF_AT(has_layout_changed_background, 124),
            WDEF_AT(has_layout_changed_foreground, 125), WDEF_AT(show_special_colour, 126),
            WDEF_AT(spareBools, 127), WDEF_AT(show_as_percent_colour, 132),
            WDEF_AT(special_colour, 136), WDEF_AT(spare, 140), WDEF_AT(hint, 196),
            WDEF_AT(heading, 200));
}  // namespace grid_heading

namespace progress {
using R = Wdef_mini::tProgressParams;
// pad_3 fills byte 3 before percents; percents and Centre take 8 bytes each, and the two messages
// 402 bytes each (28..430 and 430..832).
WDEF_LAYOUT(832, WDEF_AT(main, 0), WDEF_AT(other_requests, 1), WDEF_AT(pad_3, 3),
            WDEF_AT(percents, 4), WDEF_AT(Centre, 12), WDEF_AT(total_words, 20),
            WDEF_AT(running_words, 24), WDEF_AT(mensagem_curta, 28), WDEF_AT(mensagem_longa, 430));
}  // namespace progress

// ---- Old layouts

namespace old_language {
using R = Wdef_old::fixed_lang_details_rec_old;
// The older language layout has no pad fields; spare_st spans 234 bytes (108..342) and nome runs
// the last 32 to 632.
WDEF_LAYOUT(632, WDEF_AT(allow_middles_at_right, 0), WDEF_AT(allow_middles_at_left, 1),
            WDEF_AT(is_32_version, 2), WDEF_AT(spare, 3), WDEF_AT(spare2, 4), WDEF_AT(lcid, 8),
            WDEF_AT(old_win_font, 12), WDEF_AT(preference, 47), WDEF_AT(custom_language, 48),
            WDEF_AT(hyphen_breaks_word, 49), WDEF_AT(win_codepage, 50), WDEF_AT(dos_codepage, 52),
            WDEF_AT(spare_currency, 54), WDEF_AT(old_allowable_middle_letters, 75),
            WDEF_AT(allowable_middle_letters, 86), WDEF_AT(spare_st, 108),
            WDEF_AT(ANSI_lowers, 342), WDEF_AT(ANSI_uppers, 471), WDEF_AT(nome, 600));
}  // namespace old_language

namespace old_language32 {
using R = Wdef_old::fixed_lang_details_rec32old;
// Same 1040-byte size as the current language record, with the same offsets up to 72; pad_330
// takes two bytes so spare can start at 332.
WDEF_LAYOUT(1040, WDEF_AT(allow_middles_at_right, 0), WDEF_AT(allow_middles_at_left, 1),
            WDEF_AT(is_32_version, 2), WDEF_AT(pad_3, 3), WDEF_AT(lcid, 4),
            WDEF_AT(old_win_font, 8), WDEF_AT(preference, 43), WDEF_AT(custom_language, 44),
            WDEF_AT(hyphen_breaks_word, 45), WDEF_AT(win_codepage, 46), WDEF_AT(dos_codepage, 48),
            WDEF_AT(allowable_middle_letters, 50), WDEF_AT(ANSI_lowers, 72),
            WDEF_AT(ANSI_uppers, 201), WDEF_AT(pad_330, 330), WDEF_AT(spare, 332),
            WDEF_AT(nome, 936), WDEF_AT(pad_1038, 1038));
}  // namespace old_language32

namespace old_text_settings {
using R = Wdef_old::textsett_rec_old;
// language_info spans the 632 bytes of the old language record, standard_markers the 1632 of eight
// 204-byte segments, and spare_segment 204 more before the two-byte pad ends the record at 2500.
WDEF_LAYOUT(2500, WDEF_AT(language_info, 0), WDEF_AT(tag_treatment, 632),
            WDEF_AT(must_use_Unicode, 633), WDEF_AT(spare3, 634), WDEF_AT(using_SGML, 635),
            WDEF_AT(clear_default_markup, 636), WDEF_AT(numbers_included, 637),
            WDEF_AT(ignore_tags, 638), WDEF_AT(standard_markers, 662), WDEF_AT(spare_segment, 2294),
            WDEF_AT(pad_2498, 2498));
}  // namespace old_text_settings

namespace old_concordance {
using R = Wdef_old::conc_settings_rec_old;
// language_details spans 632 bytes (664..1296), the old language record's size; pad_1363 fills one
// byte so spare_int4 starts at 1364.
WDEF_LAYOUT(1368, WDEF_AT(concordance_word, 0), WDEF_AT(exclusion_word, 162),
            WDEF_AT(tag_context_word, 324), WDEF_AT(concordance_context_word, 486),
            WDEF_AT(entries_wanted_per_sw, 648), WDEF_AT(entries, 652),
            WDEF_AT(original_entries, 656), WDEF_AT(run_words_processed, 660),
            WDEF_AT(language_details, 664), WDEF_AT(colloc_horizons, 1296),
            WDEF_AT(context_horizons, 1300), WDEF_AT(cluster_settings, 1304),
            WDEF_AT(spare_text_format, 1314), WDEF_AT(plot_computed, 1315),
            WDEF_AT(Clusters_computed, 1316), WDEF_AT(Patterns_computed, 1317),
            WDEF_AT(collocates_computed, 1318), WDEF_AT(with_tagcontext, 1319),
            WDEF_AT(show_tag_descriptions, 1320), WDEF_AT(Association_computed, 1321),
            WDEF_AT(show_raw_numbers, 1322), WDEF_AT(collocates_use_stoplist, 1323),
            WDEF_AT(file_based, 1324), WDEF_AT(blanking, 1325), WDEF_AT(with_collocates, 1326),
            WDEF_AT(with_exclusion, 1327), WDEF_AT(with_context, 1328),
            WDEF_AT(collocates_stop_at, 1329), WDEF_AT(min_coll_len, 1330),
            WDEF_AT(SW_has_defined_tags, 1331), WDEF_AT(characters_to_save_on_disk, 1332),
            WDEF_AT(min_coll_freq, 1334), WDEF_AT(conc_display_setting, 1336), WDEF_AT(sort, 1337),
            WDEF_AT(sort_features, 1340), WDEF_AT(context_stop_at, 1349),
            WDEF_AT(cluster_n_from, 1350), WDEF_AT(cluster_n_to, 1352),
            WDEF_AT(mutual_info_proc, 1354), WDEF_AT(saved_concrec_version_number, 1355),
            WDEF_AT(tags_to_show_in_context, 1356), WDEF_AT(min_colloc_texts, 1357),
            WDEF_AT(hideOptions, 1358), WDEF_AT(ignore_conc_text_stats, 1359),
            WDEF_AT(show_full_filename_path, 1360), WDEF_AT(skip_punctuation, 1361),
            WDEF_AT(merge_sws_for_collocs, 1362), WDEF_AT(pad_1363, 1363),
            WDEF_AT(spare_int4, 1364));
}  // namespace old_concordance

namespace old_grid_heading {
using R = Wdef_old::grid_head_type_old;
// Stricter than IsStoredRecord's limit: the offsets below put the 4-byte minimum at 3, which only
// a byte-packed layout gives.
static_assert(alignof(R) == 1, "byte-packed");
// The 68 bytes equal the size pinned for TGridColumnDataRec32.
WDEF_LAYOUT(68, WDEF_AT(alignment, 0), WDEF_AT(typefaces, 1), WDEF_AT(editable, 2),
            WDEF_AT(minimum, 3), WDEF_AT(decimals, 7), WDEF_AT(TextColour, 8),
            WDEF_AT(background, 12), WDEF_AT(allow_case_change, 16), WDEF_AT(extra_computed, 17),
            WDEF_AT(numerical, 18), WDEF_AT(visible, 19), WDEF_AT(original_column, 20),
            WDEF_AT(pixel_width96, 22), WDEF_AT(output_case, 24), WDEF_AT(SpareB4, 25),
            WDEF_AT(may_have_old_data_unsafe, 26), WDEF_AT(previous_decimals, 27),
            WDEF_AT(wordwrap, 28), WDEF_AT(has_custom_heading, 29), WDEF_AT(percent_data, 30),
            WDEF_AT(version, 31), WDEF_AT(HelpContext, 32), WDEF_AT(localization_number, 36),
            WDEF_AT(column_data, 40), WDEF_AT(hint, 60), WDEF_AT(heading, 64));
}  // namespace old_grid_heading

namespace old_mutual_info_settings {
using R = Wdef_old::TMutual_info_settings_old;
// pad_9 fills 9..12 so the four 4-byte fields sit at 12, 16, 20 and 24.
WDEF_LAYOUT(32, WDEF_AT(spare_stop, 0), WDEF_AT(stop_at, 1), WDEF_AT(omit_left_right_matches, 2),
            WDEF_AT(omit_numbers, 3), WDEF_AT(show_pairs_twice, 4),
            WDEF_AT(recompute_total_tokens, 5), WDEF_AT(two_way, 6), WDEF_AT(spare7, 7),
            WDEF_AT(spare8, 8), WDEF_AT(pad_9, 9), WDEF_AT(span, 12), WDEF_AT(min_freq, 16),
            WDEF_AT(min_mutual_info, 20), WDEF_AT(max_percent, 24), WDEF_AT(spare, 28));
}  // namespace old_mutual_info_settings

namespace old_mutual_info_entry {
using R = Wdef_old::TMutualInfo_recOld;
// scores spans 24 bytes (32..56) here, and the four 4-byte fields after it end at 72.
WDEF_LAYOUT(72, WDEF_AT(n_files, 0), WDEF_AT(f1, 4), WDEF_AT(f2, 8), WDEF_AT(joint, 12),
            WDEF_AT(commonest_gap_size, 16), WDEF_AT(spareMI, 20), WDEF_AT(spareZ, 24),
            WDEF_AT(spareLL, 28), WDEF_AT(scores, 32), WDEF_AT(w1, 56), WDEF_AT(w2, 60),
            WDEF_AT(p1, 64), WDEF_AT(p2, 68));
}  // namespace old_mutual_info_entry

namespace old_keywords_v5 {
using R = Wdef_old::VT_keywords_settings_type_old;
// language takes the first 632 bytes; the two older file names are 256 bytes each and the two
// newer ones 522 each, the last ending at 2256.
WDEF_LAYOUT(2256, WDEF_AT(language, 0), WDEF_AT(min_LL_P_value, 632), WDEF_AT(min_freq, 636),
            WDEF_AT(pad_638, 638), WDEF_AT(max_wanted, 640),
            WDEF_AT(source_text_running_words, 644), WDEF_AT(useless_old_source_text_filename, 652),
            WDEF_AT(useless_old_ref_corpus_wordlist_filename, 908), WDEF_AT(keyness_proc, 1164),
            WDEF_AT(spare_display, 1165), WDEF_AT(exclude_negatives, 1171),
            WDEF_AT(handle_amount, 1172), WDEF_AT(plot_computed, 1173),
            WDEF_AT(links_computed, 1174), WDEF_AT(pad_1175, 1175), WDEF_AT(max_kw_links, 1176),
            WDEF_AT(multiple_source_texts, 1180), WDEF_AT(full_lemma_processing, 1181),
            WDEF_AT(spare_wordlistMayNeedResorting, 1182), WDEF_AT(spare_Bool4, 1183),
            WDEF_AT(version_number, 1184), WDEF_AT(percent_little_wds_found_in_rc, 1188),
            WDEF_AT(spares, 1192), WDEF_AT(source_text_filename, 1212),
            WDEF_AT(ref_corpus_wordlist_filename, 1734));
}  // namespace old_keywords_v5

namespace old_keywords_v4 {
using R = Wdef_old::VT4_keywords_settings_type;
// Shares offsets with the version 5 layout up to 1184; here the 256-byte file names sit where
// version 5 keeps its older ones, and spares fills the last 24 bytes.
WDEF_LAYOUT(1212, WDEF_AT(language, 0), WDEF_AT(min_x2, 632), WDEF_AT(min_freq, 636),
            WDEF_AT(pad_638, 638), WDEF_AT(max_wanted, 640),
            WDEF_AT(source_text_running_words, 644), WDEF_AT(source_text_filename, 652),
            WDEF_AT(ref_corpus_wordlist_filename, 908), WDEF_AT(keyness_proc, 1164),
            WDEF_AT(spare_display, 1165), WDEF_AT(exclude_negatives, 1171),
            WDEF_AT(both_ways, 1172), WDEF_AT(plot_computed, 1173), WDEF_AT(links_computed, 1174),
            WDEF_AT(pad_1175, 1175), WDEF_AT(max_kw_links, 1176),
            WDEF_AT(multiple_source_texts, 1180), WDEF_AT(full_lemma_processing, 1181),
            WDEF_AT(spare_Bool3, 1182), WDEF_AT(spare_Bool4, 1183), WDEF_AT(version_number, 1184),
            WDEF_AT(spares, 1188));
}  // namespace old_keywords_v4

namespace old_keyword_entry {
using R = Wdef_old::keyword_entry_rec_old;
// f takes the first 8 bytes, then two 4-byte fields.
WDEF_LAYOUT(16, WDEF_AT(f, 0), WDEF_AT(x2, 8), WDEF_AT(w, 12));
}  // namespace old_keyword_entry

namespace old_chosen_file {
using R = Wdef_old::TChosenFile_BaseRec_old;
// The offsets below need byte packing: the 8-byte Date starts at 6 and the 4-byte Size at 14.
static_assert(alignof(R) == 1, "byte-packed");
// Zip_Num is 2 bytes (4..6), and spare takes the final 24 (25..49).
WDEF_LAYOUT(49, WDEF_AT(FolderData, 0), WDEF_AT(Zip_Num, 4), WDEF_AT(Date, 6), WDEF_AT(Size, 14),
            WDEF_AT(Words, 18), WDEF_AT(encrypted, 22), WDEF_AT(Wanted, 23),
            WDEF_AT(KindOfFile, 24), WDEF_AT(spare, 25));
}  // namespace old_chosen_file

namespace old_extra_stats {
using R = Wdef_old::TFileInfoExtraStatsRec_old;
// Four 4-byte fields tile 16 bytes.
WDEF_LAYOUT(16, WDEF_AT(total_bytes, 0), WDEF_AT(zips_added, 4), WDEF_AT(version, 8),
            WDEF_AT(marker, 12));
}  // namespace old_extra_stats

// ---- Enumerations: one byte each

static_assert(sizeof(Tlang_preference_type) == 1 && sizeof(TWordListTagTreatment) == 1 &&
              sizeof(concordance_sort_type) == 1 && sizeof(Tcollocates_stop_at_type) == 1 &&
              sizeof(TMutualInfoStats) == 1 && sizeof(TMIStopListOptions) == 1 &&
              sizeof(TOutput_results_case) == 1 && sizeof(TWordCloudBackground) == 1 &&
              sizeof(text_select_type) == 1 && sizeof(Wdef_old::keyness_procedure_type) == 1 &&
              sizeof(Wdef_old::TKWHandlingAmount) == 1 && sizeof(TConcordance_span_type) == 1 &&
              sizeof(TColourCategSeeks) == 1 && sizeof(TTimeLinePlotbase) == 1);

#undef WDEF_LAYOUT8
#undef WDEF_LAYOUT
#undef WDEF_AT

}  // namespace Wdef::layout_checks
