// A host performs the suite's broadcasts on its form from GTK's main loop.
// The cases need a display and run on a bus of their own (Host_window.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "Host_window.h"
#include "controls/Suite_broadcasts.h"
#include "controls/Tms_stylable_form.h"
#include "environment/Mykpsmall.h"
#include "gtk_host/Gtk_host.h"
#include "painting/Tms_utils.h"

namespace Gtk_host {
namespace {

using Mytmsstylebase::GlobalTMSStyle;
using Mytmsstylebase::TTMSStyle;
using Tms_stylable_form::TTMSStylableForm;
using vt7_test::Every;

Platform::TColor Background(TTMSStyle style) {
  return Tms_utils::GetABaseTMSBackgroundColour(style);
}

class HostBroadcasts : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!vt7_test::HostWindowEnvironment::Ready()) GTEST_SKIP() << "no display or no bus";
    style_ = GlobalTMSStyle;
    yield_ = Mykpsmall::AYieldProcessProc;
    GlobalTMSStyle = Mytmsstylebase::tms_style_silver_and_yellow;
    form_.SetBounds(0, 0, 240, 120);
    form_.AddAFormStyler(form_);
  }
  void TearDown() override {
    GlobalTMSStyle = style_;
    Mykpsmall::AYieldProcessProc = yield_;
  }

  // Runs the host until done holds (checked every 20 ms) or 10 s passed.
  void RunUntil(TGtkHost& host, std::function<bool()> done) {
    const gint64 deadline = g_get_monotonic_time() + 10 * G_USEC_PER_SEC;
    Every(20, [&host, done = std::move(done), deadline] {
      if (!done() && g_get_monotonic_time() < deadline) return true;
      host.Close();
      return false;
    });
    host.Run();
  }

  static void SendFromAnotherProgram(const std::string& arguments) {
    const std::string command =
        "dbus-send --session --type=signal /net/vantrell/Tools7 net.vantrell.Tools7.Broadcast " +
        arguments;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }

  TTMSStyle style_ = GlobalTMSStyle;
  Mykpsmall::TYieldProcessProc yield_;
  TTMSStylableForm form_{nullptr};
};

TEST_F(HostBroadcasts, AStyleChangeFromAnotherProgramRecoloursTheShownForm) {
  TGtkHost host(form_);
  bool sent = false;
  Every(50, [&] {
    // Ignored: another shape, another code, and another message number
    // whose lParam would be taken for a pointer.
    SendFromAnotherProgram("string:hello");
    SendFromAnotherProgram("uint32:1256 uint64:262848 int64:5");
    SendFromAnotherProgram("uint32:736 uint64:12583104 int64:16");
    SendFromAnotherProgram("uint32:1256 uint64:262847 int64:3");  // 703 from tool 4: style 3
    sent = true;
    return false;
  });
  RunUntil(host, [&] { return sent && form_.Color() == 0xFFF8F0; });
  EXPECT_EQ(GlobalTMSStyle, Mytmsstylebase::tms_style_very_light_blue);
  EXPECT_EQ(form_.Color(), 0xFFF8F0);
  EXPECT_EQ(form_.GetFormStyler()->Style(), Mytmsstylebase::tms_style_very_light_blue);
  EXPECT_EQ(form_.PixelsPerInch(), 96 * host.ScaleFactor());
}

TEST_F(HostBroadcasts, OneArrivingWhileARestyleYieldsIsAppliedOnceAfterwards) {
  TGtkHost host(form_);
  const uint64_t style_change =
      Suite_broadcasts::MakeSuiteWParam(Suite_broadcasts::kStyleChangeCode, 4);
  int depth = 0, deepest = 0;
  bool second_sent = false;
  const Mykpsmall::TYieldProcessProc pump = Mykpsmall::AYieldProcessProc;
  Mykpsmall::AYieldProcessProc = [&] {
    deepest = std::max(deepest, ++depth);
    // The receiver set the style before the form's restyle began to yield:
    // the second arrives, and is dispatched, inside that yield.
    if (GlobalTMSStyle == Mytmsstylebase::tms_style_pink && !second_sent) {
      second_sent = true;
      EXPECT_TRUE(Suite_broadcasts::BroadcastToSuite(
          Suite_broadcasts::WM_BROADCAST_BY_SHELL, style_change, Mytmsstylebase::tms_style_olive));
      EXPECT_TRUE(Suite_broadcasts::DispatchPendingBroadcasts(5000));
    }
    pump();
    --depth;
  };
  Every(50, [&] {
    EXPECT_TRUE(Suite_broadcasts::BroadcastToSuite(Suite_broadcasts::WM_BROADCAST_BY_SHELL,
                                                   style_change, Mytmsstylebase::tms_style_pink));
    return false;
  });
  RunUntil(host, [&] { return form_.Color() == Background(Mytmsstylebase::tms_style_olive); });
  EXPECT_EQ(deepest, 1);
  EXPECT_TRUE(second_sent);
  EXPECT_EQ(GlobalTMSStyle, Mytmsstylebase::tms_style_olive);
  EXPECT_EQ(form_.Color(), Background(Mytmsstylebase::tms_style_olive));
}

}  // namespace
}  // namespace Gtk_host
