// Decoding texts piece by piece: the encoding chosen from the first bytes,
// characters cut between pieces, ill-formed UTF-8, the code-page fallback
// and form C.
#include "text/Text_decoding.h"

#include <gtest/gtest.h>

#include <string>

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>

#include "platform/Character_types.h"
#include "search/Bare_assemb3_finder.h"

namespace {

using Text_decoding::DetectEncoding;
using Text_decoding::TDecoder;
using Text_decoding::TEncoding;
using Text_decoding::TEncodingChoice;
using Unit_buffer::TUnitBuffer;

// A text decoded in pieces of `piece` bytes (0: whole), with what the
// decoder says of it.
struct TDecoded {
  std::u16string units;
  TEncodingChoice choice;
  int64_t bad_offset = -1;
  int64_t bad_bytes = 0;
};

TDecoded Decode(std::string_view bytes, size_t piece = 0, bool normalise = true) {
  TDecoder decoder(DetectEncoding(bytes, 0, 1252), normalise);
  bytes.remove_prefix(decoder.choice().bom_size);
  TUnitBuffer out;
  if (piece == 0) piece = bytes.size() + 1;
  for (size_t at = 0; at < bytes.size(); at += piece)
    decoder.Decode(bytes.substr(at, piece), false, out);
  decoder.Decode({}, true, out);
  return {std::u16string(out.units(), out.size()), decoder.choice(), decoder.bad_offset(),
          decoder.bad_bytes()};
}

std::u16string Decoded(std::string_view bytes, size_t piece = 0, bool normalise = true) {
  return Decode(bytes, piece, normalise).units;
}

TEST(DetectEncoding, ChoosesByMarkZeroBytesOrUtf8) {
  struct Case {
    std::string head;
    TEncoding encoding;
    size_t bom;
    bool binary;
  };
  const Case cases[] = {
      {"\xEF\xBB\xBFtext", TEncoding::kUtf8, 3, false},
      {std::string("\xFF\xFEt\0e\0", 6), TEncoding::kUtf16LE, 2, false},
      {std::string("\xFE\xFF\0t\0e", 6), TEncoding::kUtf16BE, 2, false},
      {std::string("t\0e\0x\0t\0", 8), TEncoding::kUtf16LE, 0, false},
      {std::string("\0t\0e\0x\0t", 8), TEncoding::kUtf16BE, 0, false},
      {"plain text", TEncoding::kUtf8, 0, false},
      {std::string("PK\3\4\0\0\0\0\x14\0", 10), TEncoding::kUtf8, 0, true},
  };
  for (const Case& c : cases) {
    const TEncodingChoice choice = DetectEncoding(c.head, 0, 1252);
    EXPECT_EQ(choice.binary, c.binary) << c.head;
    if (c.binary) continue;
    EXPECT_EQ(choice.encoding, c.encoding) << c.head;
    EXPECT_EQ(choice.bom_size, c.bom) << c.head;
  }
  // An 8-bit text goes on in the code page given, the forced one first.
  EXPECT_EQ(DetectEncoding("abc", 1251, 1252).fallback_code_page, 1251u);
  EXPECT_EQ(DetectEncoding("abc", 0, 1252).fallback_code_page, 1252u);
}

TEST(Decoder, PiecesOfAnySizeGiveTheWholeText) {
  const std::u16string expected = u"caf\u00e9 \u03bb\u03cc\u03b3\u03bf\u03c2 \U0001F600 end";
  const std::string utf8 =
      "caf\xC3\xA9 \xCE\xBB\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82 \xF0\x9F\x98\x80 end";
  std::string utf16le = "\xFF\xFE", utf16be = "\xFE\xFF";
  for (char16_t u : expected) {
    utf16le += char(u & 0xFF), utf16le += char(u >> 8);
    utf16be += char(u >> 8), utf16be += char(u & 0xFF);
  }
  for (const std::string& bytes : {utf8, utf16le, utf16be})
    for (size_t piece : {size_t(0), size_t(1), size_t(2), size_t(3), size_t(5)})
      EXPECT_EQ(Decoded(bytes, piece), expected) << "piece " << piece;
}

TEST(Decoder, IllFormedUtf8AfterMultiByteBecomesReplacement) {
  // "é" makes the text UTF-8; the lone 0xFF at byte 4 is then ill-formed.
  const TDecoded bad = Decode("\xC3\xA9 a\xFF b");
  EXPECT_EQ(bad.units, u"\u00e9 a\uFFFD b");
  EXPECT_EQ(bad.bad_offset, 4);
  EXPECT_EQ(bad.bad_bytes, 1);
  // A sequence cut at the end of the text.
  EXPECT_EQ(Decoded("\xC3\xA9 \xE2\x82", 1), u"\u00e9 \uFFFD");
}

TEST(Decoder, AnIllFormedSequenceIsOneReplacementWhereverPiecesEnd) {
  // "é" first makes each text UTF-8. A lead byte with the continuation
  // bytes after it (up to its length) that make no character is one
  // U+FFFD; a stray continuation byte is one of its own.
  const struct {
    std::string_view bytes;
    std::u16string_view expected;
    int64_t bad_bytes;  // every byte replaced is counted
  } cases[] = {
      {"\xC3\xA9 \xF0\x9F\x98\" x", u"\u00e9 \uFFFD\" x", 3},  // four-byte character cut short
      {"\xC3\xA9 \xED\xA0\x80 x", u"\u00e9 \uFFFD x", 3},      // a surrogate's code
      {"\xC3\xA9 \xE0\x80\x80!", u"\u00e9 \uFFFD!", 3},        // overlong
      {"\xC3\xA9 \xE2\x82", u"\u00e9 \uFFFD", 2},              // cut by the text's end
      {"\xC3\xA9 \x80\x80", u"\u00e9 \uFFFD\uFFFD", 2},        // continuation bytes alone
  };
  for (const auto& c : cases)
    for (size_t piece : {size_t(0), size_t(1), size_t(2), size_t(3), size_t(4)}) {
      const TDecoded d = Decode(c.bytes, piece);
      const std::string where =
          "piece " + std::to_string(piece) + " of " + ::testing::PrintToString(c.bytes);
      EXPECT_EQ(d.units, c.expected) << where;
      EXPECT_EQ(d.bad_bytes, c.bad_bytes) << where;
    }
}

TEST(Decoder, AsciiThenABadByteGoesOnInTheCodePage) {
  // cp1252: 0xE9 is é, 0x80 the euro sign.
  const TDecoded cp = Decode("cafe caf\xE9 \x80", 1);
  EXPECT_EQ(cp.units, u"cafe caf\u00e9 \u20ac");
  EXPECT_EQ(cp.choice.encoding, TEncoding::kSingleByte);
  EXPECT_EQ(cp.choice.code_page, 1252u);
  EXPECT_EQ(cp.bad_offset, -1);
}

TEST(Decoder, FormCUnlessAskedNot) {
  // e + combining acute, cut between the two pieces.
  const std::string decomposed = "cafe\xCC\x81!";
  EXPECT_EQ(Decoded(decomposed, 4), u"caf\u00e9!");
  EXPECT_EQ(Decoded(decomposed, 4, false), u"cafe\u0301!");
}

std::string Utf8(std::u16string_view units) {
  std::string bytes;
  for (size_t k = 0; k < units.size(); ++k) {
    uint32_t c = units[k];
    if (c >= 0xD800 && c < 0xDC00 && k + 1 < units.size())
      c = 0x10000 + ((c - 0xD800) << 10) + (units[++k] - 0xDC00);
    if (c < 0x80) {
      bytes += char(c);
    } else if (c < 0x800) {
      bytes += char(0xC0 | c >> 6), bytes += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      bytes += char(0xE0 | c >> 12), bytes += char(0x80 | (c >> 6 & 0x3F));
      bytes += char(0x80 | (c & 0x3F));
    } else {
      bytes += char(0xF0 | c >> 18), bytes += char(0x80 | (c >> 12 & 0x3F));
      bytes += char(0x80 | (c >> 6 & 0x3F)), bytes += char(0x80 | (c & 0x3F));
    }
  }
  return bytes;
}

std::string Utf16LE(std::u16string_view units) {
  std::string bytes = "\xFF\xFE";
  for (char16_t u : units) bytes += char(u & 0xFF), bytes += char(u >> 8);
  return bytes;
}

std::u16string Repeated(std::u16string_view units, size_t times) {
  std::u16string all;
  for (size_t k = 0; k < times; ++k) all += units;
  return all;
}

TEST(Decoder, LongRunsOfNonStartersAreMadeStreamSafeWhateverThePieces) {
  // A U+034F COMBINING GRAPHEME JOINER goes before the non-starter that
  // would make thirty-one in a row, counted in compatibility decomposition;
  // form C then never reorders or composes across it, so a text cut
  // anywhere comes out as the whole does.
  const std::u16string acute28 = Repeated(u"\u0301", 28);
  const struct {
    const char* what;
    std::u16string text;
    std::u16string expected;
  } cases[] = {
      {"thirty marks in a row stay as they are", u"a" + acute28 + u"\u0301\u0301b",
       u"\u00e1" + acute28 + u"\u0301b"},
      {"a joiner before the thirty-first", u"a" + acute28 + u"\u0301\u0301\u0301b",
       u"\u00e1" + acute28 + u"\u0301\u034F\u0301b"},
      {"a mark after the joiner is not moved before it", u"a" + acute28 + u"\u0301\u0301\u0323",
       u"\u00e1" + acute28 + u"\u0301\u034F\u0323"},
      {"a starter's own trailing marks count (U+01D5: U, 0308, 0304)",
       u"\u01D5" + acute28 + u"\u0301x", u"\u01D5" + acute28 + u"\u034F\u0301x"},
      {"a starter starts the count again", u"a" + acute28 + u"b" + acute28 + u"\u0301\u0301",
       u"\u00e1" + Repeated(u"\u0301", 27) + u"b\u0301" + acute28 + u"\u0301"},
      {"non-starters beyond U+FFFF (U+1D165)", u"a" + Repeated(u"\U0001D165", 31),
       u"a" + Repeated(u"\U0001D165", 30) + u"\u034F\U0001D165"},
      {"a long run of vowel signs that combine backwards", u"\u0BC6" + Repeated(u"\u0BBE", 100),
       u"\u0BCA" + Repeated(u"\u0BBE", 70) + u"\u034F" + Repeated(u"\u0BBE", 29)},
  };
  for (const auto& c : cases)
    for (const std::string& bytes : {Utf8(c.text), Utf16LE(c.text)})
      for (size_t piece : {size_t(0), size_t(1), size_t(2), size_t(3), size_t(7), size_t(64)})
        EXPECT_EQ(Decoded(bytes, piece), c.expected) << c.what << ", piece " << piece;
  // Left as the bytes give without form C.
  const std::u16string long_run = u"a" + Repeated(u"\u0301", 40);
  EXPECT_EQ(Decoded(Utf8(long_run), 5, false), long_run);
}

TEST(Decoder, MarksOutOfOrderAreReorderedWhateverThePieces) {
  // Each mark passes form C's quick check alone; only their order does not.
  const struct {
    std::u16string text;
    std::u16string expected;
  } cases[] = {
      {u"\u05D0\u0591\u05B0 x", u"\u05D0\u05B0\u0591 x"},  // accent (220) before point (10)
      {u"\u0F40\u0F72\u0F71", u"\u0F40\u0F71\u0F72"},      // Tibetan vowel signs 130, 129
      {u"x\u0345\u0591\u0F72", u"x\u0F72\u0591\u0345"},
  };
  for (const auto& c : cases)
    for (const std::string& bytes : {Utf8(c.text), Utf16LE(c.text)})
      for (size_t piece : {size_t(0), size_t(1), size_t(2), size_t(3)})
        EXPECT_EQ(Decoded(bytes, piece), c.expected) << "piece " << piece;
}

TEST(Decoder, RunsOfAsciiEndAnywhereBeforeAnotherCharacter) {
  // Runs of ASCII are widened sixteen bytes at a time, or 64 at the widest
  // scan level: every ASCII byte, with an "\u00e9" after every 37 (or 150),
  // so that runs end at each place of a block (or blocks pass whole); in
  // UTF-8 and in code page 1252, units and types as the table says.
  const Bare_assemb3::TScanLevel best = Bare_assemb3::ScanLevel();
  for (int gap : {37, 150}) {
    std::u16string text;
    for (int k = 0; k < 16 * 128; ++k) {
      text += char16_t((k * 7) % 128);
      if (k % gap == gap - 1) text += u'\u00e9';
    }
    std::string latin1;
    for (char16_t u : text) latin1 += char(u);
    TEncodingChoice cp1252;
    cp1252.encoding = TEncoding::kSingleByte;
    cp1252.code_page = 1252;
    const struct {
      TEncodingChoice choice;
      std::string bytes;
    } cases[] = {{TEncodingChoice(), Utf8(text)}, {cp1252, latin1}};
    for (const auto& c : cases)
      for (bool normalise : {false, true})
        for (Bare_assemb3::TScanLevel level : {Bare_assemb3::TScanLevel::kPlain, best}) {
          Bare_assemb3::SetScanLevel(level);
          TDecoder decoder(c.choice, normalise);
          TUnitBuffer out;
          decoder.Decode(c.bytes, true, out);
          Bare_assemb3::SetScanLevel(best);
          ASSERT_EQ(std::u16string(out.units(), out.size()), text) << gap;
          for (size_t k = 0; k < text.size(); ++k)
            ASSERT_EQ(out.types()[k], Platform::CharType(text[k])) << gap << " " << k;
        }
  }
}

// What each unit asks of the steps after decoding (a table made once,
// taking ICU's quickest answers first) is what ICU's properties of it say.
TEST(Decoder, EveryUnitsStepsAreWhatIcuSaysOfIt) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  const icu::Normalizer2* nfkd = icu::Normalizer2::getNFKDInstance(status);
  ASSERT_TRUE(U_SUCCESS(status));
  size_t wrong = 0;
  for (uint32_t c = 0; c < 0x10000; ++c) {
    uint8_t expected = 0;
    if (U16_IS_SURROGATE(c)) {
      expected = 7;
    } else if (c >= 0x300) {
      const bool may_change =
          u_getIntPropertyValue(UChar32(c), UCHAR_NFC_QUICK_CHECK) != UNORM_YES ||
          u_getCombiningClass(UChar32(c)) != 0;
      const bool counted =
          !nfc->hasBoundaryBefore(UChar32(c)) || !nfkd->hasBoundaryBefore(UChar32(c));
      expected = uint8_t(int(may_change) | int(Platform::IsCombiningMark(char16_t(c))) << 1 |
                         int(counted) << 2);
    }
    const uint8_t seen = Text_decoding::internal::UnitStepsOf(char16_t(c));
    if (seen != expected && wrong++ == 0)
      ADD_FAILURE() << "U+" << std::hex << c << ": " << int(seen) << " not " << int(expected);
  }
  EXPECT_EQ(wrong, 0u);
}

TEST(Decoder, CombiningMarksAreTypedAsPartOfTheirWord) {
  const TEncodingChoice choice = DetectEncoding("x", 0, 1252);
  TDecoder decoder(choice, false);
  TUnitBuffer out;
  decoder.Decode("e\xCC\x81", true, out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_NE(out.types()[1] & Bare_assemb3::kLetterOrDigitMask, 0);
}

}  // namespace
