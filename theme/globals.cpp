/*
 * Defines the shared theme state; each starts empty, null or nullptr.
 */
#include "theme/globals.h"

Json::Value ThemeDocument;
std::wstring ThemeFolder;
HWND MainWindowHandle = nullptr;
HWND ThemeInfoPageWindow = nullptr;
HICON AppIcon = nullptr;
