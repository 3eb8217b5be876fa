// The "工具栏" page (template 111): the state images of the eight toolbar buttons, the
// toolbar's height and the spacing between its buttons.
#include <iterator>

#include "pages/framework.h"
#include "pages/pages.h"
#include "platform/win.h"
#include "res/ids/toolbar_page_ids.h"

namespace {

// The spacing list's items: item index and stored value agree.
const wchar_t* const ButtonSpacingLabels[] = {
    L"0",  L"1",  L"2",  L"3",  L"4",  L"5",  L"6",  L"7",  L"8",  L"9",  L"10",
    L"11", L"12", L"13", L"14", L"15", L"16", L"17", L"18", L"19", L"20",
};

const PageBinding kBindings[] = {
    {.control = IDC_TOOLBAR_BUTTON_SPACE, .kind = BindKind::NumberList, .section = "nimbotheme",
     .key = "toolbar_button_space", .labels = ButtonSpacingLabels,
     .count = static_cast<int>(std::size(ButtonSpacingLabels))},
    {IDC_TOOLBAR_HEIGHT, BindKind::NumberField, "nimbotheme", "toolbar_height"},

    // The buttons' states, row by row: back, forward, restore, favourites (normal,
    // hover, pressed, disabled), then home, reload, extensions and tools (normal,
    // hover, pressed). Their keys come from ImageBindings.
    {IDC_TOOLBAR_BACK, BindKind::StateLink},
    {IDC_TOOLBAR_BACK_HOVER, BindKind::StateLink},
    {IDC_TOOLBAR_BACK_PRESSED, BindKind::StateLink},
    {IDC_TOOLBAR_BACK_DISABLE, BindKind::StateLink},
    {IDC_TOOLBAR_FORWARD, BindKind::StateLink},
    {IDC_TOOLBAR_FORWARD_HOVER, BindKind::StateLink},
    {IDC_TOOLBAR_FORWARD_PRESSED, BindKind::StateLink},
    {IDC_TOOLBAR_FORWARD_DISABLE, BindKind::StateLink},
    {IDC_TOOLBAR_RESTORE, BindKind::StateLink},
    {IDC_TOOLBAR_RESTORE_HOVER, BindKind::StateLink},
    {IDC_TOOLBAR_RESTORE_PRESSED, BindKind::StateLink},
    {IDC_TOOLBAR_RESTORE_DISABLE, BindKind::StateLink},
    {IDC_TOOLBAR_STAR, BindKind::StateLink},
    {IDC_TOOLBAR_STAR_HOVER, BindKind::StateLink},
    {IDC_TOOLBAR_STAR_PRESSED, BindKind::StateLink},
    {IDC_TOOLBAR_STAR_DISABLE, BindKind::StateLink},
    {IDC_TOOLBAR_HOME, BindKind::StateLink},
    {IDC_TOOLBAR_HOME_HOVER, BindKind::StateLink},
    {IDC_TOOLBAR_HOME_PRESSED, BindKind::StateLink},
    {IDC_TOOLBAR_RELOAD, BindKind::StateLink},
    {IDC_TOOLBAR_RELOAD_HOVER, BindKind::StateLink},
    {IDC_TOOLBAR_RELOAD_PRESSED, BindKind::StateLink},
    {IDC_TOOLBAR_EXTENSION_BOX, BindKind::StateLink},
    {IDC_TOOLBAR_EXTENSION_BOX_HOVER, BindKind::StateLink},
    {IDC_TOOLBAR_EXTENSION_BOX_PRESSED, BindKind::StateLink},
    {IDC_TOOLBAR_CONFIG_BUTTON, BindKind::StateLink},
    {IDC_TOOLBAR_CONFIG_BUTTON_HOVER, BindKind::StateLink},
    {IDC_TOOLBAR_CONFIG_BUTTON_PRESSED, BindKind::StateLink},
};

}  // namespace

const PageSpec ToolbarPage = {kBindings, std::size(kBindings)};
