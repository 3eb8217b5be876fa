// The mock browser window's frame: where the tab strip, toolbar, bookmark bar, page
// and status bar lie, from the strip's position and the theme's heights. Plain
// arithmetic in the mock's own pixels.
#pragma once

struct SceneRect {
  int x = 0, y = 0, w = 0, h = 0;
  int right() const { return x + w; }
  int bottom() const { return y + h; }
  bool contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
  bool operator==(const SceneRect&) const = default;
};

enum class TabStripPosition { kTop, kMiddle, kBottom };

constexpr int kSceneWidth = 1024;
constexpr int kSceneHeight = 720;
constexpr int kWindowBorder = 4;      // frame around a window that is not maximized
constexpr int kCaptionHeight = 30;    // caption bar above the toolbar (strip not at the top)

// Where the strip is: its position counts only while advanced tab customisation is on;
// otherwise (and for a type that is no position) the browser keeps it at the top.
TabStripPosition TabStripPositionOf(bool advancedTabs, int tabstripType);

struct WindowLayout {
  int border = 0;   // the frame's width on each side
  SceneRect tabStrip, toolbar, bookmarks, content, status;
};

WindowLayout LayOutWindow(TabStripPosition position, bool maximized, int stripHeight, int toolbarHeight);
