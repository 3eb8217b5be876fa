// The live preview's Win32 window beside the main window
// (livepreview/win32/preview_window_win32.h): made, placed and raised here; the entry
// points, the host and the placement are both systems' own
// (app/live_preview_shared.cpp). The window belongs to the main window and goes with
// it.
#include "app/live_preview_system.h"
#include "livepreview/win32/preview_window_win32.h"

namespace {

LivePreviewWindow* Preview = nullptr;

PreviewRect FrameRectOf(HWND window) {
  RECT r = {};
  GetWindowRect(window, &r);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

// The preview where the user last had it, when that still fits on a screen; else the
// pair side by side (the main window moved only where both need it).
void PlaceBeside(LivePreviewWindow* preview, HWND main) {
  const PreviewMargins frame = preview->frame();
  if (const std::optional<PreviewRect> remembered = RememberedLivePreviewPlace()) {
    const PreviewRect& r = *remembered;
    const PreviewRect framed{r.x, r.y, r.width + frame.left + frame.right, r.height + frame.top + frame.bottom};
    if (r.width >= LivePreviewWindow::kMinimumWidth && r.height >= LivePreviewWindow::kMinimumHeight &&
        LivePreviewWindow::FitsOnAScreen(framed)) {
      preview->Place(r);
      return;
    }
  }
  const PreviewRect mainFrame = FrameRectOf(main);
  const PairPlacement pair = PlaceLivePreviewPair(LivePreviewWindow::ScreenRoomOf(main), mainFrame, frame);
  if (pair.mainX != mainFrame.x || pair.mainY != mainFrame.y)
    SetWindowPos(main, nullptr, pair.mainX, pair.mainY, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  preview->Place(pair.preview);
}

}  // namespace

LivePreviewWindow* CurrentLivePreview() { return Preview; }

void ShowLivePreviewWindow(HWND mainWindow) {
  if (!IsWindow(mainWindow)) return;
  if (!Preview || Preview->owner() != mainWindow) {
    delete Preview;   // of a main window before this one
    Preview = new LivePreviewWindow(mainWindow, LivePreviewHostFor(mainWindow), LivePreviewCaption(),
                                    [] { Preview = nullptr; });
    if (!Preview->handle()) {
      delete Preview;
      Preview = nullptr;
      return;
    }
    PlaceBeside(Preview, mainWindow);
    Preview->placedByUser = RememberLivePreviewPlace;
  }
  Preview->Refresh();
  if (Preview->visible()) {
    Preview->Raise();
    return;
  }
  Preview->Show();
}
