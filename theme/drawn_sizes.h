// How big the browser draws each theme image, from the theme's own layout values (the
// nimbotheme section's `tabstrip_height` and `toolbar_height`) and the sizes it gives
// its bars and buttons: one table for the live preview's mock and the image fields'
// tooltips, so that both say the same. Plain arithmetic on the document.
#pragma once

#include <json/value.h>

#include <string>

constexpr int kDefaultTabStripHeight = 34;
constexpr int kDefaultToolbarHeight = 38;
constexpr int kLargestBarHeight = 200;
constexpr int kFrameHeightAboveTabs = 16;  // Chromium's frame above its tabs, where theme images start
constexpr int kTabWidth = 190;
constexpr int kPlainTabInset = 6;   // a plain tab's body inside its slot, each side
constexpr int kPlainTabTopGap = 4;  // the strip above a plain tab
constexpr int kStatusBarHeight = 24;
constexpr int kTabIconSize = 16;                           // a tab's icon and its animations' frames
constexpr int kOverviewWidth = 136, kOverviewHeight = 85;  // the theme's preview image

// The bar heights the browser lays its window out with: the theme's values held to
// 0-200; a value that is no integer (or none) counts as absent, and the default holds.
struct BarHeights {
  int tabStrip = kDefaultTabStripHeight;
  int toolbar = kDefaultToolbarHeight;
};
BarHeights BarHeightsOf(const Json::Value& document);

// The size the browser gives a button (window, toolbar, address bar, tab strip) while
// its normal image does not draw; an image that draws gives its own size. {0, 0} for a
// key of no button. `base` is the normal image's key (no _hover, _pressed, ... ending).
struct ButtonSize {
  int width = 0, height = 0;
};
ButtonSize DefaultButtonSize(const std::string& base);

// How the browser draws an image key.
struct DrawnSize {
  enum Kind {
    kUnknown,  // no rule for the key
    kBand,     // tiled across the window's width, `height` high
    kFixed,    // width x height, whatever the image's size (tiled or scaled into it)
    kOwnSize,  // at the image's own size (a button: `width` x `height` while it has none)
    kWindow,   // over the whole new tab page: as big as the window
  };
  Kind kind = kUnknown;
  int width = 0, height = 0;
  std::wstring text;  // "浏览器绘制大小：…"; empty for kUnknown
};
DrawnSize DrawnSizeOf(const Json::Value& document, const std::string& key);
