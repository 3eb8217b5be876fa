#include "res/templates/templates.h"

const DialogTemplate kDialog114 = {
    114, 488, 373, L"Corvid皮肤制作工具", L"宋体", 9, DS_CENTER | DS_MODALFRAME,
    {
        {1001, ControlKind::ListBox, L"", 1, 3, 72, 333, LBS_VSCROLL | CS_TABSTOP},
        {1008, ControlKind::Static, L"", 76, 0, 412, 337, SS_GRAYFRAME},
        {-1, ControlKind::Static, L"", 0, 337, 487, 1, SS_SUNKEN_DIVIDER},
        {1039, ControlKind::PushButton, L"打开皮肤文件夹", 10, 341, 70, 20, CS_TABSTOP},
        {1037, ControlKind::PushButton, L"预览皮肤", 92, 341, 59, 20, CS_TABSTOP},
        {1038, ControlKind::PushButton, L"打包皮肤...", 166, 341, 57, 20, CS_TABSTOP},
        {1175, ControlKind::Static, L"修改已保存！", 261, 347, 85, 10, CS_HIDDEN},
        {1285, ControlKind::Static, L"皮肤的改动将自动保存！", 261, 347, 111, 10},
        {1296, ControlKind::SysLink, L"<a>常见问题解答</a>", 419, 347, 60, 10, CS_TABSTOP},
    }};
