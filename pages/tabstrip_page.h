// State of the "标签栏" page that outlives a message: where the tab strip is.
#pragma once

#include <string>

#include "platform/win.h"

// True exactly while the position list shows "浏览器底部": the coordinate fields then
// edit the _bottom_ keys and the tab and new-tab links the _reverse images.
extern bool TabStripAtBottom;

// The coordinate fields and the keys they edit while the strip is at the bottom.
struct BottomCoordinateField {
  int control;
  const char* bottomKey;
};
extern const BottomCoordinateField BottomCoordinateFields[4];

// Question of the advanced tab switch when it is switched off.
inline constexpr const wchar_t* kAdvancedTabsOffQuestion =
    L"关闭后再开启时，需要点击以下各图片对应的文字，以便重新找到对应图片。\r\n"
    L"确定要关闭高级自定义吗？";

// The page's controls of the advanced half, enabled while advanced tab customisation
// is on.
constexpr int kAdvancedTabControlCount = 23;
extern const int AdvancedTabControls[kAdvancedTabControlCount];
void EnableAdvancedTabControls(HWND page, bool enable);

// The advanced tab switch (check box `control`, after its click changed it): on keeps
// the position the list shows; off asks kAdvancedTabsOffQuestion first and, on
// Cancel, checks the box again. Saves in every case.
bool ToggleAdvancedTabs(HWND page, const std::string& section, const std::string& key,
                        int control);
