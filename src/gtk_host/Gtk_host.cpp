#include "gtk_host/Gtk_host.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "controls/Suite_broadcasts.h"
#include "environment/My_types.h"
#include "environment/Mykpsmall.h"
#include "gtk_host/Gtk_dialogs.h"
#include "gtk_host/Gtk_events.h"
#include "platform/Cairo_canvas.h"
#include "platform/Dialogs.h"
#include "platform/File_system.h"
#include "platform/Unicode_strings.h"

namespace Gtk_host {

using namespace Platform;

namespace {

// Dropped lists sit flush in a plain frame: square corners and no shadow,
// which a screen without a compositor would paint black.
constexpr char kPopupCss[] =
    "popover.vt7-popup > contents { padding: 0; margin: 0; border-radius: 0; box-shadow: none; }";

// One form on one drawing area: the area paints the form and hands it its
// input. `form` is null once the form has gone from the area (a closed
// popup whose widgets wait to be destroyed).
struct TFormView {
  TGtkHost::Impl* host = nullptr;
  TCustomForm* form = nullptr;
  GtkWidget* area = nullptr;
  GtkIMContext* im = nullptr;
  std::vector<GtkEventController*> controllers;  // the area's, which hold them
  Gtk_events::TWheelAccumulator wheel;
  TPoint pointer;  // the last pointer position, device pixels

  ~TFormView() {
    if (im != nullptr) g_object_unref(im);
  }
  // Before the view goes: the form leaves the area, and nothing the area
  // or the input method still emits (a late focus change) reaches the view.
  void Detach() {
    form = nullptr;
    if (area == nullptr) return;
    gtk_drawing_area_set_draw_func(GTK_DRAWING_AREA(area), nullptr, nullptr, nullptr);
    g_signal_handlers_disconnect_by_data(area, this);
    for (GtkEventController* controller : controllers)
      g_signal_handlers_disconnect_by_data(controller, this);
    if (im != nullptr) {
      g_signal_handlers_disconnect_by_data(im, this);
      gtk_im_context_set_client_widget(im, nullptr);
    }
  }
  int32_t Scale() const { return std::max(1, gtk_widget_get_scale_factor(area)); }
  TPoint Device(double x, double y) const { return Gtk_events::DevicePoint(x, y, Scale()); }
};

uint32_t CurrentModifiers(GtkEventController* controller) {
  return static_cast<uint32_t>(gtk_event_controller_get_current_event_state(controller));
}

}  // namespace

struct TGtkHost::Impl {
  TGtkHost* self = nullptr;
  TCustomForm* form = nullptr;
  GtkWidget* window = nullptr;
  TFormView main;
  // The open popup, and popups closed but not yet destroyed.
  GtkWidget* popover = nullptr;
  TFormView* popup_view = nullptr;
  bool closed = false;
  bool shown = false;
  std::u16string snapshot_file;
  bool snapshot_scheduled = false;
  bool snapshot_saved = false;
  std::unique_ptr<Suite_broadcasts::TBroadcastReceiver> broadcasts;

  void ApplyScale();
  void PerformBroadcast(uint32_t message, uint64_t wparam, int64_t lparam);
  void SaveSnapshot();
  void Attach(TFormView& view);
  void DropPopover();
};

namespace {

// Painting.

void DrawForm(GtkDrawingArea* /*area*/, cairo_t* cr, int width, int height, gpointer data) {
  auto* view = static_cast<TFormView*>(data);
  if (view->form == nullptr) return;
  const int32_t scale = view->Scale();
  // The form paints in device pixels.
  cairo_scale(cr, 1.0 / scale, 1.0 / scale);
  auto canvas = TCairoCanvas::CreateOnContext(cr, width * scale, height * scale);
  if (canvas == nullptr) return;
  view->form->PaintForm(*canvas);
  canvas.reset();
  TGtkHost::Impl* host = view->host;
  if (view == &host->main && !host->snapshot_file.empty() && !host->snapshot_scheduled) {
    host->snapshot_scheduled = true;
    // Once this frame is out.
    g_idle_add_full(
        G_PRIORITY_LOW,
        [](gpointer impl) -> gboolean {
          static_cast<TGtkHost::Impl*>(impl)->SaveSnapshot();
          return G_SOURCE_REMOVE;
        },
        host, nullptr);
  }
}

void Resized(GtkDrawingArea* /*area*/, int width, int height, gpointer data) {
  auto* view = static_cast<TFormView*>(data);
  if (view->form == nullptr || view != &view->host->main) return;  // popups keep their size
  view->form->HandleResize(width * view->Scale(), height * view->Scale());
}

// Mouse.

void Pressed(GtkGestureClick* gesture, int n_press, double x, double y, gpointer data) {
  auto* view = static_cast<TFormView*>(data);
  if (view->form == nullptr) return;
  TMouseButton button;
  if (!Gtk_events::MouseButtonOfGdkButton(
          gtk_gesture_single_get_current_button(GTK_GESTURE_SINGLE(gesture)), button))
    return;
  gtk_widget_grab_focus(view->area);
  const bool double_click = n_press == 2;
  const TShiftState shift = Gtk_events::ShiftStateOfButton(
      CurrentModifiers(GTK_EVENT_CONTROLLER(gesture)), button, true, double_click);
  view->pointer = view->Device(x, y);
  if (double_click)
    view->form->HandleDoubleClick(button, shift, view->pointer.X, view->pointer.Y);
  else
    view->form->HandleMouseDown(button, shift, view->pointer.X, view->pointer.Y);
}

void Released(GtkGestureClick* gesture, int /*n_press*/, double x, double y, gpointer data) {
  auto* view = static_cast<TFormView*>(data);
  if (view->form == nullptr) return;
  TMouseButton button;
  if (!Gtk_events::MouseButtonOfGdkButton(
          gtk_gesture_single_get_current_button(GTK_GESTURE_SINGLE(gesture)), button))
    return;
  const TShiftState shift = Gtk_events::ShiftStateOfButton(
      CurrentModifiers(GTK_EVENT_CONTROLLER(gesture)), button, false, false);
  view->pointer = view->Device(x, y);
  view->form->HandleMouseUp(button, shift, view->pointer.X, view->pointer.Y);
}

void Moved(GtkEventControllerMotion* motion, double x, double y, gpointer data) {
  auto* view = static_cast<TFormView*>(data);
  if (view->form == nullptr) return;
  view->pointer = view->Device(x, y);
  view->form->HandleMouseMove(
      Gtk_events::ShiftStateOfModifiers(CurrentModifiers(GTK_EVENT_CONTROLLER(motion))),
      view->pointer.X, view->pointer.Y);
}

gboolean Scrolled(GtkEventControllerScroll* scroll, double /*dx*/, double dy, gpointer data) {
  auto* view = static_cast<TFormView*>(data);
  if (view->form == nullptr) return FALSE;
  const int32_t delta = view->wheel.Add(dy);
  if (delta != 0)
    view->form->HandleMouseWheel(
        Gtk_events::ShiftStateOfModifiers(CurrentModifiers(GTK_EVENT_CONTROLLER(scroll))), delta,
        view->pointer.X, view->pointer.Y);
  return TRUE;
}

// Keys. A key goes down to the form by its virtual-key code; what it types
// comes from the input method (committed text) or, for Enter, Backspace,
// Escape, Tab and Ctrl+letters, as the control character.

void TypeText(TFormView* view, const std::u16string& text) {
  for (char16_t unit : text) {
    if (view->form == nullptr) return;
    view->form->HandleKeyPress(unit);
  }
}

gboolean KeyPressed(GtkEventControllerKey* controller, guint keyval, guint /*keycode*/,
                    GdkModifierType state, gpointer data) {
  auto* view = static_cast<TFormView*>(data);
  if (view->form == nullptr) return FALSE;
  const TShiftState shift = Gtk_events::ShiftStateOfKey(keyval, state, true);
  const uint16_t key = Gtk_events::VirtualKeyOfKeyval(keyval);
  if (key != 0) view->form->HandleKeyDown(key, shift);
  if (view->form == nullptr) return TRUE;
  GdkEvent* event = gtk_event_controller_get_current_event(GTK_EVENT_CONTROLLER(controller));
  if (event != nullptr && gtk_im_context_filter_keypress(view->im, event)) return TRUE;
  if (const char16_t control = Gtk_events::ControlCharOfKey(keyval, shift); control != 0) {
    view->form->HandleKeyPress(control);
    return TRUE;
  }
  if (!shift.Contains(ssCtrl) && !shift.Contains(ssAlt)) {
    const gunichar ch = gdk_keyval_to_unicode(keyval);
    if (ch != 0 && g_unichar_isprint(ch)) {
      char utf8[8];
      utf8[g_unichar_to_utf8(ch, utf8)] = '\0';
      TypeText(view, FromUtf8(utf8));
      return TRUE;
    }
  }
  return key != 0;
}

void KeyReleased(GtkEventControllerKey* controller, guint keyval, guint /*keycode*/,
                 GdkModifierType state, gpointer data) {
  auto* view = static_cast<TFormView*>(data);
  if (view->form == nullptr) return;
  if (GdkEvent* event = gtk_event_controller_get_current_event(GTK_EVENT_CONTROLLER(controller)))
    gtk_im_context_filter_keypress(view->im, event);
  const uint16_t key = Gtk_events::VirtualKeyOfKeyval(keyval);
  if (key != 0 && view->form != nullptr)
    view->form->HandleKeyUp(key, Gtk_events::ShiftStateOfKey(keyval, state, false));
}

void Committed(GtkIMContext* /*im*/, const char* text, gpointer data) {
  auto* view = static_cast<TFormView*>(data);
  if (view->form != nullptr && text != nullptr) TypeText(view, FromUtf8(text));
}

void FocusIn(GtkEventControllerFocus* /*focus*/, gpointer data) {
  gtk_im_context_focus_in(static_cast<TFormView*>(data)->im);
}

void FocusOut(GtkEventControllerFocus* /*focus*/, gpointer data) {
  gtk_im_context_focus_out(static_cast<TFormView*>(data)->im);
}

// The window.

gboolean CloseRequested(GtkWindow* /*window*/, gpointer data) {
  auto* impl = static_cast<TGtkHost::Impl*>(data);
  impl->form->Close();  // the form decides; hidden means closed
  if (!impl->form->Visible()) impl->closed = true;
  return TRUE;  // the host hides the window itself
}

void ActiveChanged(GObject* window, GParamSpec* /*pspec*/, gpointer data) {
  static_cast<TGtkHost::Impl*>(data)->form->HandleActivate(
      gtk_window_is_active(GTK_WINDOW(window)));
}

void ScaleChanged(GObject* /*widget*/, GParamSpec* /*pspec*/, gpointer data) {
  auto* impl = static_cast<TGtkHost::Impl*>(data);
  if (impl->shown) impl->ApplyScale();
}

}  // namespace

// Attaches the drawing callback, the controllers and an input method to a
// view's area.
void TGtkHost::Impl::Attach(TFormView& view) {
  view.host = this;
  GtkWidget* area = view.area;
  gtk_widget_set_focusable(area, TRUE);
  gtk_drawing_area_set_draw_func(GTK_DRAWING_AREA(area), DrawForm, &view, nullptr);
  g_signal_connect(area, "resize", G_CALLBACK(Resized), &view);

  GtkGesture* click = gtk_gesture_click_new();
  gtk_gesture_single_set_button(GTK_GESTURE_SINGLE(click), 0);  // every button
  g_signal_connect(click, "pressed", G_CALLBACK(Pressed), &view);
  g_signal_connect(click, "released", G_CALLBACK(Released), &view);
  gtk_widget_add_controller(area, GTK_EVENT_CONTROLLER(click));
  view.controllers.push_back(GTK_EVENT_CONTROLLER(click));

  GtkEventController* motion = gtk_event_controller_motion_new();
  g_signal_connect(motion, "motion", G_CALLBACK(Moved), &view);
  gtk_widget_add_controller(area, motion);
  view.controllers.push_back(motion);

  GtkEventController* scroll =
      gtk_event_controller_scroll_new(GTK_EVENT_CONTROLLER_SCROLL_VERTICAL);
  g_signal_connect(scroll, "scroll", G_CALLBACK(Scrolled), &view);
  gtk_widget_add_controller(area, scroll);
  view.controllers.push_back(scroll);

  view.im = gtk_im_multicontext_new();
  gtk_im_context_set_client_widget(view.im, area);
  g_signal_connect(view.im, "commit", G_CALLBACK(Committed), &view);
  GtkEventController* key = gtk_event_controller_key_new();
  g_signal_connect(key, "key-pressed", G_CALLBACK(KeyPressed), &view);
  g_signal_connect(key, "key-released", G_CALLBACK(KeyReleased), &view);
  gtk_widget_add_controller(area, key);
  view.controllers.push_back(key);

  GtkEventController* focus = gtk_event_controller_focus_new();
  g_signal_connect(focus, "enter", G_CALLBACK(FocusIn), &view);
  g_signal_connect(focus, "leave", G_CALLBACK(FocusOut), &view);
  gtk_widget_add_controller(area, focus);
  view.controllers.push_back(focus);
}

// Density.
void TGtkHost::Impl::ApplyScale() {
  const int32_t ppi = 96 * std::max(1, gtk_widget_get_scale_factor(window));
  const int32_t old_ppi = form->PixelsPerInch();
  if (ppi == old_ppi) return;
  TRect proposed{0, 0, MulDiv(form->Width(), ppi, old_ppi), MulDiv(form->Height(), ppi, old_ppi)};
  form->Perform(WM_DPICHANGED, static_cast<uintptr_t>(ppi) | (static_cast<uintptr_t>(ppi) << 16),
                reinterpret_cast<intptr_t>(&proposed));
  if (form->PixelsPerInch() != ppi) {  // nobody took it: scale as the platform does
    form->ScaleBy(ppi, old_ppi);
    form->SetPixelsPerInch(ppi);
  }
  gtk_widget_queue_draw(main.area);
}

// The suite's broadcasts. Only the suite's own message number is
// performed: any program on the bus can send one, and other numbers carry
// pointers in their parameters (the density message's rectangle).
void TGtkHost::Impl::PerformBroadcast(uint32_t message, uint64_t wparam, int64_t lparam) {
  if (message != Suite_broadcasts::WM_BROADCAST_BY_SHELL) return;
  if (main.form != nullptr)
    main.form->Perform(message, static_cast<uintptr_t>(wparam), static_cast<intptr_t>(lparam));
  // The main form's handler may have closed the popup.
  if (popup_view != nullptr && popup_view->form != nullptr)
    popup_view->form->Perform(message, static_cast<uintptr_t>(wparam),
                              static_cast<intptr_t>(lparam));
}

// The snapshot: the area rendered afresh at the scale factor by the
// window's renderer, so that one picture pixel is one form pixel.
void TGtkHost::Impl::SaveSnapshot() {
  const int32_t scale = main.Scale();
  const int width = gtk_widget_get_width(main.area), height = gtk_widget_get_height(main.area);
  GdkPaintable* paintable = gtk_widget_paintable_new(main.area);
  GtkSnapshot* snapshot = gtk_snapshot_new();
  gtk_snapshot_scale(snapshot, static_cast<float>(scale), static_cast<float>(scale));
  gdk_paintable_snapshot(paintable, GDK_SNAPSHOT(snapshot), width, height);
  GskRenderNode* node = gtk_snapshot_free_to_node(snapshot);
  g_object_unref(paintable);
  GskRenderer* renderer = gtk_native_get_renderer(GTK_NATIVE(window));
  if (node != nullptr && renderer != nullptr && width > 0 && height > 0) {
    const graphene_rect_t viewport = GRAPHENE_RECT_INIT(0, 0, static_cast<float>(width * scale),
                                                        static_cast<float>(height * scale));
    GdkTexture* texture = gsk_renderer_render_texture(renderer, node, &viewport);
    GBytes* png = gdk_texture_save_to_png_bytes(texture);
    gsize size = 0;
    const void* bytes = g_bytes_get_data(png, &size);
    TFileBeside file(snapshot_file);
    snapshot_saved = file.Fd() >= 0 && file.Write(bytes, size) && file.Commit();
    g_bytes_unref(png);
    g_object_unref(texture);
  }
  if (node != nullptr) gsk_render_node_unref(node);
  if (!snapshot_saved)
    std::fprintf(stderr, "the snapshot could not be saved as %s\n", ToUtf8(snapshot_file).c_str());
  closed = true;
}

// Popups: the popover is only hidden while an event of its own may still be
// running; it goes, with its view, when GTK is idle again.
void TGtkHost::Impl::DropPopover() {
  if (popover == nullptr) return;
  popup_view->Detach();
  struct TLeftover {
    GtkWidget* popover;
    TFormView* view;
  };
  auto* leftover = new TLeftover{GTK_WIDGET(g_object_ref(popover)), popup_view};
  popover = nullptr;
  popup_view = nullptr;
  gtk_popover_popdown(GTK_POPOVER(leftover->popover));
  g_idle_add(
      [](gpointer data) -> gboolean {
        auto* left = static_cast<TLeftover*>(data);
        if (gtk_widget_get_parent(left->popover) != nullptr) gtk_widget_unparent(left->popover);
        g_object_unref(left->popover);
        delete left->view;
        delete left;
        return G_SOURCE_REMOVE;
      },
      leftover);
}

// TGtkHost.

bool TGtkHost::Initialise() {
  static bool initialised = false;
  if (initialised) return true;
  if (!gtk_init_check()) return false;
  initialised = true;
  // GTK has no command line to take the program's name from; the desktop
  // wants one (window classes, and the recent places a file chooser adds).
  if (const std::string name = ToUtf8(ExtractFileName(My_types::RunningProgramPath()));
      g_get_prgname() == nullptr && !name.empty())
    g_set_prgname(name.c_str());
  GtkCssProvider* css = gtk_css_provider_new();
  gtk_css_provider_load_from_data(css, kPopupCss, -1);
  gtk_style_context_add_provider_for_display(gdk_display_get_default(), GTK_STYLE_PROVIDER(css),
                                             GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(css);
  Mykpsmall::AYieldProcessProc = [] {
    while (g_main_context_pending(nullptr)) g_main_context_iteration(nullptr, FALSE);
  };
  SetMeasuringCanvasFactory(
      []() -> std::unique_ptr<TCanvas> { return TCairoCanvas::CreateImage(1, 1); });
  ChooseFolderHook = Gtk_dialogs::ChooseFolder;
  return true;
}

TGtkHost::TGtkHost(TCustomForm& form) : impl_(std::make_unique<Impl>()) {
  impl_->self = this;
  impl_->form = &form;
  impl_->window = gtk_window_new();
  g_object_ref_sink(impl_->window);  // ours until the host goes
  gtk_window_set_title(GTK_WINDOW(impl_->window), ToUtf8(form.Caption()).c_str());
  impl_->main.form = &form;
  impl_->main.area = gtk_drawing_area_new();
  gtk_widget_set_hexpand(impl_->main.area, TRUE);
  gtk_widget_set_vexpand(impl_->main.area, TRUE);
  gtk_window_set_child(GTK_WINDOW(impl_->window), impl_->main.area);
  impl_->Attach(impl_->main);
  g_signal_connect(impl_->window, "close-request", G_CALLBACK(CloseRequested), impl_.get());
  g_signal_connect(impl_->window, "notify::is-active", G_CALLBACK(ActiveChanged), impl_.get());
  g_signal_connect(impl_->window, "notify::scale-factor", G_CALLBACK(ScaleChanged), impl_.get());
  form.SetHost(this);
  // Broadcasts come through this thread's main loop, which GTK runs.
  impl_->broadcasts = std::make_unique<Suite_broadcasts::TBroadcastReceiver>(
      [impl = impl_.get()](uint32_t message, uint64_t wparam, int64_t lparam) {
        impl->PerformBroadcast(message, wparam, lparam);
      });
}

TGtkHost::~TGtkHost() {
  impl_->broadcasts.reset();  // no broadcast reaches the form from here on
  if (impl_->form->Host() == this) impl_->form->SetHost(nullptr);
  impl_->main.Detach();  // input from here on goes nowhere
  impl_->DropPopover();
  // Closed popovers leave their areas before the window goes.
  while (g_main_context_pending(nullptr)) g_main_context_iteration(nullptr, FALSE);
  gtk_window_destroy(GTK_WINDOW(impl_->window));
  g_object_unref(impl_->window);
}

void TGtkHost::Run() {
  GtkWindow* window = GTK_WINDOW(impl_->window);
  // The scale factor is the surface's: known once the window is realised,
  // and the form takes its density before its size sets the window's.
  gtk_widget_realize(impl_->window);
  impl_->shown = true;
  impl_->ApplyScale();
  const int32_t scale = impl_->main.Scale();
  gtk_window_set_default_size(window, (impl_->form->Width() + scale - 1) / scale,
                              (impl_->form->Height() + scale - 1) / scale);
  impl_->form->Show();
  // A form shown is the active one, before its first frame is painted, as
  // the suite's forms expect (their style's colours are taken on
  // activation); GTK's own word on it may come later, or not at all
  // without a window manager.
  impl_->form->HandleActivate(true);
  gtk_window_present(window);
  impl_->closed = false;
  while (!impl_->closed) {
    g_main_context_iteration(nullptr, TRUE);
    if (!impl_->form->Visible()) impl_->closed = true;
  }
  impl_->DropPopover();
  gtk_widget_set_visible(impl_->window, FALSE);
  while (g_main_context_pending(nullptr)) g_main_context_iteration(nullptr, FALSE);
}

void TGtkHost::Close() {
  if (impl_->closed) return;
  gtk_window_close(GTK_WINDOW(impl_->window));
}

void TGtkHost::SnapshotAfterFirstFrame(const std::u16string& file_name) {
  impl_->snapshot_file = file_name;
  impl_->snapshot_scheduled = false;
  impl_->snapshot_saved = false;
}

bool TGtkHost::SnapshotSaved() const { return impl_->snapshot_saved; }

int32_t TGtkHost::ScaleFactor() const { return impl_->main.Scale(); }

void TGtkHost::InvalidateRect(TCustomForm& form, const TRect& /*rect*/) {
  // GTK 4 redraws a widget whole.
  if (&form == impl_->form)
    gtk_widget_queue_draw(impl_->main.area);
  else if (impl_->popup_view != nullptr && &form == impl_->popup_view->form)
    gtk_widget_queue_draw(impl_->popup_view->area);
}

void TGtkHost::UpdateNow(TCustomForm& form) { InvalidateRect(form, TRect{}); }

void TGtkHost::ShowPopup(TCustomForm& /*owner*/, TCustomForm& popup, const TRect& anchor) {
  impl_->DropPopover();
  const int32_t scale = impl_->main.Scale();
  GtkWidget* popover = gtk_popover_new();
  gtk_widget_add_css_class(popover, "vt7-popup");
  gtk_popover_set_has_arrow(GTK_POPOVER(popover), FALSE);
  gtk_popover_set_position(GTK_POPOVER(popover), GTK_POS_BOTTOM);
  gtk_widget_set_parent(popover, impl_->main.area);
  const GdkRectangle pointing{anchor.Left / scale, anchor.Top / scale,
                              std::max(1, anchor.Width() / scale),
                              std::max(1, anchor.Height() / scale)};
  gtk_popover_set_pointing_to(GTK_POPOVER(popover), &pointing);
  auto* view = new TFormView;
  view->form = &popup;
  view->area = gtk_drawing_area_new();
  gtk_drawing_area_set_content_width(GTK_DRAWING_AREA(view->area),
                                     (popup.Width() + scale - 1) / scale);
  gtk_drawing_area_set_content_height(GTK_DRAWING_AREA(view->area),
                                      (popup.Height() + scale - 1) / scale);
  gtk_popover_set_child(GTK_POPOVER(popover), view->area);
  impl_->Attach(*view);
  // A click outside or Escape closes the popover; the form hears of it.
  g_signal_connect(popover, "closed", G_CALLBACK(+[](GtkPopover*, gpointer data) {
                     auto* impl = static_cast<TGtkHost::Impl*>(data);
                     if (impl->popup_view == nullptr || impl->popup_view->form == nullptr) return;
                     TCustomForm* owner = impl->popup_view->form->PopupOwner();
                     if (owner != nullptr) owner->ClosePopup();
                     impl->DropPopover();
                   }),
                   impl_.get());
  impl_->popover = popover;
  impl_->popup_view = view;
  gtk_popover_popup(GTK_POPOVER(popover));
  gtk_widget_grab_focus(view->area);
}

void TGtkHost::ClosePopup(TCustomForm& popup) {
  if (impl_->popup_view != nullptr && impl_->popup_view->form == &popup) impl_->DropPopover();
}

void TGtkHost::CaptionChanged(TCustomForm& form) {
  if (&form == impl_->form)
    gtk_window_set_title(GTK_WINDOW(impl_->window), ToUtf8(form.Caption()).c_str());
}

}  // namespace Gtk_host
