// The "皮肤信息" page (126): res/templates/dialog126.cpp, pages/themeinfo_page.cpp.
// Its name and version fields are IDC_THEME_NAME and IDC_THEME_VERSION.
#pragma once

#include "res/ids/theme_name_ids.h"

constexpr int IDD_THEMEINFO_PAGE = 126;

constexpr int IDC_THEMEINFO_PREVIEW = 1015;        // images/nimbo_theme_overview
constexpr int IDC_THEMEINFO_PREVIEW_PICK = 1068;   // its "更换图片"
constexpr int IDC_THEMEINFO_AUTHOR = 1018;         // nimbotheme/author
