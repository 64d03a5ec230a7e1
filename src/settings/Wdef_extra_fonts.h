// Extra-font runs of Wdef: stretches of a line, from a start to an end
// character position, painted in their own colours and type faces (a tag, a
// context word, a collocate, the centre word, the words of the sort levels),
// and the sortable list that holds the runs of one line.
//
// Byte formats (little-endian, every gap a named zero field):
//   TExtraFontRecOld, 28 bytes: int32 switch_on_at_char, int32
//     switch_off_at_char, 16-byte colour set, 1-byte type-face set, 3 zero.
//   TExtraFontRec, 72 bytes: the old record, then 1-byte booleans
//     Colouring_word_instead_of_tag and default, the 1-byte category, the
//     default and highlight type-face sets, the 1-byte spare_determined, two
//     zero bytes and 36 reserved bytes.
//   A list: int32 count, int32 version, count 72-byte records. Lists from
//     files of a work version below 20 have no version (it is 0) and 28-byte
//     records; a negative count there reads as no runs.
//
// The list owns its holders. Stream errors pass to the caller as the
// stream's exceptions (a short read raises EReadError).
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "containers/Sortablelists.h"
#include "platform/Streams.h"
#include "settings/My_types_mini_colours.h"
#include "settings/Wdef_storage.h"

namespace Wdef {

enum class TExtraFontCategory : uint8_t {
  efc_tag,
  efc_context_word,
  efc_colloc_highlight,
  efc_centre_word,
  efc_sort1,
  efc_sort2,
  efc_sort3,
  efc_unknown,
};

struct TExtraFontRecOld {
  int32_t switch_on_at_char;
  int32_t switch_off_at_char;
  My_types_mini::TMyCanvasColourRec colour_rec;
  My_types_mini::Ttypeface_Set spare_typefaces;
  std::array<uint8_t, 3> pad_25;
};
static_assert(sizeof(TExtraFontRecOld) == 28);
static_assert(offsetof(TExtraFontRecOld, switch_on_at_char) == 0);
static_assert(offsetof(TExtraFontRecOld, switch_off_at_char) == 4);
static_assert(offsetof(TExtraFontRecOld, colour_rec) == 8);
static_assert(offsetof(TExtraFontRecOld, spare_typefaces) == 24);

// `default_` is the stored field "default", a word C++ keeps for itself.
struct TExtraFontRec {
  TExtraFontRecOld basics;
  StoredBool Colouring_word_instead_of_tag;
  StoredBool default_;
  TExtraFontCategory applies_to;
  My_types_mini::Ttypeface_Set default_typeface;
  My_types_mini::Ttypeface_Set highlight_typeface;
  StoredBool spare_determined;
  std::array<uint8_t, 2> pad_34;
  std::array<uint8_t, 36> spareInts;
};
static_assert(sizeof(TExtraFontRec) == 72);
static_assert(offsetof(TExtraFontRec, basics) == 0);
static_assert(offsetof(TExtraFontRec, Colouring_word_instead_of_tag) == 28);
static_assert(offsetof(TExtraFontRec, default_) == 29);
static_assert(offsetof(TExtraFontRec, applies_to) == 30);
static_assert(offsetof(TExtraFontRec, default_typeface) == 31);
static_assert(offsetof(TExtraFontRec, highlight_typeface) == 32);
static_assert(offsetof(TExtraFontRec, spare_determined) == 33);
static_assert(offsetof(TExtraFontRec, spareInts) == 36);
static_assert(std::is_trivially_copyable_v<TExtraFontRec> &&
              std::is_standard_layout_v<TExtraFontRec>);

class TExtraFontHolder {
 public:
  explicit TExtraFontHolder(const TExtraFontRec& rec) : data(rec) {}
  TExtraFontRec data;
};

class TExtraFontList : public Sortablelists::T3SortYieldingList<TExtraFontHolder> {
 public:
  // Runs by index: a zero record for a bad index; setting one is ignored.
  int32_t AddOne(const TExtraFontRec& rec);
  TExtraFontRec GetAFontFrec(int32_t i) const;
  void SetAFontFrec(int32_t i, const TExtraFontRec& rec);

  // The first run starting at pos (on a sorted list the search stops at the
  // first run starting after it), and the first run starting within
  // [start, end] whose end is negative or also within it; -1 when none.
  int32_t IndexOfStart(int32_t pos) const;
  int32_t IndexOfStartAndEnd(int32_t start, int32_t end) const;
  // Ascending by switch_on_at_char; the list counts as sorted until a run is
  // added or replaced.
  void SortOnStartpoints();
  bool IsSorted() const { return fSorted; }
  void Clear();

  int32_t GetEFVersion() const { return fVersion; }
  void SetEFVersion(int32_t version) { fVersion = version; }
  // Whether any run has a default or highlight type face.
  bool HasTypefaces() const { return fHasTypefaces; }

  void XSaveToStream(Platform::TStream& stream, int32_t workVersion);
  // Appends the stream's runs to the list.
  void XReadFromStream(Platform::TStream& stream, int32_t workVersion);

  void SetBase(TExtraFontHolder* P, int32_t sortvar) override;

 private:
  void NoteTypefaces(const TExtraFontRec& rec);

  int32_t fVersion = 0;
  bool fHasTypefaces = false;
  bool fSorted = false;
  int32_t base_start_ = 0;
};

}  // namespace Wdef
