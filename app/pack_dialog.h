// "打包皮肤...": the pack dialog (dialog 105). The browser's packing itself is in
// browser/pack.h.
#pragma once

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
