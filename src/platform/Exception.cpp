/*
 * Builds each exception's message in both encodings at construction: UTF-16 for Message and UTF-8
 * for what(), so neither call converts later. EInOutError puts the error number and its strerror
 * text before the file name.
 */
#include "platform/Exception.h"

#include <cstring>
#include <string>

#include "platform/Unicode_strings.h"

namespace Platform {

Exception::Exception(std::u16string message)
    : message_(std::move(message)), utf8_(ToUtf8(message_)) {}

Exception::Exception(const char* message) : message_(FromUtf8(message)), utf8_(message) {}

EInOutError::EInOutError(int error_code, const std::u16string& file_name)
    : Exception(FromUtf8("I/O error " + std::to_string(error_code) + ": " +
                         std::strerror(error_code) + ": ") +
                file_name),
      error_code_(error_code) {}

}  // namespace Platform
