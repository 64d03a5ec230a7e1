// A dispersion plot: where a search's hits fall in each text of a corpus.
// Each text is a bar as long as the text is in words (the longest text
// the whole bar width), with a tick at each hit's word number; beside it
// the text's name, words, hits, hits per 1,000 words and Gries's DP.
//
// DP (deviation of proportions) is reckoned within each text over ten
// parts of equal size in words (as many parts as words for texts shorter
// than ten): part j of a text of N words holds the words w (from 1) with
// (w - 1) * parts / N == j. With s_j the part's share of the words and v_j
// its share of the hits, DP = 0.5 * sum |v_j - s_j|: 0 when the hits are
// spread as the words are, near 1 when they all fall in one part. A text
// without hits has no DP. The title gives DP over the whole corpus too,
// with the texts as the parts.
//
// A tick takes one pixel column; hits that fall in one column make one
// tick, so a plot of a large corpus has at most one tick per column while
// the counts beside it stay exact. PNG and SVG are painted through the
// cairo canvas (a PNG of more texts than one image holds is written as
// numbered pages, "name-001.png" and on); an HTML page holds the plot as
// inline SVG whose elements carry the figures (data-words, data-hits,
// data-dp) and whose ticks are one path per text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Command_line.h"
#include "Kwic_output.h"

namespace vt7 {

// One text of the plot: its name, its length in words (as hits' word
// numbers count) and the word numbers of its hits.
struct TPlotText {
  std::u16string name;
  int64_t words = 0;
  std::vector<int64_t> hits;
};

// Gathers hits' word numbers by text; texts as in file_names.
class TPlotHits : public THitWriter {
 public:
  explicit TPlotHits(size_t texts) : hits_(texts) {}
  void Write(const THit& hit, const THitTexts& texts) override;
  bool Finish(std::u16string& problem) override;
  std::vector<std::vector<int64_t>>& Hits() { return hits_; }

 private:
  std::vector<std::vector<int64_t>> hits_;
};

// Gries's DP of hits (word numbers from 1) over `parts` parts of equal
// size of a text of `words` words; the parts' sizes and hits may also be
// given directly (DpOfParts). Requires: at least one hit, words > 0.
double DpWithinText(const std::vector<int64_t>& hits, int64_t words, int64_t parts = 10);
double DpOfParts(const std::vector<int64_t>& sizes, const std::vector<int64_t>& hits);

struct TPlotSettings {
  TFormat format = TFormat::kSvg;  // kSvg, kPng or kHtml
  TPlotOrder order = TPlotOrder::kCorpus;
  int32_t style = 7;
  std::u16string search_line;
  std::u16string out_name;
};

// Writes the plot; the files written go to `written`. False, with the
// reason, when a file could not be written.
bool WritePlot(std::vector<TPlotText> texts, const TPlotSettings& settings,
               std::vector<std::u16string>& written, std::u16string& problem);

// Pages of a PNG plot hold at most this many texts (an image 4,080
// pixels high, which the suite's own PNG reader still opens).
inline constexpr size_t kPlotTextsPerPngPage = 200;

}  // namespace vt7
