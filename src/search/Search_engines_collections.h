// Collections of parsed search words (search, context, exclusion and tag
// context words) and the records of the hits the engine reports.
//
// A TBaseSearchItems takes the user's typed text, splits it into
// alternatives, parses each into a TSearch_word_format_rec, keeps one word
// per distinct typed text (in insertion order; a typed line adds its
// alternatives from the last to the first), counts hits per word, and saves
// itself to a stream or a text file. The collection owns its words; GetPtr
// hands out the stored record itself, which stays valid until the word is
// removed or the list cleared.
//
// Stream form (little-endian): an int32 count, then per word one string in
// the WriteAString encoding (int32 length in UTF-16 units, then the units):
// typed_in_text, TAB, hits_found in decimal, TAB, Langnum in decimal.
// Text-file form: UTF-16LE with a byte-order mark, one typed_in_text per
// line, lines ending CR LF.
//
// Bad indices are tolerated: reads give an empty record, 0 or false; writes
// do nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "containers/Sortablelists.h"
#include "containers/Useful_classes_string_lists.h"
#include "platform/Object.h"
#include "platform/Streams.h"
#include "platform/String_lists.h"
#include "search/Wdef_search_word.h"

namespace Search_engines {

using Wdef::TSearch_word_format_rec;
using Wdef::TSearch_word_format_rec_Array;

class TSearchAndDoEngine;
class TContextWordItems;

// One stored word: a full copy of the record it was made from.
class TSWHolder : public Platform::TObject {
 public:
  explicit TSWHolder(const TSearch_word_format_rec& e) : data(e) {}
  TSearch_word_format_rec data;
};

// The words of a collection, owned, in order.
class TSWList {
 public:
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  TSWHolder* Items(int32_t index) const;  // nullptr for a bad index
  int32_t Add(std::unique_ptr<TSWHolder> holder);
  void Delete(int32_t index);                           // frees it; ignores a bad index
  void Move(int32_t current_index, int32_t new_index);  // ignores bad indices
  // Reorders the words: order[i] is the index of the word that goes to i.
  // Requires: order is a permutation of 0 .. Count - 1.
  void Reorder(const std::vector<int32_t>& order);
  void Clear();

 private:
  std::vector<std::unique_ptr<TSWHolder>> items_;
};

// A list of search words with their typed form.
class TBaseSearchItems : public Platform::TObject {
 public:
  // Empty, locale 0, no splitting, no tag markup.
  TBaseSearchItems();
  TBaseSearchItems(const Wdef::TIgnore_tag_type& Aignore_tags, uint32_t AnLCID,
                   bool aSplit_SWs_at_slashes);
  ~TBaseSearchItems() override;
  TBaseSearchItems(const TBaseSearchItems&) = delete;
  TBaseSearchItems& operator=(const TBaseSearchItems&) = delete;

  // Adding words.

  // Parses s (runs of spaces reduced, split at "/" when SplittingAtSlashes)
  // and adds each alternative whose search_text is not empty, unless a word
  // with the same typed text is stored already. One index per kept
  // alternative, taken from the last alternative to the first: 'cat/dog' in
  // an empty list stores 'dog' at 0 and 'cat' at 1 and gives [0, 1].
  virtual std::vector<int32_t> fAddedSearchWordsIndices(const std::u16string& s);
  std::vector<int32_t> AddedSearchWords(const std::u16string& s);
  // The same, then set a field of every word returned. Beware the overloads:
  // an int argument chooses max_to_get.
  std::vector<int32_t> AddedSearchWords(const std::u16string& s, int16_t Language);
  std::vector<int32_t> AddedSearchWords(const std::u16string& s, bool auto_lemma);
  std::vector<int32_t> AddedSearchWords(const std::u16string& s, int32_t max_to_get);
  // Appends a copy of anItem; its index.
  int32_t AddOneSW(const TSearch_word_format_rec& anItem);
  // IndexOf(arec), or AddOneSW(arec) when it is -1.
  int32_t EnsureContains(const TSearch_word_format_rec& arec);
  // Adds s with AddedSearchWords(s, use_any_lemmas) (or takes the stored
  // word whose typed text is s) and moves its words to the top: the words
  // added, in their order and without duplicates, then the others in their
  // previous order. The final position of each word added.
  std::vector<int32_t> InsertSearchWordsAtTop(const std::u16string& s, bool use_any_lemmas);

  // Finding.

  // The first word whose typed_in_text equals s exactly, or -1.
  int32_t TypeInIndexOf(std::u16string_view s);
  // TypeInIndexOf(s.typed_in_text), but -1 when that word has another Langnum.
  int32_t IndexOf(const TSearch_word_format_rec& s);
  // The alternatives of s (spaces reduced, split as the list splits).
  std::unique_ptr<Platform::TStringList> TypeInParts(const std::u16string& s) const;

  // Per word.
  TSearch_word_format_rec GetSWR(int32_t i) const;  // a copy
  void PutSWR(int32_t i, const TSearch_word_format_rec& rec);
  // The stored record itself, or nullptr. Its typed_in_text may be changed
  // through it: lookups re-index after a pointer has been handed out.
  TSearch_word_format_rec* GetPtr(int32_t i);
  My_types::TMySearchFlags GetAFlag(int32_t i) const;
  void SetAFlag(int32_t i, My_types::TMySearchFlags flags);
  bool GetAutoLemmaAdded(int32_t i) const;
  void SetAutoLemmaAdded(int32_t i, bool b);
  int32_t GetHitsFound(int32_t i) const;
  void SetHitsFound(int32_t i, int32_t n);
  int16_t GetLanguage(int32_t i) const;
  void SetLanguage(int32_t i, int16_t lang);
  int32_t GetNToFind(int32_t i) const;
  void SetNToFind(int32_t i, int32_t n);
  bool GetSearchFound(int32_t i) const;
  void SetSearchFound(int32_t i, bool b);
  int32_t GetSpacesInSW(int32_t i) const;

  // The whole list.
  int32_t Count() const { return fSearchWordList.Count(); }
  void Clear();
  void ClearOne(int32_t n);
  void MoveToTop(int32_t old_index);  // when 0 < old_index < Count
  void IncrementHits(int32_t n);
  void ClearHits();
  void SetHits(const std::vector<int32_t>& a);  // word i gets a[i] while both have an i
  int64_t TotalHits() const;
  // Entry i is a copy of word from[i], or an empty record when from[i] is
  // not a valid index.
  TSearch_word_format_rec_Array CopyOfArrayOFSWItems(const std::vector<int32_t>& from) const;
  // The typed texts joined with "/"; abbreviated: the first 10, then " etc."
  // when there are more.
  std::u16string AllTypedSearchWordsAsOne(bool abbreviated) const;
  // Refills the plain list: per word its typed text stripped of its
  // markers, the flags those gave, and 1 wanted. Owned by the collection.
  Useful_classes::TSimpleSearchlist& ComputePlainSearchWords();
  Useful_classes::TSimpleSearchlist& PlainSearchWordsComputed() {
    return ComputePlainSearchWords();
  }

  // Persistence.

  // True, or false when the stream refused bytes or writing raised.
  bool SaveToStream(Platform::TStream& Stream) const;
  // Adds the words of the stream form through fAddedSearchWordsIndices and
  // sets their stored hits and language. The stored count is not trusted:
  // reading stops with false at the end of the stream, on a short read or
  // on any error; a negative count reads nothing. What was added stays.
  bool ReadFromStream(Platform::TStream& Stream);
  // Writes the text-file form; raises when the file cannot be written.
  bool SaveToFile(const std::u16string& Filename) const;
  // Empties the list and adds each non-empty line of the file with
  // AddedSearchWords(line, n_wanted); true (also kept as FromAFile) when some
  // line added a word. Raises when the file cannot be read.
  bool LoadFromFile(const std::u16string& Filename, int32_t n_wanted);

  // Properties.
  int32_t CurrentSearch() const { return fCurrentSearch; }
  void SetCurrentSearch(int32_t value) { fCurrentSearch = value; }
  uint32_t TheLCID() const { return fLCID; }
  void SetTheLCID(uint32_t value) { fLCID = value; }
  bool SplittingAtSlashes() const { return fSplitting_at_slashes; }
  void SetSplittingAtSlashes(bool value) { fSplitting_at_slashes = value; }
  bool FormatPreChecked() const { return fFormatPreChecked; }
  void SetFormatPreChecked(bool value) { fFormatPreChecked = value; }
  bool FromAFile() const { return fFrom_a_file; }

  int32_t process_one_specific_SW_number = -1;  // a word number for callers that do one word
  Wdef::TIgnore_tag_type ignore_tags;           // tag markup for the parser

 protected:
  const TSearch_word_format_rec* Word(int32_t i) const;  // nullptr for a bad index
  TSearch_word_format_rec* Word(int32_t i);
  // The parsed alternatives of s, last to first, empty ones left out.
  std::vector<TSearch_word_format_rec> ParsedAlternatives(const std::u16string& s) const;

  Useful_classes::TSimpleSearchlist fPlainSWS{Useful_classes::DefaultSimpleSearchSettings()};
  int32_t fCurrentSearch = 0;
  TSWList fSearchWordList;
  uint32_t fLCID = 0;
  bool fSplitting_at_slashes = false;
  bool fFormatPreChecked = false;
  bool fFrom_a_file = false;

 private:
  int32_t AppendWord(const TSearch_word_format_rec& rec);
  // Adds the word of one stored string and sets its hits and language.
  void AddStoredWord(const std::u16string& stored);
  void WordsMoved() { index_valid_ = false; }
  void RebuildIndex();

  // First index of each typed text, valid while index_valid_.
  std::unordered_map<std::u16string, int32_t> typed_index_;
  bool index_valid_ = true;
};

// The search words of a search; may carry a context clause.
class TSearchWordItems : public TBaseSearchItems {
 public:
  using TBaseSearchItems::TBaseSearchItems;
  ~TSearchWordItems() override;

  // Adds nothing when s as a whole is the typed text of a stored word.
  // When words were added and the first word has a context clause, makes
  // the context collection and engine for the caller's context search.
  std::vector<int32_t> fAddedSearchWordsIndices(const std::u16string& s) override;
  // Whether word i has a context clause (false for a bad index); the answer
  // is kept in HasAnyContextWords.
  bool GetHasContextWord(int32_t i);

  TSearchAndDoEngine* TempEngine() const { return ftempEngine.get(); }
  TContextWordItems* TempCWItems() const { return ftempCWItems.get(); }

  int32_t ColunaPraProcura = 0;  // column of a tabular text to search
  bool HasAnyContextWords = false;

 private:
  std::unique_ptr<TContextWordItems> ftempCWItems;
  std::unique_ptr<TSearchAndDoEngine> ftempEngine;
};

// Context words; the fields are settings for the caller's context test.
class TContextWordItems : public TBaseSearchItems {
 public:
  using TBaseSearchItems::TBaseSearchItems;
  int32_t sought_context_word_pos = 0;
  bool require_one_context_word_position = false;
  bool require_all_context_words = false;
};

class TExclusionWordItems : public TBaseSearchItems {
 public:
  using TBaseSearchItems::TBaseSearchItems;
};

class TTagContextWordItems : public TBaseSearchItems {
 public:
  using TBaseSearchItems::TBaseSearchItems;
};

// One hit, as the engine reports it. Positions are 0-based offsets from the
// start of the buffer, in characters.
struct TSearchFound_Rec {
  const void* start_of_text = nullptr;    // the engine's buffer
  const void* start_of_memory = nullptr;  // the engine's buffer
  const void* where_hit_started = nullptr;
  float percent_of_file = 0;  // of the hit's byte position in the file; 0 for an unknown size
  int32_t hit_pos_in_wchar_kinds = 0;
  uint32_t FileBytePos = 0;    // byte position of the buffer's start in the file
  int32_t exact_hit_len = 0;   // characters as matched
  int32_t hit_characters = 0;  // run on to the end of the word unless right-bounded
  int32_t search_number = 0;
  int32_t hit_pos_in_characters = 0;
  uint8_t spare[20] = {};
  // Statistics at the hit; heading number and position -1 outside headings.
  Wdef::TSearchStatsRec count_stats;
};

class TSearchFoundHolder : public Platform::TObject {
 public:
  explicit TSearchFoundHolder(const TSearchFound_Rec& e) : fData(e) {}
  TSearchFound_Rec fData;
};

// Hits, sortable by their byte offset from the start of memory:
//   list.DoASingleSort([&](TSearchFoundHolder* a) { return list.Compare(a); }, 0);
// puts them in ascending order of offset (descending with the first
// level's ascending flag set).
class TSearchFoundList : public Sortablelists::T3SortYieldingList<TSearchFoundHolder> {
 public:
  void SetBase(TSearchFoundHolder* P, int32_t SortVar) override;
  // 0 when a has the base's offset, -1 when the base's is smaller, else 1.
  int32_t Compare(const TSearchFoundHolder* a) const;

  int64_t base_int = 0;  // offset of the base item
};

// Hit summaries, for the tools' own use.
struct TBreakdownRec {
  std::u16string sw;
  int32_t found = 0;
  int32_t out_of = 0;
};
using Tarray_of_array_of_BreakdownRec = std::vector<std::vector<TBreakdownRec>>;
struct TSummaryArrays {
  std::vector<int32_t> breakdown_totals;
  std::vector<int32_t> main_count;
  std::vector<float> cumulative_count;
  Tarray_of_array_of_BreakdownRec breakdown_values;
};

}  // namespace Search_engines
