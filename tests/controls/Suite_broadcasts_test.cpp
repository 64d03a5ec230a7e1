#include "controls/Suite_broadcasts.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "painting/Mytmsstylebase.h"

extern char** environ;

namespace Suite_broadcasts {
namespace {

using Broadcast = std::tuple<uint32_t, uint64_t, int64_t>;

// A session bus of the test's own: a dbus-daemon started for this program
// and stopped after its tests, never the user's bus.
class SuiteBroadcastsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    int pipe_fds[2];
    if (::pipe(pipe_fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
    // It complains, harmlessly, that it may not raise its file limit.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>("dbus-daemon"), const_cast<char*>("--session"),
                    const_cast<char*>("--nofork"), const_cast<char*>("--print-address"), nullptr};
    if (posix_spawnp(&daemon_, "dbus-daemon", &actions, nullptr, argv, environ) != 0) daemon_ = 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe_fds[1]);
    std::string address;
    char c;
    while (daemon_ != 0 && ::read(pipe_fds[0], &c, 1) == 1 && c != '\n') address += c;
    ::close(pipe_fds[0]);
    if (!address.empty()) ::setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
    bus_started_ = !address.empty();
  }
  static void TearDownTestSuite() {
    if (daemon_ == 0) return;
    ::kill(daemon_, SIGTERM);
    ::waitpid(daemon_, nullptr, 0);
    daemon_ = 0;
  }
  void SetUp() override {
    if (!bus_started_) GTEST_SKIP() << "no dbus-daemon to run a bus of our own";
    saved_style_ = Mytmsstylebase::GlobalTMSStyle;
  }
  void TearDown() override { Mytmsstylebase::GlobalTMSStyle = saved_style_; }

  // Sends a signal from another program, with dbus-send's typed arguments.
  static void SendFromAnotherProgram(const std::string& arguments) {
    const std::string command =
        "dbus-send --session --type=signal /net/vantrell/Tools7 net.vantrell.Tools7.Broadcast " +
        arguments;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }

  static pid_t daemon_;
  static bool bus_started_;
  Mytmsstylebase::TTMSStyle saved_style_ = Mytmsstylebase::GlobalTMSStyle;
};

pid_t SuiteBroadcastsTest::daemon_ = 0;
bool SuiteBroadcastsTest::bus_started_ = false;

TEST_F(SuiteBroadcastsTest, AStyleChangeSetsTheStyleBeforeTheHandlerRuns) {
  std::vector<Broadcast> got;
  std::vector<int> style_seen;
  TBroadcastReceiver receiver([&](uint32_t message, uint64_t wparam, int64_t lparam) {
    got.emplace_back(message, wparam, lparam);
    style_seen.push_back(Mytmsstylebase::GlobalTMSStyle);
  });
  ASSERT_TRUE(receiver.Connected());
  Mytmsstylebase::GlobalTMSStyle = Mytmsstylebase::tms_style_silver_and_yellow;

  const uint64_t style_change = MakeSuiteWParam(kStyleChangeCode, 4);
  EXPECT_EQ(style_change, 0x000402BFu);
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
  EXPECT_EQ(got.size(), std::size(cases));
}

TEST_F(SuiteBroadcastsTest, SignalsOfAnotherShapeFromAnotherProgramAreIgnored) {
  std::vector<Broadcast> got;
  TBroadcastReceiver receiver([&](uint32_t message, uint64_t wparam, int64_t lparam) {
    got.emplace_back(message, wparam, lparam);
  });
  ASSERT_TRUE(receiver.Connected());
  SendFromAnotherProgram("string:hello");
  SendFromAnotherProgram("uint32:1256 uint32:262847 int32:3");
  SendFromAnotherProgram("uint32:1256 uint64:262847");
  SendFromAnotherProgram("uint32:1256 uint64:262847 int64:3 int64:4");
  SendFromAnotherProgram("uint32:1256 uint64:262847 int64:-1000");
  ASSERT_TRUE(DispatchPendingBroadcasts(5000));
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
    while (first + second < 2 && DispatchPendingBroadcasts(5000)) {
    }
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    ASSERT_TRUE(BroadcastToSuite(WM_BROADCAST_BY_SHELL, 1, 2));
  }  // gone before the second broadcast is dispatched
  ASSERT_TRUE(DispatchPendingBroadcasts(5000));
  EXPECT_FALSE(DispatchPendingBroadcasts(200));
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 1);
}

}  // namespace
}  // namespace Suite_broadcasts
