/*
 * Starts the built vt7 with posix_spawn and collects its standard output, standard error and exit
 * status by polling both pipes until they close and then waiting for the child. The three run
 * functions differ only in where standard input comes from (/dev/null, or a pipe fed by a writer
 * thread) and where standard output goes (a pipe, or a pseudo-terminal read by a reader thread).
 * TProcess keeps the pipes open between calls, so a test can read lines and send signals before
 * Finish drains the rest and collects the status; the destructor kills a run that was never
 * finished. Lines and Fields split that output for the checks.
 */
#include "Vt7_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <thread>

// The child gets the test's own environment.
extern char** environ;

namespace vt7_test {

// VT7_BINARY_DIR and VT7_SOURCE_DIR must be defined as string literals when this is compiled.
std::string Vt7Path() { return std::string(VT7_BINARY_DIR) + "/bin/vt7"; }
std::string SampleCorpus() { return std::string(VT7_SOURCE_DIR) + "/data/corpus"; }

namespace {

// Starts vt7 with pipes for standard output and error. Standard input is
// in_fd, or /dev/null when it is -1; standard output goes to out_fd instead
// of a pipe when that is given (out is then -1).
int Start(const std::vector<std::string>& args, int& out, int& err, int in_fd = -1,
          int out_fd = -1) {
  // out_pipe stays at -1 when out_fd is given, which is how out comes back as -1.
  int out_pipe[2] = {-1, -1}, err_pipe[2];
  if ((out_fd < 0 && pipe(out_pipe) != 0) || pipe(err_pipe) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (in_fd >= 0)
    posix_spawn_file_actions_adddup2(&actions, in_fd, 0);
  else
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // The file actions run in order in the child, so fd 0, 1 and 2 are set before the read ends are
  // closed.
  posix_spawn_file_actions_adddup2(&actions, out_fd >= 0 ? out_fd : out_pipe[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err_pipe[1], 2);
  // The child gets no copy of the read ends.
  if (out_fd < 0) posix_spawn_file_actions_addclose(&actions, out_pipe[0]);
  posix_spawn_file_actions_addclose(&actions, err_pipe[0]);
  // The program gets the default action of SIGPIPE whatever the tests set.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  // A SIGPIPE ignored by the test (RunVt7WithInput ignores it) would otherwise carry over to vt7
  // across exec.
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  std::vector<std::string> all = {Vt7Path()};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // posix_spawn needs non-const pointers; they point into all, which outlives the spawn.
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  // argv[0] is a full path, because posix_spawn does not search PATH.
  const int spawned = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  // The parent must close its write ends, or reading would never reach end of file after vt7
  // exits, and Drain would block forever.
  if (out_fd < 0) close(out_pipe[1]);
  close(err_pipe[1]);
  out = out_pipe[0];
  err = err_pipe[0];
  // The read ends are handed back even when the spawn failed, so Finished can still close them.
  return spawned == 0 ? pid : -1;
}

// Reads both pipes to their ends.
void Drain(int& out, int& err, TRun& run) {
  pollfd fds[2] = {{out, POLLIN, 0}, {err, POLLIN, 0}};
  std::string* sinks[2] = {&run.out, &run.err};
  int open_pipes = (out >= 0) + (err >= 0);
  // poll ignores an entry whose fd is negative.
  if (out < 0) fds[0].fd = -1;
  if (err < 0) fds[1].fd = -1;
  while (open_pipes > 0) {
    // Waits with no timeout; any poll error ends the loop.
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
  // Both fds are closed by now, so the caller's copies are reset to -1 and are not closed a second
  // time.
  out = err = -1;
}

int Wait(int pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  // A run killed by a signal gives 128 plus its number, for example 137 for SIGKILL.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Drains the pipes and waits for the end of a started run.
TRun Finished(int pid, int out, int err) {
  TRun run;
  Drain(out, err, run);
  // The pipes are drained and closed before checking pid, so a failed start does not leak them.
  if (pid < 0) {
    run.err = "cannot start " + Vt7Path();
    return run;
  }
  run.status = Wait(pid);
  return run;
}

}  // namespace

TRun RunVt7(const std::vector<std::string>& args) {
  int out = -1, err = -1;
  const int pid = Start(args, out, err);
  return Finished(pid, out, err);
}

TRun RunVt7WithInput(const std::vector<std::string>& args, const std::string& input) {
  int in_pipe[2];
  // O_CLOEXEC keeps vt7 from inheriting the write end, which would stop it from ever seeing end of
  // input; the dup2 onto fd 0 clears the flag there.
  if (pipe2(in_pipe, O_CLOEXEC) != 0) return TRun{};
  int out = -1, err = -1;
  const int pid = Start(args, out, err, in_pipe[0]);
  close(in_pipe[0]);
  // A program that stops reading early must not kill the test.
  std::signal(SIGPIPE, SIG_IGN);
  // Writing on its own thread keeps the main thread draining output, so a large input cannot
  // deadlock against vt7 blocked on a full output pipe.
  std::thread writer([&input, fd = in_pipe[1]] {
    for (size_t done = 0; done < input.size();) {
      const ssize_t n = write(fd, input.data() + done, input.size() - done);
      // A failed write, such as EPIPE after vt7 closed its input, ends the writing.
      if (n <= 0) break;
      done += size_t(n);
    }
    close(fd);
  });
  TRun run = Finished(pid, out, err);
  writer.join();
  return run;
}

TRun RunVt7OnTerminal(const std::vector<std::string>& args, int columns) {
  int master = -1, slave = -1;
  winsize size{};
  size.ws_row = 24;
  // 24 rows with the requested width, which vt7 can read from the terminal.
  size.ws_col = static_cast<unsigned short>(columns);
  if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) return TRun{};
  int out = -1, err = -1;
  // With the pseudo-terminal as standard output, out comes back as -1 and Drain reads only
  // standard error.
  const int pid = Start(args, out, err, -1, slave);
  // Once the parent's copy is closed, the master's read fails with EIO when vt7 exits.
  close(slave);
  // The terminal's side reads until the program's side is closed (EIO).
  std::string shown;
  char buffer[4096];
  // The reader runs on a thread because the terminal's buffer is small, and Finished blocks on
  // standard error and waitpid.
  std::thread reader([&] {
    for (;;) {
      const ssize_t n = read(master, buffer, sizeof buffer);
      // An interrupted read is retried; EIO or end of file ends the loop.
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      shown.append(buffer, size_t(n));
    }
  });
  TRun run = Finished(pid, out, err);
  reader.join();
  close(master);
  // Every carriage return is removed, including any vt7 printed itself.
  for (char c : shown)
    if (c != '\r') run.out.push_back(c);
  return run;
}

// pid_ is -1 if the start failed.
TProcess::TProcess(const std::vector<std::string>& args) { pid_ = Start(args, out_, err_); }

TProcess::~TProcess() {
  if (pid_ > 0) {
    // The kill makes Finish's wait return promptly; Finish then reaps the child and closes the
    // pipes.
    kill(pid_, SIGKILL);
    Finish();
  }
}

// pending_ holds bytes read past the last line returned; each returned line is also added to
// run_.out, so Finish reports the whole output.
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
    // A last line without a line break stays in pending_ and is returned only by Finish.
    if (n <= 0) return false;
    pending_.append(buffer, size_t(n));
  }
}

void TProcess::Signal(int signal_number) {
  // pid_ is -1 after Finish, so a reaped pid is never signalled.
  if (pid_ > 0) kill(pid_, signal_number);
}

TRun TProcess::Finish() {
  TRun rest;
  Drain(out_, err_, rest);
  // The output is the lines already read, then the unread part of pending_, then what is drained
  // now.
  run_.out += pending_ + rest.out;
  run_.err += rest.err;
  pending_.clear();
  if (pid_ > 0) run_.status = Wait(pid_);
  // A second call returns the same run_ without waiting again.
  pid_ = -1;
  return run_;
}

// A trailing line break adds no empty line: "a\nb\n" gives {"a", "b"}, "a\n\nb" gives {"a", "",
// "b"}, and empty text gives none.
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

// There is always at least one field: "a\t\tb" gives {"a", "", "b"}, and a trailing tab adds an
// empty last field.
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
