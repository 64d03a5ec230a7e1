// What the window tests share: running the gallery (to its end, or live
// for xdotool to act on), reading its exit report (Gallery_report.h: one
// component a line) and its pictures. The tests run under scripts/with_xvfb.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "../../support/Temp_folder.h"
#include "painting/Colour_utils.h"
#include "platform/Bitmap.h"

extern char** environ;

namespace gallery_test {

using Platform::TBitmap;
using vt7_test::TempFolder;

// Processes.

inline pid_t Spawn(const std::vector<std::string>& args, const std::string& out_file) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// The exit status; -1 when the process had to be killed after `seconds`
// (a hung window must not hang the test run).
inline int WaitFor(pid_t pid, int seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Runs a shell command; its standard output.
inline std::string Shell(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[256];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    ::pclose(pipe);
  }
  return out;
}

struct TGalleryRun {
  int status = -1;
  std::string report;
};

// The gallery with args, GDK_SCALE set to scale, to its end.
inline TGalleryRun RunGallery(const TempFolder& folder, std::vector<std::string> args, int scale) {
  ::setenv("GDK_SCALE", std::to_string(scale).c_str(), 1);
  args.insert(args.begin(), VT7_GALLERY);
  TGalleryRun run;
  const pid_t pid = Spawn(args, folder.Path("report.json"));
  if (pid < 0) return run;
  run.status = WaitFor(pid, 60);
  run.report = folder.Read("report.json");
  return run;
}

// The report (one component a line).

inline std::string ComponentLine(const std::string& report, const std::string& name) {
  const size_t at = report.find("{\"name\": \"" + name + "\"");
  if (at == std::string::npos) return {};
  return report.substr(at, report.find('\n', at) - at);
}

// A number field (of a component line or the report's head); INT64_MIN
// when missing.
inline int64_t Number(const std::string& text, const std::string& key) {
  const size_t at = text.find("\"" + key + "\": ");
  if (at == std::string::npos) return INT64_MIN;
  return std::strtoll(text.c_str() + at + key.size() + 4, nullptr, 10);
}

inline std::vector<int32_t> Numbers(const std::string& line, const std::string& key) {
  std::vector<int32_t> numbers;
  size_t at = line.find("\"" + key + "\": [");
  if (at == std::string::npos) return numbers;
  const char* p = line.c_str() + at + key.size() + 5;
  while (*p != ']' && *p != '\0') {
    char* end = nullptr;
    numbers.push_back(static_cast<int32_t>(std::strtol(p, &end, 10)));
    p = end;
    while (*p == ',' || *p == ' ') ++p;
  }
  return numbers;
}

inline std::string Text(const std::string& line, const std::string& key) {
  const size_t at = line.find("\"" + key + "\": \"");
  if (at == std::string::npos) return {};
  const size_t start = at + key.size() + 5;
  return line.substr(start, line.find('"', start) - start);
}

// Pictures.

inline uint32_t Argb(Colour_utils::TColor colour) {
  return 0xFF000000u | ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

inline TBitmap LoadPng(const TempFolder& folder, const std::string& name) {
  TBitmap bitmap;
  EXPECT_TRUE(bitmap.LoadFromPng(folder.Read(name))) << name;
  return bitmap;
}

// The gallery running in its window, for xdotool to act on.
struct TLiveGallery {
  pid_t pid = -1;
  std::string window;  // the X window's id
};

// The gallery with args (none: its first page), at scale 1, until its
// window shows; window "0" when none did.
inline TLiveGallery StartGallery(const TempFolder& folder, std::vector<std::string> args = {}) {
  ::setenv("GDK_SCALE", "1", 1);
  args.insert(args.begin(), VT7_GALLERY);
  TLiveGallery gallery;
  gallery.pid = Spawn(args, folder.Path("report.json"));
  if (gallery.pid < 0) return gallery;
  // The window is there once it is mapped; without a window manager it
  // sits at the screen's corner, undecorated.
  const std::string found =
      Shell("timeout 30 xdotool search --sync --onlyvisible --name '^VT7 gallery' | head -n 1");
  gallery.window = std::to_string(std::atoi(found.c_str()));
  return gallery;
}

inline std::string Click(const TLiveGallery& gallery, int32_t x, int32_t y) {
  return "xdotool mousemove --window " + gallery.window + " " + std::to_string(x) + " " +
         std::to_string(y) + " click 1";
}

}  // namespace gallery_test
