/*
 * Containers that take their parent's colour: the group paints nothing, the box fills itself.
 */
#include "controls/Styled_listboxes_containers.h"

namespace Styled_listboxes {

TTransparentContainingGroup::TTransparentContainingGroup(Platform::TComponent* AOwner)
    : Platform::TCustomControl(AOwner) {
  SetParentColor(true);
}

// Drawing nothing lets the parent show through.
void TTransparentContainingGroup::Paint(Platform::TCanvas& /*canvas*/) {}

TContainBox::TContainBox(Platform::TComponent* AOwner) : Platform::TCustomControl(AOwner) {
  SetParentColor(true);
}

void TContainBox::Paint(Platform::TCanvas& canvas) {
  canvas.SetBrushColor(Platform::StyleColour(Color()));
  // Fills the whole client area in its colour.
  canvas.FillRect(ClientRect());
}

}  // namespace Styled_listboxes
