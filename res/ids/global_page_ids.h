// The "全局" page (109): res/templates/dialog109.cpp, pages/global_page.cpp. The state links are
// named after their image key, the fields after their key and kind.
#pragma once

#include "res/ids/page_ids.h"

// The page's dialog id; the include supplies IDC_MASK_HELP, because this page carries mask images
// for its caption buttons.
constexpr int IDD_GLOBAL_PAGE = 109;

// Image settings come in pairs: the field showing the image and a _PICK button (更换图片). The ids of
// a pair are not consecutive, as 1085 with 1089 shows.
constexpr int IDC_GLOBAL_FRAME_IMAGE = 1085;
constexpr int IDC_GLOBAL_FRAME_IMAGE_PICK = 1089;                         // 更换图片
// Colour settings use the same pairing of a field and a _PICK button (选择).
constexpr int IDC_GLOBAL_FRAME_COLOR = 1091;
constexpr int IDC_GLOBAL_FRAME_COLOR_PICK = 1093;                         // 选择
constexpr int IDC_GLOBAL_TOOLBAR_IMAGE = 1083;
constexpr int IDC_GLOBAL_TOOLBAR_IMAGE_PICK = 1095;                       // 更换图片
constexpr int IDC_GLOBAL_OPAQUEFRAME_RIGHT_BK_IMAGE = 1087;
constexpr int IDC_GLOBAL_OPAQUEFRAME_RIGHT_BK_IMAGE_PICK = 1097;          // 更换图片
// Each caption button has four ids, three states and a mask, matching the files DrawCaptionButtons
// writes for opaqueframe_minimize_button: three looks plus _mask.
constexpr int IDC_GLOBAL_OPAQUEFRAME_MINIMIZE_BUTTON = 1250;              // 正常状态
constexpr int IDC_GLOBAL_OPAQUEFRAME_MINIMIZE_BUTTON_HOVER = 1121;        // 悬停状态
constexpr int IDC_GLOBAL_OPAQUEFRAME_MINIMIZE_BUTTON_PRESSED = 1122;      // 按下状态
// The mask image is the button's shape in opaque white on transparent, made by Mask from
// CaptionShape.
constexpr int IDC_GLOBAL_OPAQUEFRAME_MINIMIZE_BUTTON_MASK = 1124;         // 掩码
constexpr int IDC_GLOBAL_OPAQUEFRAME_MAXIMIZE_BUTTON = 1252;              // 正常状态
constexpr int IDC_GLOBAL_OPAQUEFRAME_MAXIMIZE_BUTTON_HOVER = 1126;        // 悬停状态
constexpr int IDC_GLOBAL_OPAQUEFRAME_MAXIMIZE_BUTTON_PRESSED = 1133;      // 按下状态
constexpr int IDC_GLOBAL_OPAQUEFRAME_MAXIMIZE_BUTTON_MASK = 1140;         // 掩码
// Restore's ids 1269 to 1272 are its own and not shared with maximize; its mask id 1270 sits
// between normal and hover.
constexpr int IDC_GLOBAL_OPAQUEFRAME_RESTORE_BUTTON = 1269;               // 正常状态
constexpr int IDC_GLOBAL_OPAQUEFRAME_RESTORE_BUTTON_HOVER = 1271;         // 悬停状态
constexpr int IDC_GLOBAL_OPAQUEFRAME_RESTORE_BUTTON_PRESSED = 1272;       // 按下状态
constexpr int IDC_GLOBAL_OPAQUEFRAME_RESTORE_BUTTON_MASK = 1270;          // 掩码
// Close's images are 46 px wide against 27 or 28 for the others, and only close rounds its
// lower-right corner.
constexpr int IDC_GLOBAL_OPAQUEFRAME_CLOSE_BUTTON = 1273;                 // 正常状态
constexpr int IDC_GLOBAL_OPAQUEFRAME_CLOSE_BUTTON_HOVER = 1166;           // 悬停状态
constexpr int IDC_GLOBAL_OPAQUEFRAME_CLOSE_BUTTON_PRESSED = 1172;         // 按下状态
constexpr int IDC_GLOBAL_OPAQUEFRAME_CLOSE_BUTTON_MASK = 1176;            // 掩码
constexpr int IDC_GLOBAL_BOOKMARK_TEXT_COLOR = 1099;
constexpr int IDC_GLOBAL_BOOKMARK_TEXT_COLOR_PICK = 1101;                 // 选择
constexpr int IDC_GLOBAL_STATUS_TEXT_COLOR = 1103;
constexpr int IDC_GLOBAL_STATUS_TEXT_COLOR_PICK = 1105;                   // 选择
constexpr int IDC_GLOBAL_STATUS_BG_COLOR = 1107;
constexpr int IDC_GLOBAL_STATUS_BG_COLOR_PICK = 1109;                     // 选择
constexpr int IDC_GLOBAL_TOOLBAR_BOTTOM_SEPERATOR_COLOR = 1111;
constexpr int IDC_GLOBAL_TOOLBAR_BOTTOM_SEPERATOR_COLOR_PICK = 1113;      // 选择
constexpr int IDC_GLOBAL_STATUS_CONTENT_SEPERATOR_COLOR = 1115;
// This pick's id, 1281, is far from its field's id, 1115.
constexpr int IDC_GLOBAL_STATUS_CONTENT_SEPERATOR_COLOR_PICK = 1281;      // 选择
constexpr int IDC_GLOBAL_STATUSBAR_CONTROL_SEPERATOR_IMAGE = 1118;
constexpr int IDC_GLOBAL_STATUSBAR_CONTROL_SEPERATOR_IMAGE_PICK = 1120;   // 更换图片
// Each of these two settings has a single id with no _PICK partner, unlike the image and colour
// settings.
constexpr int IDC_GLOBAL_FORCE_AERO = 1066;                               // 在Aero系统主题下，使用Aero效果（不使用指定的窗口…
constexpr int IDC_GLOBAL_SHADOWFRAMESBORDER = 1067;                       // 窗口周围使用阴影效果（在使用Aero效果时将无视此设置，…
constexpr int IDC_GLOBAL_CAPTION_TEXT_COLOR = 1153;
constexpr int IDC_GLOBAL_CAPTION_TEXT_COLOR_PICK = 1306;                  // 选择
// The two note ids have no paired _PICK id.
constexpr int IDC_GLOBAL_CAPTION_NOTE = 1247;                             // 仅当非Aero效果，且标签栏不在顶部时使用
constexpr int IDC_GLOBAL_SEPARATOR_NOTE = 1293;                           // 仅当标签栏不在浏览器中部时使用
// The toolbar colour pair is declared pick first, and its ids 1071 and 1017 run the other way; the
// order of declarations carries no meaning.
constexpr int IDC_GLOBAL_TOOLBAR_COLOR_PICK = 1071;                       // 选择
constexpr int IDC_GLOBAL_TOOLBAR_COLOR = 1017;
