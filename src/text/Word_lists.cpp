#include "text/Word_lists.h"

#include <sys/mman.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "environment/Mykpsmall.h"
#include "platform/Case_mapping.h"
#include "platform/Character_types.h"
#include "platform/Unicode_strings.h"

namespace Word_lists {

namespace {

namespace ba3 = Bare_assemb3;
using Corpus_input::TCorpusOptions;
using Corpus_input::TInputFile;
using Corpus_input::TProblemSink;
using Corpus_reading::TAroundText;
using Corpus_reading::TTextChunk;
using Corpus_reading::TTextReader;
using Unit_buffer::TGrowArray;

inline bool IsWordUnit(uint16_t type) {
  return static_cast<int16_t>(type & (ba3::kMarkerBit | ba3::kLetterOrDigitMask)) > 0;
}
inline bool IsSentenceStart(uint16_t type) {
  const uint16_t code = type & ba3::kMarkerCodeMask;
  return (type & ba3::kMarkerBit) != 0 &&
         (code == ba3::kSentenceStart || code == ba3::kParagraphStart);
}

// A growing array of plain values in memory mapped from the system, for
// the large tables: it grows by remapping, never by copying (so a table
// never needs twice its size), gives its tail back at once, and goes on
// huge pages where the system allows, since its entries are met in random
// order. Values beyond size() read as zero, so new ones come zeroed.
template <typename T>
class TMappedArray {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  TMappedArray() = default;
  TMappedArray(TMappedArray&& other) noexcept { Swap(other); }
  TMappedArray& operator=(TMappedArray&& other) noexcept {
    TMappedArray gone(std::move(other));
    Swap(gone);
    return *this;
  }
  ~TMappedArray() { Clear(); }

  T* data() const { return data_; }
  size_t size() const { return size_; }
  T& operator[](size_t i) const { return data_[i]; }
  void Swap(TMappedArray& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(mapped_, other.mapped_);
  }

  // Room for count more values at the end, zeroed; where they begin.
  T* Extend(size_t count) {
    const size_t wanted = (size_ + count) * sizeof(T);
    if (wanted > mapped_) Map(std::max(wanted, mapped_ * 2));
    T* added = data_ + size_;
    size_ += count;
    return added;
  }
  // Keeps the first count values and gives the pages after them back.
  // Requires: count <= size().
  void Shrink(size_t count) {
    const size_t kept = PageRounded(count * sizeof(T));
    if (kept == 0) return Clear();
    if (kept < mapped_) {
      if (::mremap(data_, mapped_, kept, 0) == MAP_FAILED) throw std::bad_alloc();
      mapped_ = kept;
    }
    std::memset(reinterpret_cast<char*>(data_ + count), 0, kept - count * sizeof(T));
    size_ = count;
  }
  void Clear() {
    if (data_ != nullptr) ::munmap(data_, mapped_);
    data_ = nullptr;
    size_ = mapped_ = 0;
  }

 private:
  static constexpr size_t kHugePage = size_t(2) << 20;
  static size_t PageRounded(size_t bytes) {
    const size_t page = size_t(::sysconf(_SC_PAGESIZE));
    return (bytes + page - 1) / page * page;
  }
  void Map(size_t bytes) {
    bytes = PageRounded(bytes);
    void* p = data_ == nullptr ? ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
                               : ::mremap(data_, mapped_, bytes, MREMAP_MAYMOVE);
    if (p == MAP_FAILED) throw std::bad_alloc();
    if (bytes >= 2 * kHugePage) ::madvise(p, bytes, MADV_HUGEPAGE);
    data_ = static_cast<T*>(p);
    mapped_ = bytes;
  }

  T* data_ = nullptr;
  size_t size_ = 0;
  size_t mapped_ = 0;  // bytes
};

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

// Open addressing over entry numbers, four bytes a slot: the entry number
// (from 1; 0 is free) in the low bits, as many as the slots need, and the
// bits above them taken from the hash, so that a probe touches the entry
// itself mostly when it is the one. Keys are compared by the owner, who
// also gives each entry's hash again when the slots grow. At most 2^31
// entries (then the slots alone take 16 GB).
class TSlots {
 public:
  TSlots() { Resize(10); }
  // The entry whose key equals (by `same`), or the free slot for a new one.
  template <typename Same>
  uint32_t* Find(uint64_t hash, Same same) {
    const uint32_t tag = Tag(hash);
    for (size_t i = hash >> shift_;; i = (i + 1) & mask_) {
      uint32_t& slot = slots_[i];
      if (slot == 0 || ((slot & ~entry_mask_) == tag && same(Entry(&slot)))) return &slot;
    }
  }
  uint32_t Entry(const uint32_t* slot) const { return (*slot & entry_mask_) - 1; }
  // The slot where a look-up of hash begins, to be fetched ahead.
  const uint32_t* First(uint64_t hash) const { return &slots_[hash >> shift_]; }
  // Fills the free slot Find gave with the next entry; hash_of(e) is entry
  // e's hash, for the slots' growth.
  template <typename HashOf>
  void Added(uint32_t* slot, uint64_t hash, HashOf hash_of) {
    *slot = (++count_) | Tag(hash);
    if (size_t(count_) * 2 > mask_ + 1) Grow(hash_of);
  }
  // Frees the slots: no look-ups afterwards.
  void Release() { slots_.Clear(); }

 private:
  uint32_t Tag(uint64_t hash) const { return uint32_t(hash) & ~entry_mask_; }
  void Resize(int bits) {
    if (bits > 32) throw std::bad_alloc();
    slots_.Clear();
    slots_.Extend(size_t(1) << bits);
    mask_ = (size_t(1) << bits) - 1;
    entry_mask_ = uint32_t(mask_);
    shift_ = 64 - bits;
  }
  // The entries go in again in their order, each one's slot fetched from
  // memory while earlier ones go in, since they land all over the slots.
  template <typename HashOf>
  void Grow(HashOf hash_of) {
    Resize(64 - shift_ + 1);
    constexpr uint32_t kAhead = 16;
    uint64_t ahead[kAhead];
    for (uint32_t e = 0; e < std::min(count_, kAhead); ++e) {
      ahead[e] = hash_of(e);
      __builtin_prefetch(First(ahead[e]), 1);
    }
    for (uint32_t e = 0; e < count_; ++e) {
      const uint64_t hash = ahead[e % kAhead];
      if (e + kAhead < count_) {
        ahead[e % kAhead] = hash_of(e + kAhead);
        __builtin_prefetch(First(ahead[e % kAhead]), 1);
      }
      size_t i = hash >> shift_;
      while (slots_[i] != 0) i = (i + 1) & mask_;
      slots_[i] = (e + 1) | Tag(hash);
    }
  }

  TMappedArray<uint32_t> slots_;
  uint32_t count_ = 0;
  size_t mask_ = 0;
  uint32_t entry_mask_ = 0;
  int shift_ = 0;
};

// Eight bytes of units from p.
inline uint64_t Block(const char16_t* p) {
  uint64_t b;
  std::memcpy(&b, p, sizeof b);
  return b;
}

constexpr uint64_t kBlockMultiplier = 0xC4CEB9FE1A85EC53u;
// Words of at most this many units are compared in their entry alone, and
// are short words when every unit is ASCII.
constexpr size_t kShortUnits = 16;

// A short word: at most kShortUnits units, each ASCII and not zero (as
// folded), kept as its units' low bytes with zeros after them. The bytes
// alone tell the word and its length; the first byte is never zero.
struct TShortKey {
  uint64_t low = 0;  // units 0 to 7, the first in the lowest byte
  uint64_t high = 0;

  bool operator==(const TShortKey&) const = default;
  // The slots take their index from the high bits, which each product
  // draws from every bit of its half of the key.
  uint64_t Hash() const { return (low * kBlockMultiplier) ^ (high * 0xFF51AFD7ED558CCDu); }
  size_t size() const {
    return high != 0 ? 16 - size_t(__builtin_clzll(high)) / 8
                     : 8 - size_t(__builtin_clzll(low)) / 8;
  }
  // Requires: room for size() units at units.
  void Units(char16_t* units) const {
    for (size_t k = 0; k < size(); ++k)
      units[k] = char16_t((k < 8 ? low : high) >> (k % 8 * 8) & 0xFF);
  }
};

// The key of word w[0, n) as it stands, when it is short.
bool ShortKeyOf(const char16_t* w, size_t n, TShortKey& key) {
  if (n > kShortUnits) return false;
  key = {};
  for (size_t k = 0; k < n; ++k) {
    if (w[k] == 0 || w[k] >= 0x80) return false;
    (k < 8 ? key.low : key.high) |= uint64_t(w[k]) << (k % 8 * 8);
  }
  return true;
}

// The key of word u[0, n), A-Z folded to a-z when `fold`, when it is
// short; sixteen units at a time. Requires: u[0, kShortUnits) readable.
inline bool ShortKeyOfUnits(const char16_t* u, size_t n, bool fold, TShortKey& key) {
#ifdef __SSE2__
  if (n > kShortUnits) return false;
  alignas(16) static constexpr uint8_t kKeep[32] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  // Units from 0x80 to 0x7FFF pack into bytes from 0x80, higher ones into
  // zeros: either way the word is no short one.
  const __m128i bytes =
      _mm_and_si128(_mm_packus_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(u)),
                                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(u + 8))),
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(kKeep + kShortUnits - n)));
  const uint32_t high_or_zero =
      uint32_t(_mm_movemask_epi8(bytes)) |
      uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_setzero_si128())));
  if ((high_or_zero & ((uint32_t(1) << n) - 1)) != 0) return false;
  __m128i folded = bytes;
  if (fold) {
    const __m128i upper = _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8('A' - 1)),
                                        _mm_cmplt_epi8(bytes, _mm_set1_epi8('Z' + 1)));
    folded = _mm_add_epi8(bytes, _mm_and_si128(upper, _mm_set1_epi8(0x20)));
  }
  key.low = uint64_t(_mm_cvtsi128_si64(folded));
  key.high = uint64_t(_mm_cvtsi128_si64(_mm_unpackhi_epi64(folded, folded)));
  return true;
#else
  char16_t w[kShortUnits];
  if (n > kShortUnits) return false;
  for (size_t k = 0; k < n; ++k)
    w[k] = fold && u[k] >= u'A' && u[k] <= u'Z' ? char16_t(u[k] + 0x20) : u[k];
  return ShortKeyOf(w, n, key);
#endif
}

// A short word's slot: its key, its id and the counts gathered since the
// table last settled them, in 32 bytes.
struct alignas(32) TShortSlot {
  TShortKey key;  // zeros: free
  uint32_t id;
  uint32_t frequency;  // low 32 bits; the table keeps the carries
  int32_t texts;
  int32_t last_text;
};
static_assert(sizeof(TShortSlot) == 32);

// Open addressing over short words, the key in the slot itself, so that
// counting a short word reads and writes one slot and nothing else. Grows
// at half full: fuller slots (40,000 words in 2 MB rather than 4) took
// longer, their longer probes costing more than the misses they saved.
class TShortSlots {
 public:
  TShortSlots() { Resize(10); }
  // The slot of key, or the free slot where it goes.
  TShortSlot* Find(const TShortKey& key, uint64_t hash) {
    for (size_t i = hash >> shift_;; i = (i + 1) & mask_) {
      TShortSlot& slot = slots_[i];
      if (slot.key == key || slot.key.low == 0) return &slot;
    }
  }
  const TShortSlot* First(uint64_t hash) const { return &slots_[hash >> shift_]; }
  // First(hash) is data() + (hash >> shift()) until the slots grow.
  const TShortSlot* data() const { return slots_.data(); }
  int shift() const { return shift_; }
  // Fills the free slot Find gave; where the key is now (the slots may
  // have grown).
  TShortSlot* Added(TShortSlot* slot, const TShortKey& key, uint32_t id) {
    *slot = {key, id, 0, 0, -1};
    if (++count_ * 2 <= mask_ + 1) return slot;
    Resize(64 - shift_ + 1);
    return Find(key, key.Hash());
  }
  // Calls visit(slot) for each slot in use.
  template <typename Visit>
  void ForEachUsed(Visit visit) {
    for (size_t i = 0; i <= mask_; ++i)
      if (slots_[i].key.low != 0) visit(slots_[i]);
  }

 private:
  void Resize(int bits) {
    if (bits > 40) throw std::bad_alloc();
    TMappedArray<TShortSlot> old;
    old.Swap(slots_);
    slots_.Extend(size_t(1) << bits);
    mask_ = (size_t(1) << bits) - 1;
    shift_ = 64 - bits;
    for (size_t i = 0; i < old.size(); ++i)
      if (old[i].key.low != 0) *Find(old[i].key, old[i].key.Hash()) = old[i];
  }

  TMappedArray<TShortSlot> slots_;
  size_t count_ = 0;
  size_t mask_ = 0;
  int shift_ = 0;
};

// The words of a chunk, read in one pass before any is looked up, each
// with its hash: a short word by its key; another folded into `units` at
// a multiple of four units, followed by zeros up to the next multiple of
// four and at least to its sixteenth unit (so that words of up to
// kShortUnits hash and compare as four eight-byte blocks, without a
// loop). For sequences, also the tokens that a sentence start precedes.
// A batch holds at most kCapacity tokens: few enough that the slots fetched
// for them stay in the first-level cache until they are looked up.
struct TWordBatch {
  struct TToken {
    TShortKey key;  // zeros for a word that is not short
    uint64_t hash;
    uint32_t at;  // a word that is not short: in units
    uint32_t length;
  };
  static constexpr size_t kCapacity = 256;
  std::unique_ptr<TToken[]> tokens = std::make_unique<TToken[]>(kCapacity);
  size_t size = 0;  // tokens
  TGrowArray<char16_t> units;
  size_t units_used = 0;
  std::vector<size_t> resets;    // token indexes, ascending
  std::vector<uint32_t> others;  // the indexes of the tokens that are not short words
  // Where the words will be looked up, fetched as they come (unless null).
  const TShortSlots* short_ahead = nullptr;
  const TSlots* others_ahead = nullptr;

  bool full() const { return size == kCapacity; }
  void Start() {
    size = 0;
    resets.clear();
    others.clear();
    units_used = 0;
  }
  const char16_t* Units(const TToken& token) const { return units.data() + token.at; }

  // Requires: !full().
  void AddShort(const TShortKey& key) {
    const uint64_t hash = key.Hash();
    if (short_ahead != nullptr) __builtin_prefetch(short_ahead->First(hash), 1);
    tokens[size++] = {key, hash, 0, 0};
  }
  // Where the next word of n units goes, with room for its padding.
  char16_t* Room(size_t n);
  // Adds the word of n units written at Room(n): by its key when short,
  // else padded and hashed. Requires: !full().
  void Add(size_t n);
};

char16_t* TWordBatch::Room(size_t n) {
  // Tokens place their units in 32 bits; a chunk holds far fewer.
  if (units_used + n + kShortUnits > UINT32_MAX) throw std::bad_alloc();
  units.Reserve(units_used + n + kShortUnits, units_used);
  return units.data() + units_used;
}

void TWordBatch::Add(size_t n) {
  char16_t* w = units.data() + units_used;
  TShortKey key;
  if (ShortKeyOf(w, n, key)) return AddShort(key);
  const size_t end = std::max(kShortUnits, (n + 3) & ~size_t(3));
  for (size_t k = n; k < end; ++k) w[k] = 0;
  // The first four blocks multiplied side by side.
  uint64_t h = ((Block(w) ^ n) * kBlockMultiplier) ^
               ((Block(w + 4) ^ 0x9E3779B97F4A7C15u) * 0xFF51AFD7ED558CCDu) ^
               ((Block(w + 8) ^ 0x2545F4914F6CDD1Du) * 0xD6E8FEB86659FD93u) ^
               ((Block(w + 12) ^ 0x94D049BB133111EBu) * 0xBF58476D1CE4E5B9u);
  for (size_t k = kShortUnits; k < n; k += 4) h = (h ^ Block(w + k)) * kBlockMultiplier;
  const uint64_t hash = Mixed(h);
  if (others_ahead != nullptr) __builtin_prefetch(others_ahead->First(hash));
  others.push_back(uint32_t(size));
  tokens[size++] = {{}, hash, uint32_t(units_used), uint32_t(n)};
  units_used += end;
}

// Distinct words, numbered in the order met, each with its counts. Short
// words are found in TShortSlots, which gather their counts; the others in
// entries that hold their counts, length and first units in one cache
// line, so that a look-up reads that line and its slot, nothing else.
// Settle adds the gathered counts into the words' own. Look-ups go in
// batches whose slots and entries are fetched from memory ahead of their
// turn.
class TWordTable {
 public:
  // Counts each token of the batch once more, for text `text`.
  void CountAll(const TWordBatch& batch, int32_t text) {
    unsettled_ = true;
    ForEach(
        batch,
        [&](size_t, TShortSlot& slot) {
          if (++slot.frequency == 0) words_[slot.id].counts.frequency += int64_t(1) << 32;
          if (slot.last_text != text) {
            ++slot.texts;
            slot.last_text = text;
          }
        },
        [&](size_t, TEntry& entry) { entry.counts.Add(text); });
  }
  // The id of each token of the batch, in ids.
  void IdsOf(const TWordBatch& batch, std::vector<uint32_t>& ids) {
    ids.resize(batch.size);
    ForEach(
        batch, [&](size_t k, const TShortSlot& slot) { ids[k] = slot.id; },
        [&](size_t k, const TEntry& entry) { ids[k] = entry.id; });
  }
  std::u16string_view Word(uint32_t id) const {
    return std::u16string_view(arena_).substr(words_[id].start, words_[id].length);
  }
  // Has the batch fetch its words' slots as they come.
  void LookAhead(TWordBatch& batch) const {
    batch.short_ahead = &short_;
    batch.others_ahead = &slots_;
  }
  // Adds the counts gathered since the last call into the words' own.
  void Settle() {
    if (!unsettled_) return;
    unsettled_ = false;
    auto settle = [&](uint32_t id, int64_t frequency, int32_t texts) {
      words_[id].counts.frequency += frequency;
      words_[id].counts.texts += texts;
    };
    short_.ForEachUsed([&](TShortSlot& slot) {
      settle(slot.id, slot.frequency, slot.texts);
      slot.frequency = 0;
      slot.texts = 0;
    });
    for (TEntry& entry : entries_) {
      settle(entry.id, entry.counts.frequency, entry.counts.texts);
      entry.counts.frequency = 0;
      entry.counts.texts = 0;
    }
  }
  // Requires: Settle since the last count.
  const TCounts& Counts(uint32_t id) const { return words_[id].counts; }
  TCounts& Counts(uint32_t id) { return words_[id].counts; }
  size_t size() const { return words_.size(); }
  // The id in this table of each of other's words (added when missing).
  void IdsOfWords(const TWordTable& other, std::vector<uint32_t>& ids) {
    TWordBatch batch;
    std::vector<uint32_t> batch_ids;
    ids.clear();
    batch.Start();
    for (uint32_t id = 0; id < other.size(); ++id) {
      const std::u16string_view word = other.Word(id);
      char16_t* w = batch.Room(word.size());
      std::memcpy(w, word.data(), word.size() * sizeof(char16_t));
      batch.Add(word.size());
      if (batch.full() || id + 1 == other.size()) {
        IdsOf(batch, batch_ids);
        ids.insert(ids.end(), batch_ids.begin(), batch_ids.end());
        batch.Start();
      }
    }
  }

 private:
  struct TWord {
    uint64_t start = 0;  // in the arena
    uint64_t length = 0;
    TCounts counts;  // as settled
  };
  // A word that is not short.
  struct alignas(64) TEntry {
    TCounts counts;
    uint64_t start = 0;  // in the arena
    uint32_t length = 0;
    uint32_t id = 0;
    char16_t head[kShortUnits] = {};  // zeros after the word
  };
  static_assert(sizeof(TEntry) == 64);

  // Takes each token of the batch with its slot or entry (added when new),
  // in order: short(k, slot) or other(k, entry). The slots were fetched
  // as the batch was filled (LookAhead); the entries of the other words
  // are fetched first.
  template <typename TakeShort, typename TakeOther>
  void ForEach(const TWordBatch& batch, TakeShort take_short, TakeOther take_other) {
    for (const uint32_t k : batch.others) {
      const uint32_t* slot = slots_.First(batch.tokens[k].hash);
      if (*slot != 0) __builtin_prefetch(&entries_[slots_.Entry(slot)]);
    }
    const TWordBatch::TToken* tokens = batch.tokens.get();
    const size_t count = batch.size;
    for (size_t k = 0; k < count; ++k) {
      const TWordBatch::TToken& token = tokens[k];
      if (token.key.low != 0) {
        TShortSlot* slot = short_.Find(token.key, token.hash);
        if (slot->key.low == 0) slot = AddedShort(slot, token.key);
        take_short(k, *slot);
      } else {
        take_other(k, entries_[EntryOf(batch.Units(token), token.length, token.hash)]);
      }
    }
  }

  // Requires: s is laid out as in TWordBatch. Inlined in the look-up
  // loops; a new word is added out of their way.
  __attribute__((always_inline)) uint32_t EntryOf(const char16_t* s, size_t n, uint64_t hash) {
    uint32_t* slot = slots_.Find(hash, [&](uint32_t e) {
      const TEntry& entry = entries_[e];
      const uint64_t differ = (entry.length ^ n) | (Block(entry.head) ^ Block(s)) |
                              (Block(entry.head + 4) ^ Block(s + 4)) |
                              (Block(entry.head + 8) ^ Block(s + 8)) |
                              (Block(entry.head + 12) ^ Block(s + 12));
      if (differ != 0) return false;
      return n <= kShortUnits ||
             std::memcmp(arena_.data() + entry.start + kShortUnits, s + kShortUnits,
                         (n - kShortUnits) * sizeof(char16_t)) == 0;
    });
    if (*slot != 0) return slots_.Entry(slot);
    return AddedEntry(slot, s, n, hash);
  }
  // A new word's id, its units appended to the arena.
  uint32_t NewWord(const char16_t* s, size_t n) {
    if (words_.size() > UINT32_MAX - 1) throw std::bad_alloc();
    words_.push_back({arena_.size(), n, {}});
    arena_.append(s, n);
    return uint32_t(words_.size() - 1);
  }
  __attribute__((noinline)) TShortSlot* AddedShort(TShortSlot* slot, const TShortKey& key) {
    char16_t units[kShortUnits];
    key.Units(units);
    return short_.Added(slot, key, NewWord(units, key.size()));
  }
  __attribute__((noinline)) uint32_t AddedEntry(uint32_t* slot, const char16_t* s, size_t n,
                                                uint64_t hash) {
    TEntry& entry = entries_.emplace_back();
    entry.id = NewWord(s, n);
    entry.start = words_.back().start;
    entry.length = uint32_t(n);
    std::memcpy(entry.head, s, std::min(n, kShortUnits) * sizeof(char16_t));
    hashes_.push_back(hash);
    slots_.Added(slot, hash, [&](uint32_t e) { return hashes_[e]; });
    return uint32_t(entries_.size() - 1);
  }

  TShortSlots short_;
  TSlots slots_;  // of entries
  std::u16string arena_;
  std::vector<TWord> words_;  // by id
  std::vector<TEntry> entries_;
  std::vector<uint64_t> hashes_;  // by entry
  bool unsettled_ = false;        // counts were gathered since the last Settle
};

// Distinct sequences of n word ids, each entry n + 3 numbers in one
// array: its ids, the low 32 bits of its frequency, its number of texts
// and the last text it was met in (frequencies beyond 32 bits keep their
// high part aside). So a 2-gram takes 20 bytes and its slots 8 to 16.
class TSequenceTable {
 public:
  explicit TSequenceTable(size_t n) : n_(n), stride_(n + 3) {}

  // Counts each sequence of `keys` (n ids each) once more, for text `text`.
  void CountAll(const std::vector<uint32_t>& keys, int32_t text) {
    ForEach(keys.data(), keys.size() / n_, [&](size_t, uint32_t* entry) {
      uint32_t* counts = entry + n_;
      if (++counts[0] == 0) ++high_[Number(entry)];
      if (counts[2] != uint32_t(text)) {
        ++counts[1];
        counts[2] = uint32_t(text);
      }
    });
  }
  // Adds other's counts (of other texts than this table's), its words
  // renumbered by ids; other is emptied, its memory given back as it goes.
  void Absorb(TSequenceTable& other, const std::vector<uint32_t>& ids) {
    constexpr size_t kBatch = 4096;
    other.DropIndex();
    std::vector<uint32_t> keys;
    for (size_t end = other.size(); end > 0;) {
      const size_t begin = end > kBatch ? end - kBatch : 0;
      keys.clear();
      for (size_t e = begin; e < end; ++e)
        for (size_t k = 0; k < n_; ++k) keys.push_back(ids[other.Key(e)[k]]);
      ForEach(keys.data(), end - begin, [&](size_t i, uint32_t* entry) {
        const size_t e = begin + i;
        Add(entry, other.Frequency(e), other.Texts(e));
      });
      other.Shrink(begin);
      end = begin;
    }
  }

  const uint32_t* Key(size_t e) const { return entries_.data() + e * stride_; }
  int64_t Frequency(size_t e) const {
    const uint32_t low = entries_[e * stride_ + n_];
    if (high_.empty()) return low;
    const auto high = high_.find(uint32_t(e));
    return int64_t(high == high_.end() ? 0 : uint64_t(high->second) << 32) + low;
  }
  int32_t Texts(size_t e) const { return int32_t(entries_[e * stride_ + n_ + 1]); }
  size_t size() const { return entries_.size() / stride_; }
  // Frees the look-up slots: no counting afterwards.
  void DropIndex() { slots_.Release(); }
  // Keeps the first `count` entries, the memory of the others given back.
  // Requires: DropIndex first.
  void Shrink(size_t count) { entries_.Shrink(count * stride_); }
  // The entries made into rows of n + 2 numbers in their own memory, so
  // that no fresh memory is needed for the rows: fill(e, row) writes entry
  // e's row and says whether it is kept. A row is shorter than an entry,
  // so the rows kept so far end before the entry being read. The table is
  // empty afterwards. Requires: DropIndex first.
  template <typename Fill>
  TMappedArray<uint32_t> IntoRows(Fill fill) {
    const size_t count = size();
    const size_t row_stride = n_ + 2;
    std::vector<uint32_t> row(row_stride);
    size_t rows = 0;
    for (size_t e = 0; e < count; ++e) {
      if (!fill(e, row.data())) continue;
      std::memcpy(entries_.data() + rows * row_stride, row.data(), row_stride * sizeof(uint32_t));
      ++rows;
    }
    high_.clear();
    entries_.Shrink(rows * row_stride);
    return std::move(entries_);
  }

 private:
  uint32_t Number(const uint32_t* entry) const {
    return uint32_t((entry - entries_.data()) / stride_);
  }
  void Add(uint32_t* entry, int64_t frequency, int32_t texts) {
    uint32_t* counts = entry + n_;
    const uint64_t low = uint64_t(counts[0]) + uint32_t(frequency);
    counts[0] = uint32_t(low);
    const uint64_t high = (uint64_t(frequency) >> 32) + (low >> 32);
    if (high != 0) high_[Number(entry)] += uint32_t(high);
    counts[1] += uint32_t(texts);
  }

  // Takes each of the count sequences of keys with its entry (added when
  // new): take(i, entry). The look-ups go in a batch: the slots and
  // entries of later sequences are fetched from memory while earlier ones
  // are taken.
  template <typename Take>
  void ForEach(const uint32_t* keys, size_t count, Take take) {
    constexpr size_t kSlotsAhead = 16, kEntriesAhead = 8;
    hashes_.resize(count);
    for (size_t i = 0; i < count; ++i) hashes_[i] = HashIds(keys + i * n_, n_);
    for (size_t i = 0; i < count; ++i) {
      if (i + kSlotsAhead < count) __builtin_prefetch(slots_.First(hashes_[i + kSlotsAhead]));
      if (i + kEntriesAhead < count) {
        const uint32_t* slot = slots_.First(hashes_[i + kEntriesAhead]);
        if (*slot != 0) __builtin_prefetch(Key(slots_.Entry(slot)));
      }
      take(i, Find(keys + i * n_, hashes_[i]));
    }
  }
  uint32_t* Find(const uint32_t* ids, uint64_t hash) {
    uint32_t* slot = slots_.Find(hash, [&](uint32_t e) {
      const uint32_t* key = Key(e);
      for (size_t k = 0; k < n_; ++k)
        if (key[k] != ids[k]) return false;
      return true;
    });
    if (*slot != 0) return entries_.data() + size_t(slots_.Entry(slot)) * stride_;
    uint32_t* entry = entries_.Extend(stride_);
    std::memcpy(entry, ids, n_ * sizeof(uint32_t));
    entry[n_ + 2] = uint32_t(-1);  // no text yet
    slots_.Added(slot, hash, [&](uint32_t e) { return HashIds(Key(e), n_); });
    return entry;
  }

  size_t n_;
  size_t stride_;
  TSlots slots_;
  TMappedArray<uint32_t> entries_;
  std::unordered_map<uint32_t, uint32_t> high_;  // frequencies' bits above 32, by entry
  std::vector<uint64_t> hashes_;                 // of a batch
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
  TWordReader(const TFolding* fold, bool sentences)
      : fold_(fold),
        sentences_(sentences),
        ascii_folds_plainly_(fold == nullptr || fold->plain_ascii()) {}

  // Reads the words of a chunk into batch, handing it to take(batch) each
  // time it is full and at the chunk's end. Requires: the batch looks
  // ahead (TWordTable::LookAhead).
  template <typename Take>
  void Read(const TTextChunk& chunk, TWordBatch& batch, Take take) {
    if (!sentences_) return ReadWords(chunk, batch, take);
    batch.Start();
    const uint16_t* t = chunk.types();
    size_t word_start = kNone;
    // Word units, and the markers when sentences matter, 64 units at a
    // time: each change is a word's start or end, or a marker.
    for (size_t base = 0; base < chunk.size; base += 64) {
      const size_t count = std::min<size_t>(64, chunk.size - base);
      uint64_t markers = 0;
      const uint64_t words = Bits<true>(t + base, count, markers);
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
          if (batch.full()) {
            take(batch);
            batch.Start();
          }
        }
        if ((markers >> bit & 1) != 0 && IsSentenceStart(t[p])) batch.resets.push_back(batch.size);
      }
    }
    if (word_start != kNone) Add(chunk.units() + word_start, chunk.size - word_start, false, batch);
    take(batch);
  }

 private:
  static constexpr size_t kNone = size_t(-1);

  // Read without sentence starts: 64 units at a time, one step a word,
  // the k-th word end of a block closing the word that was open before
  // the block or else its k-th word start.
  template <typename Take>
  void ReadWords(const TTextChunk& chunk, TWordBatch& batch, Take take) {
    batch.Start();
    const uint16_t* t = chunk.types();
    const char16_t* u = chunk.units();
    const size_t chunk_size = chunk.size;
    const bool fold = fold_ != nullptr, fast = ascii_folds_plainly_;
    // The batch's size and its short words' slots, kept at hand while it fills.
    TWordBatch::TToken* tokens = batch.tokens.get();
    size_t size = 0;
    const TShortSlot* slots = batch.short_ahead->data();
    int shift = batch.short_ahead->shift();
    auto add = [&](size_t start, size_t end) __attribute__((always_inline)) {
      TShortKey key;
      if (start + kShortUnits <= chunk_size && fast &&
          ShortKeyOfUnits(u + start, end - start, fold, key)) {
        const uint64_t hash = key.Hash();
        __builtin_prefetch(slots + (hash >> shift), 1);
        tokens[size].key = key;  // a short word's place in the units is never read
        tokens[size++].hash = hash;
      } else {
        batch.size = size;
        AddOther(u + start, end - start, batch);
        size = batch.size;
      }
      if (size < TWordBatch::kCapacity) return;
      batch.size = size;
      take(batch);
      batch.Start();
      size = 0;
      slots = batch.short_ahead->data();
      shift = batch.short_ahead->shift();
    };
    size_t word_start = kNone;
    for (size_t base = 0; base < chunk_size; base += 64) {
      const size_t count = std::min<size_t>(64, chunk_size - base);
      uint64_t no_markers = 0;
      const uint64_t words = Bits<false>(t + base, count, no_markers);
      const uint64_t before = (words << 1) | (word_start != kNone ? 1 : 0);
      uint64_t starts = words & ~before;
      uint64_t ends = before & ~words;
      if (count < 64) ends &= (uint64_t(1) << count) - 1;
      for (; ends != 0; ends &= ends - 1) {
        if (word_start == kNone) {
          word_start = base + size_t(__builtin_ctzll(starts));
          starts &= starts - 1;
        }
        add(word_start, base + size_t(__builtin_ctzll(ends)));
        word_start = kNone;
      }
      if (starts != 0) word_start = base + size_t(__builtin_ctzll(starts));
    }
    if (word_start != kNone) add(word_start, chunk_size);
    batch.size = size;
    take(batch);
  }

  // Bit k: whether t[k] is a word unit, for k < count; with kMarkers, the
  // same for markers in `markers` (the word-only scan skips that work).
  template <bool kMarkers>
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
      if constexpr (kMarkers)
        markers |= uint64_t(uint32_t(_mm_movemask_epi8(_mm_packs_epi16(a, b)))) << k;
    }
#endif
    for (; k < count; ++k) {
      words |= uint64_t(IsWordUnit(t[k])) << k;
      if constexpr (kMarkers) markers |= uint64_t(t[k] >> 15) << k;
    }
    return words;
  }

  // Adds word u[0, n); `readable` tells that u[0, kShortUnits) may be read.
  void Add(const char16_t* u, size_t n, bool readable, TWordBatch& batch) {
    TShortKey key;
    if (readable && ascii_folds_plainly_ && ShortKeyOfUnits(u, n, fold_ != nullptr, key))
      return batch.AddShort(key);
    AddOther(u, n, batch);
  }
  // Adds word u[0, n) unit by unit.
  __attribute__((noinline)) void AddOther(const char16_t* u, size_t n, TWordBatch& batch) {
    char16_t* w = batch.Room(n);
    for (size_t k = 0; k < n; ++k) w[k] = Folded(u[k]);
    batch.Add(n);
  }

  char16_t Folded(char16_t c) const { return fold_ == nullptr ? c : (*fold_)(c); }

  const TFolding* fold_;
  bool sentences_;
  bool ascii_folds_plainly_;  // so that short words may be folded sixteen units at a time
};

// The ranks of frequencies, from the highest. Distinct frequencies are few
// (k of them need k(k+1)/2 tokens), and most are small.
class TFrequencyRanks {
 public:
  TFrequencyRanks() : small_rank_(kSmall, 0) {}
  void Note(int64_t frequency) {
    if (frequency < kSmall)
      small_rank_[size_t(frequency)] = 1;
    else
      large_.push_back(frequency);
  }
  // After the last Note.
  void Rank() {
    std::sort(large_.begin(), large_.end(), std::greater<>());
    large_.erase(std::unique(large_.begin(), large_.end()), large_.end());
    frequencies_ = large_;
    for (int64_t f = kSmall - 1; f >= 0; --f)
      if (small_rank_[size_t(f)] != 0) {
        small_rank_[size_t(f)] = uint32_t(frequencies_.size());
        frequencies_.push_back(f);
      }
  }
  // Requires: frequency was noted.
  uint32_t Of(int64_t frequency) const {
    if (frequency < kSmall) return small_rank_[size_t(frequency)];
    return uint32_t(std::lower_bound(large_.begin(), large_.end(), frequency, std::greater<>()) -
                    large_.begin());
  }
  int64_t Frequency(uint32_t rank) const { return frequencies_[rank]; }
  size_t size() const { return frequencies_.size(); }

 private:
  static constexpr int64_t kSmall = 1 << 16;
  std::vector<uint32_t> small_rank_;  // by frequency below kSmall; 1 when noted, until ranked
  std::vector<int64_t> large_;        // the others, from the highest once ranked
  std::vector<int64_t> frequencies_;  // by rank
};

// The entries to write, as rows of n + 2 numbers: the rank of the entry's
// frequency among the frequencies met (from the highest), its number of
// texts, and the alphabetical rank of each of its words. Sorting moves
// whole rows, so that neither sorting nor writing goes back to the tables.
class TListRows {
 public:
  // Rows of the entries of source that pass the minimums. A Source has
  // size(), Key(e, ids), Frequency(e), Texts(e) and Release(count), which
  // gives back the entries from count on: the rows are taken from the last
  // entry to the first, so the table shrinks as the rows grow.
  template <typename Source>
  TListRows(const std::vector<std::u16string_view>& words, size_t n, Source& source,
            const TListOptions& options)
      : n_(n), stride_(n + 2) {
    const size_t word_count = words.size();
    by_rank_ = Alphabetically(words, options.jobs);
    std::vector<uint32_t> rank(word_count);
    for (uint32_t r = 0; r < word_count; ++r) rank[by_rank_[r]] = r;
    std::vector<uint32_t> key(n);
    auto wanted = [&](size_t e) {
      if (source.Frequency(e) < options.min_frequency) return false;
      if (n > 1) return true;
      source.Key(e, key.data());
      return int32_t(words[key[0]].size()) >= options.min_length;
    };
    for (size_t e = 0; e < source.size(); ++e)
      if (wanted(e)) frequencies_.Note(source.Frequency(e));
    frequencies_.Rank();
    // Entry e's row into row, unless the entry is left out.
    auto fill = [&](size_t e, uint32_t* row) {
      if (!wanted(e)) return false;
      row[0] = frequencies_.Of(source.Frequency(e));
      row[1] = uint32_t(source.Texts(e));
      source.Key(e, key.data());
      for (size_t k = 0; k < n_; ++k) row[2 + k] = rank[key[k]];
      return true;
    };
    if constexpr (requires { source.IntoRows(fill); }) {
      rows_ = source.IntoRows(fill);
      return;
    }
    constexpr size_t kReleaseEvery = size_t(1) << 16;
    std::vector<uint32_t> row(stride_);
    for (size_t e = source.size(); e-- > 0;) {
      if (fill(e, row.data()))
        std::memcpy(rows_.Extend(stride_), row.data(), stride_ * sizeof(uint32_t));
      if (e % kReleaseEvery == 0) source.Release(e);
    }
  }

  // Alphabetically (as the UTF-16 texts compare, which is the order of the
  // words one by one, since every word unit sorts after the joining
  // space), then, unless alphabetically, by falling frequency: stable
  // radix passes, the last word first. Rows start in no order: entries
  // are distinct, so the order is whole either way.
  // jobs: threads that may move the rows (a long list's rows are cut in
  // two parts, each counted and moved by a thread of its own).
  void Sort(bool alphabetically, int32_t jobs) {
    std::vector<TDigit> digits;
    for (size_t k = n_; k-- > 0;) AddDigits(2 + k, by_rank_.size(), digits);
    if (!alphabetically) AddDigits(0, frequencies_.size(), digits);
    const size_t parts = jobs > 1 && size() >= kRowsForTwoParts ? 2 : 1;
    if (stride_ == 3) return SortOn<3>(digits, parts);
    if (stride_ == 4) return SortOn<4>(digits, parts);
    SortOn<0>(digits, parts);
  }

  size_t size() const { return rows_.size() / stride_; }
  int64_t Frequency(size_t row) const { return frequencies_.Frequency(rows_[row * stride_]); }
  int64_t Texts(size_t row) const { return rows_[row * stride_ + 1]; }
  // The word id of word k of the row.
  uint32_t Word(size_t row, size_t k) const { return by_rank_[rows_[row * stride_ + 2 + k]]; }
  size_t n() const { return n_; }
  void RowsAt(size_t begin, size_t end, uint32_t* ids, int64_t* frequencies, int64_t* texts) const {
    for (size_t row = begin; row < end; ++row) {
      const uint32_t* cells = &rows_[row * stride_];
      *frequencies++ = frequencies_.Frequency(cells[0]);
      *texts++ = cells[1];
      for (size_t k = 0; k < n_; ++k) *ids++ = by_rank_[cells[2 + k]];
    }
  }

 private:
  // Sixteen bits of a column, whose values there are at most `top`.
  struct TDigit {
    size_t column;
    int shift;
    size_t top;
    uint32_t Of(const uint32_t* row) const { return (row[column] >> shift) & 0xFFFF; }
  };
  // The digits of a column whose values are below `values`.
  static void AddDigits(size_t column, size_t values, std::vector<TDigit>& digits) {
    digits.push_back({column, 0, std::min<size_t>(values, 0xFFFF)});
    if (values > 0x10000) digits.push_back({column, 16, values >> 16});
  }
  static constexpr size_t kRowsForTwoParts = size_t(1) << 16;
  static constexpr size_t kWordsForTwoParts = size_t(1) << 14;

  // Runs work(p) for each part p, part 0 on this thread and the others on
  // threads of their own. Requires: work throws nothing.
  template <typename Work>
  static void InParts(size_t parts, Work work) {
    std::vector<std::thread> threads;
    for (size_t p = 1; p < parts; ++p) threads.emplace_back([&work, p] { work(p); });
    work(0);
    for (std::thread& thread : threads) thread.join();
  }

  // Stable counting sorts of the rows on each digit in turn; a digit that
  // all rows share moves nothing. The rows are cut into `parts`, each
  // counted and moved on a thread of its own, part p's rows of a value
  // going after those of the parts before it. One part counts every digit
  // in one pass, since its counts do not change as the rows move.
  // kStride: the rows' stride, or 0 for stride_ (rows of single words and
  // of pairs are moved with copies of their known size).
  template <size_t kStride>
  void SortOn(const std::vector<TDigit>& digits, size_t parts) {
    const size_t stride = kStride != 0 ? kStride : stride_;
    const size_t count = size();
    auto first = [&](size_t p) { return count / parts * p + std::min(p, count % parts); };
    // starts[p][d][v]: part p's rows whose digit d is v, then where they go.
    std::vector<std::vector<std::vector<size_t>>> starts(
        parts, std::vector<std::vector<size_t>>(digits.size()));
    auto count_part = [&](size_t p, size_t from_digit, size_t to_digit) {
      for (size_t d = from_digit; d < to_digit; ++d) starts[p][d].assign(digits[d].top + 1, 0);
      for (size_t row = first(p); row < first(p + 1); ++row)
        for (size_t d = from_digit; d < to_digit; ++d)
          ++starts[p][d][digits[d].Of(&rows_[row * stride])];
    };
    if (parts == 1) count_part(0, 0, digits.size());
    for (size_t d = 0; d < digits.size(); ++d) {
      if (parts > 1) InParts(parts, [&](size_t p) { count_part(p, d, d + 1); });
      if (count == 0) break;
      const uint32_t some = digits[d].Of(&rows_[0]);
      size_t with_some = 0;
      for (size_t p = 0; p < parts; ++p) with_some += starts[p][d][some];
      if (with_some == count) continue;
      size_t at = 0;
      for (size_t v = 0; v <= digits[d].top; ++v)
        for (size_t p = 0; p < parts; ++p) at += std::exchange(starts[p][d][v], at);
      if (scratch_.size() < rows_.size()) scratch_.Extend(rows_.size() - scratch_.size());
      InParts(parts, [&](size_t p) {
        std::vector<size_t>& to = starts[p][d];
        for (size_t row = first(p); row < first(p + 1); ++row) {
          const uint32_t* from = &rows_[row * stride];
          std::memcpy(&scratch_[to[digits[d].Of(from)]++ * stride], from,
                      stride * sizeof(uint32_t));
        }
      });
      rows_.Swap(scratch_);
    }
    scratch_.Clear();
  }

  // The word ids in the words' order. Words are compared by their first
  // four units as one number first (zeros after a shorter word, so that
  // it sorts first), and whole only when those are equal. With jobs > 1,
  // many words are sorted in two halves, one on a thread of its own, and
  // merged.
  static std::vector<uint32_t> Alphabetically(const std::vector<std::u16string_view>& words,
                                              int32_t jobs) {
    struct TKeyed {
      uint64_t head;
      uint32_t id;
    };
    std::vector<TKeyed> keyed(words.size());
    for (uint32_t id = 0; id < words.size(); ++id) {
      uint64_t head = 0;
      for (size_t k = 0; k < 4; ++k) head = head << 16 | (k < words[id].size() ? words[id][k] : 0);
      keyed[id] = {head, id};
    }
    auto before = [&](const TKeyed& a, const TKeyed& b) {
      if (a.head != b.head) return a.head < b.head;
      return words[a.id] < words[b.id];
    };
    const auto middle = keyed.begin() + ptrdiff_t(keyed.size() / 2);
    if (jobs > 1 && keyed.size() >= kWordsForTwoParts) {
      InParts(2, [&](size_t p) {
        std::sort(p == 0 ? keyed.begin() : middle, p == 0 ? middle : keyed.end(), before);
      });
      std::inplace_merge(keyed.begin(), middle, keyed.end(), before);
    } else {
      std::sort(keyed.begin(), keyed.end(), before);
    }
    std::vector<uint32_t> ids(words.size());
    for (size_t r = 0; r < ids.size(); ++r) ids[r] = keyed[r].id;
    return ids;
  }

  size_t n_;
  size_t stride_;
  std::vector<uint32_t> by_rank_;  // word ids in alphabetical order
  TFrequencyRanks frequencies_;
  TMappedArray<uint32_t> rows_;
  TMappedArray<uint32_t> scratch_;
};

// The tables as TListRows reads them.
struct TWordSource {
  const TWordTable& words;
  size_t size() const { return words.size(); }
  void Key(size_t e, uint32_t* ids) const { ids[0] = uint32_t(e); }
  int64_t Frequency(size_t e) const { return words.Counts(uint32_t(e)).frequency; }
  int64_t Texts(size_t e) const { return words.Counts(uint32_t(e)).texts; }
  void Release(size_t) const {}
};

struct TSequenceSource {
  TSequenceTable& table;
  size_t n;
  size_t size() const { return table.size(); }
  void Key(size_t e, uint32_t* ids) const { std::memcpy(ids, table.Key(e), n * sizeof(uint32_t)); }
  int64_t Frequency(size_t e) const { return table.Frequency(e); }
  int64_t Texts(size_t e) const { return table.Texts(e); }
  void Release(size_t count) const { table.Shrink(count); }
  template <typename Fill>
  TMappedArray<uint32_t> IntoRows(Fill fill) const {
    return table.IntoRows(fill);
  }
};

struct TCountedSource {
  const TCountedList& counted;
  size_t n;
  size_t size() const { return counted.frequencies.size(); }
  void Key(size_t e, uint32_t* ids) const {
    std::memcpy(ids, &counted.keys[e * n], n * sizeof(uint32_t));
  }
  int64_t Frequency(size_t e) const { return counted.frequencies[e]; }
  int64_t Texts(size_t e) const { return counted.texts[e]; }
  void Release(size_t) const {}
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

void TWordList::RowsAt(size_t begin, size_t end, uint32_t* ids, int64_t* frequencies,
                       int64_t* texts) const {
  data_->rows.RowsAt(begin, end, ids, frequencies, texts);
}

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
  // The sentence's last words: each word at ring[at] and ring[at + n], so
  // that the last n are ring[at + 1, at + n]; `filled` of them so far.
  std::vector<uint32_t> ring = std::vector<uint32_t>(2 * n);
  size_t at = 0;
  size_t filled = 0;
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
  if (chunk.first) s.filled = 0;
  s.sequence_keys.clear();
  s.words.LookAhead(s.batch);
  s.reader.Read(chunk, s.batch, [&](const TWordBatch& part) {
    s.tokens += int64_t(part.size);
    if (!sequences) {
      s.words.CountAll(part, chunk.file_index);
      return;
    }
    s.words.IdsOf(part, s.batch_ids);
    const size_t n = s.n;
    const size_t used = s.sequence_keys.size();
    s.sequence_keys.resize(used + s.batch_ids.size() * n);
    uint32_t* keys = s.sequence_keys.data() + used;
    uint32_t* ring = s.ring.data();
    auto reset = part.resets.begin();
    for (size_t k = 0; k < s.batch_ids.size(); ++k) {
      for (; reset != part.resets.end() && *reset == k; ++reset) s.filled = 0;
      if (++s.at == n) s.at = 0;
      ring[s.at] = ring[s.at + n] = s.batch_ids[k];
      if (s.filled < n && ++s.filled < n) continue;
      const uint32_t* last = ring + s.at + 1;
      if (n == 2) {
        keys[0] = last[0];
        keys[1] = last[1];
      } else {
        for (size_t j = 0; j < n; ++j) keys[j] = last[j];
      }
      keys += n;
      ++s.windows;
    }
    s.sequence_keys.resize(size_t(keys - s.sequence_keys.data()));
    // Sentence starts after the batch's last word end its sequence too.
    if (reset != part.resets.end()) s.filled = 0;
  });
  if (!s.sequence_keys.empty()) s.table.CountAll(s.sequence_keys, chunk.file_index);
}

std::unique_ptr<TWordList> TWordCounter::List() {
  if (state_ == nullptr) state_ = std::make_unique<TState>(options_);
  TState& s = *state_;
  const bool sequences = s.n > 1;
  s.words.Settle();
  const std::vector<std::u16string_view> words = WordsOf(s.words);
  const size_t types = sequences ? s.table.size() : s.words.size();
  std::optional<TListRows> rows;
  if (sequences) {
    s.table.DropIndex();
    TSequenceSource source{s.table, s.n};
    rows.emplace(words, s.n, source, s.options);
  } else {
    TWordSource source{s.words};
    rows.emplace(words, 1, source, s.options);
  }
  rows->Sort(s.options.alphabetically, s.options.jobs);
  const int64_t tokens = sequences ? s.windows : s.tokens;
  auto data = std::unique_ptr<TWordList::TData>(
      new TWordList::TData{std::move(s.words), {}, {}, std::move(*rows), tokens, types});
  data->words = WordsOf(data->table);  // the table's words moved with it
  state_.reset();                      // a later Add starts afresh
  return std::unique_ptr<TWordList>(new TWordList(std::move(data)));
}

TCountedList TWordCounter::Counted() {
  if (state_ == nullptr) state_ = std::make_unique<TState>(options_);
  TState& s = *state_;
  const bool sequences = s.n > 1;
  s.words.Settle();
  TCountedList counted;
  counted.n = int32_t(s.n);
  counted.tokens = sequences ? s.windows : s.tokens;
  for (uint32_t id = 0; id < s.words.size(); ++id) {
    counted.word_units += s.words.Word(id);
    counted.word_ends.push_back(counted.word_units.size());
  }
  const size_t entries = sequences ? s.table.size() : s.words.size();
  for (uint32_t e = 0; e < entries; ++e) {
    if (sequences)
      counted.keys.insert(counted.keys.end(), s.table.Key(e), s.table.Key(e) + s.n);
    else
      counted.keys.push_back(e);
    counted.frequencies.push_back(sequences ? s.table.Frequency(e) : s.words.Counts(e).frequency);
    counted.texts.push_back(sequences ? s.table.Texts(e) : s.words.Counts(e).texts);
  }
  state_.reset();
  return counted;
}

void TWordCounter::Absorb(TWordCounter& other) {
  if (other.state_ == nullptr) return;
  if (state_ == nullptr) state_ = std::make_unique<TState>(options_);
  // The larger table takes the smaller one's entries.
  const bool sequences = state_->n > 1;
  auto entries = [&](const TState& s) { return sequences ? s.table.size() : s.words.size(); };
  if (entries(*other.state_) > entries(*state_)) std::swap(state_, other.state_);
  TState& s = *state_;
  TState& o = *other.state_;
  s.tokens += o.tokens;
  s.windows += o.windows;
  s.words.Settle();
  o.words.Settle();
  std::vector<uint32_t> ids;  // o's word ids in s
  s.words.IdsOfWords(o.words, ids);
  if (sequences) {
    s.table.Absorb(o.table, ids);
  } else {
    for (uint32_t id = 0; id < ids.size(); ++id) {
      TCounts& into = s.words.Counts(ids[id]);
      const TCounts& from = o.words.Counts(id);
      into.frequency += from.frequency;
      into.texts += from.texts;
    }
  }
  other.state_.reset();
}

std::unique_ptr<TWordList> ListOf(TCountedList counted, const TListOptions& options) {
  const size_t n = size_t(std::max(counted.n, 1));
  const std::vector<std::u16string_view> words = WordsOf(counted);
  TCountedSource source{counted, n};
  TListRows rows(words, n, source, options);
  rows.Sort(options.alphabetically, options.jobs);
  const int64_t tokens = counted.tokens;
  const size_t types = counted.frequencies.size();
  auto data = std::unique_ptr<TWordList::TData>(
      new TWordList::TData{{}, std::move(counted), {}, std::move(rows), tokens, types});
  data->words = WordsOf(data->counted);  // the words moved with the data
  return std::unique_ptr<TWordList>(new TWordList(std::move(data)));
}

namespace {

// Counting texts on several threads: each text is read and counted whole
// by one of `jobs` threads, each with a reader and a counter of its own,
// and the counters are added up at the end. The calling thread reports the
// texts in corpus order (around, problems), yields while it waits, and
// reads the texts whose text the library extracts (HTML, XML, .docx)
// itself, as ReadInputs does.
class TCountingThreads {
 public:
  TCountingThreads(const std::vector<TInputFile>& inputs, const TCorpusOptions& corpus,
                   const TListOptions& options, int32_t jobs)
      : inputs_(inputs), corpus_(corpus), options_(options), texts_(inputs.size()) {
    // Stop signals go to the reading threads, so that a read waiting on a
    // pipe ends with the stop request.
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stops, &saved_mask_);
    workers_.resize(size_t(jobs));
    for (TWorker& worker : workers_) {
      worker.reader = std::make_unique<TTextReader>(corpus_);
      worker.counter = std::make_unique<TWordCounter>(options_);
    }
    for (TWorker& worker : workers_)
      worker.thread = std::thread([this, &worker, stops] {
        pthread_sigmask(SIG_UNBLOCK, &stops, nullptr);
        Mykpsmall::yield_on_this_thread = false;  // the host's hook is its thread's
        Run(worker);
      });
  }
  ~TCountingThreads() {
    Finish();
    pthread_sigmask(SIG_SETMASK, &saved_mask_, nullptr);
  }

  // Reports each text in turn once its thread has read it; the number read.
  int64_t Report(const TProblemSink& problems, const TAroundText& around) {
    TTextReader here(corpus_);
    int64_t read = 0;
    for (size_t i = 0; i < inputs_.size(); ++i) {
      const TInputFile& input = inputs_[i];
      TText::TState seen = TText::kWaiting;
      if (!WaitFor(i, TText::kStarted, seen) || Mykpsmall::StopRequested()) break;
      if (seen == TText::kHere) {
        read += ReadHere(i, here, problems, around);
        continue;
      }
      if (around) around(input, *texts_[i].reader, true);
      if (!WaitFor(i, TText::kEnded, seen)) break;
      const TText& text = texts_[i];
      read += Corpus_reading::Report(input, text.read, text.skipped, text.problem, text.warning,
                                     problems);
      if (around) around(input, *text.reader, false);
    }
    Finish();
    return read;
  }

  // The counts of every thread, in counter. Requires: Report first.
  void AddTo(TWordCounter& counter) {
    if (here_counter_ != nullptr) counter.Absorb(*here_counter_);
    for (TWorker& worker : workers_) counter.Absorb(*worker.counter);
  }

 private:
  struct TText {
    enum TState : uint8_t { kWaiting, kHere, kStarted, kEnded } state = kWaiting;
    const TTextReader* reader = nullptr;
    bool read = false;
    bool skipped = false;
    std::u16string problem;
    std::u16string warning;
  };
  struct TWorker {
    std::unique_ptr<TTextReader> reader;
    std::unique_ptr<TWordCounter> counter;
    std::thread thread;
  };

  void Run(TWorker& worker) {
    try {
      for (;;) {
        const size_t i = next_.fetch_add(1);
        if (i >= inputs_.size() || cancelled_.load() || Mykpsmall::StopRequested()) break;
        if (inputs_[i].kind != Corpus_input::TTextKind::kPlain) {
          Set(i, [](TText& text) { text.state = TText::kHere; });
          continue;
        }
        Set(i, [&](TText& text) {
          text.state = TText::kStarted;
          text.reader = worker.reader.get();
        });
        TText done;
        const Corpus_reading::TChunkHandler count = [&](const TTextChunk& chunk) {
          worker.counter->Add(chunk);
        };
        done.read = worker.reader->Read(inputs_[i], int32_t(i), count, done.problem, done.skipped);
        done.warning = worker.reader->warning();
        Set(i, [&](TText& text) {
          text.state = TText::kEnded;
          text.read = done.read;
          text.skipped = done.skipped;
          text.problem = std::move(done.problem);
          text.warning = std::move(done.warning);
        });
      }
    } catch (...) {
      std::lock_guard<std::mutex> lock(mutex_);
      if (failure_ == nullptr) failure_ = std::current_exception();
      cancelled_.store(true);
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ++workers_done_;
    }
    changed_.notify_all();
  }

  template <typename Change>
  void Set(size_t i, Change change) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      change(texts_[i]);
    }
    changed_.notify_all();
  }

  // Waits, yielding, until text i has reached `state` (kStarted: or is to
  // be read here), which `seen` receives (the worker may change it as soon
  // as the lock is left); false when the threads ended first.
  bool WaitFor(size_t i, TText::TState state, TText::TState& seen) {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      if (failure_ != nullptr) {
        lock.unlock();
        Finish();
        std::rethrow_exception(failure_);
      }
      seen = texts_[i].state;
      if (seen >= state || (state == TText::kStarted && seen == TText::kHere)) return true;
      if (workers_done_ == workers_.size()) return false;
      changed_.wait_for(lock, std::chrono::milliseconds(10));
      lock.unlock();
      Mykpsmall::MyYieldProcess();
      if (Mykpsmall::StopRequested()) cancelled_.store(true);
      lock.lock();
    }
  }

  // Reads text i on this thread, counting it apart.
  bool ReadHere(size_t i, TTextReader& reader, const TProblemSink& problems,
                const TAroundText& around) {
    if (here_counter_ == nullptr) here_counter_ = std::make_unique<TWordCounter>(options_);
    const TInputFile& input = inputs_[i];
    if (around) around(input, reader, true);
    std::u16string problem;
    bool skipped = false;
    const bool read = reader.Read(
        input, int32_t(i), [&](const TTextChunk& chunk) { here_counter_->Add(chunk); }, problem,
        skipped);
    Corpus_reading::Report(input, read, skipped, problem, reader.warning(), problems);
    if (around) around(input, reader, false);
    return read;
  }

  void Finish() {
    cancelled_.store(true);
    for (TWorker& worker : workers_)
      if (worker.thread.joinable()) worker.thread.join();
  }

  const std::vector<TInputFile>& inputs_;
  TCorpusOptions corpus_;
  TListOptions options_;
  std::vector<TText> texts_;
  std::vector<TWorker> workers_;
  std::unique_ptr<TWordCounter> here_counter_;
  std::atomic<size_t> next_{0};
  std::atomic<bool> cancelled_{false};
  std::mutex mutex_;
  std::condition_variable changed_;
  size_t workers_done_ = 0;
  std::exception_ptr failure_;
  sigset_t saved_mask_{};
};

}  // namespace

std::unique_ptr<TWordList> WordListOf(const std::vector<Corpus_input::TInputFile>& inputs,
                                      Corpus_input::TCorpusOptions corpus,
                                      const TListOptions& options,
                                      const Corpus_input::TProblemSink& problems,
                                      const Corpus_reading::TAroundText& around,
                                      int64_t* texts_read) {
  corpus.markers = options.n > 1;  // single words need no sentence starts
  TWordCounter counter(options);
  int64_t texts = 0;
  const size_t jobs = std::min(size_t(std::max(corpus.jobs, 1)), inputs.size());
  if (jobs > 1) {
    // One text per thread at a time, each thread reading its own.
    TCountingThreads threads(inputs, corpus, options, int32_t(jobs));
    texts = threads.Report(problems, around);
    threads.AddTo(counter);
  } else {
    texts = Corpus_reading::ReadInputs(
        inputs, corpus, [&](const TTextChunk& chunk) { counter.Add(chunk); }, problems, around);
  }
  if (texts_read != nullptr) *texts_read = texts;
  return counter.List();
}

}  // namespace Word_lists
