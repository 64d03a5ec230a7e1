// String lists with a value per string, a string list that persists itself,
// a compact list of file names that stores each folder once, and the simple
// search list read from a text file of search words.
//
// The value-carrying lists own the holder attached to each string and free
// it with the entry. TStringListWithFreqPointers and TMySaveStringList keep
// their number in the entry's integer slot instead.
//
// TMySaveStringList stream form (little-endian): count n (int32), then per
// entry the integer slot as int32 (only when save_Objects_too) and the
// string as WriteAString writes it. The stream carries no flag: reading and
// writing must agree on save_Objects_too.
//
// Search-word files: one or more items per line, separated by "," or
// " -> "; empty lines, lines beginning ";" or "//" are skipped; an item may
// carry "=n" for the number of hits wanted.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "containers/Useful_classes_holders.h"
#include "core/Basic_types.h"
#include "environment/My_types.h"
#include "platform/String_lists.h"

namespace Useful_classes {

using Basic_types::TMySearchRec;
using Basic_types::TMySimpleSearchRec;
using Basic_types::TMySimpleSearchRecSort;
using My_types::TMySearchFlags;

// Bases.

class TIndexCheckStringlist : public Platform::TStringList {
 public:
  explicit TIndexCheckStringlist(bool owns_objects = false) : TStringList(owns_objects) {}
  bool IndexAssignedOK(int32_t index) const { return index >= 0 && index < Count(); }
  // Reverses the entries with their objects; nothing on a sorted list.
  void ReverseTheSort();
  // Frees the entry's object when owned, then deletes it; nothing on a bad
  // index.
  void Delete(int32_t index) override {
    if (IndexAssignedOK(index)) TStringList::Delete(index);
  }
};

// An owning list of objects with an index check.
template <typename T>
class TIndexCheckList {
 public:
  virtual ~TIndexCheckList() = default;
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  bool IndexAssignedOK(int32_t index) const { return index >= 0 && index < Count(); }
  T* Items(int32_t index) const {
    return IndexAssignedOK(index) ? items_[static_cast<size_t>(index)].get() : nullptr;
  }
  int32_t Add(std::unique_ptr<T> item) {
    items_.push_back(std::move(item));
    return Count() - 1;
  }
  void Delete(int32_t index) {
    if (IndexAssignedOK(index)) items_.erase(items_.begin() + index);
  }
  virtual void Clear() { items_.clear(); }

 private:
  std::vector<std::unique_ptr<T>> items_;
};

// Value-carrying string lists. AddOne appends and returns the new index;
// GetOne gives 0 or a zeroed record on a bad index; SetOne ignores one.

class TStringListWithALongint : public TIndexCheckStringlist {
 public:
  TStringListWithALongint() : TIndexCheckStringlist(true) {}
  int32_t AddOne(std::u16string S, int32_t m);
  int32_t GetOne(int32_t index) const;
  void SetOne(int32_t index, int32_t value);
  int32_t HighestFrequency() const;  // 0 when empty or all below 1
  void SortOnFreq();                 // value descending
  // The whole-text assignment: a line "word<TAB>n" (the tab not first, n
  // an integer) adds the word with n; any other line is added whole with -1.
  void SetTextStr(std::u16string_view text);
  void SetText(std::u16string_view text) override { SetTextStr(text); }
};

class TStringListWithASingle : public TIndexCheckStringlist {
 public:
  TStringListWithASingle() : TIndexCheckStringlist(true) {}
  int32_t AddOne(std::u16string S, float m);
  float GetOne(int32_t index) const;
  void SetOne(int32_t index, float value);
  void SortOnFreq();  // value descending
};

class TStringListWithIntAndSingle : public TIndexCheckStringlist {
 public:
  TStringListWithIntAndSingle() : TIndexCheckStringlist(true) {}
  int32_t AddOne(std::u16string S, const TIntegerAndSingleRec& m);
  TIntegerAndSingleRec GetOne(int32_t index) const;
  void SetOne(int32_t index, const TIntegerAndSingleRec& rec);
  // true: int_ ascending, then s descending; false: the reverse of both.
  void SortOnInt(bool ascending);
  // true: s ascending, then int_ descending; false: the reverse of both.
  void SortOnSingle(bool ascending);
  // By code units. true: string descending, then s descending; false:
  // string ascending, then s ascending.
  void SortOnStrings(bool ascending);
};

// Filled either with AddOne (a T2LongIntHolder per string) or with
// AddOrIncOne (a T2LongintList per distinct string); GetOne, SetOne,
// AddToOneFreq, IncOne, Repeateds and SortOnFreq see the former only.
class TStringListWith2LongintList : public TIndexCheckStringlist {
 public:
  TStringListWith2LongintList() : TIndexCheckStringlist(true) {}
  int32_t AddOne(std::u16string S, const T2_longint_rec& m);
  // Appends m to the list of S (IndexOf, ignoring case), adding S first
  // when absent; the entry's index.
  int32_t AddOrIncOne(std::u16string S, const T2_longint_rec& m);
  T2_longint_rec GetOne(int32_t index) const;
  void SetOne(int32_t index, const T2_longint_rec& rec);
  // To long1 for t2_long1, otherwise to long0; wrapping.
  void AddToOneFreq(int32_t index, int32_t freq, uint8_t which);
  void IncOne(int32_t ind, uint8_t which) { AddToOneFreq(ind, 1, which); }
  int32_t Repeateds(uint8_t which) const;  // entries whose field is above 1
  void SortOnFreq();                       // long0 descending, then long1 ascending

 private:
  T2LongIntHolder* HolderOf(int32_t index) const;
};

// The frequency is the entry's integer slot (ObjectAsInteger).
class TStringListWithFreqPointers : public TIndexCheckStringlist {
 public:
  void SortOnFreq();  // frequency descending, then string ascending by code units
};

class TMySaveStringList : public TIndexCheckStringlist {
 public:
  explicit TMySaveStringList(bool saving_objects_as_integer)
      : save_Objects_too_(saving_objects_as_integer) {}
  bool save_Objects_too() const { return save_Objects_too_; }
  // The binary form above. Loading appends; a short stream raises
  // Platform::EReadError and a bad string length EFileReadError, with the
  // entries read before kept.
  void SaveToStream(Platform::TStream& stream) override;
  void LoadFromStream(Platform::TStream& stream) override;

 private:
  bool save_Objects_too_;
};

// Search-word markers and key=value items.

// S with "*" before it unless myLeftBounded, "*" after it unless
// myRightBounded, all within "==" when myCaseIsSensitive.
std::u16string SWStringPlusFlags(std::u16string_view S, TMySearchFlags flags);
std::u16string KeyOfKeyPlusValue(std::u16string_view S);  // before the first "=", trimmed
int32_t ValueOfKeyPlusValue(std::u16string_view S);       // after it as an integer; else 0

// The simple search list.

struct TSimpleSearch_rec {
  std::u16string seek;   // the word without its markers
  int32_t n_wanted = 0;  // at least 1 when read from a file
  TMySearchFlags flags;
};

struct TSimpleSearchSettings {
  int32_t spare_wordcount_multiplier = 0;
  int32_t markup_search_span = 0;
};
TSimpleSearchSettings DefaultSimpleSearchSettings();  // 1000, 200

class TSimpleSearchHolder : public Platform::TObject {
 public:
  explicit TSimpleSearchHolder(TSimpleSearch_rec e) : data(std::move(e)) {}
  TSimpleSearch_rec data;
};

class TSimpleSearchlist : public TIndexCheckList<TSimpleSearchHolder> {
 public:
  explicit TSimpleSearchlist(const TSimpleSearchSettings& aSettings) : Settings(aSettings) {}
  int32_t AddOne(const TSimpleSearch_rec& r);
  // Takes other's settings and appends a copy of each of its records; the
  // number of records added.
  int32_t AddAll(const TSimpleSearchlist& other);
  TSimpleSearch_rec GetAValue(int32_t index) const;   // zeroed on a bad index
  std::u16string GetATypedInSW(int32_t index) const;  // as typed; empty on a bad index
  std::u16string AsText(std::u16string_view separator) const;
  // Replaces the list with the words of a search-word file: each item's
  // word (with require_equals_sign, its upper-cased key only) is stripped
  // of its markers and upper-cased unless case-sensitive; n_wanted is its
  // "=n", at least 1. False only when the file does not exist.
  bool LoadFromFile(const std::u16string& f, bool require_equals_sign);

  TSimpleSearchSettings Settings;
};

// File-information holders.

class TMySearchRecHolder : public Platform::TObject {
 public:
  explicit TMySearchRecHolder(TMySearchRec d) : data(std::move(d)) {}
  TMySearchRec data;
};

class TMySimpleSearchRecHolder : public Platform::TObject {
 public:
  explicit TMySimpleSearchRecHolder(TMySimpleSearchRec d) : data(std::move(d)) {}
  TMySimpleSearchRec data;
};

// Entries whose owned objects are TMySimpleSearchRecHolders; an entry's
// string is its holder's ShortName.
class TMySimpleSearchRecHolderStringlist : public TIndexCheckStringlist {
 public:
  TMySimpleSearchRecHolderStringlist() : TIndexCheckStringlist(true) {}
  const std::u16string& Get(int32_t index) const override;      // empty on a bad index
  int32_t GetAFolderNumber(int32_t index) const;                // 0 on a bad index
  TMySimpleSearchRec GetASimpleSearchRec(int32_t index) const;  // zeroed on a bad index
  TMySimpleSearchRecHolder* HolderOf(int32_t index) const;      // nullptr if none
};

// File names with each folder stored once. Folders keep their trailing "/"
// and compare exactly, as file names do.
class TFolderEfficientFileStringlist : public Platform::TObject {
 public:
  TFolderEfficientFileStringlist();

  int32_t Count() const { return files_.Count(); }
  void Clear();

  // Adding: the file entry's index.
  int32_t AddOne(std::u16string_view full);
  int32_t Add(std::u16string_view S) { return AddOne(S); }
  int32_t AddOne(std::u16string_view afolder, TMySimpleSearchRec file_info);
  int32_t AddOne(int32_t known_foldernum, TMySimpleSearchRec file_info);

  // The folder (when its number is valid) and the short name; empty on a
  // bad index.
  std::u16string GetFullFilename(int32_t index) const;
  void SetFullFilename(int32_t index, std::u16string_view S);  // folder and name
  std::unique_ptr<Platform::TStringList> GetAsStringlist() const;
  TMySimpleSearchRec GetASimpleSearchRec(int32_t index) const;
  void Delete(int32_t index);
  // The entry with both the folder and the name of S; -1 when none.
  int32_t IndexOf(std::u16string_view S) const;

  // Sorts on how1, then how2 (none when equal to how1): dates later first,
  // sizes, folder numbers and short names (by code units) ascending; then
  // reverses the whole when not ascending. Nothing for how1 = ss_none.
  void DoASort(TMySimpleSearchRecSort how1, TMySimpleSearchRecSort how2, bool ascending);

  const TMySimpleSearchRecHolderStringlist& files() const { return files_; }
  const Platform::TStringList& folders() const { return folders_; }
  TMySimpleSearchRecSort sort_1() const { return sort_1_; }
  TMySimpleSearchRecSort sort_2() const { return sort_2_; }

 private:
  int32_t FolderIndex(std::u16string_view folder) const;  // -1 when absent
  int32_t FolderNumber(std::u16string_view folder);       // added when absent

  TMySimpleSearchRecHolderStringlist files_;
  Platform::TStringList folders_;
  std::unordered_map<std::u16string, int32_t> folder_numbers_;
  TMySimpleSearchRecSort sort_1_ = Basic_types::ss_none;
  TMySimpleSearchRecSort sort_2_ = Basic_types::ss_none;
};

}  // namespace Useful_classes
