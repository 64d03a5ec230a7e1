/*
 * Chooses a text's encoding from its first bytes, then turns the text, piece by piece, into UTF-16
 * units. Each unit is paired in a TUnitBuffer with its character type from
 * Platform::CharTypeTable. DetectEncoding runs once per text, and its choice builds a TDecoder.
 * Decode sends each piece to a UTF-8, UTF-16 or single-byte path, or gathers multi-byte code-page
 * text whole. The bytes of a character cut by a piece's end wait in carry_, so one text's pieces
 * must go to the same decoder in order, the last with at_end.
 */
#include "Text_decoding.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "platform/Character_types.h"
#include "platform/Code_pages.h"
#include "platform/Number_conversions.h"

namespace vt7 {

namespace {

constexpr char16_t kReplacement = 0xFFFD;
// Only the first 65,536 bytes are looked at when choosing an encoding.
constexpr size_t kHeadBytes = 64 * 1024;

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

// The length of a UTF-8 sequence from its lead byte; 0 for a byte that
// cannot lead one.
int SequenceLength(uint8_t lead) {
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 are left out because they could only start an overlong two-byte form;
  // continuation bytes 0x80 to 0xBF lead nothing.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// The code point of a complete sequence of n bytes, or -1 when it is
// ill-formed (bad continuation, overlong, surrogate, beyond U+10FFFF).
int32_t DecodeSequence(const uint8_t* p, int n) {
  // A two-byte form needs no overlong check here, because callers take n from SequenceLength,
  // which refuses leads 0xC0 and 0xC1.
  for (int k = 1; k < n; ++k)
    if ((p[k] & 0xC0) != 0x80) return -1;
  int32_t c = 0;
  switch (n) {
    case 2:
      return ((p[0] & 0x1F) << 6) | (p[1] & 0x3F);
    case 3:
      c = ((p[0] & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F);
      // E0 80 80 gives 0, an overlong form, and ED A0 80 gives 0xD800, a surrogate; both return
      // -1.
      return c < 0x800 || (c >= 0xD800 && c <= 0xDFFF) ? -1 : c;
    case 4:
      c = ((p[0] & 0x07) << 18) | ((p[1] & 0x3F) << 12) | ((p[2] & 0x3F) << 6) | (p[3] & 0x3F);
      // F4 90 80 80 gives 0x110000, so it returns -1.
      return c < 0x10000 || c > 0x10FFFF ? -1 : c;
    default:
      return -1;
  }
}

// Well-formed UTF-8, a sequence cut by the end of the head excepted.
bool IsUtf8(std::string_view head) {
  const auto* p = reinterpret_cast<const uint8_t*>(head.data());
  const size_t n = head.size();
  for (size_t i = 0; i < n;) {
    if (p[i] < 0x80) {
      ++i;
      continue;
    }
    const int len = SequenceLength(p[i]);
    if (len == 0) return false;
    if (i + size_t(len) > n) return n - i < 4;
    if (DecodeSequence(p + i, len) < 0) return false;
    i += size_t(len);
  }
  return true;
}

bool IsAscii(std::string_view head) {
  for (char c : head)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

void AppendCodePoint(int32_t c, const uint16_t* table, TUnitBuffer& out) {
  if (c < 0x10000) {
    out.Append(char16_t(c), table[c]);
    return;
  }
  // A code point beyond U+FFFF becomes a surrogate pair: U+1F600 leaves 0xF600, giving 0xD83D and
  // 0xDE00.
  c -= 0x10000;
  const char16_t hi = char16_t(0xD800 + (c >> 10));
  const char16_t lo = char16_t(0xDC00 + (c & 0x3FF));
  out.Append(hi, table[hi]);
  out.Append(lo, table[lo]);
}

}  // namespace

TEncodingChoice DetectEncoding(std::string_view head, uint32_t forced_code_page,
                               uint32_t fallback_code_page) {
  TEncodingChoice choice;
  head = head.substr(0, kHeadBytes);
  // A UTF-8 mark keeps the choice's UTF-8 defaults and only sets the 3 bytes to skip.
  if (StartsWith(head, "\xEF\xBB\xBF")) {
    choice.bom_size = 3;
    return choice;
  }
  if (StartsWith(head, "\xFF\xFE") || StartsWith(head, "\xFE\xFF")) {
    choice.encoding = head[0] == '\xFF' ? TEncoding::kUtf16LE : TEncoding::kUtf16BE;
    choice.code_page = head[0] == '\xFF' ? Platform::CP_UTF16LE : Platform::CP_UTF16BE;
    choice.bom_size = 2;
    return choice;
  }
  // UTF-16 without a mark: zero bytes on one side of the pairs only.
  size_t zero_even = 0, zero_odd = 0;
  // An odd final byte is left out of the pairs; the binary test below looks at it on its own.
  for (size_t i = 0; i + 1 < head.size(); i += 2) {
    zero_even += head[i] == 0;
    zero_odd += head[i + 1] == 0;
  }
  const size_t pairs = head.size() / 2;
  // The zeros must lean more than 8 to 1 to one side and fill at least one pair in 20. In a
  // 1,000-byte head (500 pairs), 25 zero odd bytes against 3 zero even ones make UTF-16LE.
  if (zero_odd > 8 * zero_even && zero_odd * 20 >= pairs && zero_odd > 0) {
    choice.encoding = TEncoding::kUtf16LE;
    choice.code_page = Platform::CP_UTF16LE;
    return choice;
  }
  if (zero_even > 8 * zero_odd && zero_even * 20 >= pairs && zero_even > 0) {
    choice.encoding = TEncoding::kUtf16BE;
    choice.code_page = Platform::CP_UTF16BE;
    return choice;
  }
  // Once both UTF-16 tests have failed, any zero byte marks the text binary.
  if (zero_even + zero_odd > 0 || (head.size() % 2 == 1 && head.back() == 0)) {
    choice.binary = true;
    return choice;
  }
  // A code page the user gives is for 8-bit texts: a text in well-formed
  // UTF-8 beyond ASCII stays UTF-8 (ASCII reads alike in both).
  uint32_t code_page = forced_code_page != 0 ? forced_code_page : fallback_code_page;
  // With a forced page, an empty or all-ASCII head keeps that page; without one, such a head is
  // read as UTF-8.
  if (IsUtf8(head) && (forced_code_page == 0 || !IsAscii(head))) code_page = Platform::CP_UTF8;
  code_page = code_page == Platform::CP_UTF8 ? code_page : Platform::EffectiveCodePage(code_page);
  choice.code_page = code_page;
  if (code_page == Platform::CP_UTF8)
    choice.encoding = TEncoding::kUtf8;
  else if (Platform::IsSingleByteCodePage(code_page))
    choice.encoding = TEncoding::kSingleByte;
  else
    choice.encoding = TEncoding::kMultiByte;
  return choice;
}

std::u16string EncodingName(const TEncodingChoice& choice) {
  switch (choice.encoding) {
    case TEncoding::kUtf8:
      return u"UTF-8";
    case TEncoding::kUtf16LE:
      return u"UTF-16LE";
    case TEncoding::kUtf16BE:
      return u"UTF-16BE";
    default:
      return u"code page " + Platform::IntToStr(int64_t(choice.code_page));
  }
}

TDecoder::TDecoder(const TEncodingChoice& choice) : choice_(choice) {
  // Only single-byte pages use the tables; for other encodings they stay zero.
  if (choice.encoding != TEncoding::kSingleByte) return;
  std::string all(256, '\0');
  for (int b = 0; b < 256; ++b) all[size_t(b)] = char(b);
  const std::u16string units = Platform::CodePageToUtf16(choice.code_page, all);
  const uint16_t* table = Platform::CharTypeTable();
  for (int b = 0; b < 256; ++b) {
    // Unless the conversion gives exactly one unit per byte, every byte maps to U+FFFD.
    byte_units_[b] = units.size() == 256 ? units[size_t(b)] : kReplacement;
    byte_types_[b] = table[byte_units_[b]];
  }
}

void TDecoder::Decode(std::string_view bytes, bool at_end, TUnitBuffer& out) {
  switch (choice_.encoding) {
    case TEncoding::kUtf8:
      DecodeUtf8(bytes, at_end, out);
      return;
    case TEncoding::kUtf16LE:
    case TEncoding::kUtf16BE:
      DecodeUtf16(bytes, at_end, out);
      return;
    case TEncoding::kSingleByte:
      DecodeSingleByte(bytes, out);
      return;
    case TEncoding::kMultiByte:
      // The bytes of a multi-byte page give no units until the call with at_end, so the whole text
      // is held in carry_.
      carry_.append(bytes);
      if (at_end) {
        const std::u16string units = Platform::CodePageToUtf16(choice_.code_page, carry_);
        carry_.clear();
        out.Reserve(units.size());
        const uint16_t* table = Platform::CharTypeTable();
        for (char16_t u : units) out.Append(u, table[u]);
      }
      return;
  }
}

void TDecoder::DecodeUtf8(std::string_view bytes, bool at_end, TUnitBuffer& out) {
  const uint16_t* table = Platform::CharTypeTable();
  // Finish a character cut by the previous piece.
  while (!carry_.empty() && !bytes.empty()) {
    const int len = SequenceLength(uint8_t(carry_[0]));
    // Continuation bytes are taken from the new piece until the sequence is whole or a byte that
    // cannot continue it comes.
    while (carry_.size() < size_t(len) && !bytes.empty() && (uint8_t(bytes[0]) & 0xC0) == 0x80) {
      carry_.push_back(bytes[0]);
      bytes.remove_prefix(1);
    }
    // That byte is not consumed: after one U+FFFD for the cut sequence, the main loop decodes it.
    if (carry_.size() < size_t(len) && !bytes.empty()) {
      out.Reserve(1);
      out.Append(kReplacement, table[kReplacement]);  // cut short by a byte that cannot follow
      carry_.clear();
      break;
    }
    if (carry_.size() < size_t(len)) break;  // still waiting
    out.Reserve(2);
    const int32_t c = DecodeSequence(reinterpret_cast<const uint8_t*>(carry_.data()), len);
    AppendCodePoint(c < 0 ? kReplacement : c, table, out);
    carry_.clear();
  }
  // No byte yields more than one unit (a four-byte sequence gives two), so this room lets the loop
  // write through the raw pointers. Nothing may grow out before SetSize.
  out.Reserve(bytes.size() + 1);
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
  const size_t n = bytes.size();
  char16_t* units = out.units();
  uint16_t* types = out.types();
  size_t o = out.size();
  size_t i = 0;
  while (i < n) {
    // Runs of ASCII, the common case, go without branches per byte: the
    // units sixteen at a time, their types by table.
#ifdef __SSE2__
    while (i + 16 <= n) {
      const __m128i bytes16 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
      if (_mm_movemask_epi8(bytes16) != 0) break;
      const __m128i zero = _mm_setzero_si128();
      // Unpacking with zero widens each byte to a 16-bit unit, eight at a time.
      _mm_storeu_si128(reinterpret_cast<__m128i*>(units + o), _mm_unpacklo_epi8(bytes16, zero));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(units + o + 8), _mm_unpackhi_epi8(bytes16, zero));
      for (int k = 0; k < 16; ++k) types[o + size_t(k)] = table[p[i + size_t(k)]];
      i += 16;
      o += 16;
    }
#endif
    while (i + 8 <= n) {
      uint64_t word;
      std::memcpy(&word, p + i, 8);
      // This tests eight bytes at once, where SSE2 is missing or fewer than sixteen bytes remain.
      if ((word & 0x8080808080808080u) != 0) break;
      for (int k = 0; k < 8; ++k) {
        const uint8_t b = p[i + size_t(k)];
        units[o + size_t(k)] = b;
        types[o + size_t(k)] = table[b];
      }
      i += 8;
      o += 8;
    }
    if (i >= n) break;
    const uint8_t b = p[i];
    if (b < 0x80) {
      units[o] = b;
      types[o++] = table[b];
      ++i;
      continue;
    }
    const int len = SequenceLength(b);
    if (len == 0) {
      units[o] = kReplacement;
      types[o++] = table[kReplacement];
      ++i;
      continue;
    }
    if (i + size_t(len) > n) {
      // Cut by the end of the piece: wait for the rest, unless a byte that
      // cannot continue it is already there.
      bool continues = true;
      for (size_t k = i + 1; k < n; ++k) continues = continues && (p[k] & 0xC0) == 0x80;
      // Only the lead is replaced; the bytes after it take the len == 0 path and each become
      // U+FFFD.
      if (!continues || at_end) {
        units[o] = kReplacement;
        types[o++] = table[kReplacement];
        ++i;
        continue;
      }
      // A piece ending E2 82 keeps both bytes, and a next piece starting with AC completes U+20AC.
      carry_.assign(reinterpret_cast<const char*>(p + i), n - i);
      break;
    }
    const int32_t c = DecodeSequence(p + i, len);
    // Only the lead is skipped, so ED A0 80 gives three U+FFFD.
    if (c < 0) {
      units[o] = kReplacement;
      types[o++] = table[kReplacement];
      ++i;
      continue;
    }
    if (c < 0x10000) {
      units[o] = char16_t(c);
      types[o++] = table[c];
    } else {
      const int32_t v = c - 0x10000;
      units[o] = char16_t(0xD800 + (v >> 10));
      types[o] = table[units[o]];
      ++o;
      units[o] = char16_t(0xDC00 + (v & 0x3FF));
      types[o] = table[units[o]];
      ++o;
    }
    i += size_t(len);
  }
  out.SetSize(o);
  // Only bytes still waiting in the first loop can remain here, since the main loop replaces a cut
  // sequence when at_end is set.
  if (at_end && !carry_.empty()) {
    out.Reserve(1);
    out.Append(kReplacement, table[kReplacement]);
    carry_.clear();
  }
}

void TDecoder::DecodeUtf16(std::string_view bytes, bool at_end, TUnitBuffer& out) {
  const uint16_t* table = Platform::CharTypeTable();
  const bool little = choice_.encoding == TEncoding::kUtf16LE;
  auto unit_of = [little](uint8_t a, uint8_t b) {
    return little ? char16_t(a | (b << 8)) : char16_t((a << 8) | b);
  };
  // The room covers every pair, a unit finished from the carried byte, and a U+FFFD for an odd
  // last byte.
  out.Reserve(bytes.size() / 2 + 2);
  if (!carry_.empty() && !bytes.empty()) {
    const char16_t u = unit_of(uint8_t(carry_[0]), uint8_t(bytes[0]));
    out.Append(u, table[u]);
    carry_.clear();
    bytes.remove_prefix(1);
  }
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
  const size_t pairs = bytes.size() / 2;
  char16_t* units = out.units() + out.size();
  uint16_t* types = out.types() + out.size();
  // Units are taken as they come; surrogates are neither paired nor checked here.
  for (size_t k = 0; k < pairs; ++k) {
    const char16_t u = unit_of(p[2 * k], p[2 * k + 1]);
    units[k] = u;
    types[k] = table[u];
  }
  out.SetSize(out.size() + pairs);
  if (bytes.size() % 2 == 1) {
    if (at_end)
      out.Append(kReplacement, table[kReplacement]);
    else
      carry_.assign(1, bytes.back());
  }
}

void TDecoder::DecodeSingleByte(std::string_view bytes, TUnitBuffer& out) {
  // Each byte is a whole character, so this path needs no carry.
  out.Reserve(bytes.size());
  char16_t* units = out.units() + out.size();
  uint16_t* types = out.types() + out.size();
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
  for (size_t k = 0; k < bytes.size(); ++k) {
    units[k] = byte_units_[p[k]];
    types[k] = byte_types_[p[k]];
  }
  out.SetSize(out.size() + bytes.size());
}

}  // namespace vt7
