// The scroll step of the two tall pages. A step is given in pixels of a page drawn
// with 宋体 at 9 points on a 96-dpi screen, whose dialog units are 12 pixels high per
// 8 units. A page drawn with another font, or on another screen, has dialog units of
// another size; its step grows and shrinks with them, so that the bottom position
// still shows the end of the page.
#pragma once

#include "platform/win.h"

// Dialog base height (pixels per 8 vertical dialog units) that the steps are given for.
constexpr int kScrollStepBaseHeight = 12;

// `step` for a page whose dialog base height is `baseHeight`, rounded to a pixel.
constexpr int ScrollStepPixels(int step, int baseHeight) {
  return baseHeight > 0 ? (step * baseHeight + kScrollStepBaseHeight / 2) / kScrollStepBaseHeight
                        : step;
}

// `step` on this page as it is drawn.
inline int PageScrollStep(HWND page, int step) {
  return ScrollStepPixels(step, MapDialogUnitsY(page, 8));
}
