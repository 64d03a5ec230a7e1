// Repeated material: long chunks of characters that recur in a text, and
// sentences that recur within and across the text files of a corpus.
//
// TStringlistWithListOfOccurrences holds each repeated sentence once, in
// order of entry, with a TListOfOccurrences of (file number, frequency)
// pairs in its object slot, owned by the list. TRepeatedChunks feeds it
// file by file and owns its three lists. Every count is exact; known
// sentences are found through a hash index and occurrences are counted
// through a suffix array of each text, so a text of n characters costs
// O(n log n) however many sentences it has.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "containers/Useful_classes.h"
#include "text/My_string_functions_words.h"

namespace My_string_functions {

// Repeated chunks of characters.

// The text is cut into chunks of chunk_length characters from position 1
// (while a chunk ends before the last character); each chunk, trimmed,
// that is longer than 100 characters is looked for further on, from just
// after it, one character past each hit. A chunk found again is entered
// (once per chunk of the text, so equal chunks may appear more than once)
// with long0 its number of repeats and long1 the position of the first
// repeat. The search of a chunk stops once the list holds max_repeats
// entries and max_repeats of them have repeated more than once. At the end
// the list is sorted by frequency (long0 descending, long1 ascending) and
// entries repeated fewer than min_frequency times are removed. An empty
// list when chunk_length is below 1. on_progress, when assigned, hears the
// position reached in percent after each chunk.
std::unique_ptr<Useful_classes::TStringListWith2LongintList> RepeatedXCharChunks(
    int32_t chunk_length, int32_t min_frequency, int32_t max_repeats, std::u16string_view text,
    const TTellCountEvent& on_progress);

// Repeated sentences.

// (file number, frequency) pairs: long0 the file number, long1 the
// frequency.
class TListOfOccurrences : public Useful_classes::T2LongintList {
 public:
  TListOfOccurrences() = default;
};

// Sentences with their occurrences, unsorted. Look-ups are exact and go
// through a hash index that follows Add, Delete, Clear and the sorts (an
// entry renamed with Put is not seen under its new text).
class TStringlistWithListOfOccurrences : public Useful_classes::TIndexCheckStringlist {
 public:
  TStringlistWithListOfOccurrences() : TIndexCheckStringlist(true) {}

  // Adds freq to the pair of file_number in the occurrences of s (appending
  // the pair, and s with an empty list, when absent); the index of s.
  int32_t AddOrIncOneByFreq(const std::u16string& s, int32_t file_number, int32_t freq);
  // The occurrences of entry i; nullptr for a bad index.
  TListOfOccurrences* GetAListOfOccurrences(int32_t i) const;
  // The number of entries found in more than one file.
  int32_t Repeateds() const;
  // Largest sum of frequencies first; equal sums by text, descending by
  // code units.
  void SortAllOccurrencesFreqDescending();
  // Smallest file number of the first pair first; equal ones by text,
  // descending by code units.
  void SortAllOccurrencesFileAscending();

  int32_t Add(std::u16string s) override;
  void Delete(int32_t index) override;
  void Clear() override;
  void Sort() override;
  void CustomSort(const Platform::TStringListSortCompare& compare) override;

 private:
  int32_t IndexOfText(const std::u16string& s);
  void Unindex() { indexed_count_ = -1; }

  // Text to index of first entry; valid while indexed_count_ is Count().
  std::unordered_map<std::u16string, int32_t> index_;
  int32_t indexed_count_ = 0;
};

// Sentences repeated across text files: configure with SetSettings, then
// for each file LoadATextFile and AddToRepeatedSentencesInTxt; the results
// accumulate in chunks_list until Clear. Stop ends the examination of the
// current text at the next paragraph (the only change a callback may make
// while a text is examined).
class TRepeatedChunks : public Platform::TObject {
 public:
  TRepeatedChunks();
  ~TRepeatedChunks() override;
  TRepeatedChunks(const TRepeatedChunks&) = delete;
  TRepeatedChunks& operator=(const TRepeatedChunks&) = delete;

  // Empties the three lists and the current text.
  void Clear();
  void SetSettings(bool ainclude_unterminated_sentences, int32_t atag_span, int32_t amin_hits,
                   int32_t amin_sent_len, TTellCountEvent athis, TTellCountEvent aoverall,
                   TTellCountEvent arunning_total);
  // Reads the file as lines, each ended by CR LF, into txt with tags from
  // "<" to ">" of at most tag_span characters removed, and appends its name
  // to fnames. The file number (its index in fnames), or -1, changing
  // nothing, when the file does not exist.
  int32_t LoadATextFile(const std::u16string& filename);
  // Examines txt as file file_number of total_files, reporting progress.
  // Raises "list not assigned" when chunks_list is missing.
  void AddToRepeatedSentencesInTxt(int32_t file_number, int32_t total_files);
  // For each paragraph (up to each CR LF, and after the last) starting at a
  // valid sentence start, the sentences of SentencesExtractedFromParagraph
  // that occur in tagless at least min_hits times are entered in
  // chunks_list with file_number and their number of occurrences (each
  // distinct sentence once per text). The number of sentences new to
  // chunks_list. Raises "chunks_list not assigned" when it is missing.
  int32_t AddedToRepeatedSentencesInTxt(int32_t file_number, std::u16string_view tagless);
  std::u16string GetAFilename(int32_t i) const;  // empty on a bad index
  void SortDescendingFreq();
  void SortAScendingFilenumbers();
  void Stop() { processing = false; }

  bool processing = false;
  bool include_unterminated_sentences = false;
  int32_t min_sentence_length = 0;
  int32_t min_hits = 0;
  int32_t tag_span = 0;
  TTellCountEvent this_reporting;
  TTellCountEvent overall_reporting;
  TTellCountEvent running_total_reporting;
  std::u16string txt;
  std::unique_ptr<Useful_classes::TVTLongintList> display_index;
  std::unique_ptr<Useful_classes::TFolderEfficientFileStringlist> fnames;
  std::unique_ptr<TStringlistWithListOfOccurrences> chunks_list;
};

}  // namespace My_string_functions
