// What the DPI suite asks of the system's windows beyond platform/win.h: a window's
// children and the font it draws with. Kept apart from <windows.h>,
// whose names the program's headers share; windows are the system's handles.
#pragma once

#include <vector>

// The direct children of a window, in z order.
std::vector<void*> ChildWindowsOf(void* window);
// Whether the font the window was given (WM_GETFONT) is no longer a font: one deleted
// under it leaves the control drawing with the system font. (A frame keeps none.)
bool HasDeletedFont(void* window);
// The cell height in pixels of the font the window was given (WM_GETFONT); the
// system font's when it was given none.
int FontHeightOf(void* window);
