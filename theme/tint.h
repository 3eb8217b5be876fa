// Colours and the theme's tints: Chromium's HSL shift, and how the preview reads a
// tint of the manifest. Plain arithmetic, no drawing.
#pragma once

#include <json/value.h>

struct Rgb {
  int r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// Chromium's HSL shift of a colour by a tint [h, s, l] (each -1 for "keep").
Rgb ApplyTint(Rgb color, double h, double s, double l);

// A tint of section "tints": an array of at least three numbers [h, s, l]; false, `hsl`
// untouched or partly written, for anything else (absent: nullptr).
bool TintOf(const Json::Value* value, double hsl[3]);

// `color` shifted by the tint `value` when it reads as one, else `color` itself.
Rgb Tinted(Rgb color, const Json::Value* value);

// The text colour Chromium gives a background when the theme names none: white on a
// dark background, its darkest grey (32, 33, 36) on a light one, split at the relative
// luminance where both contrast alike.
Rgb MaxContrastText(Rgb background);
