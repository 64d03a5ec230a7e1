/*
 * Converts settings between their stored record form and the text users type or see, and defines
 * the process-wide switches. Typed text enters through the StringTo… and Encoded… functions and
 * comes back through the matching …ToString and …ToReadableStr functions, which restore the typed
 * symbols. Records read from disk pass through the AfterRead overloads. The text-settings overload
 * first runs the language one, then sets the auto-processed segment's flag from its marker. Sort
 * and span labels, statistic names and the names of Enter and Tab come from the message catalogue.
 */
#include "settings/Wdef_settings.h"

#include <algorithm>

#include "messages/Generalruntime1const.h"
#include "search/User_input_wildcard_parsing.h"

namespace Wdef {

using My_types_mini::MakeColoursVisible;

// ---- Fonts and language records

void SetARecFontname(fixed_character_format_rec32& fontrec, std::u16string_view name) {
  SetFixedText(fontrec.fontname, name);
}

// Run on every language record after it is read, so that its colours pass through
// MakeColoursVisible before anything uses them.
void AfterRead(fixed_lang_details_rec32& rec) { MakeColoursVisible(rec.cores); }

void TFixedLangDetailsList::Add(const fixed_lang_details_rec32& rec) {
  items_.push_back(std::make_unique<TFixedLangDetailsHolder>(TFixedLangDetailsHolder{rec}));
}

fixed_lang_details_rec32 TFixedLangDetailsList::GetALang(int i) const {
  // An index out of range gives a default-constructed record instead of failing; SetALang ignores
  // such an index.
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
  // The flag is set exactly when the marker reads "auto" and cleared otherwise, so any flag value
  // stored in the file is overwritten.
  segment.auto_process = GetFixedText(segment.marker) == u"auto";
}

// ---- Concordance sorts and spans

void SetConcSortToDefault(treble_sort_type& sort) {
  sort[TSortLevel::main_sort] = concordance_sort_type::cs_left1;
  sort[TSortLevel::second_sort] = concordance_sort_type::cs_right1;
  sort[TSortLevel::third_sort] = concordance_sort_type::cs_right1;
}

std::u16string sort_str_arr(concordance_sort_type sort) {
  using namespace Generalruntime1const;
  static constexpr Message_catalogue::TResourceString kNames[kConcordanceSortKinds] = {
      VTL5,
      VTL4,
      VTL3,
      VTL2,
      VTL1,
      VTCentre,
      VTR1,
      VTR2,
      VTR3,
      VTR4,
      VTR5,
      VTContextWord,
      VTSetOrder,
      VTFilename,
      VTDate,
      VTTagOrder,
      VTTagDistance,
      VTFilePercent,
      VTWordNumber,
      VTSentenceNumber,
      VTSentencePosition,
      VTParagraphNumber,
      VTParagraphPosition,
      VTHeadingNumber,
      VTHeadingPosition,
      VTSectionNumber,
      VTSectionPosition,
      VTContextualFrequency,
      VTHighlightedCollocate,
      VTWholeConcLine,
      VTBytePosition,
  };
  // The sort's ordinal indexes the table directly, so its entries must keep the enumeration's
  // order; ordinals past the table give empty text.
  const auto i = static_cast<size_t>(sort);
  return i < std::size(kNames) ? Message_catalogue::LoadResString(kNames[i]) : std::u16string();
}

namespace {

TConcordance_span_type SpanAt(int ordinal) {
  // Clamping to 0..kSpanLast saturates out-of-range horizons at the outermost span instead of
  // producing an enum value with no meaning.
  return static_cast<TConcordance_span_type>(std::clamp(ordinal, 0, Wdef_mini::kSpanLast));
}

}  // namespace

Tdouble_colloc_span_type CollocSpan(Tdouble_smallint_type horizons) {
  // The left horizon counts down from the centre and the right one up: horizons {to_left 3,
  // to_right 2} give ordinals kSpanCentre−3 and kSpanCentre+2, each clamped.
  return {SpanAt(Wdef_mini::kSpanCentre - horizons.to_left),
          SpanAt(Wdef_mini::kSpanCentre + horizons.to_right)};
}

TConcordance_span_type SortSpanFromSort(concordance_sort_type sort) {
  const int ordinal = static_cast<int>(sort);
  // Sorts after cs_right5 have no word position, so they all map to the centre span; the others
  // are offset by kFixedSortSpanFirst.
  if (ordinal > static_cast<int>(concordance_sort_type::cs_right5))
    return TConcordance_span_type::span_Centre;
  return SpanAt(ordinal + static_cast<int>(Wdef_mini::kFixedSortSpanFirst));
}

std::u16string ConcordanceSpanStr(TConcordance_span_type span) {
  const int ordinal = static_cast<int>(span);
  const int centre = Wdef_mini::kSpanCentre;
  std::string text = "Centre";
  // With a centre of 5, ordinal 3 reads "L2" and ordinal 7 reads "R2". The centre and any ordinal
  // above 2×centre keep "Centre".
  if (ordinal < centre)
    text = "L" + std::to_string(centre - ordinal);
  else if (ordinal > centre && ordinal <= 2 * centre)
    text = "R" + std::to_string(ordinal - centre);
  return std::u16string(text.begin(), text.end());
}

// ---- Relationships

std::u16string MutualInfoChoices(TMutualInfoStats stat) {
  using namespace Generalruntime1const;
  // MI3 has no entry of its own in the catalogue; it reads the same in
  // every language.
  static constexpr Message_catalogue::TResourceString kMI3{-1};
  static constexpr Message_catalogue::TResourceString kNames[kMutualInfoStats] = {
      VTDiceCoefficient, VTSpecificMutualInfo, kMI3, VTZScore, VTLogLikelihood,
      VTTScore,          VTLogRatio,
  };
  const auto i = static_cast<size_t>(stat);
  if (i >= std::size(kNames)) return std::u16string();
  // The negative index marks the one entry shown as the literal "MI3" instead of being loaded from
  // the catalogue.
  return kNames[i].index < 0 ? u"MI3" : Message_catalogue::LoadResString(kNames[i]);
}

bool PassesRelationshipThresholdTests(const TConcgramMutualChecks& checks,
                                      const TRelationshipArray& scores) {
  // Only statistics whose do_it is set are tested. With test_all_procedures, every chosen one must
  // reach its threshold and at least one must be chosen. Otherwise the first chosen one that
  // passes gives true. A failing one gives false at once unless test_all_words is set, in which
  // case the loop tries the next. Example: A fails and B passes; without test_all_words the result
  // is false at A, and with it the result is true at B.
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
  // After conversion, characters below a space are wildcard codes. Text before the first code goes
  // to start and every later ordinary character goes to end, so "ab<w>c<w>d" gives start "ab", two
  // codes and end "cd".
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
  // Measured on the text read back from the fixed field, not on start.
  rec.length_of_seek = static_cast<int32_t>(GetFixedText(rec.seekStart).size());
  return rec;
}

std::u16string TSelectTextFile_RecWToString(const TSelectTextFile_RecW& rec) {
  std::u16string text = GetFixedText(rec.seekStart);
  for (char16_t code : GetFixedText(rec.seek_wilds)) {
    char16_t typed = code;
    // Each code maps back to the typed character of its converter entry; a code with no entry is
    // kept as it is.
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
  // Asterisks and characters up to a space are dropped before splitting on commas, so "< * >, [ *
  // ]" becomes "<>,[]".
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
    // A piece's first character opens the pair and its last closes it: "x" gives x for both, and
    // an empty piece gives zeros.
    tags[tag_on][pair] = piece.empty() ? u'\0' : piece.front();
    tags[tag_off][pair] = piece.empty() ? u'\0' : piece.back();
    if (comma == std::u16string::npos) break;
    // The pair index stops at the last slot, so any pieces beyond kKinds keep overwriting that
    // pair.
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
    // Pairs with a zero end are skipped. The others come out as "o*c" joined by commas, which
    // StringToIgnoreTag_Type reads back.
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

void ReplaceAll(std::u16string& text, std::u16string_view from, std::u16string_view to) {
  // The search resumes after the inserted text, so a replacement that contains from is not scanned
  // again and cannot loop forever.
  for (size_t at = text.find(from); at != text.npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

using Message_catalogue::LoadResString;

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
  // The catalogue's words for Enter and Tab become CR LF and a tab only after the symbols are
  // encoded.
  ReplaceAll(text, LoadResString(Generalruntime1const::VTEnter), u"\r\n");
  ReplaceAll(text, LoadResString(Generalruntime1const::VTTab), u"\t");
  return text;
}

std::u16string EncodedCRLFTABToReadableStr(std::u16string_view encoded) {
  std::u16string text;
  // Every control code turns back into its symbol wherever it stands, including codes at either
  // end.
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
  ReplaceAll(text, u"\r\n", LoadResString(Generalruntime1const::VTEnter));
  ReplaceAll(text, u"\t", LoadResString(Generalruntime1const::VTTab));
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
// These two are thread_local, so each thread keeps its own value; the other switches are single
// variables shared by the whole process.
thread_local bool Global_in_heading = false;
bool Global_Update_Parser = false;
thread_local int32_t Global_LowestJumpTo = 0;
std::u16string Global_user_ReadWrite_folder;
std::u16string Global_FailureMessage;
TSearchStatsRec GlobalOneFilesStats;

}  // namespace Wdef
