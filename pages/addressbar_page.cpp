// The "地址栏、搜索栏" page (template 112): every image the browser draws in its
// address and search bars, each reached through a state link. The page has no fields
// and fills nothing when it is created.
//
// The template also carries two rows for the pop-up window's security icons (links
// IDC_ADDRESSBAR_POP_SECURITY_PANEL_ICON* with their labels), built hidden. Nothing shows them, so they cannot
// be clicked or reached with Tab.
#include <iterator>

#include "pages/framework.h"
#include "pages/pages.h"
#include "platform/win.h"
#include "res/ids/addressbar_page_ids.h"

namespace {

const PageBinding kBindings[] = {
    // "下拉按钮：", "极速按钮：", "兼容按钮：", "IE9模式：", "停止按钮：": normal, hover,
    // pressed, disabled.
    {IDC_ADDRESSBAR_LOCATION_DROPDOWN_BUTTON, BindKind::StateLink},
    {IDC_ADDRESSBAR_LOCATION_DROPDOWN_BUTTON_HOVER, BindKind::StateLink},
    {IDC_ADDRESSBAR_LOCATION_DROPDOWN_BUTTON_PRESSED, BindKind::StateLink},
    {IDC_ADDRESSBAR_LOCATION_DROPDOWN_BUTTON_DISABLE, BindKind::StateLink},
    {IDC_ADDRESSBAR_SWITCHER_CHROME, BindKind::StateLink},
    {IDC_ADDRESSBAR_SWITCHER_CHROME_HOVER, BindKind::StateLink},
    {IDC_ADDRESSBAR_SWITCHER_CHROME_PRESSED, BindKind::StateLink},
    {IDC_ADDRESSBAR_SWITCHER_CHROME_DISABLE, BindKind::StateLink},
    {IDC_ADDRESSBAR_SWITCHER_IE, BindKind::StateLink},
    {IDC_ADDRESSBAR_SWITCHER_IE_HOVER, BindKind::StateLink},
    {IDC_ADDRESSBAR_SWITCHER_IE_PRESSED, BindKind::StateLink},
    {IDC_ADDRESSBAR_SWITCHER_IE_DISABLE, BindKind::StateLink},
    {IDC_ADDRESSBAR_SWITCHER_IE9, BindKind::StateLink},
    {IDC_ADDRESSBAR_SWITCHER_IE9_HOVER, BindKind::StateLink},
    {IDC_ADDRESSBAR_SWITCHER_IE9_PRESSED, BindKind::StateLink},
    {IDC_ADDRESSBAR_SWITCHER_IE9_DISABLE, BindKind::StateLink},
    {IDC_ADDRESSBAR_STOP, BindKind::StateLink},
    {IDC_ADDRESSBAR_STOP_HOVER, BindKind::StateLink},
    {IDC_ADDRESSBAR_STOP_PRESSED, BindKind::StateLink},
    {IDC_ADDRESSBAR_STOP_DISABLE, BindKind::StateLink},
    // "访问按钮：", "搜索按钮：", "安全中心(开启)：", "安全中心(关闭)：": normal, hover,
    // pressed.
    {IDC_ADDRESSBAR_GO, BindKind::StateLink},
    {IDC_ADDRESSBAR_GO_HOVER, BindKind::StateLink},
    {IDC_ADDRESSBAR_GO_PRESSED, BindKind::StateLink},
    {IDC_ADDRESSBAR_SEARCH_GO, BindKind::StateLink},
    {IDC_ADDRESSBAR_SEARCH_GO_HOVER, BindKind::StateLink},
    {IDC_ADDRESSBAR_SEARCH_GO_PRESSED, BindKind::StateLink},
    {IDC_ADDRESSBAR_SECURITY_PANEL_ICON, BindKind::StateLink},
    {IDC_ADDRESSBAR_SECURITY_PANEL_ICON_HOVER, BindKind::StateLink},
    {IDC_ADDRESSBAR_SECURITY_PANEL_ICON_PRESSED, BindKind::StateLink},
    {IDC_ADDRESSBAR_SECURITY_PANEL_ICON_DISABLE, BindKind::StateLink},
    {IDC_ADDRESSBAR_SECURITY_PANEL_ICON_HOVER_DISABLE, BindKind::StateLink},
    {IDC_ADDRESSBAR_SECURITY_PANEL_ICON_PRESSED_DISABLE, BindKind::StateLink},
    // "搜索栏背景：" and "地址栏背景：": left, centre, right.
    {IDC_ADDRESSBAR_SEARCHBG_LEFT, BindKind::StateLink},
    {IDC_ADDRESSBAR_SEARCHBG_CENTER, BindKind::StateLink},
    {IDC_ADDRESSBAR_SEARCHBG_RIGHT, BindKind::StateLink},
    {IDC_ADDRESSBAR_LOCATION_BK_LEFT, BindKind::StateLink},
    {IDC_ADDRESSBAR_LOCATION_BK_CENTER, BindKind::StateLink},
    {IDC_ADDRESSBAR_LOCATION_BK_RIGHT, BindKind::StateLink},
};

}  // namespace

const PageSpec AddressBarPage = {kBindings, std::size(kBindings)};
