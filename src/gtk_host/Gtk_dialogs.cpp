/*
 * Shows a native folder chooser and waits for it by iterating the default main context until the
 * response signal has filled a TAnswer on the stack. The chooser starts in the nearest existing
 * folder at or above the given path and sits over whichever toplevel is active. It is disconnected
 * and destroyed before the chosen local path is returned.
 */
#include "gtk_host/Gtk_dialogs.h"

#include <gtk/gtk.h>

#include "platform/Unicode_strings.h"

namespace Gtk_dialogs {

namespace {

// The window a dialog belongs over: the active one, if any.
GtkWindow* ActiveWindow() {
  GListModel* windows = gtk_window_get_toplevels();
  GtkWindow* active = nullptr;
  for (guint i = 0; active == nullptr && i < g_list_model_get_n_items(windows); ++i) {
    auto* window = static_cast<GtkWindow*>(g_list_model_get_item(windows, i));
    if (gtk_window_is_active(window)) active = window;
    // g_list_model_get_item hands over a reference of its own, which each turn of the loop must
    // drop.
    g_object_unref(window);  // the toplevels list keeps it
  }
  return active;
}

// The folder start names, or the nearest existing folder above it; null
// when none does.
GFile* StartingFolder(const std::u16string& start) {
  if (start.empty()) return nullptr;
  GFile* folder = g_file_new_for_path(Platform::ToUtf8(start).c_str());
  // g_file_get_parent gives null above the root, so a path with no existing folder at or above it
  // ends with null.
  while (folder != nullptr &&
         g_file_query_file_type(folder, G_FILE_QUERY_INFO_NONE, nullptr) != G_FILE_TYPE_DIRECTORY) {
    GFile* parent = g_file_get_parent(folder);
    g_object_unref(folder);
    folder = parent;
  }
  return folder;
}

struct TAnswer {
  bool given = false;
  int response = GTK_RESPONSE_CANCEL;
};

void Answered(GtkNativeDialog* /*dialog*/, int response, gpointer data) {
  auto* answer = static_cast<TAnswer*>(data);
  answer->given = true;
  answer->response = response;
}

}  // namespace

std::optional<std::u16string> ChooseFolder(const std::u16string& title,
                                           const std::u16string& ok_label,
                                           const std::u16string& start) {
  GtkFileChooserNative* chooser = gtk_file_chooser_native_new(
      Platform::ToUtf8(title).c_str(), ActiveWindow(), GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER,
      ok_label.empty() ? nullptr : Platform::ToUtf8(ok_label).c_str(), nullptr);
  GtkFileChooser* files = GTK_FILE_CHOOSER(chooser);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(chooser), TRUE);
  gtk_file_chooser_set_create_folders(files, TRUE);
  if (GFile* folder = StartingFolder(start)) {
    gtk_file_chooser_set_current_folder(files, folder, nullptr);
    g_object_unref(folder);
  }
  TAnswer answer;
  g_signal_connect(chooser, "response", G_CALLBACK(Answered), &answer);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(chooser));
  while (!answer.given) g_main_context_iteration(nullptr, TRUE);

  std::optional<std::u16string> chosen;
  if (answer.response == GTK_RESPONSE_ACCEPT) {
    if (GFile* file = gtk_file_chooser_get_file(files)) {
      if (char* path = g_file_get_path(file)) {
        chosen = Platform::FromUtf8(path);
        g_free(path);
      }
      g_object_unref(file);
    }
  }
  // The handler's data points at answer in this frame, so it is disconnected before the frame
  // ends.
  g_signal_handlers_disconnect_by_data(chooser, &answer);
  gtk_native_dialog_destroy(GTK_NATIVE_DIALOG(chooser));
  g_object_unref(chooser);
  return chosen;
}

}  // namespace Gtk_dialogs
