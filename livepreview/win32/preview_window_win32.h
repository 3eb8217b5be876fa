// The live preview window "实时预览" on Windows: the open theme drawn as a browser
// window by the GDI+ painter (livepreview/painter_gdi.h), redrawn whenever the document
// tells of a save or a changed file, or the theme folder changes on disk; hover and
// press states, tooltips naming each element's key and page, double-click to the field
// that edits it, the line of missing images with their list, the theme's undo keys.
// What it shows and says is the Qt window's too (livepreview/preview_shared.h); this
// is the system's side alone. It reads ThemeDocument and ThemeFolder, never writes.
//
// Its handles are platform/win.h's (a WindowHandle*, the system's handle under another
// type): this header includes neither that nor <windows.h>, so both sides can use it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "livepreview/preview_shared.h"

struct WindowHandle;

// The timer that turns the tabs' spinners (tests fire it with FireTimer).
constexpr unsigned kPreviewAnimationTimer = 1;

class LivePreviewWindow {
 public:
  // A window of `owner`'s own (it goes when the owner goes), not shown yet. `gone` is
  // called as the window goes; this object is deleted then.
  LivePreviewWindow(WindowHandle* owner, LivePreviewHost host, const std::wstring& caption,
                    std::function<void()> gone);
  ~LivePreviewWindow();   // destroys the window
  LivePreviewWindow(const LivePreviewWindow&) = delete;
  LivePreviewWindow& operator=(const LivePreviewWindow&) = delete;

  WindowHandle* handle() const;
  WindowHandle* owner() const;
  // Builds the scene again from the document and the folder, and repaints when what it
  // shows changed.
  void Refresh();

  const Scene& scene() const { return scene_; }
  const SceneInput& input() const { return input_; }
  ImageCache& images() { return images_; }
  // The line under the mock (a flat button): how many images are missing or broken;
  // a click lists them.
  WindowHandle* problemsLine() const;
  // Where a point of the mock lies in the client area, at the current scale.
  struct Point {
    int x = 0, y = 0;
  };
  Point ToClient(int sceneX, int sceneY) const;
  // The element drawn at a point of the client area; nullptr over none.
  const SceneElement* ElementAt(int x, int y) const;
  // The tooltip of an element (PreviewToolTipText), and of the element at a point.
  std::wstring ToolTipOf(const SceneElement& element) const;
  std::wstring ToolTipAt(int x, int y) const;
  // The text the window's tooltip holds now (the element last under the mouse).
  std::wstring shownToolTip() const;
  // How many times the window was painted.
  int paintCount() const { return paints_; }
  // Whether the animations (the tabs' spinners) are turning.
  bool animating() const { return animating_; }
  bool visible() const;
  // The client area as WM_PAINT draws it.
  ImagePixels Snapshot();

  // Placing the window: the frame the system puts around it, its place (the frame's
  // top left and the client's size), putting it there, showing it without taking the
  // focus, raising it.
  PreviewMargins frame() const;
  PreviewRect place() const;
  void Place(const PreviewRect& place);
  void Show();
  void Raise();
  // Told with the new place when the user has moved or sized the window.
  std::function<void(const PreviewRect&)> placedByUser;

  // The room for windows of the screen a window is on (nearest).
  static PreviewRect ScreenRoomOf(WindowHandle* window);
  // Whether a rectangle of the screen (a frame) lies inside one screen's room.
  static bool FitsOnAScreen(const PreviewRect& frame);
  // The smallest client size the window takes.
  static constexpr int kMinimumWidth = 320, kMinimumHeight = 240;

  // The window procedure's work (the system's window and messages, in its terms).
  intptr_t Handle(void* window, unsigned message, uintptr_t wParam, intptr_t lParam);

 private:
  struct System;   // the system's objects: the window, its tooltip, font, watcher
  void Paint(void* dc, int width, int height, const void* dirty);
  void SetInput(const SceneInput& input);
  void Animate();
  void UpdateAnimation();
  void UpdateToolTip(const SceneElement* element);
  void LayOut();
  MockPlace Mock() const;
  std::optional<ScenePoint> ToScene(int x, int y) const;

  std::unique_ptr<System> sys_;
  LivePreviewHost host_;
  std::function<void()> gone_;
  ImageCache images_;
  Scene scene_;
  SceneInput input_;
  int observer_ = 0;
  std::wstring note_;      // the history's note, shown in the line until the first save
  int paints_ = 0;
  bool animating_ = false;
  bool active_ = false;    // the program is the active one
  bool tracking_ = false;  // the mouse's leaving is asked for
  bool placing_ = false;   // the program moves the window
  bool dying_ = false;     // the destructor runs
  std::wstring tip_;       // the tooltip's text
};
