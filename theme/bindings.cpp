/*
 * Defines the constant tables that bindings.h declares: four section tables of key rows, the
 * parallel value and label lists of the choice boxes, and the advanced tab image keys. A lookup
 * goes section name to table through FindBindingTable, then key to row index through
 * FindBindingKey, and the index is the row's position in its table. All strings are literals with
 * static storage, so the pointers held in every table stay valid for the whole run. Nothing here
 * is written after static initialisation.
 */
#include "theme/bindings.h"

#include <cstring>

// The extent comes from kImageBindingCount, so a row added or removed here needs that constant
// changed in step; more initialisers than the extent fail to compile. Rows with a bottomKey are
// the six tab pieces, the four new tab button images and the four tab close button images. The
// close button rows name the same key twice, so a bottom tab strip uses the very images of the top
// one. The designated initialisers leave bottomKey at its nullptr default on every other row.
const BindingEntry ImageBindings[kImageBindingCount] = {
    {.key = "theme_frame"},
    {.key = "theme_toolbar"},
    {.key = "theme_tab_background"},
    {.key = "theme_ntp_background"},
    {.key = "theme_ntp_attribution"},
    {.key = "nimbo_theme_opaqueframe_right_bk"},
    {.key = "nimbo_theme_tab_animation_loading"},
    {.key = "nimbo_theme_statusbar_control_seperator"},
    {.key = "nimbo_theme_tab_animation_waiting"},
    {.key = "nimbo_theme_overview"},
    {.key = "nimbo_theme_tabstrip_background"},
    {.key = "nimbo_theme_active_tab_left", .bottomKey = "nimbo_theme_active_tab_left_reverse"},
    {.key = "nimbo_theme_active_tab_center", .bottomKey = "nimbo_theme_active_tab_center_reverse"},
    {.key = "nimbo_theme_active_tab_right", .bottomKey = "nimbo_theme_active_tab_right_reverse"},
    {.key = "nimbo_theme_inactive_tab_left", .bottomKey = "nimbo_theme_inactive_tab_left_reverse"},
    {.key = "nimbo_theme_inactive_tab_center",
     .bottomKey = "nimbo_theme_inactive_tab_center_reverse"},
    {.key = "nimbo_theme_inactive_tab_right",
     .bottomKey = "nimbo_theme_inactive_tab_right_reverse"},
    {.key = "nimbo_theme_newtab_button", .bottomKey = "nimbo_theme_newtab_button_reverse"},
    {.key = "nimbo_theme_newtab_button_hover",
     .bottomKey = "nimbo_theme_newtab_button_reverse_hover"},
    {.key = "nimbo_theme_newtab_button_pressed",
     .bottomKey = "nimbo_theme_newtab_button_reverse_pressed"},
    {.key = "nimbo_theme_newtab_button_mask",
     .bottomKey = "nimbo_theme_newtab_button_reverse_mask"},
    {.key = "nimbo_theme_toolbar_control_back"},
    {.key = "nimbo_theme_toolbar_control_back_disable"},
    {.key = "nimbo_theme_toolbar_control_back_hover"},
    {.key = "nimbo_theme_toolbar_control_back_pressed"},
    {.key = "nimbo_theme_toolbar_control_forward"},
    {.key = "nimbo_theme_toolbar_control_forward_disable"},
    {.key = "nimbo_theme_toolbar_control_forward_hover"},
    {.key = "nimbo_theme_toolbar_control_forward_pressed"},
    {.key = "nimbo_theme_toolbar_control_stop"},
    {.key = "nimbo_theme_toolbar_control_stop_disable"},
    {.key = "nimbo_theme_toolbar_control_stop_hover"},
    {.key = "nimbo_theme_toolbar_control_stop_pressed"},
    {.key = "nimbo_theme_toolbar_control_location_dropdown_button"},
    {.key = "nimbo_theme_toolbar_control_location_dropdown_button_disable"},
    {.key = "nimbo_theme_toolbar_control_location_dropdown_button_hover"},
    {.key = "nimbo_theme_toolbar_control_location_dropdown_button_pressed"},
    {.key = "nimbo_theme_toolbar_control_switcher_chrome"},
    {.key = "nimbo_theme_toolbar_control_switcher_chrome_disable"},
    {.key = "nimbo_theme_toolbar_control_switcher_chrome_hover"},
    {.key = "nimbo_theme_toolbar_control_switcher_chrome_pressed"},
    {.key = "nimbo_theme_toolbar_control_switcher_ie"},
    {.key = "nimbo_theme_toolbar_control_switcher_ie_disable"},
    {.key = "nimbo_theme_toolbar_control_switcher_ie_hover"},
    {.key = "nimbo_theme_toolbar_control_switcher_ie_pressed"},
    {.key = "nimbo_theme_toolbar_control_switcher_ie9"},
    {.key = "nimbo_theme_toolbar_control_switcher_ie9_disable"},
    {.key = "nimbo_theme_toolbar_control_switcher_ie9_hover"},
    {.key = "nimbo_theme_toolbar_control_switcher_ie9_pressed"},
    {.key = "nimbo_theme_toolbar_control_restore"},
    {.key = "nimbo_theme_toolbar_control_restore_disable"},
    {.key = "nimbo_theme_toolbar_control_restore_hover"},
    {.key = "nimbo_theme_toolbar_control_restore_pressed"},
    {.key = "nimbo_theme_tab_close_button", .bottomKey = "nimbo_theme_tab_close_button"},
    {.key = "nimbo_theme_tab_close_button_mask", .bottomKey = "nimbo_theme_tab_close_button_mask"},
    {.key = "nimbo_theme_tab_close_button_hover",
     .bottomKey = "nimbo_theme_tab_close_button_hover"},
    {.key = "nimbo_theme_tab_close_button_pressed",
     .bottomKey = "nimbo_theme_tab_close_button_pressed"},
    {.key = "nimbo_theme_toolbar_control_star"},
    {.key = "nimbo_theme_toolbar_control_star_disable"},
    {.key = "nimbo_theme_toolbar_control_star_hover"},
    {.key = "nimbo_theme_toolbar_control_star_pressed"},
    {.key = "nimbo_theme_toolbar_control_home"},
    {.key = "nimbo_theme_toolbar_control_home_hover"},
    {.key = "nimbo_theme_toolbar_control_home_pressed"},
    {.key = "nimbo_theme_toolbar_extension_box"},
    {.key = "nimbo_theme_toolbar_extension_box_hover"},
    {.key = "nimbo_theme_toolbar_extension_box_pressed"},
    {.key = "nimbo_theme_toolbar_control_reload"},
    {.key = "nimbo_theme_toolbar_control_reload_hover"},
    {.key = "nimbo_theme_toolbar_control_reload_pressed"},
    {.key = "nimbo_theme_toolbar_control_location_bk_center"},
    {.key = "nimbo_theme_toolbar_control_location_bk_left"},
    {.key = "nimbo_theme_toolbar_control_location_bk_right"},
    {.key = "nimbo_theme_toolbar_control_config_button"},
    {.key = "nimbo_theme_toolbar_control_config_button_hover"},
    {.key = "nimbo_theme_toolbar_control_config_button_pressed"},
    {.key = "nimbo_theme_toolbar_control_go"},
    {.key = "nimbo_theme_toolbar_control_go_hover"},
    {.key = "nimbo_theme_toolbar_control_go_pressed"},
    {.key = "nimbo_theme_toolbar_control_search_go"},
    {.key = "nimbo_theme_toolbar_control_search_go_hover"},
    {.key = "nimbo_theme_toolbar_control_search_go_pressed"},
    {.key = "nimbo_theme_opaqueframe_minimize_button"},
    {.key = "nimbo_theme_opaqueframe_minimize_button_mask"},
    {.key = "nimbo_theme_opaqueframe_minimize_button_hover"},
    {.key = "nimbo_theme_opaqueframe_minimize_button_pressed"},
    {.key = "nimbo_theme_opaqueframe_maximize_button"},
    {.key = "nimbo_theme_opaqueframe_maximize_button_mask"},
    {.key = "nimbo_theme_opaqueframe_maximize_button_hover"},
    {.key = "nimbo_theme_opaqueframe_maximize_button_pressed"},
    {.key = "nimbo_theme_opaqueframe_restore_button"},
    {.key = "nimbo_theme_opaqueframe_restore_button_mask"},
    {.key = "nimbo_theme_opaqueframe_restore_button_hover"},
    {.key = "nimbo_theme_opaqueframe_restore_button_pressed"},
    {.key = "nimbo_theme_opaqueframe_close_button"},
    {.key = "nimbo_theme_opaqueframe_close_button_mask"},
    {.key = "nimbo_theme_opaqueframe_close_button_hover"},
    {.key = "nimbo_theme_opaqueframe_close_button_pressed"},
    {.key = "nimbo_theme_toolbar_control_searchbg_left"},
    {.key = "nimbo_theme_toolbar_control_searchbg_center"},
    {.key = "nimbo_theme_toolbar_control_searchbg_right"},
    {.key = "nimbo_theme_toolbar_control_security_panel_icon"},
    {.key = "nimbo_theme_toolbar_control_security_panel_icon_hover"},
    {.key = "nimbo_theme_toolbar_control_security_panel_icon_pressed"},
    {.key = "nimbo_theme_toolbar_control_security_panel_icon_disable"},
    {.key = "nimbo_theme_toolbar_control_security_panel_icon_hover_disable"},
    {.key = "nimbo_theme_toolbar_control_security_panel_icon_pressed_disable"},
    {.key = "nimbo_theme_toolbar_control_pop_security_panel_icon"},
    {.key = "nimbo_theme_toolbar_control_pop_security_panel_icon_hover"},
    {.key = "nimbo_theme_toolbar_control_pop_security_panel_icon_pressed"},
    {.key = "nimbo_theme_toolbar_control_pop_security_panel_icon_disable"},
    {.key = "nimbo_theme_toolbar_control_pop_security_panel_icon_hover_disable"},
    {.key = "nimbo_theme_toolbar_control_pop_security_panel_icon_pressed_disable"},
};

// Bare keys of the "colors" section, without the section prefix; a row's index is what
// FindBindingKey reports, so reordering rows changes the indices callers see. For example,
// "tab_text" is at index 2.
const BindingEntry ColorBindings[kColorBindingCount] = {
    {.key = "frame"},
    {.key = "toolbar"},
    {.key = "tab_text"},
    {.key = "tab_background_text"},
    {.key = "bookmark_text"},
    {.key = "ntp_text"},
    {.key = "ntp_link"},
    {.key = "ntp_header"},
    {.key = "ntp_section"},
};

// The keys of the "nimbotheme" section that this table holds; they are bare keys like those of the
// colour table, and their order fixes their indices.
const BindingEntry NimboBindings[kNimboBindingCount] = {
    {.key = "status_text_color"},
    {.key = "status_bg_color"},
    // No field of its own: the Global page stores its toolbar separator field's text
    // here as well.
    {.key = "bookmark_content_seperator_color"},
    {.key = "toolbar_bottom_seperator_color"},
    {.key = "status_content_seperator_color"},
    {.key = "caption_text_color"},
};

// The two keys of the "properties" section; like every table here, a key is found by exact,
// case-sensitive text match.
const BindingEntry PropertyBindings[kPropertyBindingCount] = {
    {.key = "ntp_background_alignment"},
    {.key = "ntp_background_repeat"},
};

// Scans rows 0 to count - 1 and compares only `key`, never bottomKey, so a bottom image name is
// not found. For example, "nimbo_theme_active_tab_left_reverse" gives -1 against ImageBindings.
// With a count of 0 the loop does not run and the result is -1.
int FindBindingKey(const BindingEntry* table, int count, const std::string& key) {
  // The first match wins, so if a key appeared twice the later row could never be found by this
  // lookup.
  for (int i = 0; i < count; ++i)
    if (key == table[i].key) return i;
  // No row has an empty key, so an empty `key` also ends here.
  return -1;
}

// Each row pairs a section name with its table and that table's header constant, so the count a
// lookup uses is the array's own extent. The four section names differ, so the row order does not
// change which table FindBindingTable returns.
const BindingTable BindingTables[kBindingTableCount] = {
    {"images", ImageBindings, kImageBindingCount},
    {"colors", ColorBindings, kColorBindingCount},
    {"nimbotheme", NimboBindings, kNimboBindingCount},
    {"properties", PropertyBindings, kPropertyBindingCount},
};

// A null `section` matches nothing, because the null test comes before strcmp, which must not be
// handed a null pointer. The match is exact and case-sensitive: "Images" gives nullptr. The
// pointer returned points into BindingTables and is valid for the whole run.
const BindingTable* FindBindingTable(const char* section) {
  for (const BindingTable& table : BindingTables)
    if (section && std::strcmp(table.section, section) == 0) return &table;
  // Reached for a null section as well as for an unknown one, after all four rows were tried.
  return nullptr;
}

// Parallel to AlignmentLabels: the label at index i is shown for the value at index i. For
// example, index 4 pairs "left top" with the fifth label. Reordering one list without the other
// shows the wrong label for a stored value.
const char* const AlignmentValues[kAlignmentCount] = {
    "top", "bottom", "left", "right", "left top", "left bottom", "right top", "right bottom",
};
// Same order as AlignmentValues; the combo box items appear in this order, so the chosen item's
// index selects the value.
const wchar_t* const AlignmentLabels[kAlignmentCount] = {
    L"顶部居中", L"底部居中", L"靠左居中", L"靠右居中",
    L"顶部靠左", L"底部靠左", L"顶部靠右", L"底部靠右",
};

// Parallel to RepeatLabels in the same way: index 1 is "no-repeat" with the second label.
const char* const RepeatValues[kRepeatCount] = {"repeat", "no-repeat", "repeat-x", "repeat-y"};
// Keep in step with RepeatValues, entry for entry.
const wchar_t* const RepeatLabels[kRepeatCount] = {
    L"横纵均重复", L"横纵均不重复", L"仅横向重复", L"仅纵向重复",
};

// Labels only; no value list is kept next to them here, so what index each one maps to is left to
// the code that fills the combo box.
const wchar_t* const TabStripTypeLabels[kTabStripTypeCount] = {
    L"浏览器顶部", L"浏览器中部", L"浏览器底部",
};

// Exactly the key and bottomKey names of the ImageBindings rows that have a bottomKey: 12 tab
// piece names, 8 new tab button names, and the 4 close button names, each listed once because
// their key and bottomKey are the same. The order is not that of ImageBindings; among the new tab
// button names, pressed comes before hover.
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
