/*
 * Tests the yield hook, the three wait helpers built on it, and the messages chosen by CheckExec.
 * AYieldProcessProc is a global hook, which TearDown clears, so a lambda capturing a test's locals
 * cannot outlive that test.
 */
#include "environment/Mykpsmall.h"

#include <gtest/gtest.h>

#include "platform/Dialogs.h"

namespace Mykpsmall {
namespace {

class YieldTest : public ::testing::Test {
 protected:
  void TearDown() override { AYieldProcessProc = nullptr; }
};

TEST_F(YieldTest, YieldRunsHookOnlyWhenInstalled) {
  MyYieldProcess();  // no hook: returns at once
  int calls = 0;
  AYieldProcessProc = [&] { ++calls; };
  MyYieldProcess();
  EXPECT_EQ(calls, 1);
  // Running the hook leaves panic_mode at its no-panic value.
  EXPECT_EQ(panic_mode.load(), panic_no_panic);
}

TEST_F(YieldTest, WaitsReturnFalseAtOnceWhenAlreadySettled) {
  int calls = 0;
  AYieldProcessProc = [&] { ++calls; };
  bool done = true, busy = false;
  EXPECT_FALSE(WaitTillDone(done, 5));
  EXPECT_FALSE(WaitedFor(busy, 5));
  EXPECT_FALSE(EspereFuncao([] { return false; }, 5));
  // A false result means the wait ended without running out. No yield runs when the condition
  // already holds.
  EXPECT_EQ(calls, 0);
}

TEST_F(YieldTest, WaitsEndWhenTheYieldSettlesTheCondition) {
  bool done = false;
  int rounds = 0;
  AYieldProcessProc = [&] {
    if (++rounds == 7) done = true;
  };
  EXPECT_FALSE(WaitTillDone(done, 30));
  // Yields come in rounds of three, with the flag checked between rounds. The seventh yield falls
  // in the third round, which still finishes, so the count is 9.
  EXPECT_EQ(rounds, 9);  // three yields a round

  bool busy = true;
  rounds = 0;
  AYieldProcessProc = [&] {
    if (++rounds == 3) busy = false;
  };
  EXPECT_FALSE(WaitedFor(busy, 30));

  int asked = 0;
  AYieldProcessProc = nullptr;
  // EspereFuncao keeps waiting while the function returns true. Here it returns true three times,
  // then false on the fourth call.
  EXPECT_FALSE(EspereFuncao([&] { return ++asked < 4; }, 30));
  EXPECT_EQ(asked, 4);
}

TEST_F(YieldTest, ZeroLimitRunsOutAfterAFullSecond) {
  bool done = false;
  // The flag is never set, so the wait runs out and returns true.
  EXPECT_TRUE(WaitTillDone(done, 0));
}

TEST(CheckExec, MessagesByCode) {
  struct Case {
    int code;
    std::u16string message;
  } cases[] = {
      {42, u""},
      {32, u""},
      {0, u"Not enough memory to run /x/a.txt"},
      {8, u"Not enough memory to run /x/a.txt"},
      {2, u"Can't access /x/a.txt"},
      {5, u"Can't access /x/a.txt"},
      {16, u"/x/a.txt already running"},
      {26, u"Sharing problem: /x/a.txt"},
      {27, u"Can't handle files ending \".txt\""},
      {31, u"Can't handle files ending \".txt\""},
      {11, u"Can't communicate with /x/a.txt"},
  };
  std::u16string shown;
  // The hook keeps only the message text, so each case can compare what would have been shown. It
  // is cleared at the end.
  Platform::ShowMessageHook = [&](const std::u16string&, const std::u16string& text) {
    shown = text;
  };
  for (const Case& c : cases) {
    shown.clear();
    // CheckExec returns the code unchanged. Codes 32 and above show nothing, and several codes
    // share a message, as 0 and 8 do.
    EXPECT_EQ(CheckExec(c.code, u"/x/a.txt"), c.code);
    EXPECT_EQ(shown, c.message) << c.code;
  }
  Platform::ShowMessageHook = nullptr;
}

}  // namespace
}  // namespace Mykpsmall
