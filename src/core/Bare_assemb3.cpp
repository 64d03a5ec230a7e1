/*
 * Thin wrappers over the shared run loops. ScanForInt adds one to FindEqual's result, so index 2
 * becomes position 3 and -1 becomes 0. The removal routines compact with RemoveEqual and then
 * write the terminator it leaves out.
 */
#include "core/Bare_assemb3.h"

#include "core/Bare_assemb_runs.h"

namespace Bare_assemb3 {
namespace {

template <typename T>
int RemoveChar(T* buffer, T c, int length) {
  if (length <= 0) return 0;
  const int kept = Bare_assemb::runs::RemoveEqual(buffer, length, c);
  // kept is at most length, hence the one element of room beyond length.
  buffer[kept] = T(0);
  return kept;
}

}  // namespace

int ScanForInt(int32_t value, const int32_t* values, int count) noexcept {
  if (values == nullptr || count <= 0) return 0;
  return Bare_assemb::runs::FindEqual(values, count, value) + 1;
}

void ReplaceChar1ByChar2W(char16_t* buffer, char16_t old_char, char16_t new_char,
                          int length) noexcept {
  Bare_assemb::runs::ReplaceEqual(buffer, length, old_char, new_char);
}

int RemoveCharA(char* buffer, char c, int length) noexcept { return RemoveChar(buffer, c, length); }
int RemoveCharW(char16_t* buffer, char16_t c, int length) noexcept {
  return RemoveChar(buffer, c, length);
}

}  // namespace Bare_assemb3
