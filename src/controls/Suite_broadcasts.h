// Broadcasts between the suite's programs: a message (number, wParam,
// lParam) that one program sends and every running program of the suite
// performs on its forms. They travel the way Linux desktop programs send
// such news: as a D-Bus signal on the user's session bus, emitted to no
// one in particular, so every subscriber on that bus gets it.
//
// Wire form: object path "/net/vantrell/Tools7", interface
// "net.vantrell.Tools7", signal "Broadcast" with the arguments (uint32
// message, uint64 wParam, int64 lParam). A signal of another signature is
// ignored. The style change is message WM_BROADCAST_BY_SHELL with code 703
// in the low 16 bits of wParam (the sending tool in the next 16) and the new
// style as lParam: a receiver sets Mytmsstylebase::GlobalTMSStyle from it
// (styles 0..12 only) before its handler runs.
//
// Threads: a receiver's handler runs in the GLib main context that was the
// thread's default when the receiver was made (a GTK host's main loop).
// DispatchPendingBroadcasts serves hosts that run no GLib main loop.
//
// Errors: no session bus means nothing is sent (false) and nothing
// received (Connected() false); nothing raises.
#pragma once

#include <cstdint>
#include <functional>

namespace Suite_broadcasts {

// The suite's broadcast message number: the user message base plus 232.
inline constexpr uint32_t WM_BROADCAST_BY_SHELL = 0x0400 + 232;
// The code of a style change, carried in the low half of wParam.
inline constexpr uint16_t kStyleChangeCode = 703;

// wParam of a suite message: the code in the low 16 bits, the sending tool
// in the high 16.
constexpr uint64_t MakeSuiteWParam(uint16_t code, uint16_t tool) {
  return static_cast<uint64_t>(code) | static_cast<uint64_t>(tool) << 16;
}

// Emits the signal and flushes it to the bus; false when there is no bus
// or the signal could not be sent.
bool BroadcastToSuite(uint32_t message, uint64_t wparam, int64_t lparam);

using TBroadcastHandler = std::function<void(uint32_t message, uint64_t wparam, int64_t lparam)>;

// Subscribes to the suite's broadcasts for as long as it lives.
class TBroadcastReceiver {
 public:
  explicit TBroadcastReceiver(TBroadcastHandler handler);
  ~TBroadcastReceiver();
  TBroadcastReceiver(const TBroadcastReceiver&) = delete;
  TBroadcastReceiver& operator=(const TBroadcastReceiver&) = delete;

  bool Connected() const { return subscription_ != 0; }

 private:
  struct State;
  void* connection_ = nullptr;  // GDBusConnection, referenced
  unsigned subscription_ = 0;
};

// Runs the thread's default GLib main context until a broadcast has been
// handled or timeout_ms has passed; true when one was handled.
bool DispatchPendingBroadcasts(int timeout_ms);

}  // namespace Suite_broadcasts
