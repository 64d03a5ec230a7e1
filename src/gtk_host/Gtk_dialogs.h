// The platform's questions asked in GTK dialogs. A GTK host installs them
// into platform/Dialogs (TGtkHost::Initialise); a program without a display
// keeps the headless answers.
//
// ChooseFolder: a GtkFileChooserNative in folder mode (the desktop's own
// dialog where there is one, GTK's otherwise), modal over the active
// window, titled title with ok_label on its accept button and a button to
// make a new folder. It opens in start, or in the nearest folder above
// start that exists (start may name a file, or a folder since removed).
// It runs GTK's main loop until answered: the folder's local path, or
// nothing when the user cancels or picks a place with no local path.
//
// Threads: the thread that runs GTK. Requires: GTK initialised.
#pragma once

#include <optional>
#include <string>

namespace Gtk_dialogs {

std::optional<std::u16string> ChooseFolder(const std::u16string& title,
                                           const std::u16string& ok_label,
                                           const std::u16string& start);

}  // namespace Gtk_dialogs
