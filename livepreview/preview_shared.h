// What the live preview's two windows (Qt on Linux, preview_window.cpp; Win32 on
// Windows, win32/preview_window_win32.cpp) share, free of any window system: what it
// asks of the main window, the scene of the open theme, the texts it shows (tooltips,
// the names screen readers read, the line of missing images and their list), where the
// mock lies in the window, and the theme's undo and redo.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "livepreview/preview_field.h"
#include "livepreview/scene.h"

// The height of the line of missing images under the mock (at 96 dpi).
constexpr int kPreviewLineHeight = 24;

// The window's caption for messages ("实时预览"), and the tooltip of what the browser
// draws itself.
extern const wchar_t kPreviewCaption[];
extern const wchar_t kFixedElementText[];

// What the preview needs of the main window: which page and control edit a key of a
// section, and a way to show that page with the control focused.
struct LivePreviewHost {
  std::function<PreviewField(const std::string& section, const std::string& key)> fieldFor;
  std::function<void(const PreviewField& field)> showField;
  std::function<void()> closedByUser;
};

// The scene of the open theme (ThemeDocument, its images in ThemeFolder).
Scene BuildPreviewScene(ImageCache& images, const SceneInput& input);
// The open theme's folder (ThemeFolder).
std::wstring PreviewFolder();

// The text of the problems line for a count.
std::wstring ProblemsLineText(size_t count);
// The list the problems line shows when clicked: each missing or broken image's key,
// its file and why it cannot be drawn.
std::wstring ProblemsListText(const Scene& scene);
// Shows that list in a message box "实时预览" (through the program's modal seam).
void ShowPreviewProblems(const Scene& scene);

// The field that edits an element, as the host tells it (none for a fixed part).
PreviewField PreviewFieldOf(const LivePreviewHost& host, const SceneElement& element);
// A double-click at a point of the mock (none: off it): the main window shows the page
// and field that edit the key drawn there, if a page edits it.
void ShowFieldAt(const LivePreviewHost& host, const Scene& scene, std::optional<ScenePoint> at);
// The tooltip of an element: its key, what is wrong with its image, the page that
// edits it (`field`, PreviewFieldOf).
std::wstring PreviewToolTipText(const SceneElement& element, const PreviewField& field);
// What a screen reader calls an element: its key and the page that edits it.
std::wstring PreviewAccessibleName(const SceneElement& element, const PreviewField& field);

// Where the mock lies in a window's client area of `width` x `height` with the line of
// `lineHeight` pixels under it: scaled to fit, centred.
struct MockPlace {
  double x = 0, y = 0, scale = 1;
  double width() const { return kSceneWidth * scale; }
  double height() const { return kSceneHeight * scale; }
};
MockPlace PlaceMock(int width, int height, int lineHeight);
// The point of the mock under a point of the client area; none off the mock.
std::optional<ScenePoint> MockPointAt(const MockPlace& mock, double x, double y);

// A window's place on the screen (its frame's top left and a size), and the frame the
// window system puts around a window; right() and bottom() are the last pixels in.
struct PreviewRect {
  int x = 0, y = 0, width = 0, height = 0;
  int right() const { return x + width - 1; }
  int bottom() const { return y + height - 1; }
  bool operator==(const PreviewRect&) const = default;
};
struct PreviewMargins {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// The theme's undo and redo, as the main window's keys do them (Ctrl+Z; Ctrl+Y and
// Ctrl+Shift+Z).
void UndoFromPreview();
void RedoFromPreview();
