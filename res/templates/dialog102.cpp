#include "res/templates/templates.h"
#include "res/ids/open_theme_ids.h"

// Open theme. No push button is the default one: Enter presses nothing here.
const DialogTemplate kDialog102 = {
    IDD_OPEN_THEME, 310, 160, L"打开皮肤", L"MS Shell Dlg", 8, DS_CENTER | DS_MODALFRAME,
    {
        {-1, ControlKind::Static, L"选择皮肤所在文件夹：", 16, 14, 81, 8},
        {-1, ControlKind::Static, L"皮肤文件夹：", 16, 37, 49, 8},
        {IDC_OPEN_THEME_FOLDER, ControlKind::Edit, L"", 65, 34, 167, 17, ES_AUTOHSCROLL | CS_TABSTOP},
        {IDC_OPEN_THEME_BROWSE, ControlKind::PushButton, L"浏览...", 241, 33, 50, 18, CS_TABSTOP},
        {IDC_OPEN_THEME_CRX_LINK, ControlKind::SysLink, L"<a>我想打开一个.CRX格式的皮肤文件</a>", 18, 101, 137, 14, CS_TABSTOP},
        {-1, ControlKind::Static, L"", 0, 119, 310, 1, SS_SUNKEN_DIVIDER},
        {IDC_OPEN_THEME_BACK, ControlKind::PushButton, L"上一步", 16, 131, 58, 18, CS_TABSTOP},
        {IDC_OPEN_THEME_OK, ControlKind::PushButton, L"确定", 164, 131, 58, 18, CS_TABSTOP},
        {IDC_OPEN_THEME_CANCEL, ControlKind::PushButton, L"取消", 236, 131, 58, 18, CS_TABSTOP},
    }};
