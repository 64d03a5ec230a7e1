/*
 * Implements the string list and the text codecs its files use. Entries live in items_ as string,
 * object and integer together, so sorting and moving carry all three. A sorted list is kept in
 * CompareStrings order: Find's binary search picks insertion points for AddObject and lookups for
 * IndexOf. Text and SetText join and split lines by LineBreak. The stream methods pass bytes
 * through EncodeText and DecodeText, which stores the encoding it detects in encoding_ so a later
 * save writes that same form. Every freeing of objects goes through ReleaseObject, which deletes
 * only when the list owns its objects.
 */
#include "platform/String_lists.h"

#include <unicode/ustring.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <string>

#include "platform/Case_mapping.h"
#include "platform/Code_pages.h"
#include "platform/Quick_sort.h"
#include "platform/Unicode_strings.h"

namespace Platform {

int32_t CompareText(std::u16string_view a, std::u16string_view b) {
  return CompareIgnoringCase(a, b);
}

int32_t CompareStr(std::u16string_view a, std::u16string_view b) {
  // The last argument asks ICU for code point order rather than UTF-16 code unit order, so
  // supplementary characters (surrogate pairs) sort after U+E000 to U+FFFF.
  return u_strCompare(a.data(), static_cast<int32_t>(a.size()), b.data(),
                      static_cast<int32_t>(b.size()), true);
}

namespace {

const char* const kSortedListError = "Operation not allowed on sorted list";

bool IsWellFormedUtf8(const uint8_t* bytes, size_t length) {
  size_t i = 0;
  while (i < length) {
    UChar32 c;
    // U8_NEXT advances i past one sequence and yields a negative c for an ill-formed one; an empty
    // input is therefore well-formed.
    U8_NEXT(bytes, i, length, c);
    if (c < 0) return false;
  }
  return true;
}

std::u16string DecodeUtf16(const uint8_t* bytes, size_t length, bool big_endian) {
  // Two bytes per code unit; an odd final byte is dropped.
  std::u16string out(length / 2, u'\0');
  for (size_t i = 0; i < out.size(); ++i) {
    const uint8_t lo = bytes[2 * i + (big_endian ? 1 : 0)];
    const uint8_t hi = bytes[2 * i + (big_endian ? 0 : 1)];
    out[i] = static_cast<char16_t>(lo | (hi << 8));
  }
  return out;
}

bool StartsWith(const uint8_t* bytes, size_t length, std::string_view mark) {
  return length >= mark.size() && std::equal(mark.begin(), mark.end(), bytes,
                                             [](char m, uint8_t b) { return uint8_t(m) == b; });
}

}  // namespace

std::u16string DecodeText(const uint8_t* bytes, size_t length, TTextEncoding& found) {
  // Byte-order marks are checked before the well-formedness test, so a marked file is never taken
  // as unmarked UTF-8 or ANSI.
  if (StartsWith(bytes, length, "\xEF\xBB\xBF")) {
    found = TTextEncoding::kUtf8Bom;
    return FromUtf8(std::string_view(reinterpret_cast<const char*>(bytes) + 3, length - 3));
  }
  if (StartsWith(bytes, length, "\xFF\xFE")) {
    found = TTextEncoding::kUtf16LE;
    return DecodeUtf16(bytes + 2, length - 2, false);
  }
  if (StartsWith(bytes, length, "\xFE\xFF")) {
    found = TTextEncoding::kUtf16BE;
    return DecodeUtf16(bytes + 2, length - 2, true);
  }
  // Without a mark, only bytes that fail UTF-8 validation fall back to the ANSI code page; empty
  // input ends here as kUtf8.
  if (IsWellFormedUtf8(bytes, length)) {
    found = TTextEncoding::kUtf8;
    return FromUtf8(std::string_view(reinterpret_cast<const char*>(bytes), length));
  }
  found = TTextEncoding::kAnsi;
  return CodePageToUtf16(CP_ACP, std::string_view(reinterpret_cast<const char*>(bytes), length));
}

std::string EncodeText(std::u16string_view text, TTextEncoding encoding) {
  switch (encoding) {
    case TTextEncoding::kUtf8Bom:
      return "\xEF\xBB\xBF" + ToUtf8(text);
    case TTextEncoding::kUtf16LE:
    case TTextEncoding::kUtf16BE: {
      const bool big = encoding == TTextEncoding::kUtf16BE;
      std::string out(big ? "\xFE\xFF" : "\xFF\xFE");
      out.reserve(2 + 2 * text.size());
      for (char16_t c : text) {
        // Each code unit is split into its low and high byte, emitted in mark order: u'A' (0x0041)
        // becomes 41 00 for kUtf16LE and 00 41 for kUtf16BE.
        const char lo = static_cast<char>(c & 0xFF);
        const char hi = static_cast<char>(c >> 8);
        out += big ? hi : lo;
        out += big ? lo : hi;
      }
      return out;
    }
    case TTextEncoding::kAnsi:
      return Utf16ToCodePage(CP_ACP, text);
    case TTextEncoding::kUtf8:
      break;
  }
  // Reached for kUtf8 and for any value outside the enumerators.
  return ToUtf8(text);
}

// Construction and settings

TStringList::TStringList(bool owns_objects) : owns_objects_(owns_objects) {}

TStringList::~TStringList() {
  // Owned objects are freed here; borrowed ones are left to the caller, as ReleaseObject decides.
  for (Entry& e : items_) ReleaseObject(e.object);
}

void TStringList::ReleaseObject(TObject* object) const {
  if (owns_objects_) delete object;
}

void TStringList::SetSorted(bool value) {
  // Sorting happens only on the change from unsorted to sorted; clearing the flag keeps the
  // current order.
  if (value && !sorted_) SortEntries();
  sorted_ = value;
}

void TStringList::SetCaseSensitive(bool value) {
  case_sensitive_ = value;
  // A sorted list is re-sorted because the order depends on the comparison; Find's binary search
  // relies on that order.
  if (sorted_) SortEntries();
}

int32_t TStringList::CompareStrings(std::u16string_view a, std::u16string_view b) const {
  return case_sensitive_ ? CompareStr(a, b) : CompareText(a, b);
}

// Access by index

void TStringList::CheckIndex(int32_t index) const {
  if (index < 0 || index >= Count())
    throw EStringListError(("List index out of bounds (" + std::to_string(index) + ")").c_str());
}

void TStringList::CheckNotSorted() const {
  if (sorted_) throw EStringListError(kSortedListError);
}

const std::u16string& TStringList::Get(int32_t index) const {
  CheckIndex(index);
  return items_[static_cast<size_t>(index)].string;
}

void TStringList::Put(int32_t index, std::u16string s) {
  CheckNotSorted();
  CheckIndex(index);
  items_[static_cast<size_t>(index)].string = std::move(s);
}

TObject* TStringList::Objects(int32_t index) const {
  CheckIndex(index);
  return items_[static_cast<size_t>(index)].object;
}

void TStringList::PutObject(int32_t index, TObject* object) {
  CheckIndex(index);
  TObject*& slot = items_[static_cast<size_t>(index)].object;
  // Giving a slot the object it already holds must not free it, or the slot would keep a deleted
  // pointer.
  if (slot != object) ReleaseObject(slot);
  slot = object;
}

void TStringList::PutObject(int32_t index, std::unique_ptr<TObject> object) {
  // Raising before release() leaves the object with the unique_ptr, which frees it.
  if (!owns_objects_) throw EStringListError("List does not own its objects");
  PutObject(index, object.release());
}

int32_t TStringList::ObjectAsInteger(int32_t index) const {
  CheckIndex(index);
  return items_[static_cast<size_t>(index)].integer;
}

void TStringList::PutObjectAsInteger(int32_t index, int32_t value) {
  CheckIndex(index);
  items_[static_cast<size_t>(index)].integer = value;
}

// Adding

void TStringList::InsertEntry(int32_t index, Entry entry) {
  items_.insert(items_.begin() + index, std::move(entry));
}

int32_t TStringList::AppendEntry(std::u16string s, TObject* object, int32_t value) {
  items_.push_back(Entry{std::move(s), object, value});
  return Count() - 1;
}

int32_t TStringList::Add(std::u16string s) { return AddObject(std::move(s), nullptr); }

int32_t TStringList::AddObject(std::u16string s, TObject* object) {
  // An unsorted list appends without any duplicate check.
  if (!sorted_) return AppendEntry(std::move(s), object, 0);
  int32_t index;
  // Find leaves index at the first equal entry, or at the insertion point when none is equal.
  if (Find(s, index)) {
    if (duplicates_ == dupIgnore) {
      // The refused object is freed only if the list owns objects, as it would have been once
      // stored.
      ReleaseObject(object);
      return index;
    }
    if (duplicates_ == dupError) {
      ReleaseObject(object);
      throw EStringListError("String list does not allow duplicates");
    }
    // dupAccept: after the equal ones, so that equals keep their order.
    while (index < Count() && CompareStrings(items_[static_cast<size_t>(index)].string, s) == 0)
      ++index;
  }
  InsertEntry(index, Entry{std::move(s), object, 0});
  return index;
}

int32_t TStringList::AddObject(std::u16string s, std::unique_ptr<TObject> object) {
  if (!owns_objects_) throw EStringListError("List does not own its objects");
  return AddObject(std::move(s), object.release());
}

int32_t TStringList::AddObjectAsInteger(std::u16string s, int32_t value) {
  const int32_t index = AddObject(std::move(s), nullptr);
  // For a duplicate ignored on a sorted list, the returned index is the existing entry's, so its
  // integer is overwritten.
  items_[static_cast<size_t>(index)].integer = value;
  return index;
}

void TStringList::Insert(int32_t index, std::u16string s) {
  InsertObject(index, std::move(s), nullptr);
}

void TStringList::InsertObject(int32_t index, std::u16string s, TObject* object) {
  // The object is released before raising so an owning list does not leak it; CheckNotSorted runs
  // first, so a sorted list reports that error even for a bad index.
  if (sorted_ || index < 0 || index > Count()) {
    ReleaseObject(object);
    CheckNotSorted();
    CheckIndex(index);
  }
  InsertEntry(index, Entry{std::move(s), object, 0});
}

void TStringList::AddStrings(const TStringList& other) {
  // Objects and integers are not copied; on a sorted target each string goes through the duplicate
  // rules.
  for (int32_t i = 0; i < other.Count(); ++i) Add(other.Get(i));
}

// Removing

void TStringList::Delete(int32_t index) {
  CheckIndex(index);
  // Freed before erase, while the pointer is still reachable.
  ReleaseObject(items_[static_cast<size_t>(index)].object);
  items_.erase(items_.begin() + index);
}

void TStringList::Clear() {
  for (Entry& e : items_) ReleaseObject(e.object);
  items_.clear();
}

// Order

void TStringList::Exchange(int32_t index1, int32_t index2) {
  CheckNotSorted();
  CheckIndex(index1);
  CheckIndex(index2);
  std::swap(items_[static_cast<size_t>(index1)], items_[static_cast<size_t>(index2)]);
}

void TStringList::Move(int32_t current_index, int32_t new_index) {
  CheckNotSorted();
  CheckIndex(current_index);
  CheckIndex(new_index);
  // new_index indexes the list after the erase: [a,b,c] with Move(0,2) erases a to give [b,c],
  // then inserts at 2, giving [b,c,a]. A new_index of at most Count()-1 is always valid there.
  Entry entry = std::move(items_[static_cast<size_t>(current_index)]);
  items_.erase(items_.begin() + current_index);
  items_.insert(items_.begin() + new_index, std::move(entry));
}

void TStringList::SortEntries() {
  // The sort works on positions through the two callbacks; swapping whole entries keeps each
  // object and integer with its string.
  QuickSortByPosition(
      0, Count() - 1,
      [this](int32_t i, int32_t j) {
        return CompareStrings(items_[static_cast<size_t>(i)].string,
                              items_[static_cast<size_t>(j)].string);
      },
      [this](int32_t i, int32_t j) {
        std::swap(items_[static_cast<size_t>(i)], items_[static_cast<size_t>(j)]);
      });
}

void TStringList::Sort() {
  // A sorted list is already in CompareStrings order.
  if (!sorted_) SortEntries();
}

void TStringList::CustomSort(const TStringListSortCompare& compare) {
  // A sorted list ignores the custom order, which would break the order Find relies on.
  if (sorted_) return;
  QuickSortByPosition(
      0, Count() - 1, [&](int32_t i, int32_t j) { return compare(*this, i, j); },
      [this](int32_t i, int32_t j) {
        std::swap(items_[static_cast<size_t>(i)], items_[static_cast<size_t>(j)]);
      });
}

// Searching

bool TStringList::Find(std::u16string_view s, int32_t& index) const {
  int32_t lo = 0;
  int32_t hi = Count() - 1;
  bool found = false;
  // This is a lower-bound search. Equal entries move hi left, so lo ends at the first entry not
  // less than s. With [a,b,b,c] and s = b: mid 1 is equal (hi 0, found), mid 0 is less (lo 1),
  // giving index 1.
  while (lo <= hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    const int32_t c = CompareStrings(items_[static_cast<size_t>(mid)].string, s);
    if (c < 0) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
      if (c == 0) found = true;
    }
  }
  index = lo;
  return found;
}

int32_t TStringList::IndexOf(std::u16string_view s) const {
  if (sorted_) {
    int32_t index;
    return Find(s, index) ? index : -1;
  }
  // The linear path compares through Get, which descendants may override; the sorted path compares
  // the stored strings.
  for (int32_t i = 0; i < Count(); ++i)
    if (CompareStrings(Get(i), s) == 0) return i;
  return -1;
}

int32_t TStringList::IndexOfObject(const TObject* object) const {
  for (int32_t i = 0; i < Count(); ++i)
    if (items_[static_cast<size_t>(i)].object == object) return i;
  return -1;
}

// Text

std::u16string TStringList::Text() const {
  std::u16string text;
  for (int32_t i = 0; i < Count(); ++i) {
    text += Get(i);
    // Every string, the last included, is followed by the break; an empty list gives an empty
    // text.
    text += line_break_;
  }
  return text;
}

std::vector<std::u16string_view> TStringList::SplitText(std::u16string_view text) const {
  std::vector<std::u16string_view> lines;
  // An empty LineBreak is treated like CR LF because find with an empty pattern matches at start
  // and the loop would never advance.
  const bool any_line_end = line_break_ == u"\r\n" || line_break_.empty();
  size_t start = 0;
  // Stopping at the end of text means a final break adds no empty line, and an empty text gives no
  // lines.
  while (start < text.size()) {
    const size_t end =
        any_line_end ? text.find_first_of(u"\r\n", start) : text.find(line_break_, start);
    if (end == std::u16string_view::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    if (!any_line_end) {
      start = end + line_break_.size();
    } else {
      start = end + 1;
      // CR LF counts as one break, but CR CR LF is two: "a\r\r\nb" yields a, an empty line, and b.
      if (text[end] == u'\r' && start < text.size() && text[start] == u'\n') ++start;
    }
  }
  return lines;
}

void TStringList::SetText(std::u16string_view text) {
  Clear();
  // Add applies the sorted and duplicate rules to each line, so a sorted list may end up with
  // fewer entries than lines.
  for (std::u16string_view line : SplitText(text)) Add(std::u16string(line));
}

// Files and streams

void TStringList::LoadFromStream(TStream& stream) {
  // Reading starts at the current position, not at the start of the stream.
  const int64_t left = stream.Size() - stream.Position();
  std::string bytes(left > 0 ? static_cast<size_t>(left) : 0, '\0');
  // A short read trims the buffer, so only bytes that actually arrived are decoded.
  bytes.resize(stream.Read(bytes.data(), bytes.size()));
  // DecodeText writes the detected encoding into encoding_, which SaveToStream reuses.
  SetText(DecodeText(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), encoding_));
}

void TStringList::SaveToStream(TStream& stream) {
  const std::string bytes = EncodeText(Text(), encoding_);
  stream.WriteBuffer(bytes.data(), bytes.size());
}

void TStringList::LoadFromFile(const std::u16string& file_name) {
  TFileStream file(file_name, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(file);
}

void TStringList::SaveToFile(const std::u16string& file_name) {
  TFileStream file(file_name, kReplaceFile);
  SaveToStream(file);
  // An uncommitted stream removes its new file when destroyed, so the raise leaves the old file as
  // it was.
  if (!file.Commit()) throw EWriteError();
}

}  // namespace Platform
