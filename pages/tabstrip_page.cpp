// The "标签栏" page (template 113). A simple half (inactive tab background, the two
// loading animations, the tab text colours) and an advanced half behind its switch:
// the tab strip's position, height and background, the three-piece tab backgrounds,
// the overlap of neighbouring tabs, the new-tab and close buttons, and the icon and
// close-button coordinates. While the strip is at the bottom, the coordinates and
// the tab and new-tab links work on their bottom variants.
#include "pages/tabstrip_page.h"

#include <iterator>
#include <string>

#include "pages/framework.h"
#include "pages/pages.h"
#include "pages/scroll_step.h"
#include "platform/win.h"
#include "theme/bindings.h"
#include "theme/history.h"
#include "theme/operations.h"

bool TabStripAtBottom = false;

namespace {

constexpr int kAdvancedSwitch = 1065;
constexpr int kPositionList = kTabStripPositionControl;   // 1077
constexpr int kCoordinateFields[] = {1031, 1033, 1023, 1024};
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
    {1006, BindKind::ImageField, "images", "theme_tab_background"},
    {1010, BindKind::ImageField, "images", "nimbo_theme_tab_animation_loading"},
    {1011, BindKind::ImageField, "images", "nimbo_theme_tab_animation_waiting"},
    {1012, BindKind::ColorField, "colors", "tab_text"},
    {1014, BindKind::ColorField, "colors", "tab_background_text"},
    {1082, BindKind::NumberList, "nimbotheme", "overlapborder_offset", 0, kOverlapLabels, nullptr,
     static_cast<int>(std::size(kOverlapLabels))},
    {kPositionList, BindKind::Custom, "nimbotheme", "tabstrip_type"},
    {1238, BindKind::NumberField, "nimbotheme", "tabstrip_height"},
    {1282, BindKind::ImageField, "images", "nimbo_theme_tabstrip_background"},
    {1031, BindKind::NumberField, "nimbotheme", "tabicon_x"},
    {1033, BindKind::NumberField, "nimbotheme", "tabicon_y"},
    {1023, BindKind::NumberField, "nimbotheme", "tab_closeicon_x"},
    {1024, BindKind::NumberField, "nimbotheme", "tab_closeicon_y"},
    {kAdvancedSwitch, BindKind::Custom, "nimbotheme", "rect_tab"},

    {1053, BindKind::ImageButton, nullptr, nullptr, 1006},
    {1056, BindKind::ImageButton, nullptr, nullptr, 1010},
    {1057, BindKind::ImageButton, nullptr, nullptr, 1011},
    {1094, BindKind::ImageButton, nullptr, nullptr, 1282},
    {1059, BindKind::ColorButton, nullptr, nullptr, 1012},
    {1062, BindKind::ColorButton, nullptr, nullptr, 1014},

    // Active and inactive tab backgrounds (left, centre, right), then the new-tab and
    // close buttons (normal, hover, pressed, mask). Keys from ImageBindings.
    {1190, BindKind::StateLink}, {1195, BindKind::StateLink}, {1194, BindKind::StateLink},
    {1192, BindKind::StateLink}, {1197, BindKind::StateLink}, {1199, BindKind::StateLink},
    {1201, BindKind::StateLink}, {1202, BindKind::StateLink},
    {1205, BindKind::StateLink}, {1214, BindKind::StateLink},
    {1262, BindKind::StateLink}, {1204, BindKind::StateLink},
    {1206, BindKind::StateLink}, {1284, BindKind::StateLink},
    {1132, BindKind::MaskHelpLink},
};

// The key a coordinate field or a tab link works on at the strip's present position.
const char* KeyAtPosition(int control, const char* key) {
  if (!TabStripAtBottom) return key;
  switch (control) {
    case 1031: return "tabicon_bottom_x";
    case 1033: return "tabicon_bottom_y";
    case 1023: return "tab_closeicon_bottom_x";
    case 1024: return "tab_closeicon_bottom_y";
    default: break;
  }
  const int row = FindBinding(ImageBindings, kImageBindingCount, control);
  if (row >= 0 && ImageBindings[row].bottomKey) return ImageBindings[row].bottomKey;
  return key;
}

void FillCustom(HWND page, const PageBinding& binding);

PageScroll TabStripPageScroll;
const PageSpec TabStripPage = {kBindings,          std::size(kBindings), kScrollStep,
                               &TabStripPageScroll, KeyAtPosition,        LinkStore::Text,
                               FillCustom};

// True while a position change refills the coordinate fields.
bool RefillingCoordinates = false;

void FillCoordinates(HWND page) {
  RefillingCoordinates = true;
  for (int control : kCoordinateFields)
    if (const PageBinding* binding = FindPageBinding(TabStripPage, control))
      FillBinding(page, *binding, TabStripPage);
  RefillingCoordinates = false;
}

bool IsCoordinateField(int control) {
  for (int field : kCoordinateFields)
    if (field == control) return true;
  return false;
}

void FillCustom(HWND page, const PageBinding& binding) {
  if (binding.control == kPositionList) {
    // A page starts at the top; an absent position leaves it there.
    TabStripAtBottom = false;
    ShowTabStripType(page, kPositionList, TabStripTypeLabels, kTabStripTypeCount,
                     &TabStripAtBottom);
  } else if (binding.control == kAdvancedSwitch) {
    EnableAdvancedTabControls(page, ShowCheck(page, "nimbotheme", "rect_tab", kAdvancedSwitch));
  }
}

// The user confirmed a position: store its bit, then show (and so store once more)
// the coordinates of the key set that now applies.
void ChangePosition(HWND page) {
  const int index = ComboGetCurSel(page, kPositionList);
  const int type = index >= 0 && index < kTabStripTypeCount ? 1 << index : 1;
  StoreInteger(std::to_wstring(type), "nimbotheme", "tabstrip_type");
  TabStripAtBottom = index == 2;
  FillCoordinates(page);
}

}  // namespace

INT_PTR TabStripPageProc(HWND page, unsigned message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    const int control = static_cast<int>(LOWORD(wParam));
    if (control == kPositionList) {
      ChangeScope scope(page, control, ChangeKind::kAction);
      if (HIWORD(wParam) == CBN_SELENDOK) ChangePosition(page);
      return 0;
    }
    if (control == kAdvancedSwitch) {
      ChangeScope scope(page, control, ChangeKind::kAction);
      ToggleAdvancedTabs(page, "nimbotheme", "rect_tab", kAdvancedSwitch);
      return 0;
    }
    // A refill empties a field whose key is absent (its store would change nothing)
    // or holds a value the field cannot show: that value stays until the user types.
    if (RefillingCoordinates && IsCoordinateField(control) && HIWORD(wParam) == EN_CHANGE &&
        GetDlgItemTextW(page, control, 2).empty())
      return 0;
  }
  if (message == WM_VSCROLL) {
    HandlePageVScroll(page, LOWORD(wParam), PageScrollStep(page, kScrollStep));
    return 0;
  }
  return HandlePageMessage(page, message, wParam, lParam, TabStripPage);
}
