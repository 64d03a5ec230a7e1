#include "text/My_string_functions_encodings.h"

#include "environment/Mykpsmall.h"

namespace My_string_functions {

namespace {

template <typename Unit>
std::basic_string<Unit> WithCrLfLineEnds(int32_t& added, std::basic_string_view<Unit> s) {
  constexpr Unit kCr = '\r', kLf = '\n';
  std::basic_string<Unit> result;
  result.reserve(s.size() + s.size() / 16);
  added = 0;
  Unit previous = 0;
  for (Unit c : s) {
    Mykpsmall::MyYieldProcess();
    if (c == kLf && previous != kCr) {
      result.push_back(kCr);
      ++added;
    } else if (c != kLf && previous == kCr) {
      result.push_back(kLf);
      ++added;
    }
    result.push_back(c);
    previous = c;
  }
  return result;
}

}  // namespace

std::u16string UnixStringToWindowsStringW(int32_t& added, std::u16string_view s) {
  return WithCrLfLineEnds(added, s);
}

std::string UnixStringToWindowsString(int32_t& added, std::string_view s) {
  return WithCrLfLineEnds(added, s);
}

}  // namespace My_string_functions
