#include "controls/Colour_sharing.h"

#include <algorithm>

#include "platform/Format.h"
#include "platform/System_colours.h"

namespace Colour_sharing {

// Painting.

std::u16string ColourRowText(int32_t index, const TColorEntry& entry, TShowHexOrDescriptions show) {
  std::u16string text;
  auto append = [&text](const std::u16string& part) {
    if (!text.empty()) text += u' ';
    text += part;
  };
  if (show.Contains(ts_index)) append(Platform::Format(u"%.3d", {index + 1}));
  if (show.Contains(ts_hex)) append(Platform::Format(u"%.8x", {entry.Value}));
  if (show.Contains(ts_description)) append(entry.Name);
  return text;
}

TRect ColourRowMarker(const TRect& row, int32_t m) {
  TRect marker{row.Left, row.Top + row.Height() / 2 - m / 2, row.Left + m, row.Top + m};
  if (marker.Bottom <= marker.Top) marker.Bottom = marker.Top + m;
  return marker;
}

void PaintColourRow(TCanvas& canvas, TRect row, int32_t index, const TColorEntry& entry,
                    bool highlighted, const TColourRowColours& colours, TColor default_colour,
                    TShowHexOrDescriptions show, int32_t client_width) {
  canvas.SetBrushStyle(Platform::TBrushStyle::bsSolid);
  const int32_t m = canvas.TextWidth(u"M");
  const TRect marker = ColourRowMarker(row, m);

  canvas.SetBrushColor(colours.Background);
  canvas.SetFontColor(colours.Text);
  canvas.FillRect(row);
  if (highlighted) {
    canvas.SetBrushColor(colours.SelectedBackground);
    canvas.SetFontColor(colours.SelectedText);
    canvas.FillRect(row);
  }

  row.Left += m;
  if (entry.Value == default_colour) {
    canvas.SetBrushColor(Colour_utils::GetHighLightColor(colours.SelectedBackground, 19));
    canvas.Ellipse(marker);
  }

  TRect swatch{row.Left + 1, row.Top + 1, row.Right - 1, row.Bottom - 1};
  swatch.Right = swatch.Left + std::min(canvas.TextWidth(u"99999999"), client_width / 4);
  canvas.SetBrushColor(entry.Value);
  canvas.FillRect(swatch);

  const std::u16string text = ColourRowText(index, entry, show);
  canvas.SetBrushStyle(Platform::TBrushStyle::bsClear);
  if (!text.empty()) canvas.ExtTextOut(swatch.Right + m, swatch.Top + 1, 0, nullptr, text);
}

TColor ComboSwatchFrameColour(TColor colour, bool selected) {
  const TColor rgb = Platform::ColorToRGB(colour);
  const bool light_part =
      (rgb & 0xFF) > 192 || ((rgb >> 8) & 0xFF) > 192 || ((rgb >> 16) & 0xFF) > 192;
  if (light_part) return 0x000000;
  return selected ? 0xFFFFFF : colour;
}

void PaintColourComboItem(TCanvas& canvas, const TRect& rect, const TColorEntry& entry,
                          bool selected) {
  canvas.FillRect(rect);
  const TColor background = canvas.BrushColor();

  const TRect swatch{rect.Left + 1, rect.Top + 1, rect.Left + rect.Height() - 1, rect.Bottom - 1};
  canvas.SetBrushColor(entry.Value);
  canvas.FillRect(swatch);
  canvas.SetBrushColor(ComboSwatchFrameColour(entry.Value, selected));
  canvas.FrameRect(swatch);

  canvas.SetBrushColor(background);
  const int32_t top = rect.Top + (rect.Height() - canvas.TextHeight(entry.Name)) / 2;
  canvas.ExtTextOut(swatch.Right + 5, top, Platform::ETO_CLIPPED, &rect, entry.Name);
}

// Label geometry.

TPoint LabelTopLeft(TLabelPosition position, const TRect& combo, int32_t caption_width,
                    TSize label, int32_t margin) {
  const int32_t l = combo.Left, t = combo.Top, wd = combo.Width(), h = combo.Height();
  const int32_t left_of = l - caption_width - margin;
  const int32_t centred = wd > label.cx ? l + (wd - label.cx) / 2 : l - (label.cx - wd) / 2;
  const int32_t above = t - label.cy - margin, below = t + h + margin;
  const int32_t middle = t + (h - label.cy) / 2, bottom = t + h - label.cy;
  switch (position) {
    case lpLeftTop:
      return {left_of, t};
    case lpLeftCenter:
      return {left_of, middle};
    case lpLeftBottom:
      return {left_of, bottom};
    case lpTopLeft:
      return {l, above};
    case lpBottomLeft:
      return {l, below};
    case lpLeftTopLeft:
      return {l - margin, t};
    case lpLeftCenterLeft:
      return {l - margin, middle};
    case lpLeftBottomLeft:
      return {l - margin, bottom};
    case lpTopCenter:
      return {centred, above};
    case lpBottomCenter:
      return {centred, below};
  }
  return {left_of, t};
}

}  // namespace Colour_sharing
