// The one exception class of the library. Routines report ordinary failures
// through results and fallbacks; they raise only for the few programming and
// format errors that carry a fixed message ("file read error : %s", ...).
// The message is kept in UTF-16 as the library's texts are; what() gives it
// in UTF-8 for logs and terminals.
#pragma once

#include <exception>
#include <string>

namespace Platform {

class Exception : public std::exception {
 public:
  explicit Exception(std::u16string message);
  explicit Exception(const char* message);  // Requires: UTF-8 text.

  const std::u16string& Message() const noexcept { return message_; }
  const char* what() const noexcept override { return utf8_.c_str(); }

 private:
  std::u16string message_;
  std::string utf8_;
};

// A failed input or output on a file: the system's error number and its
// text, "I/O error <n>: <text>: <file name>".
class EInOutError : public Exception {
 public:
  EInOutError(int error_code, const std::u16string& file_name);

  int ErrorCode() const noexcept { return error_code_; }

 private:
  int error_code_;
};

}  // namespace Platform
