// Named colours for the suite's colour pickers and painters: the web colour
// table, the shared table MyColourArray the colour-sharing controls show,
// look-ups between names and values, a weighted mix of two colours, a
// contrasting background for a text colour, HLS conversion and the sorts of
// a colour array.
//
// Colours are 0x00BBGGRR; negative values are system-colour codes. Name
// look-ups in a colour array ignore case, as the platform's identifier maps
// do. The web table holds the 140 CSS named colours other than the "grey"
// spellings, alphabetical ignoring case, each name prefixed "clWeb".
//
// MyColourArray is process-wide and filled when the library loads: the web
// colours in table order, each value once (its first name, without the
// prefix), then six colours of the suite's own styles. It is only read and
// sorted in place from the user-interface thread.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Colour_utils {

using TColor = int32_t;

struct TWebColour {
  TColor Value;
  std::u16string_view Name;  // "clWeb" + CamelCase
};

struct TColorEntry {
  TColor Value = 0;
  std::u16string Name;
  friend bool operator==(const TColorEntry&, const TColorEntry&) = default;
};
using TColorArray = std::vector<TColorEntry>;

inline constexpr size_t kWebNamedColourCount = 140;
inline constexpr TColor kNoSuchColourName = 0x1FFFFFFF;

std::span<const TWebColour> WebNamedColors();

// The shared table. MyColourArrayAsLoaded gives the table as the library
// fills it, so that callers can tell whether it has been reordered since.
extern TColorArray MyColourArray;
void FillMyColourArray();  // as at load; the controls and tests may refill it
TColorArray MyColourArrayAsLoaded();

// Look-ups. WebColourToName: the first web name of the value without its
// prefix, else "Black". NameToWebColour: the colour of "clWeb" + name
// (ignoring case), else 0. The array look-ups take the first entry that
// matches: an empty name, or kNoSuchColourName, when none does.
std::u16string WebColourToName(TColor colour);
TColor NameToWebColour(std::u16string_view name);
std::u16string NameOfAMyColourArrayColour(TColor colour, const TColorArray& array);
TColor ColourOfAMyColourArrayName(std::u16string_view name, const TColorArray& array);

// Mixing and contrast. MixColors weighs each of red, green and blue as
// (weight * a + (255 - weight) * b) >> 8. GetContrastingBackgroundColour
// gives white for dark colours and system colours, black for light ones.
TColor MixColors(TColor a, TColor b, uint8_t weight);
TColor GetContrastingBackgroundColour(TColor colour);

// Hue, luminance and saturation on the platform's 0..240 scale; a grey has
// saturation 0 and hue 160. The high byte of the colour is ignored.
struct THls {
  int32_t Hue = 0;
  int32_t Luminance = 0;
  int32_t Saturation = 0;
  friend bool operator==(const THls&, const THls&) = default;
};
THls ColorRGBToHLS(TColor colour);
TColor ColorHLSToRGB(int32_t hue, int32_t luminance, int32_t saturation);

// A lighter shade for highlights: the colour's luminance raised by
// `luminance` steps of 240 (lowered when negative), clamped; hue and
// saturation kept. System colours are taken by the default scheme.
TColor GetHighLightColor(TColor colour, int32_t luminance = 19);

// Sorts entries left..right (inclusive, clamped to the array) in place,
// stably, ascending unless reverse: by name ignoring case, by value, or by
// hue, saturation or luminance.
enum TColorArraySortType : uint8_t { stName, stValue, stHue, stSaturation, stLuminance };
void SortColorArray(TColorArray& array, int32_t left, int32_t right, TColorArraySortType sort_type,
                    bool reverse = false);

}  // namespace Colour_utils
