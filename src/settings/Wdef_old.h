// The key-word tool's settings record and the enumerations of keyness.
// VT_keywords_settings_type32 is a file format (2664 bytes) under the same
// rules as the records of Wdef_settings.h; its layout is asserted in
// Wdef_layout_checks.h.
#pragma once

#include <array>
#include <cstdint>

#include "core/Basic_types.h"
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

enum class keyness_procedure_type : uint8_t {
  chi_square_proc,
  log_likelihood_proc,
  log_ratio_proc,
  percent_diff_proc,
};
enum class TKWHandlingAmount : uint8_t { KW_each_word_in_little, KW_each_word_in_both };
enum class old_kw_disp_type : uint8_t {
  left_fr,
  left_percent,
  right_fr,
  right_percent,
  xsquare,
  prob,
};
using old_kw_displaying = EnumArray<old_kw_disp_type, StoredBool, 6>;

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

struct TLinksMaxMinRec {
  int32_t min_cluster_freq;
  int32_t min_linked_KW_types;
  int32_t max_links;
  int32_t min_strength;
  int32_t min_span;
  int32_t max_span;
};

struct VT_keywords_settings_type32 {
  Wdef::fixed_lang_details_rec32 settings_language;
  float min_LL_P_value;
  int16_t min_freq;
  std::array<uint8_t, 2> pad_1046;
  int32_t max_wanted;
  Ttwo_KWlongints source_text_running_words;
  TLinksMaxMinRec links_max_min;
  Wdef::twohundred22widechar source_wordlists;
  StoredBool plot_keyness_uses_BIC_score;
  std::array<uint8_t, 9> spareBools;
  std::array<uint8_t, 32> spareInts;
  keyness_procedure_type spare_keyness_proc;
  old_kw_displaying spare_display;
  StoredBool exclude_negatives;
  TKWHandlingAmount handle_amount;
  StoredBool plot_computed;
  StoredBool links_computed;
  std::array<uint8_t, 1> pad_1583;
  int32_t spare_max_kw_links;
  StoredBool multiple_source_texts;
  StoredBool full_lemma_processing;
  StoredBool wordlist_has_lemmas;
  StoredBool spare_Bool4;
  int32_t version_number;
  int32_t percent_little_wds_found_in_rc;
  float min_texts_percent;
  float log_ratio_threshold;
  float BIC_score_threshold;
  std::array<uint8_t, 8> spares;
  Wdef::maxpathwidechar source_text_filename;
  Wdef::maxpathwidechar ref_corpus_wordlist_filename;
};
// The language record's correction.
void AfterRead(VT_keywords_settings_type32& rec);

}  // namespace Wdef_old
