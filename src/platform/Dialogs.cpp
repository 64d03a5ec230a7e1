#include "platform/Dialogs.h"

#include <cstdio>

#include "platform/Unicode_strings.h"

namespace Platform {

namespace {

void WriteToStandardError(const std::u16string& caption, const std::u16string& text) {
  const std::string line = ToUtf8(caption.empty() ? text : caption + u": " + text);
  std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace

TShowMessageHook ShowMessageHook = WriteToStandardError;

void ShowMessage(const std::u16string& text, const std::u16string& caption) {
  if (ShowMessageHook) ShowMessageHook(caption, text);
}

}  // namespace Platform
