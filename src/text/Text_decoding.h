// Decoding a text's bytes into UTF-16 units with their character types, in
// one pass and in pieces of any size: a character cut at the end of one
// piece is finished by the next.
//
// The encoding is chosen once per text from its first bytes: a byte-order
// mark (UTF-8, UTF-16LE, UTF-16BE), else UTF-16 told by its zero bytes,
// else UTF-8 as long as the bytes are UTF-8. At the first byte that is not,
// a text that was all ASCII so far goes on in the 8-bit code page the user
// gave (ASCII reads alike in both, so nothing is read twice); in a text
// that held UTF-8 beyond ASCII, or began with the UTF-8 mark, ill-formed
// bytes become U+FFFD (a lead byte and the continuation bytes after it, up
// to its length, one U+FFFD, wherever pieces end) and the first one's
// offset is kept for a warning. A
// text with zero bytes that is not UTF-16 is binary. Nothing raises.
//
// Units come out in normalisation form C unless the caller says not, as
// they arrive: ICU's quick check passes text already in that form almost
// for free, and the last character of a piece waits for the next one in
// case a combining mark follows. Normalised text is also made stream-safe
// (a U+034F COMBINING GRAPHEME JOINER after thirty non-starters in a row),
// so that it comes out the same whatever the pieces. Combining marks that follow a letter or
// digit are typed as letters (Bare_assemb3::JoinCombiningMarks).
//
// A decoder holds only its own state (bytes and units waiting for the next
// piece) and may be used on any one thread at a time; the caller owns the
// buffers it appends to. Units are appended with their character types
// from Platform::CharTypeTable.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "search/Unit_buffer.h"

namespace Text_decoding {

using Unit_buffer::TGrowArray;
using Unit_buffer::TUnitBuffer;

enum class TEncoding : uint8_t { kUtf8, kUtf16LE, kUtf16BE, kSingleByte, kMultiByte };

struct TEncodingChoice {
  TEncoding encoding = TEncoding::kUtf8;
  uint32_t code_page = 65001;  // of the 8-bit encodings
  // UTF-8 that goes on in this code page at a first ill-formed byte met
  // before any multi-byte character; 0: UTF-8 to the end.
  uint32_t fallback_code_page = 0;
  size_t bom_size = 0;  // bytes to skip at the start
  bool binary = false;
};

// forced_code_page (0: none) is taken for 8-bit texts: unless a byte-order
// mark, UTF-16 or well-formed UTF-8 beyond ASCII says otherwise;
// fallback_code_page is for texts that are not UTF-8 when none is forced.
// Only the head's first bytes are looked at.
TEncodingChoice DetectEncoding(std::string_view head, uint32_t forced_code_page,
                               uint32_t fallback_code_page);
std::u16string EncodingName(const TEncodingChoice& choice);

class TDecoder {
 public:
  // normalise: units in normalisation form C; otherwise as the bytes give.
  explicit TDecoder(const TEncodingChoice& choice, bool normalise = true);

  // Appends the units of bytes to out. With at_end, a character left
  // unfinished becomes U+FFFD; otherwise its bytes (and, normalising, the
  // last character) wait for the next call. Multi-byte code pages are
  // decoded whole: their bytes wait for at_end.
  void Decode(std::string_view bytes, bool at_end, TUnitBuffer& out);

  // The encoding as it stands (UTF-8 may have given way to a code page).
  const TEncodingChoice& choice() const { return choice_; }
  // The offset in the text's bytes (byte-order mark included) of the first
  // ill-formed UTF-8 byte replaced by U+FFFD, or -1; and how many were.
  int64_t bad_offset() const { return bad_offset_; }
  int64_t bad_bytes() const { return bad_bytes_; }

 private:
  void DecodeBytes(std::string_view bytes, bool at_end, TUnitBuffer& out);
  void DecodeUtf8(std::string_view bytes, bool at_end, TUnitBuffer& out);
  void DecodeUtf16(std::string_view bytes, bool at_end, TUnitBuffer& out);
  void DecodeSingleByte(std::string_view bytes, TUnitBuffer& out);
  void DecodeMultiByte(std::string_view bytes, bool at_end, TUnitBuffer& out);
  // At an ill-formed UTF-8 byte, offset bytes into the current piece:
  // whether the text goes on in its fallback code page from there;
  // otherwise the byte is counted as bad.
  bool SwitchedAtBadByte(size_t offset);
  void UseCodePage(uint32_t code_page);
  // Puts U+034F COMBINING GRAPHEME JOINER into units [fresh, out.size())
  // where Unicode's stream-safe text format asks for one (and before a
  // character that would make a stretch form C cannot cut too long), the
  // count going on from piece to piece, so that pieces are normalised as
  // the whole text is.
  void MakeStreamSafe(TUnitBuffer& out, size_t fresh, bool at_end);
  // Brings units [from, out.size()) to form C, from must be a place where
  // form C may start afresh.
  void NormaliseFrom(TUnitBuffer& out, size_t from);
  // Appends the units in form C to scratch_, with their types.
  void AppendNormalised(const char16_t* units, size_t count);
  // Normalises units [start, out.size()) and holds back the last
  // character unless at_end; types combining marks.
  void Finish(TUnitBuffer& out, size_t start, bool at_end);

  TEncodingChoice choice_;
  bool normalise_;
  std::string carry_;             // bytes of an unfinished character
  std::u16string held_;           // normalised units waiting for what follows
  TUnitBuffer scratch_;           // units being brought to form C
  uint8_t steps_ = 0;             // what the units of the current piece need after decoding
  bool multi_byte_seen_ = false;  // UTF-8 beyond ASCII read
  bool word_before_ = false;      // the last unit handed on is part of a word
  uint8_t non_starters_ = 0;      // in a row, as the stream-safe format counts them
  uint8_t stretch_ = 0;           // units since form C could last start afresh
  bool lead_uncounted_ = false;   // the last unit held is a lead surrogate not yet counted
  int64_t offset_ = 0;            // bytes decoded before the current piece
  int64_t bad_offset_ = -1;
  int64_t bad_bytes_ = 0;
  uint8_t code_page_steps_ = 0;  // what any of the code page's characters needs
  bool ascii_as_is_ = false;     // the code page's bytes below 0x80 are ASCII
  char16_t byte_units_[256] = {};
  uint16_t byte_types_[256] = {};
};

namespace internal {
// What a UTF-16 unit asks of the steps after decoding, one bit each: 1 it
// may change in form C (ICU's quick check says no or maybe, or it is a
// non-starter), 2 it is a combining mark, 4 the stream-safe count looks at
// it. For tests that check the table against ICU.
uint8_t UnitStepsOf(char16_t unit);
}  // namespace internal

}  // namespace Text_decoding
