// The process-wide diagnostic log: one UTF-16LE file (byte-order mark FF FE
// when the log creates it), lines ending CR LF, every text prefixed with the
// running tool's code: "(CODE): " or "(??)" for tools without one. Logging
// is off until the host sets keeping_log and a file name; a failed write
// switches it off again, so logging can never stop the program.
//
// A text logged while a write is under way on the same thread (a write that
// itself logs) is queued and written ahead of the next text. Writes from
// several threads are serialised.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <string_view>

#include "environment/My_types_mini.h"

namespace Logging_utilities {

extern std::atomic<bool> keeping_log;

// Called, when set, with each output once it is in the file (queued texts,
// the prefix and the text), while the write is still under way: a host may
// show the log as it grows. Texts it logs itself are queued. Set it before
// logging starts.
extern std::function<void(std::u16string_view output)> log_observer;

void SetLogFilename(std::u16string_view name);  // taken as given; no folder is made
std::u16string GetLogFilename();

// Appends text, then CR LF when new_line. Never raises.
void AddToLogFile(std::u16string_view text, bool new_line);
// A line of ten asterisks, then "LOG STARTED at " and the date and time.
void StartNewLogSection();
// Deletes an existing log file and starts a new section in a fresh one.
void ClearLogFile();

// The prefix of every text for a tool: "(" + code + "): " or "(??)".
std::u16string LogPrefix(My_types_mini::tool_type tool);

}  // namespace Logging_utilities
