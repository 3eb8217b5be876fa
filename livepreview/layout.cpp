/*
 * Turns the theme's tab strip type and heights into rectangles of the 1024x720 mock window,
 * stacking the bars from the strip's position.
 */
#include "livepreview/layout.h"

#include "theme/drawn_sizes.h"

namespace {

constexpr int kTopInset = 12;   // frame above a top tab strip
constexpr int kBookmarkBarHeight = 28;

}  // namespace

// Type 2 or 3 gives the middle and type 4 the bottom; any other type, or advanced tabs off, gives
// the top.
TabStripPosition TabStripPositionOf(bool advancedTabs, int type) {
  return !advancedTabs || type > 4 || type < 2 ? TabStripPosition::kTop
         : type < 4                            ? TabStripPosition::kMiddle
                                               : TabStripPosition::kBottom;
}

WindowLayout LayOutWindow(TabStripPosition position, bool maximized, int stripH, int toolbarH) {
  WindowLayout l;
  // A maximized window has no border, so the inner width is the full 1024; otherwise it is 1016.
  const int border = maximized ? 0 : kWindowBorder;
  const int inner = kSceneWidth - 2 * border;
  l.border = border;
  SceneRect& strip = l.tabStrip;
  SceneRect& toolbar = l.toolbar;
  SceneRect& bookmarks = l.bookmarks;
  SceneRect& content = l.content;
  SceneRect& status = l.status;
  // The status bar is placed first because the other parts measure down to status.y.
  status = {border, kSceneHeight - border - kStatusBarHeight, inner, kStatusBarHeight};
  switch (position) {
    case TabStripPosition::kTop:
      // Not maximized with stripH 30 and toolbarH 40: the strip spans y 12-42, the toolbar 42-82,
      // and the bookmarks 83-111, so the content starts at 112.
      strip = {border, maximized ? 2 : kTopInset, inner, stripH};
      toolbar = {border, strip.bottom(), inner, toolbarH};
      bookmarks = {border, toolbar.bottom() + 1, inner, kBookmarkBarHeight};
      content = {border, bookmarks.bottom() + 1, inner, status.y - bookmarks.bottom() - 2};
      break;
    case TabStripPosition::kMiddle:
      toolbar = {border, kCaptionHeight, inner, toolbarH};
      strip = {border, toolbar.bottom(), inner, stripH};
      bookmarks = {border, strip.bottom(), inner, kBookmarkBarHeight};
      content = {border, bookmarks.bottom() + 1, inner, status.y - bookmarks.bottom() - 2};
      break;
    case TabStripPosition::kBottom:
      toolbar = {border, kCaptionHeight, inner, toolbarH};
      bookmarks = {border, toolbar.bottom() + 1, inner, kBookmarkBarHeight};
      // The bottom strip ends one pixel above the status bar, and the content ends one pixel above
      // the strip.
      strip = {border, status.y - 1 - stripH, inner, stripH};
      content = {border, bookmarks.bottom() + 1, inner, strip.y - bookmarks.bottom() - 1};
      break;
  }
  return l;
}
