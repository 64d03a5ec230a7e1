// Messages and questions for the user. A desktop host shows them in its own
// dialogs by replacing the hooks; the defaults never block: a message goes to
// standard error and a question gets its safe answer.
#pragma once

#include <functional>
#include <string>

namespace Platform {

// Shows a message with one OK button.
using TShowMessageHook =
    std::function<void(const std::u16string& caption, const std::u16string& text)>;
extern TShowMessageHook ShowMessageHook;

void ShowMessage(const std::u16string& text, const std::u16string& caption = u"");

}  // namespace Platform
