// Two small lists of Wdef with stream forms of their own: a string list that
// stores itself, and the section starts of a text.
//
// Stream forms (little-endian; "string" as Useful_classes::WriteAString
// writes it):
//   TMyStreamableStringlist: int32 -n, then n strings. An older form has a
//     positive count n and n 8-bit short strings (uint8 length, bytes), read
//     in the process's default code page.
//   TSectionStartsList: int32 n, then per item int32 start_byte_position and
//     the tag as a string. Its file: the 57-byte signature of the running
//     tool and lt_sections_list, then that stream form.
//
// Readers distrust every count: nothing is reserved from one, and a string
// list whose count asks for more items than the bytes left could hold is
// refused before anything is read.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "containers/Useful_classes_base.h"
#include "platform/Streams.h"
#include "platform/String_lists.h"

namespace Wdef {

class TMyStreamableStringlist : public Platform::TStringList {
 public:
  // Clears the list, then reads either form, yielding once per item. False
  // on a short stream, a bad string length or a count the stream cannot
  // hold; the items read before stay.
  bool ReadFromStream(Platform::TStream& stream);
  // The binary form. As every string list's save, a stream that takes fewer
  // bytes raises Platform::EWriteError.
  void SaveToStream(Platform::TStream& stream) override;
  // ReadFromStream, raising Platform::EReadError where it gives false.
  void LoadFromStream(Platform::TStream& stream) override;
};

// In memory only.
struct TSectionTagRec {
  int32_t start_byte_position = 0;
  std::u16string w;  // the section's tag
};
struct TSectionStartInfo {
  std::u16string section;
  int32_t section_number = 0;
};

class TSectionStartHolder : public Useful_classes::TUsefulBaseListObject {
 public:
  TSectionTagRec data;
  bool ReadFromStream(Platform::TStream& stream) override;
  bool SaveToStream(Platform::TStream& stream) override;
};

// Negative, zero or positive as a starts before, with or after b.
int32_t SortSectionTags(const TSectionStartHolder& a, const TSectionStartHolder& b);

// The section starts of a text, in ascending order of byte position. Unlike
// the other lists, its stream errors pass to the caller: a short write raises
// Platform::EWriteError; a negative count, a short item or a bad tag length
// raises Useful_classes::EFileReadError, keeping the whole items before it.
class TSectionStartsList : public Useful_classes::TUsefulBaseList {
 public:
  TSectionStartsList();

  void AddSection(int32_t start_byte_position, std::u16string tag);
  void SortByPosition();  // by SortSectionTags

  // Item i, or position -1 and an empty tag when i is out of range.
  TSectionTagRec GetASection(int32_t i) const;
  // The last item at or after index `from` (below 0 counts as 0) whose start
  // is at or before pos, with its index; index 0 and an empty tag for none.
  TSectionStartInfo SectionFromBytePosition(int32_t from, int32_t pos) const;

  // Reading appends to what the list holds.
  bool ReadFromStream(Platform::TStream& stream) override;
  bool SaveToStream(Platform::TStream& stream) override;
  // Writes beside the file and renames it over it once complete; false, the
  // old file whole, when the file did not take every byte.
  bool SaveToFile(const std::u16string& name);
  // Replaces the items from a file that carries the running tool's signature
  // for lt_sections_list; false, the list untouched, for any other file.
  // Raises Platform::EFOpenError when the file cannot be opened.
  bool ReadFromFile(const std::u16string& name);
};

}  // namespace Wdef
