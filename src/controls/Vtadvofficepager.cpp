/*
 * Paints the platform pager's tab strip and tabs in the colours of a style. The constructor starts
 * from the global style, and SetComponentStyle swaps it and sets the background colour. The two
 * paint overrides read style_ afresh on each repaint, so a new style shows on the next paint.
 * Register adds the class to the palette.
 */
#include "controls/Vtadvofficepager.h"

#include "controls/Graphics_utils.h"
#include "painting/Colour_utils.h"
#include "painting/Tms_utils.h"
#include "platform/Components.h"

namespace Vtadvofficepager {

using Platform::StyleColour;

TVTAdvOfficePager::TVTAdvOfficePager(Platform::TComponent* AOwner)
    : Platform::TPager(AOwner), style_(Mytmsstylebase::GlobalTMSStyle) {}

void TVTAdvOfficePager::SetComponentStyle(Mytmsstylebase::TTMSStyle Style) {
  style_ = Style;
  SetColor(Tms_utils::GetABaseTMSBackgroundColour(Style));
  // Invalidate is what makes the paint overrides run again with the new style_; without it the old
  // colours stay until something else repaints.
  Invalidate();
}

void TVTAdvOfficePager::PaintTabStrip(Platform::TCanvas& canvas, const Platform::TRect& rect) {
  const Platform::TColor dark =
      StyleColour(Tms_utils::GetABaseTMSGradientBackgroundDarkColour(style_));
  const Platform::TColor light =
      StyleColour(Tms_utils::GetABaseTMSGradientBackgroundLightColour(style_));
  Graphics_utils::MyDrawGradient(canvas, dark, light, rect.Height(), rect, false);
}

void TVTAdvOfficePager::PaintTab(Platform::TCanvas& canvas, int32_t index,
                                 const Platform::TRect& rect, bool active) {
  const Platform::TColor face = active
                                    ? Tms_utils::GetABaseTMSButtonColour(style_)
                                    : Tms_utils::GetABaseTMSGradientBackgroundLightColour(style_);
  canvas.SetBrushColor(StyleColour(face));
  canvas.SetPenColor(StyleColour(Tms_utils::GetABaseTMSGradientBackgroundDarkColour(style_)));
  canvas.Rectangle(rect);
  // The button colour of some styles is dark: the text must stay readable.
  canvas.SetFontColor(Colour_utils::GetContrastingBackgroundColour(StyleColour(face)));
  // Content is drawn last, over the filled rectangle, with the font colour set just above.
  PaintTabContent(canvas, index, rect);
}

void Register() {
  Platform::RegisterComponents(u"Samples", {&Platform::ClassOf<TVTAdvOfficePager>()});
}

}  // namespace Vtadvofficepager
