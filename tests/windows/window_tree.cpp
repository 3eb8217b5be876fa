/*
 * Win32 queries on a window: its direct children walked by GW_HWNDNEXT, whether its WM_GETFONT
 * handle is still a GDI font, and that font's height measured on the screen's device context.
 */
#include "tests/windows/window_tree.h"

#include <windows.h>

std::vector<void*> ChildWindowsOf(void* window) {
  std::vector<void*> children;
  for (HWND c = GetWindow(static_cast<HWND>(window), GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    children.push_back(c);
  return children;
}

bool HasDeletedFont(void* window) {
  auto font = reinterpret_cast<HGDIOBJ>(SendMessageW(static_cast<HWND>(window), WM_GETFONT, 0, 0));
  return font && GetObjectType(font) != OBJ_FONT;
}

int FontHeightOf(void* window) {
  auto font = reinterpret_cast<HFONT>(SendMessageW(static_cast<HWND>(window), WM_GETFONT, 0, 0));
  if (!font) font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW metrics = {};
  GetTextMetricsW(dc, &metrics);
  // Puts the previous font back before the screen DC is released.
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return metrics.tmHeight;
}
