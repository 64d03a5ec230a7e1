/*
 * Implements the owning holder list: length-prefixed UTF-16 strings, a bump pool for holders whose
 * class can be constructed in place, and slots that are pooled, on the heap, or empty after
 * FreeOne. The stream forms are a count followed by each holder; sortable lists add a sorted byte
 * after the count. Holders come from NewHolder or, for plain fixed-size records, are built
 * straight from bytes. FreeHolder frees each holder the way it was made, and the pool goes when
 * its last holder is freed. AnInstance_ follows the last holder read or written and is cleared
 * when that holder goes.
 */
#include "containers/Useful_classes_base.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace Useful_classes {

// The cap used by the one-argument ReadAString.
int32_t global_string_safety_limit = 5000;

EFileReadError::EFileReadError(std::u16string_view what)
    : Platform::Exception(u"file read error : " + std::u16string(what)) {}

EInvalidCast::EInvalidCast() : Platform::Exception("Invalid class typecast") {}

// String encoding

bool WriteAString(Platform::TStream& Stream, std::u16string_view S) {
  // The length is written as an int32, so longer strings have no valid form.
  if (S.size() > static_cast<size_t>(INT32_MAX)) throw Platform::EWriteError();  // no length fits
  const auto length = static_cast<int32_t>(S.size());
  const size_t bytes = 2 * S.size();
  // Short strings, the usual case, go out in one transfer.
  constexpr size_t kInline = 256;
  // The length and the units are written in host byte order; for example, "cat" goes out as a
  // 4-byte length of 3 followed by 6 bytes, in one WriteBuffer call.
  if (S.size() <= kInline) {
    uint8_t buffer[4 + 2 * kInline];
    std::memcpy(buffer, &length, 4);
    if (bytes != 0) std::memcpy(buffer + 4, S.data(), bytes);
    Stream.WriteBuffer(buffer, 4 + bytes);
    return true;
  }
  Stream.WriteBuffer(&length, 4);
  Stream.WriteBuffer(S.data(), bytes);
  return true;
}

// With no length to read, this returns an empty string and leaves complete false. A negative
// length, one over MaxLength, or an allocation failure throws EFileReadError. A short body is kept
// with the missing units zeroed; for example, length 5 with 7 bytes left keeps units 0 to 2 and
// zeroes 3 and 4.
std::u16string ReadAString(Platform::TStream& Stream, int32_t MaxLength, bool& complete) {
  complete = false;
  int32_t length = 0;
  if (!Platform::ReadValue(Stream, length)) return {};
  if (length < 0 || length > MaxLength) throw EFileReadError(u"ReadAString");
  std::u16string s;
  try {
    s.assign(static_cast<size_t>(length), u'\0');
  } catch (const std::bad_alloc&) {
    throw EFileReadError(u"ReadAString");
  }
  const size_t wanted = 2 * s.size();
  const size_t got = wanted == 0 ? 0 : Stream.Read(s.data(), wanted);
  complete = got == wanted;
  if (!complete) std::fill(s.begin() + static_cast<ptrdiff_t>(got / 2), s.end(), u'\0');
  return s;
}

std::u16string ReadAString(Platform::TStream& Stream, int32_t MaxLength) {
  bool complete;
  return ReadAString(Stream, MaxLength, complete);
}

std::u16string ReadAString(Platform::TStream& Stream) {
  return ReadAString(Stream, global_string_safety_limit);
}

// TUsefulBaseListObject

bool TUsefulBaseListObject::ReadFromStream(Platform::TStream&) { return true; }
bool TUsefulBaseListObject::SaveToStream(Platform::TStream&) { return true; }

// TUsefulBaseList

TUsefulBaseList::TUsefulBaseList(TUsefulBaseListObjectClass AnEntriesClass)
    : fEntriesClass(AnEntriesClass) {}

TUsefulBaseList::~TUsefulBaseList() { FreeAll(); }

// Holders and their memory

void* THolderPool::AllocateInNewBlock(size_t size) {
  // Blocks come from new[], aligned for any holder.
  const size_t block = std::max(block_size_, size);
  blocks_.reserve(blocks_.size() + 1);
  blocks_.push_back(std::make_unique_for_overwrite<std::byte[]>(block));
  // Block sizes double from kFirstBlock up to kLargestBlock; a request larger than the current
  // block size gets a block of exactly its own size.
  block_size_ = std::min(2 * block_size_, kLargestBlock);
  // Whatever is left of this block after the request serves later Allocate calls.
  next_ = blocks_.back().get() + size;
  left_ = block - size;
  return blocks_.back().get();
}

// This frees every block at once, so it is only called once no pooled holder is alive; FreeHolder
// calls it when pooled_ drops to zero.
void THolderPool::Release() {
  blocks_.clear();
  next_ = nullptr;
  left_ = 0;
  block_size_ = kFirstBlock;
}

// Classes without ConstructAt, or with an alignment outside [2, alignof(max_align_t)], get heap
// holders from Create instead.
bool TUsefulBaseList::Poolable() const {
  const TUsefulBaseListObjectClass& c = fEntriesClass;
  return c.ConstructAt != nullptr && c.alignment >= 2 && c.alignment <= alignof(std::max_align_t);
}

TUsefulBaseList::Slot TUsefulBaseList::NewHolder() {
  const TUsefulBaseListObjectClass& c = fEntriesClass;
  if (!Poolable()) return Slot(c.Create().release(), false);
  void* room = pool_.Allocate(c.size, c.alignment);
  const Slot slot(c.ConstructAt(room), true);
  // pooled_ counts the live holders in the pool; FreeHolder uses it to know when the pool can be
  // released.
  ++pooled_;
  return slot;
}

// A pooled holder is only destroyed here; its memory stays in the pool until the last pooled
// holder goes.
void TUsefulBaseList::FreeHolder(Slot slot) {
  TUsefulBaseListObject* holder = slot.get();
  if (holder == nullptr) return;
  if (AnInstance_ == holder) AnInstance_ = nullptr;
  if (!slot.pooled()) {
    delete holder;
    return;
  }
  holder->~TUsefulBaseListObject();
  if (--pooled_ == 0) pool_.Release();
}

void TUsefulBaseList::FreeAll() {
  for (Slot slot : items_) FreeHolder(slot);
  items_.clear();
  AnInstance_ = nullptr;
}

// Items

bool TUsefulBaseList::IndexAssignedOK(int32_t index) const {
  // Slots emptied by FreeOne count as unassigned, so Items returns nullptr for them.
  return index >= 0 && index < Count() && !items_[static_cast<size_t>(index)].empty();
}

TUsefulBaseListObject* TUsefulBaseList::Items(int32_t index) const {
  return IndexAssignedOK(index) ? items_[static_cast<size_t>(index)].get() : nullptr;
}

int32_t TUsefulBaseList::Add(std::unique_ptr<TUsefulBaseListObject> item) {
  // Items of a class other than the list's entries class are refused with EInvalidCast, and any
  // addition clears the default-order flag.
  if (item == nullptr || !fEntriesClass.IsInstance(*item)) throw EInvalidCast();
  in_default_order_ = false;
  return AddHolder(std::move(item));
}

void TUsefulBaseList::Insert(int32_t index, std::unique_ptr<TUsefulBaseListObject> item) {
  if (item == nullptr || !fEntriesClass.IsInstance(*item)) throw EInvalidCast();
  in_default_order_ = false;
  InsertHolder(index, std::move(item));
}

int32_t TUsefulBaseList::AddHolder(std::unique_ptr<TUsefulBaseListObject> item) {
  // The slot is pushed before release, so if push_back throws, the unique_ptr still owns and frees
  // the item.
  items_.push_back(Slot(item.get(), false));
  item.release();  // the list's now
  return Count() - 1;
}

void TUsefulBaseList::InsertHolder(int32_t index, std::unique_ptr<TUsefulBaseListObject> item) {
  index = std::clamp(index, 0, Count());
  items_.insert(items_.begin() + index, Slot(item.get(), false));
  item.release();
}

void TUsefulBaseList::Delete(int32_t index) {
  if (index < 0 || index >= Count()) return;
  const Slot slot = items_[static_cast<size_t>(index)];
  items_.erase(items_.begin() + index);
  FreeHolder(slot);
}

void TUsefulBaseList::Exchange(int32_t index1, int32_t index2) {
  if (index1 < 0 || index1 >= Count() || index2 < 0 || index2 >= Count()) return;
  std::swap(items_[static_cast<size_t>(index1)], items_[static_cast<size_t>(index2)]);
  // Swapping an item with itself keeps the default-order flag.
  if (index1 != index2) in_default_order_ = false;
}

// FreeOne leaves an empty slot so that later indices keep their meaning; Count still includes the
// slot until Pack removes it.
void TUsefulBaseList::FreeOne(int32_t index) {
  if (IndexAssignedOK(index)) {
    FreeHolder(items_[static_cast<size_t>(index)]);
    items_[static_cast<size_t>(index)] = Slot();
  }
}

void TUsefulBaseList::Pack() {
  std::erase_if(items_, [](Slot slot) { return slot.empty(); });
}

void TUsefulBaseList::Clear() { FreeAll(); }

// Every pair compares unequal here, so without an override RemoveDuplicates frees nothing.
int32_t TUsefulBaseList::ComparedValues(int32_t, int32_t) const { return -1; }

// Persistence

namespace {
// Plain records are read this many bytes at a time.
constexpr size_t kPlainRecordRunBytes = 64 * 1024;
}  // namespace

// Records are read in chunks of up to 64 KiB; with a 12-byte record a chunk holds 5461 records
// (65532 bytes), and a record over 64 KiB is read one at a time. Whole records read before the
// stream runs short stay in the list, a trailing partial record is dropped, and the result is
// false.
bool TUsefulBaseList::LoadPlainRecords(Platform::TStream& Stream, int32_t n) {
  const TUsefulBaseListObjectClass& c = fEntriesClass;
  const size_t size = c.plain_record_size;
  const size_t run = std::max<size_t>(1, kPlainRecordRunBytes / size);
  const std::unique_ptr<std::byte[]> bytes =
      std::make_unique_for_overwrite<std::byte[]>(run * size);
  for (int32_t done = 0; done < n;) {
    const size_t wanted = std::min(run, static_cast<size_t>(n - done));
    size_t got = 0;  // a stream may give less than asked before its end
    while (got < wanted * size) {
      const size_t read = Stream.Read(bytes.get() + got, wanted * size - got);
      if (read == 0) break;
      got += read;
    }
    const size_t whole = got / size;
    for (size_t i = 0; i < whole; ++i) {
      Mykpsmall::MyYieldProcess();
      items_.emplace_back();  // the slot first: nothing to undo when it throws
      void* room = pool_.Allocate(c.size, c.alignment);
      items_.back() = Slot(c.ConstructFromBytes(room, bytes.get() + i * size), true);
      ++pooled_;
      AnInstance_ = items_.back().get();
    }
    if (whole < wanted) return false;
    done += static_cast<int32_t>(whole);
  }
  return true;
}

bool TUsefulBaseList::LoadTheInstances(Platform::TStream& Stream, int32_t n) {
  if (n < 1) return true;
  // When the class states no minimum stream size, the stream cannot bound n, so the count is
  // capped by kMaxHoldersWithoutStreamForm instead.
  const int32_t size = fEntriesClass.stream_size_at_least;
  if (size == 0 && n > kMaxHoldersWithoutStreamForm) return false;
  try {
    // Room for what the stream can really hold, never for the count alone.
    const int64_t room = size == 0 ? n : (Stream.Size() - Stream.Position()) / size;
    items_.reserve(items_.size() + static_cast<size_t>(std::clamp<int64_t>(room, 0, n)));
    if (fEntriesClass.ConstructFromBytes != nullptr && Poolable())
      return LoadPlainRecords(Stream, n);
    for (int32_t i = 0; i < n; ++i) {
      Mykpsmall::MyYieldProcess();
      const Slot slot = NewHolder();
      bool read = false;
      // On any exception the unlisted holder is freed and the exception passes on; holders read
      // before it stay in the list, and only bad_alloc is turned into false.
      try {
        read = slot.get()->ReadFromStream(Stream);
        if (read) items_.push_back(slot);
      } catch (...) {
        FreeHolder(slot);
        throw;
      }
      if (!read) {
        FreeHolder(slot);
        return false;
      }
      AnInstance_ = slot.get();
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

// n is clamped to Count; empty slots are written in the form of a freshly created holder, so the
// written count still matches.
bool TUsefulBaseList::SaveTheInstances(Platform::TStream& Stream, int32_t n) {
  n = std::min(n, Count());
  std::unique_ptr<TUsefulBaseListObject> zeroed;
  for (int32_t i = 0; i < n; ++i) {
    Mykpsmall::MyYieldProcess();
    TUsefulBaseListObject* holder = items_[static_cast<size_t>(i)].get();
    AnInstance_ = holder;
    if (holder == nullptr) {
      if (!zeroed) zeroed = fEntriesClass.Create();
      holder = zeroed.get();
    }
    if (!holder->SaveToStream(Stream)) return false;
  }
  return true;
}

bool TUsefulBaseList::ReadFromStream(Platform::TStream& Stream) {
  int32_t n = 0;
  // A missing count fails the read before the list is touched.
  if (!Platform::ReadValue(Stream, n)) return false;
  in_default_order_ = false;
  return LoadTheInstances(Stream, n);
}

bool TUsefulBaseList::SaveToStream(Platform::TStream& Stream) {
  const int32_t n = Count();
  if (!Platform::WriteValue(Stream, n)) return false;
  return SaveTheInstances(Stream, n);
}

bool TUsefulBaseList::LoadFromFile(const std::u16string& aFilename) {
  Platform::TFileStream file(aFilename, Platform::fmOpenRead | Platform::fmShareDenyNone);
  return ReadFromStream(file);
}

bool TUsefulBaseList::SaveToFile(const std::u16string& aFilename) {
  Platform::TFileStream file(aFilename, Platform::kReplaceFile);
  // Commit runs only when every holder was written.
  return SaveToStream(file) && file.Commit();
}

// TUsefulBaseListSorts

TUsefulBaseListSorts::TUsefulBaseListSorts(TUsefulBaseListObjectClass AnEntriesClass)
    : TUsefulBaseList(AnEntriesClass) {}

void TUsefulBaseListSorts::Clear() {
  TUsefulBaseList::Clear();
  sorted_ = false;
  SetInDefaultOrder(false);
}

void TUsefulBaseListSorts::ReverseTheSort() {
  // The swaps work inward from both ends; with Count 5 it swaps 0 with 4 and 1 with 3, then stops
  // at the middle item.
  for (int32_t i = 0; i < Count() - 1 - i; ++i) Exchange(i, Count() - 1 - i);
}

// Only adjacent equal items are found, each compared with the first of its run; for example, 1, 1,
// 2, 2, 2 frees items 1, 3 and 4, and Pack closes the gaps.
void TUsefulBaseListSorts::RemoveDuplicates() {
  int32_t a = 0;
  while (a < Count()) {
    int32_t next = a + 1;
    while (next < Count() && ComparedValues(a, next) == 0) FreeOne(next++);
    a = next;
  }
  Pack();
}

// The header is a 4-byte count and one sorted byte. The default-order flag is set only if the byte
// says sorted and CheckDefaultOrder agrees, and this check runs even when the load failed.
bool TUsefulBaseListSorts::ReadFromStream(Platform::TStream& Stream) {
  uint8_t head[5];
  if (Stream.Read(head, 5) != 5) return false;
  int32_t n;
  std::memcpy(&n, head, 4);
  sorted_ = head[4] != 0;
  const bool loaded = LoadTheInstances(Stream, n);
  SetInDefaultOrder(sorted_ && CheckDefaultOrder());
  return loaded;
}

bool TUsefulBaseListSorts::SaveToStream(Platform::TStream& Stream) {
  const int32_t n = Count();
  uint8_t bytes[5];
  std::memcpy(bytes, &n, 4);
  bytes[4] = sorted_ ? 1 : 0;
  if (Stream.Write(bytes, 5) != 5) return false;
  return SaveTheInstances(Stream, n);
}

}  // namespace Useful_classes
