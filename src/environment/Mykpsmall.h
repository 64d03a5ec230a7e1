// Yielding, bounded waits and the stop request. Every long loop of the
// library calls MyYieldProcess, which runs the host's message pump when the
// host has installed one as AYieldProcessProc; loops read panic_mode to stop
// at the end of a file, as soon as possible, or at once. Also the callback
// types that lists, sorts and engines take.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

namespace Mykpsmall {

// Callback types.
using TYieldProcessProc = std::function<void()>;
using TCompareFunct = std::function<int32_t(const void* a, const void* b)>;
using TCompareFunctInt = std::function<int32_t(int32_t a, int32_t b)>;
using TCompareStringFunct =
    std::function<int32_t(const std::u16string& a, const std::u16string& b)>;
using TCompareLCIDFunct =
    std::function<int32_t(uint32_t lcid, const std::u16string& a, const std::u16string& b)>;
using TCompareLCIDSensitiveFunct = std::function<int32_t(
    uint32_t lcid, const std::u16string& a, const std::u16string& b, bool case_sensitive)>;
using TCompareLCIDBoundedFunct = std::function<int32_t(
    uint32_t lcid, const std::u16string& a, const std::u16string& b, int32_t max_length)>;
// Compares an item with the base item last given to the list's SetBase.
using TCompareFunctOfObject = std::function<int32_t(void* a)>;
using TCompare2FunctOfObject = std::function<int32_t(void* a, void* b)>;
using TDeleteFunct = std::function<void(void* item)>;
using TNewFunct = std::function<void*()>;
using TNewLenFunct = std::function<void*(int32_t length)>;
using TAllocFunct = std::function<void*(size_t size)>;
using TStrLenFunct = std::function<int32_t(const void* text)>;
using TStrLCopyFunct = std::function<void*(void* dest, const void* source, int32_t max_length)>;
using TPointerProc = std::function<void(void* p)>;
using TPointerOfObjectProc = std::function<void(void* p)>;
using TSeedFunct = std::function<int32_t()>;
using TGetAWordAsStringFunct = std::function<std::u16string(int32_t index)>;
using TProgressProc = std::function<void(int32_t percent)>;
using TBoolFunct = std::function<bool()>;
using TBoolObjectEvent = std::function<bool(void* sender)>;
using TMessageStringEvent = std::function<void(const std::u16string& message)>;
using TLineShowMessageEvent = std::function<void(const std::u16string& line)>;

enum Tpanic_mode : uint8_t { panic_no_panic, panic_stop_at_EOF, panic_stop_asap, panic_stop };

// Process-wide state. panic_mode may be set from a signal handler.
extern TYieldProcessProc AYieldProcessProc;
extern std::atomic<Tpanic_mode> panic_mode;
extern bool yes_to_all;
extern bool no_to_all;
extern bool Global_ErrorMessageBusy;
// False on threads other than the host's (texts searched at once): the
// hook pumps the host's messages, which only its own thread may do.
extern thread_local bool yield_on_this_thread;
// Whether a stop has been asked for: long loops test it between steps.
inline bool StopRequested() { return panic_mode.load() != panic_no_panic; }

// Runs the host's message pump, when one is installed and this thread
// yields.
void MyYieldProcess();

// Bounded waits. Each yields until its condition settles or more than
// `seconds` whole seconds have passed, and returns true when the time ran
// out. With no yield hook installed they sleep a few milliseconds a round.
bool WaitTillDone(const bool& done, int seconds);             // false at once when done
bool WaitedFor(const bool& busy, int seconds);                // false at once when not busy
bool EspereFuncao(const TBoolFunct& condition, int seconds);  // waits while condition()

// Shows the message for a failed launch of `file_name` (codes 0 to 31) and
// returns the code unchanged; codes above 31 mean success.
int CheckExec(int code, const std::u16string& file_name);
// The message CheckExec shows for a code; empty for success.
std::u16string CheckExecMessage(int code, const std::u16string& file_name);

}  // namespace Mykpsmall
