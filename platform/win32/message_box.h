// The system's message box, in a file of its own because <windows.h> and
// platform/win.h cannot meet in one file. Not part of the platform API.
#pragma once

#include <string>

namespace platform_detail {

// MessageBoxW without owner; answers IDOK (1) or IDCANCEL (2).
int SystemMessageBox(const std::wstring& text, const std::wstring& caption, unsigned type);

}  // namespace platform_detail
