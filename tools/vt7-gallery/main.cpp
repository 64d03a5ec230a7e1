// vt7-gallery: the styled controls on a form in a real window.
//
//   vt7-gallery [--page N|NAME] [--snapshot FILE] [--list-pages]
//
// Shows one page (the first unless --page names another, by name or by
// number from 1) until the window is closed, Ctrl+Q is pressed or the
// program gets SIGTERM or SIGINT; with --snapshot, saves the window's first frame as a PNG image
// (device pixels) and ends. On the way out it writes the state report
// (Gallery_report.h) to standard output.
//
// Exit status: 0; 1 when the snapshot could not be saved; 2 for a bad
// argument or when no display can be opened.
#include <glib-unix.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "Gallery_pages.h"
#include "Gallery_report.h"
#include "gtk_host/Gtk_host.h"
#include "platform/Forms.h"
#include "platform/Unicode_strings.h"

// Fontconfig keeps its configuration for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

int Usage() {
  std::fprintf(stderr, "usage: vt7-gallery [--page N|NAME] [--snapshot FILE] [--list-pages]\n");
  return 2;
}

gboolean CloseOnSignal(gpointer host) {
  static_cast<Gtk_host::TGtkHost*>(host)->Close();
  return G_SOURCE_CONTINUE;
}

}  // namespace

int main(int argc, char** argv) {
  std::u16string page_name, snapshot;
  bool list_pages = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--page" || arg == "--snapshot") && i + 1 < argc) {
      (arg == "--page" ? page_name : snapshot) = Platform::FromUtf8(argv[++i]);
      if (arg == "--snapshot" && snapshot.empty()) return Usage();
    } else if (arg == "--list-pages") {
      list_pages = true;
    } else {
      return Usage();
    }
  }
  const auto pages = Gallery_pages::Pages();
  if (list_pages) {
    for (size_t i = 0; i < pages.size(); ++i)
      std::printf("%zu\t%s\n", i + 1, Platform::ToUtf8(pages[i]->Name).c_str());
    return 0;
  }
  const Gallery_pages::TGalleryPage* page = page_name.empty()
                                                ? (pages.empty() ? nullptr : pages.front())
                                                : Gallery_pages::FindPage(page_name);
  if (page == nullptr) {
    std::fprintf(stderr, "vt7-gallery: no page %s\n", Platform::ToUtf8(page_name).c_str());
    return 2;
  }
  if (!Gtk_host::TGtkHost::Initialise()) {
    std::fprintf(stderr, "vt7-gallery: cannot open a display\n");
    return 2;
  }

  auto form = Platform::CreateForm<Platform::TForm>(nullptr);
  form->SetName(u"GalleryForm");
  form->SetCaption(u"VT7 gallery: " + page->Name);
  // Ctrl+Q closes, as in desktop programs; it comes through the form's
  // keys, in order with the keys typed before it.
  form->KeyPreview = true;
  form->OnKeyDown = [&form](Platform::TObject*, uint16_t& key, Platform::TShiftState shift) {
    if (key == 'Q' && shift.Contains(Platform::ssCtrl) && !shift.Contains(Platform::ssAlt)) {
      key = 0;
      form->Close();
    }
  };
  page->Build(*form);
  bool saved = true;
  {
    Gtk_host::TGtkHost host(*form);
    const guint term = g_unix_signal_add(SIGTERM, CloseOnSignal, &host);
    const guint interrupt = g_unix_signal_add(SIGINT, CloseOnSignal, &host);
    if (!snapshot.empty()) host.SnapshotAfterFirstFrame(snapshot);
    host.Run();
    g_source_remove(term);
    g_source_remove(interrupt);
    if (!snapshot.empty()) saved = host.SnapshotSaved();
  }
  const std::string report = Gallery_report::Report(*page, *form);
  std::fwrite(report.data(), 1, report.size(), stdout);
  std::fflush(stdout);
  return saved ? 0 : 1;
}
