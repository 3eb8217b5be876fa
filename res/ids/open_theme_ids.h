// The open-theme dialog (102): res/templates/dialog102.cpp, app/open_dialog.cpp.
#pragma once

constexpr int IDD_OPEN_THEME = 102;

constexpr int IDC_OPEN_THEME_FOLDER = 1002;     // "皮肤文件夹："
constexpr int IDC_OPEN_THEME_BROWSE = 1034;     // "浏览..."
constexpr int IDC_OPEN_THEME_CRX_LINK = 1295;   // "我想打开一个.CRX格式的皮肤文件"
constexpr int IDC_OPEN_THEME_BACK = 1044;       // "上一步"
constexpr int IDC_OPEN_THEME_OK = 1032;         // "确定"
constexpr int IDC_OPEN_THEME_CANCEL = 1035;     // "取消"
