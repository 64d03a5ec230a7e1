// The in-buffer word finder: finds the next occurrence of one parsed search
// word in an 8-bit (code-page) or 16-bit (UTF-16) text buffer, and counts
// words, sentences, paragraphs, headings and sections as it passes them.
//
// The character-type array. The caller builds one 16-bit entry per buffer
// character (entry i describes character i) holding its CT_CTYPE1 flags,
// plus kInTagBit for markup that searching skips and, for segment markers,
// kMarkerBit with the marker code (14 to 21) in the low 11 bits. The array
// must hold at least one entry after the last character, and those entries
// must hold kTypePaddingEntry (0x0220): the caller allocates
// length + kTypeArrayPadding entries, and BuildCharTypeArray does it all.
// A marker entry is none of letter, digit or white space to every test of
// the finder except the marker tests themselves.
//
// The finder allocates nothing and calls nothing but the four segment
// handlers; it keeps no state between calls: the caller carries the
// statistics, the in-heading flag and the next start position (one character
// after the previous hit's start).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "search/Wdef_search_word.h"

namespace Bare_assemb3 {

// Type-array bits and masks.
inline constexpr uint16_t kInTagBit = 0x0800;
inline constexpr uint16_t kMarkerBit = 0x8000;
inline constexpr uint16_t kMarkerCodeMask = 0x07FF;
inline constexpr uint16_t kWhiteSpaceMask = 0x0068;    // space, control, blank
inline constexpr uint16_t kWhiteOrPunctMask = 0x0078;  // the same and punctuation
inline constexpr uint16_t kLetterOrDigitMask = 0x0104;
inline constexpr uint16_t kLetterMask = 0x0100;
inline constexpr uint16_t kDigitMask = 0x0004;
inline constexpr uint16_t kDefinedOnly = 0x0200;       // extends a word that is not right-bounded
inline constexpr uint16_t kJoinedLetterType = 0x0302;  // a middle character inside a word
inline constexpr uint16_t kJoinedDigitType = 0x0204;   // a separator inside a number
inline constexpr uint16_t kTypePaddingEntry = 0x0220;
inline constexpr size_t kTypeArrayPadding = 2;

// Segment marker codes (a marker entry is kMarkerBit | code).
enum TSegmentMarkerCode : uint16_t {
  kSentenceStart = 14,
  kSentenceEnd = 15,
  kParagraphStart = 16,
  kParagraphEnd = 17,
  kHeadingStart = 18,
  kHeadingEnd = 19,
  kSectionStart = 20,
  kSectionEnd = 21,
};

// Segment handlers: called at the end of each segment with the number of
// segments of that kind ended before it and the word position it ended at.
// Each starts as a procedure that does nothing; each thread has its own,
// set on the thread that searches.
using THandleTextSectionProc = std::function<void(int32_t aNumber, int32_t aEnds_at)>;
extern thread_local THandleTextSectionProc HandleSentenceEndProc;
extern thread_local THandleTextSectionProc HandleParagraphEndProc;
extern thread_local THandleTextSectionProc HandleHeadingEndProc;
extern thread_local THandleTextSectionProc HandleSectionEndProc;

// Building the type array.

// The CT_CTYPE1 types of a UTF-16 buffer, length + kTypeArrayPadding entries
// with the padding set.
std::vector<uint16_t> BuildCharTypeArray(const char16_t* text, size_t length);
// The same for an 8-bit buffer in a code page.
std::vector<uint16_t> BuildCharTypeArray8(const uint8_t* text, size_t length, uint32_t code_page);
// Sets the padding entries after the first length entries.
// Requires: types holds length + kTypeArrayPadding entries.
void PadCharTypeArray(uint16_t* types, size_t length);

// Finding.

// What to find and where. Pointers into the buffer and into the type array
// are aligned: start_type describes *start.
struct TFindWantedArgs {
  const void* start = nullptr;            // first position to try (char16_t or uint8_t)
  int32_t to_go = 0;                      // characters from start to the end of the buffer
  const uint16_t* start_type = nullptr;   // type entry of start
  const uint16_t* types_first = nullptr;  // first entry of the whole array (left bounds stop here)
  const uint16_t* types_last = nullptr;   // last readable entry
  // The word: three copies of equal length; for an 8-bit buffer each element
  // holds one code-page byte. The walked copy must not end with the asterisk
  // code.
  const char16_t* upper = nullptr;
  const char16_t* lower = nullptr;  // the walked copy
  const char16_t* title = nullptr;
  uint16_t sw_length = 0;  // characters of the word to match
  bool case_sensitive = false;
  bool left_bounded = true;
  bool right_bounded = true;
  bool in_unicode = true;         // 16-bit buffer
  bool skip_punctuation = false;  // after a matched space, skip punctuation too
  bool skip_tags = false;         // kept for the caller; the finder does not read it
  // Whether the text holds end markers of each kind; where it does not,
  // start markers count as boundaries.
  bool has_sentence_ends = false;
  bool has_paragraph_ends = false;
  bool has_heading_ends = false;
  bool has_section_ends = false;
};

// One hit: where it starts and the characters it spans (skipped markup and
// extra white space included). hit_characters runs on to the end of the word
// when the search word is not right-bounded.
struct TFindWantedHit {
  const void* where = nullptr;  // nullptr: no hit before the end of the buffer
  int32_t hit_characters = 0;
  int32_t exact_hit_len = 0;
};

// The instructions the scan of whole blocks uses. kPlain runs on every
// x86-64 processor (SSE2); kAvx2 needs AVX2, BMI1, BMI2 and POPCNT. Every
// level finds the same hits with the same statistics. Segmenting and
// decoding follow it too: below kAvx2 they keep to SSE2; at it they use the
// widest instructions the processor has, with the same results.
enum class TScanLevel : uint8_t { kPlain, kAvx2 };
// The highest level this processor runs.
TScanLevel BestScanLevel();
// The level searches use, process-wide: BestScanLevel() until set. A level
// the processor lacks is taken as BestScanLevel(). For tests and
// benchmarks; searches running while it changes may use either.
TScanLevel ScanLevel();
void SetScanLevel(TScanLevel level);

// Finds the next hit at or after args.start, updating stats and in_heading
// for every position scanned up to and including the hit's first character
// (all positions when there is no hit), with out_of[k] := position[k] for
// the four segment kinds on return. Both are updated in place as the scan
// goes, so a segment handler sees them as they stand.
// Requires: the type array as described above, with entries readable from
// start_type up to start_type + to_go (or up to types_last, which then
// limits the search).
TFindWantedHit NewFindWantedInBuffer(const TFindWantedArgs& args, Wdef::TSearchStatsRec& stats,
                                     bool& in_heading);

// Told each hit of NewFindAllWantedInBuffer; true goes on from the character
// after the hit's first, false stops the search.
using TFoundWantedProc = std::function<bool(const TFindWantedHit& hit)>;

// Every hit from args.start on, in order: the hits, statistics and handler
// calls of NewFindWantedInBuffer called again one character after each hit's
// start, in one pass that keeps its block masks from hit to hit (a frequent
// word no longer pays for setting up the scan at every hit). At each call of
// on_hit, stats (out_of set) and in_heading stand as that call would leave
// them; on_hit may change both and the search goes on from what it leaves.
// On return they stand after the last position scanned. Returns the number
// of hits handed to on_hit.
// Requires: as NewFindWantedInBuffer; args and the copies it points to stay
// unchanged until the call returns.
int64_t NewFindAllWantedInBuffer(const TFindWantedArgs& args, Wdef::TSearchStatsRec& stats,
                                 bool& in_heading, const TFoundWantedProc& on_hit);

// Told each hit of NewFindAllWordsInBuffer with the index of its word; says
// whether the search goes on, for that word only or for none.
enum class TWordGoOn : uint8_t { kGoOn, kStopWord, kStopAll };
using TFoundWordProc = std::function<TWordGoOn(size_t word, const TFindWantedHit& hit)>;

// The hits of several words in one pass over a buffer: each word gets the
// hits, statistics and handler calls that NewFindAllWantedInBuffer would
// give it from the same statistics and in-heading flag (when on_hit leaves
// both alone), while markers and word beginnings are counted once. Hits go
// out in buffer order, those at one position in the order of words. The
// search ends when every word has stopped, on kStopAll, or at the buffer's
// end; stats and in_heading stand after the last position scanned. Returns the number of hits
// handed over. Requires: as NewFindAllWantedInBuffer for each element; the elements differ only in
// the word (upper, lower, title, sw_length and the case and bound flags): the buffer, its types and
// the other flags are the first's.
int64_t NewFindAllWordsInBuffer(const std::vector<TFindWantedArgs>& words,
                                Wdef::TSearchStatsRec& stats, bool& in_heading,
                                const TFoundWordProc& on_hit);

// Preparing the type array.

// Lets combining marks continue the word they follow: each mark (general
// category Mn, Mc or Me) right after a letter, a digit or a mark so joined
// gets C1_ALPHA, so that "\u0928\u0926\u0940" or pointed Hebrew is one word.
// A mark after anything else (white space, punctuation, the text's start)
// stays as typed. word_before tells whether the unit before text[0] is a
// letter, a digit or a joined mark; the result whether text[length - 1] is
// (word_before when length is 0).
bool JoinCombiningMarks(const char16_t* text, uint16_t* types, size_t length, bool word_before);

// Lets each middle character (an apostrophe, a hyphen, ...) join the letters
// or digits around it into one word: an occurrence outside markup whose
// nearest neighbours that are not markup are letters or digits (a side is
// not required when the character may stand at that end of a word) becomes
// a lower-case letter, or a digit when a required neighbour is a digit.
// For an 8-bit buffer the middle characters are compared in code_page.
void HandleMiddleChars(const void* buffer, uint16_t* types, std::u16string_view middle_chars,
                       size_t length, bool in_unicode, bool may_stand_at_right,
                       bool may_stand_at_left, uint32_t code_page = 0);

// Lets ".", ",", the middle dot (and a space, when spaces_join_digits) join
// the digits on both sides into one number.
void HandleMiddleCharsInNumbers(bool in_unicode, bool spaces_join_digits, const void* buffer,
                                uint16_t* types, size_t length);

}  // namespace Bare_assemb3
