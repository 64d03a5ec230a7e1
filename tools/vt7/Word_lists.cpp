#include "Word_lists.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <memory>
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

uint64_t HashUnits(const char16_t* s, size_t n) {
  uint64_t h = 0x9E3779B97F4A7C15u ^ n;
  size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    uint64_t w;
    std::memcpy(&w, s + i, 8);
    h = (h ^ w) * 0xFF51AFD7ED558CCDu;
    h ^= h >> 32;
  }
  for (; i < n; ++i) h = (h ^ s[i]) * 0xC4CEB9FE1A85EC53u;
  return h ^ (h >> 29);
}

uint64_t HashIds(const uint32_t* ids, size_t n) {
  uint64_t h = 0x2545F4914F6CDD1Du;
  for (size_t i = 0; i < n; ++i) {
    h = (h ^ ids[i]) * 0xFF51AFD7ED558CCDu;
    h ^= h >> 31;
  }
  return h;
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

// Open addressing over entry numbers; keys are compared by the owner.
class TSlots {
 public:
  TSlots() { slots_.assign(1024, 0); }
  // The entry whose key equals (by `same`), or the free slot for a new one.
  template <typename Same>
  uint32_t* Find(uint64_t hash, Same same) {
    size_t i = size_t(hash) & (slots_.size() - 1);
    for (;;) {
      uint32_t& slot = slots_[i];
      if (slot == 0 || (hashes_[slot - 1] == hash && same(slot - 1))) return &slot;
      i = (i + 1) & (slots_.size() - 1);
    }
  }
  void Added(uint32_t* slot, uint64_t hash) {
    hashes_.push_back(hash);
    *slot = uint32_t(hashes_.size());
    if (hashes_.size() * 2 > slots_.size()) Grow();
  }

 private:
  void Grow() {
    std::vector<uint32_t> bigger(slots_.size() * 2, 0);
    for (uint32_t entry = 1; entry <= hashes_.size(); ++entry) {
      size_t i = size_t(hashes_[entry - 1]) & (bigger.size() - 1);
      while (bigger[i] != 0) i = (i + 1) & (bigger.size() - 1);
      bigger[i] = entry;
    }
    slots_ = std::move(bigger);
  }
  std::vector<uint32_t> slots_;
  std::vector<uint64_t> hashes_;
};

// Distinct words, each with its counts.
class TWordTable {
 public:
  uint32_t Id(const char16_t* s, size_t n) {
    const uint64_t hash = HashUnits(s, n);
    uint32_t* slot = slots_.Find(hash, [&](uint32_t e) {
      return lengths_[e] == n && std::memcmp(arena_.data() + starts_[e], s, n * 2) == 0;
    });
    if (*slot != 0) return *slot - 1;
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
  TCounts& Counts(const uint32_t* ids) {
    const uint64_t hash = HashIds(ids, n_);
    uint32_t* slot = slots_.Find(hash, [&](uint32_t e) {
      return std::memcmp(keys_.data() + size_t(e) * n_, ids, n_ * 4) == 0;
    });
    if (*slot != 0) return counts_[*slot - 1];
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
  std::vector<uint32_t> keys_;
  std::vector<TCounts> counts_;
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

struct TListEntry {
  std::u16string text;
  TCounts counts;
};

void WriteList(std::FILE* out, std::vector<TListEntry>& entries, int64_t tokens,
               const TOptions& options) {
  if (options.sort_alphabetically)
    std::sort(entries.begin(), entries.end(),
              [](const TListEntry& a, const TListEntry& b) { return a.text < b.text; });
  else
    std::sort(entries.begin(), entries.end(), [](const TListEntry& a, const TListEntry& b) {
      if (a.counts.frequency != b.counts.frequency) return a.counts.frequency > b.counts.frequency;
      return a.text < b.text;
    });
  const bool tsv = options.format == TFormat::kTsv;
  int32_t columns = 4;
  if (!tsv)
    for (const TListEntry& e : entries)
      columns = std::min(kLongestShownWord, std::max(columns, ColumnsOf(Platform::ToUtf8(e.text))));
  std::string line;
  if (tsv) std::fputs("word\tfrequency\tpercent\ttexts\n", out);
  for (const TListEntry& e : entries) {
    const std::string word = Platform::ToUtf8(e.text);
    const double percent = tokens > 0 ? 100.0 * double(e.counts.frequency) / double(tokens) : 0;
    char numbers[96];
    if (tsv) {
      std::snprintf(numbers, sizeof numbers, "\t%lld\t%.4f\t%lld\n",
                    static_cast<long long>(e.counts.frequency), percent,
                    static_cast<long long>(e.counts.texts));
      line = TsvField(word) + numbers;
    } else {
      std::snprintf(numbers, sizeof numbers, " %10lld %8.2f%% %6lld\n",
                    static_cast<long long>(e.counts.frequency), percent,
                    static_cast<long long>(e.counts.texts));
      line = LeftAligned(word, columns, true) + numbers;
    }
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
  std::u16string word;
  std::vector<uint32_t> window;
  ReadAll(options, inputs, problems, progress, [&](const TTextChunk& chunk) {
    if (chunk.first) window.clear();
    const char16_t* u = chunk.units();
    const uint16_t* t = chunk.types();
    size_t i = 0;
    while (i < chunk.size) {
      if (!IsWordUnit(t[i])) {
        if (sequences && IsSentenceStart(t[i])) window.clear();
        ++i;
        continue;
      }
      const size_t start = i;
      while (i < chunk.size && IsWordUnit(t[i])) ++i;
      word.assign(u + start, i - start);
      if (!options.case_sensitive)
        for (char16_t& c : word) c = fold(c);
      const uint32_t id = words.Id(word.data(), word.size());
      ++tokens;
      if (!sequences) {
        words.Counts(id).Add(chunk.file_index);
        continue;
      }
      window.push_back(id);
      if (window.size() > n) window.erase(window.begin());
      if (window.size() == n) {
        table.Counts(window.data()).Add(chunk.file_index);
        ++windows;
      }
    }
  });
  std::vector<TListEntry> entries;
  if (!sequences) {
    for (uint32_t id = 0; id < words.size(); ++id) {
      const TCounts& c = words.Counts(id);
      if (c.frequency < options.min_frequency ||
          int32_t(words.Word(id).size()) < options.min_length)
        continue;
      entries.push_back({std::u16string(words.Word(id)), c});
    }
  } else {
    for (size_t e = 0; e < table.size(); ++e) {
      const TCounts& c = table.At(e);
      if (c.frequency < options.min_frequency) continue;
      TListEntry entry{{}, c};
      for (size_t k = 0; k < n; ++k) {
        if (k > 0) entry.text.push_back(u' ');
        entry.text += words.Word(table.Key(e)[k]);
      }
      entries.push_back(std::move(entry));
    }
  }
  WriteList(out, entries, sequences ? windows : tokens, options);
  return !entries.empty();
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
