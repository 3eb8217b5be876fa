/*
 * Pack dialog collecting the theme's name, version and the path of a private key file, with a
 * browse button for the key, a link explaining private keys and a link to export a ZIP.
 */
#include "res/templates/templates.h"
#include "res/ids/pack_ids.h"

// The ZIP link is the last row, so it is last in the tab order even though it sits at the left of
// the bottom row; 打包 carries IDOK and is the default button, so Enter starts packing.
const DialogTemplate kDialog105 = {
    IDD_PACK, 310, 160, L"打包皮肤", L"MS Shell Dlg", 8, DS_CENTER | DS_MODALFRAME,
    {
        {-1, ControlKind::Static, L"请输入皮肤相关信息:", 17, 15, 76, 8},
        {-1, ControlKind::Static, L"皮肤名称：", 17, 36, 41, 8},
        {IDC_THEME_NAME, ControlKind::Edit, L"", 62, 35, 232, 14, ES_AUTOHSCROLL | CS_TABSTOP},
        {-1, ControlKind::Static, L"版本号：", 26, 61, 33, 8},
        {IDC_THEME_VERSION, ControlKind::Edit, L"", 62, 58, 82, 14, ES_AUTOHSCROLL | CS_TABSTOP},
        {-1, ControlKind::Static, L"载入私钥：", 17, 83, 41, 8},
        {IDC_PACK_KEY, ControlKind::Edit, L"", 62, 80, 178, 14, ES_AUTOHSCROLL | CS_TABSTOP},
        {IDC_PACK_BROWSE_KEY, ControlKind::PushButton, L"浏览...", 248, 79, 45, 14, CS_TABSTOP},
        {-1, ControlKind::Static, L"新皮肤不用载入私钥，", 63, 99, 81, 8},
        {IDC_PACK_KEY_HELP, ControlKind::SysLink, L"<a>了解什么是私钥</a>", 144, 99, 60, 14, CS_TABSTOP},
        {-1, ControlKind::Static, L"", 0, 120, 310, 1, SS_SUNKEN_DIVIDER},
        {IDOK, ControlKind::DefPushButton, L"打包", 164, 132, 58, 18, CS_TABSTOP},
        {IDCANCEL, ControlKind::PushButton, L"取消", 236, 132, 58, 18, CS_TABSTOP},
        {IDC_PACK_EXPORT_ZIP, ControlKind::SysLink, L"<a>导出ZIP</a>", 17, 137, 40, 10, CS_TABSTOP},
    }};
