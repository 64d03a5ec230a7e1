// The hits of a concordance as a tool keeps them: a compact record per hit
// (every column a tab-separated listing shows) whose texts (left context,
// hit, right context and sort keys) live in one UTF-8 arena, and the
// sortable list that orders kept hits on up to three keys through the
// library's three-key sort.
//
// A THitTexts owns its arena; a hit names its texts by place in it, so a
// hit is read with the THitTexts it was recorded in. A THitList owns its
// holders and reads (never owns) the texts it was given. Nothing here is
// shared between threads; sorting calls the yield hook.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "containers/Sortablelists.h"

namespace Concordance_hits {

// One sort key of a concordance: a context word (L1..L5 to the left of the
// hit, R1..R5 to its right), the hit itself, the file, or the position.
struct TSortKey {
  enum Kind : uint8_t { kLeft, kRight, kHit, kFile, kPosition } kind = kPosition;
  int32_t word = 0;  // 1..5 for kLeft and kRight
  bool descending = false;
};

struct THit {
  int64_t offset = 0;  // of the hit's first unit in its text as read
  int32_t file_index = 0;
  int32_t search_number = 0;  // index of the search word in the collection
  int32_t length = 0;         // units of the hit, run on to the end of its word
  int32_t word = 0;           // word number in the text, from 1
  int32_t sentence = 0;       // from 1
  int32_t sentence_word = 0;  // word position in its sentence, from 1
  int32_t paragraph = 0;      // from 1
  int32_t heading = 0;        // the heading the hit is in, from 1; 0 outside headings
  int32_t section = 0;        // from 1; 0 before the first or without sections
  // A context word found, in UTF-16 units from the start of left + hit + right;
  // -1 for none.
  int32_t context_start = -1;
  int32_t context_length = 0;
  // Texts in the arena: left, hit, right, one sort key per key asked, then
  // a web page's extras (TPageExtras, packed), when asked for.
  uint64_t text_at = 0;
  uint32_t sizes[7] = {};  // UTF-8 bytes of each, whole
};

// Texts of hits, UTF-8, appended and never moved.
class THitTexts {
 public:
  uint64_t Append(std::string_view text) {
    const uint64_t at = arena_.size();
    arena_.append(text);
    return at;
  }
  std::string_view Left(const THit& h) const { return Piece(h, 0); }
  std::string_view HitText(const THit& h) const { return Piece(h, 1); }
  std::string_view Right(const THit& h) const { return Piece(h, 2); }
  std::string_view Key(const THit& h, int k) const { return Piece(h, 3 + k); }
  std::string_view PageExtras(const THit& h) const { return Piece(h, 6); }
  void Clear() { arena_.clear(); }

 private:
  std::string_view Piece(const THit& h, int k) const {
    uint64_t at = h.text_at;
    for (int i = 0; i < k; ++i) at += h.sizes[i];
    return std::string_view(arena_).substr(at, h.sizes[k]);
  }
  std::string arena_;
};

class THitHolder {
 public:
  explicit THitHolder(const THit& h) : hit(h) {}
  THit hit;
};

// Kept hits, sorted on the keys asked (at most three); ties on the last key go by file and
// position, so every order is complete.
class THitList : public Sortablelists::T3SortYieldingList<THitHolder> {
 public:
  THitList(const THitTexts& texts, std::vector<TSortKey> keys);
  void SetBase(THitHolder* P, int32_t SortVar) override;
  // Sorts on the keys (by file and position when there are none); false,
  // leaving the hits in some order, when stopped() became true meanwhile.
  bool SortOnKeys(const std::function<bool()>& stopped);

 private:
  int32_t CompareWithBase(const THitHolder* a) const;

  const THitTexts& texts_;
  std::vector<TSortKey> keys_;
  const THitHolder* base_ = nullptr;
};

// Orders two hits by file and position.
int32_t ComparePositions(const THit& a, const THit& b);

// A sort key: the word's letters and digits from its first to its last,
// in lower case.
std::string SortKeyOfWord(std::u16string_view word, uint32_t lcid);

// What a web page of hits needs beyond the line: the keys of the words
// around the hit as concord computes sort keys (L3, L2, L1, hit, R1, R2,
// R3), and the rest of the sentence before and after the hit, as shown.
struct TPageExtras {
  static constexpr int kKeys = 7;
  std::string keys[kKeys];
  std::string before;
  std::string after;
};
// Each text as a 32-bit little-endian length and its bytes.
std::string PackPageExtras(const TPageExtras& extras);
// False (extras partly filled) for bytes that PackPageExtras did not make.
bool UnpackPageExtras(std::string_view bytes, TPageExtras& extras);

// The sort key of a hit shown as left, hit and right texts: the word the
// key names within them (empty when they do not reach it), folded.
std::string KeyFromTexts(std::u16string_view left, std::u16string_view hit,
                         std::u16string_view right, const TSortKey& key, uint32_t lcid);

// Appends the sort keys of a hit whose left, hit and right texts were the
// last appended to texts (a saved concordance, which keeps no text beyond
// them): the words of those texts, folded as concord folds them, a word
// the texts do not reach giving an empty key.
void AppendKeysFromTexts(THit& h, THitTexts& texts, const std::vector<TSortKey>& keys,
                         uint32_t lcid);

}  // namespace Concordance_hits
