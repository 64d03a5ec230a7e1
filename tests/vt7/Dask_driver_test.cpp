// The Dask driver (tools/distributed/vt7_dask.py) on a LocalCluster of two
// worker processes over three shards: it prints what one vt7 run prints,
// also when a worker is killed under its shard (Dask runs the shard
// again), and a shard that fails twice ends the run with its message.
// Skipped where Debian's python3-distributed is missing.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Vt7_runner.h"

namespace vt7_test {
namespace {

std::string Quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

bool DaskPresent() {
  return std::system("/usr/bin/python3 -c 'import distributed' >/dev/null 2>&1") == 0;
}

// Runs the driver with a LocalCluster of two workers, three shards and
// `vt7` as the program the workers run.
TRun RunDriver(const std::string& vt7, const std::vector<std::string>& args,
               const TempFolder& folder) {
  std::string line = "timeout 600 /usr/bin/python3 " +
                     Quoted(std::string(VT7_SOURCE_DIR) + "/tools/distributed/vt7_dask.py") +
                     " --workers 2 --shards 3 --vt7 " + Quoted(vt7);
  for (const std::string& a : args) line += " " + Quoted(a);
  line += " 2>" + Quoted(folder.Path("driver.err"));
  TRun run;
  std::FILE* pipe = ::popen(line.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
  const int status = ::pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
  run.err = folder.Read("driver.err");
  return run;
}

// A vt7 that does `act` (shell commands) instead of running the first
// shard (the first time only, when `once`), and is vt7 otherwise.
std::string Wrapper(const TempFolder& folder, const std::string& act, bool once) {
  const std::string mark = folder.Path("acted");
  return folder.Write(
      "vt7-wrapper", "#!/bin/sh\ncase \" $* \" in *\" --partial \"*" +
                         std::string(once ? "" : "english.txt*") + ")\n  if " +
                         (once ? "mkdir " + Quoted(mark) + " 2>/dev/null" : std::string("true")) +
                         "; then " + act + "; fi;;\nesac\nexec " + Quoted(Vt7Path()) + " \"$@\"\n");
}

void MakeExecutable(const std::string& path) {
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

TEST(DaskDriver, PrintsWhatOneRunPrints) {
  if (!DaskPresent()) GTEST_SKIP() << "python3-distributed is not installed";
  TempFolder folder;
  const std::vector<std::vector<std::string>> cases = {
      {"wordlist", "--format", "tsv", SampleCorpus()},
      {"concord", "the/river", "--sort", "R1,L1", "--format", "json", SampleCorpus()},
  };
  for (const auto& args : cases) {
    const TRun driven = RunDriver(Vt7Path(), args, folder);
    std::vector<std::string> one_args = args;
    one_args.insert(one_args.begin() + 1, "--no-progress");
    const TRun one = RunVt7(one_args);
    EXPECT_EQ(driven.status, one.status) << args[0] << ": " << driven.err;
    EXPECT_EQ(driven.out, one.out) << args[0];
    EXPECT_FALSE(one.out.empty());
    for (const char* shard : {"shard 1/3 done", "shard 2/3 done", "shard 3/3 done"})
      EXPECT_NE(driven.err.find(shard), std::string::npos) << driven.err;
  }
}

TEST(DaskDriver, AWorkerKilledUnderItsShardLeavesTheResultAsItWas) {
  if (!DaskPresent()) GTEST_SKIP() << "python3-distributed is not installed";
  TempFolder folder;
  // The worker that started vt7 is its parent process.
  const std::string vt7 = Wrapper(
      folder, "ps -o args= -p $PPID >" + Quoted(folder.Path("killed")) + "; kill -9 $PPID; exit 3",
      true);
  MakeExecutable(vt7);
  const std::vector<std::string> args = {"concord",  "the", "--sort",      "R1",
                                         "--format", "tsv", SampleCorpus()};
  const TRun driven = RunDriver(vt7, args, folder);
  const TRun one = RunVt7(
      {"concord", "--no-progress", "the", "--sort", "R1", "--format", "tsv", SampleCorpus()});
  EXPECT_EQ(driven.status, 0) << driven.err;
  EXPECT_EQ(driven.out, one.out);
  // It was a Dask worker that died.
  EXPECT_NE(folder.Read("killed").find("python3"), std::string::npos) << folder.Read("killed");
}

TEST(DaskDriver, AShardThatFailsTwiceEndsTheRunWithItsMessage) {
  if (!DaskPresent()) GTEST_SKIP() << "python3-distributed is not installed";
  TempFolder folder;
  const std::string vt7 = Wrapper(folder, "echo 'vt7: the disk is on fire' >&2; exit 2", false);
  MakeExecutable(vt7);
  const TRun driven =
      RunDriver(vt7, {"wordlist", "--out", folder.Path("list"), SampleCorpus()}, folder);
  EXPECT_EQ(driven.status, 2);
  EXPECT_EQ(driven.out, "");
  EXPECT_NE(driven.err.find("failed"), std::string::npos) << driven.err;
  EXPECT_NE(driven.err.find("the disk is on fire"), std::string::npos) << driven.err;
  EXPECT_FALSE(folder.Exists("list"));
}

}  // namespace
}  // namespace vt7_test
