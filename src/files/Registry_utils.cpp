/*
 * Reads the effective user's name from the password database and takes initials from it: the first
 * two upper-case letters, stepped through by code point.
 */
#include "files/Registry_utils.h"

#include <pwd.h>
#include <unicode/utf16.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/Character_types.h"
#include "platform/File_system.h"
#include "platform/Unicode_strings.h"

namespace Registry_utils {

std::u16string Registry_Current_User() {
  std::vector<char> buffer(4096);
  struct passwd pw;
  struct passwd* found = nullptr;
  int error;
  // getpwuid_r fails with ERANGE while the buffer is too small for the entry's strings; doubling
  // from 4096 retries until it fits.
  while ((error = ::getpwuid_r(::geteuid(), &pw, buffer.data(), buffer.size(), &found)) == ERANGE) {
    buffer.resize(buffer.size() * 2);
  }
  if (error != 0) throw Platform::EOSError(error);
  if (found == nullptr) throw Platform::EOSError(ENOENT);
  return Platform::FromUtf8(pw.pw_name);
}

std::u16string Registry_Current_User_Initials() { return InitialsOf(Registry_Current_User()); }

std::u16string InitialsOf(std::u16string_view name) {
  std::u16string initials;
  int letters = 0;
  for (size_t i = 0; i < name.size() && letters < 2;) {
    const size_t start = i;
    U16_FWD_1(name.data(), i, name.size());
    // Code points that are not upper-case are skipped; i has already moved past them.
    if ((Platform::CharTypeAt(name, start) & Platform::C1_UPPER) == 0) continue;
    initials.append(name.substr(start, i - start));  // a letter beyond U+FFFF is two units
    ++letters;
  }
  return initials;
}

}  // namespace Registry_utils
