// Messages and questions for the user. A desktop host shows them in its own
// dialogs by replacing the hooks; the defaults never block: a message goes to
// standard error and a question gets its safe answer.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Platform {

// Shows a message with one OK button.
using TShowMessageHook =
    std::function<void(const std::u16string& caption, const std::u16string& text)>;
extern TShowMessageHook ShowMessageHook;

void ShowMessage(const std::u16string& text, const std::u16string& caption = u"");

// The buttons of a question, and the answers they give.
enum class TQuestionButtons : uint8_t { OkCancel, YesNo, YesNoCancel };
enum class TQuestionAnswer : uint8_t { Ok, Cancel, Yes, No };

// The answer that changes nothing: Cancel, or No for a Yes/No question.
TQuestionAnswer SafeAnswer(TQuestionButtons buttons);

// Asks a question and returns the button chosen.
using TAskQuestionHook = std::function<TQuestionAnswer(
    const std::u16string& caption, const std::u16string& text, TQuestionButtons buttons)>;
extern TAskQuestionHook AskQuestionHook;

// The hook's answer; the safe answer when no hook is installed or the hook
// answers with a button the question does not have.
TQuestionAnswer AskQuestion(const std::u16string& text, const std::u16string& caption,
                            TQuestionButtons buttons);

// Asks for a folder, starting at start: the folder chosen, or nothing when
// the user cancels or no hook is installed (a headless program).
using TChooseFolderHook = std::function<std::optional<std::u16string>(
    const std::u16string& title, const std::u16string& ok_label, const std::u16string& start)>;
extern TChooseFolderHook ChooseFolderHook;

std::optional<std::u16string> ChosenFolder(const std::u16string& title,
                                           const std::u16string& ok_label,
                                           const std::u16string& start);

}  // namespace Platform
