/*
 * Gives every UTF-16 code unit, every code point and every byte of a code-page buffer the
 * CT_CTYPE1 flags declared in the header. The 65,536-entry table is built from ICU's general
 * categories (BmpCategories) through FlagsOfCategory, and AddSpecialCases then ORs in its fixed
 * additions. Its address is published through the atomic char_type_table, which CharTypeTable
 * reads. Each code page gets a 256-entry table, made by decoding every byte on its own with
 * CodePageReader and cached under a mutex. Multi-byte buffers are instead streamed through the
 * reader, and each character's flags are spread over its bytes.
 */
#include "platform/Character_types.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>

#include "platform/Code_pages.h"

namespace Platform {

namespace internal {
// Null until BuildCharTypeTable stores the address with release; CharTypeTable loads it with
// acquire, so a reader that sees the pointer also sees the filled entries.
constinit std::atomic<const uint16_t*> char_type_table{nullptr};
}  // namespace internal

namespace {

using Table = std::array<uint16_t, 0x10000>;

// Gives the base flags of one category, e.g. U_UPPERCASE_LETTER gives 0x0200|0x0100|0x0001 =
// 0x0301. Titlecase letters get both UPPER and LOWER.
uint16_t FlagsOfCategory(int8_t category) {
  switch (category) {
    case U_UPPERCASE_LETTER:
      return C1_DEFINED | C1_ALPHA | C1_UPPER;
    case U_LOWERCASE_LETTER:
      return C1_DEFINED | C1_ALPHA | C1_LOWER;
    case U_TITLECASE_LETTER:
      return C1_DEFINED | C1_ALPHA | C1_UPPER | C1_LOWER;
    case U_MODIFIER_LETTER:
    case U_OTHER_LETTER:
    case U_LETTER_NUMBER:
      return C1_DEFINED | C1_ALPHA;
    case U_DECIMAL_DIGIT_NUMBER:
      return C1_DEFINED | C1_DIGIT;
    case U_SPACE_SEPARATOR:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
      return C1_DEFINED | C1_SPACE;
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
      return C1_DEFINED | C1_CNTRL;
    case U_CONNECTOR_PUNCTUATION:
    case U_DASH_PUNCTUATION:
    case U_START_PUNCTUATION:
    case U_END_PUNCTUATION:
    case U_INITIAL_PUNCTUATION:
    case U_FINAL_PUNCTUATION:
    case U_OTHER_PUNCTUATION:
      return C1_DEFINED | C1_PUNCT;
    case U_UNASSIGNED:
      return 0;
    default:  // marks, other numbers, symbols, surrogates, private use
      return C1_DEFINED;
  }
}

// The range is inclusive, and the counter is uint32_t so that a range ending at U+FFFF still ends
// instead of wrapping around as a char16_t would.
void AddFlag(Table& table, char16_t first, char16_t last, uint16_t flag) {
  for (uint32_t c = first; c <= last; ++c) table[c] |= flag;
}

void AddFlag(Table& table, std::u16string_view characters, uint16_t flag) {
  for (char16_t c : characters) table[c] |= flag;
}

// The platform's own additions to what the general category gives.
void AddSpecialCases(Table& table) {
  // These only OR onto the category flags, e.g. 'A' is 0x0301|0x0080 = 0x0381.
  AddFlag(table, u'0', u'9', C1_XDIGIT);
  AddFlag(table, u'A', u'F', C1_XDIGIT);
  AddFlag(table, u'a', u'f', C1_XDIGIT);
  AddFlag(table, u'\uFF10', u'\uFF19', C1_XDIGIT);
  AddFlag(table, u'\uFF21', u'\uFF26', C1_XDIGIT);
  AddFlag(table, u'\uFF41', u'\uFF46', C1_XDIGIT);

  // TAB is a control (0x0220); SPACE here and BLANK below bring it to 0x0268.
  AddFlag(table, u'\u0009', u'\u000D', C1_SPACE);
  AddFlag(table, u"\u0085", C1_SPACE);

  AddFlag(table, u"\u0009\u0020\u00A0\u3000\uFEFF", C1_BLANK);

  AddFlag(table, u"\u070F\uFEFF", C1_CNTRL);
  AddFlag(table, u'\u200C', u'\u200F', C1_CNTRL);
  AddFlag(table, u'\u202A', u'\u202E', C1_CNTRL);
  AddFlag(table, u'\u206A', u'\u206F', C1_CNTRL);
  AddFlag(table, u'\uFFF9', u'\uFFFB', C1_CNTRL);

  // Symbols such as '$' are only C1_DEFINED by category; PUNCT raises them to 0x0210.
  AddFlag(table, u"$+<=>^`|~\u00D7\u00F7", C1_PUNCT);
  AddFlag(table, u'\u00A2', u'\u00BE', C1_PUNCT);

  AddFlag(table, u"\u00B2\u00B3\u00B9", C1_DIGIT);
  AddFlag(table, u"\u00AA\u00BA\u2071\u207F", C1_LOWER);
}

Table MakeTable() {
  Table table;
  const uint8_t* categories = BmpCategories();
  // Table starts uninitialised; this loop writes every entry before AddSpecialCases ORs into them,
  // so the order of the two steps matters.
  for (uint32_t c = 0; c < table.size(); ++c) table[c] = FlagsOfCategory(int8_t(categories[c]));
  AddSpecialCases(table);
  return table;
}

// Characters beyond U+FFFF are typed as their surrogate halves are.
uint16_t TypeOfCodePoint(char32_t c) {
  // Surrogates fall to the default case (0x0200), so a supplementary character typed this way
  // matches its halves.
  return c <= 0xFFFF ? CharType(static_cast<char16_t>(c)) : C1_DEFINED;
}

using Table8 = std::array<uint16_t, 256>;

// Each byte is decoded alone; an entry stays 0 only when the reader yields nothing for that byte.
Table8 MakeTable8(uint32_t code_page) {
  Table8 table;
  for (size_t b = 0; b < table.size(); ++b) {
    const char byte = static_cast<char>(b);
    CodePageReader reader(code_page, std::string_view(&byte, 1));
    char32_t c;
    size_t byte_count;
    table[b] = reader.Next(c, byte_count) ? TypeOfCodePoint(c) : 0;
  }
  return table;
}

}  // namespace

namespace internal {

const uint16_t* BuildCharTypeTable() {
  // A function-local static is initialised once even under concurrent first calls; later callers
  // just store the same pointer again.
  static const Table table = MakeTable();  // thread-safe, built once
  char_type_table.store(table.data(), std::memory_order_release);
  return table.data();
}

}  // namespace internal

void GetCharTypes(const char16_t* text, size_t length, uint16_t* types) {
  const uint16_t* table = CharTypeTable();
  size_t i = 0;
  // Unrolled by four; the tail loop takes the remaining 0 to 3 units, and a length of 0 writes
  // nothing.
  for (; i + 4 <= length; i += 4) {
    types[i] = table[text[i]];
    types[i + 1] = table[text[i + 1]];
    types[i + 2] = table[text[i + 2]];
    types[i + 3] = table[text[i + 3]];
  }
  for (; i < length; ++i) types[i] = table[text[i]];
}

bool IsCombiningMark(char16_t c) {
  const uint8_t category = BmpCategories()[c];
  return category == U_NON_SPACING_MARK || category == U_COMBINING_SPACING_MARK ||
         category == U_ENCLOSING_MARK;
}

const uint8_t* BmpCategories() {
  // ICU hands the categories over range by range: a program builds this as
  // it starts, and asking unit by unit took a few million instructions.
  static const auto* table = [] {
    // Never freed. Value-initialised, so a unit that no range covers stays 0, which is
    // U_UNASSIGNED.
    auto* categories = new std::array<uint8_t, 0x10000>{};
    u_enumCharTypes(
        [](const void* context, UChar32 start, UChar32 limit, UCharCategory type) -> UBool {
          auto& out = *static_cast<std::array<uint8_t, 0x10000>*>(const_cast<void*>(context));
          // Ranges are half-open [start, limit) and are clipped at U+FFFF.
          for (UChar32 c = start; c < std::min<UChar32>(limit, 0x10000); ++c)
            out[size_t(c)] = uint8_t(type);
          // Returning false stops the enumeration once a range starts beyond the BMP.
          return start < 0x10000;
        },
        categories);
    return categories;
  }();
  return table->data();
}

uint16_t CharTypeOfCodePoint(char32_t c) {
  if (c <= 0xFFFF) return CharType(static_cast<char16_t>(c));
  // Supplementary code points get the bare category flags from ICU, without the table's additions.
  return c <= 0x10FFFF ? FlagsOfCategory(u_charType(static_cast<UChar32>(c))) : 0;
}

uint16_t CharTypeAt(std::u16string_view text, size_t i) {
  const char16_t c = text[i];
  // Example: U+D835 followed by U+DC00 is typed as U+1D400, an uppercase letter, so 0x0301.
  if (U16_IS_LEAD(c) && i + 1 < text.size() && U16_IS_TRAIL(text[i + 1]))
    return CharTypeOfCodePoint(U16_GET_SUPPLEMENTARY(c, text[i + 1]));
  // A trail after a lead answers for the same character; an unpaired surrogate falls through to
  // the table (0x0200).
  if (U16_IS_TRAIL(c) && i > 0 && U16_IS_LEAD(text[i - 1]))
    return CharTypeOfCodePoint(U16_GET_SUPPLEMENTARY(text[i - 1], c));
  return CharType(c);
}

const uint16_t* CharTypeTable8(uint32_t code_page) {
  static std::mutex mutex;
  // Each Table8 lives in its own heap block, so a returned pointer stays valid when the map
  // rehashes.
  static auto& tables = *new std::unordered_map<uint32_t, std::unique_ptr<Table8>>;
  // Normalised before locking, so 0 and unsupported code pages share the entry of the default code
  // page.
  code_page = EffectiveCodePage(code_page);
  std::lock_guard lock(mutex);
  std::unique_ptr<Table8>& table = tables[code_page];
  // Built while the lock is held, so a concurrent caller waits rather than building the table
  // twice.
  if (table == nullptr) table = std::make_unique<Table8>(MakeTable8(code_page));
  return table->data();
}

void GetCharTypes8(const char* text, size_t length, uint32_t code_page, uint16_t* types) {
  code_page = EffectiveCodePage(code_page);
  if (IsSingleByteCodePage(code_page)) {
    const uint16_t* table = CharTypeTable8(code_page);
    for (size_t i = 0; i < length; ++i) types[i] = table[static_cast<unsigned char>(text[i])];
    return;
  }
  CodePageReader reader(code_page, std::string_view(text, length));
  char32_t c;
  size_t byte_count;
  size_t at = 0;
  while (reader.Next(c, byte_count)) {
    // Every byte the character consumed gets its flags, e.g. both bytes of a two-byte character.
    std::fill_n(types + at, byte_count, TypeOfCodePoint(c));
    at += byte_count;
  }
}

}  // namespace Platform
