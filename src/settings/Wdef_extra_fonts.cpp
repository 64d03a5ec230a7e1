/*
 * Keeps the extra-font runs of one line in a sortable list of holders and writes them to and reads
 * them from a stream. Every path that adds or replaces a run updates two flags: it clears fSorted
 * and, through NoteTypefaces, may set fHasTypefaces; only Clear resets both. Sorting works through
 * SetBase, which records a start position that the comparison lambda in SortOnStartpoints measures
 * each run against. Reading converts older record forms, in which a single type-face set fills
 * both newer sets.
 */
#include "settings/Wdef_extra_fonts.h"

#include <limits>

namespace Wdef {

namespace {

constexpr int32_t kCurrentVersion = 3;
constexpr int32_t kFirstWorkVersionWithListVersion = 20;

int32_t ReadInt32(Platform::TStream& stream) {
  int32_t value;
  stream.ReadBuffer(&value, sizeof value);
  return value;
}

}  // namespace

// Runs by index.

void TExtraFontList::NoteTypefaces(const TExtraFontRec& rec) {
  // This only ever sets the flag. If a run with type faces is replaced by one without, the flag
  // stays true until Clear.
  if (!rec.default_typeface.Empty() || !rec.highlight_typeface.Empty()) fHasTypefaces = true;
}

int32_t TExtraFontList::AddOne(const TExtraFontRec& rec) {
  NoteTypefaces(rec);
  fSorted = false;
  return Add(std::make_unique<TExtraFontHolder>(rec));
}

TExtraFontRec TExtraFontList::GetAFontFrec(int32_t i) const {
  const TExtraFontHolder* holder = Items(i);
  // A null holder from Items gives a zero-filled record.
  return holder != nullptr ? holder->data : TExtraFontRec{};
}

void TExtraFontList::SetAFontFrec(int32_t i, const TExtraFontRec& rec) {
  TExtraFontHolder* holder = Items(i);
  if (holder == nullptr) return;
  holder->data = rec;
  NoteTypefaces(rec);
  fSorted = false;
}

void TExtraFontList::Clear() {
  T3SortYieldingList::Clear();
  fHasTypefaces = false;
  fSorted = false;
}

// Lookups and sorting.

int32_t TExtraFontList::IndexOfStart(int32_t pos) const {
  for (int32_t i = 0; i < Count(); ++i) {
    const int32_t start = Items(i)->data.basics.switch_on_at_char;
    if (start == pos) return i;
    // The early stop is valid only when the list is in ascending order. With starts 3, 5, 8 and
    // pos 4, the search stops at 5.
    if (fSorted && start > pos) break;
  }
  return -1;
}

int32_t TExtraFontList::IndexOfStartAndEnd(int32_t start, int32_t end) const {
  // Both ends of the range are inclusive.
  auto within = [&](int32_t p) { return p >= start && p <= end; };
  for (int32_t i = 0; i < Count(); ++i) {
    const TExtraFontRecOld& run = Items(i)->data.basics;
    if (within(run.switch_on_at_char) &&
        (run.switch_off_at_char < 0 || within(run.switch_off_at_char)))
      return i;
  }
  return -1;
}

void TExtraFontList::SetBase(TExtraFontHolder* P, int32_t /*sortvar*/) {
  // This is the start that the lambda in SortOnStartpoints compares each item against.
  base_start_ = P->data.basics.switch_on_at_char;
}

void TExtraFontList::SortOnStartpoints() {
  SetSortToAscend(Sortablelists::sort_first_sort, true);
  DoASingleSort(
      [this](TExtraFontHolder* item) {
        const int32_t start = item->data.basics.switch_on_at_char;
        return start < base_start_ ? -1 : (start > base_start_ ? 1 : 0);
      },
      0);
  fSorted = true;
}

// Stream form.

void TExtraFontList::XSaveToStream(Platform::TStream& stream, int32_t /*workVersion*/) {
  // Saving always writes full 72-byte records, so the version written is raised to at least the
  // current one.
  if (fVersion < kCurrentVersion) fVersion = kCurrentVersion;
  const int32_t count = Count();
  stream.WriteBuffer(&count, sizeof count);
  stream.WriteBuffer(&fVersion, sizeof fVersion);
  // Each record is written as its raw bytes, padding and reserved bytes included.
  for (int32_t i = 0; i < count; ++i) stream.WriteBuffer(&Items(i)->data, sizeof(TExtraFontRec));
}

void TExtraFontList::XReadFromStream(Platform::TStream& stream, int32_t workVersion) {
  int32_t count = ReadInt32(stream);
  int32_t version = 0;
  if (workVersion >= kFirstWorkVersionWithListVersion) {
    // A negative count is read as its magnitude, so -5 reads 5 runs; INT32_MIN, which has no
    // positive form, reads as none.
    count = count == std::numeric_limits<int32_t>::min() ? 0 : (count < 0 ? -count : count);
    version = ReadInt32(stream);
  }
  fVersion = version;
  // The flags follow each run as it is added, so that a read that fails
  // half-way leaves them true of the runs kept.
  fSorted = false;
  for (int32_t i = 0; i < count; ++i) {
    TExtraFontRec rec{};
    // A list without a version holds 28-byte records; the fields after basics stay zero.
    if (version != 0) {
      stream.ReadBuffer(&rec, sizeof rec);
    } else {
      stream.ReadBuffer(&rec.basics, sizeof rec.basics);
    }
    // Older records have one type-face set, and it is copied into both the default and the
    // highlight set.
    if (version < kCurrentVersion) {
      rec.default_typeface = rec.basics.spare_typefaces;
      rec.highlight_typeface = rec.basics.spare_typefaces;
    }
    AddOne(rec);
  }
}

}  // namespace Wdef
