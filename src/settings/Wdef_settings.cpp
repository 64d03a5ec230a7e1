#include "settings/Wdef_settings.h"

#include <algorithm>

#include "search/User_input_wildcard_parsing.h"

namespace Wdef {

using My_types_mini::MakeColoursVisible;

// ---- Fonts and language records

void SetARecFontname(fixed_character_format_rec32& fontrec, std::u16string_view name) {
  SetFixedText(fontrec.fontname, name);
}

void AfterRead(fixed_lang_details_rec32& rec) { MakeColoursVisible(rec.cores); }

void TFixedLangDetailsList::Add(const fixed_lang_details_rec32& rec) {
  items_.push_back(std::make_unique<TFixedLangDetailsHolder>(TFixedLangDetailsHolder{rec}));
}

fixed_lang_details_rec32 TFixedLangDetailsList::GetALang(int i) const {
  if (i < 0 || i >= Count()) return fixed_lang_details_rec32{};
  return items_[i]->rec;
}

void TFixedLangDetailsList::SetALang(int i, const fixed_lang_details_rec32& rec) {
  if (i >= 0 && i < Count()) items_[i]->rec = rec;
}

// ---- Text settings

void AfterRead(textsett_rec32& rec) {
  AfterRead(rec.language_info);
  text_segment_rec& segment = rec.standard_markers[kAutoProcessedSegment];
  segment.auto_process = GetFixedText(segment.marker) == u"auto";
}

// ---- Concordance sorts and spans

void SetConcSortToDefault(treble_sort_type& sort) {
  sort[TSortLevel::main_sort] = concordance_sort_type::cs_left1;
  sort[TSortLevel::second_sort] = concordance_sort_type::cs_right1;
  sort[TSortLevel::third_sort] = concordance_sort_type::cs_right1;
}

std::u16string_view sort_str_arr(concordance_sort_type sort) {
  static constexpr std::u16string_view kNames[kConcordanceSortKinds] = {
      u"L5",
      u"L4",
      u"L3",
      u"L2",
      u"L1",
      u"Centre",
      u"R1",
      u"R2",
      u"R3",
      u"R4",
      u"R5",
      u"Context word",
      u"Set order",
      u"Filename",
      u"Date",
      u"Tag order",
      u"Tag distance",
      u"File %",
      u"Word number",
      u"Sentence number",
      u"Sentence position",
      u"Paragraph number",
      u"Paragraph position",
      u"Heading number",
      u"Heading position",
      u"Section number",
      u"Section position",
      u"Contextual frequency",
      u"Highlighted collocate",
      u"Whole concordance line",
      u"position in file",
  };
  const auto i = static_cast<size_t>(sort);
  return i < std::size(kNames) ? kNames[i] : std::u16string_view();
}

namespace {

TConcordance_span_type SpanAt(int ordinal) {
  return static_cast<TConcordance_span_type>(std::clamp(ordinal, 0, Wdef_mini::kSpanLast));
}

}  // namespace

Tdouble_colloc_span_type CollocSpan(Tdouble_smallint_type horizons) {
  return {SpanAt(Wdef_mini::kSpanCentre - horizons.to_left),
          SpanAt(Wdef_mini::kSpanCentre + horizons.to_right)};
}

TConcordance_span_type SortSpanFromSort(concordance_sort_type sort) {
  const int ordinal = static_cast<int>(sort);
  if (ordinal > static_cast<int>(concordance_sort_type::cs_right5))
    return TConcordance_span_type::span_Centre;
  return SpanAt(ordinal + static_cast<int>(Wdef_mini::kFixedSortSpanFirst));
}

std::u16string ConcordanceSpanStr(TConcordance_span_type span) {
  const int ordinal = static_cast<int>(span);
  const int centre = Wdef_mini::kSpanCentre;
  std::string text = "Centre";
  if (ordinal < centre)
    text = "L" + std::to_string(centre - ordinal);
  else if (ordinal > centre && ordinal <= 2 * centre)
    text = "R" + std::to_string(ordinal - centre);
  return std::u16string(text.begin(), text.end());
}

// ---- Relationships

std::u16string_view MutualInfoChoices(TMutualInfoStats stat) {
  static constexpr std::u16string_view kNames[kMutualInfoStats] = {
      u"Dice coefficient",
      u"Specific Mutual Information",
      u"MI3",
      u"Z Score",
      u"Log likelihood",
      u"T Score",
      u"Log ratio",
  };
  const auto i = static_cast<size_t>(stat);
  return i < std::size(kNames) ? kNames[i] : std::u16string_view();
}

bool PassesRelationshipThresholdTests(const TConcgramMutualChecks& checks,
                                      const TRelationshipArray& scores) {
  bool any_tested = false;
  for (int i = 0; i < kMutualInfoStats; ++i) {
    const auto stat = static_cast<TMutualInfoStats>(i);
    const TBoolAndSingleSettings& setting = checks.proc_settings[stat];
    if (!setting.do_it) continue;
    const bool passes = scores[stat] >= setting.threshold;
    if (checks.test_all_procedures) {
      if (!passes) return false;
      any_tested = true;
    } else if (passes) {
      return true;
    } else if (!checks.test_all_words) {
      return false;
    }
  }
  return checks.test_all_procedures && any_tested;
}

// ---- Text selection rules

TSelectTextFile_RecW StringToTSelectTextFile_RecW(std::u16string_view text) {
  TSelectTextFile_RecW rec{};
  const std::u16string converted = User_input_wildcard_parsing::TagWildcardConverted(text);
  std::u16string start, wilds, end;
  for (char16_t c : converted) {
    if (c < u' ') {
      rec.contains_wildcard = true;
      wilds += c;
    } else {
      (wilds.empty() ? start : end) += c;
    }
  }
  SetFixedText(rec.seekStart, start);
  SetFixedText(rec.seek_wilds, wilds);
  SetFixedText(rec.seekEnd, end);
  rec.length_of_seek = static_cast<int32_t>(GetFixedText(rec.seekStart).size());
  return rec;
}

std::u16string TSelectTextFile_RecWToString(const TSelectTextFile_RecW& rec) {
  std::u16string text = GetFixedText(rec.seekStart);
  for (char16_t code : GetFixedText(rec.seek_wilds)) {
    char16_t typed = code;
    for (const auto& kind : User_input_wildcard_parsing::tag_wildcards_converters)
      if (kind[User_input_wildcard_parsing::replacement_char] == code)
        typed = kind[User_input_wildcard_parsing::original_char];
    text += typed;
  }
  return text + GetFixedText(rec.seekEnd);
}

// ---- Markup pairs

TIgnore_tag_type StringToIgnoreTag_Type(std::u16string_view text) {
  std::u16string kept;
  for (char16_t c : text)
    if (c != u'*' && c > u' ') kept += c;

  TIgnore_tag_type tags;
  if (kept.empty()) return tags;
  int pair = 0;
  size_t start = 0;
  while (true) {
    const size_t comma = kept.find(u',', start);
    const std::u16string_view piece = std::u16string_view(kept).substr(
        start, comma == std::u16string::npos ? kept.npos : comma - start);
    tags[tag_on][pair] = piece.empty() ? u'\0' : piece.front();
    tags[tag_off][pair] = piece.empty() ? u'\0' : piece.back();
    if (comma == std::u16string::npos) break;
    pair = std::min(pair + 1, TIgnore_tag_type::kKinds - 1);
    start = comma + 1;
  }
  return tags;
}

std::u16string IgnoreTag_TypeToString(const TIgnore_tag_type& tags) {
  std::u16string text;
  for (int i = 0; i < TIgnore_tag_type::kKinds; ++i) {
    const char16_t opening = tags[tag_on][i];
    const char16_t closing = tags[tag_off][i];
    if (opening == 0 || closing == 0) continue;
    if (!text.empty()) text += u',';
    text += opening;
    text += u'*';
    text += closing;
  }
  return text;
}

// ---- Typed-in control characters

namespace {

constexpr char16_t kAnyRunCode = 29;   // typed "*"
constexpr char16_t kOneCharCode = 28;  // typed "?"
constexpr char16_t kDigitCode = 27;    // typed "#"
constexpr std::u16string_view kEnterText = u"<Enter>";
constexpr std::u16string_view kTabText = u"<Tab>";

void ReplaceAll(std::u16string& text, std::u16string_view from, std::u16string_view to) {
  for (size_t at = text.find(from); at != text.npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

char16_t CodeOfTyped(char16_t c) {
  switch (c) {
    case u'*':
      return kAnyRunCode;
    case u'?':
      return kOneCharCode;
    case u'#':
      return kDigitCode;
    default:
      return 0;
  }
}

}  // namespace

std::u16string EncodedCRLFTAB(std::u16string_view typed) {
  std::u16string text(typed);
  // Only double quotes decide, and they never change, so one pass does for
  // all three symbols.
  for (size_t i = 1; i + 1 < text.size(); ++i) {
    const char16_t code = CodeOfTyped(text[i]);
    if (code != 0 && text[i - 1] != u'"' && text[i + 1] != u'"') text[i] = code;
  }
  ReplaceAll(text, kEnterText, u"\r\n");
  ReplaceAll(text, kTabText, u"\t");
  return text;
}

std::u16string EncodedCRLFTABToReadableStr(std::u16string_view encoded) {
  std::u16string text;
  for (char16_t c : encoded) {
    if (c == kAnyRunCode)
      text += u'*';
    else if (c == kOneCharCode)
      text += u'?';
    else if (c == kDigitCode)
      text += u'#';
    else
      text += c;
  }
  ReplaceAll(text, u"\r\n", kEnterText);
  ReplaceAll(text, u"\t", kTabText);
  return text;
}

// ---- Process-wide switches and state

bool whole_word_search = true;
bool mask_wanted = true;
bool autosearch_confirm = true;
bool digraph_sorting = false;
bool go_now = false;
bool indexing_wordlist = false;
bool no_check_exit = false;
bool reverse_sorting = false;

bool Global_batch_mode = false;
bool Global_TimedOut = false;
bool Global_ShellCloseDown = false;
bool Global_run_without_error_messages = false;
bool Global_FirstKeypress = false;
bool Global_ExcelOverloadNotified = false;
bool Global_Busy_Dont_Show_Data = false;
bool Global_BusySetting_Components = false;
bool Global_in_heading = false;
bool Global_Update_Parser = false;
int32_t Global_LowestJumpTo = 0;
std::u16string Global_user_ReadWrite_folder;
std::u16string Global_FailureMessage;
TSearchStatsRec GlobalOneFilesStats;

}  // namespace Wdef
