// The "地址栏、搜索栏" page (112): res/templates/dialog112.cpp, pages/addressbar_page.cpp. The state links are
// named after their image key, the fields after their key and kind.
#pragma once

// The page's dialog id; the controls below are grouped by image key, and each key has one id for
// every state that is drawn for it.
constexpr int IDD_ADDRESSBAR_PAGE = 112;

// These four ids pair with the four files draw_template.cpp writes for location_dropdown_button
// under kFourLooks: the bare key, then _hover, _pressed and _disable.
constexpr int IDC_ADDRESSBAR_LOCATION_DROPDOWN_BUTTON = 1274;                  // 正常状态
constexpr int IDC_ADDRESSBAR_LOCATION_DROPDOWN_BUTTON_HOVER = 1275;            // 悬停状态
constexpr int IDC_ADDRESSBAR_LOCATION_DROPDOWN_BUTTON_PRESSED = 1276;          // 按下状态
constexpr int IDC_ADDRESSBAR_LOCATION_DROPDOWN_BUTTON_DISABLE = 1277;          // 不可用状态
// The switcher ids are not consecutive (1255, 1130, 1137, 1144), so a state's id cannot be found
// by adding an offset to the normal id; each one must be named.
constexpr int IDC_ADDRESSBAR_SWITCHER_CHROME = 1255;                           // 正常状态
constexpr int IDC_ADDRESSBAR_SWITCHER_CHROME_HOVER = 1130;                     // 悬停状态
constexpr int IDC_ADDRESSBAR_SWITCHER_CHROME_PRESSED = 1137;                   // 按下状态
constexpr int IDC_ADDRESSBAR_SWITCHER_CHROME_DISABLE = 1144;                   // 不可用状态
constexpr int IDC_ADDRESSBAR_SWITCHER_IE = 1260;                               // 正常状态
constexpr int IDC_ADDRESSBAR_SWITCHER_IE_HOVER = 1151;                         // 悬停状态
constexpr int IDC_ADDRESSBAR_SWITCHER_IE_PRESSED = 1158;                       // 按下状态
constexpr int IDC_ADDRESSBAR_SWITCHER_IE_DISABLE = 1234;                       // 不可用状态
constexpr int IDC_ADDRESSBAR_SWITCHER_IE9 = 1261;                              // 正常状态
constexpr int IDC_ADDRESSBAR_SWITCHER_IE9_HOVER = 1280;                        // 悬停状态
constexpr int IDC_ADDRESSBAR_SWITCHER_IE9_PRESSED = 1304;                      // 按下状态
constexpr int IDC_ADDRESSBAR_SWITCHER_IE9_DISABLE = 1233;                      // 不可用状态
// STOP has four states and GO three, matching kFourLooks for stop and kThreeLooks for go in
// draw_template.cpp; there is no disabled GO id.
constexpr int IDC_ADDRESSBAR_STOP = 1266;                                      // 正常状态
constexpr int IDC_ADDRESSBAR_STOP_HOVER = 1180;                                // 悬停状态
constexpr int IDC_ADDRESSBAR_STOP_PRESSED = 1182;                              // 按下状态
constexpr int IDC_ADDRESSBAR_STOP_DISABLE = 1203;                              // 不可用状态
constexpr int IDC_ADDRESSBAR_GO = 1264;                                        // 正常状态
constexpr int IDC_ADDRESSBAR_GO_HOVER = 1169;                                  // 悬停状态
constexpr int IDC_ADDRESSBAR_GO_PRESSED = 1290;                                // 按下状态
// Three pieces that FieldPieces cuts from one drawing: two 14-px ends that hold the rounded caps,
// and the 8-px straight middle.
constexpr int IDC_ADDRESSBAR_SEARCHBG_LEFT = 1239;                             // 左端
constexpr int IDC_ADDRESSBAR_SEARCHBG_CENTER = 1240;                           // 中部
constexpr int IDC_ADDRESSBAR_SEARCHBG_RIGHT = 1241;                            // 右端
// Three states, matching kThreeLooks for search_go.
constexpr int IDC_ADDRESSBAR_SEARCH_GO = 1235;                                 // 正常状态
constexpr int IDC_ADDRESSBAR_SEARCH_GO_HOVER = 1236;                           // 悬停状态
constexpr int IDC_ADDRESSBAR_SEARCH_GO_PRESSED = 1237;                         // 按下状态
// Pieces of the location field, with 8-px ends in draw_template.cpp against 14 px for the rounder
// search field.
constexpr int IDC_ADDRESSBAR_LOCATION_BK_LEFT = 1283;                          // 左端
constexpr int IDC_ADDRESSBAR_LOCATION_BK_CENTER = 1211;                        // 中部
constexpr int IDC_ADDRESSBAR_LOCATION_BK_RIGHT = 1215;                         // 右端
// Each security icon has six ids, one for each kSixLooks entry. The three _DISABLE ids pair with
// the files ending _disable, _hover_disable and _pressed_disable, whatever their trailing comments
// say.
constexpr int IDC_ADDRESSBAR_SECURITY_PANEL_ICON = 1307;                       // 正常状态
constexpr int IDC_ADDRESSBAR_SECURITY_PANEL_ICON_HOVER = 1308;                 // 悬停状态
constexpr int IDC_ADDRESSBAR_SECURITY_PANEL_ICON_PRESSED = 1309;               // 按下状态
constexpr int IDC_ADDRESSBAR_SECURITY_PANEL_ICON_DISABLE = 1310;               // 正常状态
constexpr int IDC_ADDRESSBAR_SECURITY_PANEL_ICON_HOVER_DISABLE = 1311;         // 悬停状态
constexpr int IDC_ADDRESSBAR_SECURITY_PANEL_ICON_PRESSED_DISABLE = 1312;       // 按下状态
// The pop variant repeats the same six-state layout, with consecutive ids 1313 to 1318 following
// on from the plain icon's ids.
constexpr int IDC_ADDRESSBAR_POP_SECURITY_PANEL_ICON = 1313;                   // 正常状态
constexpr int IDC_ADDRESSBAR_POP_SECURITY_PANEL_ICON_HOVER = 1314;             // 悬停状态
constexpr int IDC_ADDRESSBAR_POP_SECURITY_PANEL_ICON_PRESSED = 1315;           // 按下状态
constexpr int IDC_ADDRESSBAR_POP_SECURITY_PANEL_ICON_DISABLE = 1316;           // 正常状态
constexpr int IDC_ADDRESSBAR_POP_SECURITY_PANEL_ICON_HOVER_DISABLE = 1317;     // 悬停状态
constexpr int IDC_ADDRESSBAR_POP_SECURITY_PANEL_ICON_PRESSED_DISABLE = 1318;   // 按下状态
