// Where the new tab page's background image goes: the rules of a CSS background
// (background-position from the theme's alignment words, background-repeat from its
// repeat value) inside the page's area.
#pragma once

#include <string>

#include "livepreview/scene.h"

struct BackgroundPlacement {
  SceneRect rect;            // the part of the area the image covers (clipped to the area)
  int originX = 0, originY = 0;   // top-left of one whole copy of the image
};

// `alignment` holds "top", "bottom", "left", "right" in any order ("left top"); a
// missing direction is centred, an empty text centres both. `repeat` is "repeat",
// "repeat-x", "repeat-y" or "no-repeat" (anything else, the empty text included, is
// "no-repeat", as in the browser).
BackgroundPlacement PlaceBackground(SceneRect area, int imageW, int imageH, const std::string& alignment,
                                    const std::string& repeat);
