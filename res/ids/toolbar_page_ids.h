// The "工具栏" page (111): res/templates/dialog111.cpp, pages/toolbar_page.cpp. The state links are
// named after their image key, the fields after their key and kind.
#pragma once

constexpr int IDD_TOOLBAR_PAGE = 111;

constexpr int IDC_TOOLBAR_BACK = 1244;                    // 正常状态
constexpr int IDC_TOOLBAR_BACK_HOVER = 1245;              // 悬停状态
constexpr int IDC_TOOLBAR_BACK_PRESSED = 1246;            // 按下状态
constexpr int IDC_TOOLBAR_BACK_DISABLE = 1278;            // 不可用状态
constexpr int IDC_TOOLBAR_FORWARD = 1253;                 // 正常状态
constexpr int IDC_TOOLBAR_FORWARD_HOVER = 1128;           // 悬停状态
constexpr int IDC_TOOLBAR_FORWARD_PRESSED = 1135;         // 按下状态
constexpr int IDC_TOOLBAR_FORWARD_DISABLE = 1142;         // 不可用状态
constexpr int IDC_TOOLBAR_RELOAD = 1258;                  // 正常状态
constexpr int IDC_TOOLBAR_RELOAD_HOVER = 1149;            // 悬停状态
constexpr int IDC_TOOLBAR_RELOAD_PRESSED = 1156;          // 按下状态
constexpr int IDC_TOOLBAR_STAR = 1263;                    // 正常状态
constexpr int IDC_TOOLBAR_STAR_HOVER = 1168;              // 悬停状态
constexpr int IDC_TOOLBAR_STAR_PRESSED = 1173;            // 按下状态
constexpr int IDC_TOOLBAR_STAR_DISABLE = 1177;            // 不可用状态
constexpr int IDC_TOOLBAR_HOME = 1265;                    // 正常状态
constexpr int IDC_TOOLBAR_HOME_HOVER = 1179;              // 悬停状态
constexpr int IDC_TOOLBAR_HOME_PRESSED = 1181;            // 按下状态
constexpr int IDC_TOOLBAR_RESTORE = 1257;                 // 正常状态
constexpr int IDC_TOOLBAR_RESTORE_HOVER = 1147;           // 悬停状态
constexpr int IDC_TOOLBAR_RESTORE_PRESSED = 1154;         // 按下状态
constexpr int IDC_TOOLBAR_RESTORE_DISABLE = 1161;         // 不可用状态
constexpr int IDC_TOOLBAR_CONFIG_BUTTON = 1268;           // 正常状态
constexpr int IDC_TOOLBAR_CONFIG_BUTTON_HOVER = 1187;     // 悬停状态
constexpr int IDC_TOOLBAR_CONFIG_BUTTON_PRESSED = 1188;   // 按下状态
constexpr int IDC_TOOLBAR_HEIGHT = 1171;
constexpr int IDC_TOOLBAR_BUTTON_SPACE = 1076;
constexpr int IDC_TOOLBAR_EXTENSION_BOX = 1303;           // 正常状态
constexpr int IDC_TOOLBAR_EXTENSION_BOX_HOVER = 1299;     // 悬停状态
constexpr int IDC_TOOLBAR_EXTENSION_BOX_PRESSED = 1301;   // 按下状态
constexpr int IDC_TOOLBAR_EXTENSION_LABEL = 1302;         // 扩展按钮：
