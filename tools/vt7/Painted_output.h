// Concordance lines painted by the library's line drawer: the search word
// centred and coloured, a context word found coloured too, right-to-left
// lines laid out in their own order. PNG and SVG go through the cairo
// canvas; an HTML page goes through a canvas of our own that places each
// run the drawer paints as a positioned span of real text (measured with
// the cairo canvas), so that a browser shows the same layout and the page
// can be searched and read by programs. The hit's spans carry the class
// "hit", a context word's the class "context".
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
