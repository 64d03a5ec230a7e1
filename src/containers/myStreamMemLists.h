// Lists handed whole from one program of the suite to another through named
// shared memory.
//
// TMemoryMapFile is one named region; TFlexibleSizeMap adds a read/write
// position and growth and names its region "tavvel_compartilhar" + name;
// TMyStreamMemList is an owning list whose descendants write each item into
// the region and read it back. Region layout, little-endian:
//   offset 0  int32 T: the bytes in use, these 4 included
//   offset 4  the items, each an int32 lead word (positive, the descendant's:
//             a length, a count) followed by the item's bytes.
//
// The writer publishes last: word 0 holds 0 while items are written and T
// only once they all are, so a reader sees a whole list or nothing; a writer
// that dies half-way leaves 0. The reader trusts nothing it finds: T counts
// only when it fits the object, the items are read from private copies
// taken with pread (an object truncated meanwhile gives a failed load, never
// a fault), and every lead word and item must end inside T. Every
// offset is checked against FSize: reads outside read nothing, writes
// outside raise EMemmapRangeError. The hand-over itself is signalled by
// other means; the lists take no lock.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "containers/Useful_classes_base.h"
#include "platform/Exception.h"
#include "platform/Object.h"
#include "platform/Shared_memory.h"

namespace myStreamMemLists {

// A write outside the region: "shared memory <name>: bytes <from> to <to>
// lie outside its <size> bytes".
class EMemmapRangeError : public Platform::Exception {
 public:
  EMemmapRangeError(const std::u16string& name, int64_t from, int64_t to, int32_t size);
};

class TMemoryMapFile : public Platform::TObject {
 public:
  TMemoryMapFile(std::u16string name, int32_t size_wanted);
  TMemoryMapFile(const TMemoryMapFile&) = delete;
  TMemoryMapFile& operator=(const TMemoryMapFile&) = delete;
  ~TMemoryMapFile() override;

  // Mapping. SetupMap opens the region of that name or creates it with
  // `size` usable bytes (the object is 4 bytes larger) and `size` in word 0.
  // An existing region counts only when its word 0 lies in [0, object size
  // - 4]; FSize is then that word. Any failure leaves the object unmapped
  // and is logged; nothing is raised.
  void SetupMap(const std::u16string& name, int32_t size);
  void Remap(int32_t size);  // SetupMap under the same name when unmapped
  void Close();
  bool Mapped() const { return FMapHandle != nullptr; }
  bool CreatedRegion() const { return Mapped() && FMapHandle->Created(); }

  const std::u16string& Mapname() const { return fMapname; }
  int32_t Size() const { return FSize; }

  // Region offsets. Out of range: null, 0, nothing. GetMemL reads through
  // pread, or from the private copy while a load is under way; the address
  // ConvertPointer gives is the mapping's, for writing.
  uint8_t* ConvertPointer(int32_t offset);
  int32_t GetMemL(int32_t offset) const {
    int32_t value = 0;
    if (offset < 0 || offset > FSize - 4 || !CopyOut(&value, offset, 4)) return 0;
    return value;
  }
  void SetMemL(int32_t offset, int32_t value);

  // Word 0 as the list protocol uses it: stored after every byte written
  // before it (release) / read before any byte read after it (acquire,
  // through pread). PublishedSize is -1 when it cannot be read.
  void PublishSize(int32_t T);
  int32_t PublishedSize() const;

  // The bounds check of an offset `len` written: true only when len < FSize.
  // Nothing is committed and no fault is ever caught.
  virtual bool HandleException(const void* address, int32_t len);

 protected:
  // Copies [offset, offset + count) from the load's private copy or the
  // object; false when the object no longer holds it all.
  // Requires: the range lies within [0, FSize).
  // Inline for the common case, a small read inside the present window.
  bool CopyOut(void* buffer, int32_t offset, int32_t count) const {
    if (loading_ && count < kDirectRead && offset >= window_start_ &&
        offset - window_start_ <= window_length_ - count) {
      std::memcpy(buffer, window_.get() + (offset - window_start_), static_cast<size_t>(count));
      return true;
    }
    return CopyOutAnew(buffer, offset, count);
  }
  bool CopyOutAnew(void* buffer, int32_t offset, int32_t count) const;

  std::u16string fMapname;
  int32_t FSize = 0;
  uint8_t* fBase = nullptr;
  uint8_t* FOffset = nullptr;
  std::unique_ptr<Platform::TSharedMemory> FMapHandle;

  // A load's private copy of the region, taken with pread a window at a
  // time (bytes [window_start_, window_start_ + window_length_)); reads of
  // a page or more go straight to their buffer.
  static constexpr int32_t kWindow = 1 << 18;
  static constexpr int32_t kDirectRead = 1 << 12;
  bool loading_ = false;
  std::unique_ptr<uint8_t[]> window_;
  mutable int32_t window_start_ = 0;
  mutable int32_t window_length_ = 0;
};

class TFlexibleSizeMap : public TMemoryMapFile {
 public:
  TFlexibleSizeMap(const std::u16string& name, int32_t size);

  // Makes FSize `wanted`, mapping the region first when unmapped. The object
  // grows in place to at least wanted + 4 bytes with its space reserved and
  // never shrinks (another process's mapping would fault). False when wanted
  // is negative or above INT32_MAX - 4, or the space is not there.
  bool Checksize(int32_t wanted);

  int32_t Position() const { return FPosition; }
  void SetPosition(int32_t position) { FPosition = position; }
  int32_t* PositionPtr() { return &FPosition; }

  // FPosition := index; copies min(Count, FSize - index) bytes, none when
  // index < 0 or index >= FSize or Count < 0; advances FPosition by the
  // bytes read and returns them.
  int32_t ReadFromMemmap(void* Buffer, int32_t index, int32_t Count) {
    FPosition = index;
    if (index < 0 || index >= FSize || Count <= 0) return 0;
    const int32_t n = Count < FSize - index ? Count : FSize - index;
    if (!CopyOut(Buffer, index, n)) return 0;
    FPosition += n;
    return n;
  }
  // FPosition := index; copies Count bytes to the region, then advances
  // FPosition. Raises EMemmapRangeError, writing nothing, unless [index,
  // index + Count) lies within [0, FSize].
  // Inline: descendants write an item in a few small pieces.
  void WriteToMemmap(const void* Buffer, int32_t index, int32_t Count) {
    FPosition = index;
    const int64_t end = int64_t{index} + Count;
    if (index < 0 || Count < 0 || end > FSize) RaiseRangeError(index, end);
    if (Count > 0) std::memcpy(FOffset + index, Buffer, static_cast<size_t>(Count));
    FPosition = static_cast<int32_t>(end);
  }

  // Loading. BeginLoad reads the published size T and, when 4 <= T <= the
  // object's size - 4, makes FSize T and serves every read from then on from
  // private copies taken with pread; it returns T, or 0 when there is no
  // whole list to read. EndLoad stops that and tells whether word 0 still
  // holds T (false: a writer started over meanwhile).
  int32_t BeginLoad();
  bool EndLoad(int32_t T);

 private:
  [[noreturn]] void RaiseRangeError(int64_t from, int64_t to) const;

  int32_t FPosition = 0;
};

class TMyStreamMemList : public Useful_classes::TUsefulBaseList {
 public:
  TMyStreamMemList(Useful_classes::TUsefulBaseListObjectClass AnEntriesClass,
                   const std::u16string& name);

  // Writes the list: T := 4 + the item sizes (summed in 64 bits), the region
  // made that large, 0 stored in word 0, the items written from offset 4,
  // then T published. False, with 0 left in word 0, when T would exceed
  // INT32_MAX - 4, the region cannot grow, an item's write fails or strays
  // outside the region, or the items do not fill exactly T bytes.
  bool CopyToMemmap();
  // CopyToMemmap, then, only when it succeeded, Clear and
  // data_only_in_memmap := true.
  bool MoveToMemmap();
  // Clears the list, then appends the items of the region's list. False
  // when no whole list is published there, a lead word is negative, an item
  // does not end inside T or ReadHolderFromMap consumes nothing; items read
  // before that stay. A lead word of 0 ends the list early with true.
  bool LoadFromMemmap();

  bool data_only_in_memmap = false;
  std::unique_ptr<TFlexibleSizeMap> memmap;

 protected:
  // The bytes item i takes in the region, its lead word included.
  virtual int32_t SizeofHolderData(int32_t i) = 0;
  // Writes item i at memmap's position, advancing it; false on failure.
  virtual bool WriteHolderToMap(int32_t i) = 0;
  // Reads one item at memmap's position (just after its lead word) and
  // appends it; returns the bytes consumed after the lead word.
  virtual int32_t ReadHolderFromMap() = 0;

 private:
  bool LoadItems(int32_t T);  // the walk over [4, T)
};

}  // namespace myStreamMemLists
