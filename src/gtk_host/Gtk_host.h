// A form in a GTK 4 window. TGtkHost shows a TCustomForm in a GtkWindow
// holding one GtkDrawingArea: the area's draw callback paints the form
// through a cairo canvas over the callback's context, and the area's click
// gesture and motion, scroll, key (with an input method) and focus
// controllers hand the form its input, which the form routes to its
// controls. Repaint requests queue a draw; a combo box's dropped list opens
// in a GtkPopover holding a drawing area of its own.
//
// Density: controls work in device pixels. The draw callback undoes the
// widget's scale factor, event coordinates are multiplied by it, and the
// form's PixelsPerInch is 96 times it. When the scale factor differs from
// what the form was built for (at showing, or when the window moves to
// another monitor), the host sends the form the density message
// (WM_DPICHANGED, the new density in both halves of WParam, LParam pointing
// to the window's proposed bounds as a TRect in device pixels). A handler
// that takes the message rescales the form and sets its PixelsPerInch;
// when none did, the host does both, as the platform does for a plain form.
//
// Broadcasts: for its life each host subscribes to the suite's broadcasts
// (Suite_broadcasts) and performs those carrying the suite's message number
// on its form, then on an open popup, from GTK's main loop (so also while
// the form yields); the receiver has set the style of a style change
// first. Signals of another shape or message number are ignored.
//
// Ownership: the host neither owns the form nor the popups it shows; each
// must outlive its showing. One host per form; forms and hosts live on the
// thread that runs GTK. The window goes when the host goes, or once the
// form is closed (hidden).
#pragma once

#include <memory>
#include <string>

#include "platform/Forms.h"

namespace Gtk_host {

class TGtkHost : public Platform::TFormHost {
 public:
  // Opens GTK on the default display (naming the program to it after its
  // file when nobody has) and installs what forms need from a
  // toolkit: the yield hook (pending GTK events run), a measuring canvas
  // whose text metrics are cairo's and the folder question in a GTK dialog
  // (Gtk_dialogs). False when no display can be opened.
  static bool Initialise();

  // Requires: Initialise succeeded. The window is built but not shown.
  explicit TGtkHost(Platform::TCustomForm& form);
  ~TGtkHost() override;
  TGtkHost(const TGtkHost&) = delete;
  TGtkHost& operator=(const TGtkHost&) = delete;

  // Shows the window at the form's size and runs GTK until it is closed:
  // by the window's close button (the form's Close decides), by the form
  // hiding, or by Close.
  void Run();
  // Closes the window as its close button does.
  void Close();

  // After the window's first frame, renders the drawing area by the
  // window's own renderer at the scale factor (so the picture is in device
  // pixels, the form's own), saves it as a PNG image at file_name and
  // closes the window. SnapshotSaved tells whether it was written.
  void SnapshotAfterFirstFrame(const std::u16string& file_name);
  bool SnapshotSaved() const;

  // The window's scale factor (1 until it is known).
  int32_t ScaleFactor() const;

  // Platform::TFormHost.
  void InvalidateRect(Platform::TCustomForm& form, const Platform::TRect& rect) override;
  void UpdateNow(Platform::TCustomForm& form) override;
  void ShowPopup(Platform::TCustomForm& owner, Platform::TCustomForm& popup,
                 const Platform::TRect& anchor) override;
  void ClosePopup(Platform::TCustomForm& popup) override;
  void CaptionChanged(Platform::TCustomForm& form) override;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace Gtk_host
