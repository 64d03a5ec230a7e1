// vt7-gallery: the styled controls on a form in a real window.
//
//   vt7-gallery [--page N|NAME] [--ini FILE] [--snapshot FILE] [--list-pages]
//   vt7-gallery --broadcast-style N
//
// Shows one page (the first unless --page names another, by name or by
// number from 1) on a stylable form until the window is closed, Ctrl+Q is
// pressed or the program gets SIGTERM or SIGINT; with --snapshot, saves the
// window's first frame as a PNG image (device pixels) and ends. With --ini
// the form restores its component states from FILE when shown and saves
// them there when it goes (without, nothing is read or kept). On the way
// out it writes the state report (Gallery_report.h) to standard output.
// The form follows the suite's style broadcasts; --broadcast-style sends
// one, style N (0..12), to every program of the suite and ends.
//
// Exit status: 0; 1 when the snapshot could not be saved or the broadcast
// not sent; 2 for a bad argument or when no display can be opened.
#include <glib-unix.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "Gallery_pages.h"
#include "Gallery_report.h"
#include "controls/Readandsaveini.h"
#include "controls/Suite_broadcasts.h"
#include "controls/Tms_stylable_form.h"
#include "environment/My_types_mini.h"
#include "gtk_host/Gtk_host.h"
#include "painting/Mytmsstylebase.h"
#include "platform/Forms.h"
#include "platform/Unicode_strings.h"

// Fontconfig keeps its configuration for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: vt7-gallery [--page N|NAME] [--ini FILE] [--snapshot FILE] [--list-pages]\n"
               "       vt7-gallery --broadcast-style N\n");
  return 2;
}

// The gallery's form: its ini file is the one named on the command line.
class TGalleryForm : public Tms_stylable_form::TTMSStylableForm {
 public:
  std::u16string ClassName() const override { return u"TGalleryForm"; }
  TGalleryForm(Platform::TComponent* AOwner, std::u16string ini_name)
      : TTMSStylableForm(AOwner), ini_name_(std::move(ini_name)) {}
  std::u16string TheIniName() const override { return ini_name_; }

 private:
  std::u16string ini_name_;
};

// A relative name is taken from the working folder (the ini routines want
// a folder part).
std::u16string Absolute(const char* name) {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::absolute(name, error);
  return Platform::FromUtf8(error ? std::string(name) : path.string());
}

int BroadcastStyle(const std::string& text) {
  char* end = nullptr;
  const long style = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || style < 0 || style >= Mytmsstylebase::kTMSStyleCount)
    return Usage();
  const uint64_t wparam = Suite_broadcasts::MakeSuiteWParam(Suite_broadcasts::kStyleChangeCode,
                                                            My_types_mini::tt_no_tool_at_all);
  if (Suite_broadcasts::BroadcastToSuite(Suite_broadcasts::WM_BROADCAST_BY_SHELL, wparam, style))
    return 0;
  std::fprintf(stderr, "vt7-gallery: the style change could not be broadcast (no session bus)\n");
  return 1;
}

gboolean CloseOnSignal(gpointer host) {
  static_cast<Gtk_host::TGtkHost*>(host)->Close();
  return G_SOURCE_CONTINUE;
}

}  // namespace

int main(int argc, char** argv) {
  std::u16string page_name, snapshot, ini_name;
  bool list_pages = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--page" || arg == "--snapshot") && i + 1 < argc) {
      (arg == "--page" ? page_name : snapshot) = Platform::FromUtf8(argv[++i]);
      if (arg == "--snapshot" && snapshot.empty()) return Usage();
    } else if (arg == "--ini" && i + 1 < argc) {
      if (argv[++i][0] == '\0') return Usage();
      ini_name = Absolute(argv[i]);
    } else if (arg == "--broadcast-style" && i + 1 < argc && argc == 3) {
      return BroadcastStyle(argv[++i]);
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

  // Memos are remembered too; list boxes hold what the pages fill in.
  Readandsaveini::MEMINI_include_Memos = true;
  auto form = Platform::CreateForm<TGalleryForm>(nullptr, ini_name);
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
  form->AddAFormStyler(*form);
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
