// What the host's cases that open windows share: one session bus of the
// program's own, started before GTK (which keeps talking to the bus it
// first met) and stopped when every test has run, and GTK on the display.
// They need a display: the window tests run them under scripts/with_xvfb;
// elsewhere they skip.
#pragma once

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

#include "../support/Private_session_bus.h"
#include "gtk_host/Gtk_host.h"

namespace vt7_test {

class HostWindowEnvironment : public ::testing::Environment {
 public:
  // Starts the bus and GTK once; false when either fails.
  static bool Ready() {
    if (bus_ == nullptr) {
      bus_ = std::make_unique<PrivateSessionBus>();
      display_ = bus_->Started() && Gtk_host::TGtkHost::Initialise();
    }
    return display_;
  }
  void TearDown() override {
    if (bus_ == nullptr) return;
    // GLib's shared connection stays with the process; the bus going must
    // not end it.
    if (display_)
      if (GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr)) {
        g_dbus_connection_set_exit_on_close(bus, FALSE);
        g_object_unref(bus);
      }
    bus_.reset();
  }

 private:
  inline static std::unique_ptr<PrivateSessionBus> bus_;
  inline static bool display_ = false;
};

inline ::testing::Environment* const host_window_environment =
    ::testing::AddGlobalTestEnvironment(new HostWindowEnvironment);

// Runs step every ms milliseconds in GTK's main loop while it returns true.
inline void Every(int ms, std::function<bool()> step) {
  g_timeout_add_full(
      G_PRIORITY_DEFAULT, ms,
      [](gpointer data) -> gboolean {
        return (*static_cast<std::function<bool()>*>(data))() ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
      },
      new std::function<bool()>(std::move(step)),
      [](gpointer data) { delete static_cast<std::function<bool()>*>(data); });
}

}  // namespace vt7_test
