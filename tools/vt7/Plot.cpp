/*
 * Draws a dispersion plot with one row per text: a bar as long as the text in words, a tick
 * wherever hits fall, and four figures (words, hits, hits per 1,000 words, DP). TPlotHits gathers
 * each hit's word number under its file number through Write. WritePlot then lays out the rows,
 * builds the title and takes colours from a style. It writes one of three things: an HTML page
 * with inline SVG, one SVG document painted on a cairo canvas, or PNG images split into pages of
 * kPlotTextsPerPngPage rows. Layout computes every figure and pixel once, so Paint and Page only
 * read the rows.
 */
#include "Plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Html_page.h"
#include "painting/Tms_utils.h"
#include "platform/Cairo_canvas.h"
#include "platform/File_system.h"
#include "platform/System_colours.h"
#include "platform/Unicode_strings.h"

namespace vt7 {

namespace {

using Platform::TColor;
using Platform::TRect;

// The figure columns' right ends (up to 1085) must stay inside this width, or right-aligned
// figures are cut off.
constexpr int32_t kWidth = 1100;
constexpr int32_t kNameLeft = 10;
constexpr int32_t kBarLeft = 230;
// The longest text's bar is this many pixels long, and every other bar is scaled against it.
constexpr int32_t kBarWidth = 560;
// The title is drawn at y 6 and the legend at y 28 inside this band; the table header begins below
// it.
constexpr int32_t kTitleHeight = 50;
constexpr int32_t kHeaderHeight = 22;
constexpr int32_t kRowHeight = 20;
constexpr int32_t kFontHeight = 12;
// Right ends of the figures' columns: words, hits, per 1,000, DP.
constexpr int32_t kFigureRights[4] = {880, 940, 1020, 1085};
// Index-matched with kFigureRights and TRow::figures: words, hits, per 1,000, DP.
constexpr const char16_t* kFigureNames[4] = {u"words", u"hits", u"per 1,000", u"DP"};

// Colours are in the RGB order that ColorToRGB gives; Hex reads red from the low byte.
struct TColours {
  TColor background, text, bar, bar_edge, tick, figures;
};

// The style must be a value of Mytmsstylebase::TTMSStyle; each colour is taken from that theme and
// converted to RGB.
TColours ColoursOf(int32_t style) {
  using namespace Tms_utils;
  const auto s = static_cast<Mytmsstylebase::TTMSStyle>(style);
  auto rgb = [](TColor c) { return Platform::ColorToRGB(c); };
  return {rgb(GetABaseTMSBackgroundColour(s)),
          rgb(GetABaseTMSTextColour(s)),
          rgb(GetABaseTMSGradientBackgroundDarkColour(s)),
          rgb(GetABaseTMSColour_TIMELINE_HORIZ_DIVIDER(s)),
          rgb(GetABaseTMSTextColour_SEARCHWORD(s)),
          rgb(GetABaseTMSTextColour_TAGS(s))};
}

// A text as the plot shows it.
struct TRow {
  // Points into the vector passed to Layout, so rows must not outlive it.
  const TPlotText* text = nullptr;
  int32_t bar = 0;               // pixels
  // Sorted and deduplicated, so several hits landing on one pixel draw a single tick.
  std::vector<int32_t> columns;  // of ticks, from the bar's left, each once
  std::u16string figures[4];
  double per_thousand = 0;
  // Stays -1 for a text with no hits or no words; it shows as an en dash and as an empty data-dp.
  double dp = -1;  // none
};

// Fixed decimals, e.g. Number(0.12345, 3) gives "0.123".
std::u16string Number(double value, int decimals) {
  char text[48];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return Platform::FromUtf8(text);
}

// Puts a comma wherever the digits left are a multiple of three, e.g. 1234567 gives "1,234,567";
// meant for non-negative counts.
std::u16string Count(int64_t value) {
  std::string digits = std::to_string(value), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return Platform::FromUtf8(out);
}

// longest starts at 1, so a corpus of empty texts never divides by zero. A non-empty text gets at
// least 1 pixel: with longest 10,000, a 5-word text rounds 560 * 5 / 10,000 = 0.28 down to 0, then
// is raised to 1. An empty text has no bar and no ticks.
std::vector<TRow> Layout(const std::vector<TPlotText>& texts, TPlotOrder order) {
  int64_t longest = 1;
  for (const TPlotText& t : texts) longest = std::max(longest, t.words);
  std::vector<TRow> rows(texts.size());
  for (size_t i = 0; i < texts.size(); ++i) {
    const TPlotText& t = texts[i];
    TRow& row = rows[i];
    row.text = &t;
    row.bar =
        t.words > 0
            ? std::max<int32_t>(
                  1, int32_t(std::llround(double(kBarWidth) * double(t.words) / double(longest))))
            : 0;
    for (int64_t w : t.hits) {
      if (row.bar == 0) break;
      // Word numbers are 1-based. With 1,000 words and a 56-pixel bar, word 500 maps to 499 * 56 /
      // 1000 = 27. The clamp keeps any word number outside 1..words on the bar.
      const int64_t column = std::clamp<int64_t>((w - 1) * row.bar / t.words, 0, row.bar - 1);
      row.columns.push_back(int32_t(column));
    }
    std::sort(row.columns.begin(), row.columns.end());
    row.columns.erase(std::unique(row.columns.begin(), row.columns.end()), row.columns.end());
    // For example, 3 hits in 1,500 words gives 2.00.
    row.per_thousand = t.words > 0 ? 1000.0 * double(t.hits.size()) / double(t.words) : 0;
    if (!t.hits.empty() && t.words > 0) row.dp = DpWithinText(t.hits, t.words);
    row.figures[0] = Count(t.words);
    row.figures[1] = Count(int64_t(t.hits.size()));
    row.figures[2] = Number(row.per_thousand, 2);
    row.figures[3] = row.dp < 0 ? u"\u2013" : Number(row.dp, 3);
  }
  // Ties keep the corpus order.
  auto by = [&](auto less) { std::stable_sort(rows.begin(), rows.end(), less); };
  switch (order) {
    case TPlotOrder::kHits:
      by([](const TRow& a, const TRow& b) { return a.text->hits.size() > b.text->hits.size(); });
      break;
    case TPlotOrder::kDensity:
      by([](const TRow& a, const TRow& b) { return a.per_thousand > b.per_thousand; });
      break;
    case TPlotOrder::kName:
      by([](const TRow& a, const TRow& b) { return a.text->name < b.text->name; });
      break;
    default:
      break;
  }
  return rows;
}

// DP over the texts treats each text as a part, with its word count as the size and its hits as
// the found count; it is shown only when there is at least one hit.
std::u16string Title(const std::vector<TPlotText>& texts, const TPlotSettings& settings) {
  int64_t hits = 0, with_hits = 0;
  std::vector<int64_t> sizes, found;
  for (const TPlotText& t : texts) {
    hits += int64_t(t.hits.size());
    with_hits += !t.hits.empty();
    sizes.push_back(t.words);
    found.push_back(int64_t(t.hits.size()));
  }
  std::u16string title = u"vt7 dispersion of \u201C" + settings.search_line + u"\u201D: " +
                         Count(hits) + u" hits in " + Count(with_hits) + u" of " +
                         Count(int64_t(texts.size())) + u" texts";
  if (hits > 0) title += u"; DP over the texts " + Number(DpOfParts(sizes, found), 3);
  return title;
}

constexpr const char16_t* kLegend =
    u"A bar per text, as long as the text in words; a tick where hits fall. DP: Gries's "
    u"deviation of proportions over ten equal parts of the text (0 even, 1 in one part).";

// Title band, header, rows and an 8-pixel margin: 3 rows give 50 + 22 + 60 + 8 = 140.
int32_t HeightFor(size_t rows) {
  return kTitleHeight + kHeaderHeight + kRowHeight * int32_t(rows) + 8;
}

// Paints rows [first, first + count) on a cairo canvas.
void Paint(Platform::TCanvas& canvas, const std::vector<TRow>& rows, size_t first, size_t count,
           const std::u16string& title, const TColours& colours) {
  // The canvas is filled only to the height of count rows. Rows restart below the header on each
  // call, so each PNG page repeats the title and header.
  canvas.SetBrushColor(colours.background);
  canvas.FillRect(TRect{0, 0, kWidth, HeightFor(count)});
  canvas.SetBkMode(Platform::TRANSPARENT);
  canvas.SetFontHeight(kFontHeight + 3);
  canvas.SetFontColor(colours.text);
  canvas.SetFontStyle({Platform::TFontStyle::fsBold});
  canvas.ExtTextOut(kNameLeft, 6, 0, nullptr, title);
  canvas.SetFontStyle({});
  canvas.SetFontHeight(kFontHeight);
  canvas.SetFontColor(colours.figures);
  canvas.ExtTextOut(kNameLeft, 28, 0, nullptr, kLegend);
  int32_t top = kTitleHeight;
  canvas.SetFontColor(colours.text);
  canvas.SetFontStyle({Platform::TFontStyle::fsBold});
  canvas.ExtTextOut(kNameLeft, top + 3, 0, nullptr, u"text");
  // Right alignment makes each figure end at its kFigureRights value; left alignment is restored
  // for the names that follow.
  canvas.SetTextAlign(Platform::TA_RIGHT);
  for (int k = 0; k < 4; ++k)
    canvas.ExtTextOut(kFigureRights[k], top + 3, 0, nullptr, kFigureNames[k]);
  canvas.SetTextAlign(Platform::TA_LEFT);
  canvas.SetFontStyle({});
  top += kHeaderHeight;
  for (size_t i = first; i < first + count; ++i) {
    const TRow& row = rows[i];
    std::u16string name = row.text->name;
    TRect name_rect{kNameLeft, top + 3, kBarLeft - 10, top + kRowHeight};
    canvas.SetFontColor(colours.text);
    canvas.DrawText(name, name_rect,
                    Platform::DT_LEFT | Platform::DT_SINGLELINE | Platform::DT_END_ELLIPSIS);
    if (row.bar > 0) {
      canvas.SetBrushColor(colours.bar_edge);
      // The edge rectangle is one pixel larger on each side and the bar is painted over it, which
      // leaves a 1-pixel border.
      canvas.FillRect(TRect{kBarLeft - 1, top + 5, kBarLeft + row.bar + 1, top + 15});
      canvas.SetBrushColor(colours.bar);
      canvas.FillRect(TRect{kBarLeft, top + 6, kBarLeft + row.bar, top + 14});
    }
    canvas.SetBrushColor(colours.tick);
    // Ticks are 1 pixel wide and 16 tall, standing above and below the 10-pixel bar.
    for (int32_t c : row.columns)
      canvas.FillRect(TRect{kBarLeft + c, top + 2, kBarLeft + c + 1, top + 18});
    canvas.SetFontColor(colours.figures);
    canvas.SetTextAlign(Platform::TA_RIGHT);
    for (int k = 0; k < 4; ++k)
      canvas.ExtTextOut(kFigureRights[k], top + 3, 0, nullptr, row.figures[k]);
    canvas.SetTextAlign(Platform::TA_LEFT);
    top += kRowHeight;
  }
}

// Low byte first: 0x3366CC gives "#cc6633". The 8-byte buffer holds "#rrggbb" and the terminating
// zero.
std::string Hex(TColor c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
  return text;
}

std::string Escaped(std::u16string_view text) {
  std::string out;
  AppendEscaped(out, Platform::ToUtf8(text));
  return out;
}

// The plot as a page with inline SVG; classes carry the colours.
std::string Page(const std::vector<TRow>& rows, const std::u16string& title,
                 const TColours& colours) {
  // The title and legend are HTML h1 and p elements, so the SVG leaves out the title band. Its
  // viewBox starts at kTitleHeight, which lets it use the same y coordinates as Paint.
  const int32_t height = HeightFor(rows.size());
  std::string svg;
  svg.reserve(rows.size() * 400 + 4096);
  int32_t top = kTitleHeight;
  svg += "<text class=\"head\" x=\"" + std::to_string(kNameLeft) + "\" y=\"" +
         std::to_string(top + 15) + "\">text</text>";
  for (int k = 0; k < 4; ++k)
    svg += "<text class=\"head n\" x=\"" + std::to_string(kFigureRights[k]) + "\" y=\"" +
           std::to_string(top + 15) + "\">" + Escaped(kFigureNames[k]) + "</text>";
  svg += "\n";
  top += kHeaderHeight;
  for (const TRow& row : rows) {
    const std::string y = std::to_string(top);
    // Each row's group carries its name, words, hits and DP (six decimals, empty when there is
    // none) as data attributes, and a tooltip title.
    svg += "<g class=\"text\" data-name=\"" + Escaped(row.text->name) + "\" data-words=\"" +
           std::to_string(row.text->words) + "\" data-hits=\"" +
           std::to_string(row.text->hits.size()) + "\" data-dp=\"" +
           (row.dp < 0 ? std::string() : Platform::ToUtf8(Number(row.dp, 6))) + "\"><title>" +
           Escaped(row.text->name) + ": " + Escaped(row.figures[1]) + " hits in " +
           Escaped(row.figures[0]) + " words</title>";
    // The nested svg is kBarLeft - 10 - kNameLeft = 210 pixels wide and clips long names, as
    // DT_END_ELLIPSIS limits them in Paint.
    svg += "<svg x=\"" + std::to_string(kNameLeft) + "\" y=\"" + y + "\" width=\"" +
           std::to_string(kBarLeft - 10 - kNameLeft) + "\" height=\"" + std::to_string(kRowHeight) +
           "\"><text y=\"15\">" + Escaped(row.text->name) + "</text></svg>";
    if (row.bar > 0)
      svg += "<rect class=\"bar\" x=\"" + std::to_string(kBarLeft) + "\" y=\"" +
             std::to_string(top + 6) + "\" width=\"" + std::to_string(row.bar) +
             "\" height=\"8\"/>";
    if (!row.columns.empty()) {
      svg += "<path class=\"ticks\" d=\"";
      for (int32_t c : row.columns)
        svg += "M" + std::to_string(kBarLeft + c) + ".5 " + std::to_string(top + 2) + "v16";
      svg += "\"/>";
    }
    for (int k = 0; k < 4; ++k)
      svg += "<text class=\"n\" x=\"" + std::to_string(kFigureRights[k]) + "\" y=\"" +
             std::to_string(top + 15) + "\">" + Escaped(row.figures[k]) + "</text>";
    svg += "</g>\n";
    top += kRowHeight;
  }
  return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
         Escaped(title) +
         "</title>\n<style>\nbody{margin:0;padding:8px;background:" + Hex(colours.background) +
         ";color:" + Hex(colours.text) +
         ";font:13px \"DejaVu Sans\",\"Noto Sans\",Arial,sans-serif}\nh1{font-size:15px;margin:"
         "4px 2px}\np{margin:2px 2px 8px;color:" +
         Hex(colours.figures) +
         "}\nsvg{font:12px \"DejaVu Sans\",\"Noto Sans\",Arial,sans-serif}\n"
         "text{fill:" +
         Hex(colours.text) +
         "}\n.head{font-weight:bold}\n.n{text-anchor:end}\n"
         "g .n{fill:" +
         Hex(colours.figures) + "}\n.bar{fill:" + Hex(colours.bar) +
         ";stroke:" + Hex(colours.bar_edge) +
         ";stroke-width:1}\n.ticks{stroke:" + Hex(colours.tick) +
         ";stroke-width:1;shape-rendering:crispEdges}\n</style>\n</head>\n<body>\n<h1 "
         "id=\"title\">" +
         Escaped(title) + "</h1>\n<p>" + Escaped(kLegend) +
         "</p>\n<svg xmlns=\"http://www.w3.org/2000/svg\" role=\"img\" aria-labelledby=\"title\" "
         "width=\"" +
         std::to_string(kWidth) + "\" height=\"" + std::to_string(height - kTitleHeight) +
         "\" viewBox=\"0 " + std::to_string(kTitleHeight) + " " + std::to_string(kWidth) + " " +
         std::to_string(height - kTitleHeight) + "\">\n" + svg + "</svg>\n</body>\n</html>\n";
}

// "the.png" becomes "the-001.png" for page 1.
std::u16string PageName(const std::u16string& name, size_t page) {
  // Three digits at least: page 12 becomes "-012" and page 1000 becomes "-1000". A name with no
  // extension just gets the suffix.
  char number[24];
  std::snprintf(number, sizeof number, "-%03zu", page);
  const std::u16string ext = Platform::ExtractFileExt(name);
  return name.substr(0, name.size() - ext.size()) + Platform::FromUtf8(number) + ext;
}

}  // namespace

// Hits whose file number falls outside hits_ are dropped; word numbers are kept in the order they
// arrive.
void TPlotHits::Write(const THit& hit, const THitTexts& /*texts*/) {
  if (hit.file_index >= 0 && size_t(hit.file_index) < hits_.size())
    hits_[size_t(hit.file_index)].push_back(hit.word);
}

// Nothing is held back for the end, so this cannot fail.
bool TPlotHits::Finish(std::u16string& /*problem*/) { return true; }

// Half the sum of |hit share − size share| over the parts. For sizes {50, 50} and hits {4, 0}: (|1
// − 0.5| + |0 − 0.5|) / 2 = 0.5. Returns 0 when there are no words or no hits. hits must be at
// least as long as sizes.
double DpOfParts(const std::vector<int64_t>& sizes, const std::vector<int64_t>& hits) {
  int64_t words = 0, found = 0;
  for (size_t j = 0; j < sizes.size(); ++j) {
    words += sizes[j];
    found += hits[j];
  }
  if (words <= 0 || found <= 0) return 0;
  double sum = 0;
  for (size_t j = 0; j < sizes.size(); ++j)
    sum += std::fabs(double(hits[j]) / double(found) - double(sizes[j]) / double(words));
  return sum / 2;
}

// Requires words > 0, which Layout checks before calling. Clamping parts to 1..words gives each
// part at least one word. Starts are ceil(j * words / parts): 25 words in 10 parts start at 0, 3,
// 5, 8, 10, 13, 15, 18, 20, 23, 25, giving sizes 3, 2, 3, 2, …, which matches the hit mapping
// below.
double DpWithinText(const std::vector<int64_t>& hits, int64_t words, int64_t parts) {
  parts = std::max<int64_t>(1, std::min(parts, words));
  std::vector<int64_t> sizes(static_cast<size_t>(parts)), found(static_cast<size_t>(parts));
  // Part j starts at the first word w with (w - 1) * parts / words == j.
  for (int64_t j = 0; j < parts; ++j) {
    const int64_t start = (j * words + parts - 1) / parts;
    const int64_t end = ((j + 1) * words + parts - 1) / parts;
    sizes[size_t(j)] = end - start;
  }
  for (int64_t w : hits)
    ++found[size_t(std::clamp<int64_t>((w - 1) * parts / words, 0, parts - 1))];
  return DpOfParts(sizes, found);
}

bool WritePlot(std::vector<TPlotText> texts, const TPlotSettings& settings,
               std::vector<std::u16string>& written, std::u16string& problem) {
  // texts is taken by value and outlives rows, whose pointers refer to it.
  const std::vector<TRow> rows = Layout(texts, settings.order);
  const std::u16string title = Title(texts, settings);
  const TColours colours = ColoursOf(settings.style);
  const std::u16string& out = settings.out_name;
  // HTML is written in one piece and SVG as a single canvas; every other format goes to PNG pages.
  if (settings.format == TFormat::kHtml) {
    if (!Platform::ReplaceFileContents(out, Page(rows, title, colours))) {
      problem = out + u": cannot write the HTML page";
      return false;
    }
    written.push_back(out);
    return true;
  }
  if (settings.format == TFormat::kSvg) {
    auto canvas = Platform::TCairoCanvas::CreateSvgFile(out, kWidth, HeightFor(rows.size()));
    if (canvas != nullptr) Paint(*canvas, rows, 0, rows.size(), title, colours);
    if (canvas == nullptr || !canvas->Finish()) {
      problem = out + u": cannot write the SVG document";
      return false;
    }
    written.push_back(out);
    return true;
  }
  // At least one page, so an empty corpus still writes an image with the title and header; count
  // is then 0.
  const size_t pages =
      std::max<size_t>(1, (rows.size() + kPlotTextsPerPngPage - 1) / kPlotTextsPerPngPage);
  for (size_t page = 0; page < pages; ++page) {
    const size_t first = page * kPlotTextsPerPngPage;
    const size_t count = std::min(kPlotTextsPerPngPage, rows.size() - first);
    // The page number is added only when there are several pages.
    const std::u16string name = pages > 1 ? PageName(out, page + 1) : out;
    auto canvas = Platform::TCairoCanvas::CreateImage(kWidth, HeightFor(count));
    if (canvas != nullptr) Paint(*canvas, rows, first, count, title, colours);
    // A failure stops the loop; pages written before it stay on disk and stay in written.
    if (canvas == nullptr || !canvas->SaveToPng(name)) {
      problem = name + u": cannot write the PNG image";
      return false;
    }
    written.push_back(name);
  }
  return true;
}

}  // namespace vt7
