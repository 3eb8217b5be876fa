#include "res/templates/templates.h"
#include "res/ids/main_window_ids.h"

const DialogTemplate kDialog114 = {
    IDD_MAIN_WINDOW, 488, 373, L"Corvid皮肤制作工具", L"宋体", 9, DS_CENTER | DS_MODALFRAME,
    {
        {IDC_PAGE_LIST, ControlKind::ListBox, L"", 1, 3, 72, 333, LBS_VSCROLL | CS_TABSTOP},
        {IDC_PAGE_AREA, ControlKind::Static, L"", 76, 0, 412, 337, SS_GRAYFRAME},
        {-1, ControlKind::Static, L"", 0, 337, 487, 1, SS_SUNKEN_DIVIDER},
        {IDC_OPEN_FOLDER, ControlKind::PushButton, L"打开皮肤文件夹", 10, 341, 70, 20, CS_TABSTOP},
        {IDC_PREVIEW, ControlKind::PushButton, L"预览皮肤", 92, 341, 59, 20, CS_TABSTOP},
        {IDC_PACK, ControlKind::PushButton, L"打包皮肤...", 166, 341, 57, 20, CS_TABSTOP},
        {IDC_SAVED_NOTE, ControlKind::Static, L"修改已保存！", 261, 347, 85, 10, CS_HIDDEN},
        {IDC_AUTOSAVE_NOTE, ControlKind::Static, L"皮肤的改动将自动保存！", 261, 347, 111, 10},
        {IDC_FAQ_LINK, ControlKind::SysLink, L"<a>常见问题解答</a>", 419, 347, 60, 10, CS_TABSTOP},
        // In the free space of the bottom row, between the save notes and the FAQ link.
        // No tab stop: Tab keeps running from the FAQ link into the page; F5 is its key.
        {IDC_LIVE_PREVIEW_LINK, ControlKind::SysLink, L"<a>实时预览</a>", 376, 347, 38, 10},
    }};
