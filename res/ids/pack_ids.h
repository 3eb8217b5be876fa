// The pack dialog (105): res/templates/dialog105.cpp, app/pack_dialog.cpp.
// Its name and version fields are IDC_THEME_NAME and IDC_THEME_VERSION; "打包" is
// IDOK and "取消" IDCANCEL.
#pragma once

#include "res/ids/theme_name_ids.h"

constexpr int IDD_PACK = 105;

constexpr int IDC_PACK_KEY = 1047;          // "载入私钥："
constexpr int IDC_PACK_BROWSE_KEY = 1049;   // "浏览..."
constexpr int IDC_PACK_KEY_HELP = 1294;     // "了解什么是私钥"
constexpr int IDC_PACK_EXPORT_ZIP = 1791;   // "导出ZIP", under the divider on the left
