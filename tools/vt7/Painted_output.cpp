/*
 * Collects concordance hits as coloured lines and paints them with the library's concordance line
 * drawer onto a cairo canvas once all hits are in. Write keeps at most kMostPaintedLines lines but
 * counts every hit, so Finish can title the picture with the full count. Finish then writes one
 * SVG document, or PNG images of at most kLinesPerPngPage lines each through WritePngPages.
 * Positions within a line count UTF-16 units from 1.
 */
#include "Painted_output.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "environment/Wdef_locale.h"
#include "painting/Rtl_and_ltr_painting.h"
#include "platform/Bidi_types.h"
#include "platform/Cairo_canvas.h"
#include "platform/File_system.h"
#include "platform/Unicode_strings.h"

namespace vt7 {

namespace {

using Platform::TColor;
using Platform::TRect;
using Rtl_and_ltr_painting::TMyTextDrawer;
using Wdef::TExtraFontCategory;
using Wdef::TExtraFontList;
using Wdef::TExtraFontRec;

// Page width in pixels. The first kLabelWidth pixels of each row hold the file name and numbers,
// and the rest holds the line.
constexpr int32_t kWidth = 1100;
constexpr int32_t kLabelWidth = 210;
constexpr int32_t kRowHeight = 24;
constexpr int32_t kTitleHeight = 34;
constexpr int32_t kFontHeight = 14;
constexpr TColor kHitColour = 0x0000B0;      // red
constexpr TColor kContextColour = 0x006000;  // green
constexpr TColor kHitBackground = 0xE8F0FF;
constexpr TColor kContextBackground = 0xE0F4E0;
constexpr TColor kLabelColour = 0x707070;
constexpr uint32_t kHebrew = 0x040D;
constexpr uint32_t kArabic = 0x0401;

// One painted row. Its text is the hit's left context, hit and right context joined, with
// positions counted in UTF-16 units from 1.
struct TLine {
  std::u16string file;     // its name without the folder
  std::u16string numbers;  // sentence and paragraph
  std::u16string text;     // left, hit, right
  int32_t midpoint = 1;    // 1-based start of the hit
  int32_t hit_length = 0;
  int32_t context_start = -1;  // 1-based, -1 for none
  int32_t context_length = 0;
};

// The locale a line is painted in: right-to-left for Hebrew and Arabic hits.
uint32_t LcidOfLine(const TLine& line, uint32_t fallback) {
  // Only the hit itself decides. The Hebrew block 0590–05FF and the Arabic ranges 0600–06FF and
  // 0750–077F are checked, and the first such unit wins; otherwise the caller's locale is used.
  const std::u16string_view hit =
      std::u16string_view(line.text).substr(size_t(line.midpoint - 1), size_t(line.hit_length));
  for (char16_t c : hit) {
    if (c >= 0x0590 && c <= 0x05FF) return kHebrew;
    if ((c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F)) return kArabic;
  }
  return fallback;
}

TExtraFontRec Run(int32_t start, int32_t length, TColor colour, TColor background,
                  TExtraFontCategory category) {
  TExtraFontRec rec{};
  rec.basics.switch_on_at_char = start;
  // The run's last character is inclusive: start 5 and length 3 cover characters 5 to 7.
  rec.basics.switch_off_at_char = start + length - 1;
  rec.basics.colour_rec.colours = {colour, 0xFFFFFF, background, 0x660000};
  rec.applies_to = category;
  rec.default_typeface.Include(My_types_mini::TMy_typeface::tf_bold);
  rec.highlight_typeface.Include(My_types_mini::TMy_typeface::tf_bold);
  return rec;
}

int32_t HeightFor(size_t lines) {
  // A picture of no lines still gets one empty row, 34 + 24 = 58 pixels; 1000 lines need 34 +
  // 24000 = 24034.
  return kTitleHeight + kRowHeight * int32_t(std::max<size_t>(lines, 1));
}

// Paints lines [first, first + count) under the title.
void PaintLines(Platform::TCanvas& canvas, const std::vector<TLine>& lines, size_t first,
                size_t count, const std::u16string& title, uint32_t lcid) {
  canvas.SetFontHeight(kFontHeight);
  canvas.SetBrushColor(0xFFFFFF);
  canvas.FillRect(TRect{0, 0, kWidth, kTitleHeight + kRowHeight * int32_t(count)});
  canvas.SetFontColor(0x000000);
  canvas.SetBkMode(Platform::TRANSPARENT);
  canvas.TextRect(TRect{0, 0, kWidth, kTitleHeight}, 8, 8, title);
  TMyTextDrawer drawer;
  drawer.HorizontalConcDisplacement = 0;
  int32_t top = kTitleHeight;
  for (size_t i = first; i < first + count; ++i) {
    const TLine& line = lines[i];
    const TRect row{0, top, kWidth, top + kRowHeight};
    // Stripes follow the line's index in the whole list, so numbered pages continue the pattern.
    canvas.SetBrushColor(i % 2 == 1 ? 0xF6F6F6 : 0xFFFFFF);
    canvas.FillRect(row);
    canvas.SetBkMode(Platform::TRANSPARENT);
    canvas.SetFontColor(kLabelColour);
    // The numbers always show; a long file name gives way to them.
    std::u16string numbers = u"  " + line.numbers;
    TRect numbers_rect{6, top + 4, kLabelWidth - 6, top + kRowHeight};
    // The numbers are drawn first, right-aligned. The file name's box then stops short by their
    // width, so an ellipsis cuts the name instead of letting it run under them.
    canvas.DrawText(numbers, numbers_rect, Platform::DT_RIGHT | Platform::DT_SINGLELINE);
    std::u16string file = line.file;
    TRect file_rect{6, top + 4, kLabelWidth - 6 - canvas.TextWidth(numbers), top + kRowHeight};
    canvas.DrawText(file, file_rect,
                    Platform::DT_LEFT | Platform::DT_SINGLELINE | Platform::DT_END_ELLIPSIS);
    TExtraFontList runs;
    runs.AddOne(Run(line.midpoint, line.hit_length, kHitColour, kHitBackground,
                    TExtraFontCategory::efc_centre_word));
    // A context run is added only for a found context word. Sorting puts the runs in order of
    // their starts, whichever comes first in the line.
    if (line.context_start > 0)
      runs.AddOne(Run(line.context_start, line.context_length, kContextColour, kContextBackground,
                      TExtraFontCategory::efc_context_word));
    runs.SortOnStartpoints();
    TRect cell{kLabelWidth, top + 4, kWidth, top + kRowHeight};
    // Each line picks its own locale, so a Hebrew or Arabic hit is laid out right to left among
    // other lines.
    drawer.DrawConcText(line.text, line.midpoint, line.hit_length, canvas, LcidOfLine(line, lcid),
                        cell, &runs, false, false, Wdef::TVToutput::pra_screen);
    top += kRowHeight;
  }
}

class TPaintedWriter : public THitWriter {
 public:
  TPaintedWriter(TFormat format, const TOutputInfo& info, const std::u16string& out_name)
      : format_(format), info_(info), out_name_(out_name) {}

  void Write(const THit& h, const THitTexts& texts) override {
    // Every hit is counted for the title, but lines past kMostPaintedLines are not kept.
    ++hits_;
    if (lines_.size() >= kMostPaintedLines) return;
    TLine line;
    line.file = info_.file_names[size_t(h.file_index)];
    // Only the name after the last '/' is shown, e.g. "corpus/a.txt" gives "a.txt".
    const size_t slash = line.file.find_last_of(u'/');
    if (slash != std::u16string::npos) line.file.erase(0, slash + 1);
    line.numbers = u"s" + Platform::FromUtf8(std::to_string(h.sentence)) + u" p" +
                   Platform::FromUtf8(std::to_string(h.paragraph));
    // The texts arrive as UTF-8 and are converted, so midpoint and lengths count UTF-16 units: a
    // left context of 12 units puts the hit at 13.
    const std::u16string left = Platform::FromUtf8(texts.Left(h));
    const std::u16string hit = Platform::FromUtf8(texts.HitText(h));
    const std::u16string right = Platform::FromUtf8(texts.Right(h));
    line.text = left + hit + right;
    line.midpoint = int32_t(left.size()) + 1;
    line.hit_length = int32_t(hit.size());
    // The hit's context start is 0-based and becomes 1-based here. A negative start or a zero
    // length leaves the line without a context run.
    if (h.context_start >= 0 && h.context_length > 0) {
      line.context_start = h.context_start + 1;
      line.context_length = h.context_length;
    }
    lines_.push_back(std::move(line));
  }

  bool Finish(std::u16string& problem) override {
    std::u16string title = u"vt7 concordance of \u201C" + info_.search_line + u"\u201D: " +
                           Platform::FromUtf8(std::to_string(hits_)) + u" hits";
    // The title tells when lines were left out, e.g. "7000 hits, the first 5000 shown".
    if (hits_ > lines_.size())
      title += u", the first " + Platform::FromUtf8(std::to_string(lines_.size())) + u" shown";
    if (format_ == TFormat::kPng) return WritePngPages(title, problem);
    auto canvas =
        Platform::TCairoCanvas::CreateSvgFile(out_name_, kWidth, HeightFor(lines_.size()));
    if (canvas != nullptr) PaintLines(*canvas, lines_, 0, lines_.size(), title, info_.lcid);
    // A canvas that cannot be made and one that fails to finish give the same problem. out_name_
    // is added to FilesWritten only on success.
    if (canvas == nullptr || !canvas->Finish()) {
      problem = out_name_ + u": cannot write the SVG document";
      return false;
    }
    written_.push_back(out_name_);
    return true;
  }

  std::vector<std::u16string> FilesWritten() const override { return written_; }

 private:
  // One image, or numbered pages when the lines are more than one holds.
  bool WritePngPages(const std::u16string& title, std::u16string& problem) {
    // Pages are ceil(lines / kLinesPerPngPage), at least one. 2500 lines give three pages of 1000,
    // 1000 and 500, and no lines give one empty page.
    const size_t pages =
        std::max<size_t>(1, (lines_.size() + kLinesPerPngPage - 1) / kLinesPerPngPage);
    for (size_t page = 0; page < pages; ++page) {
      const size_t first = page * kLinesPerPngPage;
      const size_t count = std::min(kLinesPerPngPage, lines_.size() - first);
      std::u16string name = out_name_, page_title = title;
      // A single page keeps the given name and title. More pages get numbered names and "page i of
      // n" in the title.
      if (pages > 1) {
        name = PageName(page + 1);
        page_title += u", page " + Platform::FromUtf8(std::to_string(page + 1)) + u" of " +
                      Platform::FromUtf8(std::to_string(pages));
      }
      auto canvas = Platform::TCairoCanvas::CreateImage(kWidth, HeightFor(count));
      if (canvas != nullptr) PaintLines(*canvas, lines_, first, count, page_title, info_.lcid);
      // Writing stops at the first page that fails; the pages before it stay in FilesWritten.
      if (canvas == nullptr || !canvas->SaveToPng(name)) {
        problem = name + u": cannot write the PNG image";
        return false;
      }
      written_.push_back(name);
    }
    return true;
  }

  // "the.png" becomes "the-001.png" for page 1.
  std::u16string PageName(size_t page) const {
    char number[24];
    std::snprintf(number, sizeof number, "-%03zu", page);
    const std::u16string ext = Platform::ExtractFileExt(out_name_);
    return out_name_.substr(0, out_name_.size() - ext.size()) + Platform::FromUtf8(number) + ext;
  }

  TFormat format_;
  // This is a reference, so the TOutputInfo passed in must outlive the writer.
  const TOutputInfo& info_;
  std::u16string out_name_;
  std::vector<TLine> lines_;
  size_t hits_ = 0;
  std::vector<std::u16string> written_;
};

}  // namespace

std::unique_ptr<THitWriter> MakePaintedWriter(TFormat format, const TOutputInfo& info,
                                              const std::u16string& out_name) {
  return std::make_unique<TPaintedWriter>(format, info, out_name);
}

}  // namespace vt7
