// The live preview window "实时预览": the open theme drawn as a browser window,
// redrawn whenever the document tells of a save or a changed file, with hover and
// press states, tooltips naming each element's key and page, and double-click to go
// to the field that edits it. It reads ThemeDocument and ThemeFolder, never writes.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QFileSystemWatcher>
#include <QTimer>
#include <QWidget>

#include "livepreview/palette.h"
#include "livepreview/preview_shared.h"

class QLabel;
class QPushButton;

// The side of a colour swatch on the line under the mock, right of the missing images.
constexpr int kSwatchSide = 16;

class LivePreviewWindow : public QWidget {
 public:
  LivePreviewWindow(QWidget* parent, LivePreviewHost host);
  ~LivePreviewWindow() override;

  // Builds the scene again from the document and the folder, and repaints.
  void Refresh();

  const Scene& scene() const { return scene_; }
  const SceneInput& input() const { return input_; }
  ImageCache& images() { return images_; }
  // The line under the mock: how many images are missing or broken; a click lists them.
  // Until the first save it says instead what the undo history's start had to say
  // (TakeHistoryNote, theme/history.h), when it had something.
  QPushButton* problemsLine() const { return problems_; }
  // The swatches of the frame's and the new tab page's dominant colours on the same
  // line, at its right; a click copies the colour's RRGGBB and says so in the status.
  const std::vector<PaletteSwatch>& swatchColours() const { return palette_; }
  const std::vector<QPushButton*>& swatches() const { return swatches_; }
  QLabel* paletteStatus() const { return paletteStatus_; }
  // Where a point of the mock lies in this widget, at the current scale.
  QPoint ToWidget(int sceneX, int sceneY) const;
  // The tooltip of the element at a point of this widget (empty over no element).
  QString ToolTipAt(QPoint widgetPoint) const;
  // The tooltip of an element: its key, what is wrong with its image, the page that
  // edits it.
  QString ToolTipOf(const SceneElement& element) const;
  // What a screen reader calls an element: its key and the page that edits it.
  QString AccessibleNameOf(const SceneElement& element) const;
  // The element drawn at a point of this widget; nullptr over none.
  const SceneElement* ElementAt(QPoint widgetPoint) const;
  // Where a rectangle of the mock lies in this widget, at the current scale.
  QRect WidgetRectOf(const SceneRect& rect) const;
  // How many times the mock was painted.
  int paintCount() const { return paints_; }
  // Whether the animations (the tabs' spinners) are turning.
  bool animating() const { return animation_.isActive(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QRectF MockRect() const;
  // The point of the mock under a point of this widget; none off the mock.
  std::optional<ScenePoint> ToScene(QPointF widgetPoint) const;
  PreviewField FieldOf(const SceneElement& element) const;
  void SetInput(const SceneInput& input);
  void ShowProblems();
  // Shows the swatches of `palette` when they differ from those shown.
  void ShowPalette(std::vector<PaletteSwatch> palette);
  void CopySwatch(size_t index);
  void Animate();
  // Files added, removed or replaced in the theme folder behind the program's back:
  // the scene is built again, and repainted when that changed what it shows.
  void FolderChanged();
  // Watches the theme folder, the folders of the images the scene names and the image
  // files themselves; afresh: even when the scene names the same files as before.
  void WatchFolders(bool afresh);
  bool Animated() const;
  void UpdateAnimation();

  LivePreviewHost host_;
  ImageCache images_;
  Scene scene_;
  SceneInput input_;
  int observer_ = 0;
  QPushButton* problems_ = nullptr;
  std::wstring note_;   // the history's note while it stands in the line
  QLabel* paletteStatus_ = nullptr;
  QWidget* swatchRow_ = nullptr;
  std::vector<PaletteSwatch> palette_;
  std::vector<QPushButton*> swatches_;
  QTimer animation_;
  int paints_ = 0;
  QFileSystemWatcher watcher_;
  QStringList watchedNames_;   // what WatchFolders last wanted watched
  bool active_ = false;   // the program is the active one
};
