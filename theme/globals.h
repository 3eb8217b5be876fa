// Process-wide state shared by the dialogs, the pages and the document operations.
// All of it lives until the process ends.
#pragma once

#include <string>

#include <json/value.h>

#include "platform/win.h"

// The parsed manifest.json of the open theme; a null value until a theme is loaded.
extern Json::Value ThemeDocument;
// The theme folder exactly as the user typed or chose it (at most 259 characters).
extern std::wstring ThemeFolder;
// The main window, for the save indicator; nullptr while there is none.
extern HWND MainWindowHandle;
// The theme-info page once it exists, for the pack dialog's mirrored fields.
extern HWND ThemeInfoPageWindow;
// The application icon (resource 127).
extern HICON AppIcon;

// The caption of the program's own messages and questions.
inline constexpr const wchar_t* kToolCaption = L"皮肤制作工具";
