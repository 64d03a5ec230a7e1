// The painted outputs of vt7 concord: an HTML page opened in headless
// Chromium, whose rendered page must show every hit, and PNG and SVG
// pictures of the same lines.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

#include "Browser.h"
#include "Vt7_runner.h"

namespace vt7_test {
namespace {

// Runs a program (not vt7) and returns its standard output.
std::string RunProgram(const std::vector<std::string>& argv, int& status) {
  // Each argument is wrapped in single quotes so the shell passes paths with spaces as one word;
  // standard error is thrown away, so only standard output comes back.
  std::string command;
  for (const std::string& a : argv) command += "'" + a + "' ";
  command += "2>/dev/null";
  std::string out;
  // If popen fails, status keeps the caller's value and the output is empty.
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[65536];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    // pclose gives the raw wait status, which is 0 only when the program exited with code 0.
    status = pclose(p);
  }
  return out;
}

// Collects the text of every span whose class is exactly kind, with no tags inside it; spans
// holding only spaces and punctuation are skipped, so <span class="hit">river</span> gives "river"
// and <span class="context"> , </span> gives nothing.
std::vector<std::string> HitSpans(const std::string& dom, const std::string& kind) {
  std::vector<std::string> words;
  const std::regex span("<span class=\"" + kind + "\"[^>]*>([^<]*)</span>");
  for (std::sregex_iterator it(dom.begin(), dom.end(), span), end; it != end; ++it) {
    const std::string word = (*it)[1];
    if (word.find_first_not_of(" ,.;:!?") != std::string::npos) words.push_back(word);
  }
  return words;
}

TEST(Painted, HtmlPageShowsEveryHitInChromium) {
  // An empty result means no browser was found, and the test is skipped rather than failed.
  const std::string chromium = FindChromium();
  if (chromium.empty()) GTEST_SKIP() << "chromium cannot be found (scripts/bootstrap installs it)";
  TempFolder folder;
  const std::string page = folder.Path("conc.html");
  const std::vector<std::string> search = {"concord", "river/הנהר/река", "--context",
                                           "the",     "--horizon",       "1,0"};
  // The same search runs twice: once writing the HTML page, and once with --count, whose last line
  // must be the total.
  std::vector<std::string> args = search;
  args.insert(args.end(), {"--format", "html", "--out", page});
  const TRun run = RunVt7(args);
  ASSERT_EQ(run.status, 0) << run.err;
  args = search;
  args.push_back("--count");
  const std::string total = Lines(RunVt7(args).out).back();
  ASSERT_EQ(total, "total\t12");  // of 14: "a river", "upper river"
  int status = 0;
  // A fresh profile folder inside the temporary folder keeps the run apart from any user profile;
  // --dump-dom prints the page after Chromium has run it, so the checks see the rendered page, not
  // the file as written.
  const std::string dom = RunProgram(
      {chromium, "--headless", "--no-sandbox", "--disable-gpu", "--disable-background-networking",
       "--disable-component-update", "--disable-sync", "--no-first-run",
       "--user-data-dir=" + folder.Path("profile"), "--dump-dom", "file://" + page},
      status);
  ASSERT_EQ(status, 0);
  // The rows container proves the page was rendered; the first 500 characters are shown if it is
  // missing.
  ASSERT_NE(dom.find("<div id=\"rows\""), std::string::npos) << dom.substr(0, 500);
  EXPECT_NE(dom.find("vt7 concordance of"), std::string::npos);
  // "the" right before the hit: English hits only, each with its context word.
  const std::vector<std::string> hits = HitSpans(dom, "hit");
  // The painted hits must match the 12 that --count reported.
  EXPECT_EQ(hits.size(), 12u);
  for (const std::string& hit : hits) EXPECT_TRUE(hit == "river" || hit == "River") << hit;
  const std::vector<std::string> context = HitSpans(dom, "context");
  // Every hit has exactly one context span beside it.
  EXPECT_EQ(context.size(), hits.size());
}

TEST(Painted, LabelsKeepTheirNumbersBesideLongFileNames) {
  TempFolder folder;
  const struct {
    std::string name;
    std::string shown;  // the file name as the label shows it
  } cases[] = {
      {"short.txt", "short.txt"},
      {"a_file_name_far_too_long_for_the_label_column_of_a_painted_line.txt",
       "a_file_name_far_too_long_for_the_label_column_of_a_painted_line.txt"},
  };
  for (const auto& c : cases) {
    const std::string text = folder.Write(c.name, "One river.\n\nTwo rivers meet the river.\n");
    // Both cases write the same page path; each run overwrites it before that case reads it.
    const std::string page = folder.Path("conc.html");
    const TRun run = RunVt7({"concord", "river", "--format", "html", "--out", page, text});
    ASSERT_EQ(run.status, 0) << run.err;
    std::ifstream in(page);
    const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Each label is looked for as a whole element text between > and <, so a number cut off by the
    // name would not match.
    for (const char* numbers : {">s1 p1<", ">s2 p2<"})
      EXPECT_NE(html.find(numbers), std::string::npos) << c.name << " " << numbers;
    EXPECT_NE(html.find(">" + c.shown + "<"), std::string::npos) << c.name;
  }
}

TEST(Painted, PngAndSvgPictures) {
  TempFolder folder;
  for (const std::string format : {"png", "svg"}) {
    const std::string out = folder.Path("conc." + format);
    const TRun run = RunVt7({"concord", "river*/הנהר/نهر*", "--format", format, "--out", out});
    ASSERT_EQ(run.status, 0) << run.err;
    // vt7 reports each picture it writes on standard error.
    EXPECT_NE(run.err.find("wrote " + out), std::string::npos) << run.err;
    ASSERT_TRUE(std::filesystem::exists(out));
    // More than 10000 bytes shows that lines were actually drawn, not just an empty image written.
    EXPECT_GT(std::filesystem::file_size(out), 10000u) << format;
  }
  // A picture needs a file to go to.
  EXPECT_EQ(RunVt7({"concord", "river", "--format", "png"}).status, 2);
}

// The width and height a PNG file's header gives.
std::pair<uint32_t, uint32_t> PngSize(const std::string& path) {
  // A PNG file starts with an 8-byte signature, then the IHDR chunk's length and type (4 bytes
  // each), so width is at byte 16 and height at byte 20; a file too short leaves zeros and gives
  // (0, 0).
  std::ifstream in(path, std::ios::binary);
  unsigned char header[24] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  // Reads four bytes high byte first: 00 00 04 4C gives 1100.
  auto big_endian = [&](int at) {
    return uint32_t(header[at]) << 24 | uint32_t(header[at + 1]) << 16 |
           uint32_t(header[at + 2]) << 8 | header[at + 3];
  };
  return {big_endian(16), big_endian(20)};
}

// More lines than one PNG image holds (1000) go on numbered pages; each
// file said to be written is there, and nothing else.
TEST(Painted, TallPicturesAsNumberedPages) {
  TempFolder folder;
  std::string text;
  // Each line holds one "the", so 1001 hits are one more than a page holds.
  for (int k = 0; k < 1001; ++k) text += "Here the cat number " + std::to_string(k) + " sat.\n";
  const std::string file = folder.Write("cats.txt", text);
  // A separate output folder lets the directory count below see only the pictures.
  TempFolder out;
  const TRun run =
      RunVt7({"concord", "the", "--format", "png", "--out", out.Path("the.png"), file});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "vt7: wrote " + out.Path("the-001.png") + "\nvt7: wrote " +
                         out.Path("the-002.png") + "\n");
  size_t files = 0;
  // Two files means only the numbered pages exist and no the.png was left beside them.
  for (const auto& entry : std::filesystem::directory_iterator(out.Path()))
    files += !entry.is_directory();
  EXPECT_EQ(files, 2u);
  // The heights fit 24 pixels per line plus 34: 34 + 1000 × 24 = 24034, and 34 + 1 × 24 = 58.
  EXPECT_EQ(PngSize(out.Path("the-001.png")), std::make_pair(uint32_t(1100), uint32_t(24034)));
  EXPECT_EQ(PngSize(out.Path("the-002.png")), std::make_pair(uint32_t(1100), uint32_t(58)));
}

}  // namespace
}  // namespace vt7_test
