// Concordance lines painted by the library's line drawer: the search word
// centred and coloured, a context word found coloured too, right-to-left
// lines laid out in their own order, as PNG images or an SVG document
// through the cairo canvas.
#pragma once

#include <memory>
#include <string>

#include "Kwic_output.h"

namespace vt7 {

// Lines beyond this many are left out of a picture (and said so).
inline constexpr size_t kMostPaintedLines = 5000;
// A PNG image holds at most this many lines (an image is at most 32,767
// pixels high); more are written as numbered pages, "name-001.png" and on.
inline constexpr size_t kLinesPerPngPage = 1000;

std::unique_ptr<THitWriter> MakePaintedWriter(TFormat format, const TOutputInfo& info,
                                              const std::u16string& out_name);

}  // namespace vt7
