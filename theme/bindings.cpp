#include "theme/bindings.h"

#include "res/ids/global_page_ids.h"
#include "res/ids/newtab_page_ids.h"
#include "res/ids/themeinfo_page_ids.h"

const BindingEntry ImageBindings[kImageBindingCount] = {
    {"theme_frame", IDC_GLOBAL_FRAME_IMAGE, nullptr},
    {"theme_toolbar", IDC_GLOBAL_TOOLBAR_IMAGE, nullptr},
    {"theme_tab_background", 1006, nullptr},
    {"theme_ntp_background", IDC_NEWTAB_NTP_BACKGROUND_IMAGE, nullptr},
    {"theme_ntp_attribution", IDC_NEWTAB_NTP_ATTRIBUTION_IMAGE, nullptr},
    {"nimbo_theme_opaqueframe_right_bk", IDC_GLOBAL_OPAQUEFRAME_RIGHT_BK_IMAGE, nullptr},
    {"nimbo_theme_tab_animation_loading", 1010, nullptr},
    {"nimbo_theme_statusbar_control_seperator", IDC_GLOBAL_STATUSBAR_CONTROL_SEPERATOR_IMAGE,
     nullptr},
    {"nimbo_theme_tab_animation_waiting", 1011, nullptr},
    {"nimbo_theme_overview", IDC_THEMEINFO_PREVIEW, nullptr},
    {"nimbo_theme_tabstrip_background", 1282, nullptr},
    {"nimbo_theme_active_tab_left", 1190, "nimbo_theme_active_tab_left_reverse"},
    {"nimbo_theme_active_tab_center", 1195, "nimbo_theme_active_tab_center_reverse"},
    {"nimbo_theme_active_tab_right", 1194, "nimbo_theme_active_tab_right_reverse"},
    {"nimbo_theme_inactive_tab_left", 1192, "nimbo_theme_inactive_tab_left_reverse"},
    {"nimbo_theme_inactive_tab_center", 1197, "nimbo_theme_inactive_tab_center_reverse"},
    {"nimbo_theme_inactive_tab_right", 1199, "nimbo_theme_inactive_tab_right_reverse"},
    {"nimbo_theme_newtab_button", 1201, "nimbo_theme_newtab_button_reverse"},
    {"nimbo_theme_newtab_button_hover", 1202, "nimbo_theme_newtab_button_reverse_hover"},
    {"nimbo_theme_newtab_button_pressed", 1205, "nimbo_theme_newtab_button_reverse_pressed"},
    {"nimbo_theme_newtab_button_mask", 1214, "nimbo_theme_newtab_button_reverse_mask"},
    {"nimbo_theme_toolbar_control_back", 1244, nullptr},
    {"nimbo_theme_toolbar_control_back_disable", 1278, nullptr},
    {"nimbo_theme_toolbar_control_back_hover", 1245, nullptr},
    {"nimbo_theme_toolbar_control_back_pressed", 1246, nullptr},
    {"nimbo_theme_toolbar_control_forward", 1253, nullptr},
    {"nimbo_theme_toolbar_control_forward_disable", 1142, nullptr},
    {"nimbo_theme_toolbar_control_forward_hover", 1128, nullptr},
    {"nimbo_theme_toolbar_control_forward_pressed", 1135, nullptr},
    {"nimbo_theme_toolbar_control_stop", 1266, nullptr},
    {"nimbo_theme_toolbar_control_stop_disable", 1203, nullptr},
    {"nimbo_theme_toolbar_control_stop_hover", 1180, nullptr},
    {"nimbo_theme_toolbar_control_stop_pressed", 1182, nullptr},
    {"nimbo_theme_toolbar_control_location_dropdown_button", 1274, nullptr},
    {"nimbo_theme_toolbar_control_location_dropdown_button_disable", 1277, nullptr},
    {"nimbo_theme_toolbar_control_location_dropdown_button_hover", 1275, nullptr},
    {"nimbo_theme_toolbar_control_location_dropdown_button_pressed", 1276, nullptr},
    {"nimbo_theme_toolbar_control_switcher_chrome", 1255, nullptr},
    {"nimbo_theme_toolbar_control_switcher_chrome_disable", 1144, nullptr},
    {"nimbo_theme_toolbar_control_switcher_chrome_hover", 1130, nullptr},
    {"nimbo_theme_toolbar_control_switcher_chrome_pressed", 1137, nullptr},
    {"nimbo_theme_toolbar_control_switcher_ie", 1260, nullptr},
    {"nimbo_theme_toolbar_control_switcher_ie_disable", 1234, nullptr},
    {"nimbo_theme_toolbar_control_switcher_ie_hover", 1151, nullptr},
    {"nimbo_theme_toolbar_control_switcher_ie_pressed", 1158, nullptr},
    {"nimbo_theme_toolbar_control_switcher_ie9", 1261, nullptr},
    {"nimbo_theme_toolbar_control_switcher_ie9_disable", 1233, nullptr},
    {"nimbo_theme_toolbar_control_switcher_ie9_hover", 1280, nullptr},
    {"nimbo_theme_toolbar_control_switcher_ie9_pressed", 1304, nullptr},
    {"nimbo_theme_toolbar_control_restore", 1257, nullptr},
    {"nimbo_theme_toolbar_control_restore_disable", 1161, nullptr},
    {"nimbo_theme_toolbar_control_restore_hover", 1147, nullptr},
    {"nimbo_theme_toolbar_control_restore_pressed", 1154, nullptr},
    {"nimbo_theme_tab_close_button", 1262, "nimbo_theme_tab_close_button"},
    {"nimbo_theme_tab_close_button_mask", 1284, "nimbo_theme_tab_close_button_mask"},
    {"nimbo_theme_tab_close_button_hover", 1204, "nimbo_theme_tab_close_button_hover"},
    {"nimbo_theme_tab_close_button_pressed", 1206, "nimbo_theme_tab_close_button_pressed"},
    {"nimbo_theme_toolbar_control_star", 1263, nullptr},
    {"nimbo_theme_toolbar_control_star_disable", 1177, nullptr},
    {"nimbo_theme_toolbar_control_star_hover", 1168, nullptr},
    {"nimbo_theme_toolbar_control_star_pressed", 1173, nullptr},
    {"nimbo_theme_toolbar_control_home", 1265, nullptr},
    {"nimbo_theme_toolbar_control_home_hover", 1179, nullptr},
    {"nimbo_theme_toolbar_control_home_pressed", 1181, nullptr},
    {"nimbo_theme_toolbar_extension_box", 1303, nullptr},
    {"nimbo_theme_toolbar_extension_box_hover", 1299, nullptr},
    {"nimbo_theme_toolbar_extension_box_pressed", 1301, nullptr},
    {"nimbo_theme_toolbar_control_reload", 1258, nullptr},
    {"nimbo_theme_toolbar_control_reload_hover", 1149, nullptr},
    {"nimbo_theme_toolbar_control_reload_pressed", 1156, nullptr},
    {"nimbo_theme_toolbar_control_location_bk_center", 1211, nullptr},
    {"nimbo_theme_toolbar_control_location_bk_left", 1283, nullptr},
    {"nimbo_theme_toolbar_control_location_bk_right", 1215, nullptr},
    {"nimbo_theme_toolbar_control_config_button", 1268, nullptr},
    {"nimbo_theme_toolbar_control_config_button_hover", 1187, nullptr},
    {"nimbo_theme_toolbar_control_config_button_pressed", 1188, nullptr},
    {"nimbo_theme_toolbar_control_go", 1264, nullptr},
    {"nimbo_theme_toolbar_control_go_hover", 1169, nullptr},
    {"nimbo_theme_toolbar_control_go_pressed", 1290, nullptr},
    {"nimbo_theme_toolbar_control_search_go", 1235, nullptr},
    {"nimbo_theme_toolbar_control_search_go_hover", 1236, nullptr},
    {"nimbo_theme_toolbar_control_search_go_pressed", 1237, nullptr},
    {"nimbo_theme_opaqueframe_minimize_button", IDC_GLOBAL_OPAQUEFRAME_MINIMIZE_BUTTON, nullptr},
    {"nimbo_theme_opaqueframe_minimize_button_mask", IDC_GLOBAL_OPAQUEFRAME_MINIMIZE_BUTTON_MASK,
     nullptr},
    {"nimbo_theme_opaqueframe_minimize_button_hover", IDC_GLOBAL_OPAQUEFRAME_MINIMIZE_BUTTON_HOVER,
     nullptr},
    {"nimbo_theme_opaqueframe_minimize_button_pressed",
     IDC_GLOBAL_OPAQUEFRAME_MINIMIZE_BUTTON_PRESSED, nullptr},
    {"nimbo_theme_opaqueframe_maximize_button", IDC_GLOBAL_OPAQUEFRAME_MAXIMIZE_BUTTON, nullptr},
    {"nimbo_theme_opaqueframe_maximize_button_mask", IDC_GLOBAL_OPAQUEFRAME_MAXIMIZE_BUTTON_MASK,
     nullptr},
    {"nimbo_theme_opaqueframe_maximize_button_hover", IDC_GLOBAL_OPAQUEFRAME_MAXIMIZE_BUTTON_HOVER,
     nullptr},
    {"nimbo_theme_opaqueframe_maximize_button_pressed",
     IDC_GLOBAL_OPAQUEFRAME_MAXIMIZE_BUTTON_PRESSED, nullptr},
    {"nimbo_theme_opaqueframe_restore_button", IDC_GLOBAL_OPAQUEFRAME_RESTORE_BUTTON, nullptr},
    {"nimbo_theme_opaqueframe_restore_button_mask", IDC_GLOBAL_OPAQUEFRAME_RESTORE_BUTTON_MASK,
     nullptr},
    {"nimbo_theme_opaqueframe_restore_button_hover", IDC_GLOBAL_OPAQUEFRAME_RESTORE_BUTTON_HOVER,
     nullptr},
    {"nimbo_theme_opaqueframe_restore_button_pressed",
     IDC_GLOBAL_OPAQUEFRAME_RESTORE_BUTTON_PRESSED, nullptr},
    {"nimbo_theme_opaqueframe_close_button", IDC_GLOBAL_OPAQUEFRAME_CLOSE_BUTTON, nullptr},
    {"nimbo_theme_opaqueframe_close_button_mask", IDC_GLOBAL_OPAQUEFRAME_CLOSE_BUTTON_MASK,
     nullptr},
    {"nimbo_theme_opaqueframe_close_button_hover", IDC_GLOBAL_OPAQUEFRAME_CLOSE_BUTTON_HOVER,
     nullptr},
    {"nimbo_theme_opaqueframe_close_button_pressed", IDC_GLOBAL_OPAQUEFRAME_CLOSE_BUTTON_PRESSED,
     nullptr},
    {"nimbo_theme_toolbar_control_searchbg_left", 1239, nullptr},
    {"nimbo_theme_toolbar_control_searchbg_center", 1240, nullptr},
    {"nimbo_theme_toolbar_control_searchbg_right", 1241, nullptr},
    {"nimbo_theme_toolbar_control_security_panel_icon", 1307, nullptr},
    {"nimbo_theme_toolbar_control_security_panel_icon_hover", 1308, nullptr},
    {"nimbo_theme_toolbar_control_security_panel_icon_pressed", 1309, nullptr},
    {"nimbo_theme_toolbar_control_security_panel_icon_disable", 1310, nullptr},
    {"nimbo_theme_toolbar_control_security_panel_icon_hover_disable", 1311, nullptr},
    {"nimbo_theme_toolbar_control_security_panel_icon_pressed_disable", 1312, nullptr},
    {"nimbo_theme_toolbar_control_pop_security_panel_icon", 1313, nullptr},
    {"nimbo_theme_toolbar_control_pop_security_panel_icon_hover", 1314, nullptr},
    {"nimbo_theme_toolbar_control_pop_security_panel_icon_pressed", 1315, nullptr},
    {"nimbo_theme_toolbar_control_pop_security_panel_icon_disable", 1316, nullptr},
    {"nimbo_theme_toolbar_control_pop_security_panel_icon_hover_disable", 1317, nullptr},
    {"nimbo_theme_toolbar_control_pop_security_panel_icon_pressed_disable", 1318, nullptr},
};

const BindingEntry ColorBindings[kColorBindingCount] = {
    {"frame", IDC_GLOBAL_FRAME_COLOR, nullptr},
    {"toolbar", IDC_GLOBAL_TOOLBAR_COLOR, nullptr},
    {"tab_text", 1012, nullptr},
    {"tab_background_text", 1014, nullptr},
    {"bookmark_text", IDC_GLOBAL_BOOKMARK_TEXT_COLOR, nullptr},
    {"ntp_text", IDC_NEWTAB_NTP_TEXT_COLOR, nullptr},
    {"ntp_link", IDC_NEWTAB_NTP_LINK_COLOR, nullptr},
    {"ntp_header", IDC_NEWTAB_NTP_HEADER_COLOR, nullptr},
    {"ntp_section", IDC_NEWTAB_NTP_SECTION_COLOR, nullptr},
};

const BindingEntry NimboBindings[kNimboBindingCount] = {
    {"status_text_color", IDC_GLOBAL_STATUS_TEXT_COLOR, nullptr},
    {"status_bg_color", IDC_GLOBAL_STATUS_BG_COLOR, nullptr},
    // No control of its own: the global page stores its toolbar separator field's text
    // (IDC_GLOBAL_TOOLBAR_BOTTOM_SEPERATOR_COLOR) here as well.
    {"bookmark_content_seperator_color", IDC_GLOBAL_BOOKMARK_CONTENT_SEPERATOR_COLOR, nullptr},
    {"toolbar_bottom_seperator_color", IDC_GLOBAL_TOOLBAR_BOTTOM_SEPERATOR_COLOR, nullptr},
    {"status_content_seperator_color", IDC_GLOBAL_STATUS_CONTENT_SEPERATOR_COLOR, nullptr},
    {"caption_text_color", IDC_GLOBAL_CAPTION_TEXT_COLOR, nullptr},
};

const BindingEntry PropertyBindings[kPropertyBindingCount] = {
    {"ntp_background_alignment", IDC_NEWTAB_NTP_BACKGROUND_ALIGNMENT, nullptr},
    {"ntp_background_repeat", IDC_NEWTAB_NTP_BACKGROUND_REPEAT, nullptr},
};

int FindBinding(const BindingEntry* table, int count, int control) {
  for (int i = 0; i < count; ++i)
    if (table[i].controlId == control) return i;
  return -1;
}

const char* const AlignmentValues[kAlignmentCount] = {
    "top", "bottom", "left", "right", "left top", "left bottom", "right top", "right bottom",
};
const wchar_t* const AlignmentLabels[kAlignmentCount] = {
    L"顶部居中", L"底部居中", L"靠左居中", L"靠右居中",
    L"顶部靠左", L"底部靠左", L"顶部靠右", L"底部靠右",
};

const char* const RepeatValues[kRepeatCount] = {"repeat", "no-repeat", "repeat-x", "repeat-y"};
const wchar_t* const RepeatLabels[kRepeatCount] = {
    L"横纵均重复", L"横纵均不重复", L"仅横向重复", L"仅纵向重复",
};

const wchar_t* const TabStripTypeLabels[kTabStripTypeCount] = {
    L"浏览器顶部", L"浏览器中部", L"浏览器底部",
};

const int AdvancedTabControls[kAdvancedTabControlCount] = {
    1077, 1238, 1282, 1094, 1190, 1195, 1194, 1192, 1197, 1199, 1082, 1201,
    1202, 1205, 1214, 1262, 1204, 1206, 1284, 1031, 1033, 1023, 1024,
};

const char* const AdvancedTabImages[kAdvancedTabImageCount] = {
    "nimbo_theme_active_tab_left",
    "nimbo_theme_active_tab_center",
    "nimbo_theme_active_tab_right",
    "nimbo_theme_inactive_tab_left",
    "nimbo_theme_inactive_tab_center",
    "nimbo_theme_inactive_tab_right",
    "nimbo_theme_active_tab_left_reverse",
    "nimbo_theme_active_tab_center_reverse",
    "nimbo_theme_active_tab_right_reverse",
    "nimbo_theme_inactive_tab_left_reverse",
    "nimbo_theme_inactive_tab_center_reverse",
    "nimbo_theme_inactive_tab_right_reverse",
    "nimbo_theme_newtab_button",
    "nimbo_theme_newtab_button_pressed",
    "nimbo_theme_newtab_button_hover",
    "nimbo_theme_newtab_button_mask",
    "nimbo_theme_newtab_button_reverse",
    "nimbo_theme_newtab_button_reverse_pressed",
    "nimbo_theme_newtab_button_reverse_hover",
    "nimbo_theme_newtab_button_reverse_mask",
    "nimbo_theme_tab_close_button",
    "nimbo_theme_tab_close_button_hover",
    "nimbo_theme_tab_close_button_pressed",
    "nimbo_theme_tab_close_button_mask",
};
