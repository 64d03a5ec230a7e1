// Runs the built vt7 program for the end-to-end tests: arguments in,
// standard output, standard error and exit status out; and a temporary
// folder per test (TempFolder) for the fixtures the tests write.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "../support/Temp_folder.h"

namespace vt7_test {

struct TRun {
  std::string out;
  std::string err;
  int status = -1;  // exit status, or 128 + signal
};

std::string Vt7Path();
// Runs vt7 with args, standard input from /dev/null.
TRun RunVt7(const std::vector<std::string>& args);
// Runs vt7 with `input` written to its standard input.
TRun RunVt7WithInput(const std::vector<std::string>& args, const std::string& input);
// Runs vt7 with its standard output on a pseudo-terminal `columns` wide
// (standard error still on a pipe); the carriage returns the terminal puts
// before line breaks are taken out.
TRun RunVt7OnTerminal(const std::vector<std::string>& args, int columns);

// vt7 running with its standard output read a line at a time, for tests
// that act while it works (sending it a signal).
class TProcess {
 public:
  explicit TProcess(const std::vector<std::string>& args);
  ~TProcess();
  // The next line of standard output (without its line break); false at
  // its end.
  bool ReadLine(std::string& line);
  void Signal(int signal_number);
  // Reads what is left and waits for the end.
  TRun Finish();

 private:
  int pid_ = -1;
  int out_ = -1;
  int err_ = -1;
  std::string pending_;
  TRun run_;
};

// Lines of text; TSV rows split into fields.
std::vector<std::string> Lines(const std::string& text);
std::vector<std::string> Fields(const std::string& line);

std::string SampleCorpus();

}  // namespace vt7_test
