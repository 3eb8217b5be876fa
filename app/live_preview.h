// The live preview beside the main window: it opens with the main window (unless the
// user closed it the last time), comes back through the link "实时预览" in the free
// space of the bottom row (a row of the main window's template) and through F5, and
// goes when the main window goes. Whether it was open is kept in the settings file
// ("main" / "livepreview", 1 or 0), and so is the place the user gave it ("main" /
// "livepreviewplace", "x,y,width,height": its frame's top left and its size), used
// again while it still fits on a screen.
#pragma once

#include <string>

#include "livepreview/preview_field.h"
#include "platform/win.h"
#include "res/ids/main_window_ids.h"   // IDC_LIVE_PREVIEW_LINK, IDM_LIVE_PREVIEW

class LivePreviewWindow;

// The gap between the main window and the preview beside it, and the narrowest the
// preview is made to stand beside the main window.
constexpr int kPreviewGap = 8;
constexpr int kNarrowestPreview = 480;


// Adds the key (F5) to a new main window and opens the preview when it was open
// before (WM_INITDIALOG).
void AttachLivePreview(HWND mainWindow);
// The link's click and F5 open (or raise) the preview; true when the message was one
// of them.
bool LivePreviewMessage(HWND mainWindow, unsigned message, WPARAM wParam, LPARAM lParam);
// Opens the preview beside the main window, or raises it; remembers it as open.
void OpenLivePreview(HWND mainWindow);
// The preview while it exists (shown or closed); nullptr otherwise.
LivePreviewWindow* CurrentLivePreview();
// The page (its place in the main window's list, PageIndex) and the control that edit
// a key of a section, with the page's name; page -1 when no page edits it. The preview
// asks this for its tooltips and its double-click.
PreviewField PreviewFieldFor(const std::string& section, const std::string& key);
// "实时预览 - <last component of ThemeFolder> - Corvid皮肤制作工具".
std::wstring LivePreviewCaption();
