/*
 * Routes messages, questions and folder requests through replaceable hooks. Each public call
 * forwards to its hook when one is installed and falls back otherwise. The default message and
 * question hooks write the caption and text to standard error, and the question default then
 * returns the safe answer. No folder hook is set at start, so ChosenFolder yields nothing.
 * AskQuestion replaces any answer naming a button the question lacks with the safe answer.
 */
#include "platform/Dialogs.h"

#include <cstdio>

#include "platform/Unicode_strings.h"

namespace Platform {

namespace {

void WriteToStandardError(const std::u16string& caption, const std::u16string& text) {
  // An empty caption writes the text alone; otherwise "caption: text" is written, converted to
  // UTF-8 for the byte stream.
  const std::string line = ToUtf8(caption.empty() ? text : caption + u": " + text);
  std::fprintf(stderr, "%s\n", line.c_str());
}

TQuestionAnswer AnswerSafely(const std::u16string& caption, const std::u16string& text,
                             TQuestionButtons buttons) {
  WriteToStandardError(caption, text);
  return SafeAnswer(buttons);
}

bool HasButton(TQuestionButtons buttons, TQuestionAnswer answer) {
  switch (buttons) {
    case TQuestionButtons::OkCancel:
      return answer == TQuestionAnswer::Ok || answer == TQuestionAnswer::Cancel;
    case TQuestionButtons::YesNo:
      return answer == TQuestionAnswer::Yes || answer == TQuestionAnswer::No;
    case TQuestionButtons::YesNoCancel:
      // YesNoCancel accepts every answer except Ok.
      return answer != TQuestionAnswer::Ok;
  }
  // Reached only for a buttons value outside the three enumerators, which accepts no answer.
  return false;
}

}  // namespace

TShowMessageHook ShowMessageHook = WriteToStandardError;
TAskQuestionHook AskQuestionHook = AnswerSafely;
TChooseFolderHook ChooseFolderHook;

void ShowMessage(const std::u16string& text, const std::u16string& caption) {
  if (ShowMessageHook) ShowMessageHook(caption, text);
}

TQuestionAnswer SafeAnswer(TQuestionButtons buttons) {
  // OkCancel and YesNoCancel both get Cancel; only YesNo, which has no Cancel, gets No.
  return buttons == TQuestionButtons::YesNo ? TQuestionAnswer::No : TQuestionAnswer::Cancel;
}

TQuestionAnswer AskQuestion(const std::u16string& text, const std::u16string& caption,
                            TQuestionButtons buttons) {
  if (!AskQuestionHook) return SafeAnswer(buttons);
  const TQuestionAnswer answer = AskQuestionHook(caption, text, buttons);
  // Example: an OkCancel question whose hook answers Yes gets Cancel.
  return HasButton(buttons, answer) ? answer : SafeAnswer(buttons);
}

std::optional<std::u16string> ChosenFolder(const std::u16string& title,
                                           const std::u16string& ok_label,
                                           const std::u16string& start) {
  if (!ChooseFolderHook) return std::nullopt;
  return ChooseFolderHook(title, ok_label, start);
}

}  // namespace Platform
