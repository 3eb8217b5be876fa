#include "res/templates/templates.h"
#include "res/ids/new_theme_ids.h"

// New theme.
const DialogTemplate kDialog104 = {
    IDD_NEW_THEME, 310, 160, L"新建皮肤", L"MS Shell Dlg", 8, DS_CENTER | DS_MODALFRAME,
    {
        {-1, ControlKind::Static, L"请输入皮肤相关信息：", 14, 14, 108, 9},
        {-1, ControlKind::Static, L"皮肤文件夹名称：", 7, 34, 69, 9},
        {IDC_THEME_NAME, ControlKind::Edit, L"", 75, 31, 215, 15, ES_AUTOHSCROLL | CS_TABSTOP},
        {-1, ControlKind::Static, L"存放到：", 39, 54, 33, 9},
        {IDC_NEW_THEME_FOLDER, ControlKind::Edit, L"", 75, 52, 160, 15, ES_AUTOHSCROLL | CS_TABSTOP},
        {IDC_NEW_THEME_BROWSE, ControlKind::PushButton, L"浏览...", 242, 52, 50, 15, CS_TABSTOP},
        {-1, ControlKind::Static, L"说明：皮肤制作完成后，请使用＂皮肤打包＂工具将皮肤打包，即可发布．", 14, 97, 270, 14},
        {-1, ControlKind::Static, L"", 0, 120, 310, 1},
        {IDC_NEW_THEME_BACK, ControlKind::PushButton, L"上一步", 19, 132, 58, 18, CS_TABSTOP},
        {IDC_NEW_THEME_OK, ControlKind::DefPushButton, L"确定", 164, 132, 58, 18, CS_TABSTOP},
        {IDCANCEL, ControlKind::PushButton, L"取消", 236, 132, 58, 18, CS_TABSTOP},
    }};
