/*
 * Implements the search-word collections and the way the hit list compares hits. TSWList owns its
 * holders through a vector of unique pointers and moves them by rotation or by a full reordering.
 * TBaseSearchItems keeps its words there and finds them through a map from typed text to index. An
 * append keeps that map current while it is valid; any step that may shift indices or change a
 * typed text marks it stale, and the next lookup rebuilds it. Adding always goes through the
 * virtual fAddedSearchWordsIndices, so the TSearchWordItems override also governs the
 * AddedSearchWords overloads, stream reading and file loading.
 */
#include "search/Search_engines_collections.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "containers/Useful_classes_base.h"
#include "environment/Logging_utilities.h"
#include "environment/Mykpsmall.h"
#include "messages/Generalruntime1const.h"
#include "platform/Number_conversions.h"
#include "search/Search_engines_engine.h"
#include "search/Search_parsing.h"
#include "search/Useful_classes_search_flags.h"

namespace Search_engines {

namespace {

// s with every run of spaces reduced to one space.
std::u16string SpacesReduced(const std::u16string& s) {
  std::u16string out;
  out.reserve(s.size());
  // A space is kept only when the previous kept character is not a space, so "a   b" becomes "a b"
  // and leading spaces shrink to one rather than vanish.
  for (char16_t c : s)
    if (c != u' ' || out.empty() || out.back() != u' ') out.push_back(c);
  return out;
}

void LogParsed(const std::u16string& alternative, const std::u16string& search_text) {
  if (!Logging_utilities::keeping_log) return;
  // Each log line pairs the alternative as typed with its parsed search text.
  Logging_utilities::AddToLogFile(u"\"" + alternative + u"\" = \"" + search_text + u"\"", true);
}

}  // namespace

// TSWList.

TSWHolder* TSWList::Items(int32_t index) const {
  return index >= 0 && index < Count() ? items_[size_t(index)].get() : nullptr;
}

int32_t TSWList::Add(std::unique_ptr<TSWHolder> holder) {
  items_.push_back(std::move(holder));
  return Count() - 1;
}

void TSWList::Delete(int32_t index) {
  if (index >= 0 && index < Count()) items_.erase(items_.begin() + index);
}

void TSWList::Move(int32_t current_index, int32_t new_index) {
  if (current_index < 0 || current_index >= Count() || new_index < 0 || new_index >= Count())
    return;
  auto first = items_.begin();
  // Moving a word earlier shifts the words between one place right: Move(3, 1) on [a,b,c,d] gives
  // [a,d,b,c]; Move(1, 3) gives [a,c,d,b].
  if (current_index > new_index)
    std::rotate(first + new_index, first + current_index, first + current_index + 1);
  else
    std::rotate(first + current_index, first + current_index + 1, first + new_index + 1);
}

void TSWList::Reorder(const std::vector<int32_t>& order) {
  std::vector<std::unique_ptr<TSWHolder>> moved;
  moved.reserve(items_.size());
  // Each source slot is moved out once, so order must name every index exactly once; the emptied
  // old pointers are dropped when items_ is replaced.
  for (int32_t from : order) moved.push_back(std::move(items_[size_t(from)]));
  items_ = std::move(moved);
}

void TSWList::Clear() { items_.clear(); }

// TBaseSearchItems: creation.

TBaseSearchItems::TBaseSearchItems() = default;

TBaseSearchItems::TBaseSearchItems(const Wdef::TIgnore_tag_type& Aignore_tags, uint32_t AnLCID,
                                   bool aSplit_SWs_at_slashes)
    : ignore_tags(Aignore_tags), fLCID(AnLCID), fSplitting_at_slashes(aSplit_SWs_at_slashes) {}

TBaseSearchItems::~TBaseSearchItems() = default;

// Adding words.

std::vector<TSearch_word_format_rec> TBaseSearchItems::ParsedAlternatives(
    const std::u16string& s) const {
  std::vector<std::u16string> alternatives =
      Search_parsing::SplitSWList(SpacesReduced(s), fSplitting_at_slashes);
  std::vector<TSearch_word_format_rec> parsed;
  // Walking the alternatives backwards produces the last-to-first order that every caller's
  // indices follow.
  for (auto it = alternatives.rbegin(); it != alternatives.rend(); ++it) {
    TSearch_word_format_rec rec;
    if (fFormatPreChecked)
      Search_parsing::UnParsed_SearchWord(*it, rec);
    else
      Search_parsing::Parsed_SearchWord(ignore_tags, *it, rec);
    LogParsed(*it, rec.search_text);
    // An alternative that parses to empty search text gives no record, so it gets no index either.
    if (!rec.search_text.empty()) parsed.push_back(std::move(rec));
  }
  return parsed;
}

std::vector<int32_t> TBaseSearchItems::fAddedSearchWordsIndices(const std::u16string& s) {
  std::vector<int32_t> indices;
  for (const TSearch_word_format_rec& rec : ParsedAlternatives(s)) {
    // The lookup uses the parsed record's typed text. After an append the map is valid, so
    // "cat/cat" finds its first copy and returns [0, 0].
    const int32_t found = TypeInIndexOf(rec.typed_in_text);
    indices.push_back(found >= 0 ? found : AppendWord(rec));
  }
  return indices;
}

std::vector<int32_t> TBaseSearchItems::AddedSearchWords(const std::u16string& s) {
  return fAddedSearchWordsIndices(s);
}

std::vector<int32_t> TBaseSearchItems::AddedSearchWords(const std::u16string& s, int16_t Language) {
  std::vector<int32_t> indices = fAddedSearchWordsIndices(s);
  // The language is also set on words that were stored already and only found again.
  for (int32_t i : indices) SetLanguage(i, Language);
  return indices;
}

std::vector<int32_t> TBaseSearchItems::AddedSearchWords(const std::u16string& s, bool auto_lemma) {
  std::vector<int32_t> indices = fAddedSearchWordsIndices(s);
  for (int32_t i : indices) SetAutoLemmaAdded(i, auto_lemma);
  return indices;
}

std::vector<int32_t> TBaseSearchItems::AddedSearchWords(const std::u16string& s,
                                                        int32_t max_to_get) {
  std::vector<int32_t> indices = fAddedSearchWordsIndices(s);
  for (int32_t i : indices) SetNToFind(i, max_to_get);
  return indices;
}

int32_t TBaseSearchItems::AddOneSW(const TSearch_word_format_rec& anItem) {
  return AppendWord(anItem);
}

int32_t TBaseSearchItems::EnsureContains(const TSearch_word_format_rec& arec) {
  // IndexOf also requires an equal Langnum, so a typed text that is stored under another language
  // is appended a second time.
  const int32_t found = IndexOf(arec);
  return found >= 0 ? found : AddOneSW(arec);
}

std::vector<int32_t> TBaseSearchItems::InsertSearchWordsAtTop(const std::u16string& s,
                                                              bool use_any_lemmas) {
  // The TSearchWordItems override returns nothing when s as a whole is stored, so the branch below
  // still finds that word and moves it.
  std::vector<int32_t> added = AddedSearchWords(s, use_any_lemmas);
  // A collection that adds nothing for a typed text it holds already still
  // brings that word to the top.
  if (added.empty()) {
    const int32_t stored = TypeInIndexOf(s);
    if (stored < 0) return added;
    SetAutoLemmaAdded(stored, use_any_lemmas);
    added.push_back(stored);
  }
  // Example: words [a,b,c] with added [2] give order [2,0,1] and new_position [1,2,0], so the
  // result is [0].
  std::vector<int32_t> order;  // order[new position] = old index
  std::vector<int32_t> new_position(size_t(Count()), -1);
  for (int32_t old : added) {
    // Repeated indices, as "cat/cat" yields, are skipped so that order stays a permutation, as
    // Reorder requires.
    if (new_position[size_t(old)] >= 0) continue;
    new_position[size_t(old)] = int32_t(order.size());
    order.push_back(old);
  }
  // The words not added follow in their old relative order.
  for (int32_t old = 0; old < Count(); ++old) {
    if (new_position[size_t(old)] >= 0) continue;
    new_position[size_t(old)] = int32_t(order.size());
    order.push_back(old);
  }
  fSearchWordList.Reorder(order);
  // Reordering changes every index, so the typed-text map is marked stale.
  WordsMoved();
  std::vector<int32_t> result;
  for (int32_t old : added) result.push_back(new_position[size_t(old)]);
  return result;
}

int32_t TBaseSearchItems::AppendWord(const TSearch_word_format_rec& rec) {
  const int32_t index = fSearchWordList.Add(std::make_unique<TSWHolder>(rec));
  // While the map is stale it is left alone and rebuilt on the next lookup; emplace keeps an
  // existing entry, so a repeated typed text still maps to its first index.
  if (index_valid_) typed_index_.emplace(rec.typed_in_text, index);
  return index;
}

// Finding.

void TBaseSearchItems::RebuildIndex() {
  typed_index_.clear();
  // Ascending order plus emplace's keep-first rule makes each typed text map to its lowest index.
  for (int32_t i = 0; i < Count(); ++i)
    typed_index_.emplace(fSearchWordList.Items(i)->data.typed_in_text, i);
  index_valid_ = true;
}

int32_t TBaseSearchItems::TypeInIndexOf(std::u16string_view s) {
  // Every lookup yields to the host first, including lookups made inside adding loops.
  Mykpsmall::MyYieldProcess();
  if (!index_valid_) RebuildIndex();
  // The map is keyed on std::u16string, so each lookup builds a temporary copy of s.
  const auto found = typed_index_.find(std::u16string(s));
  return found != typed_index_.end() ? found->second : -1;
}

int32_t TBaseSearchItems::IndexOf(const TSearch_word_format_rec& s) {
  const int32_t found = TypeInIndexOf(s.typed_in_text);
  // A typed-text match with a different Langnum counts as not found.
  return found >= 0 && Word(found)->Langnum == s.Langnum ? found : -1;
}

std::unique_ptr<Platform::TStringList> TBaseSearchItems::TypeInParts(
    const std::u16string& s) const {
  auto parts = std::make_unique<Platform::TStringList>();
  for (std::u16string& part : Search_parsing::SplitSWList(SpacesReduced(s), fSplitting_at_slashes))
    parts->Add(std::move(part));
  return parts;
}

// Per word.

const TSearch_word_format_rec* TBaseSearchItems::Word(int32_t i) const {
  const TSWHolder* holder = fSearchWordList.Items(i);
  return holder != nullptr ? &holder->data : nullptr;
}

TSearch_word_format_rec* TBaseSearchItems::Word(int32_t i) {
  TSWHolder* holder = fSearchWordList.Items(i);
  return holder != nullptr ? &holder->data : nullptr;
}

TSearch_word_format_rec TBaseSearchItems::GetSWR(int32_t i) const {
  const TSearch_word_format_rec* w = Word(i);
  return w != nullptr ? *w : TSearch_word_format_rec{};
}

void TBaseSearchItems::PutSWR(int32_t i, const TSearch_word_format_rec& rec) {
  if (TSearch_word_format_rec* w = Word(i)) {
    *w = rec;
    // The new record may carry another typed text, so the map is marked stale; the field setters
    // below leave it valid because they never touch typed_in_text.
    WordsMoved();
  }
}

TSearch_word_format_rec* TBaseSearchItems::GetPtr(int32_t i) {
  TSearch_word_format_rec* w = Word(i);
  // The caller may change typed_in_text through the pointer, so handing one out marks the map
  // stale even when it is only read.
  if (w != nullptr) WordsMoved();
  return w;
}

My_types::TMySearchFlags TBaseSearchItems::GetAFlag(int32_t i) const {
  const TSearch_word_format_rec* w = Word(i);
  return w != nullptr ? w->flags : My_types::TMySearchFlags{};
}

void TBaseSearchItems::SetAFlag(int32_t i, My_types::TMySearchFlags flags) {
  if (TSearch_word_format_rec* w = Word(i)) w->flags = flags;
}

bool TBaseSearchItems::GetAutoLemmaAdded(int32_t i) const {
  const TSearch_word_format_rec* w = Word(i);
  return w != nullptr && w->auto_lemma_added;
}

void TBaseSearchItems::SetAutoLemmaAdded(int32_t i, bool b) {
  if (TSearch_word_format_rec* w = Word(i)) w->auto_lemma_added = b;
}

int32_t TBaseSearchItems::GetHitsFound(int32_t i) const {
  const TSearch_word_format_rec* w = Word(i);
  return w != nullptr ? w->hits_found : 0;
}

void TBaseSearchItems::SetHitsFound(int32_t i, int32_t n) {
  if (TSearch_word_format_rec* w = Word(i)) w->hits_found = n;
}

int16_t TBaseSearchItems::GetLanguage(int32_t i) const {
  const TSearch_word_format_rec* w = Word(i);
  return w != nullptr ? w->Langnum : int16_t{0};
}

void TBaseSearchItems::SetLanguage(int32_t i, int16_t lang) {
  if (TSearch_word_format_rec* w = Word(i)) w->Langnum = lang;
}

int32_t TBaseSearchItems::GetNToFind(int32_t i) const {
  const TSearch_word_format_rec* w = Word(i);
  return w != nullptr ? w->n_to_find : 0;
}

void TBaseSearchItems::SetNToFind(int32_t i, int32_t n) {
  if (TSearch_word_format_rec* w = Word(i)) w->n_to_find = n;
}

bool TBaseSearchItems::GetSearchFound(int32_t i) const {
  const TSearch_word_format_rec* w = Word(i);
  return w != nullptr && w->achou_suficiente;
}

void TBaseSearchItems::SetSearchFound(int32_t i, bool b) {
  if (TSearch_word_format_rec* w = Word(i)) w->achou_suficiente = b;
}

int32_t TBaseSearchItems::GetSpacesInSW(int32_t i) const {
  const TSearch_word_format_rec* w = Word(i);
  return w != nullptr ? w->spaces_in_sw : 0;
}

// The whole list.

void TBaseSearchItems::Clear() {
  fSearchWordList.Clear();
  fPlainSWS.Clear();
  typed_index_.clear();
  // An empty list has an empty map, which counts as valid. fCurrentSearch and the other settings
  // are kept.
  index_valid_ = true;
  fFrom_a_file = false;
}

void TBaseSearchItems::ClearOne(int32_t n) {
  if (Word(n) == nullptr) return;
  fSearchWordList.Delete(n);
  // Later words shift down by one, so their map entries are out of date.
  WordsMoved();
}

void TBaseSearchItems::MoveToTop(int32_t old_index) {
  // Index 0 is already at the top; other values outside the range are ignored.
  if (old_index <= 0 || old_index >= Count()) return;
  fSearchWordList.Move(old_index, 0);
  WordsMoved();
}

void TBaseSearchItems::IncrementHits(int32_t n) {
  if (TSearch_word_format_rec* w = Word(n)) ++w->hits_found;
}

void TBaseSearchItems::ClearHits() {
  // Within 0..Count-1, Word never returns nullptr, so this loop and the ones below dereference it
  // directly.
  for (int32_t i = 0; i < Count(); ++i) Word(i)->hits_found = 0;
}

void TBaseSearchItems::SetHits(const std::vector<int32_t>& a) {
  const int32_t n = std::min(Count(), int32_t(a.size()));
  // Only the common prefix is set: 3 words and 5 values set words 0 to 2; with 5 words and 3
  // values, words 3 and 4 keep their counts.
  for (int32_t i = 0; i < n; ++i) Word(i)->hits_found = a[size_t(i)];
}

int64_t TBaseSearchItems::TotalHits() const {
  int64_t total = 0;
  // The sum is 64-bit so that many large per-word counts cannot overflow an int32.
  for (int32_t i = 0; i < Count(); ++i) total += Word(i)->hits_found;
  return total;
}

TSearch_word_format_rec_Array TBaseSearchItems::CopyOfArrayOFSWItems(
    const std::vector<int32_t>& from) const {
  TSearch_word_format_rec_Array copies;
  copies.reserve(from.size());
  // GetSWR turns a bad index into a default record, so the result always has from.size() entries.
  for (int32_t i : from) copies.push_back(GetSWR(i));
  return copies;
}

std::u16string TBaseSearchItems::AllTypedSearchWordsAsOne(bool abbreviated) const {
  constexpr int32_t kAbbreviatedCount = 10;
  // With 12 words and abbreviated set, words 0 to 9 are joined with "/", followed by a space and
  // the catalogue's VTEtc string.
  const int32_t shown = abbreviated ? std::min(Count(), kAbbreviatedCount) : Count();
  std::u16string joined;
  for (int32_t i = 0; i < shown; ++i) {
    if (i > 0) joined += u'/';
    joined += Word(i)->typed_in_text;
  }
  if (shown < Count())
    joined += u" " + Message_catalogue::LoadResString(Generalruntime1const::VTEtc);
  return joined;
}

Useful_classes::TSimpleSearchlist& TBaseSearchItems::ComputePlainSearchWords() {
  // The list is rebuilt from scratch on every call, PlainSearchWordsComputed included.
  fPlainSWS.Clear();
  for (int32_t i = 0; i < Count(); ++i) {
    Useful_classes::TSimpleSearch_rec plain;
    plain.seek = Word(i)->typed_in_text;
    plain.n_wanted = 1;
    plain.flags = Useful_classes::FlagsFromSW(plain.seek);
    fPlainSWS.AddOne(plain);
  }
  return fPlainSWS;
}

// Persistence.

bool TBaseSearchItems::SaveToStream(Platform::TStream& Stream) const {
  try {
    // The count comes first; the words follow as typed text, hits and language joined by tabs, so
    // word "cat" with 3 hits and language 2 is stored as "cat\t3\t2".
    if (!Platform::WriteValue(Stream, Count())) return false;
    for (int32_t i = 0; i < Count(); ++i) {
      const TSearch_word_format_rec& w = *Word(i);
      Useful_classes::WriteAString(Stream, w.typed_in_text + u"\t" +
                                               Platform::IntToStr(w.hits_found) + u"\t" +
                                               Platform::IntToStr(w.Langnum));
    }
    return true;
  } catch (...) {
    return false;
  }
}

bool TBaseSearchItems::ReadFromStream(Platform::TStream& Stream) {
  try {
    int32_t count = 0;
    if (!Platform::ReadValue(Stream, count)) return false;
    // A count of zero or less skips the loop and returns true having added nothing.
    for (int32_t i = 0; i < count; ++i) {
      bool complete = false;
      const std::u16string stored =
          Useful_classes::ReadAString(Stream, Useful_classes::global_string_safety_limit, complete);
      // A short string ends the read with false; words added from earlier strings stay in the
      // list.
      if (!complete) return false;
      AddStoredWord(stored);
    }
    return true;
  } catch (...) {
    return false;
  }
}

void TBaseSearchItems::AddStoredWord(const std::u16string& stored) {
  // "cat\t3\t2" gives first_tab 3, second_tab 5, hits "3" and language "2".
  const size_t first_tab = stored.find(u'\t');
  int32_t hits = -1;
  int32_t language = -1;
  // Without both tabs, hits and language stay -1 and are not applied, and the whole string is
  // treated as typed text.
  if (first_tab != std::u16string::npos) {
    const size_t second_tab = stored.find(u'\t', first_tab + 1);
    if (second_tab != std::u16string::npos) {
      const std::u16string_view view(stored);
      Platform::TryStrToInt(view.substr(first_tab + 1, second_tab - first_tab - 1), hits);
      // A language above INT16_MAX is dropped rather than truncated to int16.
      if (!Platform::TryStrToInt(view.substr(second_tab + 1), language) || language > INT16_MAX)
        language = -1;
    }
  }
  // substr(0, npos) takes the whole string when there is no tab. A typed text is split again here,
  // so one stored string can give several words, and each gets the same hits and language.
  for (int32_t i : fAddedSearchWordsIndices(stored.substr(0, first_tab))) {
    if (hits >= 0) SetHitsFound(i, hits);
    if (language >= 0) SetLanguage(i, int16_t(language));
  }
}

bool TBaseSearchItems::SaveToFile(const std::u16string& Filename) const {
  Platform::TStringList lines;
  for (int32_t i = 0; i < Count(); ++i) lines.Add(Word(i)->typed_in_text);
  lines.SetEncoding(Platform::TTextEncoding::kUtf16LE);
  lines.SaveToFile(Filename);
  return true;
}

bool TBaseSearchItems::LoadFromFile(const std::u16string& Filename, int32_t n_wanted) {
  Platform::TStringList lines;
  // The file is read before anything is cleared, so a read that raises leaves the list as it was.
  lines.LoadFromFile(Filename);
  // fPlainSWS is not cleared here, unlike in Clear.
  fSearchWordList.Clear();
  typed_index_.clear();
  index_valid_ = true;
  bool added = false;
  for (int32_t i = 0; i < lines.Count(); ++i) {
    const std::u16string& line = lines.Strings(i);
    // n_wanted is int32_t, so this picks the max_to_get overload and sets n_to_find on every word
    // the line gives.
    if (!line.empty() && !AddedSearchWords(line, n_wanted).empty()) added = true;
  }
  // A file that adds nothing leaves FromAFile false, even after an earlier load set it.
  fFrom_a_file = added;
  return added;
}

// TSearchWordItems.

TSearchWordItems::~TSearchWordItems() = default;

std::vector<int32_t> TSearchWordItems::fAddedSearchWordsIndices(const std::u16string& s) {
  // The whole of s is checked before it is split, so a stored "cat" makes AddedSearchWords("cat")
  // return nothing.
  if (TypeInIndexOf(s) >= 0) return {};
  std::vector<int32_t> indices = TBaseSearchItems::fAddedSearchWordsIndices(s);
  // Word 0 is checked after the additions, and the context collection and engine are made only
  // once. The check also overwrites HasAnyContextWords.
  if (!indices.empty() && GetHasContextWord(0) && !ftempCWItems && !ftempEngine) {
    // The context collection gets this list's tags and LCID, with splitting at slashes turned on.
    ftempCWItems = std::make_unique<TContextWordItems>(ignore_tags, fLCID, true);
    ftempEngine = std::make_unique<TSearchAndDoEngine>(false, true, fLCID, nullptr);
  }
  return indices;
}

bool TSearchWordItems::GetHasContextWord(int32_t i) {
  const TSearch_word_format_rec* w = Word(i);
  // Every call overwrites the flag with the answer for word i alone, so it reflects only the last
  // word asked about.
  HasAnyContextWords = w != nullptr && w->has_file_based_context_word;
  return HasAnyContextWords;
}

// TSearchFoundList.

namespace {

int64_t HitOffset(const TSearchFound_Rec& r) {
  // Both pointers are cast to char so the difference counts bytes, whatever the buffer's character
  // width.
  return static_cast<const char*>(r.where_hit_started) -
         static_cast<const char*>(r.start_of_memory);
}

}  // namespace

void TSearchFoundList::SetBase(TSearchFoundHolder* P, int32_t /*SortVar*/) {
  // SortVar is ignored: this list sorts on one key, and only the base's offset is cached.
  base_int = HitOffset(P->fData);
}

int32_t TSearchFoundList::Compare(const TSearchFoundHolder* a) const {
  const int64_t offset = HitOffset(a->fData);
  // A base at offset 100 and a at 40 give 1; a at 150 gives -1.
  if (offset == base_int) return 0;
  return base_int < offset ? -1 : 1;
}

}  // namespace Search_engines
