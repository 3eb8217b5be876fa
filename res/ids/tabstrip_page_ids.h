// The "标签栏" page (113): res/templates/dialog113.cpp, pages/tabstrip_page.cpp. The state links are
// named after their image key, the fields after their key and kind.
#pragma once

#include "res/ids/page_ids.h"

// Page dialog id; page_ids.h supplies IDC_MASK_HELP for the new-tab and close-button masks.
constexpr int IDD_TABSTRIP_PAGE = 113;

// Image and colour settings pair a field with a _PICK button, as on the other pages.
constexpr int IDC_TABSTRIP_TAB_BACKGROUND_IMAGE = 1006;
constexpr int IDC_TABSTRIP_TAB_BACKGROUND_IMAGE_PICK = 1053;          // 更换图片
constexpr int IDC_TABSTRIP_TAB_ANIMATION_LOADING_IMAGE = 1010;
constexpr int IDC_TABSTRIP_TAB_ANIMATION_LOADING_IMAGE_PICK = 1056;   // 更换图片
constexpr int IDC_TABSTRIP_TAB_ANIMATION_WAITING_IMAGE = 1011;
constexpr int IDC_TABSTRIP_TAB_ANIMATION_WAITING_IMAGE_PICK = 1057;   // 更换图片
constexpr int IDC_TABSTRIP_TAB_TEXT_COLOR = 1012;
constexpr int IDC_TABSTRIP_TAB_TEXT_COLOR_PICK = 1059;                // 选择
constexpr int IDC_TABSTRIP_TAB_BACKGROUND_TEXT_COLOR = 1014;
constexpr int IDC_TABSTRIP_TAB_BACKGROUND_TEXT_COLOR_PICK = 1062;     // 选择
constexpr int IDC_TABSTRIP_POSITION = 1077;
// Position and height have single ids with no _PICK partner.
constexpr int IDC_TABSTRIP_HEIGHT = 1238;
constexpr int IDC_TABSTRIP_BACKGROUND_IMAGE = 1282;
constexpr int IDC_TABSTRIP_BACKGROUND_IMAGE_PICK = 1094;              // 更换图片
// Three ids per tab kind, one for each piece DrawTabs cuts from a 64-px drawing: 24-px ends and a
// 16-px centre. DrawTabs also writes a _reverse copy of each piece, which has no id here.
constexpr int IDC_TABSTRIP_ACTIVE_TAB_LEFT = 1190;                    // 左端
constexpr int IDC_TABSTRIP_ACTIVE_TAB_CENTER = 1195;                  // 中部
constexpr int IDC_TABSTRIP_ACTIVE_TAB_RIGHT = 1194;                   // 右端
constexpr int IDC_TABSTRIP_INACTIVE_TAB_LEFT = 1192;                  // 左端
constexpr int IDC_TABSTRIP_INACTIVE_TAB_CENTER = 1197;                // 中部
constexpr int IDC_TABSTRIP_INACTIVE_TAB_RIGHT = 1199;                 // 右端
constexpr int IDC_TABSTRIP_OVERLAPBORDER_OFFSET = 1082;
// Four ids, matching the files DrawNewTabButtons writes: normal, _hover, _pressed and _mask.
constexpr int IDC_TABSTRIP_NEWTAB_BUTTON = 1201;                      // 正常状态
constexpr int IDC_TABSTRIP_NEWTAB_BUTTON_HOVER = 1202;                // 悬停状态
constexpr int IDC_TABSTRIP_NEWTAB_BUTTON_PRESSED = 1205;              // 按下状态
constexpr int IDC_TABSTRIP_NEWTAB_BUTTON_MASK = 1214;                 // 掩码
// Same four-id layout as the new-tab button, from DrawTabCloseButtons; its mask is a disc of
// radius 7 in a 16-px square.
constexpr int IDC_TABSTRIP_TAB_CLOSE_BUTTON = 1262;                   // 正常状态
constexpr int IDC_TABSTRIP_TAB_CLOSE_BUTTON_HOVER = 1204;             // 悬停状态
constexpr int IDC_TABSTRIP_TAB_CLOSE_BUTTON_PRESSED = 1206;           // 按下状态
constexpr int IDC_TABSTRIP_TAB_CLOSE_BUTTON_MASK = 1284;              // 掩码
constexpr int IDC_TABSTRIP_TABICON_X = 1031;
constexpr int IDC_TABSTRIP_TABICON_Y = 1033;
constexpr int IDC_TABSTRIP_TAB_CLOSEICON_X = 1023;
constexpr int IDC_TABSTRIP_TAB_CLOSEICON_Y = 1024;
constexpr int IDC_TABSTRIP_ADVANCED = 1065;                           // 开启高级自定义(开启后，此皮肤将禁止用户选择标签栏位置。…
