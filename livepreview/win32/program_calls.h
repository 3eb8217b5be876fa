// The platform layer's calls the Win32 preview window makes (its timers, so that tests
// can fire them), and the program's that come with platform/win.h, reachable from a
// file that includes <windows.h> and so cannot include platform/win.h.
#pragma once

#include <string>

struct WindowHandle;

void StartPreviewTimer(WindowHandle* window, unsigned id, unsigned milliseconds);
void StopPreviewTimer(WindowHandle* window, unsigned id);

// What the undo history's start had to say, once (theme/history.h TakeHistoryNote).
std::wstring TakePreviewHistoryNote();
