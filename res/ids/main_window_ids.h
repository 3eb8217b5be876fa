// The main window (114): res/templates/dialog114.cpp, app/main_window.cpp.
#pragma once

#include <cstdint>

constexpr int IDD_MAIN_WINDOW = 114;

constexpr int IDC_PAGE_LIST = 1001;
constexpr int IDC_PAGE_AREA = 1008;
constexpr int IDC_PREVIEW = 1037;         // "预览皮肤"
constexpr int IDC_PACK = 1038;            // "打包皮肤..."
constexpr int IDC_OPEN_FOLDER = 1039;     // "打开皮肤文件夹"
constexpr int IDC_SAVED_NOTE = 1175;      // "修改已保存！"
constexpr int IDC_AUTOSAVE_NOTE = 1285;   // "皮肤的改动将自动保存！"
constexpr int IDC_FAQ_LINK = 1296;        // "常见问题解答"
// The live preview's link, added at run time (app/live_preview.cpp), and its F5 command.
constexpr int IDC_LIVE_PREVIEW_LINK = 1401;
constexpr int IDM_LIVE_PREVIEW = 40011;

// The save indicator's timer.
constexpr uintptr_t SaveIndicatorTimer = 10000;
