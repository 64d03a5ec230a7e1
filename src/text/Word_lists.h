// Word and word-sequence (n-gram) frequency lists of a corpus at speed:
// the tables a tool fills chunk by chunk as Corpus_reading hands them on,
// beside the Parts' list routines (My_string_functions::SimpleWordListOfTxt,
// SimpleNGramListOfTxt), which build string lists of one text held whole.
//
// A word is a run of letters and digits as the type array tells them (so
// "don't" is two words and "3.5" two numbers); unless case-sensitive,
// words are folded to lower case unit by unit under the case rules of the
// texts' language. Word sequences run within a sentence: the sentence and
// paragraph starts planted while reading end them, so sequences need
// chunks read with markers (TCorpusOptions::markers); single words do not.
// Frequencies come from hash tables that own their words, so memory grows
// with the distinct words and sequences, not with the corpus: a sequence
// is kept as n word numbers and its counts (20 bytes for two words, and 8
// to 16 bytes of hash slots) until the list is written.
//
// Ownership and threads: a TWordCounter owns its tables and hands them to
// the TWordList that List() returns; neither is shared between threads.
// WordListOf counts texts on TCorpusOptions::jobs threads at once, each
// text whole on one thread with a counter of its own, and adds the
// counters up at the end (Absorb); the list is the same as one thread's.
// Running out of memory raises std::bad_alloc.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "files/Corpus_reading.h"

namespace Word_lists {

struct TListOptions {
  size_t n = 1;  // 1: words; 2 or more: sequences of n words
  bool case_sensitive = false;
  uint32_t lcid = 0x0409;  // the language whose case rules fold words
  int64_t min_frequency = 1;
  int32_t min_length = 1;  // single words of fewer UTF-16 units are left out
  // Alphabetically (by UTF-16 units, word by word); otherwise by falling
  // frequency, equal frequencies alphabetically.
  bool alphabetically = false;
  int32_t jobs = 1;  // threads that may put the list in order
};

// A list as counted, before the minimums and the order apply: plain data
// that a program may save, and that lists of different texts add up into
// (vt7 merge does). Words are numbered in the order met; entry e is the n
// word numbers at keys[e * n], seen frequencies[e] times in texts[e] texts.
struct TCountedList {
  int32_t n = 1;                     // words per entry
  std::u16string word_units;         // the distinct words, one after another
  std::vector<uint64_t> word_ends;   // where each word ends in word_units
  std::vector<uint32_t> keys;        // n word numbers per entry
  std::vector<int64_t> frequencies;  // per entry
  std::vector<int32_t> texts;        // per entry
  int64_t tokens = 0;                // words, or sequences of n words, counted

  // Requires: id < word_ends.size().
  std::u16string_view Word(uint32_t id) const;
};

class TWordList;
// The finished list of counted data, as TWordCounter::List gives it for
// the same counts. Requires: counted holds together (word numbers below
// the number of words, ends ascending within word_units, as many keys as
// n per entry).
std::unique_ptr<TWordList> ListOf(TCountedList counted, const TListOptions& options);

// A finished list: rows in the order asked, each an entry of n words.
class TWordList {
 public:
  ~TWordList();

  size_t size() const;  // rows
  size_t n() const;
  int64_t Frequency(size_t row) const;
  int64_t Texts(size_t row) const;  // how many texts hold the entry
  // The words of a row: ids into the list's distinct words.
  uint32_t WordId(size_t row, size_t k) const;
  std::u16string_view Word(uint32_t id) const;
  size_t WordCount() const;
  // The entry's words joined by single spaces.
  std::u16string Text(size_t row) const;
  // Rows [begin, end) at once, for code that walks many: their word ids
  // (n a row) into ids, their frequencies and texts. Requires: begin <=
  // end <= size(), room for (end - begin) * n() ids and end - begin of each.
  void RowsAt(size_t begin, size_t end, uint32_t* ids, int64_t* frequencies, int64_t* texts) const;

  // Totals: words (or sequences) counted, and how many distinct entries
  // they were before the minimums were applied.
  int64_t tokens() const;
  size_t types() const;

 private:
  friend class TWordCounter;
  friend std::unique_ptr<TWordList> ListOf(TCountedList counted, const TListOptions& options);
  struct TData;
  explicit TWordList(std::unique_ptr<TData> data);
  std::unique_ptr<TData> data_;
};

class TWordCounter {
 public:
  explicit TWordCounter(const TListOptions& options);
  ~TWordCounter();

  // Counts the words of a chunk; the chunks of a text come in order, the
  // first one marked (chunk.first), and chunk.file_index tells texts apart.
  void Add(const Corpus_reading::TTextChunk& chunk);
  // The list as counted so far; the counter is empty afterwards.
  std::unique_ptr<TWordList> List();
  // Adds the counts of another counter of the same options, which counted
  // other texts (a text split between the two would count twice in
  // Texts); other is empty afterwards.
  void Absorb(TWordCounter& other);
  // The counts so far as plain data, every entry kept and in no order
  // (the options' minimums and order are not applied); the counter is
  // empty afterwards.
  TCountedList Counted();

 private:
  struct TState;
  TListOptions options_;
  std::unique_ptr<TState> state_;
};

// Reads the inputs (markers planted only when sequences need them) and
// counts their words, on corpus.jobs threads when there are several
// texts; texts_read, when given, receives how many texts were read.
// Problems go to the sink and around(...) is called on the calling thread,
// text by text in corpus order, as ReadInputs says.
std::unique_ptr<TWordList> WordListOf(const std::vector<Corpus_input::TInputFile>& inputs,
                                      Corpus_input::TCorpusOptions corpus,
                                      const TListOptions& options,
                                      const Corpus_input::TProblemSink& problems,
                                      const Corpus_reading::TAroundText& around = {},
                                      int64_t* texts_read = nullptr);

}  // namespace Word_lists
