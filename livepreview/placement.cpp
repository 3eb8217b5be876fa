/*
 * Turns the theme's alignment words and repeat value into where one whole copy of the new tab
 * page's background starts and what part of the page's area the image covers. The origin is worked
 * out per axis, then each repeated axis widens the covered span to the whole area before clipping.
 */
#include "livepreview/placement.h"

#include <algorithm>
#include <sstream>

namespace {

// Floor division, so that a centred image wider than the area hangs over both sides
// alike whatever the sign.
int Half(int v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); }

// The overlap of two rectangles; with no overlap the width or height is clamped to 0, so an empty
// rect results rather than a negative one.
SceneRect Intersect(SceneRect a, SceneRect b) {
  const int x = std::max(a.x, b.x), y = std::max(a.y, b.y);
  const int r = std::min(a.right(), b.right()), bottom = std::min(a.bottom(), b.bottom());
  return {x, y, std::max(0, r - x), std::max(0, bottom - y)};
}

}  // namespace

BackgroundPlacement PlaceBackground(SceneRect area, int imageW, int imageH, const std::string& alignment,
                                    const std::string& repeat) {
  int horizontal = 0, vertical = 0;   // -1 left/top, 0 centre, 1 right/bottom
  std::istringstream words(alignment);
  std::string word;
  // Words are read left to right, so a later word on the same axis wins ("left right" is right);
  // any other word is ignored.
  while (words >> word) {
    if (word == "left") horizontal = -1;
    else if (word == "right") horizontal = 1;
    else if (word == "top") vertical = -1;
    else if (word == "bottom") vertical = 1;
  }
  BackgroundPlacement p;
  // Centring uses Half so an oversized image hangs over both sides: area.w 100, imageW 151 gives
  // Half(-51) = -26, so the origin is 26 left of the area and the image ends 25 past its right.
  p.originX = area.x + (horizontal < 0 ? 0 : horizontal > 0 ? area.w - imageW : Half(area.w - imageW));
  p.originY = area.y + (vertical < 0 ? 0 : vertical > 0 ? area.h - imageH : Half(area.h - imageH));
  const bool x = repeat == "repeat" || repeat == "repeat-x";
  const bool y = repeat == "repeat" || repeat == "repeat-y";
  // A repeated axis covers the area's whole span; an unrepeated one covers just the single copy
  // from its origin.
  const SceneRect covered{x ? area.x : p.originX, y ? area.y : p.originY, x ? area.w : imageW, y ? area.h : imageH};
  p.rect = Intersect(covered, area);
  return p;
}
