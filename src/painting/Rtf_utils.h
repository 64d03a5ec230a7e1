// The text viewers' use of a rich-edit control: margins, colouring a section
// of text, scrolling a line to the middle or a position into view, and
// colouring every occurrence of a list of words while recording where each
// was found. Everything goes through the control's selection, FindText and
// window messages. Runs on the thread that owns the control.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "containers/Useful_classes_holders.h"
#include "containers/Useful_classes_string_lists.h"
#include "core/Basic_types.h"
#include "platform/Rich_edit.h"

namespace Rtf_utils {

using Platform::TColor;
using Platform::TFontStyles;
using Platform::TRichEdit;

// Margins in pixels, each 0..65535.
void SetRicheditMargins(TRichEdit& Edit, int32_t Left, int32_t Right);
// The selection's background colour.
void RichEdit_SetSelBgColor(TRichEdit& Edit, TColor Colour);
// Section is (start, length, -): its text gets the styles and both colours.
void RichEdit_ColourASection(TRichEdit& Edit, TColor FontColour, TColor BackColour,
                             const Basic_types::T3_longint_rec& Section, TFontStyles Styles);
// Scrolls so that Line sits in the middle of the visible lines, never above
// the first line.
void CentreLineVerticallyInEdit(TRichEdit& Edit, int32_t Line);
// For Pos >= 0 and a control with a window: focus, caret at Pos, scrolled
// into view.
void RichEdit_ScrollToPOsition(TRichEdit& Edit, int32_t Pos);

using TProgressEvent = std::function<void(int32_t percent)>;

// Colours every occurrence of Searchlist's words in Edit and records each
// as (start, length, item index) in FoundList, in the order found: words to
// avoid (mySW_To_Avoid) in the avoid colours and styles, the others in the
// wanted ones. An item is a whole word when it has both myLeftBounded and
// myRightBounded; with only one, a hit with a letter on that side is passed
// over. Hits at or before the first whole-word occurrence of CentreWord are
// recorded but not coloured. Clearing Running (from OnProgress or during a
// yield) stops after the current hit. Returns the position of FoundList's
// first section, scrolled into view, or -1 (also, touching nothing, when
// Searchlist is empty or either list is missing).
int32_t RichEdit_ColourAllTheseWords(TRichEdit& Edit, const std::u16string& CentreWord,
                                     TColor WantedFont, TColor WantedBack, TColor AvoidFont,
                                     TColor AvoidBack, TFontStyles WantedStyles,
                                     TFontStyles AvoidStyles,
                                     const Useful_classes::TSimpleSearchlist* Searchlist,
                                     Useful_classes::T3LongintList* FoundList,
                                     const TProgressEvent& OnProgress, bool& Running);

}  // namespace Rtf_utils
