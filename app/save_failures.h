// Saves that fail: the user hears of them once per run of failures, the changes stay
// in memory for the next save that works, and the main window does not close over
// them without asking.
#pragma once

#include "platform/win.h"

// Question (owner: the main window, OK and Cancel) when the main window is closed while
// changes could not be saved. OK leaves them; Cancel keeps the window open.
inline constexpr const wchar_t* kUnsavedChangesQuestion =
    L"皮肤的修改未能保存到manifest.json，关闭后这些修改将丢失。\r\n"
    L"点击“确定”放弃修改并关闭；点击“取消”返回，稍后再试。";

// Starts listening to the document's saves with nothing unsaved; the main window calls
// it when it opens. After a failed save "保存皮肤失败。请重试。" is shown (no owner),
// and not again until a save has worked.
void WatchSaveFailures();
// True while the last save failed: the document holds changes the manifest lacks.
bool HasUnsavedChanges();
// Whether the main window may close: nothing unsaved, a save tried again now that
// works, or the user's OK to the question (owned by `mainWindow`).
bool MayCloseOverUnsavedChanges(HWND mainWindow);
