#include "Vt7_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <random>

extern char** environ;

namespace vt7_test {

std::string Vt7Path() { return std::string(VT7_BINARY_DIR) + "/bin/vt7"; }
std::string SampleCorpus() { return std::string(VT7_SOURCE_DIR) + "/data/corpus"; }

namespace {

// Starts vt7 with standard input from /dev/null and pipes for the others.
int Start(const std::vector<std::string>& args, int& out, int& err) {
  int out_pipe[2], err_pipe[2];
  if (pipe(out_pipe) != 0 || pipe(err_pipe) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out_pipe[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err_pipe[1], 2);
  posix_spawn_file_actions_addclose(&actions, out_pipe[0]);
  posix_spawn_file_actions_addclose(&actions, err_pipe[0]);
  std::vector<std::string> all = {Vt7Path()};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out_pipe[1]);
  close(err_pipe[1]);
  out = out_pipe[0];
  err = err_pipe[0];
  return spawned == 0 ? pid : -1;
}

// Reads both pipes to their ends.
void Drain(int& out, int& err, TRun& run) {
  pollfd fds[2] = {{out, POLLIN, 0}, {err, POLLIN, 0}};
  std::string* sinks[2] = {&run.out, &run.err};
  int open_pipes = (out >= 0) + (err >= 0);
  if (out < 0) fds[0].fd = -1;
  if (err < 0) fds[1].fd = -1;
  while (open_pipes > 0) {
    if (poll(fds, 2, -1) < 0) break;
    for (int k = 0; k < 2; ++k) {
      if (fds[k].fd < 0 || fds[k].revents == 0) continue;
      char buffer[65536];
      const ssize_t n = read(fds[k].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[k]->append(buffer, size_t(n));
      } else {
        close(fds[k].fd);
        fds[k].fd = -1;
        --open_pipes;
      }
    }
  }
  out = err = -1;
}

int Wait(int pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

TRun RunVt7(const std::vector<std::string>& args) {
  TRun run;
  int out = -1, err = -1;
  const int pid = Start(args, out, err);
  Drain(out, err, run);
  if (pid < 0) {
    run.err = "cannot start " + Vt7Path();
    return run;
  }
  run.status = Wait(pid);
  return run;
}

TProcess::TProcess(const std::vector<std::string>& args) { pid_ = Start(args, out_, err_); }

TProcess::~TProcess() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    Finish();
  }
}

bool TProcess::ReadLine(std::string& line) {
  for (;;) {
    const size_t end = pending_.find('\n');
    if (end != std::string::npos) {
      line = pending_.substr(0, end);
      run_.out += pending_.substr(0, end + 1);
      pending_.erase(0, end + 1);
      return true;
    }
    char buffer[4096];
    const ssize_t n = out_ >= 0 ? read(out_, buffer, sizeof buffer) : 0;
    if (n <= 0) return false;
    pending_.append(buffer, size_t(n));
  }
}

void TProcess::Signal(int signal_number) {
  if (pid_ > 0) kill(pid_, signal_number);
}

TRun TProcess::Finish() {
  TRun rest;
  Drain(out_, err_, rest);
  run_.out += pending_ + rest.out;
  run_.err += rest.err;
  pending_.clear();
  if (pid_ > 0) run_.status = Wait(pid_);
  pid_ = -1;
  return run_;
}

TTempFolder::TTempFolder() {
  std::random_device random;
  path_ = std::filesystem::temp_directory_path() /
          ("vt7_test_" + std::to_string(getpid()) + "_" + std::to_string(random()));
  std::filesystem::create_directories(path_);
}

TTempFolder::~TTempFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string TTempFolder::Write(const std::string& name, const std::string& bytes) const {
  const std::filesystem::path file = path_ / name;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
  return file.string();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    const size_t tab = line.find('\t', start);
    fields.push_back(
        line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  return fields;
}

}  // namespace vt7_test
