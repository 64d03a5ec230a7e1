// The concordance as a web page, opened in headless Chromium and used as a
// person would: what the page shows against vt7's own TSV lines, the hit
// column in English, Arabic and Hebrew lines, sorting by a header click
// against vt7 concord --sort, the filter, a line's sentence, keys, copying,
// and the page without its script.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "Browser.h"
#include "Vt7_runner.h"

namespace vt7_test {
namespace {

const std::string kSearch = "river/הנהר/النهر";

// A page line as the tests compare it: file|numbers|left|hit|right.
std::vector<std::string> TsvLines(const std::vector<std::string>& args) {
  std::vector<std::string> command = args;
  command.insert(command.end(), {"--format", "tsv"});
  const TRun run = RunVt7(command);
  std::vector<std::string> lines;
  const std::vector<std::string> rows = Lines(run.out);
  for (size_t i = 1; i < rows.size(); ++i) {
    const std::vector<std::string> f = Fields(rows[i]);
    std::string numbers = "s" + f[5] + " p" + f[7];
    if (f[8] != "0") numbers += " h" + f[8];
    if (f[9] != "0") numbers += " \xC2\xA7" + f[9];
    lines.push_back(f[0] + "|" + numbers + "|" + f[10] + "|" + f[11] + "|" + f[12]);
  }
  return lines;
}

constexpr const char* kShownRows = R"(
[...document.querySelectorAll('#rows .row')].filter(r => !r.hidden).map(r =>
  [r.querySelector('.file').title, r.querySelector('.pos').textContent,
   r.querySelector('.left').textContent, r.querySelector('.hit').textContent,
   r.querySelector('.right').textContent].join('|')).join('\n'))";

std::vector<std::string> ShownRows(TBrowser& browser) {
  return Lines(browser.Evaluate(kShownRows));
}

class HtmlPage : public ::testing::Test {
 protected:
  // Writes the page of a concordance and opens it.
  std::unique_ptr<TBrowser> Open(std::vector<std::string> args, int width = 1200) {
    const std::string page = folder_.Path("page" + std::to_string(++pages_) + ".html");
    args.insert(args.end(), {"--format", "html", "--out", page});
    const TRun run = RunVt7(args);
    EXPECT_EQ(run.status, 0) << run.err;
    return OpenFile(page, width);
  }
  std::unique_ptr<TBrowser> OpenFile(const std::string& page, int width = 1200) {
    auto browser = std::make_unique<TBrowser>(
        "file://" + page, folder_.Path("profile" + std::to_string(pages_)), width, 800);
    return browser;
  }
  // The centre of the element a selector finds, in the viewport.
  std::pair<double, double> Centre(TBrowser& browser, const std::string& selector) {
    const std::string at = browser.Evaluate(
        "(() => { const e = document.querySelector(" + JsonQuoted(selector) +
        "); e.scrollIntoView({block: 'center'}); const r = e.getBoundingClientRect();"
        " return (r.left + r.width / 2) + ' ' + (r.top + r.height / 2); })()");
    const size_t space = at.find(' ');
    return {std::stod(at.substr(0, space)), std::stod(at.substr(space + 1))};
  }
  bool SkipWithoutChromium() { return FindChromium().empty(); }

  TempFolder folder_;
  int pages_ = 0;
};

#define SKIP_WITHOUT_CHROMIUM() \
  if (SkipWithoutChromium())    \
  GTEST_SKIP() << "chromium cannot be found (scripts/bootstrap installs it)"

TEST_F(HtmlPage, ShowsEveryHitOnceInOrderWithItsColumns) {
  SKIP_WITHOUT_CHROMIUM();
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"concord", kSearch},
        std::vector<std::string>{"concord", "the", "--context", "river"},
        std::vector<std::string>{"concord", "the", "--sort", "L2,-R1"}}) {
    auto browser = Open(args);
    ASSERT_TRUE(browser->Ready()) << browser->Problem();
    const std::vector<std::string> expected = TsvLines(args);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(ShownRows(*browser), expected) << args[1];
    // One hit cell a row, and no other element called a hit.
    EXPECT_EQ(browser->Evaluate("String(document.querySelectorAll('.hit').length)"),
              std::to_string(expected.size() + 1));  // and the header's
    EXPECT_EQ(browser->Evaluate("String(document.querySelectorAll('#rows .row .hit').length)"),
              std::to_string(expected.size()));
    // Classes carry the colours: no element has a style of its own.
    EXPECT_EQ(browser->Evaluate("String(document.querySelectorAll('[style]').length)"), "0");
  }
  // A context word found is marked in its context.
  auto browser = Open({"concord", "the", "--context", "river", "--horizon", "0,1"});
  ASSERT_TRUE(browser->Ready()) << browser->Problem();
  const std::vector<std::string> contexts = Lines(
      browser->Evaluate("[...document.querySelectorAll('#rows .row')].map(r => "
                        "r.querySelector('.right .context')?.textContent ?? '-').join('\\n')"));
  ASSERT_FALSE(contexts.empty());
  for (const std::string& word : contexts) EXPECT_TRUE(word == "river" || word == "River") << word;
}

// Every hit cell starts at one x, and each line's text meets the hit on the
// side it comes from: left-to-right lines end their left context at the
// hit's left edge, right-to-left lines at its right edge.
TEST_F(HtmlPage, HitCellsShareOneColumnInEveryDirection) {
  SKIP_WITHOUT_CHROMIUM();
  for (const int width : {1200, 640}) {
    auto browser = Open({"concord", kSearch}, width);
    ASSERT_TRUE(browser->Ready()) << browser->Problem();
    const std::vector<std::string> rows = Lines(browser->Evaluate(R"(
      [...document.querySelectorAll('#rows .row')].map(r => {
        const hit = r.querySelector('.hit').getBoundingClientRect();
        const text = document.createRange();
        text.selectNodeContents(r.querySelector('.hit'));
        const word = text.getBoundingClientRect();
        const left = r.querySelector('.left > span').getBoundingClientRect();
        const rtl = r.querySelector('.line').dir === 'rtl';
        return [r.querySelector('.line').dir, hit.left,
                rtl ? hit.right - word.right : word.left - hit.left,
                rtl ? left.left - hit.right : hit.left - left.right,
                r.querySelector('.hit').textContent].join(' ');
      }).join('\n'))"));
    ASSERT_EQ(rows.size(), 22u) << width;
    std::map<std::string, int> directions;
    double first_x = -1;
    for (const std::string& row : rows) {
      std::istringstream in(row);
      std::string dir, hit;
      double x = 0, word_gap = 0, context_gap = 0;
      in >> dir >> x >> word_gap >> context_gap >> hit;
      ++directions[dir];
      if (first_x < 0) first_x = x;
      EXPECT_NEAR(x, first_x, 1.0) << width << " " << row;
      EXPECT_NEAR(word_gap, 0, 1.0) << width << " " << row;
      EXPECT_NEAR(context_gap, 0, 1.0) << width << " " << row;
      EXPECT_EQ(dir, hit == "river" || hit == "River" ? "ltr" : "rtl") << row;
    }
    EXPECT_EQ(directions["ltr"], 14);
    EXPECT_EQ(directions["rtl"], 8);  // four Arabic, four Hebrew
  }
}

TEST_F(HtmlPage, HeaderClicksAndKeysSortAsVt7Does) {
  SKIP_WITHOUT_CHROMIUM();
  auto browser = Open({"concord", "the"});
  ASSERT_TRUE(browser->Ready()) << browser->Problem();
  const std::vector<std::string> as_written = ShownRows(*browser);
  EXPECT_EQ(as_written, TsvLines({"concord", "the"}));
  const struct {
    const char* button;
    bool keyboard;
    const char* sort;
  } cases[] = {
      {"R1", false, "R1"},         {"R1", false, "-R1"}, {"R1", false, "R1"},
      {"L1", true, "L1"},          {"L1", true, "-L1"},  {"Hit", false, "hit"},
      {"L3", false, "L3"},         {"R3", true, "R3"},   {"Position", false, "pos"},
      {"Position", false, "-pos"},
  };
  for (const auto& c : cases) {
    const std::string find =
        "[...document.querySelectorAll('.head button')].find(b => "
        "b.textContent === " +
        JsonQuoted(c.button) + ")";
    if (c.keyboard) {
      browser->Evaluate("(" + find + ").focus(), ''");
      browser->Key("Enter", "Enter", 13);
    } else {
      const std::string at = browser->Evaluate("(() => { const r = (" + find +
                                               ").getBoundingClientRect(); return (r.left + "
                                               "r.width / 2) + ' ' + (r.top + r.height / 2); })()");
      const size_t space = at.find(' ');
      ASSERT_NE(space, std::string::npos) << at;
      browser->Click(std::stod(at.substr(0, space)), std::stod(at.substr(space + 1)));
    }
    EXPECT_EQ(ShownRows(*browser), TsvLines({"concord", "the", "--sort", c.sort}))
        << c.button << " as --sort " << c.sort;
  }
}

// A saved concordance keeps only its lines: its page sorts on the words
// they hold, as vt7 show --sort does.
TEST_F(HtmlPage, SavedConcordanceSortsAsShowDoes) {
  SKIP_WITHOUT_CHROMIUM();
  const std::string saved = folder_.Path("the.cnc");
  ASSERT_EQ(RunVt7({"concord", "the", "--save", saved, "--format", "tsv"}).status, 0);
  auto browser = Open({"show", saved});
  ASSERT_TRUE(browser->Ready()) << browser->Problem();
  EXPECT_EQ(ShownRows(*browser), TsvLines({"show", saved}));
  for (const char* sort : {"R2", "-R2"}) {
    const auto [x, y] = Centre(*browser, ".head button[data-key='5']");
    browser->Click(x, y);
    EXPECT_EQ(ShownRows(*browser), TsvLines({"show", saved, "--sort", sort})) << sort;
  }
}

TEST_F(HtmlPage, FilterHidesAndShowsLines) {
  SKIP_WITHOUT_CHROMIUM();
  auto browser = Open({"concord", "the"});
  ASSERT_TRUE(browser->Ready()) << browser->Problem();
  const std::vector<std::string> all = TsvLines({"concord", "the"});
  auto lower = [](std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  browser->Evaluate("document.getElementById('filter').focus(), ''");
  std::string typed;
  for (const std::string more : {"h", "a", "r", "b", "our"}) {
    browser->Type(more);
    typed += more;
    browser->Evaluate("new Promise(r => setTimeout(() => r(''), 50))");
    std::vector<std::string> expected;
    for (const std::string& line : all) {
      const std::vector<std::string> parts = [&] {
        std::vector<std::string> p;
        size_t start = 0;
        for (size_t bar; (bar = line.find('|', start)) != std::string::npos; start = bar + 1)
          p.push_back(line.substr(start, bar - start));
        p.push_back(line.substr(start));
        return p;
      }();
      if (lower(parts[2] + parts[3] + parts[4]).find(typed) != std::string::npos)
        expected.push_back(line);
    }
    EXPECT_EQ(ShownRows(*browser), expected) << typed;
    EXPECT_EQ(browser->Evaluate("document.getElementById('shown').value"),
              std::to_string(expected.size()) + " of " + std::to_string(all.size()) + " lines");
  }
  for (int i = 0; i < 7; ++i) browser->Key("Backspace", "Backspace", 8);
  browser->Evaluate("new Promise(r => setTimeout(() => r(''), 50))");
  EXPECT_EQ(ShownRows(*browser), all);
}

// A click or Enter opens a line's sentence: the sentence of the sentence
// list with the same number, the hit marked; arrow keys move between lines.
TEST_F(HtmlPage, LinesOpenTheirSentences) {
  SKIP_WITHOUT_CHROMIUM();
  const std::string text = SampleCorpus() + "/english.txt";
  auto page = Open({"concord", "river", text});
  ASSERT_TRUE(page->Ready()) << page->Problem();
  std::map<std::string, std::string> sentences;  // by number
  for (const std::string& row : Lines(RunVt7({"sentences", "--format", "tsv", text}).out)) {
    const std::vector<std::string> f = Fields(row);
    if (f.size() >= 4) sentences["s" + f[2]] = f[3];
  }
  auto open_sentences = [&] {
    return Lines(page->Evaluate(
        "[...document.querySelectorAll('#rows .row')].filter(r => "
        "r.querySelector('.sentence:not([hidden])')).map(r => r.querySelector('.pos').textContent "
        "+ '|' + r.querySelector('.sentence').textContent.trim() + '|' + "
        "r.querySelector('.sentence mark').textContent).join('\\n')"));
  };
  EXPECT_TRUE(open_sentences().empty());
  const auto [x, y] = Centre(*page, "#rows .row:nth-child(2) .right");
  page->Click(x, y);
  std::vector<std::string> open = open_sentences();
  ASSERT_EQ(open.size(), 1u);
  const std::string numbers = open[0].substr(0, open[0].find(' '));
  EXPECT_EQ(open[0], Lines(page->Evaluate("document.querySelector('#rows .row:nth-child(2) "
                                          ".pos').textContent"))[0] +
                         "|" + sentences[numbers] + "|river");
  // The clicked line has the focus; Down and Enter open the next one, Enter
  // again closes it.
  page->Key("ArrowDown", "ArrowDown", 40);
  page->Key("Enter", "Enter", 13);
  open = open_sentences();
  ASSERT_EQ(open.size(), 2u);
  for (const std::string& line : open) {
    const std::string n = line.substr(0, line.find(' '));
    EXPECT_EQ(line.substr(line.find('|')), "|" + sentences[n] + "|river") << line;
  }
  page->Key("Enter", "Enter", 13);
  EXPECT_EQ(open_sentences().size(), 1u);
  EXPECT_EQ(page->Evaluate("document.activeElement.getAttribute('aria-expanded')"), "false");
  // Every line, whether its sentence is longer or shorter than the context
  // on each side: the row carries only what the line does not show.
  page->Evaluate(
      "document.querySelectorAll('#rows .row:not([aria-expanded=true])').forEach(r => "
      "r.querySelector('.hit').click()), ''");
  open = open_sentences();
  ASSERT_EQ(
      open.size(),
      size_t(std::stoi(page->Evaluate("String(document.querySelectorAll('#rows .row').length)"))));
  for (const std::string& line : open) {
    const size_t bar = line.find('|');
    const std::string n = line.substr(0, line.find(' '));
    EXPECT_EQ(line.substr(bar, line.rfind('|') + 1 - bar), "|" + sentences[n] + "|") << line;
  }
  EXPECT_EQ(page->Evaluate("String(document.querySelectorAll('[data-sn]').length > 0 && "
                           "document.querySelectorAll('[data-an]').length > 0 && "
                           "document.querySelectorAll('[data-s]').length > 0 && "
                           "document.querySelectorAll('[data-a]').length > 0)"),
            "true");
}

// Selecting everything and copying gives the lines, each whole, in reading
// order: file, numbers, then the line's text as it reads.
TEST_F(HtmlPage, SelectAllAndCopyGivesLinesInReadingOrder) {
  SKIP_WITHOUT_CHROMIUM();
  auto browser = Open({"concord", kSearch});
  ASSERT_TRUE(browser->Ready()) << browser->Problem();
  browser->Key("a", "KeyA", 65, "selectAll");
  browser->Key("c", "KeyC", 67, "copy");
  // The copy is pasted into a text box the test adds.
  browser->Evaluate(
      "(() => { const t = document.createElement('textarea'); t.id = 'pasted'; "
      "document.body.prepend(t); t.focus(); return ''; })()");
  browser->Key("v", "KeyV", 86, "paste");
  const std::vector<std::string> pasted =
      Lines(browser->Evaluate("document.getElementById('pasted').value"));
  std::vector<std::string> expected;
  for (const std::string& line : TsvLines({"concord", kSearch})) {
    std::vector<std::string> p;
    size_t start = 0;
    for (size_t bar; (bar = line.find('|', start)) != std::string::npos; start = bar + 1)
      p.push_back(line.substr(start, bar - start));
    p.push_back(line.substr(start));
    const std::string file = p[0].substr(p[0].find_last_of('/') + 1);
    expected.push_back(file + " " + p[1] + " " + p[2] + p[3] + p[4]);
  }
  std::vector<std::string> lines;
  for (const std::string& line : pasted)
    if (std::find(expected.begin(), expected.end(), line) != expected.end()) lines.push_back(line);
  EXPECT_EQ(lines, expected) << browser->Evaluate("document.getElementById('pasted').value");
}

// Without its script the page is the lines as vt7 sorted them, the hits
// in their column; the filter box, which needs the script, is not shown.
TEST_F(HtmlPage, WorksWithoutItsScript) {
  SKIP_WITHOUT_CHROMIUM();
  const std::string page = folder_.Path("sorted.html");
  const std::vector<std::string> args = {"concord", kSearch, "--sort", "R1"};
  std::vector<std::string> command = args;
  command.insert(command.end(), {"--format", "html", "--out", page});
  ASSERT_EQ(RunVt7(command).status, 0);
  std::string html;
  {
    std::ifstream in(page);
    html.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const size_t script = html.find("<script>");
  ASSERT_NE(script, std::string::npos);
  html.erase(script, html.find("</script>") + 9 - script);
  const std::string bare = folder_.Path("bare.html");
  std::ofstream(bare) << html;
  auto browser = OpenFile(bare);
  ASSERT_TRUE(browser->Ready()) << browser->Problem();
  EXPECT_EQ(ShownRows(*browser), TsvLines(args));
  EXPECT_EQ(browser->Evaluate("getComputedStyle(document.querySelector('.tools')).display"),
            "none");
  const std::vector<std::string> xs =
      Lines(browser->Evaluate("[...document.querySelectorAll('#rows .hit')].map(h => "
                              "h.getBoundingClientRect().left).join('\\n')"));
  ASSERT_EQ(xs.size(), 22u);
  for (const std::string& x : xs) EXPECT_NEAR(std::stod(x), std::stod(xs[0]), 1.0);
}

// The colours are the style's: background, text, hit and context words.
TEST_F(HtmlPage, ColoursFollowTheStyle) {
  SKIP_WITHOUT_CHROMIUM();
  const struct {
    const char* style;
    const char* background;
  } cases[] = {
      {"7", "rgb(255, 255, 255)"},
      {"0", "rgb(218, 234, 253)"},   // FDEADA as 0x00BBGGRR
      {"12", "rgb(211, 211, 211)"},  // D3D3D3
      {"5", "rgb(240, 240, 240)"},   // the button face of the default scheme
  };
  for (const auto& c : cases) {
    auto browser = Open({"concord", "river", "--context", "the", "--style", c.style});
    ASSERT_TRUE(browser->Ready()) << browser->Problem();
    EXPECT_EQ(browser->Evaluate("getComputedStyle(document.body).backgroundColor"), c.background)
        << c.style;
    EXPECT_EQ(browser->Evaluate("getComputedStyle(document.querySelector('#rows .hit')).color"),
              "rgb(0, 0, 255)");
    EXPECT_EQ(
        browser->Evaluate("getComputedStyle(document.querySelector('#rows .hit')).fontWeight"),
        "700");
    EXPECT_EQ(browser->Evaluate("getComputedStyle(document.querySelector('#rows .context')).color"),
              "rgb(72, 61, 139)");
  }
}

// The page is one file: nothing outside it is asked for; the text's own
// markup characters are text.
TEST_F(HtmlPage, IsOneSelfContainedDocument) {
  const std::string text =
      folder_.Write("odd.txt", "if a <b> & \"c\" then the river </script> flows\x01 on\n");
  const std::string page = folder_.Path("one.html");
  ASSERT_EQ(RunVt7({"concord", "river", text, "--format", "html", "--out", page}).status, 0);
  std::ifstream in(page);
  const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(html.rfind("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">", 0),
            0u);
  for (const char* outside : {"src=", "href=", "@import", "url(", "<link"})
    EXPECT_EQ(html.find(outside), std::string::npos) << outside;
  EXPECT_NE(html.find("if a &lt;b&gt; &amp; &quot;c&quot; then the "), std::string::npos);
  EXPECT_NE(html.find(" &lt;/script&gt; flows on"), std::string::npos);
  EXPECT_EQ(html.find("<b>"), std::string::npos);
  EXPECT_EQ(html.find('\x01'), std::string::npos);
  EXPECT_EQ(html.substr(html.size() - 8), "</html>\n");
}

}  // namespace
}  // namespace vt7_test
