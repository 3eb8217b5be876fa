// The theme's name and version fields. The new-theme dialog (name only), the pack
// dialog and the theme-info page give them the same ids, so that their fills
// (ShowTopLevelText) and the pack dialog's mirroring address either dialog alike.
#pragma once

constexpr int IDC_THEME_NAME = 1041;
constexpr int IDC_THEME_VERSION = 1042;
