// vt7 plot: the ticks of each text against the word numbers vt7 concord
// gives (and, for a generated corpus, the places the hits were put), the
// counts, and Gries's DP against a computation of its own here, on the
// sample corpus and on 500 generated texts; the orders, the pictures and
// the errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <regex>
#include <set>

#include "Vt7_runner.h"
#include "platform/Bitmap.h"

namespace vt7_test {
namespace {

// The plot's geometry, as the picture promises it: bars from x = 230, the
// longest text 560 pixels long.
constexpr int kBarLeft = 230;
constexpr int kBarWidth = 560;

struct TPlotted {
  std::string name;
  long long words = 0, hits = 0;
  std::string dp;
  std::vector<int> ticks;  // x of each tick
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The texts of an HTML plot, in the order shown.
std::vector<TPlotted> ReadPlot(const std::string& html) {
  std::vector<TPlotted> texts;
  const std::regex group(
      "<g class=\"text\" data-name=\"([^\"]*)\" data-words=\"(\\d+)\" data-hits=\"(\\d+)\" "
      "data-dp=\"([^\"]*)\">(.*?)</g>");
  const std::regex tick("M(\\d+)\\.5 \\d+v16");
  for (std::sregex_iterator it(html.begin(), html.end(), group), end; it != end; ++it) {
    TPlotted t{(*it)[1], std::stoll((*it)[2]), std::stoll((*it)[3]), (*it)[4], {}};
    const std::string inside = (*it)[5];
    const size_t path = inside.find("<path class=\"ticks\" d=\"");
    if (path != std::string::npos) {
      const std::string d = inside.substr(path, inside.find("\"/>", path) - path);
      for (std::sregex_iterator m(d.begin(), d.end(), tick); m != std::sregex_iterator(); ++m)
        t.ticks.push_back(std::stoi((*m)[1]));
    }
    texts.push_back(t);
  }
  return texts;
}

// Hits' word numbers by file, from vt7 concord's TSV lines.
std::map<std::string, std::vector<long long>> WordNumbers(const std::vector<std::string>& args) {
  std::vector<std::string> command = {"concord"};
  command.insert(command.end(), args.begin(), args.end());
  command.insert(command.end(), {"--format", "tsv"});
  std::map<std::string, std::vector<long long>> numbers;
  const std::vector<std::string> lines = Lines(RunVt7(command).out);
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> f = Fields(lines[i]);
    numbers[f[0]].push_back(std::stoll(f[4]));
  }
  return numbers;
}

// Gries's DP over ten equal parts, each word counted into its part one by
// one.
double Dp(const std::vector<long long>& hits, long long words) {
  const long long parts = std::min<long long>(10, words);
  std::vector<double> size(static_cast<size_t>(parts)), found(static_cast<size_t>(parts));
  for (long long w = 1; w <= words; ++w) size[size_t((w - 1) * parts / words)] += 1;
  for (long long w : hits) found[size_t((w - 1) * parts / words)] += 1;
  double sum = 0;
  for (long long j = 0; j < parts; ++j)
    sum += std::abs(found[size_t(j)] / double(hits.size()) - size[size_t(j)] / double(words));
  return sum / 2;
}

// Checks each plotted text against the hits' word numbers; returns the
// longest text's words.
void CheckPlot(const std::vector<TPlotted>& plotted,
               const std::map<std::string, std::vector<long long>>& numbers) {
  long long longest = 1;
  for (const TPlotted& t : plotted) longest = std::max(longest, t.words);
  for (const TPlotted& t : plotted) {
    const auto found = numbers.find(t.name);
    const std::vector<long long> hits =
        found == numbers.end() ? std::vector<long long>() : found->second;
    EXPECT_EQ(t.hits, (long long)hits.size()) << t.name;
    const long long bar =
        t.words > 0 ? std::max(1LL, std::llround(double(kBarWidth) * t.words / longest)) : 0;
    std::set<int> expected;
    for (long long w : hits) {
      ASSERT_GE(w, 1) << t.name;
      ASSERT_LE(w, t.words) << t.name;
      expected.insert(kBarLeft + int((w - 1) * bar / t.words));
    }
    EXPECT_EQ(std::vector<int>(expected.begin(), expected.end()), t.ticks) << t.name;
    if (hits.empty()) {
      EXPECT_EQ(t.dp, "") << t.name;
    } else {
      EXPECT_NEAR(std::stod(t.dp), Dp(hits, t.words), 1e-6) << t.name;
    }
  }
}

TEST(Plot, SampleCorpus) {
  TempFolder folder;
  const std::string page = folder.Path("river.html");
  const TRun run = RunVt7({"plot", "river/the", "--out", page});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "vt7: wrote " + page + "\n");
  const std::vector<TPlotted> plotted = ReadPlot(ReadFile(page));
  ASSERT_EQ(plotted.size(), 15u);
  CheckPlot(plotted, WordNumbers({"river/the"}));
  // The texts' words add up to the corpus's.
  long long words = 0;
  for (const TPlotted& t : plotted) words += t.words;
  const std::string counted = RunVt7({"concord", "river/the", "--count"}).err;
  EXPECT_NE(counted.find(" " + std::to_string(words) + " words"), std::string::npos) << counted;
}

// 500 texts of known lengths with the search word at known places: the
// word numbers, the ticks (one per pixel column in crowded texts), the
// counts, DP and the orders.
TEST(Plot, FiveHundredGeneratedTexts) {
  TempFolder folder;
  std::mt19937 random(7);
  std::map<std::string, std::vector<long long>> placed;
  std::map<std::string, long long> lengths;
  for (int i = 1; i <= 500; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "text%03d.txt", i);
    const long long words = 5 + static_cast<long long>(random() % 4000);
    // Some texts crowd their hits into a stretch, some have none.
    const int kind = int(random() % 4);
    std::string text;
    for (long long w = 1; w <= words; ++w) {
      const bool hit = kind == 0   ? false
                       : kind == 1 ? random() % 50 == 0
                       : kind == 2 ? (w > words / 3 && w < words / 2 && random() % 3 == 0)
                                   : random() % 4 == 0;
      if (hit) placed[name].push_back(w);
      text += hit ? "ferry" : "w" + std::to_string(w % 97);
      text += w % 13 == 0 ? ".\n" : " ";
    }
    folder.Write(std::string("corpus/") + name, text);
    lengths[name] = words;
  }
  const std::string corpus = folder.Path("corpus");
  const std::map<std::string, std::vector<long long>> numbers = WordNumbers({"ferry", corpus});
  const std::string page = folder.Path("ferry.html");
  ASSERT_EQ(RunVt7({"plot", "ferry", corpus, "--out", page}).status, 0);
  const std::vector<TPlotted> plotted = ReadPlot(ReadFile(page));
  ASSERT_EQ(plotted.size(), 500u);
  // The TSV word numbers are where the hits were put.
  for (const auto& [name, hits] : placed) EXPECT_EQ(numbers.at(corpus + "/" + name), hits) << name;
  size_t crowded = 0;
  for (size_t i = 0; i < plotted.size(); ++i) {
    const std::string name = plotted[i].name.substr(corpus.size() + 1);
    EXPECT_EQ(plotted[i].words, lengths[name]) << name;
    crowded += plotted[i].ticks.size() < placed[name].size();
  }
  EXPECT_GT(crowded, 50u);  // many texts have more hits than pixel columns
  CheckPlot(plotted, numbers);

  // Orders: most hits, most hits per 1,000 words, name; ties as read.
  const struct {
    const char* order;
    std::function<bool(const TPlotted&, const TPlotted&)> before;
  } orders[] = {
      {"hits", [](const TPlotted& a, const TPlotted& b) { return a.hits > b.hits; }},
      {"density",
       [](const TPlotted& a, const TPlotted& b) {
         return double(a.hits) / double(a.words) > double(b.hits) / double(b.words);
       }},
      {"name", [](const TPlotted& a, const TPlotted& b) { return a.name < b.name; }},
  };
  for (const auto& o : orders) {
    const std::string sorted = folder.Path(std::string(o.order) + ".html");
    ASSERT_EQ(RunVt7({"plot", "ferry", corpus, "--sort", o.order, "--out", sorted}).status, 0);
    std::vector<TPlotted> expected = plotted;
    std::stable_sort(expected.begin(), expected.end(), o.before);
    std::vector<std::string> got, want;
    for (const TPlotted& t : ReadPlot(ReadFile(sorted))) got.push_back(t.name);
    for (const TPlotted& t : expected) want.push_back(t.name);
    EXPECT_EQ(got, want) << o.order;
  }

  // The PNG pages (200 texts each) show the same ticks: in each text's row,
  // the tick colour exactly in the tick columns.
  const std::string png = folder.Path("ferry.png");
  const TRun pictures = RunVt7({"plot", "ferry", corpus, "--out", png});
  ASSERT_EQ(pictures.status, 0);
  EXPECT_EQ(pictures.err, "vt7: wrote " + folder.Path("ferry-001.png") + "\nvt7: wrote " +
                              folder.Path("ferry-002.png") + "\nvt7: wrote " +
                              folder.Path("ferry-003.png") + "\n");
  for (int page = 0; page < 3; ++page) {
    Platform::TBitmap image;
    ASSERT_TRUE(image.LoadFromPng(ReadFile(folder.Path("ferry-00" + std::to_string(page + 1) +
                                                       ".png"))));
    const int rows = page < 2 ? 200 : 100;
    ASSERT_EQ(image.Height(), 50 + 22 + 20 * rows + 8);
    for (int row = 0; row < rows; row += 3) {
      const TPlotted& text = plotted[size_t(page * 200 + row)];
      const int y = 50 + 22 + 20 * row + 3;  // above the bar
      std::vector<int> blue;
      for (int x = kBarLeft - 2; x < kBarLeft + kBarWidth + 2; ++x)
        if (Platform::ColourOfPixel(image.Pixel(x, y)) == 0xFF0000) blue.push_back(x);
      EXPECT_EQ(blue, text.ticks) << text.name;
    }
  }
}

TEST(Plot, PicturesAndErrors) {
  TempFolder folder;
  for (const char* name : {"p.svg", "p.png", "p.html", "p.picture"}) {
    const std::string out = folder.Path(name);
    const TRun run = RunVt7({"plot", "river", "--out", out});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string bytes = ReadFile(out);
    const std::string ext = std::filesystem::path(out).extension();
    if (ext == ".png")
      EXPECT_EQ(bytes.substr(1, 3), "PNG");
    else if (ext == ".html")
      EXPECT_NE(bytes.find("<svg xmlns="), std::string::npos);
    else
      EXPECT_NE(bytes.find("<svg"), std::string::npos) << name;  // svg by default
  }
  EXPECT_EQ(RunVt7({"plot", "river", "--format", "png", "--out", folder.Path("x.svg")}).status, 0);
  EXPECT_EQ(ReadFile(folder.Path("x.svg")).substr(1, 3), "PNG");
  const struct {
    std::vector<std::string> args;
    const char* says;
  } errors[] = {
      {{"plot", "river"}, "plot needs a search word and --out FILE"},
      {{"plot", "--out", "x.svg"}, "plot needs a search word and --out FILE"},
      {{"plot", "river", "--out", "x.tsv", "--format", "tsv"}, "plot writes svg, png or html"},
      {{"plot", "river", "--out", "x.svg", "--sort", "freq"}, "--sort: bad value \"freq\""},
      {{"plot", "river", "--out", "x.svg", "--width", "80"}, "plot does not take --width"},
  };
  for (const auto& e : errors) {
    const TRun run = RunVt7(e.args);
    EXPECT_EQ(run.status, 2) << e.says;
    EXPECT_NE(run.err.find(e.says), std::string::npos) << run.err;
  }
  // Nothing found: status 1, and the plot shows the texts without ticks.
  const std::string none = folder.Path("none.html");
  EXPECT_EQ(RunVt7({"plot", "zzzzqx", "--out", none}).status, 1);
  for (const TPlotted& t : ReadPlot(ReadFile(none))) EXPECT_TRUE(t.ticks.empty()) << t.name;
}

}  // namespace
}  // namespace vt7_test
