/*
 * Turns an image key and the document into how the browser draws that image: a kind, a width and
 * height, and the tooltip sentence. BarHeightsOf reads the strip and toolbar heights first.
 * DrawnSizeOf then tries exact keys, then key prefixes, and last the button table, reached through
 * ButtonBase so that state and mask images share their normal image's row. A key no rule matches
 * gives kUnknown with empty text.
 */
#include "theme/drawn_sizes.h"

#include <algorithm>

#include "theme/values.h"

namespace {

// A button's normal-image key, the size the browser gives it while that image does not draw, and
// where it is placed, already worded for the tooltip.
struct ButtonRow {
  const char* base;
  ButtonSize size;
  const wchar_t* where;
};

// Shared so that DrawnSizeOf can tell toolbar rows by their text and replace it with one naming
// the document's toolbar height.
constexpr wchar_t kInToolbar[] = L"在工具栏中垂直居中";
constexpr wchar_t kInAddressBar[] = L"在地址栏中垂直居中";

// The browser's own sizes of its buttons, as the live preview draws them too.
const ButtonRow kButtons[] = {
    {"nimbo_theme_opaqueframe_close_button", {46, 20}, L"画在窗口右上角"},
    {"nimbo_theme_opaqueframe_maximize_button", {27, 20}, L"画在窗口右上角"},
    {"nimbo_theme_opaqueframe_restore_button", {27, 20}, L"画在窗口右上角"},
    {"nimbo_theme_opaqueframe_minimize_button", {28, 20}, L"画在窗口右上角"},
    {"nimbo_theme_toolbar_control_back", {30, 30}, kInToolbar},
    {"nimbo_theme_toolbar_control_forward", {30, 30}, kInToolbar},
    {"nimbo_theme_toolbar_control_reload", {28, 28}, kInToolbar},
    {"nimbo_theme_toolbar_control_stop", {28, 28}, kInToolbar},
    {"nimbo_theme_toolbar_control_home", {28, 28}, kInToolbar},
    {"nimbo_theme_toolbar_control_restore", {28, 28}, kInToolbar},
    {"nimbo_theme_toolbar_control_config_button", {28, 28}, kInToolbar},
    {"nimbo_theme_toolbar_extension_box", {28, 28}, kInToolbar},
    {"nimbo_theme_toolbar_control_star", {28, 28}, kInToolbar},
    {"nimbo_theme_toolbar_control_security_panel_icon", {22, 22}, kInAddressBar},
    {"nimbo_theme_toolbar_control_go", {24, 24}, kInAddressBar},
    {"nimbo_theme_toolbar_control_location_dropdown_button", {24, 24}, kInAddressBar},
    {"nimbo_theme_toolbar_control_switcher_chrome", {22, 22}, kInAddressBar},
    {"nimbo_theme_toolbar_control_switcher_ie", {22, 22}, kInAddressBar},
    {"nimbo_theme_toolbar_control_switcher_ie9", {22, 22}, kInAddressBar},
    {"nimbo_theme_toolbar_control_pop_security_panel_icon", {22, 22}, kInAddressBar},
    {"nimbo_theme_toolbar_control_search_go", {24, 24}, L"在搜索框中垂直居中"},
    {"nimbo_theme_newtab_button", {34, 26}, L"在标签栏中垂直居中"},
    {"nimbo_theme_newtab_button_reverse", {34, 26}, L"在标签栏中垂直居中"},
    {"nimbo_theme_tab_close_button", {16, 16}, L"画在标签右侧"},
};

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}
bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

// The normal image's key of a state or mask image's key.
std::string ButtonBase(std::string key) {
  // Longer endings are tried first and only one is cut: "x_hover_disable" becomes "x", whereas
  // trying "_disable" first would leave "x_hover", which no row matches.
  for (const char* end : {"_hover_disable", "_pressed_disable", "_hover", "_pressed", "_disable", "_mask"})
    if (EndsWith(key, end)) return key.substr(0, key.size() - std::string(end).size());
  return key;
}

const ButtonRow* FindButton(const std::string& base) {
  for (const ButtonRow& row : kButtons)
    if (base == row.base) return &row;
  return nullptr;
}

// A missing member, a non-object section or a value IntOf rejects gives the fallback; an accepted
// value is clamped to 0..kLargestBarHeight, so 250 reads as 200 and -5 as 0.
int HeightOf(const Json::Value& nimbo, const char* key, int fallback) {
  if (!nimbo.isObject() || !nimbo.isMember(key)) return fallback;
  int value = 0;
  if (!IntOf(&nimbo[key], &value)) return fallback;
  return std::max(0, std::min(kLargestBarHeight, value));
}

std::wstring N(int v) { return std::to_wstring(v); }
std::wstring Size(int w, int h) { return N(w) + L"×" + N(h) + L" 像素"; }

constexpr wchar_t kLead[] = L"浏览器绘制大小：";

DrawnSize Band(int height, const std::wstring& detail) {
  return {DrawnSize::kBand, 0, height, kLead + (L"高 " + N(height) + L" 像素（" + detail + L"），宽随窗口平铺")};
}
DrawnSize Fixed(int w, int h, const std::wstring& detail) {
  return {DrawnSize::kFixed, w, h, kLead + Size(w, h) + L"（" + detail + L"）"};
}
DrawnSize Own(const std::wstring& where) { return {DrawnSize::kOwnSize, 0, 0, kLead + (L"按图片本身大小，" + where)}; }

}  // namespace

BarHeights BarHeightsOf(const Json::Value& document) {
  // A static null gives the references something to bind to when "theme" or "nimbotheme" is
  // missing; HeightOf then returns both defaults.
  static const Json::Value null;
  const Json::Value& theme = document.isObject() && document.isMember("theme") ? document["theme"] : null;
  const Json::Value& nimbo = theme.isObject() && theme.isMember("nimbotheme") ? theme["nimbotheme"] : null;
  BarHeights heights;
  heights.tabStrip = HeightOf(nimbo, "tabstrip_height", kDefaultTabStripHeight);
  heights.toolbar = HeightOf(nimbo, "toolbar_height", kDefaultToolbarHeight);
  return heights;
}

ButtonSize DefaultButtonSize(const std::string& base) {
  const ButtonRow* row = FindButton(base);
  return row ? row->size : ButtonSize{};
}

DrawnSize DrawnSizeOf(const Json::Value& document, const std::string& key) {
  const BarHeights bars = BarHeightsOf(document);
  const std::wstring strip = N(bars.tabStrip), toolbar = N(bars.toolbar);
  // With the default strip of 34, the frame band is 16 + 34 = 50 pixels high.
  if (key == "theme_frame")
    return Band(kFrameHeightAboveTabs + bars.tabStrip,
                L"标签栏高 " + strip + L" 像素，加上方 " + N(kFrameHeightAboveTabs) + L" 像素");
  // The defaults give 16 + 34 + 38 = 88 pixels, of which the top 50 lie behind the current tab.
  if (key == "theme_toolbar")
    return Band(kFrameHeightAboveTabs + bars.tabStrip + bars.toolbar, L"工具栏高 " + toolbar + L" 像素；图片上部 " +
                                                                          N(kFrameHeightAboveTabs + bars.tabStrip) +
                                                                          L" 像素画在当前标签上");
  if (key == "theme_tab_background") {
    // A background tab is 190 − 2 × 6 = 178 wide and, by default, 34 − 4 = 30 high; max keeps a
    // strip under 4 pixels from giving a negative height.
    const int h = std::max(0, bars.tabStrip - kPlainTabTopGap);
    return Fixed(kTabWidth - 2 * kPlainTabInset, h,
                 L"后台标签，高为标签栏高 " + strip + L" 减 " + N(kPlainTabTopGap) + L"，平铺");
  }
  if (key == "nimbo_theme_tabstrip_background") return Band(bars.tabStrip, L"标签栏高度");
  if (key == "theme_ntp_background")
    return {DrawnSize::kWindow, 0, 0,
            kLead + std::wstring(L"按窗口大小（新标签页随窗口变化），对齐与平铺按新标签页的设置")};
  if (key == "theme_ntp_attribution") return Own(L"画在新标签页右下角");
  if (key == "nimbo_theme_opaqueframe_right_bk") return Own(L"画在窗口右上角");
  if (key == "nimbo_theme_statusbar_control_seperator")
    return Own(L"在状态栏（高 " + N(kStatusBarHeight) + L" 像素）中垂直居中");
  if (key == "nimbo_theme_tab_animation_loading" || key == "nimbo_theme_tab_animation_waiting")
    return Fixed(kTabIconSize, kTabIconSize, L"每帧；各帧为正方形，从左到右排成一行");
  if (key == "nimbo_theme_overview") return Fixed(kOverviewWidth, kOverviewHeight, L"皮肤预览图，超出时压缩");
  // Tab pieces are drawn at their own size, but the height field carries the strip height as their
  // upper bound; the width stays 0.
  if (StartsWith(key, "nimbo_theme_active_tab_") || StartsWith(key, "nimbo_theme_inactive_tab_")) {
    DrawnSize d = Own(L"高不超过标签栏高 " + strip + L" 像素；中间部分横向平铺");
    d.height = bars.tabStrip;
    return d;
  }
  if (StartsWith(key, "nimbo_theme_toolbar_control_location_bk_") ||
      StartsWith(key, "nimbo_theme_toolbar_control_searchbg_"))
    return Own(L"中间部分横向平铺，在工具栏（高 " + toolbar + L" 像素）中垂直居中");
  // Buttons are tried last, so a key caught above never reaches the table;
  // "nimbo_theme_toolbar_control_back_hover" resolves to the back row and reports 30×30 as its
  // fallback size.
  if (const ButtonRow* row = FindButton(ButtonBase(key))) {
    DrawnSize d{DrawnSize::kOwnSize, row->size.width, row->size.height, {}};
    std::wstring where = row->where;
    if (where == kInToolbar) where = L"在工具栏（高 " + toolbar + L" 像素）中垂直居中";
    d.text = kLead + (L"按图片本身大小（没有图片时 " + Size(row->size.width, row->size.height) + L"），" + where);
    return d;
  }
  // Keys no rule covers: kUnknown, zero sizes and empty text.
  return {};
}
