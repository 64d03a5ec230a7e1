/*
 * Hands whole lists between programs through named shared memory whose word 0 holds the usable
 * size. TMemoryMapFile opens or creates the region and reads it, and TFlexibleSizeMap grows it and
 * brackets a load. TMyStreamMemList drives both: a write sizes the region, stores 0 in word 0,
 * writes each item from offset 4 and then publishes T. A read takes T with BeginLoad, walks lead
 * words and items that must end inside T, and asks EndLoad whether word 0 still holds T. Reads and
 * writes depend on FSize, so Checksize or BeginLoad must come first.
 */
#include "containers/myStreamMemLists.h"

#include <atomic>
#include <climits>
#include <cstring>
#include <new>
#include <utility>

#include "environment/Logging_utilities.h"
#include "environment/Mykpsmall.h"
#include "platform/Format.h"
#include "platform/Unicode_strings.h"

namespace myStreamMemLists {

namespace {

constexpr int32_t kSizeWord = 4;
// The largest usable size, so that size plus the size word still fits an int32.
constexpr int32_t kLargestSize = INT32_MAX - kSizeWord;

}  // namespace

EMemmapRangeError::EMemmapRangeError(const std::u16string& name, int64_t from, int64_t to,
                                     int32_t size)
    : Platform::Exception(Platform::Format(
          u"shared memory %s: bytes %d to %d lie outside its %d bytes", {name, from, to, size})) {}

// TMemoryMapFile: mapping.

TMemoryMapFile::TMemoryMapFile(std::u16string name, int32_t size_wanted)
    : fMapname(std::move(name)) {
  SetupMap(fMapname, size_wanted);
}

TMemoryMapFile::~TMemoryMapFile() { Close(); }

void TMemoryMapFile::SetupMap(const std::u16string& name, int32_t size) {
  Close();
  std::string error;
  // A size out of range skips the open; the object is asked for size + 4 bytes, computed in 64
  // bits.
  if (size < 0 || size > kLargestSize) error = "size out of range";
  auto memory = error.empty()
                    ? Platform::TSharedMemory::Open(name, size + int64_t{kSizeWord}, error)
                    : nullptr;
  if (memory != nullptr && memory->Created()) {
    // A new region records its usable size in word 0; for example, size 100 gives a 104-byte
    // object holding 100.
    std::memcpy(memory->Base(), &size, kSizeWord);
  } else if (memory != nullptr) {
    // For an existing region the stored word sets FSize; -1 is kept when the object cannot hold
    // the word, so the region is rejected.
    int32_t word = -1;
    if (memory->MappedSize() >= kSizeWord) std::memcpy(&word, memory->Base(), kSizeWord);
    // Example: a 104-byte object accepts stored values 0 to 100; 101 or a negative value leaves
    // the region unmapped.
    if (word < 0 || word > memory->MappedSize() - kSizeWord) {
      error = "its size word does not fit it";
      memory.reset();
    }
    size = word;
  }
  if (memory == nullptr) {
    Logging_utilities::AddToLogFile(
        u"shared memory " + name + u" left unmapped: " + Platform::FromUtf8(error), true);
    return;
  }
  FMapHandle = std::move(memory);
  // Both pointers start at the base, so offsets count from word 0.
  fBase = FOffset = FMapHandle->Base();
  FSize = size;
}

void TMemoryMapFile::Remap(int32_t size) {
  // A region already mapped is kept as it is; size only matters when the region is opened or
  // created again.
  if (!Mapped()) SetupMap(fMapname, size);
}

void TMemoryMapFile::Close() {
  // Unmapping also ends any load, so later reads never use an old window.
  loading_ = false;
  FMapHandle.reset();
  fBase = FOffset = nullptr;
  FSize = 0;
}

// TMemoryMapFile: region offsets.

uint8_t* TMemoryMapFile::ConvertPointer(int32_t offset) {
  if (!Mapped() || offset < 0 || offset >= FSize) return nullptr;
  return FOffset + offset;
}

void TMemoryMapFile::SetMemL(int32_t offset, int32_t value) {
  // The whole word must fit: with FSize 8, offsets 0 to 4 are written and offset 5 is ignored.
  if (Mapped() && offset >= 0 && offset <= FSize - kSizeWord) {
    std::memcpy(FOffset + offset, &value, kSizeWord);
  }
}

void TMemoryMapFile::PublishSize(int32_t T) {
  if (Mapped() && FSize >= kSizeWord) {
    // Release store: every byte written before it is visible to a reader that acquires this word.
    std::atomic_ref<int32_t>(*reinterpret_cast<int32_t*>(FOffset))
        .store(T, std::memory_order_release);
  }
}

int32_t TMemoryMapFile::PublishedSize() const {
  int32_t T = -1;
  // Read through ReadAt rather than the mapping, so a truncated object gives -1 instead of a
  // fault; the fence orders later reads after it.
  if (!Mapped() || FMapHandle->ReadAt(&T, 0, kSizeWord) != kSizeWord) return -1;
  std::atomic_thread_fence(std::memory_order_acquire);
  return T;
}

bool TMemoryMapFile::HandleException(const void*, int32_t len) { return len >= 0 && len < FSize; }

bool TMemoryMapFile::CopyOutAnew(void* buffer, int32_t offset, int32_t count) const {
  if (!Mapped()) return false;
  // Outside a load, and for reads of kDirectRead bytes or more, the bytes go straight from the
  // object to buffer.
  if (!loading_ || count >= kDirectRead) {
    return FMapHandle->ReadAt(buffer, offset, count) == count;
  }
  // Otherwise the window is refilled from offset with up to kWindow bytes, fewer near the end; for
  // example, FSize 1000 and offset 900 read 100 bytes.
  window_start_ = offset;
  window_length_ = static_cast<int32_t>(FMapHandle->ReadAt(
      window_.get(), offset, FSize - offset < kWindow ? FSize - offset : kWindow));
  if (window_length_ < count) return false;  // truncated meanwhile
  std::memcpy(buffer, window_.get(), static_cast<size_t>(count));
  return true;
}

// TFlexibleSizeMap.

TFlexibleSizeMap::TFlexibleSizeMap(const std::u16string& name, int32_t size)
    : TMemoryMapFile(u"tavvel_compartilhar" + name, size) {}

bool TFlexibleSizeMap::Checksize(int32_t wanted) {
  // Checked before Remap, so a bad size never opens or creates the region.
  if (wanted < 0 || wanted > kLargestSize) return false;
  Remap(wanted);
  if (!Mapped()) return false;
  // An unchanged size needs no reservation; this also covers a region just created at wanted.
  if (wanted == FSize) return true;
  if (!FMapHandle->Reserve(wanted + int64_t{kSizeWord})) return false;
  // The pointers are read again from the handle after it grows.
  fBase = FOffset = FMapHandle->Base();
  FSize = wanted;
  return true;
}

void TFlexibleSizeMap::RaiseRangeError(int64_t from, int64_t to) const {
  throw EMemmapRangeError(fMapname, from, to, FSize);
}

int32_t TFlexibleSizeMap::BeginLoad() {
  loading_ = false;
  const int32_t T = PublishedSize();
  // T must cover word 0 and fit the object with its size word; the 0 a writer leaves while writing
  // gives no list.
  if (T < kSizeWord || T > FMapHandle->ObjectSize() - kSizeWord || !Checksize(T)) return 0;
  // Kept from load to load: allocating it after a list freed its items
  // would make malloc consolidate them all.
  if (window_ == nullptr) window_.reset(new (std::nothrow) uint8_t[kWindow]);
  // An empty window, so the first read of this load fills it afresh.
  window_start_ = window_length_ = 0;
  // A failed allocation leaves loading off, and the load reports no list.
  loading_ = window_ != nullptr;
  return loading_ ? T : 0;
}

bool TFlexibleSizeMap::EndLoad(int32_t T) {
  loading_ = false;
  // A different word 0 now means a writer started over during the load.
  return PublishedSize() == T;
}

// TMyStreamMemList.

TMyStreamMemList::TMyStreamMemList(Useful_classes::TUsefulBaseListObjectClass AnEntriesClass,
                                   const std::u16string& name)
    // A region made with no usable bytes holds 0 in word 0, so that nothing
    // written yet never reads as an empty list.
    : TUsefulBaseList(AnEntriesClass), memmap(std::make_unique<TFlexibleSizeMap>(name, 0)) {}

bool TMyStreamMemList::CopyToMemmap() {
  int64_t total = kSizeWord;
  // Summed in 64 bits and stopped once past the limit, so many large items cannot wrap.
  for (int32_t i = 0; i < Count() && total <= kLargestSize; ++i) total += SizeofHolderData(i);
  // A total below 4 can only come from a negative item size.
  if (total < kSizeWord || total > kLargestSize) return false;
  const auto T = static_cast<int32_t>(total);
  if (!memmap->Checksize(T)) return false;
  // While the items are written, a reader finds 0 and sees no list rather than part of one.
  memmap->PublishSize(0);
  memmap->SetPosition(kSizeWord);
  try {
    for (int32_t i = 0; i < Count(); ++i) {
      Mykpsmall::MyYieldProcess();
      if (!WriteHolderToMap(i)) return false;
    }
  } catch (const EMemmapRangeError&) {
    return false;
  }
  // The items must fill exactly the T bytes announced.
  if (memmap->Position() != T) return false;
  memmap->PublishSize(T);
  return true;
}

bool TMyStreamMemList::MoveToMemmap() {
  // The items are cleared only once the region holds them all.
  if (!CopyToMemmap()) return false;
  Clear();
  data_only_in_memmap = true;
  return true;
}

bool TMyStreamMemList::LoadFromMemmap() {
  // Cleared first, so a failed load keeps only the items read before the failure.
  Clear();
  data_only_in_memmap = false;
  // Opens the region when unmapped; size 0 applies only if it has to be created.
  memmap->Remap(0);
  const int32_t T = memmap->BeginLoad();
  if (T < kSizeWord) return false;
  const bool result = LoadItems(T);
  if (memmap->EndLoad(T)) return result;
  Clear();  // a writer started over: the items may be a mixture
  return false;
}

bool TMyStreamMemList::LoadItems(int32_t T) {
  int32_t p = kSizeWord;
  while (p < T) {
    Mykpsmall::MyYieldProcess();
    // A lead word must fit before T; for example, T 10 and p 8 leave 2 bytes, and the load fails.
    if (T - p < kSizeWord) return false;
    const int32_t lead = memmap->GetMemL(p);
    if (lead == 0) return true;  // a writer may end its list early so
    if (lead < 0) return false;
    memmap->SetPosition(p + kSizeWord);
    const int32_t used = ReadHolderFromMap();
    // The item must end inside T: with T 100 and p 4, used may be at most 92.
    if (used < 1 || used > T - p - kSizeWord) return false;
    p += kSizeWord + used;
  }
  return true;
}

}  // namespace myStreamMemLists
