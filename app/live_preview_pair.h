// Where the live preview and the main window go on a screen, as a pair (Qt's
// geometry: the live preview is built on Linux only so far, and app/live_preview.h is
// included by the main window on both systems).
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>

// Where the pair goes on a screen whose room for windows is `room`, for a main window
// whose frame is at `main` and a preview framed by `frame`: the main window stays
// unless the preview cannot stand beside it kNarrowestPreview wide, then it moves
// sideways as little as that needs; the preview takes the room left on that side (at
// most the mock's own width), as tall as the mock at that width and the line under
// it. With no room for both, the preview goes to the screen's right edge, on the
// screen, and the main window stays.
struct PairPlacement {
  QPoint mainAt;    // the main window frame's top left
  QRect preview;    // the preview frame's top left and the preview's own size
};
PairPlacement PlaceLivePreviewPair(const QRect& room, const QRect& main, const QMargins& frame);
