/*
 * Drives the Bare_assemb3 finder over one text buffer owned by the caller. A buffer is first
 * prepared with its character-type array, which is either built in an array the engine reuses or
 * supplied by the caller. SearchAndDo or SearchAndDoAll then fits each word's case copies to the
 * buffer's width and code page and builds the finder's arguments through BufferArgs. Every hit
 * goes through ReportHit to the hit event, whose answer counts it toward the word's quota. The
 * event can stop a word, cancel the search or, for a single word, move the restart point.
 * TWLSearchAndDo runs the same finder once for a yes-or-no test.
 */
#include "search/Search_engines_engine.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "environment/Logging_utilities.h"
#include "environment/Mykpsmall.h"
#include "platform/Case_mapping.h"
#include "platform/Code_pages.h"
#include "platform/Exception.h"
#include "platform/Format.h"
#include "platform/Number_conversions.h"
#include "search/Bare_assemb3_finder.h"
#include "search/Search_parsing.h"
#include "search/User_input_wildcard_parsing.h"
#include "settings/Wdef_settings.h"
#include "text/My_string_functions_sentences.h"
#include "text/My_string_functions_words.h"

namespace Search_engines {

namespace {

namespace ba3 = Bare_assemb3;
using Logging_utilities::keeping_log;
using My_types::myCaseIsSensitive;
using My_types::myLeftBounded;
using My_types::myRightBounded;

// How many buffer characters a log line shows from the search start or from a hit.
constexpr size_t kPreviewChars = 50;
// Words longer than this are refused before the finder sees them, because the length is passed on
// as uint16_t sw_length.
constexpr size_t kLongestWord = 0xFFFF;  // the finder counts word characters in 16 bits

void Log(const std::u16string& text) { Logging_utilities::AddToLogFile(text, true); }

std::u16string TrueFalse(bool b) { return b ? u"True" : u"False"; }

// text as one code-page byte per element. A single-byte code page holds no
// character beyond U+FFFF, so each half of a surrogate pair becomes '?' and
// every element stays one byte.
std::u16string ConvertedToCodePage(const std::u16string& text, uint32_t code_page) {
  // Surrogate halves are replaced before conversion so that each UTF-16 unit maps to exactly one
  // byte, and byte positions in the copies line up with the word's characters.
  std::u16string units = text;
  for (char16_t& c : units)
    if (c >= 0xD800 && c <= 0xDFFF) c = u'?';
  const std::string bytes = Platform::Utf16ToCodePage(code_page, units);
  // The result is sized by the units and pre-filled with '?', so it keeps the word's length even
  // if the conversion returns fewer bytes.
  std::u16string out(units.size(), u'?');
  // Through uint8_t each byte becomes an element from 0 to 255, not a sign-extended value.
  for (size_t i = 0; i < out.size() && i < bytes.size(); ++i) out[i] = uint8_t(bytes[i]);
  return out;
}

// Makes item's case copies fit the buffer: UTF-16 for a 16-bit buffer,
// bytes of code_page for an 8-bit one, each as long as search_text. A
// case-sensitive word is sought through its unchanged copy only.
void FitCopies(Wdef::TSearch_word_format_rec& item, bool in_unicode, uint32_t code_page) {
  // The copies are reused only when they are already in the wanted form: UTF-16 for a 16-bit
  // buffer, or bytes of this same code page for an 8-bit one. A record last searched in another
  // kind of buffer is remade.
  const bool want_bytes = !in_unicode;
  bool fits =
      item.copies_converted == want_bytes && (!want_bytes || item.copies_code_page == code_page);
  // A copy whose length differs from search_text also forces a remake, because the finder reads
  // sw_length elements from each copy.
  for (const std::u16string& copy : item.copies)
    fits = fits && copy.size() == item.search_text.size();
  if (!fits) {
    // MakeCaseCopies rebuilds the copies from search_text, and the byte conversion follows so that
    // an 8-bit buffer is compared byte against byte.
    Search_parsing::MakeCaseCopies(item);
    if (want_bytes)
      for (std::u16string& copy : item.copies) copy = ConvertedToCodePage(copy, code_page);
    item.copies_converted = want_bytes;
    item.copies_code_page = want_bytes ? code_page : 0;
  }
  // For a case-sensitive word all three copies become the unchanged one, so whichever copy the
  // finder compares matches the word as typed.
  if (item.flags.Contains(myCaseIsSensitive)) {
    const std::u16string& unchanged = item.copies[Wdef::unchanged_copy];
    for (Wdef::sw_copy_type k : {Wdef::upper_copy, Wdef::lower_copy, Wdef::title_copy})
      if (item.copies[k] != unchanged) item.copies[k] = unchanged;
  }
}

// A log preview: characters below U+0020 as spaces, the tag codes as the
// brackets they stand for.
std::u16string Shown(std::u16string text) {
  // Example: the open tag code, 'b', then the close tag code is shown as "<b>", and a line break
  // becomes a space so the preview stays on one log line.
  for (char16_t& c : text) {
    if (c == User_input_wildcard_parsing::kTagCloseCode)
      c = u'>';
    else if (c == User_input_wildcard_parsing::kTagOpenCode)
      c = u'<';
    else if (c < 0x20)
      c = u' ';
  }
  return text;
}

}  // namespace

// TTypeArray.

uint16_t* TTypeArray::Fill(const void* buffer, size_t length, bool in_unicode, uint32_t lcid) {
  // The array holds kTypeArrayPadding entries beyond the characters. Storage is kept when it is
  // large enough, so a 1000-character chunk after a 1200-character one reuses the old allocation.
  const size_t needed = length + ba3::kTypeArrayPadding;
  if (needed > capacity_) {
    // The entries are not zeroed here; the steps below write them.
    data_ = std::make_unique_for_overwrite<uint16_t[]>(needed);
    capacity_ = needed;
  }
  // With no characters the type lookup is skipped, but padding is still applied.
  if (length > 0)
    My_string_functions::GetStringTypeExNT2000(in_unicode, lcid, My_string_functions::CT_CTYPE1,
                                               buffer, int32_t(length), data_.get());
  // Combining marks are joined to their base characters only for 16-bit text.
  if (in_unicode)
    ba3::JoinCombiningMarks(static_cast<const char16_t*>(buffer), data_.get(), length, false);
  ba3::PadCharTypeArray(data_.get(), length);
  return data_.get();
}

// TSearchAndDoEngine: creation.

TSearchAndDoEngine::TSearchAndDoEngine(bool ABufferInUnicode, bool ASearchWordsInUnicode,
                                       uint32_t AnLCID, uint16_t* ABufferDetails)
    : TSearchAndDoEngine(ABufferInUnicode, ASearchWordsInUnicode, AnLCID, ABufferDetails, false) {}

// Codepage is derived from the locale here and later only through SetLCID. fPreAssigned records
// whether the caller supplied the type array, which decides whether later buffers get an array
// built by the engine.
TSearchAndDoEngine::TSearchAndDoEngine(bool ABufferInUnicode, bool ASearchWordsInUnicode,
                                       uint32_t AnLCID, uint16_t* ABufferDetails, bool additional)
    : Codepage(Platform::AnsiCodePageOfLcid(AnLCID)),
      IsAdditionalEngine(additional),
      fBufferDetails(ABufferDetails),
      fBufferInUnicode(ABufferInUnicode),
      fPreAssigned(ABufferDetails != nullptr),
      fSearchWordsInUnicode(ASearchWordsInUnicode),
      fLCID(AnLCID) {}

TSearchAndDoEngine::~TSearchAndDoEngine() = default;

// Preparing a buffer.

void TSearchAndDoEngine::BuildOwnTypes() {
  // own_types_ keeps its storage between buffers, so the pointers may land on the same memory as
  // for the previous chunk. The end is one past the last character's entry, e.g. entry 100 for a
  // 100-character buffer.
  fBufferDetails = own_types_.Fill(fBuffer, size_t(fBuffer_Characters), fBufferInUnicode, fLCID);
  fBufferDetailsStart = fBufferDetails;
  fBufferDetailsEnd = fBufferDetails + fBuffer_Characters + 1;
}

void TSearchAndDoEngine::SetABuffer(const void* b) {
  fBuffer = b;
  // The length is counted up to the terminator, in 16-bit units or in bytes depending on the
  // buffer kind; a nullptr buffer has length 0.
  size_t length = 0;
  if (b != nullptr)
    length = fBufferInUnicode ? std::char_traits<char16_t>::length(static_cast<const char16_t*>(b))
                              : std::strlen(static_cast<const char*>(b));
  fBuffer_Characters = int32_t(length);
  // With the caller's array nothing is built, and only the start and end pointers are brought in
  // line with it.
  if (fPreAssigned) {
    // A start after the array's own first entry cannot belong to it.
    if (fBufferDetailsStart == nullptr || fBufferDetailsStart > fBufferDetails)
      fBufferDetailsStart = fBufferDetails;
    fBufferDetailsEnd = fBufferDetails != nullptr ? fBufferDetails + length : nullptr;
  } else if (b != nullptr) {
    // Types are built only for a real buffer.
    BuildOwnTypes();
  } else {
    // With no buffer all three array pointers are cleared, so no array left from the previous
    // chunk is used.
    fBufferDetails = nullptr;
    fBufferDetailsStart = fBufferDetailsEnd = nullptr;
  }
}

void TSearchAndDoEngine::PrepareFirst(const void* ABuffer, int64_t AComplete_file_Size,
                                      int64_t ABufferStartPosInFile,
                                      TSearchFoundEvent ASearchFoundEvent,
                                      TWordCountEvent AWordCountEvent) {
  FileBytePos = ABufferStartPosInFile;
  fWordCountEvent = std::move(AWordCountEvent);
  // This call also sets fReady, so an empty event leaves the engine refusing every search.
  SetSearchFoundEvent(std::move(ASearchFoundEvent));
  SetABuffer(ABuffer);
  // The file size feeds only percent_of_file in ReportHit; with 0 that field is left at the
  // record's default.
  fComplete_file_size = AComplete_file_Size;
}

void TSearchAndDoEngine::PrepareForConcordancing(
    const std::u16string& AFilename, const void* AStartOfText, uint16_t* ABufferDetails,
    uint16_t* ABufferDetailsEnd, int64_t AComplete_file_Size, int32_t ABuffer_Characters,
    int64_t ABufferStartPosInFile, bool ASkipPunctuation, TSearchFoundEvent ASearchFoundEvent,
    TWordCountEvent AWordCountEvent) {
  fFilename = AFilename;
  fComplete_file_size = AComplete_file_Size;
  // Concordancing always skips tags, while skipping punctuation is the caller's choice.
  fSkipAnyTags = true;
  fSkipPunctuation = ASkipPunctuation;
  FileBytePos = ABufferStartPosInFile;
  fWordCountEvent = std::move(AWordCountEvent);
  SetSearchFoundEvent(std::move(ASearchFoundEvent));
  fBuffer = AStartOfText;
  // A negative length is taken as 0, and with no text the length is 0 whatever was passed, so
  // later size_t arithmetic starts from a non-negative count.
  fBuffer_Characters = AStartOfText != nullptr ? std::max(ABuffer_Characters, 0) : 0;
  fPreAssigned = ABufferDetails != nullptr;
  if (fPreAssigned) {
    fBufferDetails = ABufferDetails;
    if (fBufferDetailsStart == nullptr || fBufferDetailsStart > fBufferDetails)
      fBufferDetailsStart = fBufferDetails;
    // Example: 200 characters with no end given put the end at ABufferDetails + 200.
    fBufferDetailsEnd =
        ABufferDetailsEnd != nullptr ? ABufferDetailsEnd : ABufferDetails + fBuffer_Characters;
  } else if (fBuffer != nullptr) {
    BuildOwnTypes();
  } else {
    fBufferDetails = nullptr;
    fBufferDetailsStart = fBufferDetailsEnd = nullptr;
  }
}

void TSearchAndDoEngine::HandleAllowables(const std::u16string& wide_allowables,
                                          bool allow_middles_at_right, bool allow_middles_at_left) {
  // Yields first so that pending messages are handled before the buffer's types are rewritten.
  Mykpsmall::MyYieldProcess();
  // Works on the current buffer's type array, so it must follow that buffer's preparation;
  // BuildOwnTypes rewrites the engine's own array for each new buffer.
  ba3::HandleMiddleChars(fBuffer, fBufferDetails, wide_allowables, size_t(fBuffer_Characters),
                         fBufferInUnicode, allow_middles_at_right, allow_middles_at_left, Codepage);
}

void TSearchAndDoEngine::SetLCID(uint32_t lcid) {
  // An unchanged locale skips the code-page lookup. The current buffer's type array is not rebuilt
  // for a new locale.
  if (lcid == fLCID) return;
  fLCID = lcid;
  Codepage = Platform::AnsiCodePageOfLcid(lcid);
}

void TSearchAndDoEngine::Cancel() {
  // The flag is read by the search loops between hits, and the yield lets queued work run right
  // after it is set.
  fCancelled = true;
  Mykpsmall::MyYieldProcess();
}

void TSearchAndDoEngine::SetSearchFoundEvent(TSearchFoundEvent e) {
  fSearchFoundEvent = std::move(e);
  // An empty std::function makes the engine not ready, so both search entry points return false
  // instead of calling it.
  fReady = static_cast<bool>(fSearchFoundEvent);
}

// Searching.

uint32_t TSearchAndDoEngine::SingleByteCodePage() const {
  // A multi-byte page gives 0, which both search entry points treat as a refusal.
  const uint32_t code_page = Platform::EffectiveCodePage(Codepage);
  if (Platform::IsSingleByteCodePage(code_page)) return code_page;
  if (keeping_log)
    Log(u"cannot search 8-bit text in code page " + Platform::IntToStr(code_page) +
        u" byte for byte: give the engine 16-bit text");
  return 0;
}

size_t TSearchAndDoEngine::JumpTarget() const {
  // Zero or a negative value means no jump, so the search starts at the buffer start.
  if (Wdef::Global_LowestJumpTo <= 0) return 0;
  // The jump is counted in bytes, so it is divided by the character size and clamped to the
  // length. Example: 300 bytes in a 16-bit buffer of 100 characters gives 150, clamped to 100.
  return std::min(size_t(Wdef::Global_LowestJumpTo) / CharSize(), size_t(fBuffer_Characters));
}

size_t TSearchAndDoEngine::RestartAfter(size_t hit) const {
  const size_t target = JumpTarget();
  // The scan always moves past the hit, so a target at or before the hit cannot repeat it.
  // Example: after a hit at 50, target 40 gives 51 and target 80 gives 80.
  return target > hit ? target : hit + 1;
}

bool TSearchAndDoEngine::SearchAndDo(TSearch_word_format_rec* item, int32_t item_num) {
  // The number stays on the engine and is copied into every hit record until it is changed again.
  current_search_number = item_num;
  return SearchAndDo(item);
}

bool TSearchAndDoEngine::SearchAndDo(TSearch_word_format_rec* item) {
  // A refusal returns before any state is touched, so the stop flags of an earlier search stay as
  // they were.
  if (!fReady || fBuffer == nullptr || item == nullptr || item->search_text.empty()) {
    if (keeping_log)
      Log(u"item = nil " + TrueFalse(item == nullptr) + u"buffer = nil " +
          TrueFalse(fBuffer == nullptr));
    return false;
  }
  if (item->search_text.size() > kLongestWord) {
    if (keeping_log) Log(u"search word too long: \"" + item->typed_in_text + u"\"");
    return false;
  }
  uint32_t code_page = 0;
  // An 8-bit buffer needs a single-byte code page. A 16-bit buffer keeps code_page 0, which
  // FitCopies ignores when in_unicode is set.
  if (!fBufferInUnicode && (code_page = SingleByteCodePage()) == 0) return false;

  // Both stop flags are cleared here, so a Cancel or FoundEnough from before this call does not
  // stop it; one made during the search still does.
  fCancelled = false;
  fChega = false;
  FitCopies(*item, fBufferInUnicode, code_page);
  const size_t start = JumpTarget();
  // Cleared so that only a change made by this search's hit events moves the restart point.
  fLowestJumpToChanged = false;
  if (keeping_log && !IsAdditionalEngine) LogSeeking(*item, start);
  try {
    Search(*item, code_page, start);
  } catch (...) {
    // Any exception from the finder or the events is replaced by one that names the file and the
    // word.
    throw Platform::Exception(u"problem searching " + fFilename + u" for \"" + item->typed_in_text +
                              u"\"");
  }
  return true;
}

void TSearchAndDoEngine::Search(TSearch_word_format_rec& item, uint32_t code_page, size_t pos) {
  const int32_t quota = item.n_to_find;  // below 1: no limit
  int32_t counted = 0;
  const size_t length = size_t(fBuffer_Characters);
  const char* const text = static_cast<const char*>(fBuffer);
  // args keeps the word fields of the last finder call, which word_changed compares against once
  // the event has run.
  ba3::TFindWantedArgs args = BufferArgs(pos);
  // The word as the finder sees it, kept apart from item: the hit event may
  // search item elsewhere, which remakes its copies.
  std::u16string copies[3];
  const Wdef::sw_copy_type kinds[3] = {Wdef::upper_copy, Wdef::lower_copy, Wdef::title_copy};
  // True when the event left the record with different copies, a different length, or different
  // case or boundary flags from those the finder is using, which needs a new finder call.
  auto word_changed = [&] {
    for (int c = 0; c < 3; ++c)
      if (item.copies[kinds[c]] != copies[c]) return true;
    return args.sw_length != item.search_text.size() ||
           args.case_sensitive != item.flags.Contains(myCaseIsSensitive) ||
           args.left_bounded != item.flags.Contains(myLeftBounded) ||
           args.right_bounded != item.flags.Contains(myRightBounded);
  };
  // One finder call hands over every hit; it is called again only where the
  // event moved the restart point or changed the word.
  Mykpsmall::MyYieldProcess();
  while (!fCancelled && pos < length) {  // a cancel button pressed while yielding
    // Fitted again in every round, because the previous round's event may have changed the record.
    FitCopies(item, fBufferInUnicode, code_page);
    // If the event emptied the word or made it too long, the search ends instead of calling the
    // finder with it.
    if (item.search_text.empty() || item.search_text.size() > kLongestWord) break;
    // The copies are taken into local strings so that the pointers in args stay valid even if an
    // event remakes item's copies.
    for (int c = 0; c < 3; ++c) copies[c] = item.copies[kinds[c]];
    args.upper = copies[0].data();
    args.lower = copies[1].data();
    args.title = copies[2].data();
    args.sw_length = uint16_t(item.search_text.size());
    args.case_sensitive = item.flags.Contains(myCaseIsSensitive);
    args.left_bounded = item.flags.Contains(myLeftBounded);
    args.right_bounded = item.flags.Contains(myRightBounded);
    // Only the position fields are refreshed; the marker and skipping fields stay as they were
    // built at the start.
    const ba3::TFindWantedArgs from = BufferArgs(pos);
    args.start = from.start;
    args.to_go = from.to_go;
    args.start_type = from.start_type;
    bool again = false;
    ba3::NewFindAllWantedInBuffer(
        args, ThisFileChunk_Stats, Wdef::Global_in_heading, [&](const ba3::TFindWantedHit& hit) {
          // The hit's byte offset divided by the character size: a hit 84 bytes into a 16-bit
          // buffer is character 42.
          const size_t hit_pos = size_t(static_cast<const char*>(hit.where) - text) / CharSize();
          // Only hits the event accepts count toward the quota. pos, where this finder call
          // started, goes to the log as done.
          if (ReportHit(hit_pos, hit.exact_hit_len, hit.hit_characters, pos)) ++counted;
          // Normally the scan goes on one character after the hit; if the event set
          // LowestJumpToChanged, it goes to the new jump target instead.
          pos = fLowestJumpToChanged ? RestartAfter(hit_pos) : hit_pos + 1;
          fLowestJumpToChanged = false;
          // Example: with n_to_find 3 the third counted hit ends the search, while with 0 only the
          // event, a cancel or the buffer end does.
          if ((quota >= 1 && counted >= quota) || fChega || fCancelled) return false;
          Mykpsmall::MyYieldProcess();
          // The yield may deliver a Cancel, so the flag is checked again after it.
          if (fCancelled || pos >= length) return false;
          // The event may have searched this record elsewhere.
          FitCopies(item, fBufferInUnicode, code_page);
          // The finder's own scan goes on from hit_pos + 1, so a new call is needed only when pos
          // moved elsewhere or the word changed. Returning false ends this call, and the outer
          // loop starts the next call at pos.
          again = pos != hit_pos + 1 || word_changed();
          return !again;
        });
    // If again is still false, the finder call finished the buffer or was stopped, so the loop
    // ends.
    if (!again) break;
  }
  // Runs once per search, including after a cancel or a reached quota.
  if (fWordCountEvent) fWordCountEvent(this, ThisFileChunk_Stats);
}

ba3::TFindWantedArgs TSearchAndDoEngine::BufferArgs(size_t pos) const {
  ba3::TFindWantedArgs args;
  // pos counts characters: the text pointer moves by pos times the character size, and the type
  // array moves by pos entries, one per character in either buffer kind.
  args.start = static_cast<const char*>(fBuffer) + pos * CharSize();
  // pos is at most the length here, because JumpTarget clamps it and the loops check it.
  args.to_go = int32_t(size_t(fBuffer_Characters) - pos);
  args.start_type = fBufferDetails + pos;
  // types_first and types_last bound the whole array, whatever pos is.
  args.types_first = fBufferDetailsStart;
  args.types_last = fBufferDetailsEnd;
  args.in_unicode = fBufferInUnicode;
  args.skip_punctuation = fSkipPunctuation;
  args.skip_tags = fSkipAnyTags;
  // The flags come from the counts set by SetArrayOfTagsFound; a count of 0 tells the finder that
  // the text has no such marker.
  args.has_sentence_ends = Arr_OfTextMarkersFound[ba3::kSentenceEnd] > 0;
  args.has_paragraph_ends = Arr_OfTextMarkersFound[ba3::kParagraphEnd] > 0;
  args.has_heading_ends = Arr_OfTextMarkersFound[ba3::kHeadingEnd] > 0;
  args.has_section_ends = Arr_OfTextMarkersFound[ba3::kSectionEnd] > 0;
  return args;
}

bool TSearchAndDoEngine::SearchAndDoAll(const std::vector<TSearch_word_format_rec*>& items,
                                        const std::vector<int32_t>& item_nums) {
  std::vector<size_t> chosen;  // the items searched, by index
  // Items beyond the shorter vector are ignored, as are null, empty and over-long words. Example:
  // items [A, nullptr, C] give chosen [0, 2].
  for (size_t i = 0; i < items.size() && i < item_nums.size(); ++i)
    if (items[i] != nullptr && !items[i]->search_text.empty() &&
        items[i]->search_text.size() <= kLongestWord)
      chosen.push_back(i);
  // Here the logged item flag means that no item was chosen.
  if (!fReady || fBuffer == nullptr || chosen.empty()) {
    if (keeping_log)
      Log(u"item = nil " + TrueFalse(chosen.empty()) + u"buffer = nil " +
          TrueFalse(fBuffer == nullptr));
    return false;
  }
  uint32_t code_page = 0;
  if (!fBufferInUnicode && (code_page = SingleByteCodePage()) == 0) return false;

  fCancelled = false;
  fChega = false;
  const size_t start = JumpTarget();
  fLowestJumpToChanged = false;
  // Each word as the finder sees it, with its quota and counted hits.
  struct TWord {
    std::u16string copies[3];
    int32_t quota;
    int32_t counted = 0;
  };
  // Every entry starts as the same buffer arguments from the start position; only the word fields
  // below differ.
  std::vector<TWord> words(chosen.size());
  std::vector<ba3::TFindWantedArgs> args(chosen.size(), BufferArgs(start));
  for (size_t w = 0; w < chosen.size(); ++w) {
    TSearch_word_format_rec& item = *items[chosen[w]];
    // Fitted once before any hit, because the events must not change the items during this pass.
    FitCopies(item, fBufferInUnicode, code_page);
    if (keeping_log && !IsAdditionalEngine) LogSeeking(item, start);
    words[w].quota = item.n_to_find;
    // The copies live in words, which is never resized after this, so the pointers in args stay
    // valid for the whole pass.
    words[w].copies[0] = item.copies[Wdef::upper_copy];
    words[w].copies[1] = item.copies[Wdef::lower_copy];
    words[w].copies[2] = item.copies[Wdef::title_copy];
    args[w].upper = words[w].copies[0].data();
    args[w].lower = words[w].copies[1].data();
    args[w].title = words[w].copies[2].data();
    args[w].sw_length = uint16_t(item.search_text.size());
    args[w].case_sensitive = item.flags.Contains(myCaseIsSensitive);
    args[w].left_bounded = item.flags.Contains(myLeftBounded);
    args[w].right_bounded = item.flags.Contains(myRightBounded);
  }
  const char* const text = static_cast<const char*>(fBuffer);
  // Lets an exception name the word whose hit was being handled; before the first hit it names the
  // first chosen word.
  size_t current = 0;  // the word whose hit is being reported
  try {
    Mykpsmall::MyYieldProcess();
    if (!fCancelled && start < size_t(fBuffer_Characters))
      ba3::NewFindAllWordsInBuffer(
          args, ThisFileChunk_Stats, Wdef::Global_in_heading,
          [&](size_t w, const ba3::TFindWantedHit& hit) {
            current = w;
            TWord& word = words[w];
            // Each hit sets its own word's number before the record is built, so hits of different
            // words carry their own numbers.
            current_search_number = item_nums[chosen[w]];
            // Cleared for each hit, so FoundEnough stops only the word whose hit the event just
            // saw.
            fChega = false;
            const size_t hit_pos = size_t(static_cast<const char*>(hit.where) - text) / CharSize();
            // start is passed as done for every hit, because the single pass began there and never
            // restarts.
            if (ReportHit(hit_pos, hit.exact_hit_len, hit.hit_characters, start)) ++word.counted;
            // Cleared without being acted on: the restart point does not move in a multi-word
            // pass.
            fLowestJumpToChanged = false;
            if (fCancelled) return ba3::TWordGoOn::kStopAll;
            // Reaching a word's quota stops only that word, and the others go on.
            if ((word.quota >= 1 && word.counted >= word.quota) || fChega)
              return ba3::TWordGoOn::kStopWord;
            Mykpsmall::MyYieldProcess();
            return fCancelled ? ba3::TWordGoOn::kStopAll : ba3::TWordGoOn::kGoOn;
          });
    // Inside the try, so a failure in the word-count event is reported with the current word.
    if (fWordCountEvent) fWordCountEvent(this, ThisFileChunk_Stats);
  } catch (...) {
    throw Platform::Exception(u"problem searching " + fFilename + u" for \"" +
                              items[chosen[current]]->typed_in_text + u"\"");
  }
  return true;
}

bool TSearchAndDoEngine::ReportHit(size_t hit_pos, int32_t exact_len, int32_t extended_len,
                                   size_t done) {
  TSearchFound_Rec found;
  found.start_of_text = fBuffer;
  found.start_of_memory = fBuffer;
  found.where_hit_started = static_cast<const char*>(fBuffer) + hit_pos * CharSize();
  // The hit's byte in its file: character 42 of a 16-bit buffer that starts at byte 4096 is byte
  // 4180.
  const int64_t byte_in_file = int64_t(hit_pos * CharSize()) + FileBytePos;
  if (fComplete_file_size > 0)
    found.percent_of_file = float(double(byte_in_file) * 100.0 / double(fComplete_file_size));
  found.hit_pos_in_wchar_kinds = int32_t(hit_pos);
  found.hit_pos_in_characters = int32_t(hit_pos);
  found.FileBytePos = uint32_t(FileBytePos);
  found.exact_hit_len = exact_len;
  found.hit_characters = extended_len;
  found.search_number = current_search_number;
  // The statistics are copied as they stand at this point of the scan.
  found.count_stats = ThisFileChunk_Stats;
  // Outside a heading the heading statistics are set to -1 in the hit record only;
  // ThisFileChunk_Stats keeps its values.
  if (!Wdef::Global_in_heading) {
    found.count_stats.number[Wdef::heading_stats] = -1;
    found.count_stats.position[Wdef::heading_stats] = -1;
  }
  // Counted before the event and whatever it answers, so HitsFound counts reported hits, not
  // counted ones.
  ++fHits_found;
  if (keeping_log && !IsAdditionalEngine) LogHit(found, byte_in_file, done);
  return fSearchFoundEvent(this, found);
}

// The log.

std::u16string TSearchAndDoEngine::Preview(size_t from, size_t max_chars) const {
  const size_t length = size_t(fBuffer_Characters);
  // A start at or past the end gives an empty preview, and a start near the end gives only the
  // characters left.
  if (from >= length) return {};
  const size_t n = std::min(max_chars, length - from);
  if (fBufferInUnicode) return std::u16string(static_cast<const char16_t*>(fBuffer) + from, n);
  // 8-bit text is decoded from Codepage, so the log shows readable text rather than byte values.
  return Platform::CodePageToUtf16(Codepage,
                                   std::string_view(static_cast<const char*>(fBuffer) + from, n));
}

std::u16string TSearchAndDoEngine::CopyShown(const std::u16string& copy) const {
  if (fBufferInUnicode) return copy;
  // Each element of an 8-bit copy holds one byte value from ConvertedToCodePage, so narrowing it
  // gives back the original bytes.
  std::string bytes(copy.begin(), copy.end());  // one byte per element
  return Platform::CodePageToUtf16(Codepage, bytes);
}

void TSearchAndDoEngine::LogSeeking(const TSearch_word_format_rec& item, size_t start) const {
  Log(u"seeking \r\n\"" + CopyShown(item.copies[Wdef::upper_copy]) + u"\"\r\n\"" +
      CopyShown(item.copies[Wdef::lower_copy]) + u"\"\r\n\"" +
      CopyShown(item.copies[Wdef::title_copy]) + u"\"\r\nand file begins \"" +
      Preview(start, kPreviewChars) + u"...\"");
}

void TSearchAndDoEngine::LogHit(const TSearchFound_Rec& found, int64_t byte_in_file,
                                size_t done) const {
  const size_t hit_pos = size_t(found.hit_pos_in_characters);
  // done is where the finder call started, so "to go" counts from that start, not from the hit.
  const size_t to_go = size_t(fBuffer_Characters) - done;
  Log(u"(" + Platform::IntToStr(fHits_found) + u") \"" + Shown(Preview(hit_pos, kPreviewChars)) +
      u"\" at chunk " + Platform::IntToHex(uint64_t(FileBytePos), 6) + u"+" +
      Platform::IntToHex(hit_pos, 6) + u"= byte " + Platform::IntToHex(uint64_t(byte_in_file), 6) +
      u"\tdone: " + Platform::IntToHex(done, 6) + u"\tto go: " + Platform::IntToHex(to_go, 6) +
      u"\t" + Platform::Format(u"%.2f", {double(found.percent_of_file)}) + u"%" + u" words = " +
      Platform::IntToStr(found.count_stats.number[Wdef::word_stats]));
}

// TAdditionalSearchAndDoEngine.

TAdditionalSearchAndDoEngine::TAdditionalSearchAndDoEngine(bool ABufferInUnicode,
                                                           bool ASearchWordsInUnicode,
                                                           uint32_t AnLCID,
                                                           uint16_t* ABufferDetails)
    : TSearchAndDoEngine(ABufferInUnicode, ASearchWordsInUnicode, AnLCID, ABufferDetails, true) {}

// TWLSearchAndDo.

void TWLSearchAndDo::SetSearchWord(const std::u16string& aSearchWord,
                                   My_types::TMySearchFlags AFlags) {
  flags = AFlags;
  // A case-sensitive word is kept as typed in all three forms, so only exact matches are found.
  if (flags.Contains(myCaseIsSensitive)) {
    search_text = lo_copy = title_copy = aSearchWord;
    return;
  }
  // search_text holds the upper-case form, which QuickSearchFoundIgnoringTags passes to the finder
  // as the upper copy.
  search_text = Platform::ToUpper(aSearchWord);
  lo_copy = Platform::ToLower(aSearchWord);
  title_copy = My_string_functions::TitleCase(aSearchWord, true);
}

bool TWLSearchAndDo::QuickSearchFoundIgnoringTags() {
  size_t n = search_text.size();
  // A trailing asterisk code is left out of the length, so "walk" followed by it is sought as the
  // 4 characters of walk.
  if (n > 0 && search_text.back() == User_input_wildcard_parsing::kAsteriskCode) --n;
  const size_t length = size_t(fBuffer_Characters);
  // Each form is checked against n because the finder reads n elements from each.
  if (fBuffer == nullptr || length < n || n > kLongestWord || lo_copy.size() < n ||
      title_copy.size() < n)
    return false;
  const char16_t* upper = search_text.data();
  const char16_t* lower = lo_copy.data();
  const char16_t* title = title_copy.data();
  // The conversion is made on each call into local strings, leaving the word's members in UTF-16.
  std::u16string converted[3];  // the word in an 8-bit buffer's code page
  if (!fBufferInUnicode) {
    const uint32_t code_page = SingleByteCodePage();
    if (code_page == 0) return false;
    converted[0] = ConvertedToCodePage(search_text, code_page);
    converted[1] = ConvertedToCodePage(lo_copy, code_page);
    converted[2] = ConvertedToCodePage(title_copy, code_page);
    upper = converted[0].data();
    lower = converted[1].data();
    title = converted[2].data();
  }
  // The types are rebuilt on every call in this object's own array, so a pre-assigned array of the
  // caller is not touched.
  const uint16_t* types = fBufferPWChar.Fill(fBuffer, length, fBufferInUnicode, TheLCID());
  ba3::TFindWantedArgs args;
  args.start = fBuffer;
  args.to_go = int32_t(length);
  args.start_type = types;
  args.types_first = types;
  // The end is one past the last character's entry, as in BuildOwnTypes.
  args.types_last = types + length + 1;
  args.upper = upper;
  args.lower = lower;
  args.title = title;
  args.sw_length = uint16_t(n);
  args.case_sensitive = flags.Contains(myCaseIsSensitive);
  args.left_bounded = flags.Contains(myLeftBounded);
  args.right_bounded = flags.Contains(myRightBounded);
  args.in_unicode = fBufferInUnicode;
  args.skip_punctuation = fSkipPunctuation;
  args.skip_tags = fSkipAnyTags;
  // The statistics gathered by this finder call are dropped when the method returns.
  Wdef::TSearchStatsRec thrown_away;
  // Only whether there is a hit matters; the rest of the hit record is discarded.
  return ba3::NewFindWantedInBuffer(args, thrown_away, Wdef::Global_in_heading).where != nullptr;
}

// Tags in text.

std::u16string CleanToTagOnOff(const std::u16string& s) {
  std::u16string out = s;
  size_t from = 0;
  for (;;) {
    // Example: in "a<b>c<d" the pair around b becomes tag codes, and the last '<' stays because no
    // '>' follows it.
    const size_t open = out.find(u'<', from);
    if (open == std::u16string::npos) break;
    const size_t close = out.find(u'>', open + 1);
    if (close == std::u16string::npos) break;
    out[open] = User_input_wildcard_parsing::kTagOpenCode;
    out[close] = User_input_wildcard_parsing::kTagCloseCode;
    // The next search starts after this '<'. In "<<b>" the first '<' pairs with the '>', and the
    // second then finds no '>' left and stays.
    from = open + 1;
  }
  return out;
}

}  // namespace Search_engines
