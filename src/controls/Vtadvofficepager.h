// The suite's tabbed pager: the platform pager with its tab strip in the
// colours of a style (the strip a gradient from the dark to the light
// gradient colour, the active tab in the button colour, the others in the
// light gradient colour, text black or white, whichever stands out). Register puts it
// on the palette page "Samples".
#pragma once

#include "painting/Mytmsstylebase.h"
#include "platform/Pager.h"

namespace Vtadvofficepager {

class TVTAdvOfficePager : public Platform::TPager {
 public:
  static constexpr std::u16string_view kClassName = u"TVTAdvOfficePager";
  std::u16string ClassName() const override { return std::u16string(kClassName); }

  explicit TVTAdvOfficePager(Platform::TComponent* AOwner);

  // Takes the colours of Style; repaints.
  void SetComponentStyle(Mytmsstylebase::TTMSStyle Style);
  Mytmsstylebase::TTMSStyle ComponentStyle() const { return style_; }

 protected:
  void PaintTabStrip(Platform::TCanvas& canvas, const Platform::TRect& rect) override;
  void PaintTab(Platform::TCanvas& canvas, int32_t index, const Platform::TRect& rect,
                bool active) override;

 private:
  Mytmsstylebase::TTMSStyle style_;
};

void Register();

}  // namespace Vtadvofficepager
