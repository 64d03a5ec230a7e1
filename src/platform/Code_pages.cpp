#include "platform/Code_pages.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/uloc.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <initializer_list>
#include <mutex>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/Locale.h"

namespace Platform {

namespace {

std::atomic<uint32_t> default_ansi_code_page{1252};

struct ConverterCloser {
  void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using ConverterPtr = std::unique_ptr<UConverter, ConverterCloser>;

// ICU's own substitute for a bad single byte can be U+001A, which the search
// syntax reads as its any-word code; always decode bad bytes as U+FFFD.
void DecodeBadBytesAsReplacement(const void*, UConverterToUnicodeArgs* args, const char*, int32_t,
                                 UConverterCallbackReason reason, UErrorCode* status) {
  if (reason > UCNV_IRREGULAR) return;  // reset, close, clone
  static const UChar kReplacement = 0xFFFD;
  *status = U_ZERO_ERROR;
  ucnv_cbToUWriteUChars(args, &kReplacement, 1, 0, status);
}

std::string IcuNameOf(uint32_t code_page) {
  if (code_page == CP_LATIN1) return "ISO-8859-1";  // ICU has no windows-28591 alias
  return "windows-" + std::to_string(code_page);
}

ConverterPtr OpenConverter(uint32_t code_page) {
  UErrorCode status = U_ZERO_ERROR;
  ConverterPtr converter(ucnv_open(IcuNameOf(code_page).c_str(), &status));
  if (U_FAILURE(status)) return nullptr;
  ucnv_setFallback(converter.get(), false);
  ucnv_setSubstString(converter.get(), u"?", 1, &status);
  ucnv_setToUCallBack(converter.get(), DecodeBadBytesAsReplacement, nullptr, nullptr, nullptr,
                      &status);
  if (U_FAILURE(status)) return nullptr;
  return converter;
}

// IBM-derived tables (932, the OEM code pages 437, 850, 866, ...) exchange
// the controls 0x1A, 0x1C and 0x7F. Windows maps them to themselves, and
// U+001A and U+001C are codes of the search syntax, so the exchange is undone
// on the way in and out.
class ControlExchange {
 public:
  ControlExchange() = default;
  explicit ControlExchange(UConverter* converter) {
    std::array<char16_t, 3> decoded{};
    for (size_t i = 0; i < kControls.size(); ++i) {
      const char byte = static_cast<char>(kControls[i]);
      UErrorCode status = U_ZERO_ERROR;
      if (ucnv_toUChars(converter, &decoded[i], 1, &byte, 1, &status) != 1) return;
    }
    ucnv_reset(converter);
    if (!std::is_permutation(decoded.begin(), decoded.end(), kControls.begin())) return;
    decoded_ = decoded;
  }

  bool active() const { return decoded_ != kControls; }
  // What ICU decoded back to the control the byte stands for.
  char16_t Undo(char16_t u) const { return Exchange(u, decoded_, kControls); }
  // A control to what ICU encodes as the control's own byte.
  char16_t Redo(char16_t u) const { return Exchange(u, kControls, decoded_); }

 private:
  static constexpr std::array<char16_t, 3> kControls = {0x1A, 0x1C, 0x7F};

  static char16_t Exchange(char16_t u, const std::array<char16_t, 3>& from,
                           const std::array<char16_t, 3>& to) {
    for (size_t i = 0; i < from.size(); ++i) {
      if (u == from[i]) return to[i];
    }
    return u;
  }

  std::array<char16_t, 3> decoded_ = kControls;
};

// Stateless code pages whose bytes below 0x80 are ASCII (once the control
// exchange is undone) can skip the converter for those bytes.
bool AsciiBytesStandAlone(UConverter* converter, const ControlExchange& exchange) {
  switch (ucnv_getType(converter)) {
    case UCNV_SBCS:
    case UCNV_DBCS:
    case UCNV_MBCS:
    case UCNV_LATIN_1:
    case UCNV_UTF8:
    case UCNV_US_ASCII:
      break;
    default:
      return false;
  }
  char ascii[0x80];
  for (int b = 0; b < 0x80; ++b) ascii[b] = static_cast<char>(b);
  UChar decoded[0x81];
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length = ucnv_toUChars(converter, decoded, 0x81, ascii, 0x80, &status);
  ucnv_reset(converter);
  if (U_FAILURE(status) || length != 0x80) return false;
  for (int b = 0; b < 0x80; ++b) {
    if (exchange.Undo(decoded[b]) != b) return false;
  }
  return true;
}

struct CodePageProperties {
  bool supported = false;
  bool single_byte = false;
  bool ascii_stands_alone = false;
  ControlExchange exchange;
};

struct CodePageEntry {
  CodePageProperties properties;
  std::vector<ConverterPtr> idle;
};

// Converters are stateful, so each user borrows one of its own and gives it
// back reset; the pool keeps what it was given back for the next caller.
class ConverterPool {
 public:
  // Worked out when the code page is first asked for.
  CodePageProperties Properties(uint32_t code_page) {
    std::lock_guard lock(mutex_);
    return EntryLocked(code_page).properties;
  }

  ConverterPtr Borrow(uint32_t code_page) {
    {
      std::lock_guard lock(mutex_);
      CodePageEntry& entry = EntryLocked(code_page);
      if (!entry.idle.empty()) {
        ConverterPtr converter = std::move(entry.idle.back());
        entry.idle.pop_back();
        return converter;
      }
    }
    return OpenConverter(code_page);
  }

  void GiveBack(uint32_t code_page, ConverterPtr converter) {
    if (converter == nullptr) return;
    ucnv_reset(converter.get());
    std::lock_guard lock(mutex_);
    EntryLocked(code_page).idle.push_back(std::move(converter));
  }

 private:
  CodePageEntry& EntryLocked(uint32_t code_page) {
    auto [it, inserted] = entries_.try_emplace(code_page);
    CodePageEntry& entry = it->second;
    if (inserted && code_page != CP_ACP) {
      if (ConverterPtr converter = OpenConverter(code_page)) {
        const ControlExchange exchange(converter.get());
        entry.properties = {.supported = true,
                            .single_byte = ucnv_getMaxCharSize(converter.get()) == 1,
                            .ascii_stands_alone = AsciiBytesStandAlone(converter.get(), exchange),
                            .exchange = exchange};
        entry.idle.push_back(std::move(converter));
      }
    }
    return entry;
  }

  std::mutex mutex_;
  std::unordered_map<uint32_t, CodePageEntry> entries_;
};

ConverterPool& Pool() {
  static ConverterPool& pool = *new ConverterPool;  // used until the process ends
  return pool;
}

class BorrowedConverter {
 public:
  explicit BorrowedConverter(uint32_t code_page)
      : code_page_(EffectiveCodePage(code_page)),
        properties_(Pool().Properties(code_page_)),
        converter_(Pool().Borrow(code_page_)) {}
  ~BorrowedConverter() { Pool().GiveBack(code_page_, std::move(converter_)); }
  BorrowedConverter(const BorrowedConverter&) = delete;
  BorrowedConverter& operator=(const BorrowedConverter&) = delete;

  UConverter* get() const { return converter_.get(); }
  const CodePageProperties& properties() const { return properties_; }

 private:
  uint32_t code_page_;
  CodePageProperties properties_;
  ConverterPtr converter_;
};

// Runs one ICU streaming conversion to the end, growing the output as needed.
template <typename Out, typename In, typename Convert>
Out ConvertAll(const In* source, size_t length, size_t initial_capacity, Convert convert) {
  Out out(initial_capacity < 16 ? 16 : initial_capacity, typename Out::value_type{});
  const In* source_end = source + length;
  size_t written = 0;
  for (;;) {
    auto* target = out.data() + written;
    UErrorCode status = U_ZERO_ERROR;
    convert(&target, out.data() + out.size(), &source, source_end, &status);
    written = target - out.data();
    if (status != U_BUFFER_OVERFLOW_ERROR) break;
    out.resize(out.size() * 2);
  }
  out.resize(written);
  return out;
}

struct CodePageOfLanguages {
  uint32_t code_page;
  std::initializer_list<uint16_t> languages;
};

// Code pages of Windows locales by primary language (the low 10 bits of the
// LCID); languages not listed are Unicode-only.
const CodePageOfLanguages kPrimaryLanguages[] = {
    // Western European and other Latin-script languages.
    {1252, {0x03, 0x06, 0x07, 0x09, 0x0A, 0x0B, 0x0C, 0x0F, 0x10, 0x13, 0x14, 0x16, 0x17,
            0x1D, 0x21, 0x2D, 0x2E, 0x30, 0x31, 0x32, 0x34, 0x35, 0x36, 0x38, 0x3B, 0x3C,
            0x3E, 0x41, 0x52, 0x56, 0x62, 0x64, 0x67, 0x68, 0x6A, 0x6B, 0x6C, 0x6E, 0x6F,
            0x70, 0x7A, 0x7C, 0x7E, 0x7F, 0x82, 0x83, 0x84, 0x86, 0x87, 0x88, 0x91}},
    // Czech, Hungarian, Polish, Romanian, Croatian and Serbian Latin, Slovak,
    // Albanian, Slovenian, Turkmen.
    {1250, {0x05, 0x0E, 0x15, 0x18, 0x1A, 0x1B, 0x1C, 0x24, 0x42}},
    // Bulgarian, Russian, Ukrainian, Belarusian, Tajik, Macedonian, Kazakh,
    // Kyrgyz, Tatar, Mongolian, Bashkir, Sakha.
    {1251, {0x02, 0x19, 0x22, 0x23, 0x28, 0x2F, 0x3F, 0x40, 0x44, 0x50, 0x6D, 0x85}},
    {1253, {0x08}},              // Greek
    {1254, {0x1F, 0x2C, 0x43}},  // Turkish; Azeri and Uzbek in Latin script
    {1255, {0x0D, 0x3D}},        // Hebrew, Yiddish
    // Arabic, Urdu, Persian, Sindhi, Uyghur, Dari, Central Kurdish.
    {1256, {0x01, 0x20, 0x29, 0x59, 0x80, 0x8C, 0x92}},
    {1257, {0x25, 0x26, 0x27}},  // Estonian, Latvian, Lithuanian
    {1258, {0x2A}},              // Vietnamese
    {874, {0x1E}},               // Thai
    {932, {0x11}},               // Japanese
    {936, {0x04}},               // Chinese; the Traditional locales are variants below
    {949, {0x12}},               // Korean
};

// Locales whose script differs from the usual one of their language.
const CodePageOfLanguages kScriptVariants[] = {
    {950, {0x0404, 0x0C04, 0x1404, 0x7C04}},  // Chinese Traditional
    // Serbian and Bosnian, Azeri and Uzbek in Cyrillic script.
    {1251,
     {0x0C1A, 0x1C1A, 0x201A, 0x281A, 0x301A, 0x641A, 0x6C1A, 0x082C, 0x742C, 0x0843, 0x7843}},
    {1256, {0x0846}},          // Punjabi in Arabic script
    {1252, {0x085D, 0x085F}},  // Inuktitut and Tamazight in Latin script
    {0, {0x0850}},             // Mongolian in traditional script
};

// The OEM code page that goes with each ANSI code page of the tables above.
struct OemOfAnsi {
  uint32_t ansi;
  uint32_t oem;
};
constexpr OemOfAnsi kOemOfAnsi[] = {
    {1252, 850}, {1250, 852}, {1251, 866}, {1253, 737}, {1254, 857}, {1255, 862}, {1256, 720},
    {1257, 775}, {1258, 1258}, {874, 874}, {932, 932}, {936, 936}, {949, 949}, {950, 950},
};
// Locales whose OEM code page is not the one of their ANSI code page.
const CodePageOfLanguages kOemExceptions[] = {
    {437, {0x0409}},  // US English
};

const CodePageOfLanguages* Find(std::span<const CodePageOfLanguages> table, uint32_t key) {
  for (const auto& entry : table) {
    if (std::find(entry.languages.begin(), entry.languages.end(), key) != entry.languages.end()) {
      return &entry;
    }
  }
  return nullptr;
}

bool IsPseudoLocale(uint32_t lcid) { return lcid == 0x0000 || lcid == 0x0400 || lcid == 0x0800; }

}  // namespace

uint32_t DefaultAnsiCodePage() { return default_ansi_code_page.load(std::memory_order_relaxed); }

bool SetDefaultAnsiCodePage(uint32_t code_page) {
  if (!CodePageSupported(code_page)) return false;
  default_ansi_code_page.store(code_page, std::memory_order_relaxed);
  return true;
}

bool CodePageSupported(uint32_t code_page) { return Pool().Properties(code_page).supported; }

uint32_t EffectiveCodePage(uint32_t code_page) {
  return CodePageSupported(code_page) ? code_page : DefaultAnsiCodePage();
}

bool IsSingleByteCodePage(uint32_t code_page) {
  return Pool().Properties(EffectiveCodePage(code_page)).single_byte;
}

std::u16string CodePageToUtf16(uint32_t code_page, std::string_view bytes) {
  BorrowedConverter converter(code_page);
  std::u16string text =
      ConvertAll<std::u16string>(bytes.data(), bytes.size(), bytes.size(),
                                 [&](UChar** target, UChar* target_end, const char** source,
                                     const char* source_end, UErrorCode* status) {
                                   ucnv_toUnicode(converter.get(), target, target_end, source,
                                                  source_end, nullptr, true, status);
                                 });
  const ControlExchange& exchange = converter.properties().exchange;
  if (exchange.active()) {
    for (char16_t& u : text) u = exchange.Undo(u);
  }
  return text;
}

std::string Utf16ToCodePage(uint32_t code_page, std::u16string_view text) {
  BorrowedConverter converter(code_page);
  const ControlExchange& exchange = converter.properties().exchange;
  std::u16string exchanged;
  if (exchange.active()) {
    exchanged = text;
    for (char16_t& u : exchanged) u = exchange.Redo(u);
    text = exchanged;
  }
  return ConvertAll<std::string>(text.data(), text.size(), text.size(),
                                 [&](char** target, char* target_end, const UChar** source,
                                     const UChar* source_end, UErrorCode* status) {
                                   ucnv_fromUnicode(converter.get(), target, target_end, source,
                                                    source_end, nullptr, true, status);
                                 });
}

struct CodePageReader::Converter {
  explicit Converter(uint32_t code_page) : borrowed(code_page) {}
  BorrowedConverter borrowed;
};

CodePageReader::CodePageReader(uint32_t code_page, std::string_view bytes)
    : converter_(std::make_unique<Converter>(code_page)),
      position_(bytes.data()),
      end_(bytes.data() + bytes.size()) {}

CodePageReader::~CodePageReader() = default;

bool CodePageReader::Next(char32_t& c, size_t& byte_count) {
  const CodePageProperties& properties = converter_->borrowed.properties();
  if (position_ < end_ && properties.ascii_stands_alone &&
      static_cast<unsigned char>(*position_) < 0x80) {
    c = static_cast<unsigned char>(*position_++);
    byte_count = 1;
    return true;
  }
  // Called even at the end: a byte may have decoded to code points still pending.
  const char* start = position_;
  UErrorCode status = U_ZERO_ERROR;
  const UChar32 next = ucnv_getNextUChar(converter_->borrowed.get(), &position_, end_, &status);
  if (status == U_INDEX_OUTOFBOUNDS_ERROR) return false;
  if (U_FAILURE(status) && position_ == start) {
    if (position_ == end_) return false;
    ++position_;  // never stall on a byte ICU would not consume
  }
  c = U_SUCCESS(status) ? static_cast<char32_t>(next) : U'\uFFFD';
  if (c < 0x80) c = properties.exchange.Undo(static_cast<char16_t>(c));
  byte_count = static_cast<size_t>(position_ - start);
  return true;
}

uint32_t AnsiCodePageOfLcid(uint32_t lcid) {
  lcid &= 0xFFFF;  // the sort identifier does not change the code page
  if (IsPseudoLocale(lcid)) return DefaultAnsiCodePage();
  const CodePageOfLanguages* entry = Find(kScriptVariants, lcid);
  if (entry == nullptr) entry = Find(kPrimaryLanguages, lcid & 0x3FF);
  return entry != nullptr ? entry->code_page : 0;
}

uint32_t OemCodePageOfLcid(uint32_t lcid) {
  lcid &= 0xFFFF;
  if (IsPseudoLocale(lcid)) lcid = UserDefaultLCID();
  if (const CodePageOfLanguages* entry = Find(kOemExceptions, lcid)) return entry->code_page;
  const uint32_t ansi = AnsiCodePageOfLcid(lcid);
  for (const OemOfAnsi& pair : kOemOfAnsi)
    if (pair.ansi == ansi) return pair.oem;
  return 0;
}

std::string LocaleNameOfLcid(uint32_t lcid) {
  if (IsPseudoLocale(lcid)) return uloc_getDefault();
  // ICU leaves the buffer as it was for an LCID it does not know.
  char name[ULOC_FULLNAME_CAPACITY + 1];
  std::memset(name, 0, sizeof name);
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length = uloc_getLocaleForLCID(lcid, name, ULOC_FULLNAME_CAPACITY, &status);
  if (U_FAILURE(status) || length <= 0) return {};
  return name;
}

uint32_t LcidOfLocaleName(std::string_view locale_name) {
  std::string name(locale_name);
  char converted[ULOC_FULLNAME_CAPACITY + 1] = {};
  UErrorCode status = U_ZERO_ERROR;
  if (name.find('-') != std::string::npos) {
    uloc_forLanguageTag(name.c_str(), converted, ULOC_FULLNAME_CAPACITY, nullptr, &status);
  } else {
    uloc_canonicalize(name.c_str(), converted, ULOC_FULLNAME_CAPACITY, &status);
  }
  if (U_FAILURE(status) || status == U_STRING_NOT_TERMINATED_WARNING) return 0;
  return uloc_getLCID(converted);
}

}  // namespace Platform
