/*
 * Reads and writes the binary forms of two lists: a string list and a list of section starts, each
 * start a byte position with a tag. The string list loads either a wide form (negated count, then
 * strings as ReadAString reads them) or a short form (positive count, then 8-bit short strings
 * converted from the CP_ACP code page), and always saves the wide form. Item reads for the string
 * list go through helpers that turn EFileReadError into false, while the section list lets that
 * exception reach its caller. The section list's file form is a signature, checked or written by
 * DiskSignatureISOKForToolAndList, followed by the stream form.
 */
#include "settings/Wdef_lists.h"

#include "environment/My_types_mini.h"
#include "environment/Mykpsmall.h"
#include "files/Myfilestreamu.h"
#include "platform/Code_pages.h"
#include "settings/Wdef_result_kinds.h"

namespace Wdef {

using Useful_classes::EFileReadError;
using Useful_classes::global_string_safety_limit;
using Useful_classes::ReadAString;
using Useful_classes::WriteAString;

// ---- TMyStreamableStringlist

namespace {

// The fewest bytes one item takes: a string length, or a short-string length.
constexpr int64_t kLeastWideItem = 4;
// A short string needs at least its length byte, so one byte per item is the least a short-form
// count can claim.
constexpr int64_t kLeastShortItem = 1;

// True only when ReadAString reports the string complete; a thrown EFileReadError also becomes
// false, so the list reader can stop without unwinding.
bool ReadWideItem(Platform::TStream& stream, std::u16string& item) {
  bool complete = false;
  try {
    item = ReadAString(stream, global_string_safety_limit, complete);
  } catch (const EFileReadError&) {
    return false;
  }
  return complete;
}

// Success here rests only on no EFileReadError being thrown, since the short-string read reports
// no completeness of its own.
bool ReadShortItem(Platform::TStream& stream, std::u16string& item) {
  try {
    item = Platform::CodePageToUtf16(Platform::CP_ACP, Myfilestreamu::ReadShortString(stream));
  } catch (const EFileReadError&) {
    return false;
  }
  return true;
}

}  // namespace

// Clearing first means a failed read leaves exactly the items read before the failure.
bool TMyStreamableStringlist::ReadFromStream(Platform::TStream& stream) {
  Clear();
  int32_t stored = 0;
  // A stream too short for the count leaves the list empty.
  if (!Platform::ReadValue(stream, stored)) return false;
  // 64 bits, so that the count of INT32_MIN items has a magnitude.
  const bool wide = stored < 0;
  // The sign picks the form: stored -3 gives the wide form with n 3, stored 5 the short form with
  // n 5, and INT32_MIN gives n 2147483648, which int64 holds.
  const int64_t n = wide ? -int64_t{stored} : int64_t{stored};
  const int64_t left = stream.Size() - stream.Position();
  // The bytes left bound the count before anything is read: with 10 bytes left, a wide count of 3
  // needs at least 12 and is refused, while a short count of 10 passes.
  if (n > left / (wide ? kLeastWideItem : kLeastShortItem)) return false;
  for (int64_t i = 0; i < n; ++i) {
    Mykpsmall::MyYieldProcess();
    std::u16string item;
    // The first failed item ends the read, keeping the items added before it.
    if (!(wide ? ReadWideItem(stream, item) : ReadShortItem(stream, item))) return false;
    Add(std::move(item));
  }
  return true;
}

// An empty list writes a count of 0, which the reader takes as the short form with no items, so it
// still reads back as empty.
void TMyStreamableStringlist::SaveToStream(Platform::TStream& stream) {
  const int32_t stored = -Count();
  stream.WriteBuffer(&stored, sizeof(stored));
  for (int32_t i = 0; i < Count(); ++i) {
    Mykpsmall::MyYieldProcess();
    WriteAString(stream, Get(i));
  }
}

// Gives the base class's load path the same reader as ReadFromStream.
void TMyStreamableStringlist::LoadFromStream(Platform::TStream& stream) {
  if (!ReadFromStream(stream)) throw Platform::EReadError();
}

// ---- Section starts

bool TSectionStartHolder::ReadFromStream(Platform::TStream& stream) {
  // A short stream fails here before the tag is touched.
  if (!Platform::ReadValue(stream, data.start_byte_position)) return false;
  bool complete = false;
  // An EFileReadError from ReadAString is not caught here and passes up through the list's reader.
  data.w = ReadAString(stream, global_string_safety_limit, complete);
  return complete;
}

bool TSectionStartHolder::SaveToStream(Platform::TStream& stream) {
  // The tag is not written when the position write fails.
  return Platform::WriteValue(stream, data.start_byte_position) && WriteAString(stream, data.w);
}

int32_t SortSectionTags(const TSectionStartHolder& a, const TSectionStartHolder& b) {
  const int32_t x = a.data.start_byte_position;
  const int32_t y = b.data.start_byte_position;
  // Comparing rather than subtracting keeps far-apart positions such as INT32_MIN and 1 from
  // overflowing.
  return x < y ? -1 : (x > y ? 1 : 0);
}

TSectionStartsList::TSectionStartsList()
    : TUsefulBaseList(Useful_classes::HolderClass<TSectionStartHolder>(8)) {}

// Appends at the end without sorting; the list keeps position order only if callers add in order
// or call SortByPosition afterwards.
void TSectionStartsList::AddSection(int32_t start_byte_position, std::u16string tag) {
  auto holder = std::make_unique<TSectionStartHolder>();
  holder->data = {start_byte_position, std::move(tag)};
  AddHolder(std::move(holder));
}

void TSectionStartsList::SortByPosition() {
  // The casts rest on AddSection and ReadFromStream adding only TSectionStartHolder items.
  SortItems([](const Useful_classes::TUsefulBaseListObject* a,
               const Useful_classes::TUsefulBaseListObject* b) {
    return SortSectionTags(static_cast<const TSectionStartHolder&>(*a),
                           static_cast<const TSectionStartHolder&>(*b));
  });
}

TSectionTagRec TSectionStartsList::GetASection(int32_t i) const {
  if (!IndexAssignedOK(i)) return {-1, {}};
  return HolderAt<TSectionStartHolder>(i)->data;
}

// Every item from `from` on is checked with no early stop, so the last match wins; in a sorted
// list that is the section holding pos. With starts 0, 100 and 250, pos 120 gives index 1 and pos
// 300 gives index 2.
TSectionStartInfo TSectionStartsList::SectionFromBytePosition(int32_t from, int32_t pos) const {
  TSectionStartInfo found;
  for (int32_t i = from < 0 ? 0 : from; i < Count(); ++i) {
    if (!IndexAssignedOK(i)) continue;
    const TSectionTagRec& item = HolderAt<TSectionStartHolder>(i)->data;
    if (item.start_byte_position <= pos) found = {item.w, i};
  }
  return found;
}

bool TSectionStartsList::ReadFromStream(Platform::TStream& stream) {
  constexpr std::u16string_view kRoutine = u"TSectionStartsList.ReadFromStream";
  int32_t n = 0;
  // A negative count throws before any item is read; items are then appended one by one, with
  // nothing reserved from the count.
  if (!Platform::ReadValue(stream, n) || n < 0) throw EFileReadError(kRoutine);
  for (int32_t i = 0; i < n; ++i) {
    Mykpsmall::MyYieldProcess();
    auto holder = std::make_unique<TSectionStartHolder>();
    // A failed item throws after the items before it were added.
    if (!holder->ReadFromStream(stream)) throw EFileReadError(kRoutine);
    AddHolder(std::move(holder));
  }
  // Failures arrive only as exceptions, so the result is always true.
  return true;
}

bool TSectionStartsList::SaveToStream(Platform::TStream& stream) {
  const int32_t n = Count();
  stream.WriteBuffer(&n, sizeof(n));
  for (int32_t i = 0; i < n; ++i) {
    Mykpsmall::MyYieldProcess();
    // GetASection gives -1 and an empty tag for an index IndexAssignedOK rejects, so such a slot
    // is still written and the stored count stays true.
    const TSectionTagRec item = GetASection(i);
    // The same layout as TSectionStartHolder::SaveToStream, but written through WriteBuffer, so a
    // short write raises instead of returning false.
    stream.WriteBuffer(&item.start_byte_position, sizeof(item.start_byte_position));
    WriteAString(stream, item.w);
  }
  return true;
}

bool TSectionStartsList::SaveToFile(const std::u16string& name) {
  Platform::TFileStream file(name, Platform::kReplaceFile);
  TCheckSignature signature{};
  // The signature goes first; when its write fails, false is returned before the stream form is
  // written.
  if (!DiskSignatureISOKForToolAndList(signature, My_types_mini::current_tool_var,
                                       list_type::lt_sections_list, file, TWriteOrRead::writing))
    return false;
  SaveToStream(file);
  // The result of Commit decides the return value; the stream form's own result is not used.
  return file.Commit();
}

bool TSectionStartsList::ReadFromFile(const std::u16string& name) {
  // fmShareDenyNone lets other processes keep the file open while it is read.
  Platform::TFileStream file(name, Platform::fmOpenRead | Platform::fmShareDenyNone);
  TCheckSignature signature{};
  if (!DiskSignatureISOKForToolAndList(signature, My_types_mini::current_tool_var,
                                       list_type::lt_sections_list, file, TWriteOrRead::reading))
    return false;
  // Clearing only after the signature matches leaves the list untouched for a foreign file; the
  // stream reader then appends to the emptied list.
  Clear();
  return ReadFromStream(file);
}

}  // namespace Wdef
