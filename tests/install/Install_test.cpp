// The installed package: cmake --install into a fresh prefix, then a small
// program outside the project built against it, once through
// find_package(VT7) and once through pkg-config, and run; the examples
// built and run against it; and the installed vt7 finds its sample corpus.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "../support/Temp_folder.h"
#include "platform/Image_list.h"
#include "platform/Unicode_strings.h"

namespace {

namespace fs = std::filesystem;

// The flags the project was built with, which the consumer must share.
#if defined(__SANITIZE_ADDRESS__)
constexpr const char* kFlags = "-fsanitize=address,undefined";
#else
// Empty unless the project was built with AddressSanitizer; the same string goes into the
// consumer's CMAKE_CXX_FLAGS and onto its c++ command line.
constexpr const char* kFlags = "";
#endif

// status is the command's exit code, or -1 when popen failed or the shell did not exit normally;
// out holds standard output and standard error together.
struct Result {
  int status;
  std::string out;
};

// Appending 2>&1 puts compiler and cmake errors into out, which the tests print when an assertion
// fails.
Result Shell(const std::string& command) {
  Result r{-1, {}};
  if (FILE* p = popen((command + " 2>&1").c_str(), "r")) {
    char buffer[4096];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) r.out.append(buffer, n);
    const int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  return r;
}

// The install runs once for the whole suite into one shared temporary folder; each test checks
// installed_ first, so a failed install fails each test instead of testing a stale or empty
// prefix.
class Installed : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_ = new vt7_test::TempFolder;
    const Result install =
        Shell("cmake --install '" + std::string(VT7_BINARY_DIR) + "' --prefix '" + Prefix() + "'");
    installed_ = install.status == 0;
    // The install output goes to stderr because no test is running yet to attach it to an
    // assertion message.
    if (!installed_) std::fprintf(stderr, "%s\n", install.out.c_str());
  }
  // root_ is created in SetUpTestSuite and freed here, after the last test.
  static void TearDownTestSuite() { delete root_; }
  // Prefix and Dir name places under root_, so they are valid only between suite setup and
  // teardown.
  static std::string Prefix() { return root_->Path("prefix"); }
  static std::string Dir(const char* name) { return root_->Path(name); }

  static vt7_test::TempFolder* root_;
  static bool installed_;
};

vt7_test::TempFolder* Installed::root_ = nullptr;
bool Installed::installed_ = false;

TEST_F(Installed, ConsumerBuildsWithFindPackage) {
  ASSERT_TRUE(installed_);
  const std::string source = std::string(VT7_SOURCE_DIR) + "/tests/install/consumer";
  const Result configure =
      Shell("cmake -S '" + source + "' -B '" + Dir("cmake_build") + "' -DCMAKE_PREFIX_PATH='" +
            Prefix() + "' -DCMAKE_CXX_FLAGS='" + kFlags + "'");
  ASSERT_EQ(configure.status, 0) << configure.out;
  const Result build = Shell("cmake --build '" + Dir("cmake_build") + "'");
  ASSERT_EQ(build.status, 0) << build.out;
  const Result run = Shell("'" + Dir("cmake_build") + "/consumer'");
  EXPECT_EQ(run.status, 0) << run.out;
  // The output must match exactly, newline included.
  EXPECT_EQ(run.out, "2 hits\n");
}

TEST_F(Installed, ConsumerBuildsWithPkgConfig) {
  ASSERT_TRUE(installed_);
  // Written as a prefix to each command, so only that one command sees this PKG_CONFIG_PATH.
  const std::string pkg = "PKG_CONFIG_PATH='" + Prefix() + "/" + "lib/pkgconfig' ";
  const Result version = Shell(pkg + "pkg-config --modversion vt7-general vt7-styled-listbox");
  ASSERT_EQ(version.status, 0) << version.out;
  // pkg-config prints one version a line, in the order the packages were named.
  EXPECT_EQ(version.out, "7.0.0\n7.0.0\n");
  const std::string binary = Dir("pc_consumer");
  const Result build =
      Shell("c++ -std=c++20 " + std::string(kFlags) + " '" + std::string(VT7_SOURCE_DIR) +
            "/tests/install/consumer/consumer.cpp' -o '" + binary + "' $(" + pkg +
            "pkg-config --cflags --libs vt7-styled-listbox)");
  ASSERT_EQ(build.status, 0) << build.out;
  // LD_LIBRARY_PATH points the loader at the prefix's lib folder for this run only.
  const Result run = Shell("LD_LIBRARY_PATH='" + Prefix() + "/lib' '" + binary + "'");
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.out, "2 hits\n");
}

// The examples, built alone against the installed package, run on the
// installed sample corpus and print what their tests expect.
TEST_F(Installed, ExamplesBuildAndRunAgainstThePackage) {
  ASSERT_TRUE(installed_);
  const std::string source = std::string(VT7_SOURCE_DIR) + "/examples";
  const Result configure =
      Shell("cmake -S '" + source + "' -B '" + Dir("examples") + "' -DCMAKE_PREFIX_PATH='" +
            Prefix() + "' -DCMAKE_CXX_FLAGS='" + kFlags + "'");
  ASSERT_EQ(configure.status, 0) << configure.out;
  const Result build = Shell("cmake --build '" + Dir("examples") + "'");
  ASSERT_EQ(build.status, 0) << build.out;
  const Result run = Shell("cd '" + Dir("examples") + "' && ctest --output-on-failure");
  EXPECT_EQ(run.status, 0) << run.out;
  // The exit status alone would pass if fewer tests were found; the summary line pins the count at
  // 4.
  EXPECT_NE(run.out.find("100% tests passed, 0 tests failed out of 4"), std::string::npos)
      << run.out;
}

TEST_F(Installed, HostFindsItsSampleCorpus) {
  ASSERT_TRUE(installed_);
  // Runs the installed binary from bin/, so the corpus must be found relative to the installed
  // layout.
  const Result run = Shell("'" + Prefix() + "/bin/vt7' concord --count river --no-progress");
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("total\t14\n"), std::string::npos) << run.out;
}

// The nine icon lists lie in share/vt7, where a program in bin/ looks.
TEST_F(Installed, IconListsBesideTheSampleCorpus) {
  ASSERT_TRUE(installed_);
  // -1 means no list has been read yet; the first list sets the count and each later size must
  // match it.
  int32_t count = -1;
  for (int32_t size : {16, 20, 24, 32, 40, 48, 64, 96, 128}) {
    Platform::TImageList list(size, size);
    std::vector<std::u16string> problems;
    const std::string file = Prefix() + "/share/vt7/ImageListMain" + std::to_string(size) + ".res";
    ASSERT_TRUE(list.LoadFromResFile(Platform::FromUtf8(file), &problems)) << file;
    EXPECT_TRUE(problems.empty()) << file;
    if (count < 0) count = list.Count();
    EXPECT_EQ(list.Count(), count) << file;
  }
  EXPECT_GT(count, 0);
}

}  // namespace
