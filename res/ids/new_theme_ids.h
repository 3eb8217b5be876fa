// The new-theme dialog (104): res/templates/dialog104.cpp, app/new_dialog.cpp.
// Its name field is IDC_THEME_NAME; its "取消" is IDCANCEL.
#pragma once

#include "res/ids/theme_name_ids.h"

constexpr int IDD_NEW_THEME = 104;

constexpr int IDC_NEW_THEME_FOLDER = 1045;   // "存放到："
constexpr int IDC_NEW_THEME_BROWSE = 1288;   // "浏览..."
constexpr int IDC_NEW_THEME_BACK = 1044;     // "上一步"
constexpr int IDC_NEW_THEME_OK = 1032;       // "确定", the default button
