// Two containers for grouping controls on the suite's forms: one that
// paints nothing of its own, so that its parent shows through round its
// children, and a box in its parent's colour whose children line up inside
// its padding.
#pragma once

#include "platform/Controls.h"

namespace Styled_listboxes {

class TTransparentContainingGroup : public Platform::TCustomControl {
 public:
  static constexpr std::u16string_view kClassName = u"TTransparentContainingGroup";
  std::u16string ClassName() const override { return std::u16string(kClassName); }

  explicit TTransparentContainingGroup(Platform::TComponent* AOwner);

  void Paint(Platform::TCanvas& canvas) override;  // nothing
};

// Padding and OnResize are the windowed control's.
class TContainBox : public Platform::TCustomControl {
 public:
  static constexpr std::u16string_view kClassName = u"TContainBox";
  std::u16string ClassName() const override { return std::u16string(kClassName); }

  explicit TContainBox(Platform::TComponent* AOwner);

  void Paint(Platform::TCanvas& canvas) override;  // its colour
};

}  // namespace Styled_listboxes
