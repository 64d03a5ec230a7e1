// The folder question in GTK's dialog, answered by the test as a user
// would: it opens where asked (or the nearest folder above), shows the
// caller's title and OK label, and gives the folder accepted or nothing.
#include "gtk_host/Gtk_dialogs.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <optional>
#include <string>
#include <utility>

#include "../support/Temp_folder.h"
#include "Host_window.h"
#include "controls/Component_utils.h"
#include "platform/Dialogs.h"
#include "platform/Unicode_strings.h"

namespace Gtk_dialogs {
namespace {

using Platform::FromUtf8;

// The open folder dialog, or null.
GtkWidget* OpenDialog() {
  GListModel* windows = gtk_window_get_toplevels();
  GtkWidget* found = nullptr;
  for (guint i = 0; found == nullptr && i < g_list_model_get_n_items(windows); ++i) {
    auto* window = static_cast<GtkWidget*>(g_list_model_get_item(windows, i));
    if (GTK_IS_FILE_CHOOSER_DIALOG(window) && gtk_widget_get_visible(window)) found = window;
    g_object_unref(window);
  }
  return found;
}

std::string PathOf(GFile* file) {
  if (file == nullptr) return "";
  char* path = g_file_get_path(file);
  std::string text = path != nullptr ? path : "";
  g_free(path);
  g_object_unref(file);
  return text;
}

// What the user does in the dialog: goes into a folder (or stays in the one
// it opened in) and answers; what the test saw of it.
struct TUser {
  explicit TUser(std::string pick_, int response_ = GTK_RESPONSE_ACCEPT)
      : pick(std::move(pick_)), response(response_) {}

  std::string pick;  // empty: none
  int response;
  std::string title, ok_label, opened_in;
  bool answered = false;

  // Acts once the dialog is there and has taken the pick.
  void Drive() {
    const gint64 deadline = g_get_monotonic_time() + 10 * G_USEC_PER_SEC;
    vt7_test::Every(50, [this, deadline, picked = false]() mutable {
      GtkWidget* dialog = OpenDialog();
      if (dialog == nullptr) return g_get_monotonic_time() < deadline;
      GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
      // It goes to its folder in the background, as a user sees.
      if (!picked && (opened_in = PathOf(gtk_file_chooser_get_current_folder(chooser))).empty())
        return g_get_monotonic_time() < deadline;
      if (!picked) {
        picked = true;
        title = gtk_window_get_title(GTK_WINDOW(dialog));
        GtkWidget* accept =
            gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
        ok_label = accept != nullptr && GTK_IS_BUTTON(accept)
                       ? gtk_button_get_label(GTK_BUTTON(accept))
                       : "";
        if (!pick.empty()) {  // into the folder, as a double click goes
          GFile* file = g_file_new_for_path(pick.c_str());
          gtk_file_chooser_set_current_folder(chooser, file, nullptr);
          g_object_unref(file);
        }
      }
      if (!pick.empty() && PathOf(gtk_file_chooser_get_current_folder(chooser)) != pick &&
          g_get_monotonic_time() < deadline)
        return true;
      answered = true;
      if (response == GTK_RESPONSE_DELETE_EVENT)
        gtk_window_close(GTK_WINDOW(dialog));
      else
        gtk_dialog_response(GTK_DIALOG(dialog), response);
      return false;
    });
  }
};

TEST(HostFolderChoice, OpensWhereAskedAndGivesTheFolderAccepted) {
  if (!vt7_test::HostWindowEnvironment::Ready()) GTEST_SKIP() << "no display or no bus";
  // The recent places the dialog adds are the program's.
  EXPECT_STREQ(g_get_application_name(), "test_gtk_host");
  vt7_test::TempFolder tree;
  tree.Write("a/b/keep", "");
  tree.Write("a/file.txt", "");
  const std::string a = tree.Path("a"), b = tree.Path("a/b");
  struct Case {
    std::string start, pick;
    int response;
    std::optional<std::string> chosen;
  } cases[] = {
      {a, "", GTK_RESPONSE_ACCEPT, a},                          // the folder it opened in
      {tree.Path("a/gone/deeper"), b, GTK_RESPONSE_ACCEPT, b},  // opens in a
      {tree.Path("a/file.txt"), "", GTK_RESPONSE_CANCEL, std::nullopt},
      {a, b, GTK_RESPONSE_DELETE_EVENT, std::nullopt},  // the window closed
  };
  for (const Case& c : cases) {
    TUser user(c.pick, c.response);
    user.Drive();
    const std::optional<std::u16string> chosen =
        Platform::ChosenFolder(u"Pick a corpus", u"_Take", FromUtf8(c.start));
    EXPECT_TRUE(user.answered) << c.start;
    EXPECT_EQ(user.title, "Pick a corpus");
    EXPECT_EQ(user.ok_label, "_Take");
    EXPECT_EQ(user.opened_in, a) << c.start;
    EXPECT_EQ(chosen, c.chosen ? std::optional(FromUtf8(*c.chosen)) : std::nullopt) << c.start;
  }
}

TEST(HostFolderChoice, TheFolderEditsButtonAsksInTheDialog) {
  if (!vt7_test::HostWindowEnvironment::Ready()) GTEST_SKIP() << "no display or no bus";
  vt7_test::TempFolder tree;
  tree.Write("a/b/keep", "");
  Component_utils::TMyOpenFolderDialog edit(nullptr);
  edit.SetText(tree.Path16("a"));
  int chosen = 0;
  edit.OnFolderChosen = [&](Platform::TObject*) { ++chosen; };
  TUser user(tree.Path("a/b"));
  user.Drive();
  edit.ButtonClick();
  EXPECT_EQ(user.title, "Select Folder");
  EXPECT_EQ(user.ok_label, "Select");
  EXPECT_EQ(edit.Text(), tree.Path16("a/b"));
  EXPECT_EQ(chosen, 1);
}

}  // namespace
}  // namespace Gtk_dialogs
