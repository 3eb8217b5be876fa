// The "新标签页" page (110): res/templates/dialog110.cpp, pages/newtab_page.cpp. The state links are
// named after their image key, the fields after their key and kind.
#pragma once

constexpr int IDD_NEWTAB_PAGE = 110;

constexpr int IDC_NEWTAB_NTP_BACKGROUND_IMAGE = 1131;
constexpr int IDC_NEWTAB_NTP_BACKGROUND_IMAGE_PICK = 1138;    // 更换图片
constexpr int IDC_NEWTAB_NTP_ATTRIBUTION_IMAGE = 1209;
constexpr int IDC_NEWTAB_NTP_ATTRIBUTION_IMAGE_PICK = 1213;   // 更换图片
constexpr int IDC_NEWTAB_NTP_BACKGROUND_ALIGNMENT = 1145;
constexpr int IDC_NEWTAB_NTP_BACKGROUND_REPEAT = 1080;
constexpr int IDC_NEWTAB_NTP_TEXT_COLOR = 1152;
constexpr int IDC_NEWTAB_NTP_TEXT_COLOR_PICK = 1159;          // 选择
constexpr int IDC_NEWTAB_NTP_LINK_COLOR = 1164;
constexpr int IDC_NEWTAB_NTP_LINK_COLOR_PICK = 1170;          // 选择
constexpr int IDC_NEWTAB_NTP_SECTION_COLOR = 1217;
constexpr int IDC_NEWTAB_NTP_SECTION_COLOR_PICK = 1220;       // 选择
constexpr int IDC_NEWTAB_NTP_HEADER_COLOR = 1223;
constexpr int IDC_NEWTAB_NTP_HEADER_COLOR_PICK = 1226;        // 选择
