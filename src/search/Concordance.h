// The concordance scan: every hit of a typed search line over a corpus,
// with its position, sentence, paragraph, heading and section numbers, its
// contexts, and the words around it that its sort keys take.
//
// The typed search line becomes a collection of search words (alternatives
// split at "/", "~" before one a word to avoid); context and exclusion
// words become collections of their own. Each text is read in chunks
// (Corpus_reading); for each chunk the search-and-act engine is given the
// chunk and its type array (built once, shared by all words) and searches
// it once per search word, carrying each word's statistics from chunk to
// chunk. Each hit comes back through the engine's event and is tested:
// a word to avoid matching from the same start rules it out; unless one
// of the context words (and of the word's own "context:=" clause) occurs
// within the horizon (horizon_left words before it, horizon_right after
// it) it is dropped, and so is it when an exclusion word occurs there. A
// hit that passes is counted and, unless only counting, recorded as a
// Concordance_hits::THit: handed to the sink when its chunk is done, in the
// order of the text, or kept for sorting (Kept()).
//
// A hit's contexts, sort keys, page sentence and horizon are taken from
// the text around it as if the text were read whole, across the edges of
// its chunks, as far as a few thousand units (the end of one chunk is kept
// for the next, and a hit near a chunk's end waits for the next chunk);
// only a token longer than that is cut.
//
// Word numbers count runs between white space, as the engine numbers
// words; sentence, paragraph and section numbers are those of the planted
// markers (Text_segmenting), all from 1.
//
// Threads: with TCorpusOptions::jobs above 1 and several texts, that many
// texts are read and searched at once (Corpus_reading::ReadInputsAtOnce),
// each by a scanner of its own (its own copies of the words, its own
// engines, the finder's state being each thread's own); what each chunk
// gave is taken on the calling thread in corpus order, so hits, counts,
// totals, quotas and what the sink sees are those of one thread. With one
// job, or one text, the scan runs on the calling thread (a text may still
// be read ahead on a second one). A set stop request ends the scan at the
// next search word or chunk with what was found and taken so far. The
// concordance reads, never owns, the inputs and the problem sink it is
// given; both must outlive it.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "files/Corpus_reading.h"
#include "search/Concordance_hits.h"
#include "search/Search_engines.h"

namespace Concordance {

using Concordance_hits::THit;
using Concordance_hits::THitList;
using Concordance_hits::THitTexts;
using Concordance_hits::TSortKey;
using Corpus_input::TCorpusOptions;
using Corpus_input::TInputFile;
using Corpus_input::TProblemSink;
using Corpus_reading::TTextChunk;

struct TConcordanceOptions {
  std::u16string search;  // the typed search line
  std::u16string context_words;
  std::u16string exclusion_words;
  int32_t horizon_left = 5;  // words
  int32_t horizon_right = 5;
  int64_t max_per_word = 0;  // 0: no limit
  bool case_sensitive = false;
  bool count_only = false;  // hits counted, none recorded
  // Hits kept in Kept(), with a sort key per key, rather than handed on.
  bool keep = false;
  std::vector<TSortKey> sort_keys;  // at most three
  // Kept hits also carry a web page's extras (Concordance_hits::TPageExtras).
  bool page_extras = false;
  int32_t side_columns = 50;  // terminal columns of context on each side
  TCorpusOptions corpus;
};

// Totals over the texts read.
struct TTextTotals {
  int64_t texts = 0;
  int64_t words = 0;  // runs between white space, as hits are numbered
  int64_t sentences = 0;
  int64_t paragraphs = 0;
  std::vector<int64_t> text_words;  // by file index, as hits are numbered
};

// Where recorded hits go, and what is said around each text; either may
// be empty.
struct THitSink {
  std::function<void(const THit& hit, const THitTexts& texts)> hit;
  Corpus_reading::TAroundText around;
};

class TConcordance {
 public:
  TConcordance(const TConcordanceOptions& options, const std::vector<TInputFile>& inputs,
               const TProblemSink& problems);
  ~TConcordance();

  // False, with the reason, when the search line holds no word to search.
  // Warns (through the sink) of a "~" inside a phrase.
  bool Prepare(std::string& error);
  // Reads every text. Requires: Prepare returned true. Recorded hits go to
  // sink.hit as each chunk is done unless kept; kept hits wait in Kept().
  void Run(const THitSink& sink);

  // Search words in the order typed, with their hit counts.
  struct TWordCount {
    std::u16string typed;
    int64_t hits = 0;
  };
  std::vector<TWordCount> Counts() const;
  int64_t TotalHits() const;
  const TTextTotals& Totals() const { return totals_; }
  // The typed text of each search word, by search number.
  std::vector<std::u16string> SearchWordTexts() const;
  Search_engines::TSearchWordItems& SearchWords();
  // The engine of the calling thread's scans, for a yield hook that cancels
  // it at a stop (workers never yield; they stop at the next chunk).
  Search_engines::TSearchAndDoEngine* Engine();
  bool Keeping() const { return options_.keep && !options_.count_only; }
  THitList& Kept() { return *kept_; }
  const THitTexts& Texts() const { return texts_; }

 private:
  struct TCollections;
  struct TChunkResult;
  class TScanner;

  void WarnOfAvoidingInPhrase(const std::u16string& typed) const;
  // Adds what a chunk gave, in corpus order: totals, hit counts within
  // each word's quota, and the hits, kept or handed to the sink.
  void Take(TChunkResult& result, const THitSink& sink);

  TConcordanceOptions options_;
  const std::vector<TInputFile>& inputs_;
  const TProblemSink& problems_;
  std::unique_ptr<TCollections> typed_;  // as typed, never searched
  std::vector<int64_t> hits_;            // by search number
  // Hits still wanted of each word (-1: no limit); scanners skip a word
  // once it is 0.
  std::unique_ptr<std::atomic<int64_t>[]> remaining_;
  // Scanners by thread: 0 the calling thread's, then the workers'.
  std::vector<std::unique_ptr<TScanner>> scanners_;
  TTextTotals totals_;
  THitTexts texts_;
  std::unique_ptr<THitList> kept_;
};

}  // namespace Concordance
