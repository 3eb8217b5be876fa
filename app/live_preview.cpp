// The live preview's Qt window beside the main window: made, placed and raised here;
// the entry points, the host and the placement are both systems' own
// (app/live_preview_shared.cpp).
#include <QGuiApplication>
#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QScreen>

#include "app/live_preview_system.h"
#include "livepreview/preview_window.h"
#include "platform/qt_access.h"

namespace {

QPointer<LivePreviewWindow> Preview;

PreviewRect ToPlace(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }
QRect ToQRect(const PreviewRect& r) { return QRect(r.x, r.y, r.width, r.height); }

// The screen's room for windows: the main window's screen, else the first one.
QRect ScreenRoom(QWidget* main) {
  QScreen* screen = main->screen() ? main->screen() : QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1080);
}

// The frame the window system puts around a window (none known before it is made).
QMargins FrameOf(QWidget* window) {
  const QRect frame = window->frameGeometry(), inside = window->geometry();
  return QMargins(inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
                  frame.bottom() - inside.bottom());
}

// True while the program itself moves the preview: only the user's moves are
// remembered.
bool Placing = false;

void Place(QWidget* window, const QRect& place) {
  const bool was = Placing;
  Placing = true;
  window->resize(place.size());
  window->move(place.topLeft());
  Placing = was;
}

// The preview where the user last had it, when that still fits on a screen; else the
// pair side by side (the main window moved only where both need it).
void PlaceBeside(QWidget* preview, QWidget* main) {
  // The preview made (not shown), so that its frame is known where the window system
  // tells it before a window is shown; the main window, not shown yet either, is taken
  // to get the same frame. A window's pos() is its frame's top left.
  preview->winId();
  const QMargins frame = FrameOf(preview);
  const QRect mainFrame(main->pos(), main->size().grownBy(main->isVisible() ? FrameOf(main) : frame));
  if (const std::optional<PreviewRect> remembered = RememberedLivePreviewPlace()) {
    const QRect r = ToQRect(*remembered);
    const QRect framed(r.topLeft(), r.size().grownBy(frame));
    QScreen* screen = QGuiApplication::screenAt(framed.center());
    if (screen && r.width() >= preview->minimumWidth() && r.height() >= preview->minimumHeight() &&
        screen->availableGeometry().contains(framed)) {
      Place(preview, r);
      return;
    }
  }
  const PairPlacement pair =
      PlaceLivePreviewPair(ToPlace(ScreenRoom(main)), ToPlace(mainFrame),
                           PreviewMargins{frame.left(), frame.top(), frame.right(), frame.bottom()});
  if (QPoint(pair.mainX, pair.mainY) != mainFrame.topLeft()) main->move(pair.mainX, pair.mainY);
  Place(preview, ToQRect(pair.preview));
}

// Keeps the place the user gives the preview (moved or resized) in the settings file;
// the place the program gave it, told again by the window system as the window shows,
// is not the user's.
class PlaceKeeper : public QObject {
 public:
  explicit PlaceKeeper(QWidget* preview)
      : QObject(preview), preview_(preview), placed_(ToPlace(QRect(preview->pos(), preview->size()))) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == preview_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize) && !Placing &&
        preview_->isVisible()) {
      const PreviewRect place = ToPlace(QRect(preview_->pos(), preview_->size()));
      if (!(place == placed_)) RememberLivePreviewPlace(place);
    }
    return false;
  }

 private:
  QWidget* preview_;
  PreviewRect placed_;
};

}  // namespace

LivePreviewWindow* CurrentLivePreview() { return Preview.data(); }

void ShowLivePreviewWindow(HWND mainWindow) {
  QWidget* main = WidgetOf(mainWindow);
  if (!main) return;
  if (!Preview || Preview->parentWidget() != main) {
    // A window of the main window's own: the main window's modal loop lets it take the
    // mouse, and it dies with the main window.
    Preview = new LivePreviewWindow(main, LivePreviewHostFor(mainWindow));
    Preview->setWindowTitle(QString::fromStdWString(LivePreviewCaption()));
    Preview->setAccessibleName(Preview->windowTitle());
    Preview->setAttribute(Qt::WA_ShowWithoutActivating);
    PlaceBeside(Preview, main);
    Preview->installEventFilter(new PlaceKeeper(Preview));
  }
  Preview->Refresh();
  if (Preview->isVisible()) {
    Preview->raise();
    return;
  }
  Preview->show();
}
