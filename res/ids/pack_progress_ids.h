// The packing progress window (140): res/templates/dialog140.cpp,
// app/pack_watch.cpp. "取消" is IDCANCEL.
#pragma once

constexpr int IDD_PACK_PROGRESS = 140;

constexpr int IDC_PACK_PROGRESS_TEXT = 1001;   // "正在打包皮肤…"

// Its timers: the look at the browser, and the end of the wait.
constexpr unsigned IDT_PACK_POLL = 1;
constexpr unsigned IDT_PACK_DEADLINE = 2;
