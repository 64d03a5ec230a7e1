/*
 * Writes the process-wide log. AddToLogFile checks keeping_log and the file name under one
 * recursive mutex. If this thread is already inside LogState::Write, it queues the text in
 * pending. Otherwise Write puts the queue and the tool prefix in front of the text and AppendUnits
 * adds the result to the file, opening and closing it on each call. A failed append clears
 * keeping_log, and a successful one is handed to log_observer. The state is a function-local
 * static, built on first use, and its destructor writes any queued texts once.
 */
#include "environment/Logging_utilities.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <mutex>

#include "environment/My_types.h"
#include "platform/Unicode_strings.h"

namespace Logging_utilities {

std::atomic<bool> keeping_log{false};
std::function<void(std::u16string_view output)> log_observer;

namespace {

bool AppendUnits(const std::u16string& file_name, std::u16string_view units);

struct LogState {
  std::recursive_mutex mutex;  // recursive, so that a write that logs reaches the queue
  std::u16string file_name;
  bool busy = false;
  std::u16string pending;  // queued texts, each followed by CR LF

  // Requires: mutex held and not busy.
  void Write(std::u16string_view line) {
    // Set before the append and the observer, so an AddToLogFile reached from log_observer on this
    // thread queues its text instead of entering Write again.
    busy = true;
    std::u16string output;
    // The queue is swapped out, so pending is empty again before the observer can add to it; one
    // CR LF separates the queued texts from this write's prefix.
    if (!pending.empty()) {
      output.swap(pending);
      output += u"\r\n";
    }
    // The prefix comes from current_tool_var at the time of writing, and queued texts get no
    // prefix of their own.
    output += LogPrefix(My_types_mini::current_tool_var);
    output += line;
    // On failure the observer is not called, and every later AddToLogFile returns at its
    // keeping_log check.
    if (!AppendUnits(file_name, output))
      keeping_log = false;
    else if (log_observer)
      log_observer(output);
    busy = false;
  }

  // At unloading, texts still queued are written once.
  ~LogState() {
    std::u16string queued;
    queued.swap(pending);
    // The whole queue is passed as the line, so it is written once, behind a single prefix.
    if (!queued.empty() && keeping_log && !file_name.empty()) Write(queued + u"\r\n");
    // With the name cleared, any later AddToLogFile returns at its empty-name check.
    file_name.clear();
  }
};

LogState& State() {
  // Built on the first call from any function, so an object whose constructor calls this first is
  // destroyed before the state.
  static LogState state;
  return state;
}

// Appends the UTF-16LE units to the file, writing the byte-order mark first
// when the file is new. False on any failure.
bool AppendUnits(const std::u16string& file_name, std::u16string_view units) {
  const std::string path = Platform::ToUtf8(file_name);
  std::FILE* f = std::fopen(path.c_str(), "ab");
  if (f == nullptr) return false;
  // A file opened with "ab" has size 0 only when it is new or empty, and only then is the
  // byte-order mark written.
  bool ok = std::fseek(f, 0, SEEK_END) == 0;
  const long size = ok ? std::ftell(f) : -1;
  ok = ok && size >= 0;
  std::string bytes;
  if (ok && size == 0) bytes = "\xFF\xFE";
  // Low byte first: u'A' (0x0041) becomes the bytes 41 00.
  for (char16_t u : units) {
    bytes.push_back(static_cast<char>(u & 0xFF));
    bytes.push_back(static_cast<char>(u >> 8));
  }
  ok = ok && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose runs even after a failed write, so the handle is never kept; either failure gives
  // false.
  return (std::fclose(f) == 0) && ok;
}

std::u16string NowAsText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[64];
  // The date and time follow the C locale's "%x %X" forms.
  std::strftime(text, sizeof text, "%x %X", &local);
  return Platform::FromUtf8(text);
}

}  // namespace

std::u16string LogPrefix(My_types_mini::tool_type tool) {
  const std::u16string code = My_types::ToolShortCode(tool);
  return code.empty() ? u"(?\?)" : u"(" + code + u"): ";
}

void SetLogFilename(std::u16string_view name) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.file_name = name;
}

std::u16string GetLogFilename() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  return s.file_name;
}

void AddToLogFile(std::u16string_view text, bool new_line) {
  std::u16string line(text);
  if (new_line) line += u"\r\n";
  // Even with logging off the text is still copied above before this check returns.
  if (!keeping_log) return;
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file_name.empty()) return;
  // busy can only be seen true on the thread already inside Write, because other threads wait at
  // the lock.
  if (s.busy) {
    s.pending += line;
    s.pending += u"\r\n";
    return;
  }
  s.Write(line);
}

void StartNewLogSection() {
  AddToLogFile(u"**********", true);
  AddToLogFile(u"LOG STARTED at " + NowAsText(), true);
}

void ClearLogFile() {
  const std::u16string name = GetLogFilename();
  if (name.empty()) return;
  std::error_code error;
  const std::filesystem::path path(Platform::ToUtf8(name));
  // A missing file is left alone, and no new section is started for it.
  if (!std::filesystem::exists(path, error)) return;
  std::filesystem::remove(path, error);
  // The error_code overloads never throw; a section is started only when the removal succeeded.
  if (!error) StartNewLogSection();
}

}  // namespace Logging_utilities
