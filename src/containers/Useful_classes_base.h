// The owning list of holders that most collections of the suite build on,
// and the string encoding that every stream format of the suite uses.
//
// A holder (TUsefulBaseListObject) is one heap object holding one record; a
// list (TUsefulBaseList) owns its holders and is told at construction which
// holder class its items are. Stream forms, little-endian:
//   TUsefulBaseList:       count n (int32), then n holders in list order;
//   TUsefulBaseListSorts:  count n (int32), sorted flag (1 byte: 0 false,
//                          any other value true), then n holders;
//   a string:              length L in UTF-16 units (int32), then 2 x L
//                          bytes of UTF-16LE, no terminator, no mark.
// Each holder class writes its own form; one without a form writes and reads
// nothing, so its list persists only the count.
//
// Memory: holders a list reads from a stream are made in its own pool
// (blocks of many holders, given back when the list holds none of them any
// more), not one heap object each; holders handed to Add or Insert stay
// the caller's heap objects. Either way the list owns and frees them.
//
// Reading never trusts what it reads: nothing is reserved from a stored
// count; a count above kMaxHoldersWithoutStreamForm for holders without a
// stream form, a short read, or a failed allocation ends reading with false,
// and the items read whole before it stay in the list. A string length below
// 0 or above the limit raises EFileReadError.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "environment/Mykpsmall.h"
#include "platform/Exception.h"
#include "platform/Object.h"
#include "platform/Quick_sort.h"
#include "platform/Streams.h"

namespace Useful_classes {

// "file read error : %s"
class EFileReadError : public Platform::Exception {
 public:
  explicit EFileReadError(std::u16string_view what);
};
// A holder of another class than the list's.
class EInvalidCast : public Platform::Exception {
 public:
  EInvalidCast();
};

// String encoding.

// The longest string ReadAString(Stream) accepts, in UTF-16 units.
extern int32_t global_string_safety_limit;

// Writes S in the string encoding; true. Raises Platform::EWriteError when
// the stream takes fewer bytes (or S is too long for a 32-bit length).
bool WriteAString(Platform::TStream& Stream, std::u16string_view S);
// Reads a string; a stream that ends inside the length gives the empty
// string, one that ends inside the characters gives the full length with
// zeros for what is missing. Raises EFileReadError ("file read error :
// ReadAString") for a length below 0 or above MaxLength.
std::u16string ReadAString(Platform::TStream& Stream, int32_t MaxLength);
std::u16string ReadAString(Platform::TStream& Stream);
// As ReadAString, and tells whether the whole string was there.
std::u16string ReadAString(Platform::TStream& Stream, int32_t MaxLength, bool& complete);

// Holders.

class TUsefulBaseListObject : public Platform::TObject {
 public:
  // Move the holder's record; the base moves nothing and succeeds. False
  // when the stream moved fewer bytes than the record's form needs.
  virtual bool ReadFromStream(Platform::TStream& Stream);
  virtual bool SaveToStream(Platform::TStream& Stream);
};

// A holder class: how to make a zeroed holder (on the heap, or in room of
// size bytes aligned to alignment), how to recognise one, and the fewest
// bytes its stream form takes (0: it has none). A holder whose stream form
// is its record's bytes as they are (a TPlainRecord type names the record)
// can also be made from those bytes, so that a list reads many at once.
struct TUsefulBaseListObjectClass {
  std::unique_ptr<TUsefulBaseListObject> (*Create)();
  bool (*IsInstance)(const TUsefulBaseListObject& holder);
  int32_t stream_size_at_least;
  size_t size = 0;
  size_t alignment = 0;
  TUsefulBaseListObject* (*ConstructAt)(void* room) = nullptr;
  size_t plain_record_size = 0;  // 0: read holder by holder
  TUsefulBaseListObject* (*ConstructFromBytes)(void* room, const std::byte* record) = nullptr;
};

template <typename Holder>
constexpr TUsefulBaseListObjectClass HolderClass(int32_t stream_size_at_least) {
  TUsefulBaseListObjectClass c{
      []() -> std::unique_ptr<TUsefulBaseListObject> { return std::make_unique<Holder>(); },
      [](const TUsefulBaseListObject& h) { return dynamic_cast<const Holder*>(&h) != nullptr; },
      stream_size_at_least,
      sizeof(Holder),
      alignof(Holder),
      [](void* room) -> TUsefulBaseListObject* { return new (room) Holder(); }};
  if constexpr (requires { typename Holder::TPlainRecord; }) {
    using Record = typename Holder::TPlainRecord;
    c.plain_record_size = sizeof(Record);
    c.ConstructFromBytes = [](void* room, const std::byte* record) -> TUsefulBaseListObject* {
      Holder* holder = new (room) Holder();
      std::memcpy(&holder->data, record, sizeof(Record));
      return holder;
    };
  }
  return c;
}

// Room for the holders of one list: carved from blocks that grow with the
// list, all given back at once. Not thread-safe, as the list is not.
class THolderPool {
 public:
  THolderPool() = default;
  THolderPool(const THolderPool&) = delete;
  THolderPool& operator=(const THolderPool&) = delete;

  // Room for size bytes aligned to alignment; raises std::bad_alloc.
  // Requires: alignment a power of two, at most alignof(std::max_align_t).
  void* Allocate(size_t size, size_t alignment) {
    const size_t skip = (0 - reinterpret_cast<uintptr_t>(next_)) & (alignment - 1);
    if (next_ == nullptr || skip + size > left_) return AllocateInNewBlock(size);
    void* room = next_ + skip;
    next_ += skip + size;
    left_ -= skip + size;
    return room;
  }
  // Gives every block back. Requires: nothing lives in them any more.
  void Release();

 private:
  void* AllocateInNewBlock(size_t size);

  static constexpr size_t kFirstBlock = 4096;
  static constexpr size_t kLargestBlock = 1 << 20;
  std::vector<std::unique_ptr<std::byte[]>> blocks_;
  std::byte* next_ = nullptr;
  size_t left_ = 0;
  size_t block_size_ = kFirstBlock;
};

// The most holders without a stream form that a stored count may ask for.
// Such a list reads "that many zeroed holders" as its format says, so an
// 8-byte stream may cost up to this many holders (some 200 MB and a second
// or more of work); a caller reading files it does not trust checks the
// count first.
constexpr int32_t kMaxHoldersWithoutStreamForm = 1 << 22;

// Lists.

class TUsefulBaseList : public Platform::TObject {
 public:
  explicit TUsefulBaseList(TUsefulBaseListObjectClass AnEntriesClass);
  TUsefulBaseList(const TUsefulBaseList&) = delete;
  TUsefulBaseList& operator=(const TUsefulBaseList&) = delete;
  ~TUsefulBaseList() override;

  // Items. A slot is empty (nullptr) only between FreeOne and Pack.
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  bool IndexAssignedOK(int32_t index) const;
  TUsefulBaseListObject* Items(int32_t index) const;  // nullptr unless assigned
  // Add and Insert raise EInvalidCast for a holder of another class.
  int32_t Add(std::unique_ptr<TUsefulBaseListObject> item);
  void Insert(int32_t index, std::unique_ptr<TUsefulBaseListObject> item);  // clamped
  void Delete(int32_t index);  // frees; ignores bad indices
  void Exchange(int32_t index1, int32_t index2);
  void FreeOne(int32_t index);  // frees the holder, leaving its slot empty
  void Pack();                  // drops empty slots
  virtual void Clear();

  // Compares the items at two indices; the base never finds two equal (-1).
  virtual int32_t ComparedValues(int32_t Index1, int32_t Index2) const;

  // Persistence. Reading appends to what the list holds.
  virtual bool ReadFromStream(Platform::TStream& Stream);
  virtual bool SaveToStream(Platform::TStream& Stream);
  // The file forms: opened read-only / written anew beside the file and
  // renamed over it once complete; the platform's EFOpenError /
  // EFCreateError when that fails. SaveToFile is false also when the data
  // did not all reach the file; a false or raising save leaves the old file
  // whole.
  bool LoadFromFile(const std::u16string& aFilename);
  bool SaveToFile(const std::u16string& aFilename);
  // The item loops: n holders appended / the first n items written, with
  // MyYieldProcess before each. An empty slot is written as a zeroed holder.
  bool LoadTheInstances(Platform::TStream& Stream, int32_t n);
  bool SaveTheInstances(Platform::TStream& Stream, int32_t n);

  const TUsefulBaseListObjectClass& EntriesClass() const { return fEntriesClass; }
  TUsefulBaseListObject* AnInstance() const { return AnInstance_; }  // last holder moved

 protected:
  template <typename Holder>
  Holder* HolderAt(int32_t index) const {
    return static_cast<Holder*>(Items(index));
  }
  // Appends / inserts a holder known to be of the list's class.
  int32_t AddHolder(std::unique_ptr<TUsefulBaseListObject> item);
  void InsertHolder(int32_t index, std::unique_ptr<TUsefulBaseListObject> item);
  // Sorts with compare(a, b) over holders, negative when a goes first.
  // Empty slots are packed away first.
  template <typename Compare>
  void SortItems(Compare compare);

  // Whether the items are known to stand in ascending order of the list's
  // default key, which alone allows binary search and sorted insertion.
  bool InDefaultOrder() const { return in_default_order_; }
  void SetInDefaultOrder(bool value) { in_default_order_ = value; }

 private:
  // One item: its holder and whether the pool holds its memory (the low
  // bit of the address, which a holder's alignment leaves free).
  class Slot {
   public:
    Slot() = default;
    Slot(TUsefulBaseListObject* holder, bool pooled)
        : bits_(reinterpret_cast<uintptr_t>(holder) | uintptr_t{pooled}) {}
    TUsefulBaseListObject* get() const {
      return reinterpret_cast<TUsefulBaseListObject*>(bits_ & ~uintptr_t{1});
    }
    bool pooled() const { return (bits_ & 1) != 0; }
    bool empty() const { return bits_ == 0; }

   private:
    uintptr_t bits_ = 0;
  };
  // Whether holders of the list's class can live in the pool.
  bool Poolable() const;
  // A zeroed holder of the list's class, in the pool when it fits there.
  Slot NewHolder();
  // Plain records, read in runs of many and made into pooled holders.
  bool LoadPlainRecords(Platform::TStream& Stream, int32_t n);
  // Frees the slot's holder; the pool's blocks go once none lives there.
  void FreeHolder(Slot slot);
  void FreeAll();

  std::vector<Slot> items_;
  THolderPool pool_;
  size_t pooled_ = 0;  // holders living in the pool
  const TUsefulBaseListObjectClass fEntriesClass;
  TUsefulBaseListObject* AnInstance_ = nullptr;
  bool in_default_order_ = false;
};

// A list that records whether it was sorted and where its last binary
// search ended.
class TUsefulBaseListSorts : public TUsefulBaseList {
 public:
  explicit TUsefulBaseListSorts(TUsefulBaseListObjectClass AnEntriesClass);

  // Set by every Sort, cleared by Clear, stored in the stream; it does not
  // say on which key.
  bool sorted() const { return sorted_; }
  // The index the last binary search stopped at; -1 after one in an empty
  // list; 0 after construction.
  int32_t nearest() const { return nearest_; }

  void Clear() override;
  template <typename Compare>
  void Sort(Compare compare);
  void ReverseTheSort();  // keeps sorted()
  // Frees all but the first of each run of adjacent items that
  // ComparedValues finds equal. Requires: sorted on that key.
  void RemoveDuplicates();

  bool ReadFromStream(Platform::TStream& Stream) override;
  bool SaveToStream(Platform::TStream& Stream) override;

 protected:
  // Whether the items stand in ascending order of the default key; lists
  // without one say false. Checked after loading.
  virtual bool CheckDefaultOrder() const { return false; }

  // Key search: binary (recording nearest) while the list is in its default
  // order, otherwise linear from 0 with a yield per item. key_sign(i) gives
  // the sign of item i's key against the sought key.
  template <typename KeySign>
  int32_t FindByKey(KeySign key_sign);
  // Where a new item goes: before an equal one, after the last smaller one;
  // Count() when the list is not in its default order.
  template <typename KeySign>
  int32_t InsertionPoint(KeySign key_sign);

 private:
  bool sorted_ = false;
  int32_t nearest_ = 0;
};

// Implementation of the templates.

template <typename Compare>
void TUsefulBaseList::SortItems(Compare compare) {
  Pack();
  const TUsefulBaseListObject* pivot = nullptr;
  auto set_pivot = [&](int32_t p) { pivot = items_[static_cast<size_t>(p)].get(); };
  auto compare_to_pivot = [&](int32_t i, int32_t) -> int32_t {
    return compare(items_[static_cast<size_t>(i)].get(), pivot);
  };
  auto exchange = [this](int32_t i, int32_t j) {
    std::swap(items_[static_cast<size_t>(i)], items_[static_cast<size_t>(j)]);
  };
  Platform::QuickSort(0, Count() - 1, set_pivot, compare_to_pivot, exchange);
}

template <typename Compare>
void TUsefulBaseListSorts::Sort(Compare compare) {
  SetInDefaultOrder(false);
  SortItems(compare);
  sorted_ = true;
}

template <typename KeySign>
int32_t TUsefulBaseListSorts::FindByKey(KeySign key_sign) {
  if (!(sorted_ && InDefaultOrder())) {
    nearest_ = -1;
    for (int32_t i = 0; i < Count(); ++i) {
      Mykpsmall::MyYieldProcess();
      if (key_sign(i) == 0) return i;
    }
    return -1;
  }
  int32_t lo = 0;
  int32_t hi = Count() - 1;
  nearest_ = -1;
  while (lo <= hi) {
    Mykpsmall::MyYieldProcess();
    const int32_t mid = lo + (hi - lo) / 2;
    nearest_ = mid;
    const int32_t c = key_sign(mid);
    if (c < 0) {
      lo = mid + 1;
    } else if (c > 0) {
      hi = mid - 1;
    } else {
      return mid;
    }
  }
  return -1;
}

template <typename KeySign>
int32_t TUsefulBaseListSorts::InsertionPoint(KeySign key_sign) {
  if (!(sorted_ && InDefaultOrder())) return Count();
  const int32_t found = FindByKey(key_sign);
  if (found >= 0) return found;
  if (nearest_ < 0) return Count();
  return key_sign(nearest_) <= 0 ? nearest_ + 1 : nearest_;
}

}  // namespace Useful_classes
