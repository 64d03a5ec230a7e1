/*
 * Folds partial results into one TPartial, a partial per Add call, in the order added. The first
 * partial fixes the settings, kind, search words and --max limit that later ones must match. List
 * partials go through AddList, which renumbers words by their text and finds n-gram entries in an
 * open-addressed table. Concordance partials go through AddConcordance, which sums totals and
 * counts and copies hits with their texts.
 */
#include "Merge.h"

#include <algorithm>
#include <bit>
#include <map>

#include "platform/Unicode_strings.h"

namespace vt7 {

namespace {

// The settings in which b differs from a, as "NAME is B there, A in the
// first", joined by "; "; empty when they agree.
std::string Difference(const std::vector<TSetting>& a, const std::vector<TSetting>& b) {
  std::map<std::string, std::string> in_a, in_b;
  for (const TSetting& s : a) in_a[s.name] = s.value;
  for (const TSetting& s : b) in_b[s.name] = s.value;
  // A setting as the message shows it: "not set", "set" for a flag with an empty value, or the
  // value in quotes.
  auto shown = [](const std::map<std::string, std::string>& in, const std::string& name) {
    const auto it = in.find(name);
    if (it == in.end()) return std::string("not set");
    return it->second.empty() ? std::string("set") : "\"" + it->second + "\"";
  };
  std::string differences;
  // Names already reported, so each differing name is told once, in the order met in a and then in
  // b.
  std::map<std::string, bool> told;
  for (const auto* settings : {&a, &b})
    for (const TSetting& s : *settings)
      if (shown(in_a, s.name) != shown(in_b, s.name) && !told[s.name]) {
        told[s.name] = true;
        differences += (differences.empty() ? "" : "; ") + s.name + " is " + shown(in_b, s.name) +
                       " there, " + shown(in_a, s.name) + " in the first";
      }
  // Equal names and values that come in another order, or repeated, still differ as vectors.
  if (differences.empty() && a != b) differences = "the settings' order";
  return differences;
}

// Gives 0 when --max is absent; a value std::stoll cannot read throws, which Add reports as
// damage.
int64_t MaxPerWord(const std::vector<TSetting>& settings) {
  for (const TSetting& s : settings)
    if (s.name == "--max") return std::stoll(s.value);
  return 0;
}

uint64_t HashOf(const uint32_t* ids, size_t n) {
  uint64_t h = 0x2545F4914F6CDD1Du;
  for (size_t k = 0; k < n; ++k) h = (h ^ ids[k]) * 0x9E3779B97F4A7C15u;
  return h ^ (h >> 29);
}

}  // namespace

bool TPartialMerger::Add(TPartial part, const std::u16string& name, std::u16string& problem) {
  // The first partial's shape is copied. Its counts keep their words but restart at zero, so
  // AddConcordance adds its hits once, as it does for every later part.
  if (!any_) {
    try {
      max_per_word_ = MaxPerWord(part.settings);
    } catch (const std::exception&) {
      problem = name + u": damaged (its settings do not hold together)";
      return false;
    }
    any_ = true;
    first_name_ = name;
    merged_.kind = part.kind;
    merged_.settings = part.settings;
    merged_.search_words = part.search_words;
    merged_.sort_keys = part.sort_keys;
    merged_.list.n = part.list.n;
    merged_.counts = part.counts;
    for (auto& count : merged_.counts) count.second = 0;
    kept_per_word_.assign(merged_.search_words.size(), 0);
  } else {
    // A later part must match by settings, then by kind, search words, number of counts, sort keys
    // and n; on a mismatch nothing of it is merged.
    std::string differs = Difference(merged_.settings, part.settings);
    if (differs.empty() &&
        (part.kind != merged_.kind || part.search_words != merged_.search_words ||
         part.counts.size() != merged_.counts.size() || part.sort_keys != merged_.sort_keys ||
         part.list.n != merged_.list.n))
      differs = "the search words or the kind of result";
    if (!differs.empty()) {
      problem = name + u": its settings differ from those of " + first_name_ + u": " +
                Platform::FromUtf8(differs);
      return false;
    }
  }
  if (part.kind == TPartialKind::kList) {
    merged_.totals.texts += part.totals.texts;
    AddList(part.list);
  } else {
    AddConcordance(part);
  }
  // Appended last, so AddConcordance shifts this part's file numbers by the earlier partials'
  // names only.
  merged_.file_names.insert(merged_.file_names.end(), part.file_names.begin(),
                            part.file_names.end());
  return true;
}

void TPartialMerger::AddList(const Word_lists::TCountedList& list) {
  Word_lists::TCountedList& into = merged_.list;
  into.tokens += list.tokens;
  // The partial's word numbers as the merge's.
  std::vector<uint32_t> ids(list.word_ends.size());
  // ids maps the partial's word numbers to the merge's. Equal texts from different partials share
  // one number, and new ones are appended to word_units and word_ends.
  for (uint32_t id = 0; id < ids.size(); ++id) {
    const std::u16string_view word = list.Word(id);
    const auto [it, added] = word_ids_.try_emplace(std::u16string(word), uint32_t(0));
    if (added) {
      it->second = uint32_t(into.word_ends.size());
      into.word_units += word;
      into.word_ends.push_back(into.word_units.size());
    }
    ids[id] = it->second;
  }
  const size_t n = size_t(list.n);
  std::vector<uint32_t> key(n);
  for (size_t e = 0; e < list.frequencies.size(); ++e) {
    for (size_t k = 0; k < n; ++k) key[k] = ids[list.keys[e * n + k]];
    int64_t* entry = nullptr;
    int64_t found = -1;
    // Single words find their entry by a direct index on word number, with -1 for none; longer
    // keys go through EntryOf.
    if (n == 1) {
      if (entry_of_word_.size() <= key[0]) entry_of_word_.resize(size_t(key[0]) + 1, -1);
      entry = &entry_of_word_[key[0]];
      found = *entry;
    } else {
      found = EntryOf(key.data(), n);
    }
    // A new entry takes the next number, which EntryOf has already put in its slot and which the
    // direct index gets here. A found entry sums frequency and texts, since the partials' texts
    // are disjoint.
    if (found < 0) {
      if (entry != nullptr) *entry = int64_t(into.frequencies.size());
      into.keys.insert(into.keys.end(), key.begin(), key.end());
      into.frequencies.push_back(list.frequencies[e]);
      into.texts.push_back(list.texts[e]);
    } else {
      into.frequencies[size_t(found)] += list.frequencies[e];
      into.texts[size_t(found)] += list.texts[e];
    }
  }
}

// Open addressing over entry numbers (from 1; 0 is free), the keys
// compared in the merged list itself: a slot takes four bytes.
int64_t TPartialMerger::EntryOf(const uint32_t* key, size_t n) {
  const Word_lists::TCountedList& into = merged_.list;
  const size_t entries = into.frequencies.size();
  // The table is rebuilt when one more entry would fill more than half of it. The new size is a
  // power of two at least four times the entries, never under 1024. At 512 entries, 1026 slots are
  // needed, so 4 * 513 = 2052 rounds up to 4096.
  if (entry_slots_.size() < 2 * (entries + 1)) {
    entry_slots_.assign(std::max<size_t>(1024, std::bit_ceil(4 * (entries + 1))), 0);
    const size_t mask = entry_slots_.size() - 1;
    for (size_t e = 0; e < entries; ++e) {
      size_t i = HashOf(&into.keys[e * n], n) & mask;
      while (entry_slots_[i] != 0) i = (i + 1) & mask;
      entry_slots_[i] = uint32_t(e + 1);
    }
  }
  const size_t mask = entry_slots_.size() - 1;
  for (size_t i = HashOf(key, n) & mask;; i = (i + 1) & mask) {
    const uint32_t slot = entry_slots_[i];
    if (slot == 0) {
      entry_slots_[i] = uint32_t(entries + 1);  // the entry the caller adds next
      return -1;
    }
    // The key is compared with that entry's n words in the merged list.
    if (std::equal(key, key + n, &into.keys[size_t(slot - 1) * n])) return int64_t(slot) - 1;
  }
}

void TPartialMerger::AddConcordance(const TPartial& part) {
  Concordance::TTextTotals& t = merged_.totals;
  t.texts += part.totals.texts;
  t.words += part.totals.words;
  t.sentences += part.totals.sentences;
  t.paragraphs += part.totals.paragraphs;
  for (size_t i = 0; i < merged_.counts.size(); ++i) {
    int64_t& hits = merged_.counts[i].second;
    hits += part.counts[i].second;
    if (max_per_word_ > 0) hits = std::min(hits, max_per_word_);
  }
  if (part.kind != TPartialKind::kHits) return;
  // File numbers follow the texts merged before, which part's do not
  // include yet.
  const int32_t files_before = int32_t(merged_.file_names.size());
  // Once a search word has kept max_per_word_ hits over all partials so far, its later hits are
  // dropped with their texts.
  for (THit h : part.hits) {
    int64_t& kept = kept_per_word_[size_t(h.search_number)];
    if (max_per_word_ > 0 && kept >= max_per_word_) continue;
    ++kept;
    h.file_index += files_before;
    // Texts go in the layout every hit uses: left, hit, right, the sort keys, then page extras.
    // text_at points at the first of them.
    const uint64_t at = merged_.texts.Append(part.texts.Left(h));
    merged_.texts.Append(part.texts.HitText(h));
    merged_.texts.Append(part.texts.Right(h));
    for (int32_t k = 0; k < part.sort_keys; ++k) merged_.texts.Append(part.texts.Key(h, k));
    merged_.texts.Append(part.texts.PageExtras(h));
    h.text_at = at;
    merged_.hits.push_back(h);
  }
}

}  // namespace vt7
