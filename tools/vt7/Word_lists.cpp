#include "Word_lists.h"

#include <sys/mman.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <new>
#include <string>

#include "Kwic_output.h"
#include "Progress.h"
#include "Text_display.h"
#include "platform/Case_mapping.h"
#include "platform/String_lists.h"
#include "platform/Unicode_strings.h"
#include "text/My_string_functions_sentences.h"

namespace vt7 {

namespace {

namespace ba3 = Bare_assemb3;
constexpr int32_t kLongestShownWord = 40;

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
  int64_t texts = 0;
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

// Distinct words, each with its counts.
class TWordTable {
 public:
  // The id of word s[0, n) whose hash is `hash`, added when new.
  uint32_t Id(const char16_t* s, size_t n, uint64_t hash) {
    uint64_t* slot = slots_.Find(hash, [&](uint32_t e) {
      if (lengths_[e] != n) return false;
      const char16_t* w = arena_.data() + starts_[e];
      for (size_t k = 0; k < n; ++k)
        if (w[k] != s[k]) return false;
      return true;
    });
    if (*slot != 0) return TSlots::Entry(slot);
    starts_.push_back(arena_.size());
    lengths_.push_back(uint32_t(n));
    arena_.append(s, n);
    counts_.emplace_back();
    slots_.Added(slot, hash);
    return uint32_t(counts_.size() - 1);
  }
  std::u16string_view Word(uint32_t id) const {
    return std::u16string_view(arena_).substr(starts_[id], lengths_[id]);
  }
  TCounts& Counts(uint32_t id) { return counts_[id]; }
  size_t size() const { return counts_.size(); }

 private:
  TSlots slots_;
  std::u16string arena_;
  std::vector<size_t> starts_;
  std::vector<uint32_t> lengths_;
  std::vector<TCounts> counts_;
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
  }
  char16_t operator()(char16_t c) const { return table_[c]; }

 private:
  std::unique_ptr<char16_t[]> table_;
};

// A list ready to write: entries as sequences of `n` word ids (one for the
// word list), with their counts.
struct TListSource {
  const TWordTable& words;
  size_t n;
  std::function<const uint32_t*(uint32_t entry)> key;
  std::function<const TCounts&(uint32_t entry)> counts;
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
              [&](uint32_t a, uint32_t b) { return list.words.Word(a) < list.words.Word(b); });
    std::vector<uint32_t> rank(word_count);
    for (uint32_t r = 0; r < word_count; ++r) rank[by_rank_[r]] = r;
    for (uint32_t e : entries) frequencies_.push_back(list.counts(e).frequency);
    std::sort(frequencies_.begin(), frequencies_.end(), std::greater<>());
    frequencies_.erase(std::unique(frequencies_.begin(), frequencies_.end()), frequencies_.end());
    rows_.reserve(entries.size() * stride_);
    for (uint32_t e : entries) {
      const TCounts& c = list.counts(e);
      rows_.push_back(uint32_t(std::lower_bound(frequencies_.begin(), frequencies_.end(),
                                                c.frequency, std::greater<>()) -
                               frequencies_.begin()));
      rows_.push_back(uint32_t(c.texts));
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

void WriteList(std::FILE* out, const TWordTable& words, const TListRows& rows, int64_t tokens,
               const TOptions& options) {
  std::vector<std::string> utf8(words.size());
  for (uint32_t id = 0; id < utf8.size(); ++id) utf8[id] = Platform::ToUtf8(words.Word(id));
  auto text_of = [&](size_t row, std::string& text) {
    text = utf8[rows.Word(row, 0)];
    for (size_t k = 1; k < rows.n(); ++k) (text += ' ') += utf8[rows.Word(row, k)];
  };
  const bool tsv = options.format == TFormat::kTsv;
  std::string text;
  int32_t columns = 4;
  if (!tsv)
    for (size_t row = 0; row < rows.size(); ++row) {
      text_of(row, text);
      columns = std::min(kLongestShownWord, std::max(columns, ColumnsOf(text)));
    }
  if (tsv) std::fputs("word\tfrequency\tpercent\ttexts\n", out);
  // Frequency and percent, formatted once per frequency.
  int64_t formatted_frequency = -1;
  char numbers[96];
  std::string line;
  for (size_t row = 0; row < rows.size(); ++row) {
    const int64_t frequency = rows.Frequency(row);
    if (frequency != formatted_frequency) {
      formatted_frequency = frequency;
      const double percent = tokens > 0 ? 100.0 * double(frequency) / double(tokens) : 0;
      std::snprintf(numbers, sizeof numbers, tsv ? "\t%lld\t%.4f\t" : " %10lld %8.2f%% ",
                    static_cast<long long>(frequency), percent);
    }
    text_of(row, text);
    line = tsv ? TsvField(text) : LeftAligned(text, columns, true);
    line += numbers;
    char texts[24];
    std::snprintf(texts, sizeof texts, tsv ? "%lld\n" : "%6lld\n",
                  static_cast<long long>(rows.Texts(row)));
    line += texts;
    std::fwrite(line.data(), 1, line.size(), out);
  }
}

// Reads the inputs, calling take(chunk) for each chunk.
void ReadAll(const TOptions& options, const std::vector<TInputFile>& inputs,
             const TProblemSink& problems, TProgress* progress, const TChunkHandler& take) {
  TTextReader reader(options.corpus);
  ReadInputs(inputs, reader, take, problems, [&](const TInputFile& input, bool starting) {
    if (progress != nullptr)
      starting ? progress->StartText(input, &reader) : progress->EndText(input);
  });
}

}  // namespace

bool WriteWordList(const TOptions& options, const std::vector<TInputFile>& inputs,
                   const TProblemSink& problems, TProgress* progress, std::FILE* out) {
  const bool sequences = options.command == TCommand::kNgrams;
  const size_t n = sequences ? size_t(options.n) : 1;
  const TFolding fold(options.corpus.lcid);
  TWordTable words;
  TSequenceTable table(n);
  int64_t tokens = 0;
  int64_t windows = 0;
  std::vector<uint32_t> window;
  std::vector<uint32_t> batch;  // the chunk's sequences, counted at its end
  std::u16string word;
  ReadAll(options, inputs, problems, progress, [&](const TTextChunk& chunk) {
    if (chunk.first) window.clear();
    batch.clear();
    const char16_t* u = chunk.units();
    const uint16_t* t = chunk.types();
    size_t i = 0;
    while (i < chunk.size) {
      if (!IsWordUnit(t[i])) {
        if (sequences && IsSentenceStart(t[i])) window.clear();
        ++i;
        continue;
      }
      // The word, folded and hashed as it is read.
      const size_t start = i;
      while (i < chunk.size && IsWordUnit(t[i])) ++i;
      word.resize(i - start);
      uint64_t h = 0x9E3779B97F4A7C15u ^ (i - start);
      for (size_t k = 0; k < i - start; ++k) {
        const char16_t c = options.case_sensitive ? u[start + k] : fold(u[start + k]);
        word[k] = c;
        h = (h + c) * 0xC4CEB9FE1A85EC53u;
      }
      const uint32_t id = words.Id(word.data(), word.size(), Mixed(h));
      ++tokens;
      if (!sequences) {
        words.Counts(id).Add(chunk.file_index);
        continue;
      }
      window.push_back(id);
      if (window.size() > n) window.erase(window.begin());
      if (window.size() == n) {
        // Counted in a batch at the chunk's end.
        batch.insert(batch.end(), window.begin(), window.end());
        ++windows;
      }
    }
    if (!batch.empty()) table.CountAll(batch, chunk.file_index);
  });
  std::vector<uint32_t> entries;
  if (!sequences) {
    for (uint32_t id = 0; id < words.size(); ++id)
      if (words.Counts(id).frequency >= options.min_frequency &&
          int32_t(words.Word(id).size()) >= options.min_length)
        entries.push_back(id);
  } else {
    for (uint32_t e = 0; e < table.size(); ++e)
      if (table.At(e).frequency >= options.min_frequency) entries.push_back(e);
  }
  std::vector<uint32_t> ids;  // the word list's keys: each word its own
  if (!sequences) {
    ids.resize(words.size());
    for (uint32_t id = 0; id < ids.size(); ++id) ids[id] = id;
  }
  const TListSource list{
      words, n, [&](uint32_t e) { return sequences ? table.Key(e) : &ids[e]; },
      [&](uint32_t e) -> const TCounts& { return sequences ? table.At(e) : words.Counts(e); }};
  TListRows rows(list, entries);
  rows.Sort(options.sort_alphabetically);
  WriteList(out, words, rows, sequences ? windows : tokens, options);
  return rows.size() > 0;
}

bool WriteSentences(const TOptions& options, const std::vector<TInputFile>& inputs,
                    const TProblemSink& problems, TProgress* progress, std::FILE* out) {
  const bool tsv = options.format == TFormat::kTsv;
  if (tsv) std::fputs("file\tparagraph\tsentence\ttext\n", out);
  std::u16string paragraph;
  int64_t paragraphs = 0;
  int64_t written = 0;
  int64_t sentences = 0;
  const TInputFile* file = nullptr;
  auto flush = [&] {
    if (paragraph.empty()) return;
    auto list = My_string_functions::SentencesFromParagraph(paragraph, u"", options.corpus.lcid, 0);
    for (int32_t i = 0; i < list->Count(); ++i) {
      std::u16string s = list->Strings(i);
      for (char16_t& c : s)
        if (c < 0x20) c = u' ';
      ++sentences;
      if (int32_t(s.size()) < options.min_length) continue;
      std::string line = Platform::ToUtf8(s) + "\n";
      if (tsv)
        line = TsvField(Platform::ToUtf8(file->name)) + "\t" + std::to_string(paragraphs) + "\t" +
               std::to_string(sentences) + "\t" + line;
      std::fwrite(line.data(), 1, line.size(), out);
      ++written;
    }
    paragraph.clear();
  };
  ReadAll(options, inputs, problems, progress, [&](const TTextChunk& chunk) {
    if (chunk.first) {
      flush();
      file = chunk.file;
      paragraphs = sentences = 0;
    }
    const char16_t* u = chunk.units();
    const uint16_t* t = chunk.types();
    for (size_t i = 0; i < chunk.size; ++i) {
      if ((t[i] & ba3::kMarkerBit) != 0) {
        if ((t[i] & ba3::kMarkerCodeMask) == ba3::kParagraphStart) {
          flush();
          ++paragraphs;
        }
        continue;
      }
      if ((t[i] & ba3::kInTagBit) == 0) paragraph.push_back(u[i]);
    }
    if (chunk.last) flush();
  });
  return written > 0;
}

void WriteFileList(std::FILE* out, const std::vector<TInputFile>& inputs) {
  for (const TInputFile& input : inputs) {
    // Days since 30 December 1899, local time, back to a calendar date.
    const auto seconds = std::time_t(std::llround((input.date - 25569.0) * 86400.0));
    std::tm when{};
    gmtime_r(&seconds, &when);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M", &when);
    const std::string line = std::to_string(input.size) + "\t" + date + "\t" +
                             std::to_string(input.member + 1) + "\t" +
                             TsvField(Platform::ToUtf8(input.name)) + "\n";
    std::fwrite(line.data(), 1, line.size(), out);
  }
}

}  // namespace vt7
