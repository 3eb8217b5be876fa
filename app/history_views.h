// The main window's side of the change history (theme/history.h): what undo and redo
// show, and the keys that run them.
#pragma once

#include "platform/win.h"

// Starts the history for the main window as it opens: Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z
// anywhere in it; after each undo or redo every created page is filled again, and the
// page that holds the changed field is selected and the field given the focus. The
// history ends with the window, and is kept for the next time the theme is opened
// (HistoryKeeping::kKeptOnDisk, theme/history.h).
void ConnectThemeHistory(HWND mainWindow);

// The keys: Ctrl+Z undoes, Ctrl+Y and Ctrl+Shift+Z redo, anywhere inside `window` (a
// top-level window: the main window, the live preview), as WM_COMMAND kUndoCommand /
// kRedoCommand to its procedure.
void InstallHistoryShortcuts(HWND window);
