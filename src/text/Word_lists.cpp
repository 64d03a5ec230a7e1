#include "text/Word_lists.h"

#include <sys/mman.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <string>

#include "platform/Case_mapping.h"
#include "platform/Character_types.h"
#include "platform/Unicode_strings.h"

namespace Word_lists {

namespace {

namespace ba3 = Bare_assemb3;
using Corpus_reading::TTextChunk;
using Unit_buffer::TGrowArray;

inline bool IsWordUnit(uint16_t type) {
  return static_cast<int16_t>(type & (ba3::kMarkerBit | ba3::kLetterOrDigitMask)) > 0;
}
inline bool IsSentenceStart(uint16_t type) {
  const uint16_t code = type & ba3::kMarkerCodeMask;
  return (type & ba3::kMarkerBit) != 0 &&
         (code == ba3::kSentenceStart || code == ba3::kParagraphStart);
}

// Storage for the large tables of distinct sequences: their entries are
// met in random order, so large blocks go on huge pages where the system
// allows, which spares most address-translation misses.
template <typename T>
struct THugePageAllocator {
  using value_type = T;
  THugePageAllocator() = default;
  template <typename U>
  THugePageAllocator(const THugePageAllocator<U>&) {}
  static constexpr size_t kHugePage = size_t(2) << 20;
  T* allocate(size_t n) {
    const size_t bytes = n * sizeof(T);
    if (bytes < 2 * kHugePage) return std::allocator<T>().allocate(n);
    const size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* p = std::aligned_alloc(kHugePage, rounded);
    if (p == nullptr) throw std::bad_alloc();
    ::madvise(p, rounded, MADV_HUGEPAGE);
    return static_cast<T*>(p);
  }
  void deallocate(T* p, size_t n) {
    if (n * sizeof(T) < 2 * kHugePage)
      std::allocator<T>().deallocate(p, n);
    else
      std::free(p);
  }
  template <typename U>
  bool operator==(const THugePageAllocator<U>&) const {
    return true;
  }
};
template <typename T>
using THugeVector = std::vector<T, THugePageAllocator<T>>;

// The last step of both hashes; the table takes its index from the high
// bits.
inline uint64_t Mixed(uint64_t h) {
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDu;
  return h ^ (h >> 29);
}

uint64_t HashIds(const uint32_t* ids, size_t n) {
  uint64_t h = 0x2545F4914F6CDD1Du;
  for (size_t i = 0; i < n; ++i) h = (h ^ ids[i]) * 0x9E3779B97F4A7C15u;
  return Mixed(h);
}

// Counts of one list entry.
struct TCounts {
  int64_t frequency = 0;
  int32_t texts = 0;  // texts are numbered by int32_t
  int32_t last_text = -1;
  void Add(int32_t text) {
    ++frequency;
    if (last_text != text) {
      ++texts;
      last_text = text;
    }
  }
};

// Open addressing over entry numbers. Each slot holds the entry number
// (from 1; 0 is free) and 32 bits of its hash, so that a probe touches the
// entry itself only when those agree; keys are compared by the owner.
class TSlots {
 public:
  TSlots() { Resize(10); }
  // The entry whose key equals (by `same`), or the free slot for a new one.
  template <typename Same>
  uint64_t* Find(uint64_t hash, Same same) {
    const uint32_t tag = uint32_t(hash);
    for (size_t i = hash >> shift_;; i = (i + 1) & mask_) {
      uint64_t& slot = slots_[i];
      if (slot == 0 || (uint32_t(slot) == tag && same(uint32_t(slot >> 32) - 1))) return &slot;
    }
  }
  static uint32_t Entry(const uint64_t* slot) { return uint32_t(*slot >> 32) - 1; }
  // The slot where a look-up of hash begins, to be fetched ahead.
  const uint64_t* First(uint64_t hash) const { return &slots_[hash >> shift_]; }
  void Added(uint64_t* slot, uint64_t hash) {
    hashes_.push_back(hash);
    *slot = (uint64_t(hashes_.size()) << 32) | uint32_t(hash);
    if (hashes_.size() * 2 > slots_.size()) Grow();
  }

 private:
  void Resize(int bits) {
    slots_.assign(size_t(1) << bits, 0);
    mask_ = slots_.size() - 1;
    shift_ = 64 - bits;
  }
  void Grow() {
    Resize(64 - shift_ + 1);
    for (size_t e = 0; e < hashes_.size(); ++e) {
      size_t i = hashes_[e] >> shift_;
      while (slots_[i] != 0) i = (i + 1) & mask_;
      slots_[i] = (uint64_t(e + 1) << 32) | uint32_t(hashes_[e]);
    }
  }
  THugeVector<uint64_t> slots_;
  THugeVector<uint64_t> hashes_;
  size_t mask_ = 0;
  int shift_ = 0;
};

// The words of a chunk, read in one pass before any is looked up: each
// folded into `units` at a multiple of four units, followed by zeros up to
// the next multiple of four and at least to its sixteenth unit (so that
// words of up to kShortUnits hash and compare as four eight-byte blocks,
// without a loop), with its hash; and, for sequences, the tokens that a
// sentence start precedes.
struct TWordBatch {
  struct TToken {
    size_t at;  // in units
    size_t length;
    uint64_t hash;
  };
  std::vector<TToken> tokens;
  TGrowArray<char16_t> units;
  size_t units_used = 0;
  std::vector<size_t> resets;  // token indexes, ascending

  void Start() {
    tokens.clear();
    resets.clear();
    units_used = 0;
  }
  const char16_t* Units(const TToken& token) const { return units.data() + token.at; }
};

// Eight bytes of units from p.
inline uint64_t Block(const char16_t* p) {
  uint64_t b;
  std::memcpy(&b, p, sizeof b);
  return b;
}

constexpr uint64_t kBlockMultiplier = 0xC4CEB9FE1A85EC53u;
// Words of at most this many units are compared in their entry alone.
constexpr size_t kShortUnits = 16;

// Distinct words, each with its counts. An entry holds the counts, the
// length and the first units of its word in one cache line, so that a
// look-up of a short word reads that line and its slot, nothing else; the
// whole word is in the arena too. Look-ups go in batches whose slots and
// entries are fetched from memory ahead of their turn.
class TWordTable {
 public:
  // Counts each token of the batch once more, for text `text`.
  void CountAll(const TWordBatch& batch, int32_t text) {
    ForEach(batch, [&](size_t, uint32_t id) { entries_[id].counts.Add(text); });
  }
  // The id of each token of the batch, in ids.
  void IdsOf(const TWordBatch& batch, std::vector<uint32_t>& ids) {
    ids.resize(batch.tokens.size());
    ForEach(batch, [&](size_t k, uint32_t id) { ids[k] = id; });
  }
  std::u16string_view Word(uint32_t id) const {
    return std::u16string_view(arena_).substr(entries_[id].start, entries_[id].length);
  }
  const TCounts& Counts(uint32_t id) const { return entries_[id].counts; }
  size_t size() const { return entries_.size(); }

 private:
  struct alignas(64) TEntry {
    TCounts counts;
    uint64_t start = 0;  // in the arena
    uint64_t length = 0;
    char16_t head[kShortUnits] = {};  // zeros after the word
  };
  static_assert(sizeof(TEntry) == 64);

  template <typename Take>
  void ForEach(const TWordBatch& batch, Take take) {
    constexpr size_t kSlotsAhead = 32, kEntriesAhead = 16;
    const auto& tokens = batch.tokens;
    const size_t count = tokens.size();
    for (size_t k = 0; k < count; ++k) {
      if (k + kSlotsAhead < count) __builtin_prefetch(slots_.First(tokens[k + kSlotsAhead].hash));
      if (k + kEntriesAhead < count) {
        const uint64_t* slot = slots_.First(tokens[k + kEntriesAhead].hash);
        if (*slot != 0) __builtin_prefetch(&entries_[TSlots::Entry(slot)]);
      }
      const TWordBatch::TToken& token = tokens[k];
      take(k, Id(batch.Units(token), token.length, token.hash));
    }
  }

  // Requires: s is laid out as in TWordBatch.
  uint32_t Id(const char16_t* s, size_t n, uint64_t hash) {
    uint64_t* slot = slots_.Find(hash, [&](uint32_t id) {
      const TEntry& e = entries_[id];
      const uint64_t differ =
          (e.length ^ n) | (Block(e.head) ^ Block(s)) | (Block(e.head + 4) ^ Block(s + 4)) |
          (Block(e.head + 8) ^ Block(s + 8)) | (Block(e.head + 12) ^ Block(s + 12));
      if (differ != 0) return false;
      return n <= kShortUnits || std::memcmp(arena_.data() + e.start + kShortUnits, s + kShortUnits,
                                             (n - kShortUnits) * sizeof(char16_t)) == 0;
    });
    if (*slot != 0) return TSlots::Entry(slot);
    TEntry& e = entries_.emplace_back();
    e.start = arena_.size();
    e.length = n;
    std::memcpy(e.head, s, std::min(n, kShortUnits) * sizeof(char16_t));
    arena_.append(s, n);
    slots_.Added(slot, hash);
    return uint32_t(entries_.size() - 1);
  }

  TSlots slots_;
  std::u16string arena_;
  std::vector<TEntry> entries_;
};

// Distinct sequences of n word ids.
class TSequenceTable {
 public:
  explicit TSequenceTable(size_t n) : n_(n) {}
  // Counts each sequence of `keys` (n ids each) once more, for text `text`.
  // The look-ups go in a batch: the slots and entries of later sequences
  // are fetched from memory while earlier ones are counted.
  void CountAll(const std::vector<uint32_t>& keys, int32_t text) {
    constexpr size_t kSlotsAhead = 16, kEntriesAhead = 8;
    const size_t count = keys.size() / n_;
    hashes_.resize(count);
    for (size_t i = 0; i < count; ++i) hashes_[i] = HashIds(&keys[i * n_], n_);
    for (size_t i = 0; i < count; ++i) {
      if (i + kSlotsAhead < count) __builtin_prefetch(slots_.First(hashes_[i + kSlotsAhead]));
      if (i + kEntriesAhead < count) {
        const uint64_t* slot = slots_.First(hashes_[i + kEntriesAhead]);
        if (*slot != 0) {
          const uint32_t e = TSlots::Entry(slot);
          __builtin_prefetch(keys_.data() + size_t(e) * n_);
          __builtin_prefetch(counts_.data() + e);
        }
      }
      Counts(&keys[i * n_], hashes_[i]).Add(text);
    }
  }
  TCounts& Counts(const uint32_t* ids, uint64_t hash) {
    uint64_t* slot = slots_.Find(hash, [&](uint32_t e) {
      const uint32_t* key = keys_.data() + size_t(e) * n_;
      for (size_t k = 0; k < n_; ++k)
        if (key[k] != ids[k]) return false;
      return true;
    });
    if (*slot != 0) return counts_[TSlots::Entry(slot)];
    keys_.insert(keys_.end(), ids, ids + n_);
    counts_.emplace_back();
    slots_.Added(slot, hash);  // may move the slots
    return counts_.back();
  }
  const uint32_t* Key(size_t e) const { return keys_.data() + e * n_; }
  TCounts& At(size_t e) { return counts_[e]; }
  size_t size() const { return counts_.size(); }

 private:
  size_t n_;
  TSlots slots_;
  THugeVector<uint32_t> keys_;
  THugeVector<TCounts> counts_;
  std::vector<uint64_t> hashes_;  // of a batch
};

// Lower case of each unit, built once per case rules.
class TFolding {
 public:
  explicit TFolding(uint32_t lcid) : table_(std::make_unique<char16_t[]>(0x10000)) {
    const Platform::CaseRules rules = Platform::CaseRulesForLcid(lcid);
    for (uint32_t c = 0; c < 0x10000; ++c) {
      const char32_t lower = (c >= 0xD800 && c <= 0xDFFF) ? c : Platform::ToLowerChar(c, rules);
      table_[c] = lower <= 0xFFFF ? char16_t(lower) : char16_t(c);
    }
    for (char16_t c = 0; c < 0x80; ++c)
      plain_ascii_ = plain_ascii_ && table_[c] == (c >= u'A' && c <= u'Z' ? c + 0x20 : c);
  }
  char16_t operator()(char16_t c) const { return table_[c]; }
  // Whether ASCII letters fold as A-Z to a-z and nothing else changes.
  bool plain_ascii() const { return plain_ascii_; }

 private:
  std::unique_ptr<char16_t[]> table_;
  bool plain_ascii_ = true;
};

// Reads the words of chunks into batches: folded (unless case-sensitive),
// padded and hashed, with the sentence starts between them when sequences
// are wanted.
class TWordReader {
 public:
  // fold: null for case-sensitive words.
  TWordReader(const TFolding* fold, bool sentences) : fold_(fold), sentences_(sentences) {}

  // Reads the words of a chunk into batch, handing it to take(batch) each
  // time it is full and at the chunk's end. A batch is small enough to stay
  // in cache with the busiest part of the tables.
  template <typename Take>
  void Read(const TTextChunk& chunk, TWordBatch& batch, Take take) {
    constexpr size_t kBatchTokens = 2048;
    batch.Start();
    const uint16_t* t = chunk.types();
    size_t word_start = kNone;
    // Word units, and the markers when sentences matter, 64 units at a
    // time: each change is a word's start or end, or a marker.
    for (size_t base = 0; base < chunk.size; base += 64) {
      const size_t count = std::min<size_t>(64, chunk.size - base);
      uint64_t markers = 0;
      const uint64_t words = Bits(t + base, count, markers);
      const uint64_t before = (words << 1) | (word_start != kNone ? 1 : 0);
      uint64_t events = (words ^ before) | (sentences_ ? markers : 0);
      if (count < 64) events &= (uint64_t(1) << count) - 1;
      for (; events != 0; events &= events - 1) {
        const int bit = __builtin_ctzll(events);
        const size_t p = base + size_t(bit);
        if (word_start == kNone && (words >> bit & 1) != 0) {
          word_start = p;
          continue;
        }
        if (word_start != kNone && (words >> bit & 1) == 0) {
          Add(chunk.units() + word_start, p - word_start, p + kShortUnits <= chunk.size, batch);
          word_start = kNone;
          if (batch.tokens.size() == kBatchTokens) {
            take(batch);
            batch.Start();
          }
        }
        if ((markers >> bit & 1) != 0 && IsSentenceStart(t[p]))
          batch.resets.push_back(batch.tokens.size());
      }
    }
    if (word_start != kNone) Add(chunk.units() + word_start, chunk.size - word_start, false, batch);
    take(batch);
  }

 private:
  static constexpr size_t kNone = size_t(-1);

  // Bit k: whether t[k] is a word unit, for k < count; markers likewise.
  static uint64_t Bits(const uint16_t* t, size_t count, uint64_t& markers) {
    uint64_t words = 0;
    size_t k = 0;
#ifdef __SSE2__
    const __m128i word_mask = _mm_set1_epi16(int16_t(ba3::kMarkerBit | ba3::kLetterOrDigitMask));
    const __m128i zero = _mm_setzero_si128();
    for (; k + 16 <= count; k += 16) {
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + k));
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + k + 8));
      const __m128i wa = _mm_cmpgt_epi16(_mm_and_si128(a, word_mask), zero);
      const __m128i wb = _mm_cmpgt_epi16(_mm_and_si128(b, word_mask), zero);
      words |= uint64_t(uint32_t(_mm_movemask_epi8(_mm_packs_epi16(wa, wb)))) << k;
      markers |= uint64_t(uint32_t(_mm_movemask_epi8(_mm_packs_epi16(a, b)))) << k;
    }
#endif
    for (; k < count; ++k) {
      words |= uint64_t(IsWordUnit(t[k])) << k;
      markers |= uint64_t(t[k] >> 15) << k;
    }
    return words;
  }

  // Adds word u[0, n); `readable` tells that u[0, kShortUnits) may be read.
  void Add(const char16_t* u, size_t n, bool readable, TWordBatch& batch) {
    batch.units.Reserve(batch.units_used + n + kShortUnits, batch.units_used);
    char16_t* w = batch.units.data() + batch.units_used;
    const size_t padded = std::max(kShortUnits, (n + 3) & ~size_t(3));
    if (!(readable && n <= kShortUnits && AddShortAscii(u, n, w))) {
      for (size_t k = 0; k < n; ++k) w[k] = Folded(u[k]);
      for (size_t k = n; k < padded; ++k) w[k] = 0;
    }
    // The first four blocks multiplied side by side.
    uint64_t h = ((Block(w) ^ n) * kBlockMultiplier) ^
                 ((Block(w + 4) ^ 0x9E3779B97F4A7C15u) * 0xFF51AFD7ED558CCDu) ^
                 ((Block(w + 8) ^ 0x2545F4914F6CDD1Du) * 0xD6E8FEB86659FD93u) ^
                 ((Block(w + 12) ^ 0x94D049BB133111EBu) * 0xBF58476D1CE4E5B9u);
    for (size_t k = kShortUnits; k < n; k += 4) h = (h ^ Block(w + k)) * kBlockMultiplier;
    batch.tokens.push_back({batch.units_used, n, Mixed(h)});
    batch.units_used += padded;
  }

  // A word of at most kShortUnits ASCII units, folded eight units at a
  // time: false, with nothing written, for any other.
  bool AddShortAscii(const char16_t* u, size_t n, char16_t* w) const {
#ifdef __SSE2__
    if (fold_ != nullptr && !fold_->plain_ascii()) return false;
    alignas(16) static constexpr int16_t kKeep[32] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                                      -1, -1, -1, -1, -1, 0,  0,  0,  0,  0,  0,
                                                      0,  0,  0,  0,  0,  0,  0,  0,  0,  0};
    const int16_t* keep = kKeep + kShortUnits - n;
    __m128i v[2];
    __m128i high = _mm_setzero_si128();
    for (int k = 0; k < 2; ++k) {
      v[k] = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(u + 8 * k)),
                           _mm_loadu_si128(reinterpret_cast<const __m128i*>(keep + 8 * k)));
      high = _mm_or_si128(high, v[k]);
    }
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(high, _mm_set1_epi16(int16_t(0xFF80))),
                                          _mm_setzero_si128())) != 0xFFFF)
      return false;
    for (int k = 0; k < 2; ++k) {
      if (fold_ != nullptr) {
        const __m128i upper = _mm_and_si128(_mm_cmpgt_epi16(v[k], _mm_set1_epi16(u'A' - 1)),
                                            _mm_cmplt_epi16(v[k], _mm_set1_epi16(u'Z' + 1)));
        v[k] = _mm_add_epi16(v[k], _mm_and_si128(upper, _mm_set1_epi16(0x20)));
      }
      _mm_storeu_si128(reinterpret_cast<__m128i*>(w + 8 * k), v[k]);
    }
    return true;
#else
    (void)u, (void)n, (void)w;
    return false;
#endif
  }

  char16_t Folded(char16_t c) const { return fold_ == nullptr ? c : (*fold_)(c); }

  const TFolding* fold_;
  bool sentences_;
};

// A list ready to write: entries as sequences of `n` word ids (one for the
// word list), with their counts.
struct TListSource {
  const std::vector<std::u16string_view>& words;  // by word id
  size_t n;
  std::function<const uint32_t*(uint32_t entry)> key;
  std::function<int64_t(uint32_t entry)> frequency;
  std::function<int64_t(uint32_t entry)> texts;
};

// The entries to write, as rows of n + 2 numbers: the rank of the entry's
// frequency among the frequencies met (from the highest), its number of
// texts, and the alphabetical rank of each of its words. Sorting moves
// whole rows, so that neither sorting nor writing goes back to the tables.
class TListRows {
 public:
  TListRows(const TListSource& list, const std::vector<uint32_t>& entries)
      : n_(list.n), stride_(list.n + 2) {
    const size_t word_count = list.words.size();
    by_rank_.resize(word_count);
    for (uint32_t id = 0; id < word_count; ++id) by_rank_[id] = id;
    std::sort(by_rank_.begin(), by_rank_.end(),
              [&](uint32_t a, uint32_t b) { return list.words[a] < list.words[b]; });
    std::vector<uint32_t> rank(word_count);
    for (uint32_t r = 0; r < word_count; ++r) rank[by_rank_[r]] = r;
    for (uint32_t e : entries) frequencies_.push_back(list.frequency(e));
    std::sort(frequencies_.begin(), frequencies_.end(), std::greater<>());
    frequencies_.erase(std::unique(frequencies_.begin(), frequencies_.end()), frequencies_.end());
    rows_.reserve(entries.size() * stride_);
    for (uint32_t e : entries) {
      rows_.push_back(uint32_t(std::lower_bound(frequencies_.begin(), frequencies_.end(),
                                                list.frequency(e), std::greater<>()) -
                               frequencies_.begin()));
      rows_.push_back(uint32_t(list.texts(e)));
      const uint32_t* key = list.key(e);
      for (size_t k = 0; k < n_; ++k) rows_.push_back(rank[key[k]]);
    }
  }

  // Alphabetically (as the UTF-16 texts compare, which is the order of the
  // words one by one, since every word unit sorts after the joining
  // space), then, unless alphabetically, by falling frequency: stable
  // radix passes, the last word first.
  void Sort(bool alphabetically) {
    for (size_t k = n_; k-- > 0;) SortOnColumn(2 + k, by_rank_.size());
    if (!alphabetically) SortOnColumn(0, frequencies_.size());
  }

  size_t size() const { return stride_ == 0 ? 0 : rows_.size() / stride_; }
  int64_t Frequency(size_t row) const { return frequencies_[rows_[row * stride_]]; }
  int64_t Texts(size_t row) const { return rows_[row * stride_ + 1]; }
  // The word id of word k of the row.
  uint32_t Word(size_t row, size_t k) const { return by_rank_[rows_[row * stride_ + 2 + k]]; }
  size_t n() const { return n_; }

 private:
  // Stable sort of the rows on a column whose values are below `values`:
  // sixteen bits at a time.
  void SortOnColumn(size_t column, size_t values) {
    SortOn(column, std::min<size_t>(values, 0xFFFF), 0);
    if (values > 0x10000) SortOn(column, values >> 16, 16);
  }
  // Stable counting sort of the rows on (column >> shift) & 0xFFFF, whose
  // values are at most `top`.
  void SortOn(size_t column, size_t top, int shift) {
    std::vector<size_t> starts(top + 2, 0);
    auto value = [&](size_t row) { return (rows_[row * stride_ + column] >> shift) & 0xFFFF; };
    const size_t count = size();
    for (size_t row = 0; row < count; ++row) ++starts[value(row) + 1];
    for (size_t b = 1; b < starts.size(); ++b) starts[b] += starts[b - 1];
    scratch_.resize(rows_.size());
    for (size_t row = 0; row < count; ++row)
      std::memcpy(&scratch_[starts[value(row)]++ * stride_], &rows_[row * stride_],
                  stride_ * sizeof(uint32_t));
    rows_.swap(scratch_);
  }

  size_t n_;
  size_t stride_;
  std::vector<uint32_t> by_rank_;  // word ids in alphabetical order
  std::vector<int64_t> frequencies_;
  THugeVector<uint32_t> rows_;
  THugeVector<uint32_t> scratch_;
};

std::vector<std::u16string_view> WordsOf(const TWordTable& words) {
  std::vector<std::u16string_view> views(words.size());
  for (uint32_t id = 0; id < views.size(); ++id) views[id] = words.Word(id);
  return views;
}

std::vector<std::u16string_view> WordsOf(const TCountedList& counted) {
  std::vector<std::u16string_view> views(counted.word_ends.size());
  for (uint32_t id = 0; id < views.size(); ++id) views[id] = counted.Word(id);
  return views;
}

// The entries of a list that pass the minimums.
std::vector<uint32_t> EntriesWanted(const TListSource& list, size_t entry_count,
                                    const TListOptions& options) {
  std::vector<uint32_t> entries;
  for (uint32_t e = 0; e < entry_count; ++e)
    if (list.frequency(e) >= options.min_frequency &&
        (list.n > 1 || int32_t(list.words[*list.key(e)].size()) >= options.min_length))
      entries.push_back(e);
  return entries;
}

}  // namespace

std::u16string_view TCountedList::Word(uint32_t id) const {
  const uint64_t start = id == 0 ? 0 : word_ends[id - 1];
  return std::u16string_view(word_units).substr(start, word_ends[id] - start);
}

// The list.

// The words live in the counter's table or in counted data, whichever
// the list was made of; `words` views them.
struct TWordList::TData {
  TWordTable table;
  TCountedList counted;
  std::vector<std::u16string_view> words;
  TListRows rows;
  int64_t tokens = 0;
  size_t types = 0;
};

TWordList::TWordList(std::unique_ptr<TData> data) : data_(std::move(data)) {}
TWordList::~TWordList() = default;
size_t TWordList::size() const { return data_->rows.size(); }
size_t TWordList::n() const { return data_->rows.n(); }
int64_t TWordList::Frequency(size_t row) const { return data_->rows.Frequency(row); }
int64_t TWordList::Texts(size_t row) const { return data_->rows.Texts(row); }
uint32_t TWordList::WordId(size_t row, size_t k) const { return data_->rows.Word(row, k); }
std::u16string_view TWordList::Word(uint32_t id) const { return data_->words[id]; }
size_t TWordList::WordCount() const { return data_->words.size(); }
int64_t TWordList::tokens() const { return data_->tokens; }
size_t TWordList::types() const { return data_->types; }

std::u16string TWordList::Text(size_t row) const {
  std::u16string text(Word(WordId(row, 0)));
  for (size_t k = 1; k < n(); ++k) (text += u' ') += Word(WordId(row, k));
  return text;
}

// The counter.

struct TWordCounter::TState {
  explicit TState(const TListOptions& o)
      : options(o),
        n(std::max<size_t>(o.n, 1)),
        fold(o.lcid),
        table(n),
        reader(o.case_sensitive ? nullptr : &fold, n > 1) {}

  TListOptions options;
  size_t n;
  TFolding fold;
  TWordTable words;
  TSequenceTable table;
  int64_t tokens = 0;
  int64_t windows = 0;
  std::vector<uint32_t> window;
  std::vector<uint32_t> sequence_keys;  // the chunk's sequences, counted at its end
  std::vector<uint32_t> batch_ids;
  TWordBatch batch;
  TWordReader reader;
};

TWordCounter::TWordCounter(const TListOptions& options)
    : options_(options), state_(std::make_unique<TState>(options)) {}

TWordCounter::~TWordCounter() = default;

void TWordCounter::Add(const TTextChunk& chunk) {
  if (state_ == nullptr) state_ = std::make_unique<TState>(options_);
  TState& s = *state_;
  const bool sequences = s.n > 1;
  if (chunk.first) s.window.clear();
  s.sequence_keys.clear();
  s.reader.Read(chunk, s.batch, [&](const TWordBatch& part) {
    s.tokens += int64_t(part.tokens.size());
    if (!sequences) {
      s.words.CountAll(part, chunk.file_index);
      return;
    }
    s.words.IdsOf(part, s.batch_ids);
    auto reset = part.resets.begin();
    for (size_t k = 0; k < s.batch_ids.size(); ++k) {
      for (; reset != part.resets.end() && *reset == k; ++reset) s.window.clear();
      s.window.push_back(s.batch_ids[k]);
      if (s.window.size() > s.n) s.window.erase(s.window.begin());
      if (s.window.size() == s.n) {
        s.sequence_keys.insert(s.sequence_keys.end(), s.window.begin(), s.window.end());
        ++s.windows;
      }
    }
    // Sentence starts after the batch's last word end its sequence too.
    if (reset != part.resets.end()) s.window.clear();
  });
  if (!s.sequence_keys.empty()) s.table.CountAll(s.sequence_keys, chunk.file_index);
}

std::unique_ptr<TWordList> TWordCounter::List() {
  if (state_ == nullptr) state_ = std::make_unique<TState>(options_);
  TState& s = *state_;
  const bool sequences = s.n > 1;
  std::vector<uint32_t> ids;  // the word list's keys: each word its own
  if (!sequences) {
    ids.resize(s.words.size());
    for (uint32_t id = 0; id < ids.size(); ++id) ids[id] = id;
  }
  const std::vector<std::u16string_view> words = WordsOf(s.words);
  const TListSource list{
      words, s.n, [&](uint32_t e) { return sequences ? s.table.Key(e) : &ids[e]; },
      [&](uint32_t e) { return sequences ? s.table.At(e).frequency : s.words.Counts(e).frequency; },
      [&](uint32_t e) -> int64_t {
        return sequences ? s.table.At(e).texts : s.words.Counts(e).texts;
      }};
  const size_t types = sequences ? s.table.size() : s.words.size();
  TListRows rows(list, EntriesWanted(list, types, s.options));
  rows.Sort(s.options.alphabetically);
  const int64_t tokens = sequences ? s.windows : s.tokens;
  auto data = std::unique_ptr<TWordList::TData>(
      new TWordList::TData{std::move(s.words), {}, {}, std::move(rows), tokens, types});
  data->words = WordsOf(data->table);  // the table's words moved with it
  state_.reset();                      // a later Add starts afresh
  return std::unique_ptr<TWordList>(new TWordList(std::move(data)));
}

TCountedList TWordCounter::Counted() {
  if (state_ == nullptr) state_ = std::make_unique<TState>(options_);
  TState& s = *state_;
  const bool sequences = s.n > 1;
  TCountedList counted;
  counted.n = int32_t(s.n);
  counted.tokens = sequences ? s.windows : s.tokens;
  for (uint32_t id = 0; id < s.words.size(); ++id) {
    counted.word_units += s.words.Word(id);
    counted.word_ends.push_back(counted.word_units.size());
  }
  const size_t entries = sequences ? s.table.size() : s.words.size();
  for (uint32_t e = 0; e < entries; ++e) {
    const TCounts& c = sequences ? s.table.At(e) : s.words.Counts(e);
    if (sequences)
      counted.keys.insert(counted.keys.end(), s.table.Key(e), s.table.Key(e) + s.n);
    else
      counted.keys.push_back(e);
    counted.frequencies.push_back(c.frequency);
    counted.texts.push_back(c.texts);
  }
  state_.reset();
  return counted;
}

std::unique_ptr<TWordList> ListOf(TCountedList counted, const TListOptions& options) {
  const size_t n = size_t(std::max(counted.n, 1));
  const std::vector<std::u16string_view> words = WordsOf(counted);
  const TListSource list{words, n, [&](uint32_t e) { return &counted.keys[e * n]; },
                         [&](uint32_t e) { return counted.frequencies[e]; },
                         [&](uint32_t e) -> int64_t { return counted.texts[e]; }};
  TListRows rows(list, EntriesWanted(list, counted.frequencies.size(), options));
  rows.Sort(options.alphabetically);
  const int64_t tokens = counted.tokens;
  const size_t types = counted.frequencies.size();
  auto data = std::unique_ptr<TWordList::TData>(
      new TWordList::TData{{}, std::move(counted), {}, std::move(rows), tokens, types});
  data->words = WordsOf(data->counted);  // the words moved with the data
  return std::unique_ptr<TWordList>(new TWordList(std::move(data)));
}

std::unique_ptr<TWordList> WordListOf(const std::vector<Corpus_input::TInputFile>& inputs,
                                      Corpus_input::TCorpusOptions corpus,
                                      const TListOptions& options,
                                      const Corpus_input::TProblemSink& problems,
                                      const Corpus_reading::TAroundText& around,
                                      int64_t* texts_read) {
  corpus.markers = options.n > 1;  // single words need no sentence starts
  TWordCounter counter(options);
  const int64_t texts = Corpus_reading::ReadInputs(
      inputs, corpus, [&](const TTextChunk& chunk) { counter.Add(chunk); }, problems, around);
  if (texts_read != nullptr) *texts_read = texts;
  return counter.List();
}

}  // namespace Word_lists
