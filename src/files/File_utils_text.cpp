/*
 * Decides how to read text of unknown encoding and rewrites text files in place.
 * DecodedDoubtfulText is the one decoding rule. LoadText applies it to a whole file with the
 * default ANSI code page and records the encoding found. TPossiblyDodgyTextStringlist keeps that
 * encoding, and InsertIntoFileA uses it to write the edited text back the same way. Every rewrite
 * goes through Platform::ReplaceFileContents. StringIsInUnicode's statistical test serves both the
 * conversion to UTF-16 and FileBufferType's full check, which first matches the leading word
 * against three fixed signatures.
 */
#include "files/File_utils_text.h"

#include <unicode/ustring.h>

#include <algorithm>
#include <cstring>

#include "core/Bare_assemb.h"
#include "files/File_utils.h"
#include "platform/Code_pages.h"
#include "platform/File_system.h"
#include "platform/Unicode_strings.h"

namespace File_utils {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool StartsWith(std::string_view bytes, std::string_view head) {
  return bytes.substr(0, head.size()) == head;
}

// Whether bytes are well-formed UTF-8 (ICU's rules: no overlong forms, no
// surrogates, nothing above U+10FFFF); all_ascii tells whether every byte
// is below 0x80.
bool IsValidUtf8(std::string_view bytes, bool& all_ascii) {
  // Empty input counts as all ASCII and valid, and all-ASCII input never reaches ICU.
  all_ascii = std::all_of(bytes.begin(), bytes.end(),
                          [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (all_ascii) return true;
  UErrorCode status = U_ZERO_ERROR;
  int32_t needed = 0;
  // This is a preflight call with no output buffer. ICU reports the needed length as a buffer
  // overflow, so that status, or success, means the bytes converted; a malformed sequence sets
  // some other error.
  u_strFromUTF8(nullptr, 0, &needed, bytes.data(), static_cast<int32_t>(bytes.size()), &status);
  return status == U_BUFFER_OVERFLOW_ERROR || status == U_STRING_NOT_TERMINATED_WARNING ||
         U_SUCCESS(status);
}

std::u16string DecodeUtf16(std::string_view bytes, bool big_endian) {
  std::u16string text(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < text.size(); ++i) {
    // For the byte pair 00 41, big-endian gives U+0041 and little-endian gives U+4100.
    const auto lo = static_cast<unsigned char>(bytes[2 * i + (big_endian ? 1 : 0)]);
    const auto hi = static_cast<unsigned char>(bytes[2 * i + (big_endian ? 0 : 1)]);
    text[i] = static_cast<char16_t>(lo | (hi << 8));
  }
  return text;
}

std::string Utf16LEWithMark(std::u16string_view text) {
  return Platform::EncodeText(text, Platform::TTextEncoding::kUtf16LE);
}

// The file as TPossiblyDodgyTextStringlist reads it, and how to write it
// back in the same encoding.
struct LoadedText {
  std::u16string text;
  Platform::TTextEncoding encoding = Platform::TTextEncoding::kUtf8;
  uint32_t code_page = 0;
};

LoadedText LoadText(const std::u16string& file_name) {
  std::string bytes;
  if (!Platform::ReadWholeFile(file_name, bytes))
    throw Platform::EFOpenError(u"Cannot open file \"" + file_name + u"\".");
  LoadedText loaded;
  loaded.code_page = Platform::DefaultAnsiCodePage();
  loaded.text = DecodedDoubtfulText(bytes, loaded.code_page, &loaded.encoding);
  return loaded;
}

std::string Encoded(const LoadedText& loaded, std::u16string_view text) {
  if (loaded.encoding == Platform::TTextEncoding::kAnsi)
    return Platform::Utf16ToCodePage(loaded.code_page, text);
  return Platform::EncodeText(text, loaded.encoding);
}

bool InsertIntoFile(const std::u16string& file_name, std::u16string_view text, bool backup,
                    int32_t position, bool as_utf16) {
  // The backup is made before the file is read, so a failed backup leaves the file untouched.
  if (backup && !CopyAFileWithBackup(file_name)) return false;
  LoadedText loaded = LoadText(file_name);
  // position is 1-based and clamped. With the text "abc", position 3 gives index 2, producing "ab"
  // + text + "c". A position of 0 or less inserts at the start, and one past the end appends.
  const size_t at =
      static_cast<size_t>(std::clamp<int64_t>(int64_t{position} - 1, 0, loaded.text.size()));
  loaded.text.insert(at, text);
  const std::string bytes = as_utf16 ? Utf16LEWithMark(loaded.text) : Encoded(loaded, loaded.text);
  return Platform::ReplaceFileContents(file_name, bytes);
}

}  // namespace

// Decoding

std::u16string DecodedDoubtfulText(std::string_view bytes, uint32_t code_page,
                                   Platform::TTextEncoding* found) {
  Platform::TTextEncoding encoding;
  std::u16string text;
  bool all_ascii = false;
  // The marks are tested before any guessing, so a UTF-8 mark wins over the validity test and is
  // dropped from the text.
  if (StartsWith(bytes, kUtf8Mark)) {
    encoding = Platform::TTextEncoding::kUtf8Bom;
    text = Platform::FromUtf8(bytes.substr(kUtf8Mark.size()));
  } else if (StartsWith(bytes, "\xFF\xFE") || StartsWith(bytes, "\xFE\xFF")) {
    // Only the first byte tells the order: FE FF is big-endian and FF FE is little-endian.
    const bool big_endian = bytes[0] == '\xFE';
    encoding = big_endian ? Platform::TTextEncoding::kUtf16BE : Platform::TTextEncoding::kUtf16LE;
    text = DecodeUtf16(bytes.substr(2), big_endian);
  } else if (IsValidUtf8(bytes, all_ascii) && !all_ascii) {
    encoding = Platform::TTextEncoding::kUtf8;
    text = Platform::FromUtf8(bytes);
  } else {
    encoding = Platform::TTextEncoding::kAnsi;
    text = Platform::CodePageToUtf16(code_page, bytes);
  }
  if (found != nullptr) *found = encoding;
  return text;
}

void TPossiblyDodgyTextStringlist::LoadFromFile(const std::u16string& file_name) {
  const LoadedText loaded = LoadText(file_name);
  code_page_ = loaded.code_page;
  SetEncoding(loaded.encoding);
  SetText(loaded.text);
}

// Text files

bool SavedTextAsStream(std::u16string_view text, const std::u16string& filename) {
  // Empty text returns false before the file is touched.
  return !text.empty() && Platform::ReplaceFileContents(filename, Utf16LEWithMark(text));
}

std::u16string TextFileContents(const std::u16string& filename) {
  // Only a regular file is read. A missing path, a folder or any other entry gives empty text
  // without raising.
  if (Platform::KindOfPath(filename) != Platform::TEntryKind::kRegular) return {};
  TPossiblyDodgyTextStringlist list;
  list.LoadFromFile(filename);
  return list.Text();
}

bool ConvertATextFileAnsiToUTF16(const std::u16string& file_name, uint32_t lcid) {
  std::string bytes;
  if (!Platform::ReadWholeFile(file_name, bytes)) return false;
  // A file that already passes StringIsInUnicode is left as it is and counts as converted.
  if (StringIsInUnicode(bytes.data(), static_cast<int64_t>(bytes.size()))) return true;
  uint32_t code_page = Platform::AnsiCodePageOfLcid(lcid);
  if (code_page == 0) code_page = Platform::DefaultAnsiCodePage();
  return Platform::ReplaceFileContents(file_name,
                                       Utf16LEWithMark(DecodedDoubtfulText(bytes, code_page)));
}

bool StringIsInUnicode(const void* buffer, int64_t size) {
  if (buffer == nullptr || size <= 3) return false;
  const auto* b = static_cast<const unsigned char*>(buffer);
  if (Bare_assemb::UnicodeSigned(b)) return true;
  if (size % 2 != 0) return false;
  int64_t zero_high = 0, zero_low = 0;
  for (int64_t i = 0; i < size; i += 2) {
    // Any all-zero unit rejects at once. For example, 41 00 42 00 has zero_high 2 and zero_low 0
    // over 2 units, so it passes as little-endian text.
    if (b[i] == 0 && b[i + 1] == 0) return false;
    if (b[i + 1] == 0) ++zero_high;
    if (b[i] == 0) ++zero_low;
  }
  const int64_t units = size / 2;
  // The zeros must all lie on one side and fill at least half the units; zeros on both sides fail.
  return (zero_low == 0 && 2 * zero_high >= units) || (zero_high == 0 && 2 * zero_low >= units);
}

bool TextFileInUnicode(const std::u16string& name) {
  std::string bytes;
  return Platform::ReadWholeFile(name, bytes) &&
         StringIsInUnicode(bytes.data(), static_cast<int64_t>(bytes.size()));
}

std::u16string FileFilterWithinFilterText(std::u16string_view s) {
  const size_t open = s.find(u'(');
  const size_t close = s.find(u')');
  // Only a "(" that comes before any ")" selects the inner text. With no ")", the rest after "("
  // is taken, and a ")" that comes first leaves s whole.
  if (open != std::u16string_view::npos && (close == std::u16string_view::npos || open < close))
    s = s.substr(open + 1, close == std::u16string_view::npos ? close : close - open - 1);
  while (!s.empty() && s.front() <= u' ') s.remove_prefix(1);
  while (!s.empty() && s.back() <= u' ') s.remove_suffix(1);
  return s.empty() ? u"*.*" : std::u16string(s);
}

// Insertion

bool InsertIntoFileA(const std::u16string& file_name, std::u16string_view text, bool backup,
                     int32_t position) {
  return InsertIntoFile(file_name, text, backup, position, false);
}

bool InsertIntoFileW(const std::u16string& file_name, std::u16string_view text, bool backup,
                     int32_t position) {
  return InsertIntoFile(file_name, text, backup, position, true);
}

// Contents type

TFileContentsSet FileContentsType(const std::u16string& name, bool full) {
  std::string bytes;
  if (full) {
    // The full check reads the whole file and the quick one only its first 4 bytes. A file that
    // cannot be read gives the empty set.
    if (!Platform::ReadWholeFile(name, bytes)) return {};
  } else if (!Platform::ReadFileHead(name, 4, bytes)) {
    return {};
  }
  return FileBufferType(bytes.data(), full, static_cast<int64_t>(bytes.size()));
}

TFileContentsSet FileBufferType(const void* buffer, bool full, int64_t size) {
  if (buffer == nullptr || size < 4) return {};
  const std::string_view bytes(static_cast<const char*>(buffer), static_cast<size_t>(size));
  uint32_t head;
  // The first four bytes, copied into a word, are matched against three fixed signatures, and a
  // match alone settles the type.
  std::memcpy(&head, buffer, sizeof head);
  switch (head) {
    case 0xE011CFD0:
      return {_Storage};
    case 0x002DA5DB:
      return {_early_Word};
    case 0x04034B50:
      return {_Zip};
  }
  const bool le_mark = StartsWith(bytes, "\xFF\xFE");
  const bool be_mark = StartsWith(bytes, "\xFE\xFF");
  // The quick check looks only at marks. For example, EF BB BF 41 gives {_UTF8, _8_bit}, since
  // having no UTF-16 mark means 8-bit.
  if (!full) {
    TFileContentsSet set;
    if (StartsWith(bytes, kUtf8Mark)) set.Include(_UTF8);
    set.Include(le_mark ? _16_bit : be_mark ? _16_bit_reversed : _8_bit);
    return set;
  }
  // Either a UTF-16 mark or the statistical test applies only to an even size, and only a
  // big-endian mark gives _16_bit_reversed.
  if (size % 2 == 0 && (le_mark || be_mark || StringIsInUnicode(buffer, size)))
    return {be_mark ? _16_bit_reversed : _16_bit};
  if (StartsWith(bytes, kUtf8Mark)) return {_UTF8};
  bool all_ascii = false;
  // Only the bytes before the first zero byte are checked for UTF-8. Valid non-ASCII text is
  // _UTF8, and everything else is _8_bit.
  const bool valid = IsValidUtf8(bytes.substr(0, bytes.find('\0')), all_ascii);
  return {valid && !all_ascii ? _UTF8 : _8_bit};
}

int32_t FileContentsComparison(TFileContentsSet a, TFileContentsSet b) {
  // The sets are ordered by their masks compared as unsigned numbers.
  const uint64_t x = a.Mask(), y = b.Mask();
  return x < y ? -1 : x > y ? 1 : 0;
}

}  // namespace File_utils
