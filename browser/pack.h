// "打包皮肤...": the pack dialog (dialog 105) and the browser started with its packing
// switches on the theme folder.
#pragma once

#include <string>

#include "platform/win.h"

// Control ids of dialog 105.
constexpr int kPackNameField = 1041;
constexpr int kPackVersionField = 1042;
constexpr int kPackKeyField = 1047;
constexpr int kPackBrowseKey = 1049;
constexpr int kPackKeyHelpLink = 1294;

INT_PTR PackDialogProc(HWND dialog, unsigned message, WPARAM wParam, LPARAM lParam);

// Runs the pack dialog modally over the main window; it always ends with PackClosed.
void RunPackDialog(HWND mainWindow);

// Starts the browser packing the theme folder, with the key file when `keyPath` is not
// empty; true when the process was started.
bool LaunchPack(const std::wstring& keyPath);

// Size of the buffer the packing command line must fit in, terminator included.
constexpr size_t kPackCommandLineBuffer = 1000;
