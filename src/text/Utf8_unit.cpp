/*
 * Recognises UTF-8 by its three-byte signature, counts characters by their lead bytes, and decides
 * from the first multi-byte sequence whether a text reads as UTF-8. One template runs the
 * signature test for char, char16_t and byte pointers. TrailingBytesForUTF8 sizes sequences for
 * both the counter and the checker, and the checker hands the sequence it finds to
 * IsWellFormedSequence.
 */
#include "text/Utf8_unit.h"

#include "environment/Mykpsmall.h"

namespace Utf8_unit {

namespace {

constexpr uint8_t kSignature[3] = {0xEF, 0xBB, 0xBF};

template <typename Unit>
bool StartsWithSignature(const Unit* p) {
  if (p == nullptr) return false;
  for (int i = 0; i < 3; ++i) {
    // Each unit is widened through its unsigned type, so a char holding EF compares as 0xEF rather
    // than as a negative value.
    if (static_cast<uint32_t>(static_cast<std::make_unsigned_t<Unit>>(p[i])) != kSignature[i]) {
      return false;
    }
  }
  return true;
}

bool IsContinuation(uint8_t b) { return b >= 0x80 && b <= 0xBF; }

// Whether the `length` bytes at s form one well-formed sequence of two to
// four bytes. The second byte's range excludes overlong forms (after E0 and
// F0), surrogates (after ED) and code points above U+10FFFF (after F4).
bool IsWellFormedSequence(const uint8_t* s, int length) {
  const uint8_t lead = s[0];
  // Leads C0 and C1 can only start overlong two-byte forms, and leads above F4 can only start code
  // points beyond U+10FFFF.
  if (lead < 0xC2 || lead > 0xF4 || length > 4) return false;
  for (int i = 2; i < length; ++i) {
    if (!IsContinuation(s[i])) return false;
  }
  const uint8_t second = s[1];
  switch (lead) {
    case 0xE0:
      return second >= 0xA0 && second <= 0xBF;
    case 0xED:
      return second >= 0x80 && second <= 0x9F;
    case 0xF0:
      return second >= 0x90 && second <= 0xBF;
    case 0xF4:
      return second >= 0x80 && second <= 0x8F;
    default:
      return IsContinuation(second);
  }
}

}  // namespace

std::string UTF8SignatureAsUTF8String() {
  return std::string(reinterpret_cast<const char*>(kSignature), 3);
}

bool IsUTF8SignatureA(const char* p) { return StartsWithSignature(p); }
bool IsUTF8SignatureW(const char16_t* p) { return StartsWithSignature(p); }
bool IsUTF8Signature(const void* p) {
  return StartsWithSignature(static_cast<const unsigned char*>(p));
}

int TrailingBytesForUTF8(uint8_t lead) {
  if (lead < 0xC0) return 0;
  if (lead < 0xE0) return 1;
  if (lead < 0xF0) return 2;
  if (lead < 0xF8) return 3;
  if (lead < 0xFC) return 4;
  return 5;
}

int32_t UTF8LengthInChars(std::string_view s) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(s.data());
  const size_t size = s.size();
  int32_t count = 0;
  size_t i = 0;
  while (i < size) {
    const uint8_t lead = bytes[i];
    size_t step;
    if (lead < 0x80) {
      step = 1;
    } else if (lead < 0xC0 || lead >= 0xFE) {
      // For example, bytes 41 C3 A9 count 2 characters, while 41 A9 returns 2, the byte length,
      // because A9 cannot lead.
      return static_cast<int32_t>(size);
    } else {
      step = 1 + TrailingBytesForUTF8(lead);
    }
    if (i + step > size) return static_cast<int32_t>(size);
    i += step;
    ++count;
  }
  return count;
}

bool CheckedUTF(std::string_view s, bool& all_ascii) {
  all_ascii = true;
  const auto* bytes = reinterpret_cast<const uint8_t*>(s.data());
  for (size_t i = 0; i < s.size(); ++i) {
    Mykpsmall::MyYieldProcess();
    const uint8_t lead = bytes[i];
    if (lead < 0x80) continue;
    const int length = 1 + TrailingBytesForUTF8(lead);
    // A length of 1 here means a continuation byte with no lead before it.
    if (length == 1 || i + length > s.size()) return false;
    if (!IsWellFormedSequence(bytes + i, length)) return false;
    // The loop ends at the first multi-byte sequence whatever follows, so the check stays quick on
    // long texts.
    all_ascii = false;
    return true;
  }
  return true;
}

}  // namespace Utf8_unit
