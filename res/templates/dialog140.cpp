/*
 * Small packing dialog: one status line over a Cancel button carrying IDCANCEL.
 */
#include "res/ids/pack_progress_ids.h"
#include "res/templates/templates.h"

const DialogTemplate kDialog140 = {
    IDD_PACK_PROGRESS, 180, 56, L"打包皮肤", L"MS Shell Dlg", 8, DS_CENTER | DS_MODALFRAME,
    {
        {IDC_PACK_PROGRESS_TEXT, ControlKind::Static, L"正在打包皮肤…", 12, 12, 156, 10},
        {IDCANCEL, ControlKind::PushButton, L"取消", 65, 32, 50, 14, CS_TABSTOP},
    }};
