// Merging partial results into the partial result of all their texts, in
// the order added: texts and hits follow one another, file numbers move
// up by the texts before, counts and totals add up (texts are disjoint,
// so the numbers of texts an entry occurs in add up too), and words and
// n-grams met in several partials become one entry. With --max N, a
// search word keeps its first N hits in reading order, as one run keeps
// them. Merging is associative: the merge of merges is the merge of all.
//
// The merger owns what it merged; an entry's look-up tables live as long
// as it does. One thread.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "Partial_results.h"

namespace vt7 {

class TPartialMerger {
 public:
  // Adds part after the partials added before. False, with the reason
  // naming `name` (and the first partial's name), when its settings or
  // search words differ from the first's; nothing is added then.
  bool Add(TPartial part, const std::u16string& name, std::u16string& problem);
  // Requires: a partial was added.
  const TPartial& Result() const { return merged_; }

 private:
  void AddList(const Word_lists::TCountedList& list);
  void AddConcordance(const TPartial& part);
  // The merged n-gram entry of key (n word numbers); -1 when there is
  // none, the caller then adding it as the next entry.
  int64_t EntryOf(const uint32_t* key, size_t n);

  TPartial merged_;
  bool any_ = false;
  std::u16string first_name_;
  int64_t max_per_word_ = 0;  // 0: no limit
  std::vector<int64_t> kept_per_word_;
  // Word numbers by word, and entry numbers by word (single words) or by
  // their word numbers (n-grams, in entry_slots_).
  std::unordered_map<std::u16string, uint32_t> word_ids_;
  std::vector<int64_t> entry_of_word_;
  std::vector<uint32_t> entry_slots_;
};

}  // namespace vt7
