/*
 * Start dialog where the user picks one of two radio buttons, new theme from the default or modify
 * an existing one, each with a greyed description; 下一步 is the default button.
 */
#include "res/templates/templates.h"
#include "res/ids/start_ids.h"

// The two description rows are CS_DISABLED, so they draw greyed and never take focus.
const DialogTemplate kDialog103 = {
    IDD_START, 310, 160, L"皮肤制作工具", L"MS Shell Dlg", 8, DS_CENTER | DS_MODALFRAME,
    {
        {-1, ControlKind::GroupBox, L"请选择你要开始的工作:", 14, 13, 279, 105},
        {IDC_START_NEW, ControlKind::RadioButton, L"新建全新皮肤", 32, 33, 64, 10, CS_TABSTOP},
        {-1, ControlKind::Static, L"使用默认皮肤创建一款皮肤", 44, 47, 120, 10, CS_DISABLED},
        {IDC_START_OPEN, ControlKind::RadioButton, L"修改已有皮肤", 32, 70, 64, 10, CS_GROUP | CS_TABSTOP},
        {-1, ControlKind::Static, L"修改一款已有的皮肤", 44, 82, 120, 10, CS_DISABLED},
        {IDC_START_NEXT, ControlKind::DefPushButton, L"下一步", 164, 132, 58, 18, CS_TABSTOP},
        {IDCANCEL, ControlKind::PushButton, L"取消", 236, 132, 58, 18, CS_TABSTOP},
    }};
