/*
 * Turns SIGINT and SIGTERM into the library's stop request and keeps a progress bar on standard
 * error. The signal handler only records the first stop's time, counts stops and sets
 * Mykpsmall::panic_mode; TStopCheck compares that count with the one seen when it was made.
 * TProgress is driven through the yield hook that Install sets: each call may cancel the engine
 * once a stop is asked and, now and then, redraw the bar. StartText and EndText tell it which text
 * is being read and how many bytes are done.
 */
#include "Progress.h"

#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <ctime>

#include "environment/Mykpsmall.h"

namespace vt7 {

namespace {

// Unless forced, redraws come at least 150 ms apart, so a fast run does not flood the terminal.
constexpr auto kRedraw = std::chrono::milliseconds(150);
constexpr int kBarWidth = 24;

// One second in nanoseconds: once this long has passed since the first signal, TStopCheck reports
// a stop.
constexpr int64_t kLastingStopNs = 1000000000;  // what a stop still lets run

// Touched in the signal handler: lock-free atomics and clock_gettime only.
std::atomic<int32_t> stop_signals{0};
// Zero means no stop yet; the handler's compare-exchange sets it only on the first signal, so
// later signals do not move it.
std::atomic<int64_t> first_stop_ns{0};
static_assert(std::atomic<int32_t>::is_always_lock_free &&
              std::atomic<int64_t>::is_always_lock_free);

int64_t MonotonicNs() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

extern "C" void OnStopSignal(int) {
  int64_t none = 0;
  first_stop_ns.compare_exchange_strong(none, MonotonicNs());
  stop_signals.fetch_add(1);
  Mykpsmall::panic_mode.store(Mykpsmall::panic_stop);
}

// Decimal megabytes with one decimal: 1,500,000 bytes gives "1.5 MB".
std::string Megabytes(int64_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MB", double(bytes) / 1e6);
  return text;
}

}  // namespace

void InstallStopSignals() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocked read returns EINTR
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

// Any panic mode other than panic_no_panic counts, not only the panic_stop the handler sets.
bool StopRequested() { return Mykpsmall::panic_mode.load() != Mykpsmall::panic_no_panic; }

TStopCheck::TStopCheck() : signals_(stop_signals.load()) {}

// A signal after construction stops at once; one that came before it stops only after
// kLastingStopNs.
bool TStopCheck::Stopped() const {
  if (stop_signals.load(std::memory_order_relaxed) != signals_) return true;
  const int64_t first = first_stop_ns.load(std::memory_order_relaxed);
  return first != 0 && MonotonicNs() - first >= kLastingStopNs;
}

TProgress::TProgress(bool enabled, int64_t total_texts, int64_t total_bytes)
    : drawing_(enabled && ::isatty(2) == 1),
      total_texts_(total_texts),
      total_bytes_(total_bytes),
      start_(std::chrono::steady_clock::now()),
      last_draw_(start_) {}

// Clearing the hook keeps the library from calling Yield on a destroyed object.
TProgress::~TProgress() {
  Finish();
  Mykpsmall::AYieldProcessProc = nullptr;
}

void TProgress::Install() {
  Mykpsmall::AYieldProcessProc = [this] { Yield(); };
}

void TProgress::StartText(const TInputFile&, const TTextReader* reader) { reader_ = reader; }

void TProgress::EndText(const TInputFile& file) {
  ++texts_done_;
  bytes_done_ += file.size;
  reader_ = nullptr;
  Draw(false);
}

void TProgress::Yield() {
  if (StopRequested() && engine_ != nullptr && !engine_->Cancelled()) engine_->Cancel();
  // The clock is read once in a while: the hook runs once per hit.
  if (drawing_ && (++calls_ & 0x3F) == 0) Draw(false);
}

void TProgress::Draw(bool force) {
  if (!drawing_) return;
  const auto now = std::chrono::steady_clock::now();
  if (!force && now - last_draw_ < kRedraw) return;
  last_draw_ = now;
  const int64_t done = bytes_done_ + (reader_ != nullptr ? reader_->bytes_read() : 0);
  const double seconds = std::chrono::duration<double>(now - start_).count();
  // In-progress bytes come from the current reader; 30 MB of 120 MB gives 0.25, so 6 of the 24
  // cells are '='.
  const double fraction = total_bytes_ > 0 ? std::min(1.0, double(done) / double(total_bytes_)) : 0;
  const double rate = seconds > 0 ? double(done) / seconds : 0;
  const int filled = int(fraction * kBarWidth);
  std::string bar = "\r[" + std::string(size_t(filled), '=') +
                    std::string(size_t(kBarWidth - filled), ' ') + "] ";
  char text[160];
  // This assumes the rate so far holds: 90 MB left at 1.5 MB/s is 60 s, shown as 1:00.
  const double left = rate > 0 ? double(total_bytes_ - done) / rate : 0;
  std::snprintf(text, sizeof text, "%lld/%lld texts  %s/%s  %s/s  %d:%02d left ",
                static_cast<long long>(texts_done_), static_cast<long long>(total_texts_),
                Megabytes(done).c_str(), Megabytes(total_bytes_).c_str(),
                Megabytes(int64_t(rate)).c_str(), int(left) / 60, int(left) % 60);
  bar += text;
  std::fputs(bar.c_str(), stderr);
  std::fflush(stderr);
  drawn_ = true;
}

void TProgress::Finish() {
  if (!drawn_) return;
  // A carriage return and the ANSI erase-to-end-of-line sequence wipe the bar; nothing is written
  // if no bar was drawn.
  std::fputs("\r\x1b[K", stderr);
  std::fflush(stderr);
  drawn_ = false;
}

}  // namespace vt7
