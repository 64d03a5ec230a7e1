/*
 * Finds material that recurs in a text: RepeatedXCharChunks cuts the text into fixed-length chunks
 * and finds their later occurrences with a rolling hash, while TRepeatedChunks loads one file at a
 * time, strips its markup, splits it into paragraphs and sentences, and counts each distinct
 * sentence across the whole text with a suffix array. Sentence counts go into a
 * TStringlistWithListOfOccurrences as one (file number, frequency) pair per file. That list keeps
 * a text-to-position hash index. Add, Delete and the sorts invalidate it with Unindex, and
 * IndexOfText rebuilds it only when it is next needed.
 */
#include "text/My_string_functions_repeats.h"

#include <algorithm>
#include <filesystem>
#include <unordered_map>
#include <vector>

#include "environment/Mykpsmall.h"
#include "platform/Exception.h"
#include "platform/Unicode_strings.h"
#include "text/My_string_functions_chars.h"
#include "text/My_string_functions_index.h"
#include "text/My_string_functions_markup.h"
#include "text/My_string_functions_sentences.h"

namespace My_string_functions {

using Useful_classes::t2_long0;
using Useful_classes::t2_long1;
using Useful_classes::TStringListWith2LongintList;

namespace {

constexpr size_t kNpos = std::u16string_view::npos;

// Integer percent, truncated (50 of 200 gives 25); a non-positive whole counts as finished, 100.
int32_t Percent(int64_t part, int64_t whole) {
  return whole <= 0 ? 100 : static_cast<int32_t>(part * 100 / whole);
}

void Tell(const TTellCountEvent& event, int32_t count) {
  if (event) event(count);
}

// Polynomial hashes of text windows modulo the Mersenne prime 2^61 - 1.
class WindowHash {
 public:
  static constexpr uint64_t kModulus = (uint64_t{1} << 61) - 1;
  static constexpr uint64_t kBase = 1000003;

  // Because 2^61 is 1 modulo 2^61 - 1, the high bits of the 128-bit product can be added to the
  // low 61 bits instead of dividing. With both inputs below the modulus the sum stays below twice
  // the modulus, so one subtraction reduces it.
  static uint64_t Multiply(uint64_t a, uint64_t b) {
    const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
    const uint64_t folded =
        static_cast<uint64_t>(product & kModulus) + static_cast<uint64_t>(product >> 61);
    return folded >= kModulus ? folded - kModulus : folded;
  }
  // Both arguments must already be below the modulus, so the sum fits in 64 bits and needs at most
  // one subtraction.
  static uint64_t Add(uint64_t a, uint64_t b) {
    const uint64_t sum = a + b;
    return sum >= kModulus ? sum - kModulus : sum;
  }
  static uint64_t Of(std::u16string_view s) {
    uint64_t h = 0;
    // Each unit is hashed as c + 1 so that U+0000 changes the hash; otherwise "\0a" and "a" would
    // hash alike.
    for (char16_t c : s) h = Add(Multiply(h, kBase), c + 1u);
    return h;
  }
};

// Where each of the given patterns occurs in text (every position,
// overlapping occurrences included, ascending): one rolling-hash pass per
// distinct pattern length, every hash match checked character by character.
std::vector<std::vector<uint32_t>> Occurrences(std::u16string_view text,
                                               const internal::StringIndex& patterns) {
  // Results are indexed by pattern number in patterns; a pattern that is empty or longer than the
  // text keeps an empty list.
  std::vector<std::vector<uint32_t>> found(patterns.Size());
  std::unordered_map<size_t, std::unordered_multimap<uint64_t, uint32_t>> by_length;
  for (uint32_t p = 0; p < patterns.Size(); ++p)
    by_length[patterns.Key(p).size()].emplace(WindowHash::Of(patterns.Key(p)), p);
  for (const auto& [length, hashes] : by_length) {
    if (length == 0 || length > text.size()) continue;
    uint64_t top = 1;  // kBase^(length - 1)
    // The weight of the window's first character, which the roll must remove.
    for (size_t i = 1; i < length; ++i) top = WindowHash::Multiply(top, WindowHash::kBase);
    uint64_t h = WindowHash::Of(text.substr(0, length));
    // Example: text "abab" with pattern "ab" checks windows at 0, 1 and 2 and records 0 and 2,
    // ascending because at only grows.
    for (size_t at = 0;; ++at) {
      const auto [first, last] = hashes.equal_range(h);
      // A hash match is not proof, so every candidate is compared in full before it is recorded.
      for (auto it = first; it != last; ++it)
        if (text.substr(at, length) == patterns.Key(it->second))
          found[it->second].push_back(static_cast<uint32_t>(at));
      // The window at text.size() - length is the last; rolling past it would read beyond the
      // text.
      if (at + length >= text.size()) break;
      const uint64_t leaving = WindowHash::Multiply(text[at] + 1u, top);
      // Subtraction modulo M is done as adding M - leaving, which keeps every value unsigned and
      // below M.
      h = WindowHash::Add(h, WindowHash::kModulus - leaving);
      h = WindowHash::Add(WindowHash::Multiply(h, WindowHash::kBase), text[at + length] + 1u);
    }
  }
  return found;
}

// Counts the occurrences (overlapping included) of any string in a text
// through the text's suffix array, built by prefix doubling with counting
// sorts over the cyclic shifts of the text and a unique smallest sentinel.
class OccurrenceCounter {
 public:
  explicit OccurrenceCounter(std::u16string_view text) : text_(text) {}

  // Every suffix starting with s sits in one contiguous block of the sorted suffixes; the two
  // partition points bound it, so the count is the block's width. Example: for "aa" the suffixes
  // are {1, 0}, both begin with "a", giving 2. The array is built on the first non-trivial call,
  // and the text the view refers to must outlive the counter.
  int32_t Count(std::u16string_view s) {
    if (s.empty() || s.size() > text_.size()) return 0;
    if (suffixes_.empty()) Build();
    auto prefix = [&](uint32_t suffix) { return text_.substr(suffix, s.size()); };
    const auto low = std::partition_point(suffixes_.begin(), suffixes_.end(),
                                          [&](uint32_t x) { return prefix(x) < s; });
    const auto high =
        std::partition_point(low, suffixes_.end(), [&](uint32_t x) { return prefix(x) == s; });
    return static_cast<int32_t>(high - low);
  }

 private:
  void Build() {
    // The extra sentinel symbol 0 is smaller than every character (mapped to c + 1). With it,
    // sorting cyclic shifts also sorts the suffixes.
    const size_t n = text_.size() + 1;  // with the sentinel
    auto symbol = [&](size_t i) -> uint32_t { return i < text_.size() ? text_[i] + 1u : 0u; };
    std::vector<uint32_t> order(n), rank(n), next_order(n), next_rank(n);
    // Room for the 0x10001 symbol values of the first sort and for up to n rank classes in later
    // rounds.
    std::vector<uint32_t> count(std::max<size_t>(n, 0x10001), 0);
    for (size_t i = 0; i < n; ++i) ++count[symbol(i)];
    for (size_t a = 1; a < count.size(); ++a) count[a] += count[a - 1];
    for (size_t i = n; i-- > 0;) order[--count[symbol(i)]] = static_cast<uint32_t>(i);
    uint32_t classes = 1;
    rank[order[0]] = 0;
    for (size_t i = 1; i < n; ++i) {
      if (symbol(order[i]) != symbol(order[i - 1])) ++classes;
      rank[order[i]] = classes - 1;
    }
    // Each round sorts the shifts by (rank of i, rank of i + half), doubling the compared length.
    // It stops once every shift has its own class or half reaches n.
    for (size_t half = 1; half < n && classes < n; half <<= 1) {
      Mykpsmall::MyYieldProcess();
      for (size_t i = 0; i < n; ++i)
        next_order[i] = static_cast<uint32_t>((order[i] + n - half) % n);
      std::fill(count.begin(), count.begin() + classes, 0);
      for (size_t i = 0; i < n; ++i) ++count[rank[next_order[i]]];
      for (uint32_t c = 1; c < classes; ++c) count[c] += count[c - 1];
      for (size_t i = n; i-- > 0;) order[--count[rank[next_order[i]]]] = next_order[i];
      classes = 1;
      next_rank[order[0]] = 0;
      for (size_t i = 1; i < n; ++i) {
        const uint32_t a = order[i], b = order[i - 1];
        if (rank[a] != rank[b] || rank[(a + half) % n] != rank[(b + half) % n]) ++classes;
        next_rank[a] = classes - 1;
      }
      rank.swap(next_rank);
    }
    // The sentinel is unique and smallest, so it always sorts first and is dropped.
    suffixes_.assign(order.begin() + 1, order.end());  // order[0] is the sentinel
  }

  std::u16string_view text_;
  std::vector<uint32_t> suffixes_;
};

}  // namespace

// Repeated chunks of characters.

std::unique_ptr<TStringListWith2LongintList> RepeatedXCharChunks(
    int32_t chunk_length, int32_t min_frequency, int32_t max_repeats, std::u16string_view text,
    const TTellCountEvent& on_progress) {
  auto list = std::make_unique<TStringListWith2LongintList>();
  if (chunk_length < 1) return list;
  const size_t length = static_cast<size_t>(chunk_length);
  // The chunks to look for, with where each search starts.
  struct Chunk {
    std::u16string_view text;
    size_t search_from;
  };
  std::vector<Chunk> chunks;
  internal::StringIndex patterns;
  // Only chunks that end before the last character are cut. Chunks that are 100 characters or
  // shorter after trimming are skipped, and equal chunks share one pattern but each keeps its own
  // entry.
  for (size_t pos = 0; pos + length + 1 <= text.size(); pos += length) {
    const std::u16string_view chunk = internal::Trimmed(text.substr(pos, length));
    if (chunk.size() <= 100) continue;
    bool added = false;
    patterns.FindOrAdd(chunk, added);
    chunks.push_back({chunk, pos + length});
  }
  const std::vector<std::vector<uint32_t>> occurrences = Occurrences(text, patterns);

  size_t next_chunk = 0;
  int32_t repeated = 0;  // entries repeated more than once
  // Walks the same positions as the first loop, so the chunks, stored in ascending order of
  // search_from, are met one by one.
  for (size_t pos = 0; pos + length + 1 <= text.size(); pos += length) {
    Tell(on_progress, Percent(static_cast<int64_t>(pos + length + 1), text.size()));
    if (next_chunk == chunks.size() || chunks[next_chunk].search_from != pos + length) continue;
    const Chunk& chunk = chunks[next_chunk++];
    Mykpsmall::MyYieldProcess();
    const std::vector<uint32_t>& hits = occurrences[patterns.Find(chunk.text)];
    // Only hits at or after the end of this chunk count as repeats.
    const auto first = std::lower_bound(hits.begin(), hits.end(), chunk.search_from);
    const auto later = static_cast<int32_t>(hits.end() - first);
    if (later == 0) continue;
    // Hit by hit, the search stops as soon as the list is full enough; only
    // the first two hits can change that, so the rest are counted at once.
    auto full = [&] { return list->Count() >= max_repeats && repeated >= max_repeats; };
    // long1 is the 1-based position of the first later hit.
    const int32_t entry =
        list->AddOne(std::u16string(chunk.text), {1, static_cast<int32_t>(*first + 1)});
    // With max_repeats 1, the first chunk with 3 later hits is entered with 1, then repeated
    // becomes 1 and full() becomes true, so it gets 2, and every later chunk stays at 1. A
    // max_repeats of 0 or below leaves every entry at 1.
    if (full() || later == 1) continue;
    ++repeated;
    list->SetOne(entry, {full() ? 2 : later, static_cast<int32_t>(*first + 1)});
  }
  if (list->Count() > 1) list->SortOnFreq();
  // Deleting from the end keeps the indices of the entries still to be checked valid.
  for (int32_t i = list->Count() - 1; i >= 0; --i)
    if (list->GetOne(i).long0 < min_frequency) list->Delete(i);
  return list;
}

// TStringlistWithListOfOccurrences

int32_t TStringlistWithListOfOccurrences::IndexOfText(const std::u16string& s) {
  // Trusted only while the count matches. A hit whose position is out of range or whose text
  // differs makes the index be rebuilt below.
  if (indexed_count_ == Count()) {
    const auto it = index_.find(s);
    if (it == index_.end()) return -1;
    if (it->second < Count() && Strings(it->second) == s) return it->second;
  }
  index_.clear();  // entries were added, moved or removed behind the index
  // emplace keeps the first position of a duplicated text, so look-ups give the first entry.
  for (int32_t i = 0; i < Count(); ++i) index_.emplace(Strings(i), i);
  indexed_count_ = Count();
  const auto it = index_.find(s);
  return it == index_.end() ? -1 : it->second;
}

int32_t TStringlistWithListOfOccurrences::AddOrIncOneByFreq(const std::u16string& s,
                                                            int32_t file_number, int32_t freq) {
  int32_t index = IndexOfText(s);
  if (index < 0) {
    index = AddObject(s, std::make_unique<TListOfOccurrences>());
    // The new entry is added to the index only if the index was up to date just before the append,
    // that is, if its count equals the new position; otherwise the next look-up rebuilds it.
    if (indexed_count_ == index) {
      index_.emplace(s, index);
      indexed_count_ = Count();
    }
  }
  TListOfOccurrences* occurrences = GetAListOfOccurrences(index);
  // Files come in order, so the pair wanted is usually the last.
  const int32_t last = occurrences->Count() - 1;
  const int32_t pair = last >= 0 && occurrences->GetADouble(last).long0 == file_number
                           ? last
                           : occurrences->LongIndexOf(file_number, t2_long0);
  if (pair < 0) {
    occurrences->AddOne({file_number, freq});
  } else {
    occurrences->AddToOneFreq(pair, freq, t2_long1);
  }
  return index;
}

TListOfOccurrences* TStringlistWithListOfOccurrences::GetAListOfOccurrences(int32_t i) const {
  // dynamic_cast yields nullptr when the slot holds an object of another type.
  return IndexAssignedOK(i) ? dynamic_cast<TListOfOccurrences*>(Objects(i)) : nullptr;
}

int32_t TStringlistWithListOfOccurrences::Repeateds() const {
  int32_t n = 0;
  for (int32_t i = 0; i < Count(); ++i) {
    const TListOfOccurrences* occurrences = GetAListOfOccurrences(i);
    // With one pair per file, more than one pair means the sentence was seen in more than one
    // file.
    if (occurrences != nullptr && occurrences->Count() > 1) ++n;
  }
  return n;
}

void TStringlistWithListOfOccurrences::SortAllOccurrencesFreqDescending() {
  CustomSort([](Platform::TStringList& list, int32_t i, int32_t j) {
    auto& self = static_cast<TStringlistWithListOfOccurrences&>(list);
    auto total = [&](int32_t k) {
      const TListOfOccurrences* o = self.GetAListOfOccurrences(k);
      return o == nullptr ? 0 : o->TotalOf(t2_long1);
    };
    // Arguments are swapped, so larger totals come first and ties fall back to descending text.
    const int32_t by_total = Useful_classes::CompareLongints(total(j), total(i));
    return by_total != 0 ? by_total : Useful_classes::Compare2Strings(list.Get(j), list.Get(i));
  });
}

void TStringlistWithListOfOccurrences::SortAllOccurrencesFileAscending() {
  CustomSort([](Platform::TStringList& list, int32_t i, int32_t j) {
    auto& self = static_cast<TStringlistWithListOfOccurrences&>(list);
    auto first_file = [&](int32_t k) {
      const TListOfOccurrences* o = self.GetAListOfOccurrences(k);
      // An entry without occurrences gets -1 and sorts before every file number.
      return o == nullptr ? -1 : o->GetADouble(0).long0;
    };
    const int32_t by_file = Useful_classes::CompareLongints(first_file(i), first_file(j));
    return by_file != 0 ? by_file : Useful_classes::Compare2Strings(list.Get(j), list.Get(i));
  });
}

int32_t TStringlistWithListOfOccurrences::Add(std::u16string s) {
  // Positions shift or entries move, so the index is marked stale before the base list changes.
  Unindex();
  return TIndexCheckStringlist::Add(std::move(s));
}

void TStringlistWithListOfOccurrences::Delete(int32_t index) {
  Unindex();
  TIndexCheckStringlist::Delete(index);
}

void TStringlistWithListOfOccurrences::Clear() {
  TIndexCheckStringlist::Clear();
  // An empty index matches an empty list, so it is valid at once and needs no rebuild.
  index_.clear();
  indexed_count_ = 0;
}

void TStringlistWithListOfOccurrences::Sort() {
  Unindex();
  TIndexCheckStringlist::Sort();
}

void TStringlistWithListOfOccurrences::CustomSort(const Platform::TStringListSortCompare& compare) {
  Unindex();
  TIndexCheckStringlist::CustomSort(compare);
}

// TRepeatedChunks

TRepeatedChunks::TRepeatedChunks()
    : display_index(std::make_unique<Useful_classes::TVTLongintList>()),
      fnames(std::make_unique<Useful_classes::TFolderEfficientFileStringlist>()),
      chunks_list(std::make_unique<TStringlistWithListOfOccurrences>()) {}

TRepeatedChunks::~TRepeatedChunks() { Clear(); }

void TRepeatedChunks::Clear() {
  if (display_index) display_index->Clear();
  if (fnames) fnames->Clear();
  if (chunks_list) chunks_list->Clear();
  txt.clear();
}

void TRepeatedChunks::SetSettings(bool ainclude_unterminated_sentences, int32_t atag_span,
                                  int32_t amin_hits, int32_t amin_sent_len, TTellCountEvent athis,
                                  TTellCountEvent aoverall, TTellCountEvent arunning_total) {
  include_unterminated_sentences = ainclude_unterminated_sentences;
  tag_span = atag_span;
  min_hits = amin_hits;
  min_sentence_length = amin_sent_len;
  this_reporting = std::move(athis);
  overall_reporting = std::move(aoverall);
  running_total_reporting = std::move(arunning_total);
}

int32_t TRepeatedChunks::LoadATextFile(const std::u16string& filename) {
  std::error_code error;
  // The error_code overload of is_regular_file does not throw; a missing file gives -1 with txt
  // and fnames unchanged.
  if (filename.empty() ||
      !std::filesystem::is_regular_file(std::filesystem::path(Platform::ToUtf8(filename)), error))
    return -1;
  Platform::TStringList lines;
  lines.LoadFromFile(filename);
  // txt is replaced, not appended to, so only the last loaded file is examined.
  txt = WithoutMarkup(lines.Text(), u'<', u'>', tag_span);
  return fnames->AddOne(filename);
}

void TRepeatedChunks::AddToRepeatedSentencesInTxt(int32_t file_number, int32_t total_files) {
  if (!chunks_list) throw Platform::Exception("list not assigned");
  // Set again on each call so that a Stop from an earlier file does not end this one.
  processing = true;
  Tell(overall_reporting, Percent(file_number, total_files));
  AddedToRepeatedSentencesInTxt(file_number, txt);
  Tell(running_total_reporting, chunks_list->Count());
}

int32_t TRepeatedChunks::AddedToRepeatedSentencesInTxt(int32_t file_number,
                                                       std::u16string_view tagless) {
  if (!chunks_list) throw Platform::Exception("chunks_list not assigned");
  const int32_t before = chunks_list->Count();
  internal::StringIndex handled;
  // Counts run over the whole tagless text, overlapping occurrences included, not just the current
  // paragraph.
  OccurrenceCounter counter(tagless);
  const int64_t length = static_cast<int64_t>(tagless.size());
  // FirstValidStartOfSentence works with 1-based positions, and start is 0-based.
  size_t start = static_cast<size_t>(FirstValidStartOfSentence(tagless, 1)) - 1;
  auto examine = [&](std::u16string_view paragraph) {
    if (paragraph.empty()) return;
    const auto sentences = SentencesExtractedFromParagraph(include_unterminated_sentences,
                                                           min_sentence_length, paragraph);
    for (int32_t i = 0; i < sentences->Count(); ++i) {
      const std::u16string& sentence = sentences->Strings(i);
      bool added = false;
      if (sentence.empty()) continue;
      handled.FindOrAdd(sentence, added);
      // A sentence already counted in this text is skipped, so it gets at most one pair per file.
      if (!added) continue;
      Mykpsmall::MyYieldProcess();
      // Progress is reported only for texts over 100,000 characters.
      if (length > 100000) Tell(this_reporting, Percent(static_cast<int64_t>(start + 1), length));
      const int32_t count = counter.Count(sentence);
      if (count >= min_hits) chunks_list->AddOrIncOneByFreq(sentence, file_number, count);
    }
  };
  // processing is tested once per paragraph, which is why a Stop ends the work at the next
  // paragraph.
  while (processing && start < tagless.size()) {
    const size_t line_break = tagless.find(u"\r\n", start);
    if (line_break == kNpos) {  // the text after the last line break
      examine(internal::Trimmed(tagless.substr(start)));
      break;
    }
    examine(internal::Trimmed(tagless.substr(start, line_break - start)));
    // Past the line break: FirstValidStartOfSentence never goes back.
    start = static_cast<size_t>(
                FirstValidStartOfSentence(tagless, static_cast<int32_t>(line_break + 3))) -
            1;
  }
  // The growth in entries, so a sentence already known from an earlier file is not counted again.
  return chunks_list->Count() - before;
}

std::u16string TRepeatedChunks::GetAFilename(int32_t i) const {
  return fnames ? fnames->GetFullFilename(i) : std::u16string();
}

void TRepeatedChunks::SortDescendingFreq() {
  if (chunks_list) chunks_list->SortAllOccurrencesFreqDescending();
}

void TRepeatedChunks::SortAScendingFilenumbers() {
  if (chunks_list) chunks_list->SortAllOccurrencesFileAscending();
}

}  // namespace My_string_functions
