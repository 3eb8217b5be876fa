// The "标签栏" page (template 113). A simple half (inactive tab background, the two
// loading animations, the tab text colours) and an advanced half behind its switch:
// the tab strip's position, height and background, the three-piece tab backgrounds,
// the overlap of neighbouring tabs, the new-tab and close buttons, and the icon and
// close-button coordinates. While the strip is at the bottom, the coordinates and
// the tab and new-tab links work on their bottom variants.
#include "pages/tabstrip_page.h"

#include <iterator>
#include <string>

#include "pages/control_keys.h"
#include "pages/framework.h"
#include "pages/pages.h"
#include "platform/win.h"
#include "res/ids/tabstrip_page_ids.h"
#include "theme/bindings.h"
#include "theme/document.h"
#include "theme/globals.h"
#include "theme/operations.h"

bool TabStripAtBottom = false;

const BottomCoordinateField BottomCoordinateFields[4] = {
    {IDC_TABSTRIP_TABICON_X, "tabicon_bottom_x"},
    {IDC_TABSTRIP_TABICON_Y, "tabicon_bottom_y"},
    {IDC_TABSTRIP_TAB_CLOSEICON_X, "tab_closeicon_bottom_x"},
    {IDC_TABSTRIP_TAB_CLOSEICON_Y, "tab_closeicon_bottom_y"},
};

const int AdvancedTabControls[kAdvancedTabControlCount] = {
    IDC_TABSTRIP_POSITION,
    IDC_TABSTRIP_HEIGHT,
    IDC_TABSTRIP_BACKGROUND_IMAGE,
    IDC_TABSTRIP_BACKGROUND_IMAGE_PICK,
    IDC_TABSTRIP_ACTIVE_TAB_LEFT,
    IDC_TABSTRIP_ACTIVE_TAB_CENTER,
    IDC_TABSTRIP_ACTIVE_TAB_RIGHT,
    IDC_TABSTRIP_INACTIVE_TAB_LEFT,
    IDC_TABSTRIP_INACTIVE_TAB_CENTER,
    IDC_TABSTRIP_INACTIVE_TAB_RIGHT,
    IDC_TABSTRIP_OVERLAPBORDER_OFFSET,
    IDC_TABSTRIP_NEWTAB_BUTTON,
    IDC_TABSTRIP_NEWTAB_BUTTON_HOVER,
    IDC_TABSTRIP_NEWTAB_BUTTON_PRESSED,
    IDC_TABSTRIP_NEWTAB_BUTTON_MASK,
    IDC_TABSTRIP_TAB_CLOSE_BUTTON,
    IDC_TABSTRIP_TAB_CLOSE_BUTTON_HOVER,
    IDC_TABSTRIP_TAB_CLOSE_BUTTON_PRESSED,
    IDC_TABSTRIP_TAB_CLOSE_BUTTON_MASK,
    IDC_TABSTRIP_TABICON_X,
    IDC_TABSTRIP_TABICON_Y,
    IDC_TABSTRIP_TAB_CLOSEICON_X,
    IDC_TABSTRIP_TAB_CLOSEICON_Y,
};

namespace {

constexpr int kCoordinateFields[] = {IDC_TABSTRIP_TABICON_X, IDC_TABSTRIP_TABICON_Y,
                                     IDC_TABSTRIP_TAB_CLOSEICON_X, IDC_TABSTRIP_TAB_CLOSEICON_Y};
// Pixels per scroll position (for a page drawn at the reference dialog-unit size).
constexpr int kScrollStep = 370;

const wchar_t* const kOverlapLabels[] = {
    L"0",  L"1",  L"2",  L"3",  L"4",  L"5",  L"6",  L"7",  L"8",  L"9",  L"10",
    L"11", L"12", L"13", L"14", L"15", L"16", L"17", L"18", L"19", L"20", L"21",
    L"22", L"23", L"24", L"25", L"26", L"27", L"28", L"29", L"30",
};

// Fill order: the simple half, the overlap list, the position (which decides the
// coordinate keys), height and strip background, the coordinates, then the switch.
const PageBinding kBindings[] = {
    {IDC_TABSTRIP_TAB_BACKGROUND_IMAGE, BindKind::ImageField},
    {IDC_TABSTRIP_TAB_ANIMATION_LOADING_IMAGE, BindKind::ImageField},
    {IDC_TABSTRIP_TAB_ANIMATION_WAITING_IMAGE, BindKind::ImageField},
    {IDC_TABSTRIP_TAB_TEXT_COLOR, BindKind::ColorField},
    {IDC_TABSTRIP_TAB_BACKGROUND_TEXT_COLOR, BindKind::ColorField},
    {.control = IDC_TABSTRIP_OVERLAPBORDER_OFFSET, .kind = BindKind::NumberList,
     .section = "nimbotheme", .key = "overlapborder_offset", .labels = kOverlapLabels,
     .count = static_cast<int>(std::size(kOverlapLabels))},
    {IDC_TABSTRIP_POSITION, BindKind::Custom, "nimbotheme", "tabstrip_type"},
    {IDC_TABSTRIP_HEIGHT, BindKind::NumberField, "nimbotheme", "tabstrip_height"},
    {IDC_TABSTRIP_BACKGROUND_IMAGE, BindKind::ImageField},
    {IDC_TABSTRIP_TABICON_X, BindKind::NumberField, "nimbotheme", "tabicon_x"},
    {IDC_TABSTRIP_TABICON_Y, BindKind::NumberField, "nimbotheme", "tabicon_y"},
    {IDC_TABSTRIP_TAB_CLOSEICON_X, BindKind::NumberField, "nimbotheme", "tab_closeicon_x"},
    {IDC_TABSTRIP_TAB_CLOSEICON_Y, BindKind::NumberField, "nimbotheme", "tab_closeicon_y"},
    {IDC_TABSTRIP_ADVANCED, BindKind::Custom, "nimbotheme", "rect_tab"},

    {.control = IDC_TABSTRIP_TAB_BACKGROUND_IMAGE_PICK, .kind = BindKind::ImageButton,
     .serves = IDC_TABSTRIP_TAB_BACKGROUND_IMAGE},
    {.control = IDC_TABSTRIP_TAB_ANIMATION_LOADING_IMAGE_PICK, .kind = BindKind::ImageButton,
     .serves = IDC_TABSTRIP_TAB_ANIMATION_LOADING_IMAGE},
    {.control = IDC_TABSTRIP_TAB_ANIMATION_WAITING_IMAGE_PICK, .kind = BindKind::ImageButton,
     .serves = IDC_TABSTRIP_TAB_ANIMATION_WAITING_IMAGE},
    {.control = IDC_TABSTRIP_BACKGROUND_IMAGE_PICK, .kind = BindKind::ImageButton,
     .serves = IDC_TABSTRIP_BACKGROUND_IMAGE},
    {.control = IDC_TABSTRIP_TAB_TEXT_COLOR_PICK, .kind = BindKind::ColorButton,
     .serves = IDC_TABSTRIP_TAB_TEXT_COLOR},
    {.control = IDC_TABSTRIP_TAB_BACKGROUND_TEXT_COLOR_PICK, .kind = BindKind::ColorButton,
     .serves = IDC_TABSTRIP_TAB_BACKGROUND_TEXT_COLOR},

    // Active and inactive tab backgrounds (left, centre, right), then the new-tab and
    // close buttons (normal, hover, pressed, mask). Keys from ImageBindings.
    {IDC_TABSTRIP_ACTIVE_TAB_LEFT, BindKind::StateLink},
    {IDC_TABSTRIP_ACTIVE_TAB_CENTER, BindKind::StateLink},
    {IDC_TABSTRIP_ACTIVE_TAB_RIGHT, BindKind::StateLink},
    {IDC_TABSTRIP_INACTIVE_TAB_LEFT, BindKind::StateLink},
    {IDC_TABSTRIP_INACTIVE_TAB_CENTER, BindKind::StateLink},
    {IDC_TABSTRIP_INACTIVE_TAB_RIGHT, BindKind::StateLink},
    {IDC_TABSTRIP_NEWTAB_BUTTON, BindKind::StateLink},
    {IDC_TABSTRIP_NEWTAB_BUTTON_HOVER, BindKind::StateLink},
    {IDC_TABSTRIP_NEWTAB_BUTTON_PRESSED, BindKind::StateLink},
    {IDC_TABSTRIP_NEWTAB_BUTTON_MASK, BindKind::StateLink},
    {IDC_TABSTRIP_TAB_CLOSE_BUTTON, BindKind::StateLink},
    {IDC_TABSTRIP_TAB_CLOSE_BUTTON_HOVER, BindKind::StateLink},
    {IDC_TABSTRIP_TAB_CLOSE_BUTTON_PRESSED, BindKind::StateLink},
    {IDC_TABSTRIP_TAB_CLOSE_BUTTON_MASK, BindKind::StateLink},
    {IDC_MASK_HELP, BindKind::MaskHelpLink},
};

// The key a coordinate field or a tab link works on at the strip's present position.
const char* KeyAtPosition(int control, const char* key) {
  if (!TabStripAtBottom) return key;
  for (const BottomCoordinateField& field : BottomCoordinateFields)
    if (field.control == control) return field.bottomKey;
  const ControlKey* link = FindControlKey(control);
  if (!link) return key;
  const int row = FindBindingKey(ImageBindings, kImageBindingCount, link->key);
  if (row >= 0 && ImageBindings[row].bottomKey) return ImageBindings[row].bottomKey;
  return key;
}

void FillCustom(HWND page, const PageBinding& binding);
bool CommitCustom(HWND page, const PageBinding& binding, unsigned code);

PageScroll TabStripPageScroll;

}  // namespace

const PageSpec TabStripPage = {.bindings = kBindings,
                               .count = std::size(kBindings),
                               .scrollStep = kScrollStep,
                               .scroll = &TabStripPageScroll,
                               .keyFor = KeyAtPosition,
                               .linkStore = LinkStore::Text,
                               .fillCustom = FillCustom,
                               .commitOwn = CommitCustom};

namespace {

void FillCoordinates(HWND page) {
  for (int control : kCoordinateFields)
    if (const PageBinding* binding = FindPageBinding(TabStripPage, control))
      FillBinding(page, *binding, TabStripPage);
}

// The coordinates a position change shows are stored back under the position's keys,
// each field by its commit rule (and saved): a field left empty, its key absent or its
// value one the field cannot show, stores nothing.
void RewriteCoordinates(HWND page) {
  for (int control : kCoordinateFields) {
    const PageBinding* binding = FindPageBinding(TabStripPage, control);
    if (binding && !GetDlgItemTextW(page, control, 2).empty())
      CommitBinding(page, *binding, EN_CHANGE, TabStripPage);
  }
}

void FillCustom(HWND page, const PageBinding& binding) {
  if (binding.control == IDC_TABSTRIP_POSITION) {
    // A page starts at the top; an absent position leaves it there.
    TabStripAtBottom = false;
    ShowTabStripType(page, IDC_TABSTRIP_POSITION, TabStripTypeLabels, kTabStripTypeCount,
                     &TabStripAtBottom);
  } else if (binding.control == IDC_TABSTRIP_ADVANCED) {
    EnableAdvancedTabControls(page,
                              ShowCheck(page, "nimbotheme", "rect_tab", IDC_TABSTRIP_ADVANCED));
  }
}

// The user confirmed a position: store its bit, then show the coordinates of the key
// set that now applies and store them back.
void ChangePosition(HWND page) {
  const int index = ComboGetCurSel(page, IDC_TABSTRIP_POSITION);
  const int type = index >= 0 && index < kTabStripTypeCount ? 1 << index : 1;
  StoreInteger(std::to_wstring(type), "nimbotheme", "tabstrip_type");
  TabStripAtBottom = index == 2;
  FillCoordinates(page);
  RewriteCoordinates(page);
}

// The position list and the advanced switch, inside the change scope the framework
// opens for them.
bool CommitCustom(HWND page, const PageBinding& binding, unsigned code) {
  if (binding.control == IDC_TABSTRIP_POSITION) {
    if (code == CBN_SELENDOK) ChangePosition(page);
    return true;
  }
  if (binding.control == IDC_TABSTRIP_ADVANCED) {
    ToggleAdvancedTabs(page, "nimbotheme", "rect_tab", IDC_TABSTRIP_ADVANCED);
    return true;
  }
  return false;
}

}  // namespace

void EnableAdvancedTabControls(HWND page, bool enable) {
  for (int id : AdvancedTabControls)
    if (HWND control = GetDlgItem(page, id)) EnableWindow(control, enable);
}

bool ToggleAdvancedTabs(HWND page, const std::string& section, const std::string& key,
                        int control) {
  if (IsDlgButtonChecked(page, control) == BST_CHECKED) {
    StoreAdvancedTabs(true, ComboGetCurSel(page, IDC_TABSTRIP_POSITION), section, key);
    EnableAdvancedTabControls(page, true);
  } else if (MessageBoxW(page, kAdvancedTabsOffQuestion, kToolCaption, MB_OKCANCEL) == IDOK) {
    StoreAdvancedTabs(false, 0, section, key);
    EnableAdvancedTabControls(page, false);
  } else {
    CheckDlgButton(page, control, BST_CHECKED);
    SaveDocument();
  }
  return true;
}
