// System colours: a colour 0xFF0000nn stands for the platform's system
// colour nn (COLOR_BTNFACE is 15, so clBtnFace is 0xFF00000F). Outputs that
// need a real colour (images, documents) take the platform's default scheme.
#pragma once

#include "platform/Canvas.h"

namespace Platform {

inline constexpr TColor kSystemColourBit = static_cast<TColor>(0xFF000000);

// The RGB value of colour: system colours by the default scheme (black for
// an unknown one), other colours without their high byte.
TColor ColorToRGB(TColor colour);

}  // namespace Platform
