// The start-choice dialog (103): res/templates/dialog103.cpp, app/startup.cpp.
// Its "取消" is IDCANCEL.
#pragma once

constexpr int IDD_START = 103;

constexpr int IDC_START_NEW = 1027;    // radio "新建全新皮肤"
constexpr int IDC_START_OPEN = 1029;   // radio "修改已有皮肤"
constexpr int IDC_START_NEXT = 1003;   // "下一步"
