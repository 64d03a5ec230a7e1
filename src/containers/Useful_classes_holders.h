// Typed holders and their lists: one holder class per small record, one
// list class per holder, built on TUsefulBaseList; the comparison functions
// from which the suite's sorts are made; record exchanges; byte divisions.
//
// Holder stream forms (little-endian; "string" as WriteAString writes it):
//   TLongIntHolder 4 bytes; TCardinalHolder 4; TSingleHolder 4 (IEEE single);
//   TInt64Holder 8; TIntegerAndSingleHolder 8 (int_, s);
//   TCardinalAndFreqHolder 8 (c, f);
//   TIntegerAnd3CardinalsHolder 16 (freq, card1, card2, card3);
//   TStringColumnAndColourHolder 8 (column_number, background_colour), s;
//   T2StringsAnd2IntegersHolder 8 (int1, int2), s1, s2.
// T2LongIntHolder, T3LongIntHolder, T4LongIntHolder, TDoublePointerHolder and
// TWordFreqAndSourceNumHolder have no stream form: their lists store only
// the count (and sorted flag) and read back that many zeroed items.
// TSmallintList writes its values as 2 bytes each with no count.
//
// Getters by index never fail: a bad index (negative included) gives the
// documented default. Setters ignore bad indices and never re-sort.
// Counters and totals wrap as 32-bit unsigned arithmetic.
//
// Lists with a default key (TVTLongintList, TCardinalList, TVTInt64List,
// TIntegerAndSingleList, TCardinalAndFreqList) search by bisection and
// insert in order only while their items are known to be in ascending order
// of that key (after its default sort, kept by in-order insertion); after a
// sort on another key, a reversal or an out-of-order change they search
// linearly and append, whatever sorted() says.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "containers/Useful_classes_base.h"
#include "core/Basic_types.h"

namespace Useful_classes {

using Basic_types::T2_longint_rec;
using Basic_types::T2_Pointer;
using Basic_types::T2StringsAnd2IntegersRec;
using Basic_types::T3_longint_rec;
using Basic_types::T4_longint_rec;
using Basic_types::TCardinalAndFreq;
using Basic_types::Tdouble_cardinal_rec;
using Basic_types::TIndexAndPointerRec;
using Basic_types::TIntegerAnd2CardinalsRec;
using Basic_types::TIntegerAnd3CardinalsRec;
using Basic_types::TIntegerAndSingleRec;
using Basic_types::TPointerAnd2CardinalsRec;
using Basic_types::TSmall_and_long_rec;
using Basic_types::TStringColumnAndColourRec;
using Basic_types::TWordFreqAndSourceNum;

// Comparison functions: -1, 0 or 1 ("ascending": negative when a is the
// smaller), except CrudeStringComparison, whose sign alone counts.

constexpr int32_t Sign3(bool less, bool greater) { return less ? -1 : (greater ? 1 : 0); }
constexpr int32_t CompareLongints(int32_t a, int32_t b) { return Sign3(a<b, a> b); }
constexpr int32_t CompareCardinals(uint32_t a, uint32_t b) { return Sign3(a<b, a> b); }
constexpr int32_t CompareInt64s(int64_t a, int64_t b) { return Sign3(a<b, a> b); }
// Equal when neither is less nor greater (so a NaN equals everything).
constexpr int32_t CompareSingles(float a, float b) { return Sign3(a<b, a> b); }
constexpr int32_t CompareBytes(uint8_t a, uint8_t b) { return Sign3(a<b, a> b); }
constexpr int32_t Compare16BitWords(uint16_t a, uint16_t b) { return Sign3(a<b, a> b); }
constexpr int32_t CompareChars(char16_t a, char16_t b) { return Sign3(a<b, a> b); }
// Descending: -1 when a is the later.
constexpr int32_t CompareDates(double a, double b) { return Sign3(a > b, a < b); }
constexpr int32_t CompareJulianDates(double a, double b) { return Sign3(a > b, a < b); }
// By UTF-16 code units, no locale.
int32_t Compare2Strings(std::u16string_view a, std::u16string_view b);
// Null-terminated, by code units: the difference of the first differing
// units. nullptr counts as the empty string.
int32_t CrudeStringComparison(const char16_t* a, const char16_t* b);
// Locale-aware comparisons of null-terminated strings under the Windows
// locale `locale` with the comparison flags in my_default_sort
// (NORM_IGNORECASE 0x1, NORM_IGNORENONSPACE 0x2, NORM_IGNORESYMBOLS 0x4,
// LINGUISTIC_IGNORECASE 0x10, LINGUISTIC_IGNOREDIACRITIC 0x20). 8-bit text
// is in the locale's ANSI code page.
int32_t ComparePWidechar(uint32_t locale, const char16_t* a, const char16_t* b);
int32_t ComparePAnsichar(uint32_t locale, const char* a, const char* b);
int32_t LCIDStringComparison(std::u16string_view a, std::u16string_view b, uint32_t locale);
extern uint32_t my_default_sort;

constexpr int32_t Compare2CardinalsCard1(const Tdouble_cardinal_rec& a,
                                         const Tdouble_cardinal_rec& b) {
  return CompareCardinals(a.card1, b.card1);
}
constexpr int32_t Compare2CardinalsCard2(const Tdouble_cardinal_rec& a,
                                         const Tdouble_cardinal_rec& b) {
  return CompareCardinals(a.card2, b.card2);
}
constexpr int32_t CompareIntAnd2CardinalsCard1(const TIntegerAnd2CardinalsRec& a,
                                               const TIntegerAnd2CardinalsRec& b) {
  return CompareCardinals(a.value.card1, b.value.card1);
}
constexpr int32_t CompareIntAnd2CardinalsCard2(const TIntegerAnd2CardinalsRec& a,
                                               const TIntegerAnd2CardinalsRec& b) {
  return CompareCardinals(a.value.card2, b.value.card2);
}
constexpr int32_t CompareIntAnd2CardinalsFreq(const TIntegerAnd2CardinalsRec& a,
                                              const TIntegerAnd2CardinalsRec& b) {
  return CompareLongints(a.freq, b.freq);
}
constexpr int32_t CompareIntAnd3CardinalsCard1(const TIntegerAnd3CardinalsRec& a,
                                               const TIntegerAnd3CardinalsRec& b) {
  return CompareCardinals(a.value.card1, b.value.card1);
}
constexpr int32_t CompareIntAnd3CardinalsCard2(const TIntegerAnd3CardinalsRec& a,
                                               const TIntegerAnd3CardinalsRec& b) {
  return CompareCardinals(a.value.card2, b.value.card2);
}
constexpr int32_t CompareIntAnd3CardinalsCard3(const TIntegerAnd3CardinalsRec& a,
                                               const TIntegerAnd3CardinalsRec& b) {
  return CompareCardinals(a.value.card3, b.value.card3);
}
// The frequency as unsigned, as the other fields of this record.
constexpr int32_t CompareIntAnd3CardinalsFreq(const TIntegerAnd3CardinalsRec& a,
                                              const TIntegerAnd3CardinalsRec& b) {
  return CompareCardinals(static_cast<uint32_t>(a.freq), static_cast<uint32_t>(b.freq));
}

// Record exchanges, for sorts over plain arrays.
void ExchangeTwoDoubleCardinalRecs(Tdouble_cardinal_rec& a, Tdouble_cardinal_rec& b);
void ExchangeTwoDoubleLongintRecs(T2_longint_rec& a, T2_longint_rec& b);
void ExchangeTwoSmallAndLongRecs(TSmall_and_long_rec& a, TSmall_and_long_rec& b);
void ExchangeTwoPointerAnd2CardinalsRecs(TPointerAnd2CardinalsRec& a, TPointerAnd2CardinalsRec& b);
void ExchangeTwoIndexAndPointerRecs(TIndexAndPointerRec& a, TIndexAndPointerRec& b);

// n boundaries splitting `total` bytes into n parts: element i is
// (i+1) x step rounded to the nearest (ties to even), the step total/n held
// in single precision, so the last may fall short of total for large
// totals; no boundary passes total or falls below 0. Empty for n < 1.
std::vector<int64_t> ComputedByteDivisions(int64_t total, int32_t n);

// Holders.

template <typename Record>
class THolderOf : public TUsefulBaseListObject {
 public:
  THolderOf() = default;
  explicit THolderOf(const Record& value) : data(value) {}
  Record data{};
};

// Holders whose stream form is their record's bytes as they are in memory.
// Lists read many of them at once (TUsefulBaseList::LoadTheInstances), so
// their reading is final.
template <typename Record>
class TPlainRecordHolder : public THolderOf<Record> {
 public:
  using TPlainRecord = Record;
  using THolderOf<Record>::THolderOf;
  bool ReadFromStream(Platform::TStream& Stream) final {
    Record r;
    if (Stream.Read(&r, sizeof r) != sizeof r) return false;
    this->data = r;
    return true;
  }
  bool SaveToStream(Platform::TStream& Stream) override {
    return Stream.Write(&this->data, sizeof this->data) == sizeof this->data;
  }
};

class TLongIntHolder : public TPlainRecordHolder<int32_t> {
 public:
  using TPlainRecordHolder::TPlainRecordHolder;
};
class TCardinalHolder : public TPlainRecordHolder<uint32_t> {
 public:
  using TPlainRecordHolder::TPlainRecordHolder;
};
class TSingleHolder : public TPlainRecordHolder<float> {
 public:
  using TPlainRecordHolder::TPlainRecordHolder;
};
class TInt64Holder : public TPlainRecordHolder<int64_t> {
 public:
  using TPlainRecordHolder::TPlainRecordHolder;
};
class TIntegerAndSingleHolder : public TPlainRecordHolder<TIntegerAndSingleRec> {
 public:
  using TPlainRecordHolder::TPlainRecordHolder;
};
class TCardinalAndFreqHolder : public TPlainRecordHolder<TCardinalAndFreq> {
 public:
  using TPlainRecordHolder::TPlainRecordHolder;
};
class TIntegerAnd3CardinalsHolder : public TPlainRecordHolder<TIntegerAnd3CardinalsRec> {
 public:
  using TPlainRecordHolder::TPlainRecordHolder;
};
// Without a stream form.
class T2LongIntHolder : public THolderOf<T2_longint_rec> {
 public:
  using THolderOf::THolderOf;
};
class T3LongIntHolder : public THolderOf<T3_longint_rec> {
 public:
  using THolderOf::THolderOf;
};
class T4LongIntHolder : public THolderOf<T4_longint_rec> {
 public:
  using THolderOf::THolderOf;
};
class TDoublePointerHolder : public THolderOf<T2_Pointer> {
 public:
  using THolderOf::THolderOf;
};
class TWordFreqAndSourceNumHolder : public THolderOf<TWordFreqAndSourceNum> {
 public:
  using THolderOf::THolderOf;
};

static_assert(sizeof(TIntegerAndSingleRec) == 8 && offsetof(TIntegerAndSingleRec, s) == 4);
static_assert(sizeof(TCardinalAndFreq) == 8 && offsetof(TCardinalAndFreq, f) == 4);
static_assert(sizeof(TIntegerAnd3CardinalsRec) == 16 &&
              offsetof(TIntegerAnd3CardinalsRec, value) == 4);

// Any failure of the stream or the string reader reads or saves as false.
class TStringColumnAndColourHolder : public THolderOf<TStringColumnAndColourRec> {
 public:
  using THolderOf::THolderOf;
  bool ReadFromStream(Platform::TStream& Stream) override;
  bool SaveToStream(Platform::TStream& Stream) override;
};

// Reading is false when the integers or a string run short; a string
// length over the limit raises EFileReadError to the caller.
class T2StringsAnd2IntegersHolder : public THolderOf<T2StringsAnd2IntegersRec> {
 public:
  using THolderOf::THolderOf;
  bool ReadFromStream(Platform::TStream& Stream) override;
  bool SaveToStream(Platform::TStream& Stream) override;
};

// Plain objects for a list's or string list's object slot.
class TSmallIntHolder : public Platform::TObject {
 public:
  explicit TSmallIntHolder(int16_t i = 0) : int_(i) {}
  int16_t int_;
};
class TPublicIntegerHolder : public Platform::TObject {
 public:
  explicit TPublicIntegerHolder(int32_t e = 0) : data(e) {}
  int32_t data;
};

// Sort callbacks over holders, for TUsefulBaseListSorts::Sort (ascending).
int32_t SortLongints(const TUsefulBaseListObject* a, const TUsefulBaseListObject* b);
int32_t SortCardinals(const TUsefulBaseListObject* a, const TUsefulBaseListObject* b);
int32_t SortInt64s(const TUsefulBaseListObject* a, const TUsefulBaseListObject* b);
int32_t SortSingles(const TUsefulBaseListObject* a, const TUsefulBaseListObject* b);
int32_t SortIntegerAnd3CardinalsFreq(const TUsefulBaseListObject* a,
                                     const TUsefulBaseListObject* b);

// Lists with a default key.

// Keeps the default-order knowledge of a TUsefulBaseListSorts across
// insertions and changes.
class TKeyedList : public TUsefulBaseListSorts {
 protected:
  using TUsefulBaseListSorts::TUsefulBaseListSorts;
  // Whether the default keys of items i < j stand in ascending order.
  virtual bool DefaultKeysInOrder(int32_t i, int32_t j) const = 0;
  bool CheckDefaultOrder() const override;
  // After an item was inserted at or changed in place at `index`.
  void NoteChangedAt(int32_t index);
  int32_t InsertKeyed(int32_t index, std::unique_ptr<TUsefulBaseListObject> holder);
};

class TVTLongintList : public TKeyedList {
 public:
  TVTLongintList();
  int32_t AddOne(int32_t x);  // in order while sorted on the value; the index
  int32_t Find(int32_t S);
  bool FindAndFree(int32_t S);  // removes one item equal to S
  int32_t IndexOf(int32_t item);
  void InsertOne(int32_t where, int32_t x);  // where clamped into [0, Count]
  int32_t GetAValue(int32_t index) const;    // -1 on a bad index
  int32_t ComparedValues(int32_t Index1, int32_t Index2) const override;
  void SortAscendingDefault();

 protected:
  bool DefaultKeysInOrder(int32_t i, int32_t j) const override;
};

class TCardinalList : public TKeyedList {
 public:
  TCardinalList();
  int32_t AddOne(uint32_t x);  // always appends; the index
  int32_t Find(uint32_t S);
  int32_t IndexOf(uint32_t item);
  void InsertOne(int32_t where, uint32_t x);
  uint32_t GetAValue(int32_t index) const;  // 0 on a bad index
  int32_t ComparedValues(int32_t Index1, int32_t Index2) const override;
  void SortAscendingDefault();

 protected:
  bool DefaultKeysInOrder(int32_t i, int32_t j) const override;
};

class TVTInt64List : public TKeyedList {
 public:
  TVTInt64List();
  int32_t AddOne(int64_t x);  // in order while sorted on the value; the index
  int32_t FindInSorted(int64_t S);
  int32_t IndexOf(int64_t item);
  int64_t GetAValue(int32_t index) const;  // -1 on a bad index
  int32_t ComparedValues(int32_t Index1, int32_t Index2) const override;
  void SortAscendingDefault();

 protected:
  bool DefaultKeysInOrder(int32_t i, int32_t j) const override;
};

class TIntegerAndSingleList : public TKeyedList {
 public:
  TIntegerAndSingleList();
  int32_t AddOne(const TIntegerAndSingleRec& rec);   // appends; the index
  int32_t Find(float S);                             // on s
  TIntegerAndSingleRec GetOne(int32_t index) const;  // zeroed on a bad index
  void SortAscendingDefault();                       // on s

 protected:
  bool DefaultKeysInOrder(int32_t i, int32_t j) const override;
};

class TCardinalAndFreqList : public TKeyedList {
 public:
  TCardinalAndFreqList();
  // Adds 1 to the frequency of the item with rec.c (ignoring rec.f), or adds
  // rec (in order while sorted on c); the item's index.
  int32_t AddOneOrIncFreq(const TCardinalAndFreq& rec);
  int32_t Find(uint32_t S);  // on c
  int32_t IndexOf(uint32_t item);
  TCardinalAndFreq GetACardAndFreq(int32_t index) const;  // zeroed on a bad index
  void SetACardAndFreq(int32_t index, const TCardinalAndFreq& rec);
  void SortOnCardinals();                   // ascending on c
  void SortOnFrequencies(bool descending);  // on f

 protected:
  bool DefaultKeysInOrder(int32_t i, int32_t j) const override;
};

// Lists without a default key.

class TWordFreqAndSourceNumList : public TUsefulBaseListSorts {
 public:
  TWordFreqAndSourceNumList();
  int32_t AddOne(const TWordFreqAndSourceNum& rec);   // appends; the index
  TWordFreqAndSourceNum GetOne(int32_t index) const;  // zeroed on a bad index
  // The record at the cursor (zeroed past the end); advances the cursor.
  TWordFreqAndSourceNum GetNext();
  int32_t HighestFrequency() const;  // 0 when empty or all below 1
  void SortOnFreqs();                // descending on f
  void Clear() override;             // also resets the cursor

 private:
  int32_t this_ = 0;  // the cursor
};

enum T2LongintSort : uint8_t { t2_long0, t2_long1 };
enum T3LongintSort : uint8_t { t3_long0, t3_long1, t3_long2 };
enum T4LongintSort : uint8_t { t4_long0, t4_long1, t4_long2, t4_long3 };

// The operations T2LongintList, T3LongintList and T4LongintList share; a
// field number ("which", "first", ...) of N or more names no field: it
// changes, finds and sorts nothing.
template <typename Holder, typename Record, int N>
class TLongintTupleList : public TUsefulBaseListSorts {
 public:
  int32_t AddOne(const Record& rec);
  void AddToOneFreq(int32_t index, int32_t freq, uint8_t which);
  void IncOne(int32_t index, uint8_t which) { AddToOneFreq(index, 1, which); }
  int32_t LongIndexOf(int32_t n, uint8_t which) const;  // first with field which = n; -1
  int32_t TotalOf(uint8_t which) const;                 // wrapping sum; 0 for a bad which
  void SortDefault(uint8_t which);
  void DoubleSort(uint8_t first, uint8_t second);
  // All different: on the three. The third repeating the first or second:
  // DoubleSort(first, second). First equal to second: DoubleSort(first, third).
  void TripleSort(uint8_t first, uint8_t second, uint8_t third) requires(N >= 3);

 protected:
  TLongintTupleList() : TUsefulBaseListSorts(HolderClass<Holder>(0)) {}
  using Fields = std::array<int32_t, N>;
  static_assert(sizeof(Record) == sizeof(Fields));
  static Fields FieldsOf(const Record& r) { return std::bit_cast<Fields>(r); }
  static Record RecordOf(const Fields& f) { return std::bit_cast<Record>(f); }
  Record Get(int32_t index) const;  // every field -1 on a bad index
  void Set(int32_t index, const Record& rec);
  // Ascending on the fields in `keys`, each a field number below N.
  void SortOnFields(std::initializer_list<uint8_t> keys);
};

class T2LongintList : public TLongintTupleList<T2LongIntHolder, T2_longint_rec, 2> {
 public:
  T2LongintList() = default;
  T2_longint_rec GetADouble(int32_t index) const { return Get(index); }
  void SetADouble(int32_t index, const T2_longint_rec& rec) { Set(index, rec); }
};

class T3LongintList : public TLongintTupleList<T3LongIntHolder, T3_longint_rec, 3> {
 public:
  T3LongintList() = default;
  T3_longint_rec GetATriple(int32_t index) const { return Get(index); }
  void SetATriple(int32_t index, const T3_longint_rec& rec) { Set(index, rec); }
};

class T4LongintList : public TLongintTupleList<T4LongIntHolder, T4_longint_rec, 4> {
 public:
  T4LongintList() = default;
  T4_longint_rec GetAQuad(int32_t index) const { return Get(index); }
  void SetAQuad(int32_t index, const T4_longint_rec& rec) { Set(index, rec); }
};

class TIntegerAnd3CardinalsList : public TUsefulBaseList {
 public:
  TIntegerAnd3CardinalsList();
  int32_t AddOne(const TIntegerAnd3CardinalsRec& rec);                 // the index
  bool GetAValue(int32_t index, TIntegerAnd3CardinalsRec& rec) const;  // false: rec unchanged
  void SetAFreq(int32_t index, int32_t value);
  void SortAscendingDefault();  // on freq, compared unsigned
};

class TDoublePointerList : public TUsefulBaseList {
 public:
  TDoublePointerList();
  int32_t AddOne(const T2_Pointer& rec);
  bool GetADoublePointer(int32_t index, T2_Pointer& rec) const;  // false: rec unchanged
  void SetADoublePointer(int32_t index, const T2_Pointer& rec);
};

class TStringColumnAndColourList : public TUsefulBaseList {
 public:
  TStringColumnAndColourList();
  int32_t AddOne(const TStringColumnAndColourRec& rec);
  int32_t GetAColumn(int32_t index) const;                                   // -1 on a bad index
  int32_t GetABackgroundColour(int32_t index) const;                         // -1 on a bad index
  std::u16string GetAString(int32_t index) const;                            // empty on a bad index
  TStringColumnAndColourRec GetAStringColumnAndColour(int32_t index) const;  // zeroed
  void SetAColumn(int32_t index, int32_t value);
  void SetABackgroundColour(int32_t index, int32_t value);
  void SetAString(int32_t index, const std::u16string& value);
  void SetAStringColumnAndColour(int32_t index, const TStringColumnAndColourRec& rec);

 private:
  TStringColumnAndColourRec* At(int32_t index) const;
};

class T2StringsAnd2IntegersList : public TUsefulBaseList {
 public:
  T2StringsAnd2IntegersList();
  int32_t AddOne(const T2StringsAnd2IntegersRec& rec);                // the index
  T2StringsAnd2IntegersRec GetTwoStringsAndInt(int32_t index) const;  // zeroed
};

// A list of 16-bit values with a stream form of its own: the values, 2
// bytes each, in order, with no count (the caller stores the count).
class TSmallintList {
 public:
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  TSmallIntHolder* Items(int32_t index) const;  // nullptr on a bad index
  int32_t Add(int16_t value);
  void Clear();
  bool SaveToStream(Platform::TStream& Stream);
  // Appends up to n values; false when the stream holds fewer.
  bool ReadFromStream(int32_t n, Platform::TStream& Stream);

 private:
  std::vector<std::unique_ptr<TSmallIntHolder>> items_;
};

// Implementation of the tuple lists.

inline int32_t WrappingAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

template <typename Holder, typename Record, int N>
int32_t TLongintTupleList<Holder, Record, N>::AddOne(const Record& rec) {
  return AddHolder(std::make_unique<Holder>(rec));
}

template <typename Holder, typename Record, int N>
Record TLongintTupleList<Holder, Record, N>::Get(int32_t index) const {
  if (const Holder* h = HolderAt<Holder>(index)) return h->data;
  Fields f;
  f.fill(-1);
  return RecordOf(f);
}

template <typename Holder, typename Record, int N>
void TLongintTupleList<Holder, Record, N>::Set(int32_t index, const Record& rec) {
  if (Holder* h = HolderAt<Holder>(index)) h->data = rec;
}

template <typename Holder, typename Record, int N>
void TLongintTupleList<Holder, Record, N>::AddToOneFreq(int32_t index, int32_t freq,
                                                        uint8_t which) {
  Holder* h = HolderAt<Holder>(index);
  if (h == nullptr || which >= N) return;
  Fields f = FieldsOf(h->data);
  f[which] = WrappingAdd(f[which], freq);
  h->data = RecordOf(f);
}

template <typename Holder, typename Record, int N>
int32_t TLongintTupleList<Holder, Record, N>::LongIndexOf(int32_t n, uint8_t which) const {
  if (which >= N) return -1;
  for (int32_t i = 0; i < Count(); ++i) {
    const Holder* h = HolderAt<Holder>(i);
    if (h != nullptr && FieldsOf(h->data)[which] == n) return i;
  }
  return -1;
}

template <typename Holder, typename Record, int N>
int32_t TLongintTupleList<Holder, Record, N>::TotalOf(uint8_t which) const {
  int32_t total = 0;
  if (which >= N) return 0;
  for (int32_t i = 0; i < Count(); ++i)
    if (const Holder* h = HolderAt<Holder>(i)) total = WrappingAdd(total, FieldsOf(h->data)[which]);
  return total;
}

template <typename Holder, typename Record, int N>
void TLongintTupleList<Holder, Record, N>::SortOnFields(std::initializer_list<uint8_t> keys) {
  for (uint8_t k : keys)
    if (k >= N) return;
  Sort([&keys](const TUsefulBaseListObject* a, const TUsefulBaseListObject* b) {
    const Fields fa = FieldsOf(static_cast<const Holder*>(a)->data);
    const Fields fb = FieldsOf(static_cast<const Holder*>(b)->data);
    for (uint8_t k : keys)
      if (fa[k] != fb[k]) return fa[k] < fb[k] ? -1 : 1;
    return 0;
  });
}

template <typename Holder, typename Record, int N>
void TLongintTupleList<Holder, Record, N>::SortDefault(uint8_t which) {
  SortOnFields({which});
}

template <typename Holder, typename Record, int N>
void TLongintTupleList<Holder, Record, N>::DoubleSort(uint8_t first, uint8_t second) {
  if (first == second) {
    SortOnFields({first});
  } else {
    SortOnFields({first, second});
  }
}

template <typename Holder, typename Record, int N>
void TLongintTupleList<Holder, Record, N>::TripleSort(uint8_t first, uint8_t second,
                                                      uint8_t third) requires(N >= 3) {
  if (first == second) {
    DoubleSort(first, third);
  } else if (third == first || third == second) {
    DoubleSort(first, second);
  } else {
    SortOnFields({first, second, third});
  }
}

}  // namespace Useful_classes
