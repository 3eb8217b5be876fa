// What the live preview's entry points (app/live_preview_shared.cpp, both systems) ask
// of each system's window: app/live_preview.cpp over Qt, app/windows/live_preview.cpp
// over Win32. Both take the host, the placement and the remembered place from here.
#pragma once

#include <optional>
#include <string>

#include "app/live_preview.h"
#include "livepreview/preview_shared.h"

// Opens the preview beside the main window (made and placed when there is none), or
// raises it; builds its scene again.
void ShowLivePreviewWindow(HWND mainWindow);

// What the preview asks of the main window `mainWindow`: the field of a key, showing
// it, and that the user closed the preview (remembered as closed).
LivePreviewHost LivePreviewHostFor(HWND mainWindow);

// Where the pair goes on a screen whose room for windows is `room`, for a main window
// whose frame is at `main` and a preview framed by `frame`: the main window stays
// unless the preview cannot stand beside it kNarrowestPreview wide, then it moves
// sideways as little as that needs; the preview takes the room left on that side (at
// most the mock's own width), as tall as the mock at that width and the line under
// it. With no room for both, the preview goes to the screen's right edge, on the
// screen, and the main window stays.
struct PairPlacement {
  int mainX = 0, mainY = 0;   // the main window frame's top left
  PreviewRect preview;        // the preview frame's top left and the preview's own size
};
PairPlacement PlaceLivePreviewPair(const PreviewRect& room, const PreviewRect& main, const PreviewMargins& frame);

// The place the user gave the preview ("main" / "livepreviewplace": its frame's top
// left and its own size); none when none is kept or the text is no such place.
std::optional<PreviewRect> RememberedLivePreviewPlace();
// The settings text of a place ("x,y,width,height").
std::wstring LivePreviewPlaceText(const PreviewRect& place);
// Keeps a place the user gave the preview, unless the settings hold it already.
void RememberLivePreviewPlace(const PreviewRect& place);
