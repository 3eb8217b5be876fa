// The live preview's entry points where its window is not built yet (Windows): the
// main window runs without the "实时预览" link (its template row is taken away again)
// and the F5 command.
#include "app/live_preview.h"

#include "app/main_window.h"
#include "theme/globals.h"

void AttachLivePreview(HWND mainWindow) { DestroyWindow(GetDlgItem(mainWindow, IDC_LIVE_PREVIEW_LINK)); }

bool LivePreviewMessage(HWND, unsigned, WPARAM, LPARAM) { return false; }

void OpenLivePreview(HWND) {}

LivePreviewWindow* CurrentLivePreview() { return nullptr; }

std::wstring LivePreviewCaption() { return L"实时预览 - " + MainWindowCaption(ThemeFolder); }
