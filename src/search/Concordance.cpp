#include "search/Concordance.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <climits>
#include <cstring>

#include "environment/Mykpsmall.h"
#include "platform/Case_mapping.h"
#include "platform/Unicode_strings.h"
#include "settings/Wdef_settings.h"
#include "text/My_string_functions_encodings.h"
#include "text/Text_display.h"

namespace Concordance {

namespace {

namespace ba3 = Bare_assemb3;
using Search_engines::TBaseSearchItems;
using Search_engines::TSearchAndDoEngine;
using Search_engines::TSearchFound_Rec;
using Text_segmenting::TSegmentOptions;
constexpr size_t kNone = size_t(-1);
// How far past a hit a word to avoid may reach.
constexpr size_t kAvoidReach = 256;
// How far a web page's sentence reaches on either side of its hit.
constexpr size_t kSentenceReach = 600;

// The parser makes a word's case copies under the default rules; a text in
// a language with its own (Turkish and Azeri: I is the capital of dotless
// ı, İ that of i) needs them remade, or "isparta" would match "ISPARTA".
// Lengths stay as they are, as the finder requires.
void ApplyCaseRules(TBaseSearchItems& items, Platform::CaseRules rules) {
  if (rules == Platform::CaseRules::kDefault) return;
  for (int32_t k = 0; k < items.Count(); ++k) {
    Wdef::TSearch_word_format_rec& rec = *items.GetPtr(k);
    const std::u16string& text = rec.search_text;
    std::u16string& upper = rec.copies[Wdef::upper_copy];
    std::u16string& lower = rec.copies[Wdef::lower_copy];
    upper = Platform::ToUpper(text, rules);
    lower = Platform::ToLower(text, rules);
    // The title copy: the upper copy's first character (a surrogate pair
    // stays whole), then the lower copy.
    const size_t first = upper.size() > 1 && upper[0] >= 0xD800 && upper[0] <= 0xDBFF ? 2 : 1;
    rec.copies[Wdef::title_copy] =
        upper.empty() ? std::u16string() : upper.substr(0, first) + lower.substr(first);
  }
}

inline bool IsWhite(uint16_t type) {
  return static_cast<int16_t>(type & (ba3::kMarkerBit | ba3::kWhiteSpaceMask)) > 0;
}
// Tokens for horizons and sort keys: markers and markup separate them too.
inline bool Separates(uint16_t type) {
  return IsWhite(type) || (type & (ba3::kMarkerBit | ba3::kInTagBit)) != 0;
}

Wdef::TIgnore_tag_type TagsOf(const TSegmentOptions& segments) {
  Wdef::TIgnore_tag_type tags;
  tags[Wdef::tag_on][0] = segments.tag_open;
  tags[Wdef::tag_off][0] = segments.tag_close;
  return tags;
}

// Units [0, size) of text with their types (padded after size): a chunk,
// or a window that joins a chunk's start to the end of the text before it.
struct TView {
  const char16_t* units = nullptr;
  uint16_t* types = nullptr;  // the engine takes them writable
  size_t size = 0;
};

TView ViewOf(const TTextChunk& chunk) { return {chunk.units(), chunk.types(), chunk.size}; }

// The k-th token (from 1) before `start` or after `end`, as [from, to);
// the rest of the token that holds the hit does not count.
bool TokenBefore(const TView& view, size_t start, int32_t k, size_t& from, size_t& to) {
  const uint16_t* t = view.types;
  size_t p = start;
  while (p > 0 && !Separates(t[p - 1])) --p;
  for (int32_t n = 0; n < k; ++n) {
    while (p > 0 && Separates(t[p - 1])) --p;
    if (p == 0) return false;
    to = p;
    while (p > 0 && !Separates(t[p - 1])) --p;
    from = p;
  }
  return true;
}

bool TokenFrom(const TView& view, size_t end, int32_t k, size_t& from, size_t& to) {
  const uint16_t* t = view.types;
  size_t p = end;
  while (p < view.size && !Separates(t[p])) ++p;
  for (int32_t n = 0; n < k; ++n) {
    while (p < view.size && Separates(t[p])) ++p;
    if (p >= view.size) return false;
    from = p;
    while (p < view.size && !Separates(t[p])) ++p;
    to = p;
  }
  return true;
}

// The sort key of a token.
std::string KeyOf(const TView& view, size_t from, size_t to, uint32_t lcid) {
  std::u16string word;
  Text_display::AppendShown(view.units, view.types, from, to, word);
  return Concordance_hits::SortKeyOfWord(word, lcid);
}

// Appends units [from, to) of units and types to buffer, keeping room for
// the finder's padding.
void AppendUnits(Unit_buffer::TUnitBuffer& buffer, const char16_t* units, const uint16_t* types,
                 size_t from, size_t to) {
  const size_t n = to - from, size = buffer.size();
  buffer.Reserve(n);
  std::memcpy(buffer.units() + size, units + from, n * sizeof(char16_t));
  std::memcpy(buffer.types() + size, types + from, n * sizeof(uint16_t));
  buffer.SetSize(size + n);
}

// The markers as the engine is to count them. The segmenter plants a
// heading's end as well as its start, so headings are counted by their
// ends in every chunk: counting by starts wherever a chunk holds no end
// would number a heading cut by a chunk's edge (or left open at the
// text's end) one higher than the same heading held whole.
Search_engines::TTagsFoundArray MarkersToCount(const TTextChunk& chunk) {
  Search_engines::TTagsFoundArray markers = chunk.markers;
  markers[ba3::kHeadingEnd] = std::max(markers[ba3::kHeadingEnd], 1);
  return markers;
}

}  // namespace

// The words of a typed search line, with the context, exclusion and
// avoided words: each scanner searches its own copies (searching writes
// into the records).
struct TConcordance::TCollections {
  std::unique_ptr<Search_engines::TSearchWordItems> words;
  std::unique_ptr<Search_engines::TContextWordItems> context;
  std::unique_ptr<Search_engines::TExclusionWordItems> exclusions;
  std::unique_ptr<Search_engines::TExclusionWordItems> avoid;
  // Context words of each word's own "context:=" clause, by search number.
  std::vector<std::unique_ptr<Search_engines::TContextWordItems>> clause_context;
  std::vector<bool> avoided;  // a word to avoid: tested at hits, never sought

  // Whether words around a hit can rule it out.
  bool AnyWordsAround() const {
    return avoid->Count() > 0 || context->Count() > 0 || exclusions->Count() > 0 ||
           std::any_of(clause_context.begin(), clause_context.end(),
                       [](const auto& items) { return items != nullptr; });
  }

  explicit TCollections(const TConcordanceOptions& options) {
    const Wdef::TIgnore_tag_type tags = TagsOf(options.corpus.segments);
    const uint32_t lcid = options.corpus.lcid;
    auto collection = [&](auto& target, const std::u16string& text) {
      using Items = typename std::remove_reference_t<decltype(target)>::element_type;
      target = std::make_unique<Items>(tags, lcid, true);
      if (!text.empty())
        target->AddedSearchWords(
            options.corpus.normalise ? My_string_functions::EnsurePrecomposed(text) : text);
      ApplyCaseRules(*target, Platform::CaseRulesForLcid(lcid));
      if (options.case_sensitive)
        for (int32_t k = 0; k < target->Count(); ++k)
          target->GetPtr(k)->flags.Include(My_types::myCaseIsSensitive);
    };
    collection(words, options.search);
    collection(context, options.context_words);
    collection(exclusions, options.exclusion_words);
    collection(avoid, std::u16string());
    clause_context.resize(size_t(words->Count()));
    for (int32_t k = 0; k < words->Count(); ++k) {
      Wdef::TSearch_word_format_rec* rec = words->GetPtr(k);
      avoided.push_back(rec->flags.Contains(My_types::mySW_To_Avoid));
      if (avoided.back()) avoid->AddOneSW(*rec);
      if (rec->has_file_based_context_word && !rec->sw_context_needed.empty())
        collection(clause_context[size_t(k)], rec->sw_context_needed);
    }
  }
};

// What one chunk gave.
struct TConcordance::TChunkResult final : Corpus_reading::TOutcome {
  int32_t file_index = 0;
  int64_t words = 0;
  int64_t sentences = 0;
  int64_t paragraphs = 0;
  std::vector<int64_t> found;  // hits that passed, by search number
  std::vector<THit> hits;      // recorded, in the order of the text
  THitTexts texts;
  size_t text_bytes = 0;

  size_t Bytes() const override { return hits.size() * sizeof(THit) + text_bytes; }
};

// Searches chunks with engines and words of its own, on one thread at a
// time.
class TConcordance::TScanner {
 public:
  explicit TScanner(const TConcordance& owner)
      : owner_(owner),
        options_(owner.options_),
        c_(options_),
        states_(size_t(c_.words->Count())),
        engine_(std::make_unique<TSearchAndDoEngine>(true, true, options_.corpus.lcid, nullptr)),
        context_engine_(std::make_unique<Search_engines::TAdditionalSearchAndDoEngine>(
            true, true, options_.corpus.lcid, nullptr)),
        edges_(!options_.count_only || c_.AnyWordsAround()),
        reach_(std::max<size_t>(2048, 8 * size_t(std::max(options_.side_columns, 0)) + 256)) {}

  void Scan(const TTextChunk& chunk, TChunkResult& result);
  TSearchAndDoEngine* Engine() { return engine_.get(); }

 private:
  struct TWordState {
    Wdef::TSearchStatsRec stats;
    bool in_heading = false;
    int64_t remaining = -1;  // hits still wanted in this text; -1: no limit
  };

  // A hit whose contexts wait for the next chunk of its text.
  struct TWaitingHit {
    THit hit;          // offset, length and numbers set
    size_t at = 0;     // in carry_ followed by the chunk
    size_t units = 0;  // its length
  };

  bool Keeping() const { return owner_.Keeping(); }
  bool OnHit(const TTextChunk& chunk, const TSearchFound_Rec& found);
  // The hit's position and numbers, from the chunk that holds it.
  static THit HitAt(const TTextChunk& chunk, int32_t search_number, size_t pos, size_t length,
                    const TSearchFound_Rec& found);
  // Tests a hit at `at` in view against the words to avoid, the context and
  // the exclusion words, and counts and records it when it passes.
  bool Pass(const TTextChunk& chunk, const TView& view, THit& hit, size_t at, size_t length);
  bool Count(size_t search_number) {
    ++result_->found[search_number];
    if (states_[search_number].remaining > 0) --states_[search_number].remaining;
    return true;
  }
  // Whether one word of items occurs in units [from, to) of the view; its
  // position (in the view) and length when it does.
  bool AnyWordIn(TBaseSearchItems& items, const TTextChunk& chunk, const TView& view, size_t from,
                 size_t to, size_t* where = nullptr, size_t* length = nullptr);
  // The units that the horizon takes around [start, end).
  size_t HorizonStart(const TView& view, size_t start) const;
  size_t HorizonEnd(const TView& view, size_t end) const;
  void RecordHit(const TView& view, THit& h, size_t pos, size_t length, int64_t context_at,
                 size_t context_length);
  // Where the context word at `at` stands in the hit's line, in UTF-16 units.
  void PlaceContextWord(const TView& view, THit& h, size_t left_start, size_t pos, size_t length,
                        size_t right_end, size_t at, size_t context_length) const;
  static int64_t CountWords(const TTextChunk& chunk);
  std::string SortKeyAt(const TView& view, size_t pos, size_t length, const TSortKey& key) const;
  // Packed TPageExtras of a hit.
  std::string PageExtrasAt(const TView& view, size_t pos, size_t length) const;

  // Chunk edges: contexts, horizons and keys reach across them as far as
  // reach_ units, as in the text read whole. The end of each chunk is
  // carried to the next one's scan for the hits near its start, and a hit
  // whose contexts would run past its chunk's end waits for the next one.
  // carry_ followed by the chunk's first `units` units (all when fewer).
  TView Window(const TTextChunk& chunk, size_t units);
  // Passes the waiting hits that the chunk completes, in order.
  void TakeWaiting(const TTextChunk& chunk);
  // Keeps the chunk's end, and what waiting hits need, for the next chunk.
  void Carry(const TTextChunk& chunk);

  const TConcordance& owner_;
  const TConcordanceOptions& options_;
  TCollections c_;
  std::vector<TWordState> states_;
  std::unique_ptr<TSearchAndDoEngine> engine_;
  std::unique_ptr<Search_engines::TAdditionalSearchAndDoEngine> context_engine_;
  TChunkResult* result_ = nullptr;  // of the chunk being scanned
  // Whether contexts are taken at all: not when only counting hits that
  // no word around them can rule out.
  const bool edges_;
  const size_t reach_;
  Unit_buffer::TUnitBuffer carry_;  // the end of the text before the chunk
  Unit_buffer::TUnitBuffer window_;
  size_t window_units_ = kNone;  // of the chunk in window_, kNone before it is made
  std::vector<TWaitingHit> waiting_;
  std::vector<bool> waits_;  // by search number: a hit of the word waits
  std::string pieces_[3];    // a recorded hit's left context, text and right context
};

TConcordance::TConcordance(const TConcordanceOptions& options,
                           const std::vector<TInputFile>& inputs, const TProblemSink& problems)
    : options_(options), inputs_(inputs), problems_(problems) {}

TConcordance::~TConcordance() = default;

// "~" marks a word to avoid only at the start of an alternative: inside a
// phrase it is sought as typed, which finds nothing and would pass unsaid.
void TConcordance::WarnOfAvoidingInPhrase(const std::u16string& typed) const {
  if (typed.find(u" ~") == std::u16string::npos) return;
  std::u16string own = typed;
  for (size_t p = own.find(u" ~"); p != std::u16string::npos; p = own.find(u" ~", p))
    own.replace(p, 1, u"/");
  problems_.Warn(u"\"" + typed + u"\": \"~\" inside a phrase is sought as typed; a word to " +
                 u"avoid is an alternative of its own: " + own);
}

bool TConcordance::Prepare(std::string& error) {
  typed_ = std::make_unique<TCollections>(options_);
  const int32_t count = typed_->words->Count();
  hits_.assign(size_t(count), 0);
  remaining_ = std::make_unique<std::atomic<int64_t>[]>(size_t(count));
  bool any = false;
  for (int32_t k = 0; k < count; ++k) {
    Wdef::TSearch_word_format_rec* rec = typed_->words->GetPtr(k);
    WarnOfAvoidingInPhrase(rec->typed_in_text);
    any = any || !typed_->avoided[size_t(k)];
    remaining_[size_t(k)] = options_.max_per_word > 0 ? options_.max_per_word : -1;
    // The quota as a saved search word carries it.
    rec->n_to_find = int32_t(std::clamp<int64_t>(options_.max_per_word, 0, INT32_MAX));
  }
  if (!any) {
    error = "nothing to search for in \"" + Platform::ToUtf8(options_.search) + "\"";
    return false;
  }
  kept_ = std::make_unique<THitList>(texts_, options_.sort_keys);
  scanners_.clear();
  scanners_.push_back(std::make_unique<TScanner>(*this));
  return true;
}

Search_engines::TSearchWordItems& TConcordance::SearchWords() { return *typed_->words; }

TSearchAndDoEngine* TConcordance::Engine() { return scanners_.front()->Engine(); }

void TConcordance::Run(const THitSink& sink) {
  const int32_t jobs = std::min<int32_t>(options_.corpus.jobs, int32_t(inputs_.size()));
  if (jobs <= 1) {
    totals_.texts = Corpus_reading::ReadInputs(
        inputs_, options_.corpus,
        [&](const TTextChunk& chunk) {
          TChunkResult result;
          scanners_.front()->Scan(chunk, result);
          Take(result, sink);
        },
        problems_, sink.around);
    return;
  }
  while (scanners_.size() <= size_t(jobs)) scanners_.push_back(std::make_unique<TScanner>(*this));
  totals_.texts = Corpus_reading::ReadInputsAtOnce(
      inputs_, options_.corpus, jobs,
      [&](int32_t worker, const TTextChunk& chunk) {
        auto result = std::make_unique<TChunkResult>();
        scanners_[size_t(worker)]->Scan(chunk, *result);
        return std::unique_ptr<Corpus_reading::TOutcome>(std::move(result));
      },
      [&](Corpus_reading::TOutcome& outcome) { Take(static_cast<TChunkResult&>(outcome), sink); },
      problems_, sink.around);
}

void TConcordance::Take(TChunkResult& result, const THitSink& sink) {
  totals_.words += result.words;
  if (size_t(result.file_index) >= totals_.text_words.size())
    totals_.text_words.resize(size_t(result.file_index) + 1);
  totals_.text_words[size_t(result.file_index)] += result.words;
  totals_.sentences += result.sentences;
  totals_.paragraphs += result.paragraphs;
  // A word's quota runs over the corpus: a chunk's hits count while its
  // earlier texts left some wanted.
  auto passes = [&](size_t k, int64_t n) {
    const int64_t left = remaining_[k].load(std::memory_order_relaxed);
    const int64_t taken = left < 0 ? n : std::min(n, left);
    if (left > 0) remaining_[k].store(left - taken, std::memory_order_relaxed);
    hits_[k] += taken;
    return taken;
  };
  if (options_.count_only) {
    for (size_t k = 0; k < result.found.size(); ++k)
      if (result.found[k] > 0) passes(k, result.found[k]);
    return;
  }
  for (const THit& hit : result.hits) {
    if (passes(size_t(hit.search_number), 1) == 0) continue;
    if (!Keeping()) {
      if (sink.hit) sink.hit(hit, result.texts);
      continue;
    }
    THit kept = hit;
    kept.text_at = texts_.Append(result.texts.Left(hit));
    texts_.Append(result.texts.HitText(hit));
    texts_.Append(result.texts.Right(hit));
    for (int k = 0; k < 3; ++k) texts_.Append(result.texts.Key(hit, k));
    texts_.Append(result.texts.PageExtras(hit));
    kept_->Add(std::make_unique<Concordance_hits::THitHolder>(kept));
  }
}

// Word beginnings: white space followed by anything else (the entry after
// the last unit is padding).
int64_t TConcordance::TScanner::CountWords(const TTextChunk& chunk) {
  const uint16_t* t = chunk.types();
  int64_t words = 0;
  size_t i = 0;
#ifdef __SSE2__
  const __m128i white = _mm_set1_epi16(int16_t(ba3::kMarkerBit | ba3::kWhiteSpaceMask));
  const __m128i zero = _mm_setzero_si128();
  auto white_lanes = [&](const uint16_t* p) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    return _mm_cmpgt_epi16(_mm_and_si128(v, white), zero);
  };
  // Each lane counts down by one per beginning; the lanes are summed before
  // any can overflow.
  while (i + 8 <= chunk.size) {
    __m128i lanes = zero;
    const size_t stop = std::min(chunk.size, i + 8 * 16384);
    for (; i + 8 <= stop; i += 8)
      lanes = _mm_add_epi16(lanes, _mm_andnot_si128(white_lanes(t + i + 1), white_lanes(t + i)));
    int16_t sums[8];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(sums), lanes);
    for (int16_t lane : sums) words -= lane;
  }
#endif
  for (; i < chunk.size; ++i) words += int(IsWhite(t[i])) & int(!IsWhite(t[i + 1]));  // no branch
  return words;
}

void TConcordance::TScanner::Scan(const TTextChunk& chunk, TChunkResult& result) {
  if (chunk.first) {
    for (size_t k = 0; k < states_.size(); ++k) {
      states_[k] = TWordState{};
      if (options_.max_per_word > 0) states_[k].remaining = options_.max_per_word;
    }
    carry_.Clear();
    waiting_.clear();
  }
  result.file_index = chunk.file_index;
  result.words = CountWords(chunk);
  result.sentences = chunk.markers[ba3::kSentenceStart];
  result.paragraphs = chunk.markers[ba3::kParagraphStart];
  result.found.assign(states_.size(), 0);
  result_ = &result;
  window_units_ = kNone;
  TakeWaiting(chunk);
  if (chunk.size == 0) {
    result_ = nullptr;
    return;
  }

  TSearchAndDoEngine& engine = *engine_;
  engine.SetBufferDetailsStart(chunk.types());
  engine.PrepareForConcordancing(
      chunk.file->name, chunk.units(), chunk.types(), nullptr, 0, int32_t(chunk.size), 0, false,
      [&](TSearchAndDoEngine*, const TSearchFound_Rec& found) { return OnHit(chunk, found); },
      nullptr);
  engine.SetArrayOfTagsFound(MarkersToCount(chunk));
  // The words sought in this chunk: a word whose quota earlier texts have
  // met is not.
  std::vector<Wdef::TSearch_word_format_rec*> recs;
  std::vector<int32_t> numbers;
  for (int32_t k = 0; k < c_.words->Count(); ++k) {
    TWordState& state = states_[size_t(k)];
    if (c_.avoided[size_t(k)] || state.remaining == 0 ||
        owner_.remaining_[size_t(k)].load(std::memory_order_relaxed) == 0)
      continue;
    Wdef::TSearch_word_format_rec* rec = c_.words->GetPtr(k);
    rec->n_to_find =
        state.remaining > 0 ? int32_t(std::min<int64_t>(state.remaining, INT32_MAX)) : 0;
    recs.push_back(rec);
    numbers.push_back(k);
  }
  // Words that have run over the same text so far stand at the same
  // statistics, and are sought together in one pass over the chunk.
  const bool together =
      recs.size() > 1 && std::all_of(numbers.begin(), numbers.end(), [&](int32_t k) {
        const TWordState& a = states_[size_t(numbers.front())];
        const TWordState& b = states_[size_t(k)];
        return a.stats == b.stats && a.in_heading == b.in_heading;
      });
  if (together && !Mykpsmall::StopRequested()) {
    const TWordState& first = states_[size_t(numbers.front())];
    engine.ThisFileChunk_Stats = first.stats;
    Wdef::Global_in_heading = first.in_heading;
    engine.SearchAndDoAll(recs, numbers);
    for (int32_t k : numbers) {
      states_[size_t(k)].stats = engine.ThisFileChunk_Stats;
      states_[size_t(k)].in_heading = Wdef::Global_in_heading;
    }
  }
  for (size_t i = 0; !together && i < recs.size() && !Mykpsmall::StopRequested(); ++i) {
    TWordState& state = states_[size_t(numbers[i])];
    engine.ThisFileChunk_Stats = state.stats;
    Wdef::Global_in_heading = state.in_heading;
    engine.SearchAndDo(recs[i], numbers[i]);
    state.stats = engine.ThisFileChunk_Stats;
    state.in_heading = Wdef::Global_in_heading;
  }
  Carry(chunk);
  result_ = nullptr;
  std::stable_sort(result.hits.begin(), result.hits.end(), [](const THit& a, const THit& b) {
    return Concordance_hits::ComparePositions(a, b) < 0;
  });
}

bool TConcordance::TScanner::OnHit(const TTextChunk& chunk, const TSearchFound_Rec& found) {
  const int32_t k = found.search_number;
  const size_t pos = size_t(found.hit_pos_in_characters);
  const size_t length = size_t(std::max(found.hit_characters, found.exact_hit_len));
  const size_t units = std::min(pos + length, chunk.size) - pos;
  if (!edges_) return Count(size_t(k));
  THit hit = HitAt(chunk, k, pos, units, found);
  // A hit whose contexts run past the chunk's end waits, and so do the
  // word's later hits, so that its quota is met in the order of the text.
  if (!chunk.last && (waits_[size_t(k)] || pos + units + reach_ > chunk.size)) {
    waits_[size_t(k)] = true;
    waiting_.push_back({hit, carry_.size() + pos, units});
    return false;
  }
  if (pos < reach_ && !carry_.empty())
    return Pass(chunk, Window(chunk, pos + units + reach_), hit, carry_.size() + pos, units);
  return Pass(chunk, ViewOf(chunk), hit, pos, units);
}

THit TConcordance::TScanner::HitAt(const TTextChunk& chunk, int32_t search_number, size_t pos,
                                   size_t length, const TSearchFound_Rec& found) {
  THit h;
  h.offset = chunk.OriginalOffset(pos);
  h.file_index = chunk.file_index;
  h.search_number = search_number;
  h.length = int32_t(chunk.text->OriginalOffset(pos + length) - chunk.text->OriginalOffset(pos));
  const Wdef::TSearchStatsRec& s = found.count_stats;
  h.word = s.number[Wdef::word_stats];
  h.sentence = s.number[Wdef::sentence_stats];
  h.sentence_word = s.position[Wdef::sentence_stats];
  h.paragraph = s.number[Wdef::paragraph_stats];
  h.heading = s.number[Wdef::heading_stats] >= 0 ? s.number[Wdef::heading_stats] + 1 : 0;
  h.section = s.number[Wdef::section_stats];
  return h;
}

bool TConcordance::TScanner::Pass(const TTextChunk& chunk, const TView& view, THit& hit, size_t at,
                                  size_t length) {
  const size_t k = size_t(hit.search_number);
  const size_t end = at + length;
  // A word to avoid rules out the hits it matches from the same start.
  size_t avoided = kNone;
  if (c_.avoid->Count() > 0 &&
      AnyWordIn(*c_.avoid, chunk, view, at, std::min(view.size, end + kAvoidReach), &avoided) &&
      avoided == at)
    return false;
  size_t context_at = kNone, context_length = 0;
  TBaseSearchItems* needed[2] = {c_.context.get(), c_.clause_context[k].get()};
  const bool horizon =
      c_.context->Count() > 0 || c_.exclusions->Count() > 0 || needed[1] != nullptr;
  if (horizon) {
    const size_t left = HorizonStart(view, at);
    const size_t right = HorizonEnd(view, end);
    for (TBaseSearchItems* items : needed) {
      if (items == nullptr || items->Count() == 0) continue;
      size_t where = kNone, len = 0;
      if (!AnyWordIn(*items, chunk, view, left, at, &where, &len) &&
          !AnyWordIn(*items, chunk, view, end, right, &where, &len))
        return false;
      if (context_at == kNone) {
        context_at = where;
        context_length = len;
      }
    }
    if (c_.exclusions->Count() > 0 && (AnyWordIn(*c_.exclusions, chunk, view, left, at) ||
                                       AnyWordIn(*c_.exclusions, chunk, view, end, right)))
      return false;
  }
  Count(k);
  if (!options_.count_only)
    RecordHit(view, hit, at, length, context_at == kNone ? -1 : int64_t(context_at),
              context_length);
  return true;
}

TView TConcordance::TScanner::Window(const TTextChunk& chunk, size_t units) {
  units = std::min(units, chunk.size);
  if (window_units_ == kNone || window_units_ < units) {
    // Made once for the hits near a chunk's start, wider when one needs it.
    units = std::max(units, std::min(chunk.size, 2 * reach_));
    window_.Clear();
    AppendUnits(window_, carry_.units(), carry_.types(), 0, carry_.size());
    AppendUnits(window_, chunk.units(), chunk.types(), 0, units);
    ba3::PadCharTypeArray(window_.types(), window_.size());
    window_units_ = units;
  }
  return {window_.units(), window_.types(), carry_.size() + window_units_};
}

void TConcordance::TScanner::TakeWaiting(const TTextChunk& chunk) {
  waits_.assign(states_.size(), false);
  if (waiting_.empty()) return;
  std::vector<TWaitingHit> waiting;
  waiting.swap(waiting_);
  for (TWaitingHit& w : waiting) {
    const size_t k = size_t(w.hit.search_number);
    const size_t reached = w.at + w.units + reach_;  // in carry_ and the chunk
    if (!chunk.last && (waits_[k] || reached > carry_.size() + chunk.size)) {
      waits_[k] = true;  // the chunk is too short: on to the next one
      waiting_.push_back(w);
      continue;
    }
    if (states_[k].remaining == 0) continue;  // the text's quota is met
    const size_t units = reached > carry_.size() ? reached - carry_.size() : 0;
    Pass(chunk, Window(chunk, units), w.hit, w.at, w.units);
  }
}

void TConcordance::TScanner::Carry(const TTextChunk& chunk) {
  if (!edges_ || chunk.last) {
    carry_.Clear();
    waiting_.clear();
    return;
  }
  // Positions in carry_ followed by the chunk; what is kept starts at `from`.
  const size_t total = carry_.size() + chunk.size;
  size_t from = total - std::min(total, reach_);
  for (const TWaitingHit& w : waiting_) from = std::min(from, w.at - std::min(w.at, reach_));
  if (from >= carry_.size()) {
    const size_t in_chunk = from - carry_.size();
    carry_.Clear();
    AppendUnits(carry_, chunk.units(), chunk.types(), in_chunk, chunk.size);
  } else {
    carry_.DropFront(from);
    AppendUnits(carry_, chunk.units(), chunk.types(), 0, chunk.size);
  }
  for (TWaitingHit& w : waiting_) w.at -= from;
}

bool TConcordance::TScanner::AnyWordIn(TBaseSearchItems& items, const TTextChunk& chunk,
                                       const TView& view, size_t from, size_t to, size_t* where,
                                       size_t* length) {
  if (from >= to) return false;
  TSearchAndDoEngine& e = *context_engine_;
  size_t first = kNone, first_length = 0;
  e.SetBufferDetailsStart(view.types);
  e.PrepareForConcordancing(
      chunk.file->name, view.units + from, view.types + from, view.types + to, 0,
      int32_t(to - from), 0, false,
      [&](TSearchAndDoEngine* sender, const TSearchFound_Rec& f) {
        const size_t at = from + size_t(f.hit_pos_in_characters);
        if (at < first) {
          first = at;
          first_length = size_t(f.hit_characters);
        }
        sender->FoundEnough();
        return true;
      },
      nullptr);
  e.SetArrayOfTagsFound(MarkersToCount(chunk));
  // The context search must not disturb the main search's heading state.
  const bool in_heading = Wdef::Global_in_heading;
  for (int32_t i = 0; i < items.Count(); ++i) {
    Wdef::TSearch_word_format_rec* rec = items.GetPtr(i);
    if (rec == nullptr) continue;
    rec->n_to_find = 1;
    e.ClearChunkTextStats();
    e.SearchAndDo(rec, i);
  }
  Wdef::Global_in_heading = in_heading;
  if (first == kNone) return false;
  if (where != nullptr) *where = first;
  if (length != nullptr) *length = first_length;
  return true;
}

size_t TConcordance::TScanner::HorizonStart(const TView& view, size_t start) const {
  size_t from = start, to = start;
  for (int32_t k = options_.horizon_left; k > 0; --k)
    if (TokenBefore(view, start, k, from, to)) return from;
  return start;
}

size_t TConcordance::TScanner::HorizonEnd(const TView& view, size_t end) const {
  size_t from = end, to = end;
  for (int32_t k = options_.horizon_right; k > 0; --k)
    if (TokenFrom(view, end, k, from, to)) return to;
  return end;
}

void TConcordance::TScanner::RecordHit(const TView& view, THit& h, size_t pos, size_t length,
                                       int64_t context_at, size_t context_length) {
  const char16_t* units = view.units;
  const uint16_t* types = view.types;
  const size_t left_start = Text_display::StartForColumns(units, types, pos, options_.side_columns);
  const size_t right_end =
      Text_display::EndForColumns(units, types, view.size, pos + length, options_.side_columns);
  const size_t bounds[4] = {left_start, pos, pos + length, right_end};
  for (int i = 0; i < 3; ++i) {
    pieces_[i].clear();
    Text_display::AppendShownUtf8(units, types, bounds[i], bounds[i + 1], pieces_[i]);
  }
  pieces_[0].erase(0, std::min(pieces_[0].find_first_not_of(' '), pieces_[0].size()));
  if (context_at >= 0)
    PlaceContextWord(view, h, left_start, pos, length, right_end, size_t(context_at),
                     context_length);
  THitTexts& texts = result_->texts;
  h.text_at = texts.Append(pieces_[0]);
  for (int i = 0; i < 3; ++i) {
    if (i > 0) texts.Append(pieces_[i]);
    h.sizes[i] = uint32_t(pieces_[i].size());
  }
  if (Keeping()) {
    for (size_t i = 0; i < options_.sort_keys.size(); ++i) {
      const std::string text = SortKeyAt(view, pos, length, options_.sort_keys[i]);
      texts.Append(text);
      h.sizes[3 + i] = uint32_t(text.size());
    }
    if (options_.page_extras) {
      const std::string extras = PageExtrasAt(view, pos, length);
      texts.Append(extras);
      h.sizes[6] = uint32_t(extras.size());
    }
  }
  for (uint32_t size : h.sizes) result_->text_bytes += size;
  result_->hits.push_back(h);
}

void TConcordance::TScanner::PlaceContextWord(const TView& view, THit& h, size_t left_start,
                                              size_t pos, size_t length, size_t right_end,
                                              size_t at, size_t context_length) const {
  auto shown = [&](size_t from, size_t to) {
    std::u16string out;
    Text_display::AppendShown(view.units, view.types, from, to, out);
    return out;
  };
  auto without_leading_spaces = [](std::u16string text) {
    return text.erase(0, std::min(text.find_first_not_of(u' '), text.size()));
  };
  if (at < pos && at >= left_start) {
    h.context_start = int32_t(without_leading_spaces(shown(left_start, at)).size());
  } else if (at >= pos + length && at < right_end) {
    h.context_start = int32_t(without_leading_spaces(shown(left_start, pos)).size() +
                              shown(pos, pos + length).size() + shown(pos + length, at).size());
  }
  h.context_length = int32_t(shown(at, std::min(at + context_length, view.size)).size());
}

std::string TConcordance::TScanner::SortKeyAt(const TView& view, size_t pos, size_t length,
                                              const TSortKey& key) const {
  std::string text;
  size_t from = 0, to = 0;
  const uint32_t lcid = options_.corpus.lcid;
  if (key.kind == TSortKey::kHit) {
    text = KeyOf(view, pos, pos + length, lcid);
  } else if (key.kind == TSortKey::kLeft && TokenBefore(view, pos, key.word, from, to)) {
    text = KeyOf(view, from, to, lcid);
  } else if (key.kind == TSortKey::kRight && TokenFrom(view, pos + length, key.word, from, to)) {
    text = KeyOf(view, from, to, lcid);
  }
  text.resize(std::min<size_t>(text.size(), UINT16_MAX));
  return text;
}

std::string TConcordance::TScanner::PageExtrasAt(const TView& view, size_t pos,
                                                 size_t length) const {
  Concordance_hits::TPageExtras extras;
  for (int32_t k = 0; k < Concordance_hits::TPageExtras::kKeys; ++k) {
    const int32_t word = k - 3;  // L3 .. hit .. R3
    const TSortKey key{word < 0 ? TSortKey::kLeft : (word == 0 ? TSortKey::kHit : TSortKey::kRight),
                       word < 0 ? -word : word, false};
    extras.keys[size_t(k)] = SortKeyAt(view, pos, length, key);
  }
  // The sentence as far as its markers (or the text) go, and no further
  // than kSentenceReach units on either side.
  const uint16_t* t = view.types;
  auto starts_sentence = [&](size_t p) {
    const uint16_t code = t[p] & ba3::kMarkerCodeMask;
    return (t[p] & ba3::kMarkerBit) != 0 &&
           (code == ba3::kSentenceStart || code == ba3::kParagraphStart);
  };
  size_t start = pos;
  while (start > 0 && pos - start < kSentenceReach && !starts_sentence(start - 1)) --start;
  size_t end = std::min(pos + length, view.size);
  while (end < view.size && end - pos < kSentenceReach && !starts_sentence(end)) ++end;
  std::u16string before, after;
  Text_display::AppendShown(view.units, t, start, pos, before);
  Text_display::AppendShown(view.units, t, std::min(pos + length, view.size), end, after);
  if (start > 0 && !starts_sentence(start - 1)) before.insert(0, u"\u2026");
  if (end < view.size && !starts_sentence(end)) after += u"\u2026";
  extras.before = Platform::ToUtf8(before);
  extras.after = Platform::ToUtf8(after);
  return Concordance_hits::PackPageExtras(extras);
}

std::vector<TConcordance::TWordCount> TConcordance::Counts() const {
  std::vector<TWordCount> counts;
  // A typed line stores its alternatives from the last to the first.
  for (int32_t k = typed_->words->Count() - 1; k >= 0; --k)
    if (!typed_->avoided[size_t(k)])
      counts.push_back({typed_->words->GetSWR(k).typed_in_text, hits_[size_t(k)]});
  return counts;
}

int64_t TConcordance::TotalHits() const {
  int64_t total = 0;
  for (int64_t hits : hits_) total += hits;
  return total;
}

std::vector<std::u16string> TConcordance::SearchWordTexts() const {
  std::vector<std::u16string> texts;
  for (int32_t k = 0; k < typed_->words->Count(); ++k)
    texts.push_back(typed_->words->GetSWR(k).typed_in_text);
  return texts;
}

}  // namespace Concordance
