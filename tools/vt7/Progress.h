// Progress and stopping. The host's yield hook (the library calls it from
// every long loop) redraws a progress bar on standard error when that is a
// terminal: texts and bytes done, the rate and the time left. Ctrl-C (and
// SIGTERM) set the library's stop request; the hook then cancels the
// running engine, the reader and the folder walk stop at their next step,
// and the run ends with what it found so far and status 130. Sorting and
// writing what was found go on after a stop that came while reading, for
// at most a second after it, and stop at once at one that comes while they
// run (TStopCheck).
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "Command_line.h"
#include "search/Search_engines_engine.h"

namespace vt7 {

// SIGINT and SIGTERM set Mykpsmall::panic_mode to panic_stop; blocking
// reads and opens are interrupted rather than restarted.
void InstallStopSignals();
bool StopRequested();

// For a stage that a stop before it leaves to run (sorting, writing):
// whether a stop signal has come since this check was made, or a second
// has passed since the first stop.
class TStopCheck {
 public:
  TStopCheck();
  bool Stopped() const;

 private:
  int32_t signals_;
};

class TProgress {
 public:
  // Draws nothing unless enabled and standard error is a terminal.
  TProgress(bool enabled, int64_t total_texts, int64_t total_bytes);
  ~TProgress();

  // Installs this progress's hook as Mykpsmall::AYieldProcessProc.
  void Install();
  void SetEngine(Search_engines::TSearchAndDoEngine* engine) { engine_ = engine; }
  void StartText(const TInputFile& file, const TTextReader* reader);
  void EndText(const TInputFile& file);
  // Erases the bar.
  void Finish();

 private:
  void Yield();
  void Draw(bool force);

  bool drawing_;
  int64_t total_texts_;
  int64_t total_bytes_;
  int64_t texts_done_ = 0;
  int64_t bytes_done_ = 0;  // of texts finished
  const TTextReader* reader_ = nullptr;
  Search_engines::TSearchAndDoEngine* engine_ = nullptr;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point last_draw_;
  uint32_t calls_ = 0;
  bool drawn_ = false;
};

}  // namespace vt7
