/*
 * Keeps string lists whose entries carry a number or record in an attached holder object, plus a
 * stream-persisted list, a search-word list read from text files, and a file list that stores each
 * folder once. Holders are fetched through a type-checked lookup, so a wrong index or an object of
 * another type gives a zero default rather than a crash. Every sort goes through CustomSort with a
 * comparator that reads the holders back and chains a tie-breaking key with ThenBy. In the file
 * list, folders_ and folder_numbers_ are filled together by FolderNumber, and each file holder
 * stores the folders_ index it got there.
 */
#include "containers/Useful_classes_string_lists.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "environment/Mykpsmall.h"
#include "platform/Case_mapping.h"
#include "platform/File_system.h"
#include "platform/Number_conversions.h"
#include "platform/Unicode_strings.h"
#include "search/Useful_classes_search_flags.h"

namespace Useful_classes {

namespace {

// Gives nullptr for an index outside 0..Count()-1 or when the attached object is not a Holder
// (dynamic_cast). Entries made by AddOrIncOne carry a T2LongintList, so T2LongIntHolder lookups on
// them come back null.
template <typename Holder>
Holder* AttachedHolder(const Platform::TStringList& list, int32_t index) {
  if (index < 0 || index >= list.Count()) return nullptr;
  return dynamic_cast<Holder*>(list.Objects(index));
}

// Ascending on the first key, then the second; each a comparison result.
int32_t ThenBy(int32_t first, int32_t second) { return first != 0 ? first : second; }

}  // namespace

// TIndexCheckStringlist

void TIndexCheckStringlist::ReverseTheSort() {
  // A sorted list is returned unchanged rather than having its kept order disturbed.
  if (Sorted()) return;
  // Swaps each entry with its mirror while i is still below it: with 5 entries it swaps (0,4) and
  // (1,3) and leaves 2 in place; with 0 or 1 entries nothing runs.
  for (int32_t i = 0; i < Count() - 1 - i; ++i) Exchange(i, Count() - 1 - i);
}

// TStringListWithALongint

int32_t TStringListWithALongint::AddOne(std::u16string S, int32_t m) {
  // The list was built owning its objects, so this holder is freed along with its entry.
  return AddObject(std::move(S), new TLongIntHolder(m));
}

int32_t TStringListWithALongint::GetOne(int32_t index) const {
  const TLongIntHolder* h = AttachedHolder<TLongIntHolder>(*this, index);
  // A bad index and a stored 0 give the same result.
  return h != nullptr ? h->data : 0;
}

void TStringListWithALongint::SetOne(int32_t index, int32_t value) {
  if (TLongIntHolder* h = AttachedHolder<TLongIntHolder>(*this, index)) h->data = value;
}

int32_t TStringListWithALongint::HighestFrequency() const {
  int32_t highest = 0;
  // Starts from 0, so the -1 that SetTextStr gives unparsed lines never raises the result.
  for (int32_t i = 0; i < Count(); ++i) highest = std::max(highest, GetOne(i));
  return highest;
}

void TStringListWithALongint::SortOnFreq() {
  CustomSort([](TStringList& list, int32_t i, int32_t j) {
    // The cast holds because CustomSort hands this same list back as list.
    auto& self = static_cast<TStringListWithALongint&>(list);
    // Passing j before i reverses the ascending comparison, giving the descending order.
    return CompareLongints(self.GetOne(j), self.GetOne(i));
  });
}

void TStringListWithALongint::SetTextStr(std::u16string_view text) {
  Clear();
  for (std::u16string_view line : SplitText(text)) {
    const size_t tab = line.find(u'\t');
    int32_t value;
    // tab >= 1 rejects a leading tab: "cat\t5" adds "cat" with 5, while "\t5" and "cat\tx" are
    // each added whole, tab included, with -1.
    if (tab != std::u16string_view::npos && tab >= 1 &&
        Platform::TryStrToInt(line.substr(tab + 1), value)) {
      AddOne(std::u16string(line.substr(0, tab)), value);
    } else {
      AddOne(std::u16string(line), -1);
    }
  }
}

// TStringListWithASingle

int32_t TStringListWithASingle::AddOne(std::u16string S, float m) {
  return AddObject(std::move(S), new TSingleHolder(m));
}

float TStringListWithASingle::GetOne(int32_t index) const {
  const TSingleHolder* h = AttachedHolder<TSingleHolder>(*this, index);
  return h != nullptr ? h->data : 0.0f;
}

void TStringListWithASingle::SetOne(int32_t index, float value) {
  if (TSingleHolder* h = AttachedHolder<TSingleHolder>(*this, index)) h->data = value;
}

void TStringListWithASingle::SortOnFreq() {
  CustomSort([](TStringList& list, int32_t i, int32_t j) {
    auto& self = static_cast<TStringListWithASingle&>(list);
    // j before i for descending, as in the long-integer list.
    return CompareSingles(self.GetOne(j), self.GetOne(i));
  });
}

// TStringListWithIntAndSingle

int32_t TStringListWithIntAndSingle::AddOne(std::u16string S, const TIntegerAndSingleRec& m) {
  return AddObject(std::move(S), new TIntegerAndSingleHolder(m));
}

TIntegerAndSingleRec TStringListWithIntAndSingle::GetOne(int32_t index) const {
  const auto* h = AttachedHolder<TIntegerAndSingleHolder>(*this, index);
  return h != nullptr ? h->data : TIntegerAndSingleRec{};
}

void TStringListWithIntAndSingle::SetOne(int32_t index, const TIntegerAndSingleRec& rec) {
  if (auto* h = AttachedHolder<TIntegerAndSingleHolder>(*this, index)) h->data = rec;
}

void TStringListWithIntAndSingle::SortOnInt(bool ascending) {
  CustomSort([ascending](TStringList& list, int32_t i, int32_t j) {
    auto& self = static_cast<TStringListWithIntAndSingle&>(list);
    const TIntegerAndSingleRec a = self.GetOne(i), b = self.GetOne(j);
    // The negated second key orders s descending within equal int_: (2, 0.5) against (2, 0.9)
    // compares as positive, so the 0.9 entry comes first. Negating c for descending flips both
    // keys.
    const int32_t c = ThenBy(CompareLongints(a.int_, b.int_), -CompareSingles(a.s, b.s));
    return ascending ? c : -c;
  });
}

void TStringListWithIntAndSingle::SortOnSingle(bool ascending) {
  CustomSort([ascending](TStringList& list, int32_t i, int32_t j) {
    auto& self = static_cast<TStringListWithIntAndSingle&>(list);
    const TIntegerAndSingleRec a = self.GetOne(i), b = self.GetOne(j);
    const int32_t c = ThenBy(CompareSingles(a.s, b.s), -CompareLongints(a.int_, b.int_));
    return ascending ? c : -c;
  });
}

void TStringListWithIntAndSingle::SortOnStrings(bool ascending) {
  CustomSort([ascending](TStringList& list, int32_t i, int32_t j) {
    auto& self = static_cast<TStringListWithIntAndSingle&>(list);
    const int32_t c = ThenBy(Compare2Strings(self.Get(i), self.Get(j)),
                             CompareSingles(self.GetOne(i).s, self.GetOne(j).s));
    // Flipping the sign when ascending is true gives the string order the header states for each
    // value.
    return ascending ? -c : c;  // true gives the descending order
  });
}

// TStringListWith2LongintList

T2LongIntHolder* TStringListWith2LongintList::HolderOf(int32_t index) const {
  return AttachedHolder<T2LongIntHolder>(*this, index);
}

int32_t TStringListWith2LongintList::AddOne(std::u16string S, const T2_longint_rec& m) {
  return AddObject(std::move(S), new T2LongIntHolder(m));
}

int32_t TStringListWith2LongintList::AddOrIncOne(std::u16string S, const T2_longint_rec& m) {
  int32_t index = IndexOf(S);
  // A new entry gets a T2LongintList, not a T2LongIntHolder, so GetOne, SetOne and SortOnFreq read
  // it as a zeroed record.
  if (index < 0) index = AddObject(std::move(S), new T2LongintList());
  // If the existing entry was made by AddOne, the cast fails and m is dropped, but the index is
  // still returned.
  if (auto* list = AttachedHolder<T2LongintList>(*this, index)) list->AddOne(m);
  return index;
}

T2_longint_rec TStringListWith2LongintList::GetOne(int32_t index) const {
  const T2LongIntHolder* h = HolderOf(index);
  return h != nullptr ? h->data : T2_longint_rec{};
}

void TStringListWith2LongintList::SetOne(int32_t index, const T2_longint_rec& rec) {
  if (T2LongIntHolder* h = HolderOf(index)) h->data = rec;
}

void TStringListWith2LongintList::AddToOneFreq(int32_t index, int32_t freq, uint8_t which) {
  T2LongIntHolder* h = HolderOf(index);
  if (h == nullptr) return;
  // Any which other than t2_long1 selects long0.
  int32_t& field = which == t2_long1 ? h->data.long1 : h->data.long0;
  field = WrappingAdd(field, freq);
}

int32_t TStringListWith2LongintList::Repeateds(uint8_t which) const {
  int32_t n = 0;
  for (int32_t i = 0; i < Count(); ++i) {
    const T2_longint_rec r = GetOne(i);
    // Strictly above 1, so entries counted only once are left out.
    if ((which == t2_long1 ? r.long1 : r.long0) > 1) ++n;
  }
  return n;
}

void TStringListWith2LongintList::SortOnFreq() {
  CustomSort([](TStringList& list, int32_t i, int32_t j) {
    auto& self = static_cast<TStringListWith2LongintList&>(list);
    const T2_longint_rec a = self.GetOne(i), b = self.GetOne(j);
    // b before a makes long0 descending, and a before b makes long1 ascending among equal long0.
    return ThenBy(CompareLongints(b.long0, a.long0), CompareLongints(a.long1, b.long1));
  });
}

// TStringListWithFreqPointers

void TStringListWithFreqPointers::SortOnFreq() {
  CustomSort([](TStringList& list, int32_t i, int32_t j) {
    // Reading the integer slot j before i gives frequency descending; equal frequencies fall back
    // to the strings.
    return ThenBy(CompareLongints(list.ObjectAsInteger(j), list.ObjectAsInteger(i)),
                  Compare2Strings(list.Get(i), list.Get(j)));
  });
}

// TMySaveStringList

void TMySaveStringList::SaveToStream(Platform::TStream& stream) {
  const int32_t n = Count();
  // The count is written first, so LoadFromStream knows how many entries follow.
  stream.WriteBuffer(&n, 4);
  for (int32_t i = 0; i < n; ++i) {
    // The slot goes before each string only under the flag, which is why a load with the other
    // flag setting misreads every entry.
    if (save_Objects_too_) {
      const int32_t value = ObjectAsInteger(i);
      stream.WriteBuffer(&value, 4);
    }
    WriteAString(stream, Get(i));
  }
}

void TMySaveStringList::LoadFromStream(Platform::TStream& stream) {
  int32_t n;
  // A zero or negative count reads no entries.
  stream.ReadBuffer(&n, 4);
  for (int32_t i = 0; i < n; ++i) {
    int32_t value = 0;
    // Without saved slots, each loaded entry gets 0 in its integer slot.
    if (save_Objects_too_) stream.ReadBuffer(&value, 4);
    bool complete;
    // global_string_safety_limit bounds the length read; complete is false when the stream ends
    // inside the string.
    std::u16string s = ReadAString(stream, global_string_safety_limit, complete);
    if (!complete) throw Platform::EReadError();
    // Appends; entries already in the list and those read before an error stay.
    AddObjectAsInteger(std::move(s), value);
  }
}

// Search-word markers and key=value items

std::u16string SWStringPlusFlags(std::u16string_view S, TMySearchFlags flags) {
  std::u16string out;
  // Example: "cat" with only myCaseIsSensitive becomes "*cat*", then "==*cat*==".
  if (!flags.Contains(My_types::myLeftBounded)) out += u'*';
  out += S;
  if (!flags.Contains(My_types::myRightBounded)) out += u'*';
  if (flags.Contains(My_types::myCaseIsSensitive)) out = u"==" + out + u"==";
  return out;
}

std::u16string KeyOfKeyPlusValue(std::u16string_view S) {
  const size_t eq = S.find(u'=');
  // Without "=" the key is empty, not the whole string: " Cat = 3" gives "Cat", and "Cat" gives
  // "".
  return eq == std::u16string_view::npos ? std::u16string() : TrimmedOfWhiteSpace(S.substr(0, eq));
}

int32_t ValueOfKeyPlusValue(std::u16string_view S) {
  const size_t eq = S.find(u'=');
  int32_t value = 0;
  // Zero covers both a missing "=" and a value that is not an integer: "x=abc" gives 0.
  if (eq == std::u16string_view::npos ||
      !Platform::TryStrToInt(TrimmedOfWhiteSpace(S.substr(eq + 1)), value))
    return 0;
  return value;
}

// TSimpleSearchlist

TSimpleSearchSettings DefaultSimpleSearchSettings() { return {1000, 200}; }

int32_t TSimpleSearchlist::AddOne(const TSimpleSearch_rec& r) {
  return Add(std::make_unique<TSimpleSearchHolder>(r));
}

int32_t TSimpleSearchlist::AddAll(const TSimpleSearchlist& other) {
  // The settings are replaced, not merged.
  Settings = other.Settings;
  const int32_t n = other.Count();  // fixed first: other may be this list
  // Each record is copied through GetAValue, so the two lists never share holders.
  for (int32_t i = 0; i < n; ++i) AddOne(other.GetAValue(i));
  return n;
}

TSimpleSearch_rec TSimpleSearchlist::GetAValue(int32_t index) const {
  const TSimpleSearchHolder* h = Items(index);
  return h != nullptr ? h->data : TSimpleSearch_rec{};
}

std::u16string TSimpleSearchlist::GetATypedInSW(int32_t index) const {
  const TSimpleSearchHolder* h = Items(index);
  // Rebuilds the typed form from the stored word and its flags.
  return h != nullptr ? SWStringPlusFlags(h->data.seek, h->data.flags) : std::u16string();
}

std::u16string TSimpleSearchlist::AsText(std::u16string_view separator) const {
  std::u16string text;
  for (int32_t i = 0; i < Count(); ++i) {
    // The separator goes only between words; an empty list gives empty text.
    if (i > 0) text += separator;
    text += Items(i)->data.seek;
  }
  return text;
}

namespace {

// The items of a line: ended by " -> " or ",", whichever comes first, the
// last by the end of the line; each trimmed.
std::vector<std::u16string> ItemsOfLine(std::u16string_view line) {
  static constexpr std::u16string_view kArrow = u" -> ";
  std::vector<std::u16string> items;
  size_t start = 0;
  while (true) {
    const size_t arrow = line.find(kArrow, start);
    const size_t comma = line.find(u',', start);
    // With neither separator found, both finds are npos, so min is npos and the rest of the line
    // becomes the last item.
    const size_t end = std::min(arrow, comma);
    if (end == std::u16string_view::npos) {
      items.push_back(TrimmedOfWhiteSpace(line.substr(start)));
      return items;
    }
    // A trailing comma yields a final empty item: "a," gives "a" and "".
    items.push_back(TrimmedOfWhiteSpace(line.substr(start, end - start)));
    // Skips the four-unit arrow or the single comma, whichever ended the item: "a, b -> c" gives
    // "a", "b", "c".
    start = end + (end == arrow ? kArrow.size() : 1);
  }
}

}  // namespace

bool TSimpleSearchlist::LoadFromFile(const std::u16string& f, bool require_equals_sign) {
  Clear();
  std::error_code error;
  // The error_code overload reports failure instead of throwing; the list has already been
  // cleared, so false leaves it empty.
  if (!std::filesystem::is_regular_file(Platform::ToUtf8(f), error)) return false;
  Platform::TStringList lines;
  lines.LoadFromFile(f);
  for (int32_t i = 0; i < lines.Count(); ++i) {
    Mykpsmall::MyYieldProcess();
    const std::u16string& line = lines.Get(i);
    // The empty test runs first, so front() is never called on an empty line. The comment markers
    // are checked on the untrimmed line, so "  ; x" is not skipped.
    if (TrimmedOfWhiteSpace(line).empty() || line.front() == u';' || line.starts_with(u"//"))
      continue;
    for (const std::u16string& item : ItemsOfLine(line)) {
      TSimpleSearch_rec r;
      // With require_equals_sign, an item without "=" gets an empty word.
      r.seek = require_equals_sign ? Platform::ToUpper(KeyOfKeyPlusValue(item)) : item;
      r.flags = FlagsFromSW(r.seek);
      // Flags are taken before the upper-casing, so a case-sensitive word keeps its case.
      if (!r.flags.Contains(My_types::myCaseIsSensitive)) r.seek = Platform::ToUpper(r.seek);
      // A missing "=n", 0 or a negative number gives 1.
      r.n_wanted = std::max(1, ValueOfKeyPlusValue(item));
      AddOne(r);
    }
  }
  return true;
}

// TMySimpleSearchRecHolderStringlist

TMySimpleSearchRecHolder* TMySimpleSearchRecHolderStringlist::HolderOf(int32_t index) const {
  return AttachedHolder<TMySimpleSearchRecHolder>(*this, index);
}

const std::u16string& TMySimpleSearchRecHolderStringlist::Get(int32_t index) const {
  // A static empty string is needed because the result is a reference.
  static const std::u16string kEmpty;
  if (!IndexAssignedOK(index)) return kEmpty;
  const TMySimpleSearchRecHolder* h = HolderOf(index);
  // The holder's ShortName is preferred, and the base string is used only when no holder is
  // attached.
  return h != nullptr ? h->data.ShortName : TIndexCheckStringlist::Get(index);
}

int32_t TMySimpleSearchRecHolderStringlist::GetAFolderNumber(int32_t index) const {
  const TMySimpleSearchRecHolder* h = HolderOf(index);
  // A bad index gives 0, the same as folder number 0.
  return h != nullptr ? h->data.folder_number : 0;
}

TMySimpleSearchRec TMySimpleSearchRecHolderStringlist::GetASimpleSearchRec(int32_t index) const {
  const TMySimpleSearchRecHolder* h = HolderOf(index);
  return h != nullptr ? h->data : TMySimpleSearchRec{};
}

// TFolderEfficientFileStringlist

TFolderEfficientFileStringlist::TFolderEfficientFileStringlist() {
  folders_.SetCaseSensitive(true);
}

// All three are cleared together, so no map entry points past the end of folders_.
void TFolderEfficientFileStringlist::Clear() {
  files_.Clear();
  folders_.Clear();
  folder_numbers_.clear();
}

int32_t TFolderEfficientFileStringlist::FolderIndex(std::u16string_view folder) const {
  const auto it = folder_numbers_.find(std::u16string(folder));
  return it == folder_numbers_.end() ? -1 : it->second;
}

int32_t TFolderEfficientFileStringlist::FolderNumber(std::u16string_view folder) {
  int32_t number = FolderIndex(folder);
  if (number < 0) {
    // A folder's number is its index in folders_, stored in the map straight after.
    number = folders_.Add(std::u16string(folder));
    folder_numbers_.emplace(folder, number);
  }
  return number;
}

int32_t TFolderEfficientFileStringlist::AddOne(std::u16string_view full) {
  TMySimpleSearchRec rec;
  rec.ShortName = Platform::ExtractFileName(full);
  return AddOne(FolderNumber(Platform::ExtractFilePath(full)), std::move(rec));
}

int32_t TFolderEfficientFileStringlist::AddOne(std::u16string_view afolder,
                                               TMySimpleSearchRec file_info) {
  // An empty folder stays empty instead of becoming a bare delimiter; adding the delimiter lets
  // "a/b" and "a/b/" share one number.
  const std::u16string folder =
      afolder.empty() ? std::u16string() : Platform::IncludeTrailingPathDelimiter(afolder);
  return AddOne(FolderNumber(folder), std::move(file_info));
}

int32_t TFolderEfficientFileStringlist::AddOne(int32_t known_foldernum,
                                               TMySimpleSearchRec file_info) {
  // The number is not checked here; GetFullFilename drops an out-of-range folder and returns the
  // short name alone.
  file_info.folder_number = known_foldernum;
  // The name is copied before file_info is moved into the holder.
  std::u16string name = file_info.ShortName;
  return files_.AddObject(std::move(name), new TMySimpleSearchRecHolder(std::move(file_info)));
}

std::u16string TFolderEfficientFileStringlist::GetFullFilename(int32_t index) const {
  const TMySimpleSearchRecHolder* h = files_.HolderOf(index);
  if (h == nullptr) return {};
  const int32_t folder = h->data.folder_number;
  std::u16string full;
  // An out-of-range number or an empty folder leaves only the short name.
  if (folder >= 0 && folder < folders_.Count() && !folders_.Get(folder).empty())
    full = Platform::IncludeTrailingPathDelimiter(folders_.Get(folder));
  return full + h->data.ShortName;
}

void TFolderEfficientFileStringlist::SetFullFilename(int32_t index, std::u16string_view S) {
  TMySimpleSearchRecHolder* h = files_.HolderOf(index);
  if (h == nullptr) return;
  // May add a new folder; the old folder stays in folders_ even if no file uses it any more.
  h->data.folder_number = FolderNumber(Platform::ExtractFilePath(S));
  h->data.ShortName = Platform::ExtractFileName(S);
  // Keeps the entry's string equal to its holder's ShortName.
  files_.Put(index, h->data.ShortName);
}

std::unique_ptr<Platform::TStringList> TFolderEfficientFileStringlist::GetAsStringlist() const {
  auto list = std::make_unique<Platform::TStringList>();
  for (int32_t i = 0; i < Count(); ++i) list->Add(GetFullFilename(i));
  return list;
}

TMySimpleSearchRec TFolderEfficientFileStringlist::GetASimpleSearchRec(int32_t index) const {
  return files_.GetASimpleSearchRec(index);
}

// Folders stay behind, so folder numbers held by other entries remain valid.
void TFolderEfficientFileStringlist::Delete(int32_t index) { files_.Delete(index); }

int32_t TFolderEfficientFileStringlist::IndexOf(std::u16string_view S) const {
  const int32_t folder = FolderIndex(Platform::ExtractFilePath(S));
  // An unknown folder returns -1 before scanning any files.
  if (folder < 0) return -1;
  const std::u16string name = Platform::ExtractFileName(S);
  // Linear scan; the first entry matching both folder number and name wins.
  for (int32_t i = 0; i < Count(); ++i) {
    const TMySimpleSearchRecHolder* h = files_.HolderOf(i);
    if (h != nullptr && h->data.folder_number == folder && h->data.ShortName == name) return i;
  }
  return -1;
}

namespace {

int32_t CompareOn(TMySimpleSearchRecSort how, const TMySimpleSearchRec& a,
                  const TMySimpleSearchRec& b) {
  // ss_none, and any value not listed, compares as a tie.
  switch (how) {
    case Basic_types::ss_date:
      return CompareDates(a.DateTime, b.DateTime);
    case Basic_types::ss_size:
      return CompareLongints(a.Size, b.Size);
    case Basic_types::ss_folder:
      return CompareLongints(a.folder_number, b.folder_number);
    case Basic_types::ss_shortname:
      return Compare2Strings(a.ShortName, b.ShortName);
    case Basic_types::ss_none:
      break;
  }
  return 0;
}

}  // namespace

void TFolderEfficientFileStringlist::DoASort(TMySimpleSearchRecSort how1,
                                             TMySimpleSearchRecSort how2, bool ascending) {
  // The criteria are recorded even when no sort follows.
  sort_1_ = how1;
  sort_2_ = how2;
  // With ss_none nothing changes, not even the reversal that ascending = false would apply.
  if (how1 == Basic_types::ss_none) return;
  const TMySimpleSearchRecSort secondary = how2 == how1 ? Basic_types::ss_none : how2;
  files_.CustomSort([how1, secondary](Platform::TStringList& list, int32_t i, int32_t j) {
    const auto& files = static_cast<TMySimpleSearchRecHolderStringlist&>(list);
    const TMySimpleSearchRec* a = &files.HolderOf(i)->data;
    const TMySimpleSearchRec* b = &files.HolderOf(j)->data;
    return ThenBy(CompareOn(how1, *a, *b), CompareOn(secondary, *a, *b));
  });
  // Reversing the sorted whole turns both keys around at once.
  if (!ascending) files_.ReverseTheSort();
}

}  // namespace Useful_classes
