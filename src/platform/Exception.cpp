#include "platform/Exception.h"

#include "platform/Unicode_strings.h"

namespace Platform {

Exception::Exception(std::u16string message)
    : message_(std::move(message)), utf8_(ToUtf8(message_)) {}

Exception::Exception(const char* message) : message_(FromUtf8(message)), utf8_(message) {}

}  // namespace Platform
