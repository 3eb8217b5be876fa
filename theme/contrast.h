// How readable the theme's texts are: the WCAG 2 contrast ratio of each text colour
// against what the browser draws it on. One table of pairs serves the theme checks
// before a preview (browser/checks.h) and the markers of the live preview's scene, so
// both name the same keys with the same ratio.
//
//   text                          drawn on
//   colors/tab_text               the active tab: images/theme_toolbar over colors/toolbar
//                                 (images/nimbo_theme_active_tab_center with the advanced
//                                 tabs, over the frame)
//   colors/tab_background_text    the other tabs: images/theme_tab_background over
//                                 colors/background_tab, else colors/frame tinted as tabs
//                                 are (images/nimbo_theme_inactive_tab_center, advanced)
//   colors/ntp_text, ntp_link     images/theme_ntp_background over colors/ntp_background
//   colors/bookmark_text          colors/toolbar (the attached bookmark bar)
//   nimbotheme/status_text_color  nimbotheme/status_bg_color
//
// A colour the theme leaves out is the browser's own (below); a tab text left out is
// the one the browser derives for the tab's colour. An image counts as the average of
// its pixels laid over the colour beneath it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <json/value.h>

#include "theme/tint.h"

// Chromium's colours where a theme leaves them out (the live preview draws with them).
constexpr Rgb kChromiumFrame{222, 225, 230};
constexpr Rgb kChromiumToolbar{255, 255, 255};
constexpr Rgb kChromiumNtpBackground{255, 255, 255};
constexpr Rgb kChromiumNtpText{0, 0, 0};
constexpr Rgb kChromiumNtpLink{6, 55, 116};
constexpr Rgb kChromiumBookmarkText{0, 0, 0};
constexpr Rgb kChromiumStatusBackground{240, 240, 240};
constexpr Rgb kChromiumStatusText{0, 0, 0};

// WCAG 2 relative luminance of an sRGB colour: 0 for black, 1 for white.
double RelativeLuminance(Rgb color);
// (lighter + 0.05) / (darker + 0.05): 1 for equal colours, 21 for black on white.
double ContrastRatio(Rgb a, Rgb b);
// Below this a text counts as hard to read (WCAG's least for large text).
constexpr double kLowContrastRatio = 3.0;

// The average of an image's pixels with their alpha premultiplied: r, g, b in 0-255
// already weighted by alpha, and the average alpha in 0-1.
struct ImageAverage {
  double r = 0, g = 0, b = 0, alpha = 0;
};
// A premultiplied 0xAARRGGBB pixel (platform/content.h's ImagePixels) as an average.
inline ImageAverage AverageOf(uint32_t argb) {
  return {double((argb >> 16) & 0xFF), double((argb >> 8) & 0xFF), double(argb & 0xFF), ((argb >> 24) & 0xFF) / 255.0};
}
// Averages the image at a path; false when it cannot be read or decoded (the colour
// beneath then stands alone).
using ImageAverager = std::function<bool(const std::wstring& path, ImageAverage* average)>;

struct TextContrast {
  std::string text;         // "colors/ntp_text"
  std::string background;   // "colors/ntp_background", "images/theme_ntp_background", ...
  Rgb textColor, backgroundColor;
  double ratio = 21;
};

// Every text of the table with its background, in the table's order.
std::vector<TextContrast> TextContrasts(const Json::Value& document, const std::wstring& folder,
                                        const ImageAverager& average);
// Those of them below kLowContrastRatio.
std::vector<TextContrast> LowContrasts(const Json::Value& document, const std::wstring& folder,
                                       const ImageAverager& average);

// "文字颜色 colors/ntp_text 与背景 colors/ntp_background 的对比度为 1.8:1（低于 3:1），可能难以阅读"
std::wstring LowContrastText(const TextContrast& contrast);
