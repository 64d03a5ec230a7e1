/*
 * Turns records stored in earlier layouts into the current ones and writes the current forms that
 * readers identify by a marker. Each reader either trusts the format number it is given or reads
 * the old layout first and checks a marker or raw bytes in it. When the record proves current, it
 * seeks back to the record start and reads the current layout instead. Old records go through
 * converters that zero-fill the target, copy or decode fields one by one and set fixed defaults.
 * The ReadWhole, Failed and StepBackTo helpers enforce one rule: a failed read leaves the record
 * all zero.
 */
#include "settings/Convert_old_record_types.h"

#include <cstring>
#include <string>
#include <string_view>

#include "environment/Juliandateroutines.h"

namespace Convert_old_record_types {

using Platform::TStream;
using Wdef::ReadBytes;
using Wdef::ZeroFill;
using Wdef_old::fixed_lang_details_rec32old;
using Wdef_old::fixed_lang_details_rec_old;

namespace {

// ---- Reading helpers

// Reads count bytes (all of rec by default) into the zero-filled record;
// false, the record zero again, when fewer arrived.
template <typename Rec>
bool ReadWhole(TStream& stream, Rec& rec, size_t count = sizeof(Rec)) {
  // With a count below sizeof(Rec), as for chosen files and grid headings, the bytes past count
  // stay zero from this fill.
  ZeroFill(rec);
  if (ReadBytes(stream, &rec, count)) return true;
  ZeroFill(rec);
  return false;
}

// A failed reader leaves the record all zero and reports false.
template <typename Rec>
bool Failed(Rec& rec) {
  ZeroFill(rec);
  return false;
}

// Seeks to an absolute position taken before a look-ahead read, so the chosen layout is read again
// from the record's first byte.
void StepBackTo(TStream& stream, int64_t record_start) {
  stream.Seek(record_start, Platform::soBeginning);
}

// Byte views of a record, used for offset-based copying and for inspecting single raw bytes.
template <typename Rec>
const uint8_t* BytesOf(const Rec& rec) {
  return reinterpret_cast<const uint8_t*>(&rec);
}
template <typename Rec>
uint8_t* BytesOf(Rec& rec) {
  return reinterpret_cast<uint8_t*>(&rec);
}

// Format numbers whose records are read straight into the current layout, without any check of the
// stored bytes.
bool IsCurrentLayout(int32_t version) { return version == 6 || version == 7 || version == 18; }

// ---- Text

std::u16string Decoded(std::string_view bytes, uint32_t code_page) {
  return Platform::CodePageToUtf16(code_page, bytes);
}

template <size_t N>
std::u16string Decoded(const Wdef::ShortString<N>& s, uint32_t code_page) {
  return Decoded(s.View(), code_page);
}

// The middle letters of the oldest record: the bytes above the space, in
// order, decoded.
std::u16string MiddleLetters(const std::array<char, 11>& bytes, uint32_t code_page) {
  // Keeps only bytes above 0x20 and closes them up, so padding zeros and spaces vanish: bytes '-',
  // ' ', '\'', 0, 0 give "-'".
  std::string kept;
  for (char c : bytes)
    if (static_cast<uint8_t>(c) > 0x20) kept += c;
  return Decoded(kept, code_page);
}

// ---- Text settings

constexpr size_t kLanguageSize = sizeof(fixed_lang_details_rec32);
// The read at BytesOf(rec) + kLanguageSize depends on the language part being the record's leading
// kLanguageSize bytes.
constexpr size_t kTextSettingsAfterLanguage = sizeof(textsett_rec32) - kLanguageSize;

// The version-5 layout: the first 32-bit language record, then the rest of
// the record as it stands.
bool ReadVersion5TextSettings(TStream& stream, textsett_rec32& rec) {
  // The language part is read in its first 32-bit form and the remainder straight into place. Only
  // then is the language part converted, so a short read never leaves a converted language behind.
  fixed_lang_details_rec32old language;
  ZeroFill(rec);
  if (!ReadWhole(stream, language)) return false;
  if (!ReadBytes(stream, BytesOf(rec) + kLanguageSize, kTextSettingsAfterLanguage))
    return Failed(rec);
  rec.language_info = LangDetNewFrom32Old(language);
  return true;
}

// An old text-settings record whose language part is really the 32-bit one:
// is_32_version set and zeros where the 32-bit record has none.
bool HoldsVersion5Layout(const Wdef_old::textsett_rec_old& old) {
  // Besides is_32_version, the raw bytes at offsets 73, 74, 84 and 85 of the language part must
  // all be zero; any non-zero one sends the record down the oldest-layout path.
  const uint8_t* language = BytesOf(old.language_info);
  return old.language_info.is_32_version && language[73] == 0 && language[74] == 0 &&
         language[84] == 0 && language[85] == 0;
}

// Only the fields listed here are carried over; every other field of the current record stays zero
// from the fill.
textsett_rec32 TextSettingsFromOld(const Wdef_old::textsett_rec_old& old) {
  textsett_rec32 rec;
  ZeroFill(rec);
  rec.language_info = LangDetNewFromOld(old.language_info);
  rec.tag_treatment = old.tag_treatment;
  rec.must_use_Unicode = old.must_use_Unicode;
  rec.using_SGML = old.using_SGML;
  rec.clear_default_markup = old.clear_default_markup;
  rec.numbers_included = old.numbers_included;
  rec.ignore_tags = old.ignore_tags;
  rec.standard_markers = old.standard_markers;
  return rec;
}

// ---- Concordance settings

// The old record's run from 1296 lies 408 bytes earlier than the current
// record's; three stretches of it are carried over as they stand.
constexpr size_t kOldRunShift = 408;
// A half-open span of old offsets: from is copied, to is not.
struct ByteRange {
  size_t from, to;  // old offsets, to excluded
};
// Old bytes 1296 to 1318 land at 1704 to 1726 in the current record. Old bytes 1319 and 1331 lie
// between the stretches and are not copied.
constexpr ByteRange kCarriedOver[] = {{1296, 1319}, {1320, 1331}, {1332, 1363}};
// The first 664 bytes share offsets in both layouts, so they are copied at the same positions.
constexpr size_t kSharedHead = 664;  // search words and counters
constexpr int32_t kDefaultTextOnlyCharacters = 60;

TConcSettingsRec32 ConcSettingsFromOld(const Wdef_old::conc_settings_rec_old& old) {
  TConcSettingsRec32 rec;
  ZeroFill(rec);
  // The head copy comes first. The stretches and the two assignments below then overwrite only
  // their own bytes.
  std::memcpy(BytesOf(rec), BytesOf(old), kSharedHead);
  for (const ByteRange& range : kCarriedOver)
    std::memcpy(BytesOf(rec) + range.from + kOldRunShift, BytesOf(old) + range.from,
                range.to - range.from);
  // The polarity flips: an old record showing raw numbers gives percents off, and one not showing
  // them gives percents on.
  rec.show_percents_not_raw_numbers = !old.show_raw_numbers;
  rec.characters_for_textonly_display = kDefaultTextOnlyCharacters;
  return rec;
}

// ---- Relationship settings

constexpr uint8_t kFirstCurrentMutualInfoMarker = 6;
// Every minimum starts at this value, so only the mutual-information minimum taken from the old
// record has any effect.
constexpr float kNoMinimum = -999999.0f;

// Fields the old settings lack stay zero, except the minima and MI_min_texts, which get their
// defaults.
TMutual_info_settings32 MutualInfoSettingsFromOld(const Wdef_old::TMutual_info_settings_old& old) {
  TMutual_info_settings32 rec;
  ZeroFill(rec);
  rec.stop_at = old.stop_at;
  rec.omit_left_right_matches = old.omit_left_right_matches;
  rec.omit_numbers = old.omit_numbers;
  rec.show_pairs_twice = old.show_pairs_twice;
  rec.recompute_total_tokens = old.recompute_total_tokens;
  rec.two_way = old.two_way;
  rec.MI_span = old.span;
  rec.MI_max_percent = old.max_percent;
  for (float& minimum : rec.minima.items) minimum = kNoMinimum;
  rec.minima[Wdef::TMutualInfoStats::MI_MI] = old.min_mutual_info;
  rec.MI_min_texts = 1;
  return rec;
}

// ---- Chosen files

TChosenFile_BaseRec ChosenFileFromOld(const Wdef_old::TChosenFile_BaseRec_old& old) {
  TChosenFile_BaseRec rec;
  ZeroFill(rec);
  rec.FolderData = old.FolderData;
  rec.Zip_Num = static_cast<int16_t>(old.Zip_Num);
  rec.Date = old.Date;
  rec.Size = static_cast<int32_t>(old.Size);
  rec.Words = old.Words;
  rec.encrypted = old.encrypted;
  rec.Wanted = old.Wanted;
  rec.KindOfFile = old.KindOfFile;
  return rec;
}

// The stored -(n + 1) back to n, in 64 bits: INT32_MIN gives INT32_MAX.
int32_t FolderFromStored(int32_t stored) { return static_cast<int32_t>(-(int64_t{stored} + 1)); }

// ---- Key words

template <typename Old>
Wdef_old::VT_keywords_settings_type32 KeyWordsCommonPart(const Old& old) {
  // Fills the fields shared by the V4 and V5 key-word records; any old type with these member
  // names fits the template. The caller then sets what differs and runs AfterRead.
  Wdef_old::VT_keywords_settings_type32 rec;
  ZeroFill(rec);
  rec.settings_language = LangDetNewFromOld(old.language);
  rec.min_freq = old.min_freq;
  rec.max_wanted = old.max_wanted;
  rec.source_text_running_words = old.source_text_running_words;
  rec.exclude_negatives = old.exclude_negatives;
  rec.plot_computed = old.plot_computed;
  rec.links_computed = old.links_computed;
  rec.links_max_min.max_links = old.max_kw_links;
  rec.multiple_source_texts = old.multiple_source_texts;
  rec.full_lemma_processing = old.full_lemma_processing;
  rec.version_number = old.version_number;
  return rec;
}

}  // namespace

// ---- Converters

Wdef::fixed_character_format_rec32 New_WinFontFromOldWin_Font(
    const Wdef::old_fixed_character_format_rec& old, uint32_t code_page) {
  Wdef::fixed_character_format_rec32 font;
  ZeroFill(font);
  font.charset = old.charset_old;
  font.fontsize = old.fontsize_old;
  Wdef::SetARecFontname(font, Decoded(old.fontname_old, code_page));
  return font;
}

// Every 8-bit text in the old record is decoded in that record's own win_codepage. The old font is
// kept as stored next to the decoded new_win_font.
fixed_lang_details_rec32 LangDetNewFromOld(const fixed_lang_details_rec_old& old) {
  fixed_lang_details_rec32 rec;
  ZeroFill(rec);
  const uint32_t code_page = old.win_codepage;
  rec.allow_middles_at_right = old.allow_middles_at_right;
  rec.allow_middles_at_left = old.allow_middles_at_left;
  rec.lcid = old.lcid;
  rec.old_win_font = old.old_win_font;
  rec.preference = old.preference;
  rec.custom_language = old.custom_language;
  rec.hyphen_breaks_word = old.hyphen_breaks_word;
  rec.win_codepage = old.win_codepage;
  rec.dos_codepage = old.dos_codepage;
  rec.new_win_font = New_WinFontFromOldWin_Font(old.old_win_font, code_page);
  Wdef::SetFixedText(rec.allowable_middle_letters,
                     MiddleLetters(old.old_allowable_middle_letters, code_page));
  Wdef::SetFixedText(rec.nome, Decoded(old.nome, code_page));
  return rec;
}

// Middle letters and the name are copied as they stand, not decoded. Only the font name goes
// through the code page, here the record's win_codepage.
fixed_lang_details_rec32 LangDetNewFrom32Old(const fixed_lang_details_rec32old& old) {
  fixed_lang_details_rec32 rec;
  ZeroFill(rec);
  rec.allow_middles_at_right = old.allow_middles_at_right;
  rec.allow_middles_at_left = old.allow_middles_at_left;
  rec.is_32_version = old.is_32_version;
  rec.lcid = old.lcid;
  rec.preference = old.preference;
  rec.custom_language = old.custom_language;
  rec.hyphen_breaks_word = old.hyphen_breaks_word;
  rec.win_codepage = old.win_codepage;
  rec.dos_codepage = old.dos_codepage;
  rec.allowable_middle_letters = old.allowable_middle_letters;
  rec.nome = old.nome;
  rec.new_win_font = New_WinFontFromOldWin_Font(old.old_win_font, old.win_codepage);
  return rec;
}

Wdef_old::VT_keywords_settings_type32 VT_keywords_settings_type32FromV4(
    const Wdef_old::VT4_keywords_settings_type& old) {
  Wdef_old::VT_keywords_settings_type32 rec = KeyWordsCommonPart(old);
  const uint32_t code_page = old.language.win_codepage;
  // The V4 minimum is carried into min_LL_P_value, and the amount handled is always
  // KW_each_word_in_little.
  rec.min_LL_P_value = old.min_x2;
  rec.handle_amount = Wdef_old::TKWHandlingAmount::KW_each_word_in_little;
  Wdef::SetFixedText(rec.source_text_filename, Decoded(old.source_text_filename, code_page));
  Wdef::SetFixedText(rec.ref_corpus_wordlist_filename,
                     Decoded(old.ref_corpus_wordlist_filename, code_page));
  // AfterRead runs last, once every field including the decoded file names is in place.
  Wdef_old::AfterRead(rec);
  return rec;
}

Wdef_old::VT_keywords_settings_type32 VT_keywords_settings_type32FromV5OLd(
    const Wdef_old::VT_keywords_settings_type_old& old) {
  Wdef_old::VT_keywords_settings_type32 rec = KeyWordsCommonPart(old);
  rec.min_LL_P_value = old.min_LL_P_value;
  rec.handle_amount = old.handle_amount;
  rec.percent_little_wds_found_in_rc = old.percent_little_wds_found_in_rc;
  rec.source_text_filename = old.source_text_filename;
  rec.ref_corpus_wordlist_filename = old.ref_corpus_wordlist_filename;
  Wdef_old::TLinksMaxMinRec& links = rec.links_max_min;
  // The link limits get fixed defaults here; max_links already came from KeyWordsCommonPart.
  links.min_cluster_freq = 3;
  links.min_linked_KW_types = 1;
  links.min_strength = 3;
  links.min_span = 1;
  links.max_span = 5;
  Wdef_old::AfterRead(rec);
  return rec;
}

Wdef::TMutualInfo_recFeb2016 TMutual_info_Rec32FromOld(const Wdef_old::TMutualInfo_recOld& old) {
  Wdef::TMutualInfo_recFeb2016 rec;
  ZeroFill(rec);
  rec.n_files = old.n_files;
  rec.f1 = old.f1;
  rec.f2 = old.f2;
  rec.joint = old.joint;
  rec.commonest_gap_size = old.commonest_gap_size;
  // Copies old.scores.size() entries by index, so the current scores array must hold at least that
  // many.
  for (size_t i = 0; i < old.scores.size(); ++i) rec.scores.items[i] = old.scores[i];
  rec.w1 = old.w1;
  rec.w2 = old.w2;
  rec.p1 = old.p1;
  rec.p2 = old.p2;
  return rec;
}

Wdef_old::TMutual_info_settings_old TMutual_info_settingsOldFrom32(
    const TMutual_info_settings32& rec) {
  Wdef_old::TMutual_info_settings_old old;
  ZeroFill(old);
  old.stop_at = rec.stop_at;
  old.omit_left_right_matches = rec.omit_left_right_matches;
  old.omit_numbers = rec.omit_numbers;
  old.show_pairs_twice = rec.show_pairs_twice;
  old.recompute_total_tokens = rec.recompute_total_tokens;
  old.two_way = rec.two_way;
  old.span = rec.MI_span;
  // The current record keeps the old minimum frequency only in spare_MI_min_freq, which is written
  // back here.
  old.min_freq = rec.spare_MI_min_freq;
  old.max_percent = rec.MI_max_percent;
  old.min_mutual_info = rec.minima[Wdef::TMutualInfoStats::MI_MI];
  return old;
}

// ---- Readers

bool Readfixed_lang_details_rec(TStream& stream, fixed_lang_details_rec32& rec, int32_t version) {
  bool read = false;
  if (IsCurrentLayout(version)) {
    read = ReadWhole(stream, rec);
  } else {
    // Version 5 is taken as the first 32-bit form without looking; any other non-current version
    // peeks at the stored bytes.
    bool first_32bit = version == kFirst32BitLayoutVersion;
    if (!first_32bit) {
      const int64_t start = stream.Position();
      uint8_t head[3];
      if (!ReadBytes(stream, head, sizeof(head))) return Failed(rec);
      StepBackTo(stream, start);
      // Only three bytes are read to reach the is_32_version byte. The seek above undoes them so
      // the whole record is read from its start.
      first_32bit = head[2] != 0;  // is_32_version
    }
    if (first_32bit) {
      fixed_lang_details_rec32old old;
      read = ReadWhole(stream, old);
      if (read) rec = LangDetNewFrom32Old(old);
    } else {
      fixed_lang_details_rec_old old;
      read = ReadWhole(stream, old);
      if (read) rec = LangDetNewFromOld(old);
    }
  }
  if (!read) return Failed(rec);
  // The correction runs only after a complete read, so a failed record stays all zero.
  Wdef::AfterRead(rec);
  return true;
}

bool ReadInTextSettings(TStream& stream, textsett_rec32& rec, int32_t version) {
  bool read = false;
  if (IsCurrentLayout(version)) {
    read = ReadWhole(stream, rec);
  } else if (version == kFirst32BitLayoutVersion) {
    read = ReadVersion5TextSettings(stream, rec);
  } else {
    // The whole old-size record is read before HoldsVersion5Layout can look at it. A version-5
    // record then needs a seek back and a second read.
    const int64_t start = stream.Position();
    Wdef_old::textsett_rec_old old;
    if (!ReadWhole(stream, old)) return Failed(rec);
    if (HoldsVersion5Layout(old)) {
      StepBackTo(stream, start);
      read = ReadVersion5TextSettings(stream, rec);
    } else {
      rec = TextSettingsFromOld(old);
      read = true;
    }
  }
  if (!read) return Failed(rec);
  Wdef::AfterRead(rec);
  return true;
}

bool ReadInConcSettRec(TStream& stream, TConcSettingsRec32& rec, int32_t version) {
  if (IsCurrentLayout(version) || version == kFirst32BitLayoutVersion)
    return ReadWhole(stream, rec);
  const int64_t start = stream.Position();
  Wdef_old::conc_settings_rec_old old;
  if (!ReadWhole(stream, old)) return Failed(rec);
  // The byte checked here lies in the reserved area of a current record. A value of 3 or more
  // means the bytes are a current record and are read again as 2580 bytes.
  if (old.saved_concrec_version_number >= 3) {
    StepBackTo(stream, start);
    return ReadWhole(stream, rec);
  }
  rec = ConcSettingsFromOld(old);
  return true;
}

bool TMutual_info_settings32FromStream(TStream& stream, TMutual_info_settings32& rec) {
  const int64_t start = stream.Position();
  Wdef_old::TMutual_info_settings_old old;
  if (!ReadWhole(stream, old)) return Failed(rec);
  // The first byte, spare_stop in the old layout, acts as the marker: 6 or more means the current
  // 180-byte form.
  if (static_cast<uint8_t>(old.spare_stop) >= kFirstCurrentMutualInfoMarker) {
    StepBackTo(stream, start);
    return ReadWhole(stream, rec);
  }
  rec = MutualInfoSettingsFromOld(old);
  return true;
}

bool TChosenFileRecFromStream(TStream& stream, TChosenFile_BaseRec& rec) {
  const int64_t start = stream.Position();
  Wdef_old::TChosenFile_BaseRec_old old;
  if (!ReadWhole(stream, old)) return Failed(rec);
  // A negative first int32 marks the current stored form, because TChosenFileRecToStream always
  // writes FolderData as -(n + 1).
  if (old.FolderData < 0) {
    StepBackTo(stream, start);
    // Only the stored size is read, so fields beyond it stay zero from ReadWhole's fill.
    if (!ReadWhole(stream, rec, Wdef::kChosenFileStoredSize)) return false;
    // Undoes the writer's encoding: stored -1 gives 0 and -6 gives 5.
    rec.FolderData = FolderFromStored(rec.FolderData);
  } else {
    rec = ChosenFileFromOld(old);
  }
  // Applies to both forms, so converted old records, which have no textual date, always get one
  // from Date.
  if (rec.TextualDateAndTime == 0)
    rec.TextualDateAndTime = Juliandateroutines::DateTimeToJulianAddingConst(rec.Date);
  return true;
}

bool ExtraStatsRecFromStream(TStream& stream, TFileInfoExtraStatsRec& rec) {
  const int64_t start = stream.Position();
  Wdef_old::TFileInfoExtraStatsRec_old old;
  if (!ReadWhole(stream, old)) return Failed(rec);
  // A marker below kFirstExtraStatsVersion means the 16-byte old form, of which only three fields
  // are carried over.
  if (old.marker >= Wdef::kFirstExtraStatsVersion) {
    StepBackTo(stream, start);
    return ReadWhole(stream, rec);
  }
  ZeroFill(rec);
  rec.total_bytes = old.total_bytes;
  rec.zips_added = old.zips_added;
  rec.version = old.version;
  return true;
}

void ReadOldGridHeadings(TStream& stream, bool withColumnData, bool& ok,
                         Wdef::grid_head_type32& rec) {
  ZeroFill(rec);
  Wdef_old::grid_head_type_old old;
  // The byte count depends on whether column data was stored; on a short read ReadWhole zeroes
  // old, and rec is still zero from the fill above.
  ok = ReadWhole(
      stream, old,
      withColumnData ? Wdef_old::kOldGridHeadingWithColumns : Wdef_old::kOldGridHeadingStored);
  if (!ok) return;
  rec.alignment = old.alignment;
  rec.typefaces = old.typefaces;
  rec.editable = old.editable;
  rec.minimum = old.minimum;
  rec.decimals = old.decimals;
  rec.allow_case_change = old.allow_case_change;
  rec.extra_computed = old.extra_computed;
  rec.numerical = old.numerical;
  rec.heading_visible = old.visible;
  rec.original_column = old.original_column;
  rec.pixel_width96 = old.pixel_width96;
  rec.output_case = old.output_case;
  rec.previous_decimals = old.previous_decimals;
  rec.wordwrap = old.wordwrap;
  rec.has_custom_heading = old.has_custom_heading;
  rec.percent_data = old.percent_data;
  rec.version = old.version;
  rec.HelpContext = old.HelpContext;
  rec.localization_number = old.localization_number;
  // Copies old.column_data.descriptives.size() entries by index, so the current array must hold at
  // least that many.
  for (size_t i = 0; i < old.column_data.descriptives.size(); ++i)
    rec.column_data.descriptives.items[i] = old.column_data.descriptives[i];
  // Old headings carry no span, so every converted one gets span_R51.
  rec.span = Wdef::TConcordance_span_type::span_R51;
}

// ---- Writers

bool TChosenFileRecToStream(TStream& stream, const TChosenFile_BaseRec& rec) {
  // A negative n would be stored as a non-negative number, which the reader would take for the old
  // layout.
  if (rec.FolderData < 0) return false;
  TChosenFile_BaseRec stored = rec;
  // 0 is stored as -1 and 5 as -6; FolderFromStored reverses it.
  stored.FolderData = -(rec.FolderData + 1);  // FolderData >= 0: no overflow
  return Wdef::WriteBytes(stream, &stored, Wdef::kChosenFileStoredSize);
}

bool ExtraStatsRecToStream(TStream& stream, const TFileInfoExtraStatsRec& rec) {
  TFileInfoExtraStatsRec stored = rec;
  // Raised so the reader's marker check, the int32 at offset 12, selects the current 40-byte
  // layout instead of the old 16.
  if (stored.version < Wdef::kFirstExtraStatsVersion)
    stored.version = Wdef::kFirstExtraStatsVersion;
  return Wdef::WriteRecord(stream, stored);
}

bool TMutual_info_settings32ToStream(TStream& stream, const TMutual_info_settings32& rec) {
  TMutual_info_settings32 stored = rec;
  // Below 6 the reader would take the first byte as an old-layout marker and convert the record as
  // the old 32-byte settings.
  if (static_cast<uint8_t>(stored.spare_stop) < kFirstCurrentMutualInfoMarker)
    stored.spare_stop = static_cast<Wdef::Tcollocates_stop_at_type>(kFirstCurrentMutualInfoMarker);
  return Wdef::WriteRecord(stream, stored);
}

}  // namespace Convert_old_record_types
