// The concordance: the host's main loop, as a tool of the suite runs it.
// The typed search line becomes a collection of search words; context and
// exclusion words become collections of their own. Each text is read in
// chunks; for each chunk the search-and-act engine is given the chunk and
// its type array (built once, shared by all words) and searches it once per
// search word, carrying each word's statistics from chunk to chunk. Each
// hit comes back through the engine's event, is tested against words to
// avoid, context and exclusion words within the horizon (with a second
// engine over the chunk's own type array), and is counted, written out at
// once, or kept for sorting and saving.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Corpus_input.h"
#include "Hits.h"
#include "search/Search_engines.h"

namespace vt7 {

class THitWriter;
class TProgress;

// Totals over the texts read.
struct TTextTotals {
  int64_t texts = 0;
  int64_t words = 0;
  int64_t sentences = 0;
  int64_t paragraphs = 0;
};

class TConcordance {
 public:
  TConcordance(const TOptions& options, const std::vector<TInputFile>& inputs,
               const TProblemSink& problems, TProgress* progress);
  ~TConcordance();

  // False when the search line holds no word to search.
  bool Prepare(std::string& error);
  // Reads every text. Hits go to writer as each chunk is done (writer may
  // be null when only counting); kept hits wait in Kept().
  void Run(THitWriter* writer);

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
  Search_engines::TSearchWordItems& SearchWords() { return *words_; }
  // Whether hits are kept (sorting, saving, painting) rather than written
  // as they come.
  bool Keeping() const { return keeping_; }
  THitList& Kept() { return *kept_; }
  const THitTexts& Texts() const { return texts_; }

 private:
  struct TWordState;
  class TChunkScan;

  void WarnOfAvoidingInPhrase(const std::u16string& typed) const;
  void ScanChunk(const TTextChunk& chunk, THitWriter* writer);
  bool OnHit(const TTextChunk& chunk, Search_engines::TSearchAndDoEngine* engine,
             const Search_engines::TSearchFound_Rec& found);
  // Whether one word of items occurs in units [from, to) of the chunk; its
  // position (from 0 at the chunk's start) and length when it does.
  bool AnyWordIn(Search_engines::TBaseSearchItems& items, const TTextChunk& chunk, size_t from,
                 size_t to, size_t* where = nullptr, size_t* length = nullptr);
  // The units that the horizon takes around [start, end).
  size_t HorizonStart(const TTextChunk& chunk, size_t start) const;
  size_t HorizonEnd(const TTextChunk& chunk, size_t end) const;
  void RecordHit(const TTextChunk& chunk, int32_t search_number, size_t pos, size_t length,
                 const Search_engines::TSearchFound_Rec& found, int64_t context_at,
                 size_t context_length);
  static int64_t CountWords(const TTextChunk& chunk);

  const TOptions& options_;
  const std::vector<TInputFile>& inputs_;
  const TProblemSink& problems_;
  TProgress* progress_;
  std::unique_ptr<Search_engines::TSearchWordItems> words_;
  std::unique_ptr<Search_engines::TContextWordItems> context_;
  std::unique_ptr<Search_engines::TExclusionWordItems> exclusions_;
  std::unique_ptr<Search_engines::TExclusionWordItems> avoid_;
  // Context words of each word's own "context:=" clause, by search number.
  std::vector<std::unique_ptr<Search_engines::TContextWordItems>> clause_context_;
  std::vector<TWordState> states_;
  std::unique_ptr<Search_engines::TSearchAndDoEngine> engine_;
  std::unique_ptr<Search_engines::TAdditionalSearchAndDoEngine> context_engine_;
  TTextTotals totals_;
  bool keeping_ = false;
  int32_t side_columns_ = 40;
  THitTexts texts_;
  std::unique_ptr<THitList> kept_;
  std::vector<THit> chunk_hits_;  // hits of the chunk being scanned
  THitTexts chunk_texts_;
};

}  // namespace vt7
