/*
 * Checks that suite broadcasts sent over a private session bus reach each live TBroadcastReceiver
 * when DispatchPendingBroadcasts runs. The fixture starts one bus for the whole suite and skips
 * every test when no daemon could be started. It also saves and restores GlobalTMSStyle around
 * each test, because a style-change broadcast rewrites that global before the receiver's handler
 * is called. Signals from an outside program count only when their arguments have the shape
 * uint32, uint64, int64.
 */
#include "controls/Suite_broadcasts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "../support/Private_session_bus.h"
#include "painting/Mytmsstylebase.h"

namespace Suite_broadcasts {
namespace {

using Broadcast = std::tuple<uint32_t, uint64_t, int64_t>;

// A session bus of the test's own, never the user's bus.
class SuiteBroadcastsTest : public ::testing::Test {
 protected:
  // One bus is shared by every test in the suite: it is created before the first test and released
  // after the last.
  static void SetUpTestSuite() { bus_ = std::make_unique<vt7_test::PrivateSessionBus>(); }
  static void TearDownTestSuite() { bus_.reset(); }
  void SetUp() override {
    // A skipped test never changes the style, so restoring the value saved below is harmless
    // either way.
    if (!bus_->Started()) GTEST_SKIP() << "no dbus-daemon to run a bus of our own";
    saved_style_ = Mytmsstylebase::GlobalTMSStyle;
  }
  void TearDown() override { Mytmsstylebase::GlobalTMSStyle = saved_style_; }

  // Sends a signal from another program, with dbus-send's typed arguments.
  static void SendFromAnotherProgram(const std::string& arguments) {
    // Emits a signal on the suite's object path and interface with dbus-send, so the receiver sees
    // a separate sender; std::system returns 0 only when dbus-send succeeded.
    const std::string command =
        "dbus-send --session --type=signal /net/vantrell/Tools7 net.vantrell.Tools7.Broadcast " +
        arguments;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }

  inline static std::unique_ptr<vt7_test::PrivateSessionBus> bus_;
  Mytmsstylebase::TTMSStyle saved_style_ = Mytmsstylebase::GlobalTMSStyle;
};

TEST_F(SuiteBroadcastsTest, AStyleChangeSetsTheStyleBeforeTheHandlerRuns) {
  std::vector<Broadcast> got;
  std::vector<int> style_seen;
  TBroadcastReceiver receiver([&](uint32_t message, uint64_t wparam, int64_t lparam) {
    got.emplace_back(message, wparam, lparam);
    style_seen.push_back(Mytmsstylebase::GlobalTMSStyle);
  });
  ASSERT_TRUE(receiver.Connected());
  Mytmsstylebase::GlobalTMSStyle = Mytmsstylebase::tms_style_silver_and_yellow;

  // The expected constant pins how MakeSuiteWParam packs the style-change code and 4.
  const uint64_t style_change = MakeSuiteWParam(kStyleChangeCode, 4);
  EXPECT_EQ(style_change, 0x000402BFu);
  // style_after is the style expected both after dispatch and inside the handler. Values 13 and -1
  // name no style, and code 704 is not the style code, so the style stays at 3 in those cases;
  // only 12 changes it.
  struct Case {
    uint64_t wparam;
    int64_t lparam;
    int style_after;
  } cases[] = {
      {style_change, 3, 3},   {style_change, 13, 3},            // no such style
      {style_change, -1, 3},  {MakeSuiteWParam(704, 4), 5, 3},  // another code
      {style_change, 12, 12},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(BroadcastToSuite(WM_BROADCAST_BY_SHELL, c.wparam, c.lparam));
    ASSERT_TRUE(DispatchPendingBroadcasts(5000));
    EXPECT_EQ(Mytmsstylebase::GlobalTMSStyle, c.style_after) << c.lparam;
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.back(), Broadcast(WM_BROADCAST_BY_SHELL, c.wparam, c.lparam));
    EXPECT_EQ(style_seen.back(), c.style_after);
  }
  // The handler runs once per broadcast, rejected style values included.
  EXPECT_EQ(got.size(), std::size(cases));
}

TEST_F(SuiteBroadcastsTest, SignalsOfAnotherShapeFromAnotherProgramAreIgnored) {
  std::vector<Broadcast> got;
  TBroadcastReceiver receiver([&](uint32_t message, uint64_t wparam, int64_t lparam) {
    got.emplace_back(message, wparam, lparam);
  });
  ASSERT_TRUE(receiver.Connected());
  // Only the last signal has three arguments of the right types; the others have the wrong types
  // or the wrong count. 262847 is 0x402BF.
  SendFromAnotherProgram("string:hello");
  SendFromAnotherProgram("uint32:1256 uint32:262847 int32:3");
  SendFromAnotherProgram("uint32:1256 uint64:262847");
  SendFromAnotherProgram("uint32:1256 uint64:262847 int64:3 int64:4");
  SendFromAnotherProgram("uint32:1256 uint64:262847 int64:-1000");
  ASSERT_TRUE(DispatchPendingBroadcasts(5000));
  // The second dispatch finds nothing, which shows the four malformed signals were dropped rather
  // than left queued.
  EXPECT_FALSE(DispatchPendingBroadcasts(200));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], Broadcast(1256, 0x000402BF, -1000));
}

TEST_F(SuiteBroadcastsTest, EveryLiveReceiverGetsItAndAGoneOneNoMore) {
  int first = 0, second = 0;
  TBroadcastReceiver one([&](uint32_t, uint64_t, int64_t) { ++first; });
  {
    TBroadcastReceiver two([&](uint32_t, uint64_t, int64_t) { ++second; });
    ASSERT_TRUE(BroadcastToSuite(WM_BROADCAST_BY_SHELL, 1, 2));
    // Both receivers may not be served in one dispatch, so the loop keeps dispatching until both
    // have counted or a dispatch reports nothing.
    while (first + second < 2 && DispatchPendingBroadcasts(5000)) {
    }
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    ASSERT_TRUE(BroadcastToSuite(WM_BROADCAST_BY_SHELL, 1, 2));
  }  // gone before the second broadcast is dispatched
  // Only `one` still exists, so the second broadcast raises `first` alone.
  ASSERT_TRUE(DispatchPendingBroadcasts(5000));
  EXPECT_FALSE(DispatchPendingBroadcasts(200));
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 1);
}

}  // namespace
}  // namespace Suite_broadcasts
