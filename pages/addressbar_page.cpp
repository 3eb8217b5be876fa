// The "地址栏、搜索栏" page (template 112): every image the browser draws in its
// address and search bars, each reached through a state link. The page has no fields
// and fills nothing when it is created.
//
// The template also carries two rows for the pop-up window's security icons (links
// 1313 to 1318 with their labels), built hidden. Nothing shows them, so they cannot
// be clicked or reached with Tab.
#include <iterator>

#include "pages/framework.h"
#include "pages/pages.h"
#include "platform/win.h"

namespace {

const PageBinding kBindings[] = {
    // "下拉按钮：", "极速按钮：", "兼容按钮：", "IE9模式：", "停止按钮：": normal, hover,
    // pressed, disabled.
    {1274, BindKind::StateLink}, {1275, BindKind::StateLink},
    {1276, BindKind::StateLink}, {1277, BindKind::StateLink},
    {1255, BindKind::StateLink}, {1130, BindKind::StateLink},
    {1137, BindKind::StateLink}, {1144, BindKind::StateLink},
    {1260, BindKind::StateLink}, {1151, BindKind::StateLink},
    {1158, BindKind::StateLink}, {1234, BindKind::StateLink},
    {1261, BindKind::StateLink}, {1280, BindKind::StateLink},
    {1304, BindKind::StateLink}, {1233, BindKind::StateLink},
    {1266, BindKind::StateLink}, {1180, BindKind::StateLink},
    {1182, BindKind::StateLink}, {1203, BindKind::StateLink},
    // "访问按钮：", "搜索按钮：", "安全中心(开启)：", "安全中心(关闭)：": normal, hover,
    // pressed.
    {1264, BindKind::StateLink}, {1169, BindKind::StateLink}, {1290, BindKind::StateLink},
    {1235, BindKind::StateLink}, {1236, BindKind::StateLink}, {1237, BindKind::StateLink},
    {1307, BindKind::StateLink}, {1308, BindKind::StateLink}, {1309, BindKind::StateLink},
    {1310, BindKind::StateLink}, {1311, BindKind::StateLink}, {1312, BindKind::StateLink},
    // "搜索栏背景：" and "地址栏背景：": left, centre, right.
    {1239, BindKind::StateLink}, {1240, BindKind::StateLink}, {1241, BindKind::StateLink},
    {1283, BindKind::StateLink}, {1211, BindKind::StateLink}, {1215, BindKind::StateLink},
};

const PageSpec AddressBarPage = {kBindings, std::size(kBindings)};

}  // namespace

INT_PTR AddressBarPageProc(HWND page, unsigned message, WPARAM wParam, LPARAM lParam) {
  return HandlePageMessage(page, message, wParam, lParam, AddressBarPage);
}
