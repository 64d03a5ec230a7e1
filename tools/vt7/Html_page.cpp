/*
 * Builds a concordance as one self-contained HTML page. THtmlPage gathers each hit's texts through
 * Write. Finish then fills keys for lines that lack them and ranks every line on each word key and
 * on position. It writes head, style sheet, a header row of sort buttons, the rows in blocks and
 * the script as one string. Each row carries its ranks in data-k and the rest of its sentence in
 * attributes, so the page's script sorts, filters and opens sentences by itself.
 */
#include "Html_page.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <unordered_map>
#include <vector>

#include "painting/Tms_utils.h"
#include "platform/Bidi_types.h"
#include "platform/Cairo_canvas.h"
#include "platform/File_system.h"
#include "platform/System_colours.h"
#include "platform/Unicode_strings.h"

namespace vt7 {

// Text for element content and attribute values: markup characters as
// references, and C0 controls (not allowed in a document) as U+FFFD.
void AppendEscaped(std::string& out, std::string_view text) {
  // Works byte by byte: UTF-8 lead and continuation bytes are all 0x80 or above and pass through
  // unchanged. Tab and newline are kept, while other C0 controls and DEL each become one
  // replacement character.
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n') || c == 0x7F)
          out += "\xEF\xBF\xBD";
        else
          out.push_back(c);
    }
  }
}

namespace {

using Concordance_hits::ComparePositions;
using Concordance_hits::KeyFromTexts;
using Concordance_hits::TPageExtras;
using Concordance_hits::UnpackPageExtras;

constexpr int32_t kFontPixels = 15;
constexpr int32_t kMeasurePixels = 100;  // hits are measured at this size, in hundredths of an em
constexpr int32_t kPositionKey = TPageExtras::kKeys;  // data-k: seven word keys, then position
constexpr size_t kLongestFileColumn = 24;             // characters; longer names are cut by CSS
// Rows come in blocks that the browser lays out only near the screen: with
// one such container a row, a page of 100,000 lines took half a minute to
// open; with one a block, seconds.
constexpr size_t kBlockRows = 200;

// One row of the page, holding its own copies of the texts, since the page is built only in
// Finish. extras_found false means the keys and sentence must be derived from the line.
struct TPageLine {
  THit hit;
  std::string left, hit_text, right;
  TPageExtras extras;
  bool extras_found = false;
};

std::string Escaped(std::string_view text) {
  std::string out;
  AppendEscaped(out, text);
  return out;
}

std::string CssColour(Platform::TColor colour) {
  const Platform::TColor c = Platform::ColorToRGB(colour);
  char text[8];
  // ColorToRGB leaves red in the low byte, so the bytes print low to high: 0x123456 becomes
  // #563412.
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
  return text;
}

// Right-to-left when the line's strong characters are mostly so.
bool RightToLeft(const TPageLine& line) {
  const std::u16string text = Platform::FromUtf8(line.left + line.hit_text + line.right);
  std::vector<uint16_t> types(text.size());
  Platform::GetCharTypes2(text.data(), text.size(), types.data());
  int64_t balance = 0;
  // Strong right-to-left characters add one and left-to-right ones take one away; a tie, or a line
  // with no strong characters, stays left-to-right.
  for (uint16_t t : types)
    balance += (t == Platform::C2_RIGHTTOLEFT) - (t == Platform::C2_LEFTTORIGHT);
  return balance > 0;
}

std::string Numbers(const THit& h) {
  // Sentence and paragraph always appear, heading and section only when above zero: sentence 4,
  // paragraph 2, no heading gives s4 p2.
  std::string text = "s" + std::to_string(h.sentence) + " p" + std::to_string(h.paragraph);
  if (h.heading > 0) text += " h" + std::to_string(h.heading);
  if (h.section > 0) text += " \xC2\xA7" + std::to_string(h.section);
  return text;
}

size_t CharactersOf(std::string_view utf8) {
  size_t n = 0;
  // Counts every byte that is not a continuation byte (10xxxxxx), so a two-byte character counts
  // once.
  for (char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

// UTF-16 units, as the page's script counts characters (the escaping keeps
// one for one: a control becomes one U+FFFD).
size_t Utf16UnitsOf(std::string_view utf8) {
  size_t n = CharactersOf(utf8);
  // Each four-byte lead byte (0xF0 and up) adds one more, since that character takes a surrogate
  // pair.
  for (char c : utf8) n += static_cast<unsigned char>(c) >= 0xF0;
  return n;
}

// A context text with the context word (UTF-16 units [start, start +
// length) of it) marked.
void AppendContext(std::string& out, const std::string& text, int32_t start, int32_t length) {
  // Without a context word, or with one starting past this text, the text is written unmarked.
  if (start < 0 || length <= 0) {
    AppendEscaped(out, text);
    return;
  }
  // Start and length are UTF-16 units, so the text is split in UTF-16 and each part is turned back
  // into UTF-8.
  const std::u16string units = Platform::FromUtf8(text);
  if (size_t(start) >= units.size()) {
    AppendEscaped(out, text);
    return;
  }
  // The end is clamped to the text: for abcdef with start 2 and length 3, the output is ab, then
  // cde inside the span, then f.
  const size_t end = std::min(units.size(), size_t(start) + size_t(length));
  AppendEscaped(out, Platform::ToUtf8(std::u16string_view(units).substr(0, size_t(start))));
  out += "<span class=\"context\">";
  AppendEscaped(
      out, Platform::ToUtf8(std::u16string_view(units).substr(size_t(start), end - size_t(start))));
  out += "</span>";
  AppendEscaped(out, Platform::ToUtf8(std::u16string_view(units).substr(end)));
}

// The page's style sheet: the suite's colour style as variables, then the
// layout that keeps every hit in one column.
std::string StyleSheet(Mytmsstylebase::TTMSStyle style, const std::string& file_width,
                       const std::string& position_width, double hit_ems) {
  using namespace Tms_utils;
  char hit_width[32];
  // Two decimals of ems, e.g. 4.80em.
  std::snprintf(hit_width, sizeof hit_width, "%.2fem", hit_ems);
  // The colours become custom properties on :root. A block's placeholder height is kBlockRows rows
  // of 15 * 8 / 5 + 1 = 25 pixels (the 1.6 line height plus a one-pixel border), 5000 pixels for
  // 200 rows. Rows have font size 0 so the spaces between cells take no width, and the cells set
  // the size back.
  return ":root{--bg:" + CssColour(GetABaseTMSBackgroundColour(style)) +
         ";--text:" + CssColour(GetABaseTMSTextColour(style)) +
         ";--hit:" + CssColour(GetABaseTMSTextColour_SEARCHWORD(style)) +
         ";--hit-bg:" + CssColour(GetABaseTMSBackgroundColour_SEARCHWORD(style)) +
         ";--context:" + CssColour(GetABaseTMSTextColour_CONTEXTWORD(style)) +
         ";--numbers:" + CssColour(GetABaseTMSTextColour_TAGS(style)) +
         ";--sel:" + CssColour(GetABaseTMSHighlightedTextColour(style)) +
         ";--sel-bg:" + CssColour(GetABaseTMSHighlightBackgroundColour(style)) +
         ";--light:" + CssColour(GetABaseTMSGradientBackgroundLightColour(style)) +
         ";--dark:" + CssColour(GetABaseTMSGradientBackgroundDarkColour(style)) +
         ";--button:" + CssColour(GetABaseTMSButtonColour(style)) +
         ";--sorted:" + CssColour(GetABaseTMSTextColour_MAINSORT(style)) +
         ";--triangle:" + CssColour(GetABaseTMSColour_SORT_TRIANGLE(style)) +
         ";--file:" + file_width + ";--pos:" + position_width + ";--hitw:" + hit_width + R"(}
*{box-sizing:border-box}
body{margin:0;background:var(--bg);color:var(--text);font:)" +
         std::to_string(kFontPixels) + R"(px/1.6 "DejaVu Sans","Noto Sans",Arial,sans-serif}
::selection{color:var(--sel);background:var(--sel-bg)}
header{padding:.5em .8em;background:linear-gradient(var(--light),var(--dark))}
h1{font-size:1.15em;margin:0}
header p{margin:.2em 0}
.tools{display:none}
.js .tools{display:flex;gap:1em;align-items:center}
#filter{font:inherit;padding:.1em .4em;min-width:16em}
.row{white-space:nowrap;font-size:0;border-bottom:1px solid var(--light);padding:0 12px}
.block{content-visibility:auto;contain-intrinsic-size:auto )" +
         std::to_string(kBlockRows * (kFontPixels * 8 / 5 + 1)) + R"(px}
.row>span,.sentence{font-size:)" +
         std::to_string(kFontPixels) + R"(px}
.row>span,.line>span{display:inline-block;vertical-align:top;overflow:hidden}
.file{width:var(--file);text-overflow:ellipsis;padding-right:.6em;color:var(--numbers)}
.pos{width:var(--pos);text-align:right;padding-right:.8em;color:var(--numbers)}
.line{width:calc(100% - var(--file) - var(--pos))}
.line>span{white-space:pre}
.line>.hit{overflow:visible}
.left,.right{width:calc((100% - var(--hitw))/2)}
.left{position:relative;height:1.6em}
.left>span{position:absolute;top:0;right:0}
.line[dir=rtl] .left>span{right:auto;left:0}
.right{text-overflow:ellipsis}
.hit{width:var(--hitw);color:var(--hit);background:var(--hit-bg);font-weight:bold}
.context{color:var(--context);font-weight:bold}
.head{position:sticky;top:0;z-index:1;background:linear-gradient(var(--light),var(--dark));font-weight:bold}
.head .hit{color:inherit;background:none}
.head button{font:inherit;color:inherit;background:none;border:0;padding:0 .25em;margin:0}
.js .head button{cursor:pointer;border-radius:3px}
.js .head button:hover,.head button:focus-visible{background:var(--button)}
.head button[aria-pressed=true]{color:var(--sorted)}
.head button[data-dir=up]::after{content:" \25B2";color:var(--triangle)}
.head button[data-dir=down]::after{content:" \25BC";color:var(--triangle)}
.rows .row{cursor:default}
.rows .row:focus{outline:2px solid var(--triangle);outline-offset:-2px}
.rows .row[aria-expanded=true]{background:var(--light)}
.sentence{white-space:normal;padding:.2em 0 .4em calc(var(--file) + var(--pos))}
mark{color:var(--hit);background:var(--hit-bg);font-weight:bold}
)";
}

// Sorts, filters and opens sentences; rows keep their ranks in data-k.
constexpr const char* kScript = R"(
(function () {
  "use strict";
  document.documentElement.classList.add("js");
  var body = document.getElementById("rows");
  var blocks = Array.prototype.slice.call(body.children);
  var rows = Array.prototype.slice.call(body.querySelectorAll(".row"));
  var size = blocks.length ? blocks[0].children.length : 1;
  var head = document.querySelector(".head");
  var filter = document.getElementById("filter");
  var shown = document.getElementById("shown");
  var pressed = head.querySelector("button[aria-pressed=true]");
  var texts = null, timer = 0;
  function ranks(row) {
    return row.ranks || (row.ranks = row.getAttribute("data-k").split(" ").map(Number));
  }
  // Deals the rows, in their new order, back into the blocks.
  function place(order) {
    blocks.forEach(function (block, b) {
      var fragment = document.createDocumentFragment();
      order.slice(b * size, (b + 1) * size).forEach(function (row) { fragment.appendChild(row); });
      block.appendChild(fragment);
    });
    rows = order;
    texts = null;
    rows.forEach(function (row, i) { row.at = i; });
    applyFilter();
  }
  head.addEventListener("click", function (event) {
    var button = event.target.closest("button[data-key]");
    if (!button) return;
    var key = Number(button.getAttribute("data-key"));
    var up = button !== pressed || button.getAttribute("data-dir") !== "up";
    var order = rows.slice().sort(function (a, b) { return ranks(a)[key] - ranks(b)[key]; });
    if (!up) order.reverse();
    place(order);
    if (pressed) { pressed.setAttribute("aria-pressed", "false"); pressed.removeAttribute("data-dir"); }
    head.querySelectorAll("[aria-sort]").forEach(function (cell) { cell.removeAttribute("aria-sort"); });
    pressed = button;
    button.setAttribute("aria-pressed", "true");
    button.setAttribute("data-dir", up ? "up" : "down");
    button.closest("[role=columnheader]").setAttribute("aria-sort", up ? "ascending" : "descending");
  });
  // The lines' texts are read on the first filtering, not on opening.
  function applyFilter() {
    var query = filter.value.toLocaleLowerCase(), count = 0;
    if (!texts && query !== "") texts = rows.map(function (row) { return row.querySelector(".line").textContent.toLocaleLowerCase(); });
    var seen = blocks.map(function () { return false; });
    for (var i = 0; i < rows.length; ++i) {
      var hide = query !== "" && texts[i].indexOf(query) < 0;
      if (rows[i].hidden !== hide) rows[i].hidden = hide;
      if (!hide) { ++count; seen[Math.floor(i / size)] = true; }
    }
    blocks.forEach(function (block, b) { if (block.hidden === seen[b]) block.hidden = !seen[b]; });
    shown.value = count + " of " + rows.length + " lines";
  }
  filter.addEventListener("input", function () {
    clearTimeout(timer);
    timer = setTimeout(applyFilter, rows.length > 20000 ? 150 : 0);
  });
  function toggle(row) {
    var sentence = row.querySelector(".sentence");
    if (!sentence) {
      // Made from the row's attributes and the line's own text.
      sentence = document.createElement("div");
      sentence.className = "sentence";
      sentence.dir = "auto";
      sentence.hidden = true;
      var hit = document.createElement("mark");
      hit.textContent = row.querySelector(".hit").textContent;
      var left = row.querySelector(".left").textContent;
      var right = row.querySelector(".right").textContent;
      sentence.append(
          (row.getAttribute("data-s") || "") + left.slice(left.length - Number(row.getAttribute("data-sn"))),
          hit, right.slice(0, Number(row.getAttribute("data-an"))) + (row.getAttribute("data-a") || ""));
      row.appendChild(sentence);
    }
    sentence.hidden = !sentence.hidden;
    row.setAttribute("aria-expanded", String(!sentence.hidden));
  }
  body.addEventListener("click", function (event) {
    var row = event.target.closest(".row");
    if (row && document.getSelection().isCollapsed) { focusRow(row); toggle(row); }
  });
  function focusRow(row) {
    var current = body.querySelector(".row[tabindex='0']");
    if (current && current !== row) current.tabIndex = -1;
    row.tabIndex = 0;
    row.focus();
  }
  // The next shown row from place i on, going by step (+1 or -1).
  function shownFrom(i, step) {
    while (i >= 0 && i < rows.length && rows[i].hidden) i += step;
    return i >= 0 && i < rows.length ? rows[i] : null;
  }
  body.addEventListener("keydown", function (event) {
    var row = event.target.closest(".row"), next = null;
    if (!row) return;
    switch (event.key) {
      case "Enter": case " ": toggle(row); break;
      case "ArrowDown": next = shownFrom(row.at + 1, 1); break;
      case "ArrowUp": next = shownFrom(row.at - 1, -1); break;
      case "Home": next = shownFrom(0, 1); break;
      case "End": next = shownFrom(rows.length - 1, -1); break;
      default: return;
    }
    event.preventDefault();
    if (next) focusRow(next);
  });
  rows.forEach(function (row, i) { row.at = i; });
  if (rows.length) rows[0].tabIndex = 0;
  applyFilter();
})();
)";

// A hit writer that keeps every line in memory and writes the whole page once, in Finish.
class THtmlPage : public THitWriter {
 public:
  THtmlPage(const TOutputInfo& info, const std::u16string& out_name)
      : info_(info), out_name_(out_name) {}

  void Write(const THit& h, const THitTexts& texts) override {
    TPageLine line;
    line.hit = h;
    line.left = texts.Left(h);
    line.hit_text = texts.HitText(h);
    line.right = texts.Right(h);
    // The extras come packed from the texts; when they cannot be unpacked, FillMissingExtras makes
    // them later.
    line.extras_found = UnpackPageExtras(texts.PageExtras(h), line.extras);
    lines_.push_back(std::move(line));
  }

  bool Finish(std::u16string& problem) override {
    // Must run before Ranks, which reads every line's keys.
    FillMissingExtras();
    const std::vector<std::vector<uint32_t>> ranks = Ranks();
    std::string page = Head();
    // Reserves about 700 bytes a row to limit reallocation.
    page.reserve(page.size() + lines_.size() * 700);
    for (size_t i = 0; i < lines_.size(); ++i) {
      // Starts a new block every kBlockRows lines: 450 lines make blocks of 200, 200 and 50, and
      // no lines make no block.
      if (i % kBlockRows == 0)
        page += i == 0 ? "<div class=\"block\" role=\"none\">\n"
                       : "</div>\n<div class=\"block\" role=\"none\">\n";
      AppendRow(page, lines_[i], ranks, i);
    }
    if (!lines_.empty()) page += "</div>\n";
    // Closes the rows group, the table and main that Head opened.
    page += "</div>\n</div>\n</main>\n<script>";
    page += kScript;
    page += "</script>\n</body>\n</html>\n";
    // On failure the name is not added to written_.
    if (!Platform::ReplaceFileContents(out_name_, page)) {
      problem = out_name_ + u": cannot write the HTML page";
      return false;
    }
    written_.push_back(out_name_);
    return true;
  }

  // Empty until Finish has written the page.
  std::vector<std::u16string> FilesWritten() const override { return written_; }

 private:
  // A saved concordance keeps no text beyond the line: its keys come from
  // the line's words (as vt7 show --sort takes them), its sentence is the
  // line.
  void FillMissingExtras() {
    for (TPageLine& line : lines_) {
      if (line.extras_found) continue;
      const std::u16string left = Platform::FromUtf8(line.left);
      const std::u16string hit = Platform::FromUtf8(line.hit_text);
      const std::u16string right = Platform::FromUtf8(line.right);
      for (int32_t k = 0; k < TPageExtras::kKeys; ++k) {
        // For k = 1, word is -2, giving the second word to the left; k = 3 is the hit and k = 5
        // the second word to the right. These are the same indexes as the header buttons'
        // data-key.
        const int32_t word = k - 3;
        const TSortKey key{
            word < 0 ? TSortKey::kLeft : (word == 0 ? TSortKey::kHit : TSortKey::kRight),
            word < 0 ? -word : word, false};
        line.extras.keys[size_t(k)] = KeyFromTexts(left, hit, right, key, info_.lcid);
      }
      // The sentence is the line itself, so AppendSentence finds it fully shown and writes no
      // sentence text.
      line.extras.before = line.left;
      line.extras.after = line.right;
    }
  }

  // ranks[k][i]: the place of line i when sorted on key k, ties by position.
  // The lines are sorted by position once; each key then numbers its
  // distinct words in order and deals the lines, in position order, into
  // one run per word (a stable counting sort).
  std::vector<std::vector<uint32_t>> Ranks() const {
    const size_t n = lines_.size();
    std::vector<uint32_t> by_position(n);
    std::iota(by_position.begin(), by_position.end(), 0u);
    std::sort(by_position.begin(), by_position.end(), [&](uint32_t a, uint32_t b) {
      return ComparePositions(lines_[a].hit, lines_[b].hit) < 0;
    });
    // kPositionKey + 1 rows: one per word key, then the position ranks last.
    std::vector<std::vector<uint32_t>> ranks(kPositionKey + 1, std::vector<uint32_t>(n));
    for (size_t i = 0; i < n; ++i) ranks[kPositionKey][by_position[i]] = uint32_t(i);
    std::vector<uint32_t> word_of(n);
    for (int32_t k = 0; k < kPositionKey; ++k) {
      // The views point into lines_, which this const method leaves unchanged.
      std::unordered_map<std::string_view, uint32_t> numbers;
      std::vector<std::string_view> words;
      for (size_t i = 0; i < n; ++i) {
        const std::string_view word = lines_[i].extras.keys[size_t(k)];
        const auto [at, added] = numbers.emplace(word, uint32_t(words.size()));
        if (added) words.push_back(word);
        word_of[i] = at->second;
      }
      // Each word's first place: the lines of the words before it.
      std::vector<uint32_t> sorted(words.size()), start(words.size() + 1), count(words.size());
      std::iota(sorted.begin(), sorted.end(), 0u);
      // Words compare bytewise, so the order is that of the stored keys as they stand.
      std::sort(sorted.begin(), sorted.end(),
                [&](uint32_t a, uint32_t b) { return words[a] < words[b]; });
      for (uint32_t w : word_of) ++count[w];
      for (size_t j = 0; j < sorted.size(); ++j) start[j + 1] = start[j] + count[sorted[j]];
      std::vector<uint32_t> next(words.size());
      for (size_t j = 0; j < sorted.size(); ++j) next[sorted[j]] = start[j];
      // Taking lines in position order keeps equal words in position order.
      for (uint32_t line : by_position) ranks[size_t(k)][line] = next[word_of[line]]++;
    }
    return ranks;
  }

  // file_index must lie within info_.file_names.
  std::u16string FileName(const THit& h) const { return info_.file_names[size_t(h.file_index)]; }

  // The widest hit, bold, in ems: the hit column's width.
  double HitEms() const {
    // Each distinct hit text is measured once, bold at 100 pixels, so width / 100 is in ems. A
    // widest of 450 pixels gives 4.5 + 0.3 = 4.8 ems. Without a canvas the column is 0.3 ems wide.
    auto canvas = Platform::TCairoCanvas::CreateImage(1, 1);
    std::unordered_map<std::string_view, bool> seen;
    int32_t widest = 0;
    if (canvas != nullptr) {
      canvas->SetFontName(u"DejaVu Sans");
      canvas->SetFontHeight(kMeasurePixels);
      canvas->SetFontStyle({Platform::TFontStyle::fsBold});
      for (const TPageLine& line : lines_)
        if (seen.emplace(line.hit_text, true).second)
          widest = std::max(widest, canvas->TextWidth(Platform::FromUtf8(line.hit_text)));
    }
    return double(widest) / kMeasurePixels + 0.3;
  }

  std::string Head() const {
    // Column widths are in characters. The file column is at least 4 and at most 24, plus 2, so a
    // 30-character base name gives 26ch; the position column is at least 8, plus 2.
    size_t file_chars = 4, position_chars = 8;
    std::vector<bool> texts(info_.file_names.size());
    for (const TPageLine& line : lines_) {
      file_chars = std::max(file_chars, CharactersOf(Platform::ToUtf8(BaseName(line.hit))));
      position_chars = std::max(position_chars, CharactersOf(Numbers(line.hit)));
      // Marks which files have hits, for the text count in the summary.
      texts[size_t(line.hit.file_index)] = true;
    }
    const std::string file_width =
        std::to_string(std::min(file_chars, kLongestFileColumn) + 2) + "ch";
    const std::string position_width = std::to_string(position_chars + 2) + "ch";
    const auto style = static_cast<Mytmsstylebase::TTMSStyle>(info_.style);
    // The search line is isolated, so that a right-to-left one keeps the
    // words around it in place.
    const std::string search = Platform::ToUtf8(info_.search_line);
    const std::string hits = "\xE2\x80\x9D: " + std::to_string(lines_.size()) + " hits";
    // The title is plain text, so it isolates with characters; the heading uses a bdi element
    // instead.
    const std::string title =
        "vt7 concordance of \xE2\x80\x9C\xE2\x81\xA8" + search + "\xE2\x81\xA9" + hits;
    const std::string heading =
        "vt7 concordance of \xE2\x80\x9C<bdi>" + Escaped(search) + "</bdi>" + Escaped(hits);
    const size_t text_count = size_t(std::count(texts.begin(), texts.end(), true));
    std::string page =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        "<meta name=\"generator\" content=\"vt7\">\n<title>" +
        Escaped(title) + "</title>\n<style>\n" +
        StyleSheet(style, file_width, position_width, HitEms()) +
        "</style>\n</head>\n<body>\n<header>\n<h1 id=\"title\">" + heading + "</h1>\n<p>" +
        std::to_string(lines_.size()) + " hits in " + std::to_string(text_count) +
        (text_count == 1 ? " text" : " texts") + ", " + OrderSaid() +
        ". A header sorts the lines on its word; a line opens its sentence.</p>\n"
        "<div class=\"tools\"><label>Filter: <input id=\"filter\" type=\"search\" "
        "autocomplete=\"off\" placeholder=\"text the lines contain\"></label> "
        "<output id=\"shown\" aria-live=\"polite\"></output></div>\n</header>\n"
        "<main>\n<div class=\"table\" role=\"table\" aria-labelledby=\"title\">\n";
    // Head leaves the table and the rows group open; Finish closes them.
    page += HeaderRow();
    page += "<div id=\"rows\" class=\"rows\" role=\"rowgroup\">\n";
    return page;
  }

  std::string OrderSaid() const {
    if (info_.sort_keys.empty()) return "in the order of the texts";
    std::string said = "sorted on";
    for (const TSortKey& key : info_.sort_keys) {
      // The separator depends on the last character so far: a space after text ending in n, as
      // sorted on does, otherwise a comma. Keys L1 then R2 give sorted on L1, R2.
      said += said.back() == 'n' ? " " : ", ";
      switch (key.kind) {
        case TSortKey::kLeft:
          said += "L" + std::to_string(key.word);
          break;
        case TSortKey::kRight:
          said += "R" + std::to_string(key.word);
          break;
        case TSortKey::kHit:
          said += "the hit";
          break;
        case TSortKey::kFile:
          said += "the file";
          break;
        default:
          said += "the position";
      }
      if (key.descending) said += " (descending)";
    }
    return said;
  }

  // The header's buttons; the one that names vt7's own order (a single key,
  // or none: position) starts pressed.
  std::string HeaderRow() const {
    int32_t pressed = kPositionKey;
    bool down = false;
    // Several keys match no single button, so none starts pressed.
    if (info_.sort_keys.size() > 1) pressed = -1;
    if (info_.sort_keys.size() == 1) {
      const TSortKey& key = info_.sort_keys[0];
      down = key.descending;
      // Left word w maps to button 3 - w and right word w to 3 + w, so L1 is 2 and R3 is 6. Words
      // beyond three and other kinds press nothing, and file and position stay on the position
      // key.
      if (key.kind == TSortKey::kLeft && key.word <= 3)
        pressed = 3 - key.word;
      else if (key.kind == TSortKey::kHit)
        pressed = 3;
      else if (key.kind == TSortKey::kRight && key.word <= 3)
        pressed = 3 + key.word;
      else if (key.kind != TSortKey::kFile && key.kind != TSortKey::kPosition)
        pressed = -1;
    }
    auto button = [&](int32_t key, const char* label, const char* name) {
      std::string text = "<button type=\"button\" data-key=\"" + std::to_string(key) + "\"";
      // File and Position share the position key, and only Position shows as pressed. Since
      // positions compare the file first, sorting on it also groups the files.
      if (key == pressed && std::string(label) != "File")
        text += std::string(" aria-pressed=\"true\" data-dir=\"") + (down ? "down" : "up") + "\"";
      else
        text += " aria-pressed=\"false\"";
      return text + " title=\"sort on " + name + "\">" + label + "</button>";
    };
    auto sort_said = [&](bool holds) {
      // Marks the column header holding the pressed button, in the same direction.
      return holds ? std::string(" aria-sort=\"") + (down ? "descending" : "ascending") + "\"" : "";
    };
    std::string row =
        "<div class=\"row head\" role=\"row\"><span class=\"file\" role=\"columnheader\">" +
        button(kPositionKey, "File", "the file") +
        "</span> <span class=\"pos\" role=\"columnheader\"" + sort_said(pressed == kPositionKey) +
        ">" + button(kPositionKey, "Position", "the position") +
        "</span> <span class=\"line\"><span class=\"left\" role=\"columnheader\"" +
        sort_said(pressed >= 0 && pressed < 3) + "><span>" +
        button(0, "L3", "the third word to the left") +
        button(1, "L2", "the second word to the left") + button(2, "L1", "the word to the left") +
        "</span></span><span class=\"hit\" role=\"columnheader\"" + sort_said(pressed == 3) + ">" +
        button(3, "Hit", "the hit") + "</span><span class=\"right\" role=\"columnheader\"" +
        sort_said(pressed > 3 && pressed < kPositionKey) + ">" +
        button(4, "R1", "the word to the right") + button(5, "R2", "the second word to the right") +
        button(6, "R3", "the third word to the right") + "</span></span></div>\n";
    return row;
  }

  std::u16string BaseName(const THit& h) const {
    std::u16string name = FileName(h);
    const size_t slash = name.find_last_of(u'/');
    // Everything after the last slash, or the whole name when there is none.
    return slash == std::u16string::npos ? name : name.substr(slash + 1);
  }

  // The sentence waits in attributes until it is opened, so that a page of
  // many lines holds no element for it; and only what the line does not
  // show: data-s is the sentence's start before what data-sn characters at
  // the end of the left context give, data-a its end after the first data-an
  // characters of the right context.
  static void AppendSentence(std::string& out, const TPageLine& line) {
    const std::string& before = line.extras.before;
    const std::string& after = line.extras.after;
    std::string_view own_before = before, own_after = after;
    size_t shown_before = 0, shown_after = 0;
    // Three cases for the text before the hit. If the sentence start ends with the left context,
    // only the extra part is written, with the left context's unit count. If the left context ends
    // with the sentence start, nothing is written and the start's unit count is given. Otherwise
    // the whole start is written with no count. E.g. start He said the with left said the gives
    // data-s He and data-sn 8. Counts are UTF-16 units because the script slices its strings in
    // those.
    if (before.ends_with(line.left)) {
      own_before = std::string_view(before).substr(0, before.size() - line.left.size());
      shown_before = Utf16UnitsOf(line.left);
    } else if (line.left.ends_with(before)) {
      own_before = {};
      shown_before = Utf16UnitsOf(before);
    }
    // Likewise after the hit, where the script takes the first characters of the right context.
    if (after.starts_with(line.right)) {
      own_after = std::string_view(after).substr(line.right.size());
      shown_after = Utf16UnitsOf(line.right);
    } else if (line.right.starts_with(after)) {
      own_after = {};
      shown_after = Utf16UnitsOf(after);
    }
    AppendAttribute(out, "data-s", own_before);
    if (shown_before > 0) out += " data-sn=\"" + std::to_string(shown_before) + '"';
    AppendAttribute(out, "data-a", own_after);
    if (shown_after > 0) out += " data-an=\"" + std::to_string(shown_after) + '"';
  }

  static void AppendAttribute(std::string& out, const char* name, std::string_view value) {
    // An empty value leaves the attribute out, and the script reads a missing one as empty.
    if (value.empty()) return;
    out += ' ';
    out += name;
    out += "=\"";
    AppendEscaped(out, value);
    out += '"';
  }

  void AppendRow(std::string& out, const TPageLine& line,
                 const std::vector<std::vector<uint32_t>>& ranks, size_t i) const {
    const THit& h = line.hit;
    out += "<div class=\"row\" role=\"row\" data-k=\"";
    // data-k holds one rank per word key, then the position rank, in the order the buttons'
    // data-key indexes.
    for (size_t k = 0; k < ranks.size(); ++k) {
      if (k > 0) out.push_back(' ');
      out += std::to_string(ranks[k][i]);
    }
    out += '"';
    AppendSentence(out, line);
    out += "><span class=\"file\" role=\"cell\" title=\"";
    // The full name goes in the tooltip and the base name in the cell.
    AppendEscaped(out, Platform::ToUtf8(FileName(h)));
    out += "\">";
    AppendEscaped(out, Platform::ToUtf8(BaseName(h)));
    out += "</span> <span class=\"pos\" role=\"cell\">";
    out += Numbers(h);
    out += RightToLeft(line) ? "</span> <span class=\"line\" dir=\"rtl\">"
                             : "</span> <span class=\"line\" dir=\"ltr\">";
    // The context word's place counts from the start of the left text.
    int32_t right_start = 0;
    // right_start moves the context position into the right text: a 10-unit left and a 3-unit hit
    // with context_start 15 give 2 there. A context in the left gives a negative start on the
    // right, and one in the right starts past the left, so only one side is marked. A missing
    // context stays negative on both sides.
    if (h.context_start >= 0)
      right_start = int32_t(Utf16UnitsOf(line.left) + Utf16UnitsOf(line.hit_text));
    out += "<span class=\"left\" role=\"cell\"><span>";
    AppendContext(out, line.left, h.context_start, h.context_length);
    out += "</span></span><span class=\"hit\" role=\"cell\">";
    AppendEscaped(out, line.hit_text);
    out += "</span><span class=\"right\" role=\"cell\">";
    AppendContext(out, line.right, h.context_start - right_start, h.context_length);
    out += "</span></span></div>\n";
  }

  // Held by reference, so the caller's output info must outlive the page.
  const TOutputInfo& info_;
  std::u16string out_name_;
  std::vector<TPageLine> lines_;
  std::vector<std::u16string> written_;
};

}  // namespace

// Returns the page as a hit writer; nothing is written until Finish.
std::unique_ptr<THitWriter> MakeHtmlPage(const TOutputInfo& info, const std::u16string& out_name) {
  return std::make_unique<THtmlPage>(info, out_name);
}

}  // namespace vt7
