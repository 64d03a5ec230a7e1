/*
 * Sends and receives the suite's broadcasts as D-Bus signals on the session bus through GIO.
 * BroadcastToSuite opens the bus, emits the signal and flushes it. A TBroadcastReceiver subscribes
 * in its constructor with a heap State that holds the handler; GLib owns that State and frees it
 * through State::Free when the subscription ends. OnSignal sets the global style for a valid style
 * change before it calls the handler, then bumps a shared counter that DispatchPendingBroadcasts
 * polls to know that a signal was handled.
 */
#include "controls/Suite_broadcasts.h"

#include <gio/gio.h>

#include <atomic>
#include <utility>

#include "painting/Mytmsstylebase.h"

namespace Suite_broadcasts {

namespace {

constexpr const char* kObjectPath = "/net/vantrell/Tools7";
constexpr const char* kInterface = "net.vantrell.Tools7";
constexpr const char* kSignal = "Broadcast";

// Counts the broadcasts handled, for DispatchPendingBroadcasts.
std::atomic<uint64_t> handled_count{0};

GDBusConnection* SessionBus() {
  GError* error = nullptr;
  // g_bus_get_sync hands back a referenced connection that each caller drops with g_object_unref;
  // the error detail is discarded, and nullptr alone reports the failure.
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (error != nullptr) g_error_free(error);
  return bus;
}

}  // namespace

struct TBroadcastReceiver::State {
  TBroadcastHandler handler;

  static void OnSignal(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                       GVariant* parameters, gpointer data) {
    // A signal with other arguments is dropped before anything is read, so g_variant_get never
    // meets a mismatched format.
    if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(utx)"))) return;
    guint32 message = 0;
    guint64 wparam = 0;
    gint64 lparam = 0;
    g_variant_get(parameters, "(utx)", &message, &wparam, &lparam);
    // The range check keeps the cast in bounds: lparam 5 sets style 5, while -1 or the style count
    // leaves the global style as it was, though the handler still runs.
    if (message == WM_BROADCAST_BY_SHELL && (wparam & 0xFFFF) == kStyleChangeCode && lparam >= 0 &&
        lparam < Mytmsstylebase::kTMSStyleCount)
      Mytmsstylebase::GlobalTMSStyle = static_cast<Mytmsstylebase::TTMSStyle>(lparam);
    const State& state = *static_cast<const State*>(data);
    if (state.handler) state.handler(message, wparam, lparam);
    ++handled_count;
  }
  static void Free(gpointer data) { delete static_cast<State*>(data); }
};

bool BroadcastToSuite(uint32_t message, uint64_t wparam, int64_t lparam) {
  GDBusConnection* bus = SessionBus();
  if (bus == nullptr) return false;
  GError* error = nullptr;
  // A nullptr destination sends the signal to every subscriber; the emit call consumes the
  // floating reference that g_variant_new returns.
  bool sent =
      g_dbus_connection_emit_signal(bus, nullptr, kObjectPath, kInterface, kSignal,
                                    g_variant_new("(utx)", message, wparam, lparam), &error);
  // A program may exit right after sending: the signal must be on the bus.
  if (sent) sent = g_dbus_connection_flush_sync(bus, nullptr, &error);
  if (error != nullptr) g_error_free(error);
  g_object_unref(bus);
  return sent;
}

TBroadcastReceiver::TBroadcastReceiver(TBroadcastHandler handler) {
  GDBusConnection* bus = SessionBus();
  if (bus == nullptr) return;
  connection_ = bus;
  // Sender and arg0 are left open (nullptr), so a signal from any program on the bus is heard.
  subscription_ = g_dbus_connection_signal_subscribe(
      bus, nullptr, kInterface, kSignal, kObjectPath, nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
      &State::OnSignal, new State{std::move(handler)}, &State::Free);
}

TBroadcastReceiver::~TBroadcastReceiver() {
  if (connection_ == nullptr) return;
  auto* bus = static_cast<GDBusConnection*>(connection_);
  // GLib drops signals still queued for a subscription that has gone.
  if (subscription_ != 0) g_dbus_connection_signal_unsubscribe(bus, subscription_);
  g_object_unref(bus);
}

bool DispatchPendingBroadcasts(int timeout_ms) {
  const uint64_t before = handled_count;
  const gint64 deadline = g_get_monotonic_time() + gint64{timeout_ms} * 1000;
  GMainContext* context = g_main_context_ref_thread_default();
  // A FALSE may_block makes each iteration return at once; when nothing was dispatched, the loop
  // sleeps 1 ms so that it does not spin. A timeout_ms of 50 gives up after about 50 ms.
  while (handled_count == before && g_get_monotonic_time() < deadline) {
    if (!g_main_context_iteration(context, FALSE)) g_usleep(1000);
  }
  g_main_context_unref(context);
  return handled_count != before;
}

}  // namespace Suite_broadcasts
