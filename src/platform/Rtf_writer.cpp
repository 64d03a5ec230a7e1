/*
 * Turns a rich-edit model into an RTF document. The body is written first, one run per stretch of
 * equal attributes, so that the colour table, filled as runs ask for colours, lists just those in
 * use; the header with the font table, colour table and font size is then put in front. Plain runs
 * are written bare under \plain, others inside a group that opens with their colour and style
 * control words.
 */
#include "platform/Rtf_writer.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "platform/File_system.h"
#include "platform/Rounding.h"
#include "platform/System_colours.h"

namespace Platform {

namespace {

// The colour table: automatic first, then each colour in order of first use.
class TColourTable {
 public:
  int32_t IndexOf(TColor colour) {
    // Index 0 is the automatic entry, so the first colour gets 1; asking for red, blue, red gives
    // 1, 2, 1.
    const auto [it, added] = index_.try_emplace(colour, static_cast<int32_t>(colours_.size()) + 1);
    if (added) colours_.push_back(colour);
    return it->second;
  }
  void AppendTo(std::string& out) const {
    out += "{\\colortbl ;";
    for (TColor colour : colours_) {
      const TColor c = ColorToRGB(colour);
      // ColorToRGB gives the colour's RGB value, red in the low byte, then green, then blue.
      out += "\\red" + std::to_string(c & 0xFF) + "\\green" + std::to_string((c >> 8) & 0xFF) +
             "\\blue" + std::to_string((c >> 16) & 0xFF) + ";";
    }
    out += "}";
  }

 private:
  std::unordered_map<TColor, int32_t> index_;
  std::vector<TColor> colours_;
};

bool IsPlain(const TCharAttributes& a) {
  // Black text with no background and no style needs no group; the document's \plain already gives
  // it.
  return a.Color == 0 && a.BackColor == kNoColour && a.Style.Empty();
}

void AppendUnit(std::string& out, char16_t c) {
  if (c == u'\\' || c == u'{' || c == u'}') {
    out += '\\';
    out += static_cast<char>(c);
  } else if (c == u'\r') {
    out += "\\par\r\n";
  } else if (c == u'\t') {
    out += "\\tab ";
  } else if (c >= 0x20 && c < 0x80) {
    out += static_cast<char>(c);
  } else {
    out += "\\u" + std::to_string(static_cast<int16_t>(c)) + "?";
  }
}

void AppendText(std::string& out, std::u16string_view text) {
  for (char16_t c : text) AppendUnit(out, c);
}

// The control words that open a formatted run's group.
void AppendFormat(std::string& out, const TCharAttributes& a, TColourTable& colours) {
  out += "{\\cf" + std::to_string(colours.IndexOf(a.Color));
  if (a.BackColor != kNoColour) {
    const std::string n = std::to_string(colours.IndexOf(a.BackColor));
    out += "\\highlight" + n + "\\chcbpat" + n;
  }
  if (a.Style.Contains(TFontStyle::fsBold)) out += "\\b";
  if (a.Style.Contains(TFontStyle::fsItalic)) out += "\\i";
  if (a.Style.Contains(TFontStyle::fsUnderline)) out += "\\ul";
  if (a.Style.Contains(TFontStyle::fsStrikeOut)) out += "\\strike";
  out += ' ';
}

}  // namespace

std::string RichEditToRtf(const TRichEdit& edit) {
  // The body first, so that the colour table holds just the colours in use.
  const std::u16string& chars = edit.Chars();
  TColourTable colours;
  std::string body;
  body.reserve(chars.size() + chars.size() / 4);
  for (size_t start = 0; start < chars.size();) {
    const TCharAttributes& a = edit.Attributes(static_cast<int32_t>(start));
    size_t end = start + 1;
    while (end < chars.size() && edit.Attributes(static_cast<int32_t>(end)) == a) ++end;
    const std::u16string_view run = std::u16string_view(chars).substr(start, end - start);
    if (IsPlain(a)) {
      AppendText(body, run);
    } else {
      AppendFormat(body, a, colours);
      AppendText(body, run);
      body += '}';
    }
    start = end;
  }
  std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset0 ";
  AppendText(out, edit.Font().Name);
  out += ";}}";
  colours.AppendTo(out);
  // Font heights are pixels at 96 per inch; \fs counts half points.
  const int32_t half_points = std::max(2, Round(std::abs(edit.Font().Height) * 1.5));
  out += "\r\n\\pard\\plain\\f0\\fs" + std::to_string(half_points) + " ";
  out += body;
  out += "\r\n}\r\n";
  return out;
}

bool SaveRichEditToRtfFile(const TRichEdit& edit, const std::u16string& file_name) {
  return ReplaceFileContents(file_name, RichEditToRtf(edit));
}

}  // namespace Platform
