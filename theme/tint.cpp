/*
 * Converts a colour to HSL, applies a theme tint and converts back. TintOf reads a tint array from
 * the manifest, and Tinted combines the two. MaxContrastText picks a text colour by WCAG relative
 * luminance.
 */
#include "theme/tint.h"

#include <algorithm>
#include <cmath>

namespace {

double HueToRgb(double m1, double m2, double h) {
  // Wraps once into [0, 1], enough for the callers' offsets of ±1/3.
  if (h < 0) h += 1;
  if (h > 1) h -= 1;
  if (h * 6 < 1) return m1 + (m2 - m1) * h * 6;
  if (h * 2 < 1) return m2;
  if (h * 3 < 2) return m1 + (m2 - m1) * (2.0 / 3 - h) * 6;
  return m1;
}

}  // namespace

Rgb ApplyTint(Rgb color, double th, double ts, double tl) {
  // To HSL.
  const double r = color.r / 255.0, g = color.g / 255.0, b = color.b / 255.0;
  const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
  const double delta = mx - mn;
  double h = 0, s = 0, l = (mx + mn) / 2;
  if (delta > 0) {
    s = l < 0.5 ? delta / (mx + mn) : delta / (2 - mx - mn);
    // Picks the hue sector by the largest channel. Only the red branch can go negative, and the
    // next step wraps it.
    if (mx == r)
      h = (g - b) / delta / 6;
    else if (mx == g)
      h = ((b - r) / delta + 2) / 6;
    else
      h = ((r - g) / delta + 4) / 6;
    if (h < 0) h += 1;
  }
  // Shift as Chromium does: a hue replaces, saturation and lightness scale around 0.5.
  if (th >= 0) h = th;
  // With s = 0.4: ts 0.25 gives 0.2, ts 0.5 keeps 0.4, ts 0.75 gives 0.4 + 0.6 × 0.5 = 0.7.
  if (ts >= 0) s = ts <= 0.5 ? s * ts * 2 : s + (1 - s) * ((ts - 0.5) * 2);
  if (tl >= 0) l = tl <= 0.5 ? l * tl * 2 : l + (1 - l) * ((tl - 0.5) * 2);
  double rr, gg, bb;
  if (s == 0) {
    rr = gg = bb = l;
  } else {
    const double m2 = l <= 0.5 ? l * (1 + s) : l + s - l * s;
    const double m1 = 2 * l - m2;
    // Example: red (255, 0, 0) with tint [-1, -1, 0.25] has l 0.5 → 0.25, so m2 = 0.5 and m1 = 0.
    // That yields rr 0.5 → 128, gg 0 and bb 0.
    rr = HueToRgb(m1, m2, h + 1.0 / 3);
    gg = HueToRgb(m1, m2, h);
    bb = HueToRgb(m1, m2, h - 1.0 / 3);
  }
  // Rounds to the nearest integer, then clamps into 0–255.
  auto to = [](double v) { return std::clamp(int(std::lround(v * 255)), 0, 255); };
  return Rgb{to(rr), to(gg), to(bb)};
}

bool TintOf(const Json::Value* value, double hsl[3]) {
  // Members past the third are ignored.
  if (!value || !value->isArray() || value->size() < 3) return false;
  for (unsigned i = 0; i < 3; ++i) {
    if (!(*value)[i].isNumeric()) return false;
    hsl[i] = (*value)[i].asDouble();
  }
  return true;
}

Rgb Tinted(Rgb color, const Json::Value* value) {
  double hsl[3];
  return TintOf(value, hsl) ? ApplyTint(color, hsl[0], hsl[1], hsl[2]) : color;
}

namespace {

// The relative luminance of an sRGB colour (WCAG).
double Luminance(Rgb c) {
  auto linear = [](int v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

constexpr Rgb kDarkestText{32, 33, 36};

}  // namespace

Rgb MaxContrastText(Rgb background) {
  // The luminance whose contrast with the darkest grey equals its contrast with white.
  static const double midpoint = std::sqrt((Luminance(kDarkestText) + 0.05) * 1.05) - 0.05;
  // Only a luminance strictly below the midpoint gets white.
  return Luminance(background) < midpoint ? Rgb{255, 255, 255} : kDarkestText;
}
