// The "工具栏" page (template 111): the state images of the eight toolbar buttons, the
// toolbar's height and the spacing between its buttons.
#include <iterator>

#include "pages/framework.h"
#include "pages/pages.h"
#include "platform/win.h"

namespace {

// The spacing list's items: item index and stored value agree.
const wchar_t* const ButtonSpacingLabels[] = {
    L"0",  L"1",  L"2",  L"3",  L"4",  L"5",  L"6",  L"7",  L"8",  L"9",  L"10",
    L"11", L"12", L"13", L"14", L"15", L"16", L"17", L"18", L"19", L"20",
};

const PageBinding kBindings[] = {
    {1076, BindKind::NumberList, "nimbotheme", "toolbar_button_space", 0, ButtonSpacingLabels,
     nullptr, static_cast<int>(std::size(ButtonSpacingLabels))},
    {1171, BindKind::NumberField, "nimbotheme", "toolbar_height"},

    // The buttons' states, row by row: back, forward, restore, favourites (normal,
    // hover, pressed, disabled), then home, reload, extensions and tools (normal,
    // hover, pressed). Their keys come from ImageBindings.
    {1244, BindKind::StateLink}, {1245, BindKind::StateLink},
    {1246, BindKind::StateLink}, {1278, BindKind::StateLink},
    {1253, BindKind::StateLink}, {1128, BindKind::StateLink},
    {1135, BindKind::StateLink}, {1142, BindKind::StateLink},
    {1257, BindKind::StateLink}, {1147, BindKind::StateLink},
    {1154, BindKind::StateLink}, {1161, BindKind::StateLink},
    {1263, BindKind::StateLink}, {1168, BindKind::StateLink},
    {1173, BindKind::StateLink}, {1177, BindKind::StateLink},
    {1265, BindKind::StateLink}, {1179, BindKind::StateLink}, {1181, BindKind::StateLink},
    {1258, BindKind::StateLink}, {1149, BindKind::StateLink}, {1156, BindKind::StateLink},
    {1303, BindKind::StateLink}, {1299, BindKind::StateLink}, {1301, BindKind::StateLink},
    {1268, BindKind::StateLink}, {1187, BindKind::StateLink}, {1188, BindKind::StateLink},
};

const PageSpec ToolbarPage = {kBindings, std::size(kBindings)};

}  // namespace

INT_PTR ToolbarPageProc(HWND page, unsigned message, WPARAM wParam, LPARAM lParam) {
  return HandlePageMessage(page, message, wParam, lParam, ToolbarPage);
}
