/*
 * Holds the process-wide yield hook, the stop mode and the answer flags. The three bounded waits
 * each test their condition once and return false at once when it is already settled. Otherwise
 * WaitWhile runs rounds of yielding, or of sleeping when no hook is installed, and rechecks after
 * each round until the condition clears or time runs out. CheckExec turns a launch result code
 * into a message shown through Platform::ShowMessage. A static Finalization object removes the
 * hook and logs a farewell at unloading.
 */
#include "environment/Mykpsmall.h"

#include <chrono>
#include <thread>

#include "environment/Logging_utilities.h"
#include "platform/Dialogs.h"

namespace Mykpsmall {

TYieldProcessProc AYieldProcessProc;
std::atomic<Tpanic_mode> panic_mode{panic_no_panic};
bool yes_to_all = false;
bool no_to_all = false;
bool Global_ErrorMessageBusy = false;
thread_local bool yield_on_this_thread = true;

namespace {

using Clock = std::chrono::steady_clock;

// One round of a wait: three yields, or a short sleep when nothing pumps.
void WaitOneRound() {
  if (AYieldProcessProc) {
    // Each yield passes through MyYieldProcess and so also depends on yield_on_this_thread.
    for (int i = 0; i < 3; ++i) MyYieldProcess();
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

bool TimeRanOut(Clock::time_point start, int seconds) {
  // Whole seconds are truncated, so with seconds = 2 the wait ends only once 3 whole seconds have
  // passed.
  const auto whole = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - start);
  return whole.count() > seconds;
}

// Yields while `waiting()` holds; true when the time ran out first.
template <typename Waiting>
bool WaitWhile(Waiting waiting, int seconds) {
  const Clock::time_point start = Clock::now();
  // At least one round runs before the condition is rechecked.
  do {
    WaitOneRound();
    if (!waiting()) return false;
  } while (!TimeRanOut(start, seconds));
  return true;
}

std::u16string ExtensionOf(const std::u16string& file_name) {
  const size_t dot = file_name.find_last_of(u'.');
  const size_t slash = file_name.find_last_of(u'/');
  // A dot before the last '/' belongs to a folder: "/a.b/c" gives an empty extension, and "x.txt"
  // gives ".txt".
  if (dot == std::u16string::npos || (slash != std::u16string::npos && dot < slash)) return {};
  return file_name.substr(dot);
}

// At unloading: no callback into a closing host, and a farewell in the log.
struct Finalization {
  // Calling this builds the log's static state before this object is complete, so that state is
  // destroyed after this destructor and the farewell can still reach the file.
  Finalization() { Logging_utilities::GetLogFilename(); }  // the log outlives this
  ~Finalization() {
    // Cleared first, so nothing run from here on can call back into the host through
    // MyYieldProcess.
    AYieldProcessProc = nullptr;
    if (Logging_utilities::keeping_log) Logging_utilities::AddToLogFile(u"quit myKpSmall", true);
  }
} finalization;

}  // namespace

void MyYieldProcess() {
  if (yield_on_this_thread && AYieldProcessProc) AYieldProcessProc();
}

bool WaitTillDone(const bool& done, int seconds) {
  if (done) return false;
  // done is read through the reference each round, so a change made during a yield ends the wait.
  return WaitWhile([&] { return !done; }, seconds);
}

bool WaitedFor(const bool& busy, int seconds) {
  if (!busy) return false;
  return WaitWhile([&] { return busy; }, seconds);
}

bool EspereFuncao(const TBoolFunct& condition, int seconds) {
  // An empty condition function counts as settled and is never called.
  if (!condition || !condition()) return false;
  return WaitWhile([&] { return condition(); }, seconds);
}

std::u16string CheckExecMessage(int code, const std::u16string& file_name) {
  // Codes above 31 give an empty message, so CheckExec shows nothing for them.
  if (code > 31) return {};
  switch (code) {
    case 0:
    case 8:
      return u"Not enough memory to run " + file_name;
    case 2:
    case 3:
    case 5:
      return u"Can't access " + file_name;
    case 16:
      return file_name + u" already running";
    case 26:
      return u"Sharing problem: " + file_name;
    case 27:
    case 31:
      // For code 31 and "notes.xyz", this gives: Can't handle files ending ".xyz".
      return u"Can't handle files ending \"" + ExtensionOf(file_name) + u"\"";
    default:
      // Covers every code from 1 to 31 not listed above.
      return u"Can't communicate with " + file_name;
  }
}

int CheckExec(int code, const std::u16string& file_name) {
  const std::u16string message = CheckExecMessage(code, file_name);
  if (!message.empty()) Platform::ShowMessage(message);
  return code;
}

}  // namespace Mykpsmall
