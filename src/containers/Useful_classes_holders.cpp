/*
 * Implements the record lists of the suite on top of TUsefulBaseList. Each list class fixes its
 * holder class through HolderClass, reaches its holders through HolderAt, and turns typed calls
 * into the base's add, insert, sort and key search. Keyed lists keep the base's default-order flag
 * accurate: SortAscendingDefault sets it after sorting, and every insert or rewrite goes through
 * NoteChangedAt, which can only clear it. Find therefore stays binary only while the items are
 * known to be ascending. Alongside are string comparisons (code-unit order, and locale-aware order
 * through shared ICU collators chosen by my_default_sort), record swaps, an even split of a byte
 * total, and stream forms for the holders that carry strings.
 */
#include "containers/Useful_classes_holders.h"

#include <unicode/ucol.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <utility>

#include "platform/Code_pages.h"
#include "platform/Unicode_strings.h"

namespace Useful_classes {

// Collation flags that LCIDStringComparison hands to CollatorFor; only the case, non-space and
// symbol bits matter there, and 0 leaves the collator at its default strength.
uint32_t my_default_sort = 0;

// Comparisons

int32_t Compare2Strings(std::u16string_view a, std::u16string_view b) {
  // Ordinal order of UTF-16 code units, reduced to its sign through Sign3.
  const int c = a.compare(b);
  return Sign3(c<0, c> 0);
}

// Null counts as the empty string. The result is the difference of the first unequal code units,
// not just a sign: "ab" against "ac" gives 'b' minus 'c', which is -1, and "a" against "ab" gives
// 0 minus 'b', which is -98.
int32_t CrudeStringComparison(const char16_t* a, const char16_t* b) {
  if (a == nullptr) a = u"";
  if (b == nullptr) b = u"";
  while (*a != 0 && *a == *b) {
    ++a;
    ++b;
  }
  return static_cast<int32_t>(*a) - static_cast<int32_t>(*b);
}

namespace {

// Collators by locale and flags, made once each; ICU collators are safe to
// share for comparing.
UCollator* CollatorFor(uint32_t locale, uint32_t flags) {
  // Flags are masked to these bits before they become part of the cache key, so calls that differ
  // only in other bits share one collator.
  constexpr uint32_t kIgnoreCase = 0x1 | 0x10;
  constexpr uint32_t kIgnoreNonSpace = 0x2 | 0x20;
  constexpr uint32_t kIgnoreSymbols = 0x4;
  flags &= kIgnoreCase | kIgnoreNonSpace | kIgnoreSymbols;
  struct Closer {
    void operator()(UCollator* c) const { ucol_close(c); }
  };
  // The mutex guards the map on every call. A map node never moves, and no entry is erased, so a
  // returned pointer stays usable for later calls.
  static std::mutex mutex;
  static std::map<std::pair<uint32_t, uint32_t>, std::unique_ptr<UCollator, Closer>> collators;
  std::lock_guard<std::mutex> lock(mutex);
  // operator[] makes an empty slot on a first call; if both opens below fail, it stays empty and
  // the next call for that key tries again.
  auto& slot = collators[{locale, flags}];
  if (slot) return slot.get();
  UErrorCode status = U_ZERO_ERROR;
  // An unknown or failing locale falls back to a collator opened with an empty locale name.
  slot.reset(ucol_open(Platform::LocaleNameOfLcid(locale).c_str(), &status));
  if (U_FAILURE(status) || !slot) {
    status = U_ZERO_ERROR;
    slot.reset(ucol_open("", &status));
  }
  if (!slot) return nullptr;
  // Primary strength alone ignores both accents and case, so the case level is turned back on
  // unless case is ignored too; secondary strength ignores case but keeps accents.
  if (flags & kIgnoreNonSpace) {
    // Accents ignored; case still counts unless ignored too.
    ucol_setStrength(slot.get(), UCOL_PRIMARY);
    if (!(flags & kIgnoreCase)) ucol_setAttribute(slot.get(), UCOL_CASE_LEVEL, UCOL_ON, &status);
  } else if (flags & kIgnoreCase) {
    ucol_setStrength(slot.get(), UCOL_SECONDARY);
  }
  // Shifted alternate handling makes ICU pass over punctuation and symbols at the levels in use.
  if (flags & kIgnoreSymbols)
    ucol_setAttribute(slot.get(), UCOL_ALTERNATE_HANDLING, UCOL_SHIFTED, &status);
  return slot.get();
}

}  // namespace

int32_t LCIDStringComparison(std::u16string_view a, std::u16string_view b, uint32_t locale) {
  // my_default_sort is read on every call, so changing it switches collators for later
  // comparisons; when no collator could be opened, the result falls back to code-unit order.
  UCollator* collator = CollatorFor(locale, my_default_sort);
  if (collator == nullptr) return Compare2Strings(a, b);
  // ICU is given each view's length rather than a terminator, so embedded zeros take part in the
  // comparison.
  const UCollationResult r = ucol_strcoll(collator, a.data(), static_cast<int32_t>(a.size()),
                                          b.data(), static_cast<int32_t>(b.size()));
  return Sign3(r == UCOL_LESS, r == UCOL_GREATER);
}

int32_t ComparePWidechar(uint32_t locale, const char16_t* a, const char16_t* b) {
  // Null pointers compare as empty strings.
  return LCIDStringComparison(a == nullptr ? u"" : a, b == nullptr ? u"" : b, locale);
}

int32_t ComparePAnsichar(uint32_t locale, const char* a, const char* b) {
  // A locale with no ANSI code page (0) uses Platform::CP_ACP instead; both strings are converted
  // to UTF-16 and then collated like wide strings.
  const uint32_t code_page = Platform::AnsiCodePageOfLcid(locale);
  const uint32_t used = code_page == 0 ? Platform::CP_ACP : code_page;
  return LCIDStringComparison(Platform::CodePageToUtf16(used, a == nullptr ? "" : a),
                              Platform::CodePageToUtf16(used, b == nullptr ? "" : b), locale);
}

// Record exchanges

void ExchangeTwoDoubleCardinalRecs(Tdouble_cardinal_rec& a, Tdouble_cardinal_rec& b) {
  // Each exchange swaps two records whole, all fields at once.
  std::swap(a, b);
}
void ExchangeTwoDoubleLongintRecs(T2_longint_rec& a, T2_longint_rec& b) { std::swap(a, b); }
void ExchangeTwoSmallAndLongRecs(TSmall_and_long_rec& a, TSmall_and_long_rec& b) {
  std::swap(a, b);
}
void ExchangeTwoPointerAnd2CardinalsRecs(TPointerAnd2CardinalsRec& a, TPointerAnd2CardinalsRec& b) {
  std::swap(a, b);
}
void ExchangeTwoIndexAndPointerRecs(TIndexAndPointerRec& a, TIndexAndPointerRec& b) {
  std::swap(a, b);
}

// Splits total into n cumulative boundaries, the i-th being (i+1) times total/n rounded, with the
// step held in single precision. Example: total 10 and n 3 give step 3.3333333f and boundaries 3,
// 7 and 10. An n below 1 gives an empty vector, and a negative total makes every boundary 0.
std::vector<int64_t> ComputedByteDivisions(int64_t total, int32_t n) {
  std::vector<int64_t> divisions;
  if (n < 1) return divisions;
  const float step = static_cast<float>(static_cast<long double>(total) / n);
  divisions.reserve(static_cast<size_t>(n));
  // The single-precision step can carry the last boundaries past the total
  // (beyond int64 for the largest); they stop at it, never below 0.
  const long double last = std::max<long double>(total, 0);
  for (int32_t i = 0; i < n; ++i) {
    const long double boundary = static_cast<long double>(i + 1) * step;
    // llrint rounds under the current rounding mode, to nearest by default; the clamp keeps its
    // argument within int64 range.
    divisions.push_back(std::llrint(std::clamp(boundary, 0.0L, last)));
  }
  return divisions;
}

// Holders with strings

bool TStringColumnAndColourHolder::ReadFromStream(Platform::TStream& Stream) {
  // Form: column and colour as two int32, then the string. A short read of the ints returns false
  // before anything is assigned; a string read that ends early or raises leaves the ints already
  // stored.
  int32_t ints[2];
  if (Stream.Read(ints, sizeof ints) != sizeof ints) return false;
  data.column_number = ints[0];
  data.background_colour = ints[1];
  try {
    bool complete;
    data.s = ReadAString(Stream, global_string_safety_limit, complete);
    // False when the stream ended inside the string, though s already holds the zero-padded text.
    return complete;
  } catch (const Platform::Exception&) {
    return false;
  }
}

// Writes the same form. A short write of the ints gives false before the string, and any
// Platform::Exception from WriteAString becomes false after the ints were written.
bool TStringColumnAndColourHolder::SaveToStream(Platform::TStream& Stream) {
  const int32_t ints[2] = {data.column_number, data.background_colour};
  if (Stream.Write(ints, sizeof ints) != sizeof ints) return false;
  try {
    return WriteAString(Stream, data.s);
  } catch (const Platform::Exception&) {
    return false;
  }
}

// Form: int1 and int2 as int32, then s1 and s2. complete2 starts false, so an incomplete s1 skips
// s2 and gives false. An EFileReadError from ReadAString is not caught here and reaches the
// caller.
bool T2StringsAnd2IntegersHolder::ReadFromStream(Platform::TStream& Stream) {
  int32_t ints[2];
  if (Stream.Read(ints, sizeof ints) != sizeof ints) return false;
  data.int1 = ints[0];
  data.int2 = ints[1];
  bool complete1, complete2 = false;
  data.s1 = ReadAString(Stream, global_string_safety_limit, complete1);
  if (complete1) data.s2 = ReadAString(Stream, global_string_safety_limit, complete2);
  return complete2;
}

bool T2StringsAnd2IntegersHolder::SaveToStream(Platform::TStream& Stream) {
  const int32_t ints[2] = {data.int1, data.int2};
  if (Stream.Write(ints, sizeof ints) != sizeof ints) return false;
  try {
    // s2 is written only when s1 was; only Platform::EStreamError is turned into false.
    return WriteAString(Stream, data.s1) && WriteAString(Stream, data.s2);
  } catch (const Platform::EStreamError&) {
    return false;
  }
}

// Sort callbacks

namespace {
// Unchecked downcast: it holds because Add and Insert check each holder against the list's class.
template <typename Holder>
const auto& DataOf(const TUsefulBaseListObject* h) {
  return static_cast<const Holder*>(h)->data;
}
}  // namespace

// Sort callbacks take holders, not indices, so they can be handed to Sort or SortItems; each
// compares one field of the record.
int32_t SortLongints(const TUsefulBaseListObject* a, const TUsefulBaseListObject* b) {
  return CompareLongints(DataOf<TLongIntHolder>(a), DataOf<TLongIntHolder>(b));
}
int32_t SortCardinals(const TUsefulBaseListObject* a, const TUsefulBaseListObject* b) {
  return CompareCardinals(DataOf<TCardinalHolder>(a), DataOf<TCardinalHolder>(b));
}
int32_t SortInt64s(const TUsefulBaseListObject* a, const TUsefulBaseListObject* b) {
  return CompareInt64s(DataOf<TInt64Holder>(a), DataOf<TInt64Holder>(b));
}
int32_t SortSingles(const TUsefulBaseListObject* a, const TUsefulBaseListObject* b) {
  return CompareSingles(DataOf<TSingleHolder>(a), DataOf<TSingleHolder>(b));
}
int32_t SortIntegerAnd3CardinalsFreq(const TUsefulBaseListObject* a,
                                     const TUsefulBaseListObject* b) {
  return CompareIntAnd3CardinalsFreq(DataOf<TIntegerAnd3CardinalsHolder>(a),
                                     DataOf<TIntegerAnd3CardinalsHolder>(b));
}

// TKeyedList

bool TKeyedList::CheckDefaultOrder() const {
  // Empty and one-item lists count as ordered, and equal neighbours are allowed; one pass over all
  // adjacent pairs.
  for (int32_t i = 1; i < Count(); ++i)
    if (!DefaultKeysInOrder(i - 1, i)) return false;
  return true;
}

// Only ever clears the flag, by checking both neighbours after an insert or rewrite at index.
// Example: in [1, 5, 9] with item 1 rewritten to 10, the check 10 <= 9 fails and the list leaves
// default order, so later finds go linear.
void TKeyedList::NoteChangedAt(int32_t index) {
  if (!InDefaultOrder()) return;
  const bool in_order = (index == 0 || DefaultKeysInOrder(index - 1, index)) &&
                        (index + 1 >= Count() || DefaultKeysInOrder(index, index + 1));
  SetInDefaultOrder(in_order);
}

int32_t TKeyedList::InsertKeyed(int32_t index, std::unique_ptr<TUsefulBaseListObject> holder) {
  // Out-of-range positions are clamped, -3 becoming 0 and Count()+5 becoming Count(); the clamped
  // index is returned.
  index = std::clamp(index, 0, Count());
  InsertHolder(index, std::move(holder));
  NoteChangedAt(index);
  return index;
}

// TVTLongintList

TVTLongintList::TVTLongintList() : TKeyedList(HolderClass<TLongIntHolder>(4)) {}

// An unassigned index reads as -1, so an empty slot compares as -1.
int32_t TVTLongintList::GetAValue(int32_t index) const {
  const TLongIntHolder* h = HolderAt<TLongIntHolder>(index);
  return h != nullptr ? h->data : -1;
}

bool TVTLongintList::DefaultKeysInOrder(int32_t i, int32_t j) const {
  return GetAValue(i) <= GetAValue(j);
}

int32_t TVTLongintList::ComparedValues(int32_t Index1, int32_t Index2) const {
  return CompareLongints(GetAValue(Index1), GetAValue(Index2));
}

int32_t TVTLongintList::Find(int32_t S) {
  // Binary only while the list is both sorted and in default order; otherwise a linear scan from
  // 0.
  return FindByKey([&](int32_t i) { return CompareLongints(GetAValue(i), S); });
}

int32_t TVTLongintList::IndexOf(int32_t item) { return Find(item); }

// Deletes only the match found; with duplicates, binary search may land on any one of them.
bool TVTLongintList::FindAndFree(int32_t S) {
  const int32_t found = Find(S);
  if (found >= 0) Delete(found);
  return found >= 0;
}

// Inserts at the insertion point, which keeps an ordered list ordered. In [2, 4, 6], adding 5 ends
// the search at index 2 (6 > 5) and inserts there, giving [2, 4, 5, 6]. In an unordered list it
// appends.
int32_t TVTLongintList::AddOne(int32_t x) {
  const int32_t at = InsertionPoint([&](int32_t i) { return CompareLongints(GetAValue(i), x); });
  return InsertKeyed(at, std::make_unique<TLongIntHolder>(x));
}

// Caller-chosen position; NoteChangedAt drops the default-order flag if x breaks the order there.
void TVTLongintList::InsertOne(int32_t where, int32_t x) {
  InsertKeyed(where, std::make_unique<TLongIntHolder>(x));
}

// Sort clears the default-order flag before sorting; it is set again here, once the default key is
// known to be ascending.
void TVTLongintList::SortAscendingDefault() {
  Sort(SortLongints);
  SetInDefaultOrder(true);
}

// TCardinalList

TCardinalList::TCardinalList() : TKeyedList(HolderClass<TCardinalHolder>(4)) {}

// Unassigned indices read as 0.
uint32_t TCardinalList::GetAValue(int32_t index) const {
  const TCardinalHolder* h = HolderAt<TCardinalHolder>(index);
  return h != nullptr ? h->data : 0;
}

bool TCardinalList::DefaultKeysInOrder(int32_t i, int32_t j) const {
  return GetAValue(i) <= GetAValue(j);
}

int32_t TCardinalList::ComparedValues(int32_t Index1, int32_t Index2) const {
  return CompareCardinals(GetAValue(Index1), GetAValue(Index2));
}

int32_t TCardinalList::Find(uint32_t S) {
  return FindByKey([&](int32_t i) { return CompareCardinals(GetAValue(i), S); });
}

int32_t TCardinalList::IndexOf(uint32_t item) { return Find(item); }

// Appends rather than searching; an x smaller than the last item clears the default-order flag.
int32_t TCardinalList::AddOne(uint32_t x) {
  return InsertKeyed(Count(), std::make_unique<TCardinalHolder>(x));
}

void TCardinalList::InsertOne(int32_t where, uint32_t x) {
  InsertKeyed(where, std::make_unique<TCardinalHolder>(x));
}

void TCardinalList::SortAscendingDefault() {
  Sort(SortCardinals);
  SetInDefaultOrder(true);
}

// TVTInt64List

TVTInt64List::TVTInt64List() : TKeyedList(HolderClass<TInt64Holder>(8)) {}

// Unassigned indices read as -1.
int64_t TVTInt64List::GetAValue(int32_t index) const {
  const TInt64Holder* h = HolderAt<TInt64Holder>(index);
  return h != nullptr ? h->data : -1;
}

bool TVTInt64List::DefaultKeysInOrder(int32_t i, int32_t j) const {
  return GetAValue(i) <= GetAValue(j);
}

int32_t TVTInt64List::ComparedValues(int32_t Index1, int32_t Index2) const {
  return CompareInt64s(GetAValue(Index1), GetAValue(Index2));
}

int32_t TVTInt64List::FindInSorted(int64_t S) {
  return FindByKey([&](int32_t i) { return CompareInt64s(GetAValue(i), S); });
}

int32_t TVTInt64List::IndexOf(int64_t item) { return FindInSorted(item); }

int32_t TVTInt64List::AddOne(int64_t x) {
  const int32_t at = InsertionPoint([&](int32_t i) { return CompareInt64s(GetAValue(i), x); });
  return InsertKeyed(at, std::make_unique<TInt64Holder>(x));
}

void TVTInt64List::SortAscendingDefault() {
  Sort(SortInt64s);
  SetInDefaultOrder(true);
}

// TIntegerAndSingleList

TIntegerAndSingleList::TIntegerAndSingleList()
    : TKeyedList(HolderClass<TIntegerAndSingleHolder>(8)) {}

// An unassigned index gives a value-initialised record.
TIntegerAndSingleRec TIntegerAndSingleList::GetOne(int32_t index) const {
  const TIntegerAndSingleHolder* h = HolderAt<TIntegerAndSingleHolder>(index);
  return h != nullptr ? h->data : TIntegerAndSingleRec{};
}

// The default key is the float field s; the integer plays no part in order or Find.
bool TIntegerAndSingleList::DefaultKeysInOrder(int32_t i, int32_t j) const {
  return CompareSingles(GetOne(i).s, GetOne(j).s) <= 0;
}

int32_t TIntegerAndSingleList::AddOne(const TIntegerAndSingleRec& rec) {
  return InsertKeyed(Count(), std::make_unique<TIntegerAndSingleHolder>(rec));
}

int32_t TIntegerAndSingleList::Find(float S) {
  return FindByKey([&](int32_t i) { return CompareSingles(GetOne(i).s, S); });
}

void TIntegerAndSingleList::SortAscendingDefault() {
  Sort([](const TUsefulBaseListObject* a, const TUsefulBaseListObject* b) {
    return CompareSingles(DataOf<TIntegerAndSingleHolder>(a).s,
                          DataOf<TIntegerAndSingleHolder>(b).s);
  });
  SetInDefaultOrder(true);
}

// TCardinalAndFreqList

TCardinalAndFreqList::TCardinalAndFreqList() : TKeyedList(HolderClass<TCardinalAndFreqHolder>(8)) {}

TCardinalAndFreq TCardinalAndFreqList::GetACardAndFreq(int32_t index) const {
  const TCardinalAndFreqHolder* h = HolderAt<TCardinalAndFreqHolder>(index);
  return h != nullptr ? h->data : TCardinalAndFreq{};
}

// A rewrite may move the key out of order, and NoteChangedAt then clears the flag. Unassigned
// indices are ignored.
void TCardinalAndFreqList::SetACardAndFreq(int32_t index, const TCardinalAndFreq& rec) {
  if (TCardinalAndFreqHolder* h = HolderAt<TCardinalAndFreqHolder>(index)) {
    h->data = rec;
    NoteChangedAt(index);
  }
}

bool TCardinalAndFreqList::DefaultKeysInOrder(int32_t i, int32_t j) const {
  return GetACardAndFreq(i).c <= GetACardAndFreq(j).c;
}

int32_t TCardinalAndFreqList::Find(uint32_t S) {
  return FindByKey([&](int32_t i) { return CompareCardinals(GetACardAndFreq(i).c, S); });
}

int32_t TCardinalAndFreqList::IndexOf(uint32_t item) { return Find(item); }

// A key c already present only bumps that item's f by one and ignores rec.f. A new key is inserted
// with rec.f as given: at the ordered position when the list is in default order, otherwise at the
// end.
int32_t TCardinalAndFreqList::AddOneOrIncFreq(const TCardinalAndFreq& rec) {
  auto key_sign = [&](int32_t i) { return CompareCardinals(GetACardAndFreq(i).c, rec.c); };
  const int32_t found = FindByKey(key_sign);
  if (found >= 0) {
    TCardinalAndFreqHolder* h = HolderAt<TCardinalAndFreqHolder>(found);
    h->data.f = WrappingAdd(h->data.f, 1);
    return found;
  }
  return InsertKeyed(InsertionPoint(key_sign), std::make_unique<TCardinalAndFreqHolder>(rec));
}

void TCardinalAndFreqList::SortOnCardinals() {
  Sort([](const TUsefulBaseListObject* a, const TUsefulBaseListObject* b) {
    return CompareCardinals(DataOf<TCardinalAndFreqHolder>(a).c,
                            DataOf<TCardinalAndFreqHolder>(b).c);
  });
  SetInDefaultOrder(true);
}

// Sort clears the default-order flag and nothing sets it back, so Find on c goes linear until
// SortOnCardinals runs.
void TCardinalAndFreqList::SortOnFrequencies(bool descending) {
  Sort([descending](const TUsefulBaseListObject* a, const TUsefulBaseListObject* b) {
    const int32_t c =
        CompareLongints(DataOf<TCardinalAndFreqHolder>(a).f, DataOf<TCardinalAndFreqHolder>(b).f);
    return descending ? -c : c;
  });
}

// TWordFreqAndSourceNumList

TWordFreqAndSourceNumList::TWordFreqAndSourceNumList()
    : TUsefulBaseListSorts(HolderClass<TWordFreqAndSourceNumHolder>(0)) {}

// Appends without regard to any order.
int32_t TWordFreqAndSourceNumList::AddOne(const TWordFreqAndSourceNum& rec) {
  return AddHolder(std::make_unique<TWordFreqAndSourceNumHolder>(rec));
}

TWordFreqAndSourceNum TWordFreqAndSourceNumList::GetOne(int32_t index) const {
  const TWordFreqAndSourceNumHolder* h = HolderAt<TWordFreqAndSourceNumHolder>(index);
  return h != nullptr ? h->data : TWordFreqAndSourceNum{};
}

// Reads at the cursor this_ and advances it; past the end it returns a value-initialised record
// and keeps advancing. Clear resets the cursor to 0.
TWordFreqAndSourceNum TWordFreqAndSourceNumList::GetNext() {
  const TWordFreqAndSourceNum rec = GetOne(this_);
  this_ = WrappingAdd(this_, 1);
  return rec;
}

// Starts from 0, so an empty list or one with only negative frequencies gives 0.
int32_t TWordFreqAndSourceNumList::HighestFrequency() const {
  int32_t highest = 0;
  for (int32_t i = 0; i < Count(); ++i) highest = std::max(highest, GetOne(i).f);
  return highest;
}

// b is compared with a, so frequencies come out descending.
void TWordFreqAndSourceNumList::SortOnFreqs() {
  Sort([](const TUsefulBaseListObject* a, const TUsefulBaseListObject* b) {
    return CompareLongints(DataOf<TWordFreqAndSourceNumHolder>(b).f,
                           DataOf<TWordFreqAndSourceNumHolder>(a).f);
  });
}

void TWordFreqAndSourceNumList::Clear() {
  TUsefulBaseListSorts::Clear();
  this_ = 0;
}

// TIntegerAnd3CardinalsList

TIntegerAnd3CardinalsList::TIntegerAnd3CardinalsList()
    : TUsefulBaseList(HolderClass<TIntegerAnd3CardinalsHolder>(16)) {}

int32_t TIntegerAnd3CardinalsList::AddOne(const TIntegerAnd3CardinalsRec& rec) {
  return AddHolder(std::make_unique<TIntegerAnd3CardinalsHolder>(rec));
}

// False, with rec untouched, for an unassigned index.
bool TIntegerAnd3CardinalsList::GetAValue(int32_t index, TIntegerAnd3CardinalsRec& rec) const {
  const TIntegerAnd3CardinalsHolder* h = HolderAt<TIntegerAnd3CardinalsHolder>(index);
  if (h == nullptr) return false;
  rec = h->data;
  return true;
}

void TIntegerAnd3CardinalsList::SetAFreq(int32_t index, int32_t value) {
  if (TIntegerAnd3CardinalsHolder* h = HolderAt<TIntegerAnd3CardinalsHolder>(index))
    h->data.freq = value;
}

// This list keeps no sorted flag; SortItems packs away empty slots, then orders by
// SortIntegerAnd3CardinalsFreq.
void TIntegerAnd3CardinalsList::SortAscendingDefault() { SortItems(SortIntegerAnd3CardinalsFreq); }

// TDoublePointerList

TDoublePointerList::TDoublePointerList() : TUsefulBaseList(HolderClass<TDoublePointerHolder>(0)) {}

int32_t TDoublePointerList::AddOne(const T2_Pointer& rec) {
  return AddHolder(std::make_unique<TDoublePointerHolder>(rec));
}

bool TDoublePointerList::GetADoublePointer(int32_t index, T2_Pointer& rec) const {
  const TDoublePointerHolder* h = HolderAt<TDoublePointerHolder>(index);
  if (h == nullptr) return false;
  rec = h->data;
  return true;
}

void TDoublePointerList::SetADoublePointer(int32_t index, const T2_Pointer& rec) {
  if (TDoublePointerHolder* h = HolderAt<TDoublePointerHolder>(index)) h->data = rec;
}

// TStringColumnAndColourList

TStringColumnAndColourList::TStringColumnAndColourList()
    : TUsefulBaseList(HolderClass<TStringColumnAndColourHolder>(12)) {}

// Returns a pointer into the holder, so the setters edit the record in place; it stays valid only
// while that item is in the list.
TStringColumnAndColourRec* TStringColumnAndColourList::At(int32_t index) const {
  TStringColumnAndColourHolder* h = HolderAt<TStringColumnAndColourHolder>(index);
  return h != nullptr ? &h->data : nullptr;
}

int32_t TStringColumnAndColourList::AddOne(const TStringColumnAndColourRec& rec) {
  return AddHolder(std::make_unique<TStringColumnAndColourHolder>(rec));
}

// -1 for an unassigned index, as with the colour getter.
int32_t TStringColumnAndColourList::GetAColumn(int32_t index) const {
  const TStringColumnAndColourRec* r = At(index);
  return r != nullptr ? r->column_number : -1;
}

int32_t TStringColumnAndColourList::GetABackgroundColour(int32_t index) const {
  const TStringColumnAndColourRec* r = At(index);
  return r != nullptr ? r->background_colour : -1;
}

std::u16string TStringColumnAndColourList::GetAString(int32_t index) const {
  const TStringColumnAndColourRec* r = At(index);
  return r != nullptr ? r->s : std::u16string();
}

TStringColumnAndColourRec TStringColumnAndColourList::GetAStringColumnAndColour(
    int32_t index) const {
  const TStringColumnAndColourRec* r = At(index);
  return r != nullptr ? *r : TStringColumnAndColourRec{};
}

void TStringColumnAndColourList::SetAColumn(int32_t index, int32_t value) {
  if (TStringColumnAndColourRec* r = At(index)) r->column_number = value;
}

void TStringColumnAndColourList::SetABackgroundColour(int32_t index, int32_t value) {
  if (TStringColumnAndColourRec* r = At(index)) r->background_colour = value;
}

void TStringColumnAndColourList::SetAString(int32_t index, const std::u16string& value) {
  if (TStringColumnAndColourRec* r = At(index)) r->s = value;
}

void TStringColumnAndColourList::SetAStringColumnAndColour(int32_t index,
                                                           const TStringColumnAndColourRec& rec) {
  if (TStringColumnAndColourRec* r = At(index)) *r = rec;
}

// T2StringsAnd2IntegersList

T2StringsAnd2IntegersList::T2StringsAnd2IntegersList()
    : TUsefulBaseList(HolderClass<T2StringsAnd2IntegersHolder>(16)) {}

int32_t T2StringsAnd2IntegersList::AddOne(const T2StringsAnd2IntegersRec& rec) {
  return AddHolder(std::make_unique<T2StringsAnd2IntegersHolder>(rec));
}

T2StringsAnd2IntegersRec T2StringsAnd2IntegersList::GetTwoStringsAndInt(int32_t index) const {
  const T2StringsAnd2IntegersHolder* h = HolderAt<T2StringsAnd2IntegersHolder>(index);
  return h != nullptr ? h->data : T2StringsAnd2IntegersRec{};
}

// TSmallintList

TSmallIntHolder* TSmallintList::Items(int32_t index) const {
  // TSmallintList keeps its own vector of holders and bounds-checks here, giving nullptr outside 0
  // to Count()-1.
  return index >= 0 && index < Count() ? items_[static_cast<size_t>(index)].get() : nullptr;
}

int32_t TSmallintList::Add(int16_t value) {
  items_.push_back(std::make_unique<TSmallIntHolder>(value));
  return Count() - 1;
}

// Yields once per item before dropping them all at once.
void TSmallintList::Clear() {
  for (size_t i = 0; i < items_.size(); ++i) Mykpsmall::MyYieldProcess();
  items_.clear();
}

// Writes each value alone, with no count, so a reader must be told n; stops with false at the
// first failed write.
bool TSmallintList::SaveToStream(Platform::TStream& Stream) {
  for (const auto& item : items_) {
    Mykpsmall::MyYieldProcess();
    if (!Platform::WriteValue(Stream, item->int_)) return false;
  }
  return true;
}

// Appends n values; on a short read it returns false and keeps the values read before it.
bool TSmallintList::ReadFromStream(int32_t n, Platform::TStream& Stream) {
  for (int32_t i = 0; i < n; ++i) {
    Mykpsmall::MyYieldProcess();
    int16_t value;
    if (!Platform::ReadValue(Stream, value)) return false;
    Add(value);
  }
  return true;
}

}  // namespace Useful_classes
