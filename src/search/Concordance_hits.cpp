/*
 * Builds the data a concordance sorts kept hits on and orders the hits by it. Sort keys come from
 * a hit's left context, hit text or right context, each reduced to one word that is trimmed,
 * lowercased by the locale's case rules and held as UTF-8. Page extras are packed into
 * length-prefixed byte runs and read back in the same order. THitList compares each holder with
 * the base its sort sets, one key per level, and falls back to text position on the last level.
 */
#include "search/Concordance_hits.h"

#include <algorithm>

#include "platform/Case_mapping.h"
#include "platform/Character_types.h"
#include "platform/Unicode_strings.h"
#include "search/Bare_assemb3_finder.h"

namespace Concordance_hits {

namespace {

int32_t Sign(int64_t x) { return x < 0 ? -1 : (x > 0 ? 1 : 0); }

bool IsSpace(char16_t c) { return c == u' '; }  // texts show white space as single spaces

// The k-th word (from 1) before the end of left, or from the start of
// right; the rest of the word that holds the hit does not count.
std::u16string_view WordBefore(std::u16string_view left, int32_t k) {
  // Skips the part of a word that runs up to the end of left. For left "a big re", k 1 gives
  // "big", k 2 gives "a", and k 3 gives an empty view.
  size_t p = left.size();
  while (p > 0 && !IsSpace(left[p - 1])) --p;
  size_t to = p;
  for (int32_t n = 0; n < k; ++n) {
    while (p > 0 && IsSpace(left[p - 1])) --p;
    if (p == 0) return {};
    to = p;
    while (p > 0 && !IsSpace(left[p - 1])) --p;
  }
  return left.substr(p, to - p);
}

std::u16string_view WordFrom(std::u16string_view right, int32_t k) {
  // Mirrors WordBefore. For right "s tail end", the leading "s" is skipped and k 1 gives "tail".
  size_t p = 0;
  while (p < right.size() && !IsSpace(right[p])) ++p;
  size_t from = p;
  for (int32_t n = 0; n < k; ++n) {
    while (p < right.size() && IsSpace(right[p])) ++p;
    if (p == right.size()) return {};
    from = p;
    while (p < right.size() && !IsSpace(right[p])) ++p;
  }
  return right.substr(from, p - from);
}

}  // namespace

// Drops characters that are neither letter nor digit from both ends, so "(Dog," gives "dog". A
// word with none of them gives an empty key.
std::string SortKeyOfWord(std::u16string_view word, uint32_t lcid) {
  auto letter_or_digit = [](char16_t c) {
    return (Platform::CharType(c) & Bare_assemb3::kLetterOrDigitMask) != 0;
  };
  while (!word.empty() && !letter_or_digit(word.front())) word.remove_prefix(1);
  while (!word.empty() && !letter_or_digit(word.back())) word.remove_suffix(1);
  return Platform::ToUtf8(
      Platform::ToLower(std::u16string(word), Platform::CaseRulesForLcid(lcid)));
}

std::string KeyFromTexts(std::u16string_view left, std::u16string_view hit,
                         std::u16string_view right, const TSortKey& key, uint32_t lcid) {
  std::string text;
  switch (key.kind) {
    case TSortKey::kHit:
      text = SortKeyOfWord(hit, lcid);
      break;
    case TSortKey::kLeft:
      text = SortKeyOfWord(WordBefore(left, key.word), lcid);
      break;
    case TSortKey::kRight:
      text = SortKeyOfWord(WordFrom(right, key.word), lcid);
      break;
    // File and position keys carry no text; CompareWithBase orders them from the hit's fields
    // instead.
    default:
      break;
  }
  text.resize(std::min<size_t>(text.size(), UINT16_MAX));
  return text;
}

void AppendKeysFromTexts(THit& h, THitTexts& texts, const std::vector<TSortKey>& keys,
                         uint32_t lcid) {
  // The stored contexts are UTF-8, so they are widened back to UTF-16 to split them at spaces.
  const std::u16string left = Platform::FromUtf8(texts.Left(h));
  const std::u16string hit = Platform::FromUtf8(texts.HitText(h));
  const std::u16string right = Platform::FromUtf8(texts.Right(h));
  // At most three keys are taken. Each is appended to the texts in key order, and its byte length
  // goes in slot 3 + i.
  for (size_t i = 0; i < keys.size() && i < 3; ++i) {
    const std::string key = KeyFromTexts(left, hit, right, keys[i], lcid);
    texts.Append(key);
    h.sizes[3 + i] = uint32_t(key.size());
  }
}

// Each field is written as a 4-byte little-endian length followed by its bytes, so "ab" becomes 02
// 00 00 00 'a' 'b'. The keys come first, then before, then after.
std::string PackPageExtras(const TPageExtras& extras) {
  std::string out;
  auto put = [&](const std::string& text) {
    const auto n = uint32_t(text.size());
    for (int shift = 0; shift < 32; shift += 8) out.push_back(char((n >> shift) & 0xFF));
    out += text;
  };
  for (const std::string& key : extras.keys) put(key);
  put(extras.before);
  put(extras.after);
  return out;
}

// Reads as many keys as extras.keys already holds. It fails when a length runs past the end or
// when bytes are left over, and fields taken before the failure stay overwritten.
bool UnpackPageExtras(std::string_view bytes, TPageExtras& extras) {
  auto take = [&](std::string& text) {
    if (bytes.size() < 4) return false;
    uint32_t n = 0;
    for (int i = 0; i < 4; ++i)
      n |= uint32_t(static_cast<unsigned char>(bytes[size_t(i)])) << (8 * i);
    bytes.remove_prefix(4);
    if (n > bytes.size()) return false;
    text.assign(bytes.substr(0, n));
    bytes.remove_prefix(n);
    return true;
  };
  for (std::string& key : extras.keys)
    if (!take(key)) return false;
  return take(extras.before) && take(extras.after) && bytes.empty();
}

// Orders by file, then offset, then search number. Each difference is widened to 64 bits before
// its sign is taken.
int32_t ComparePositions(const THit& a, const THit& b) {
  if (a.file_index != b.file_index) return Sign(int64_t(a.file_index) - b.file_index);
  if (a.offset != b.offset) return Sign(a.offset - b.offset);
  return Sign(int64_t(a.search_number) - b.search_number);
}

THitList::THitList(const THitTexts& texts, std::vector<TSortKey> keys)
    : texts_(texts), keys_(std::move(keys)) {
  // With no keys given, hits sort by position alone.
  if (keys_.empty()) keys_.push_back({TSortKey::kPosition, 0, false});
  SetAscending(!keys_[0].descending, keys_.size() > 1 && !keys_[1].descending,
               keys_.size() > 2 && !keys_[2].descending);
}

void THitList::SetBase(THitHolder* P, int32_t /*SortVar*/) { base_ = P; }

int32_t THitList::CompareWithBase(const THitHolder* a) const {
  // The level the sort is on picks the key, so a level's index must be below the number of keys.
  const int32_t level = current_sort_rec().current_sort_var;
  const TSortKey& key = keys_[size_t(level)];
  const THit& x = a->hit;
  const THit& base = base_->hit;
  int32_t c = 0;
  switch (key.kind) {
    case TSortKey::kFile:
      c = Sign(int64_t(x.file_index) - base.file_index);
      break;
    case TSortKey::kPosition:
      c = ComparePositions(x, base);
      break;
    default:  // the keys are stored folded, so a plain comparison orders them
      c = Sign(texts_.Key(x, level).compare(texts_.Key(base, level)));
      break;
  }
  // The last level breaks ties by position.
  if (c == 0 && size_t(level) + 1 == keys_.size()) c = ComparePositions(x, base);
  return c;
}

bool THitList::SortOnKeys(const std::function<bool()>& stopped) {
  // A stop is asked about now and then; the exception ends the sort with
  // the list whole.
  struct TStopped {};
  // Asks stopped() only once every 4096 comparisons. On a stop, the exception leaves the sort and
  // false is returned.
  uint32_t calls = 0;
  auto compare = [&](THitHolder* a) {
    if ((++calls & 0xFFF) == 0 && stopped()) throw TStopped{};
    return CompareWithBase(a);
  };
  try {
    // Lists with more than three keys sort on the first three.
    switch (keys_.size()) {
      case 1:
        DoASingleSort(compare, 0);
        break;
      case 2:
        DoADoubleSort(compare, 0, 1);
        break;
      default:
        DoATrebleSort(compare, 0, 1, 2);
        break;
    }
  } catch (const TStopped&) {
    return false;
  }
  return true;
}

}  // namespace Concordance_hits
