// The platform layer's calls the Win32 preview window makes (its timers, so that tests
// can fire them), reachable from a file that includes <windows.h> and so cannot
// include platform/win.h.
#pragma once

struct WindowHandle;

void StartPreviewTimer(WindowHandle* window, unsigned id, unsigned milliseconds);
void StopPreviewTimer(WindowHandle* window, unsigned id);
