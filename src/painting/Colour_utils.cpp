/*
 * Names, mixes and orders colours packed as TColor, whose low byte is red, the next green and the
 * next blue. A constexpr table of the CSS named colours serves the by-name and by-value look-ups
 * and seeds the shared MyColourArray, which a static object fills when the library loads: those
 * colours deduplicated by value with the prefix stripped, then six extra entries. ColorRGBToHLS
 * and ColorHLSToRGB convert in integer steps on a 0..240 scale; GetHighLightColor shifts luminance
 * through them, and SortColorArray orders by hue, saturation or luminance through the same
 * conversion.
 */
#include "painting/Colour_utils.h"

#include <algorithm>
#include <array>

#include "platform/Case_mapping.h"
#include "platform/System_colours.h"

namespace Colour_utils {

namespace {

constexpr std::u16string_view kWebPrefix = u"clWeb";

// The CSS named colours, alphabetical ignoring case; equal values keep the
// first name for look-ups by value (Aqua before Cyan, Fuchsia before Magenta).
constexpr std::array<TWebColour, kWebNamedColourCount> kWebNamedColors = {{
    {static_cast<TColor>(0xFFF8F0), u"clWebAliceBlue"},
    {static_cast<TColor>(0xD7EBFA), u"clWebAntiqueWhite"},
    {static_cast<TColor>(0xFFFF00), u"clWebAqua"},
    {static_cast<TColor>(0xD4FF7F), u"clWebAquamarine"},
    {static_cast<TColor>(0xFFFFF0), u"clWebAzure"},
    {static_cast<TColor>(0xDCF5F5), u"clWebBeige"},
    {static_cast<TColor>(0xC4E4FF), u"clWebBisque"},
    {static_cast<TColor>(0x000000), u"clWebBlack"},
    {static_cast<TColor>(0xCDEBFF), u"clWebBlanchedAlmond"},
    {static_cast<TColor>(0xFF0000), u"clWebBlue"},
    {static_cast<TColor>(0xE22B8A), u"clWebBlueViolet"},
    {static_cast<TColor>(0x2A2AA5), u"clWebBrown"},
    {static_cast<TColor>(0x87B8DE), u"clWebBurlyWood"},
    {static_cast<TColor>(0xA09E5F), u"clWebCadetBlue"},
    {static_cast<TColor>(0x00FF7F), u"clWebChartreuse"},
    {static_cast<TColor>(0x1E69D2), u"clWebChocolate"},
    {static_cast<TColor>(0x507FFF), u"clWebCoral"},
    {static_cast<TColor>(0xED9564), u"clWebCornflowerBlue"},
    {static_cast<TColor>(0xDCF8FF), u"clWebCornsilk"},
    {static_cast<TColor>(0x3C14DC), u"clWebCrimson"},
    {static_cast<TColor>(0xFFFF00), u"clWebCyan"},
    {static_cast<TColor>(0x8B0000), u"clWebDarkBlue"},
    {static_cast<TColor>(0x8B8B00), u"clWebDarkCyan"},
    {static_cast<TColor>(0x0B86B8), u"clWebDarkGoldenrod"},
    {static_cast<TColor>(0xA9A9A9), u"clWebDarkGray"},
    {static_cast<TColor>(0x006400), u"clWebDarkGreen"},
    {static_cast<TColor>(0x6BB7BD), u"clWebDarkKhaki"},
    {static_cast<TColor>(0x8B008B), u"clWebDarkMagenta"},
    {static_cast<TColor>(0x2F6B55), u"clWebDarkOliveGreen"},
    {static_cast<TColor>(0x008CFF), u"clWebDarkOrange"},
    {static_cast<TColor>(0xCC3299), u"clWebDarkOrchid"},
    {static_cast<TColor>(0x00008B), u"clWebDarkRed"},
    {static_cast<TColor>(0x7A96E9), u"clWebDarkSalmon"},
    {static_cast<TColor>(0x8FBC8F), u"clWebDarkSeaGreen"},
    {static_cast<TColor>(0x8B3D48), u"clWebDarkSlateBlue"},
    {static_cast<TColor>(0x4F4F2F), u"clWebDarkSlateGray"},
    {static_cast<TColor>(0xD1CE00), u"clWebDarkTurquoise"},
    {static_cast<TColor>(0xD30094), u"clWebDarkViolet"},
    {static_cast<TColor>(0x9314FF), u"clWebDeepPink"},
    {static_cast<TColor>(0xFFBF00), u"clWebDeepSkyBlue"},
    {static_cast<TColor>(0x696969), u"clWebDimGray"},
    {static_cast<TColor>(0xFF901E), u"clWebDodgerBlue"},
    {static_cast<TColor>(0x2222B2), u"clWebFirebrick"},
    {static_cast<TColor>(0xF0FAFF), u"clWebFloralWhite"},
    {static_cast<TColor>(0x228B22), u"clWebForestGreen"},
    {static_cast<TColor>(0xFF00FF), u"clWebFuchsia"},
    {static_cast<TColor>(0xDCDCDC), u"clWebGainsboro"},
    {static_cast<TColor>(0xFFF8F8), u"clWebGhostWhite"},
    {static_cast<TColor>(0x00D7FF), u"clWebGold"},
    {static_cast<TColor>(0x20A5DA), u"clWebGoldenrod"},
    {static_cast<TColor>(0x808080), u"clWebGray"},
    {static_cast<TColor>(0x008000), u"clWebGreen"},
    {static_cast<TColor>(0x2FFFAD), u"clWebGreenYellow"},
    {static_cast<TColor>(0xF0FFF0), u"clWebHoneydew"},
    {static_cast<TColor>(0xB469FF), u"clWebHotPink"},
    {static_cast<TColor>(0x5C5CCD), u"clWebIndianRed"},
    {static_cast<TColor>(0x82004B), u"clWebIndigo"},
    {static_cast<TColor>(0xF0FFFF), u"clWebIvory"},
    {static_cast<TColor>(0x8CE6F0), u"clWebKhaki"},
    {static_cast<TColor>(0xFAE6E6), u"clWebLavender"},
    {static_cast<TColor>(0xF5F0FF), u"clWebLavenderBlush"},
    {static_cast<TColor>(0x00FC7C), u"clWebLawnGreen"},
    {static_cast<TColor>(0xCDFAFF), u"clWebLemonChiffon"},
    {static_cast<TColor>(0xE6D8AD), u"clWebLightBlue"},
    {static_cast<TColor>(0x8080F0), u"clWebLightCoral"},
    {static_cast<TColor>(0xFFFFE0), u"clWebLightCyan"},
    {static_cast<TColor>(0xD2FAFA), u"clWebLightGoldenrodYellow"},
    {static_cast<TColor>(0xD3D3D3), u"clWebLightGray"},
    {static_cast<TColor>(0x90EE90), u"clWebLightGreen"},
    {static_cast<TColor>(0xC1B6FF), u"clWebLightPink"},
    {static_cast<TColor>(0x7AA0FF), u"clWebLightSalmon"},
    {static_cast<TColor>(0xAAB220), u"clWebLightSeaGreen"},
    {static_cast<TColor>(0xFACE87), u"clWebLightSkyBlue"},
    {static_cast<TColor>(0x998877), u"clWebLightSlateGray"},
    {static_cast<TColor>(0xDEC4B0), u"clWebLightSteelBlue"},
    {static_cast<TColor>(0xE0FFFF), u"clWebLightYellow"},
    {static_cast<TColor>(0x00FF00), u"clWebLime"},
    {static_cast<TColor>(0x32CD32), u"clWebLimeGreen"},
    {static_cast<TColor>(0xE6F0FA), u"clWebLinen"},
    {static_cast<TColor>(0xFF00FF), u"clWebMagenta"},
    {static_cast<TColor>(0x000080), u"clWebMaroon"},
    {static_cast<TColor>(0xAACD66), u"clWebMediumAquamarine"},
    {static_cast<TColor>(0xCD0000), u"clWebMediumBlue"},
    {static_cast<TColor>(0xD355BA), u"clWebMediumOrchid"},
    {static_cast<TColor>(0xDB7093), u"clWebMediumPurple"},
    {static_cast<TColor>(0x71B33C), u"clWebMediumSeaGreen"},
    {static_cast<TColor>(0xEE687B), u"clWebMediumSlateBlue"},
    {static_cast<TColor>(0x9AFA00), u"clWebMediumSpringGreen"},
    {static_cast<TColor>(0xCCD148), u"clWebMediumTurquoise"},
    {static_cast<TColor>(0x8515C7), u"clWebMediumVioletRed"},
    {static_cast<TColor>(0x701919), u"clWebMidnightBlue"},
    {static_cast<TColor>(0xFAFFF5), u"clWebMintCream"},
    {static_cast<TColor>(0xE1E4FF), u"clWebMistyRose"},
    {static_cast<TColor>(0xB5E4FF), u"clWebMoccasin"},
    {static_cast<TColor>(0xADDEFF), u"clWebNavajoWhite"},
    {static_cast<TColor>(0x800000), u"clWebNavy"},
    {static_cast<TColor>(0xE6F5FD), u"clWebOldLace"},
    {static_cast<TColor>(0x008080), u"clWebOlive"},
    {static_cast<TColor>(0x238E6B), u"clWebOliveDrab"},
    {static_cast<TColor>(0x00A5FF), u"clWebOrange"},
    {static_cast<TColor>(0x0045FF), u"clWebOrangeRed"},
    {static_cast<TColor>(0xD670DA), u"clWebOrchid"},
    {static_cast<TColor>(0xAAE8EE), u"clWebPaleGoldenrod"},
    {static_cast<TColor>(0x98FB98), u"clWebPaleGreen"},
    {static_cast<TColor>(0xEEEEAF), u"clWebPaleTurquoise"},
    {static_cast<TColor>(0x9370DB), u"clWebPaleVioletRed"},
    {static_cast<TColor>(0xD5EFFF), u"clWebPapayaWhip"},
    {static_cast<TColor>(0xB9DAFF), u"clWebPeachPuff"},
    {static_cast<TColor>(0x3F85CD), u"clWebPeru"},
    {static_cast<TColor>(0xCBC0FF), u"clWebPink"},
    {static_cast<TColor>(0xDDA0DD), u"clWebPlum"},
    {static_cast<TColor>(0xE6E0B0), u"clWebPowderBlue"},
    {static_cast<TColor>(0x800080), u"clWebPurple"},
    {static_cast<TColor>(0x0000FF), u"clWebRed"},
    {static_cast<TColor>(0x8F8FBC), u"clWebRosyBrown"},
    {static_cast<TColor>(0xE16941), u"clWebRoyalBlue"},
    {static_cast<TColor>(0x13458B), u"clWebSaddleBrown"},
    {static_cast<TColor>(0x7280FA), u"clWebSalmon"},
    {static_cast<TColor>(0x60A4F4), u"clWebSandyBrown"},
    {static_cast<TColor>(0x578B2E), u"clWebSeaGreen"},
    {static_cast<TColor>(0xEEF5FF), u"clWebSeaShell"},
    {static_cast<TColor>(0x2D52A0), u"clWebSienna"},
    {static_cast<TColor>(0xC0C0C0), u"clWebSilver"},
    {static_cast<TColor>(0xEBCE87), u"clWebSkyBlue"},
    {static_cast<TColor>(0xCD5A6A), u"clWebSlateBlue"},
    {static_cast<TColor>(0x908070), u"clWebSlateGray"},
    {static_cast<TColor>(0xFAFAFF), u"clWebSnow"},
    {static_cast<TColor>(0x7FFF00), u"clWebSpringGreen"},
    {static_cast<TColor>(0xB48246), u"clWebSteelBlue"},
    {static_cast<TColor>(0x8CB4D2), u"clWebTan"},
    {static_cast<TColor>(0x808000), u"clWebTeal"},
    {static_cast<TColor>(0xD8BFD8), u"clWebThistle"},
    {static_cast<TColor>(0x4763FF), u"clWebTomato"},
    {static_cast<TColor>(0xD0E040), u"clWebTurquoise"},
    {static_cast<TColor>(0xEE82EE), u"clWebViolet"},
    {static_cast<TColor>(0xB3DEF5), u"clWebWheat"},
    {static_cast<TColor>(0xFFFFFF), u"clWebWhite"},
    {static_cast<TColor>(0xF5F5F5), u"clWebWhiteSmoke"},
    {static_cast<TColor>(0x00FFFF), u"clWebYellow"},
    {static_cast<TColor>(0x32CD9A), u"clWebYellowGreen"},
}};

// Only ever applied to table names, whose prefix it cuts by length: "clWebAqua" gives "Aqua".
std::u16string_view WithoutWebPrefix(std::u16string_view name) {
  return name.substr(kWebPrefix.size());
}

}  // namespace

// The web table and the shared table.

std::span<const TWebColour> WebNamedColors() { return kWebNamedColors; }

// Shared and mutable; empty until the static object below fills it, and emptied again when that
// object is destroyed.
TColorArray MyColourArray;

// Builds a fresh table on each call: web colours in table order, with a value already present
// skipping its later name, so Cyan and Magenta are left out; the six extra entries follow and are
// not checked against the web values.
TColorArray MyColourArrayAsLoaded() {
  TColorArray array;
  for (const TWebColour& web : kWebNamedColors) {
    const bool known = std::any_of(array.begin(), array.end(),
                                   [&](const TColorEntry& e) { return e.Value == web.Value; });
    if (!known) array.push_back({web.Value, std::u16string(WithoutWebPrefix(web.Name))});
  }
  array.insert(array.end(), {{0xE4F0F2, u"VLightOlive_TMS"},
                             {0x7BEEFF, u"Yellow_TMS"},
                             {0x8CC0B1, u"LightOlive"},
                             {0xFDEADA, u"LightBlue_TMS"},
                             {0xFADAC4, u"BlueX_TMS"},
                             {0xFDF0D7, u"LightSkyBlue_TMS"}});
  return array;
}

// Replaces the shared table wholesale, discarding whatever was in it.
void FillMyColourArray() { MyColourArray = MyColourArrayAsLoaded(); }

namespace {
// Filled when the library loads, emptied when it unloads.
struct MyColourArrayLifetime {
  // MyColourArray is defined above this object in the same file, so it is constructed before this
  // constructor fills it and destroyed after this destructor clears it.
  MyColourArrayLifetime() { FillMyColourArray(); }
  ~MyColourArrayLifetime() { MyColourArray.clear(); }
} my_colour_array_lifetime;
}  // namespace

// Look-ups.

std::u16string WebColourToName(TColor colour) {
  // Scans in table order, so a value two names share gives the first: 0xFFFF00 gives "Aqua", never
  // "Cyan".
  for (const TWebColour& web : kWebNamedColors) {
    if (web.Value == colour) return std::u16string(WithoutWebPrefix(web.Name));
  }
  // A value no web colour has gives "Black", the same answer as 0 itself.
  return u"Black";
}

TColor NameToWebColour(std::u16string_view name) {
  for (const TWebColour& web : kWebNamedColors) {
    // Compares without the prefix and ignoring case: "aqua" or "AQUA" give 0xFFFF00, while
    // "clWebAqua" matches nothing.
    if (Platform::EqualIgnoringCase(WithoutWebPrefix(web.Name), name)) return web.Value;
  }
  // A miss gives 0, the value of Black, so the result alone cannot tell a miss from "Black".
  return 0;
}

std::u16string NameOfAMyColourArrayColour(TColor colour, const TColorArray& array) {
  for (const TColorEntry& e : array) {
    // The first entry with the value wins; an empty name means no entry has it.
    if (e.Value == colour) return e.Name;
  }
  return {};
}

TColor ColourOfAMyColourArrayName(std::u16string_view name, const TColorArray& array) {
  for (const TColorEntry& e : array) {
    // Case-insensitive, first match wins; a miss gives kNoSuchColourName.
    if (Platform::EqualIgnoringCase(e.Name, name)) return e.Value;
  }
  return kNoSuchColourName;
}

// Mixing and contrast.

namespace {
// Red in bits 0-7, green 8-15, blue 16-23; higher bits are ignored, and Rgb expects each channel
// already in 0..255.
int32_t Red(TColor c) { return c & 0xFF; }
int32_t Green(TColor c) { return (c >> 8) & 0xFF; }
int32_t Blue(TColor c) { return (c >> 16) & 0xFF; }
TColor Rgb(int32_t r, int32_t g, int32_t b) { return r | (g << 8) | (b << 16); }
}  // namespace

TColor MixColors(TColor a, TColor b, uint8_t weight) {
  const int32_t w = weight;
  // Each channel takes weight/256 of a and (255-weight)/256 of b, rounded down: weight 128 with
  // red 255 and 0 gives (128*255)>>8 = 127.
  auto mix = [w](int32_t x, int32_t y) { return ((w * x + (255 - w) * y) >> 8) & 0xFF; };
  return Rgb(mix(Red(a), Red(b)), mix(Green(a), Green(b)), mix(Blue(a), Blue(b)));
}

TColor GetContrastingBackgroundColour(TColor colour) {
  constexpr TColor kWhite = 0xFFFFFF;
  // Zero or negative colours give white; white itself gives black without the luminance sum.
  if (colour <= 0) return kWhite;
  if (colour == kWhite) return 0;
  // Weighted luminance: red 0x0000FF gives darkness 1 - 0.299 = 0.701, so white; yellow 0x00FFFF
  // gives 1 - 0.886 = 0.114, so black.
  const double darkness =
      1 - (0.299 * Red(colour) + 0.587 * Green(colour) + 0.114 * Blue(colour)) / 255;
  // Darkness of exactly 0.5 counts as dark and gets white.
  return darkness >= 0.5 ? kWhite : 0;
}

// HLS, in integer steps on the 0..240 scale.

namespace {
// A third of 240 is 80, a sixth 40 and a twelfth 20 (used for rounding), so every step on these
// constants divides exactly.
constexpr int32_t kHlsMax = 240;
constexpr int32_t kRgbMax = 255;
// Hue 160 is what greys get, since with equal channels hue has no meaning.
constexpr int32_t kUndefinedHue = kHlsMax * 2 / 3;

// One channel on the 0..240 scale between the bounds n1 (low) and n2 (high): rising over the first
// sixth of the hue circle, flat at n2 up to half, falling until two-thirds, flat at n1 after.
int32_t HueToRgb(int32_t n1, int32_t n2, int32_t hue) {
  // Wraps a hue pushed out by the plus or minus 80 offsets back into range, so -80 becomes 160.
  if (hue < 0) hue += kHlsMax;
  if (hue > kHlsMax) hue -= kHlsMax;
  if (hue < kHlsMax / 6) return n1 + ((n2 - n1) * hue + kHlsMax / 12) / (kHlsMax / 6);
  if (hue < kHlsMax / 2) return n2;
  if (hue < kHlsMax * 2 / 3) {
    return n1 + ((n2 - n1) * (kHlsMax * 2 / 3 - hue) + kHlsMax / 12) / (kHlsMax / 6);
  }
  return n1;
}
}  // namespace

THls ColorRGBToHLS(TColor colour) {
  const int32_t r = Red(colour), g = Green(colour), b = Blue(colour);
  const int32_t hi = std::max({r, g, b}), lo = std::min({r, g, b});
  THls hls;
  // The mean of the highest and lowest channel rescaled to 240, rounded: pure red, hi 255 and lo
  // 0, gives (255*240+255)/510 = 120.
  hls.Luminance = ((hi + lo) * kHlsMax + kRgbMax) / (2 * kRgbMax);
  // Greys return with hue 160 and Saturation left as THls starts it.
  if (hi == lo) {
    hls.Hue = kUndefinedHue;
    return hls;
  }
  const int32_t span = hi - lo;
  // At or below mid-luminance saturation divides by hi+lo, above by 510-hi-lo; pure red gives span
  // 255, sum 255 and saturation (61200+127)/255 = 240.
  const int32_t sum = hls.Luminance <= kHlsMax / 2 ? hi + lo : 2 * kRgbMax - hi - lo;
  hls.Saturation = (span * kHlsMax + sum / 2) / sum;
  // How far channel c sits below the top, in 40ths of a sixth-circle, rounded; the top channel
  // picks the sector start (red 0, green 80, blue 160) and the other two shift the hue within it.
  auto delta = [&](int32_t c) { return ((hi - c) * (kHlsMax / 6) + span / 2) / span; };
  // Pure red: delta(b) = delta(g) = 40, hue 0; pure green: 80 + 40 - 40 = 80.
  if (r == hi) {
    hls.Hue = delta(b) - delta(g);
  } else if (g == hi) {
    hls.Hue = kHlsMax / 3 + delta(r) - delta(b);
  } else {
    hls.Hue = kHlsMax * 2 / 3 + delta(g) - delta(r);
  }
  // The red sector goes negative when blue exceeds green, so hues wrap into 0..240.
  if (hls.Hue < 0) hls.Hue += kHlsMax;
  if (hls.Hue > kHlsMax) hls.Hue -= kHlsMax;
  return hls;
}

TColor ColorHLSToRGB(int32_t hue, int32_t luminance, int32_t saturation) {
  // Out-of-range inputs are clamped, not wrapped, so hue 300 acts as 240, not 60.
  hue = std::clamp(hue, 0, kHlsMax);
  luminance = std::clamp(luminance, 0, kHlsMax);
  saturation = std::clamp(saturation, 0, kHlsMax);
  // No saturation means grey: luminance 120 gives (120*255)/240 = 127 on each channel.
  if (saturation == 0) {
    const int32_t grey = (luminance * kRgbMax) / kHlsMax;
    return Rgb(grey, grey, grey);
  }
  // n2 is the upper channel bound on the 240 scale and n1 = 2L - n2 the lower, so their mean is
  // the luminance; hue 0, L 120, S 240 gives n2 = 240 and n1 = 0.
  const int32_t n2 =
      luminance <= kHlsMax / 2
          ? (luminance * (kHlsMax + saturation) + kHlsMax / 2) / kHlsMax
          : luminance + saturation - (luminance * saturation + kHlsMax / 2) / kHlsMax;
  const int32_t n1 = 2 * luminance - n2;
  auto channel = [&](int32_t h) {
    return std::clamp((HueToRgb(n1, n2, h) * kRgbMax + kHlsMax / 2) / kHlsMax, 0, kRgbMax);
  };
  // Red reads the hue advanced a third, blue set back a third: for hue 0, red takes HueToRgb at 80
  // (n2, so 255), green at 0 (n1, so 0) and blue at -80 wrapped to 160 (n1, so 0), giving 0x0000FF
  // back.
  return Rgb(channel(hue + kHlsMax / 3), channel(hue), channel(hue - kHlsMax / 3));
}

TColor GetHighLightColor(TColor colour, int32_t luminance) {
  const THls hls = ColorRGBToHLS(Platform::ColorToRGB(colour));
  // Converts through Platform::ColorToRGB first, then adds the luminance offset in 240ths, clamped
  // to 0..240, keeping hue and saturation.
  return ColorHLSToRGB(hls.Hue, std::clamp(hls.Luminance + luminance, 0, kHlsMax), hls.Saturation);
}

// Sorting.

void SortColorArray(TColorArray& array, int32_t left, int32_t right, TColorArraySortType sort_type,
                    bool reverse) {
  // The range is inclusive: left below 0 becomes 0 and right past the end becomes the last index.
  left = std::max(left, 0);
  right = std::min<int64_t>(right, static_cast<int64_t>(array.size()) - 1);
  // An empty array (right becomes -1) or a one-element range returns untouched.
  if (left >= right) return;
  // The HLS keys are recomputed for every comparison; any sort type other than the three HLS ones
  // and stName orders by the packed TColor value.
  auto key = [sort_type](const TColorEntry& e) -> int32_t {
    switch (sort_type) {
      case stHue:
        return ColorRGBToHLS(e.Value).Hue;
      case stSaturation:
        return ColorRGBToHLS(e.Value).Saturation;
      case stLuminance:
        return ColorRGBToHLS(e.Value).Luminance;
      default:
        return e.Value;
    }
  };
  auto order = [&](const TColorEntry& a, const TColorEntry& b) {
    // stName compares names ignoring case; every other type compares the integer key.
    if (sort_type == stName) return Platform::CompareIgnoringCase(a.Name, b.Name) < 0;
    return key(a) < key(b);
  };
  auto first = array.begin() + left, last = array.begin() + right + 1;
  // Reversing swaps the arguments rather than negating the result, so entries with equal keys
  // still keep their original relative order.
  if (reverse) {
    std::stable_sort(first, last,
                     [&](const TColorEntry& a, const TColorEntry& b) { return order(b, a); });
  } else {
    std::stable_sort(first, last, order);
  }
}

}  // namespace Colour_utils
