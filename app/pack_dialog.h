// "打包皮肤...": the pack dialog (dialog 105). The browser's packing itself is in
// browser/pack.h.
#pragma once

#include "platform/win.h"

#include "res/ids/pack_ids.h"

INT_PTR PackDialogProc(HWND dialog, unsigned message, WPARAM wParam, LPARAM lParam);

// Runs the pack dialog modally over the main window; it always ends with PackClosed.
void RunPackDialog(HWND mainWindow);
