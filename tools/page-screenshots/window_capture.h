// Pictures of the Windows build's windows: a window as it draws itself (PrintWindow
// into a bitmap) or as the screen shows it, and PNG files of them through the
// Windows Imaging Component. Kept apart from <windows.h>, whose names the program's
// headers share; windows are passed as the system's handles.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct WindowPicture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;   // 0x00RRGGBB, rows from the top
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// The window drawn into a bitmap by itself (WM_PRINT: frame, client area and
// controls); `clientOnly` leaves the frame out. Empty when it cannot be drawn.
WindowPicture PrintedWindow(void* window, bool clientOnly);
// The part of the screen the window covers, after it is brought to the top and
// painted: what a person sees. Empty when it cannot be read.
WindowPicture ScreenOfWindow(void* window);
// The part of the screen two windows cover together (the smallest rectangle around
// both), after both are brought to the top and painted.
WindowPicture ScreenOfWindows(void* first, void* second);
// Writes the picture as a PNG file; false when it cannot.
bool WritePng(const WindowPicture& picture, const std::wstring& path);

// The program's arguments as the system splits its command line (wide, unlike main's).
std::vector<std::wstring> ProgramArguments();
