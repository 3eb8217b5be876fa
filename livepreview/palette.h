// The dominant colours of the theme's big images (the frame and the new tab page's
// background), offered under the mock as swatches whose RRGGBB a click copies, so
// that a colour field can take a colour of the image. No window system: the window
// shows the swatches and puts the text on the clipboard (platform/win.h).
#pragma once

#include <json/value.h>

#include <cstddef>
#include <string>
#include <vector>

#include "livepreview/image_cache.h"
#include "livepreview/tint.h"

// How many colours each image offers at most.
constexpr size_t kPaletteColours = 5;
// The side of the square the image is read at for its colours.
constexpr int kPaletteSampleSide = 64;

// The most common colours of the pixels, most common first: pixels mostly transparent
// (alpha under half) count for nothing, the rest are grouped by colour (5 bits a
// channel), groups within a small distance of a bigger one join it, and each group
// gives its average. Groups of under 2% of the counted pixels are left out. At most
// `count` colours; none for an image of no opaque pixel. The same pixels always give
// the same colours in the same order.
std::vector<Rgb> DominantColours(const ImagePixels& pixels, size_t count);

struct PaletteSwatch {
  std::string key;  // the image key whose colour it is ("theme_frame", ...)
  Rgb color;
  bool operator==(const PaletteSwatch&) const = default;
};

// The image keys that offer their colours, in the order they are shown.
extern const char* const kPaletteKeys[2];

// The swatches of `document`'s frame and new tab page images in `folder`: each
// image's dominant colours, read small (at most kPaletteSampleSide a side) through
// the cache; nothing for an image that is not bound or does not draw.
std::vector<PaletteSwatch> ThemePalette(const Json::Value& document, const std::wstring& folder, ImageCache& images);

// "FF00AA": the text a click copies, as the colour fields take it.
std::wstring SwatchText(Rgb color);
// The swatch's tooltip: its RRGGBB and the image's key.
std::wstring SwatchToolTip(const PaletteSwatch& swatch);
// What the window says once a click copied the swatch's text: "已复制颜色 FF00AA".
std::wstring SwatchCopiedText(Rgb color);
// What it says when the clipboard refused the text.
extern const wchar_t kSwatchNotCopiedText[];
