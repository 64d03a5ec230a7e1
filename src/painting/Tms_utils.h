// The colours the suite's own painting uses so that grids, word clouds, time
// lines and text views match the visual style in force. Colours are
// 0x00BBGGRR; kBtnFace is the platform's system colour for button faces.
// Every getter takes a style; those that depend on it give their "other"
// colour for a value above 12. All are pure table look-ups.
#pragma once

#include "painting/Mytmsstylebase.h"
#include "settings/My_types_mini_colours.h"

namespace Tms_utils {

using My_types_mini::TColour;
using Mytmsstylebase::TTMSStyle;

inline constexpr TColour kBtnFace = static_cast<TColour>(0xFF00000F);

// Colours that do not depend on the style.
TColour GetABaseTMSTextColour(TTMSStyle style);                     // 000000
TColour GetABaseTMSTextColour_TAGS(TTMSStyle style);                // 808080
TColour GetABaseTMSTextColour_DELETED(TTMSStyle style);             // 808080
TColour GetABaseTMSColour_TIMELINE_QUANTITY_FILL(TTMSStyle style);  // 808080
TColour GetABaseTMSTextColour_SEARCHWORD(TTMSStyle style);          // FF0000
TColour GetABaseTMSTextColour_MAINSORT(TTMSStyle style);            // 000080
TColour GetABaseTMSTextColour_VIEWTEXT_KWS(TTMSStyle style);        // 000080
TColour GetABaseTMSColour_TIMELINE_YEAR_DIVIDER(TTMSStyle style);   // 000080
TColour GetABaseTMSTextColour_SECONDSORT(TTMSStyle style);          // 006400
TColour GetABaseTMSUNWantedBackgroundColour(TTMSStyle style);       // 006400
TColour GetABaseTMSTextColour_THIRDSORT(TTMSStyle style);           // D30094
TColour GetABaseTMSTextColour_CONTEXTWORD(TTMSStyle style);         // 8B3D48
TColour GetABaseTMSTextColour_MOSTFREQUENT(TTMSStyle style);        // 0000FF
TColour GetABaseTMSColour_TIMELINE_QUANTITY_LINE(TTMSStyle style);  // 0000FF
TColour GetABaseTMSColour_SORT_TRIANGLE(TTMSStyle style);           // 0000FF
TColour GetABaseTMSBackgroundColour_VIEWTEXT_KWS(TTMSStyle style);  // CDFAFF
TColour GetABaseTMSColour_TIMELINE_HITS_LINE(TTMSStyle style);      // 008000
TColour GetABaseTMSColour_TIMELINE_HITS_BLOB(TTMSStyle style);      // 000000
TColour GetABaseTMSColour_TIMELINE_QUANTITY_BLOB(TTMSStyle style);  // 000000
TColour GetABaseTMSColour_TIMELINE_HORIZ_DIVIDER(TTMSStyle style);  // C0C0C0
TColour GetABaseTMSColour_WONT_FIT(TTMSStyle style);                // 800080
TColour GetABaseTMSUNwantedTextColour(TTMSStyle style);             // 00D7FF

// Colours that forward: to GetABaseTMSTextColour ...
TColour GetABaseTMSColour_CLOUD_WORD(TTMSStyle style);
TColour GetABaseTMSTextColour_VIEWTEXT(TTMSStyle style);
// ... to GetABaseTMSTextColour_MOSTFREQUENT ...
TColour GetABaseTMSColour_CLOUD_SHAPE(TTMSStyle style);
// ... and to GetABaseTMSBackgroundColour.
TColour GetABaseTMSColour_CLOUD_WORD_BACKGROUND(TTMSStyle style);
TColour GetABaseTMSColour_CLOUD_BACKGROUND(TTMSStyle style);
TColour GetABaseTMSBackgroundColour_VIEWTEXT(TTMSStyle style);
TColour GetABaseTMSBackgroundColour_TAGS(TTMSStyle style);
TColour GetABaseTMSBackgroundColour_SEARCHWORD(TTMSStyle style);
TColour GetABaseTMSBackgroundColour_MAINSORT(TTMSStyle style);
TColour GetABaseTMSBackgroundColour_SECONDSORT(TTMSStyle style);
TColour GetABaseTMSBackgroundColour_THIRDSORT(TTMSStyle style);
TColour GetABaseTMSBackgroundColour_CONTEXTWORD(TTMSStyle style);
TColour GetABaseTMSBackgroundColour_DELETED(TTMSStyle style);
TColour GetABaseTMSBackgroundColour_MOSTFREQUENT(TTMSStyle style);

// Colours by style.
TColour GetABaseTMSBackgroundColour(TTMSStyle style);
TColour GetABaseTMSHighlightedTextColour(TTMSStyle style);
TColour GetABaseTMSHighlightBackgroundColour(TTMSStyle style);
TColour GetABaseTMSGradientBackgroundLightColour(TTMSStyle style);
TColour GetABaseTMSGradientBackgroundDarkColour(TTMSStyle style);
TColour GetABaseTMSButtonColour(TTMSStyle style);
TColour GetABaseTMSScrollTextColour(TTMSStyle style);
TColour GetABaseTMSScrollLightBackgroundColour(TTMSStyle style);
TColour GetABaseTMSScrollDarkBackgroundColour(TTMSStyle style);

// Colour sets. The standard set is text, highlighted text, background and
// highlight background; the view-text set takes the _VIEWTEXT text and
// background instead. With type faces: strike-out by default, no highlight
// type face. The search sets swap text with highlighted text and background
// with highlight background, bold in both type faces.
My_types_mini::TMyCanvasColourRec StyleStandardColours(TTMSStyle style);
My_types_mini::TMyCanvasColourRec StyleStandardColoursViewtext(TTMSStyle style);
My_types_mini::TMyCanvasColourRecAndTypeface StyleStandardColoursAndTypeface(TTMSStyle style);
My_types_mini::TMyCanvasColourRecAndTypeface StyleStandardColoursAndTypefaceViewtext(
    TTMSStyle style);
My_types_mini::TMyCanvasColourRecAndTypeface SearchStandardColoursAndTypeface(TTMSStyle style);
My_types_mini::TMyCanvasColourRecAndTypeface SearchStandardColoursAndTypefaceViewText(
    TTMSStyle style);

}  // namespace Tms_utils
