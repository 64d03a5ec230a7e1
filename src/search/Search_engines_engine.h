// The search-and-act engine: drives the in-buffer finder over one text
// buffer for one search word at a time and hands every hit, as a
// TSearchFound_Rec, to the caller's event, which says whether the hit counts
// toward the word's quota and may stop the scan or move its restart point.
//
// The buffer belongs to the caller and must outlive the searches on it.
// Its character-type array is built once per buffer (PrepareFirst, or
// PrepareForConcordancing without an array) in an array the engine owns and
// reuses from chunk to chunk, or it is the caller's own ("pre-assigned"),
// which the caller fills and keeps alive. Every search word shares it.
//
// An 8-bit buffer holds code-page bytes of the engine locale's code page; a
// search word's case copies are converted into that code page in place
// (one byte per 16-bit element) once per record, and made again from its
// search_text when the code page changes or the record is searched in a
// 16-bit buffer. Multi-byte code pages (932, 936, 949, 950) cannot be
// searched byte for byte: use 16-bit buffers for those languages.
//
// Statistics (ThisFileChunk_Stats) and the in-heading flag
// (Wdef::Global_in_heading) run on across searches and buffers until the
// caller clears them. Wdef::Global_LowestJumpTo, in bytes, moves the start
// of every search and, with LowestJumpToChanged set by the hit event, the
// restart after a hit. That state is the searching thread's own, so engines
// on different threads search apart; one engine is used by one thread at a
// time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Object.h"
#include "search/Bare_assemb3_finder.h"
#include "search/Search_engines_collections.h"
#include "search/Wdef_search_word.h"

namespace Search_engines {

class TSearchAndDoEngine;

// A character-type array that keeps its storage from buffer to buffer.
class TTypeArray {
 public:
  // The CT_CTYPE1 types of length characters (8-bit ones in the code page
  // of lcid) and the padding entries after them; grows only when it must.
  uint16_t* Fill(const void* buffer, size_t length, bool in_unicode, uint32_t lcid);

 private:
  std::unique_ptr<uint16_t[]> data_;
  size_t capacity_ = 0;
};

// Called for each hit; true counts the hit toward the word's quota.
using TSearchFoundEvent =
    std::function<bool(TSearchAndDoEngine* Sender, const TSearchFound_Rec& SearchFound)>;
// Called once at the end of each search with the statistics so far.
using TWordCountEvent =
    std::function<void(TSearchAndDoEngine* Sender, const Wdef::TSearchStatsRec& Word_count)>;

// How many segment markers of each code the text holds.
// Requires: 14 <= code <= 21.
struct TTagsFoundArray {
  static constexpr int kFirstCode = 14;
  static constexpr int kCodes = 8;
  int32_t counts[kCodes] = {};

  int32_t& operator[](int code) { return counts[code - kFirstCode]; }
  int32_t operator[](int code) const { return counts[code - kFirstCode]; }
};

class TSearchAndDoEngine : public Platform::TObject {
 public:
  // ABufferDetails, when given, is the caller's type array for the buffers
  // to come (pre-assigned); otherwise the engine builds its own.
  TSearchAndDoEngine(bool ABufferInUnicode, bool ASearchWordsInUnicode, uint32_t AnLCID,
                     uint16_t* ABufferDetails);
  ~TSearchAndDoEngine() override;
  TSearchAndDoEngine(const TSearchAndDoEngine&) = delete;
  TSearchAndDoEngine& operator=(const TSearchAndDoEngine&) = delete;

  // Preparing a buffer.

  // Takes a zero-terminated buffer (nullptr: none). Unless pre-assigned,
  // builds its type array (length + 2 entries) in the engine's own array.
  // The left-bound start of the array is the array itself for the engine's
  // own, and stays as the caller set it for a pre-assigned one (the array
  // itself when unset); the end is the entry after the last character.
  void SetABuffer(const void* b);
  // Stores the buffer's byte position in its file, the file's size in bytes
  // (0 when unknown) and both events, then SetABuffer(ABuffer).
  void PrepareFirst(const void* ABuffer, int64_t AComplete_file_Size, int64_t ABufferStartPosInFile,
                    TSearchFoundEvent ASearchFoundEvent, TWordCountEvent AWordCountEvent);
  // For a buffer of a known length (no terminator needed). With the caller's
  // type array (ABufferDetails; its end defaults to the entry after the last
  // character) nothing is built; without one the engine builds its own.
  // Skips tags.
  void PrepareForConcordancing(const std::u16string& AFilename, const void* AStartOfText,
                               uint16_t* ABufferDetails, uint16_t* ABufferDetailsEnd,
                               int64_t AComplete_file_Size, int32_t ABuffer_Characters,
                               int64_t ABufferStartPosInFile, bool ASkipPunctuation,
                               TSearchFoundEvent ASearchFoundEvent,
                               TWordCountEvent AWordCountEvent);
  // Lets the characters of wide_allowables join the letters around them
  // (see Bare_assemb3::HandleMiddleChars). Requires a prepared buffer.
  void HandleAllowables(const std::u16string& wide_allowables, bool allow_middles_at_right,
                        bool allow_middles_at_left);
  void SetArrayOfTagsFound(const TTagsFoundArray& anArrayOfTagsFound) {
    Arr_OfTextMarkersFound = anArrayOfTagsFound;
  }
  void SetLCID(uint32_t lcid);
  void ClearChunkTextStats() { ThisFileChunk_Stats = {}; }

  // Stopping, from the hit event (or a message handled while it yields).
  void FoundEnough() { fChega = true; }
  void Cancel();
  void ClearCancel() { fCancelled = false; }

  // Searching.

  // Finds every hit of item in the buffer, from Global_LowestJumpTo on,
  // until its quota (n_to_find; none below 1) of counted hits is reached,
  // the buffer ends, or the event stops the search. False, searching
  // nothing, when no hit event is set, there is no buffer, item is nullptr
  // or has no search_text, or the code page is multi-byte for an 8-bit
  // buffer. An exception while searching becomes Platform::Exception
  // "problem searching <file> for "<typed_in_text>"".
  // Requires: item stays valid during the search, and the events do not
  // give this engine another buffer.
  bool SearchAndDo(TSearch_word_format_rec* item);
  bool SearchAndDo(TSearch_word_format_rec* item, int32_t item_num);
  // Several words in one pass over the buffer, from Global_LowestJumpTo
  // on: each word gets the hits (up to its quota of counted ones) and the
  // statistics at them that SearchAndDo of that word alone would give from
  // the same statistics, when the events leave the statistics alone. Hits
  // come in buffer order, those at one position in the order of items, each
  // with its word's number from item_nums. FoundEnough stops the word of
  // the hit, Cancel every word; the restart point never moves
  // (LowestJumpToChanged is not read). The word-count event is called once,
  // at the end. Items SearchAndDo would refuse are passed over; false,
  // searching nothing, when it would refuse them all or the buffer.
  // Requires: item_nums.size() == items.size(); the items stay valid and
  // the events do not change them.
  bool SearchAndDoAll(const std::vector<TSearch_word_format_rec*>& items,
                      const std::vector<int32_t>& item_nums);

  // Properties.
  const TSearchFoundEvent& SearchFoundEvent() const { return fSearchFoundEvent; }
  void SetSearchFoundEvent(TSearchFoundEvent e);
  uint16_t* BufferDetails() const { return fBufferDetails; }
  const uint16_t* BufferDetailsStart() const { return fBufferDetailsStart; }
  void SetBufferDetailsStart(const uint16_t* p) { fBufferDetailsStart = p; }
  const uint16_t* BufferDetailsEnd() const { return fBufferDetailsEnd; }
  void SetBufferDetailsEnd(const uint16_t* p) { fBufferDetailsEnd = p; }
  const void* Buffer() const { return fBuffer; }
  int32_t BufferLength() const { return fBuffer_Characters; }
  int64_t CompleteFileSize() const { return fComplete_file_size; }
  int32_t HitsFound() const { return fHits_found; }  // since creation
  bool SkipPunctuation() const { return fSkipPunctuation; }
  void SetSkipPunctuation(bool v) { fSkipPunctuation = v; }
  bool SkipAnyTags() const { return fSkipAnyTags; }
  void SetSkipAnyTags(bool v) { fSkipAnyTags = v; }
  bool Cancelled() const { return fCancelled; }
  bool Enough() const { return fChega; }
  bool PreAssigned() const { return fPreAssigned; }
  bool Ready() const { return fReady; }
  // Set by the hit event to restart the scan from Global_LowestJumpTo.
  bool LowestJumpToChanged() const { return fLowestJumpToChanged; }
  void SetLowestJumpToChanged(bool v) { fLowestJumpToChanged = v; }
  bool SearchWordsInUnicode() const { return fSearchWordsInUnicode; }
  bool BufferInUnicode() const { return fBufferInUnicode; }
  const std::u16string& ReplaceText() const { return fReplace_text; }
  void SetReplaceText(std::u16string v) { fReplace_text = std::move(v); }
  uint32_t TheLCID() const { return fLCID; }
  const std::u16string& Filename() const { return fFilename; }
  void SetFilename(std::u16string v) { fFilename = std::move(v); }

  Wdef::TSearchStatsRec ThisFileChunk_Stats;  // statistics of the searches so far
  uint32_t Codepage = 0;                      // ANSI code page of the locale
  int32_t current_search_row = 0;             // for the caller
  int32_t current_search_number = 0;          // copied into each hit
  const bool IsAdditionalEngine;
  TTagsFoundArray Arr_OfTextMarkersFound;
  int64_t FileBytePos = 0;  // byte position of the buffer's start in its file

 protected:
  TSearchAndDoEngine(bool ABufferInUnicode, bool ASearchWordsInUnicode, uint32_t AnLCID,
                     uint16_t* ABufferDetails, bool additional);

  size_t CharSize() const { return fBufferInUnicode ? 2 : 1; }
  // The code page an 8-bit buffer is in; 0 when it cannot be searched byte
  // for byte (logged).
  uint32_t SingleByteCodePage() const;
  // Builds the buffer's types in the engine's own array and points the
  // array properties at it.
  void BuildOwnTypes();

  const void* fBuffer = nullptr;
  int32_t fBuffer_Characters = 0;
  uint16_t* fBufferDetails = nullptr;
  const uint16_t* fBufferDetailsStart = nullptr;
  const uint16_t* fBufferDetailsEnd = nullptr;
  bool fBufferInUnicode;
  bool fSkipPunctuation = false;
  bool fSkipAnyTags = false;
  bool fPreAssigned;

 private:
  // The loop from character pos on, with item's copies in code_page.
  void Search(TSearch_word_format_rec& item, uint32_t code_page, size_t pos);
  // The finder's arguments for the buffer from character pos on, without a
  // word.
  Bare_assemb3::TFindWantedArgs BufferArgs(size_t pos) const;
  // Builds the hit record, logs it and calls the event; the event's answer.
  // done is where the finder call that found it started.
  bool ReportHit(size_t hit_pos, int32_t exact_len, int32_t extended_len, size_t done);
  size_t JumpTarget() const;  // Global_LowestJumpTo in whole characters, clamped
  // Where to go on after a hit the event asked to restart from.
  size_t RestartAfter(size_t hit) const;
  void LogSeeking(const TSearch_word_format_rec& item, size_t start) const;
  void LogHit(const TSearchFound_Rec& found, int64_t byte_in_file, size_t done) const;
  // Up to max_chars characters of the buffer from character `from` on.
  std::u16string Preview(size_t from, size_t max_chars) const;
  // A case copy as text (an 8-bit buffer's copies hold code-page bytes).
  std::u16string CopyShown(const std::u16string& copy) const;

  TWordCountEvent fWordCountEvent;
  TSearchFoundEvent fSearchFoundEvent;
  int32_t fHits_found = 0;
  int64_t fComplete_file_size = 0;
  bool fChega = false;
  bool fCancelled = false;
  bool fReady = false;
  bool fLowestJumpToChanged = false;
  bool fSearchWordsInUnicode;
  std::u16string fReplace_text;
  uint32_t fLCID;
  std::u16string fFilename;
  TTypeArray own_types_;
};

// A second engine for context searches: logs nothing, carries a gap.
class TAdditionalSearchAndDoEngine : public TSearchAndDoEngine {
 public:
  TAdditionalSearchAndDoEngine(bool ABufferInUnicode, bool ASearchWordsInUnicode, uint32_t AnLCID,
                               uint16_t* ABufferDetails);
  int32_t context_exact_gap_required() const { return context_exact_gap_required_; }
  void SetContext_exact_gap_required(int32_t Value) { context_exact_gap_required_ = Value; }

 private:
  int32_t context_exact_gap_required_ = 0;
};

// A one-shot test of whether one word occurs in the engine's buffer, for
// word lists. The buffer's markup and markers are not considered.
class TWLSearchAndDo : public TSearchAndDoEngine {
 public:
  using TSearchAndDoEngine::TSearchAndDoEngine;

  // Stores the flags and the word's case forms (the word itself for all
  // three when case-sensitive; else upper, lower and title case).
  void SetSearchWord(const std::u16string& aSearchWord, My_types::TMySearchFlags AFlags);
  // Whether the word occurs in the buffer (false for a buffer shorter than
  // the word, and for an 8-bit buffer in a multi-byte code page).
  bool QuickSearchFoundIgnoringTags();

  std::u16string lo_copy;
  std::u16string title_copy;
  std::u16string search_text;
  My_types::TMySearchFlags flags;

 private:
  TTypeArray fBufferPWChar;  // the private type array
};

// A copy of s in which each "<" that has a ">" after it becomes U+0019 and
// the first such ">" U+0018, the tag codes that search words get.
std::u16string CleanToTagOnOff(const std::u16string& s);

}  // namespace Search_engines
