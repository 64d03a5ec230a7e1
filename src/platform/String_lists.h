// TStringList: an ordered list of UTF-16 strings with an object slot and an
// integer slot per string, kept in insertion order or sorted.
//
// Ownership: a list made with owns_objects frees the object of an entry when
// the entry is deleted, when the list is cleared or destroyed, and when the
// slot is given another object; otherwise objects belong to the caller. The
// integer slot is for callers that attach a number instead of an object.
//
// Comparison (IndexOf, Find, Sort, the sorted order): the library's
// case-insensitive comparison (CompareIgnoringCase), or code point order when
// CaseSensitive is set. A sorted list keeps itself in that order: Add inserts
// in place and obeys Duplicates; Insert and Put raise.
//
// Text joins the strings, each followed by LineBreak (CR LF by default).
// LoadFromFile reads UTF-8, UTF-16LE or UTF-16BE by their byte-order mark;
// text without one is taken as UTF-8 when it is well-formed and in the
// default ANSI code page otherwise. SaveToFile writes the encoding the list was loaded
// in (with the mark it had), or UTF-8 without a mark for a list never loaded.
//
// Bad indices raise EStringListError ("List index out of bounds (%d)").
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Exception.h"
#include "platform/Object.h"
#include "platform/Streams.h"

namespace Platform {

class EStringListError : public Exception {
 public:
  using Exception::Exception;
};

enum TDuplicates : uint8_t { dupIgnore, dupAccept, dupError };

enum class TTextEncoding : uint8_t {
  kUtf8,     // no byte-order mark
  kUtf8Bom,  // EF BB BF
  kUtf16LE,  // FF FE
  kUtf16BE,  // FE FF
  kAnsi,     // the default ANSI code page, no mark
};

// The string list's comparisons, negative, zero or positive: CompareText
// ignores case (CompareIgnoringCase), CompareStr is by code point.
int32_t CompareText(std::u16string_view a, std::u16string_view b);
int32_t CompareStr(std::u16string_view a, std::u16string_view b);

class TStringList;
// Compares the entries at two indices of `list`: negative when the first
// goes first.
using TStringListSortCompare = std::function<int32_t(TStringList& list, int32_t i, int32_t j)>;

class TStringList {
 public:
  explicit TStringList(bool owns_objects = false);
  TStringList(const TStringList&) = delete;
  TStringList& operator=(const TStringList&) = delete;
  virtual ~TStringList();

  // Settings.
  bool OwnsObjects() const { return owns_objects_; }
  bool Sorted() const { return sorted_; }
  void SetSorted(bool value);  // sorting the list when set
  bool CaseSensitive() const { return case_sensitive_; }
  void SetCaseSensitive(bool value);  // re-sorts a sorted list
  TDuplicates Duplicates() const { return duplicates_; }
  void SetDuplicates(TDuplicates value) { duplicates_ = value; }
  const std::u16string& LineBreak() const { return line_break_; }
  void SetLineBreak(std::u16string value) { line_break_ = std::move(value); }

  // Access by index.
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  // Room for entries before the list must grow; setting it below Count
  // changes nothing.
  int32_t Capacity() const { return static_cast<int32_t>(items_.capacity()); }
  void SetCapacity(int32_t value) {
    if (value > Count()) items_.reserve(static_cast<size_t>(value));
  }
  // The string of an entry; descendants may present another string.
  virtual const std::u16string& Get(int32_t index) const;
  const std::u16string& Strings(int32_t index) const { return Get(index); }
  void Put(int32_t index, std::u16string s);
  TObject* Objects(int32_t index) const;
  void PutObject(int32_t index, TObject* object);
  void PutObject(int32_t index, std::unique_ptr<TObject> object);  // Requires: OwnsObjects
  int32_t ObjectAsInteger(int32_t index) const;
  void PutObjectAsInteger(int32_t index, int32_t value);

  // Adding. Add and AddObject return the new entry's index; on a sorted
  // list with dupIgnore a duplicate is not added, its object is freed if
  // the list owns objects, and the index of the string present is returned;
  // with dupAccept it goes after the strings equal to it.
  virtual int32_t Add(std::u16string s);
  int32_t AddObject(std::u16string s, TObject* object);
  int32_t AddObject(std::u16string s, std::unique_ptr<TObject> object);  // Requires: OwnsObjects
  int32_t AddObjectAsInteger(std::u16string s, int32_t value);
  void Insert(int32_t index, std::u16string s);  // 0 <= index <= Count
  void InsertObject(int32_t index, std::u16string s, TObject* object);
  void AddStrings(const TStringList& other);  // strings only

  // Removing.
  virtual void Delete(int32_t index);
  virtual void Clear();

  // Order.
  void Exchange(int32_t index1, int32_t index2);
  void Move(int32_t current_index, int32_t new_index);
  virtual void Sort();
  // Sorts with the library's quicksort; does nothing on a sorted list, whose
  // order is fixed by its comparison.
  virtual void CustomSort(const TStringListSortCompare& compare);

  // Searching. IndexOf: first entry equal to `s` (binary search when sorted),
  // else -1. Find: on a sorted list, the index of the first equal entry
  // (true) or where `s` would be inserted (false).
  virtual int32_t IndexOf(std::u16string_view s) const;
  int32_t IndexOfObject(const TObject* object) const;
  bool Find(std::u16string_view s, int32_t& index) const;

  // Text.
  std::u16string Text() const;
  // Replaces the entries with the lines of `text`: split at each CR, LF or
  // CR LF when LineBreak is CR LF, otherwise at each LineBreak. A final line
  // break adds no empty entry.
  virtual void SetText(std::u16string_view text);

  // Files and streams, in the encodings above. Loading replaces the entries.
  // SaveToFile writes a new file beside the old one and renames it over it
  // once complete, so a failure (raised) leaves the old file whole.
  virtual void LoadFromStream(TStream& stream);
  virtual void SaveToStream(TStream& stream);
  void LoadFromFile(const std::u16string& file_name);
  void SaveToFile(const std::u16string& file_name);
  TTextEncoding Encoding() const { return encoding_; }
  void SetEncoding(TTextEncoding encoding) { encoding_ = encoding; }

  virtual int32_t CompareStrings(std::u16string_view a, std::u16string_view b) const;

 protected:
  void CheckIndex(int32_t index) const;  // raises EStringListError
  // The lines of `text`, split as SetText splits them.
  std::vector<std::u16string_view> SplitText(std::u16string_view text) const;
  // Appends without sorting or duplicate checks.
  int32_t AppendEntry(std::u16string s, TObject* object, int32_t value);

 private:
  struct Entry {
    std::u16string string;
    TObject* object = nullptr;
    int32_t integer = 0;
  };
  void InsertEntry(int32_t index, Entry entry);
  void ReleaseObject(TObject* object) const;
  void CheckNotSorted() const;
  void SortEntries();

  std::vector<Entry> items_;
  bool owns_objects_;
  bool sorted_ = false;
  bool case_sensitive_ = false;
  TDuplicates duplicates_ = dupIgnore;
  std::u16string line_break_ = u"\r\n";
  TTextEncoding encoding_ = TTextEncoding::kUtf8;
};

// Text decoding and encoding as LoadFromFile and SaveToFile do them.
std::u16string DecodeText(const uint8_t* bytes, size_t length, TTextEncoding& found);
std::string EncodeText(std::u16string_view text, TTextEncoding encoding);

}  // namespace Platform
