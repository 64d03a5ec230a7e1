// Helpers shared by the text tests: UTF-8 literals in, UTF-8 out for
// readable failure messages, and a scratch folder per test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../support/Temp_folder.h"
#include "platform/String_lists.h"
#include "platform/Unicode_strings.h"

namespace text_test {

inline std::u16string U(const std::string& utf8) { return Platform::FromUtf8(utf8); }
inline std::string U8(std::u16string_view text) { return Platform::ToUtf8(text); }

// The strings of a list, in UTF-8.
inline std::vector<std::string> Strings(const Platform::TStringList& list) {
  std::vector<std::string> out;
  for (int32_t i = 0; i < list.Count(); ++i) out.push_back(U8(list.Strings(i)));
  return out;
}

// The strings of a list with the integer held for each: "word=3".
inline std::vector<std::string> StringsAndCounts(const Platform::TStringList& list) {
  std::vector<std::string> out;
  for (int32_t i = 0; i < list.Count(); ++i)
    out.push_back(U8(list.Strings(i)) + "=" + std::to_string(list.ObjectAsInteger(i)));
  return out;
}

class TempFolderTest : public ::testing::Test {
 protected:
  std::u16string PathOf(const std::string& name) const {
    return Platform::FromUtf8((folder_ / name).string());
  }
  static void Write(const std::u16string& path, const std::string& bytes) {
    std::ofstream(Platform::ToUtf8(path), std::ios::binary) << bytes;
  }

  const vt7_test::TempFolder temp_;
  const std::filesystem::path folder_ = temp_.Path();
};

}  // namespace text_test
