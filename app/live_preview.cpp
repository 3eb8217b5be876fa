#include "app/live_preview.h"

#include <algorithm>
#include <optional>

#include <QGuiApplication>
#include <QMargins>
#include <QRect>
#include <QPointer>
#include <QScreen>

#include "app/main_window.h"
#include "app/settings.h"
#include "livepreview/preview_window.h"
#include "pages/control_keys.h"
#include "pages/framework.h"
#include "pages/pages.h"
#include "pages/tabstrip_page.h"
#include "platform/qt_access.h"
#include "theme/bindings.h"
#include "theme/globals.h"

namespace {

constexpr wchar_t kSettingKey[] = L"livepreview";
constexpr wchar_t kPlaceSettingKey[] = L"livepreviewplace";
constexpr int kPreviewWidth = 640;    // where the screen has no room beside the main window

QPointer<LivePreviewWindow> Preview;

// Shows the page and puts the focus on the control, scrolling a tall page to it.
void ShowControl(HWND mainWindow, int index, int controlId) {
  if (index < 0 || index >= kPageCount || !IsWindow(mainWindow)) return;
  SelectPage(mainWindow, index);
  HWND page = PageTable[index].window;
  HWND control = page ? GetDlgItem(page, controlId) : nullptr;
  if (!control) return;
  RECT area, where;
  GetWindowRect(page, &area);
  GetWindowRect(control, &where);
  if (where.bottom > area.bottom) SendMessageW(page, WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
  else if (where.top < area.top) SendMessageW(page, WM_VSCROLL, MAKEWPARAM(SB_TOP, 0), 0);
  SetForegroundWindow(mainWindow);
  SetFocus(control);
}

// The screen's room for windows: the main window's screen, else the first one.
QRect ScreenRoom(QWidget* main) {
  QScreen* screen = main->screen() ? main->screen() : QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1080);
}

// The preview's height for a width: the mock at that width and the line under it.
int PreviewHeightFor(int width) { return width * kSceneHeight / kSceneWidth + kPreviewLineHeight; }

}  // namespace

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
PairPlacement PlaceLivePreviewPair(const QRect& room, const QRect& main, const QMargins& frame) {
  PairPlacement pair;
  pair.mainAt = main.topLeft();
  // Widths and heights below are the preview's own, without its frame.
  const int frameWidth = frame.left() + frame.right(), frameHeight = frame.top() + frame.bottom();
  const int rightRoom = room.right() - main.right() - kPreviewGap - frameWidth;
  const int leftRoom = main.left() - room.left() - kPreviewGap - frameWidth;
  const int roomWidth = room.width() - frameWidth, roomHeight = room.height() - frameHeight;
  int width = 0;
  bool right = true;
  if (rightRoom >= kNarrowestPreview || leftRoom >= kNarrowestPreview) {
    // The main window stays where it is, the preview takes the side with room.
    right = rightRoom >= kNarrowestPreview;
    width = std::min(kSceneWidth, right ? rightRoom : leftRoom);
  } else if (roomWidth >= main.width() + kPreviewGap + kNarrowestPreview) {
    // Both fit side by side once the main window moves: it moves as little as it
    // must, towards the side that asks the shorter way.
    const int leftwards = kNarrowestPreview - rightRoom, rightwards = kNarrowestPreview - leftRoom;
    right = leftwards <= rightwards;
    pair.mainAt.rx() += right ? -leftwards : rightwards;
    width = kNarrowestPreview;
  } else {
    // No room for both: the preview on the screen at its right edge, over the main
    // window where it must.
    width = std::min(kPreviewWidth, roomWidth);
    const int height = std::min(PreviewHeightFor(width), roomHeight);
    const int y = std::clamp(main.top(), room.top(), room.bottom() + 1 - height - frameHeight);
    pair.preview = QRect(room.right() + 1 - width - frameWidth, y, width, height);
    return pair;
  }
  const QRect placedMain(pair.mainAt, main.size());
  const int height = std::min(PreviewHeightFor(width), roomHeight);
  const int x = right ? placedMain.right() + 1 + kPreviewGap : placedMain.left() - kPreviewGap - width - frameWidth;
  const int y = std::clamp(placedMain.top(), room.top(), room.bottom() + 1 - height - frameHeight);
  pair.preview = QRect(x, y, width, height);
  return pair;
}

namespace {

// The frame the window system puts around a window (none known before it is made).
QMargins FrameOf(QWidget* window) {
  const QRect frame = window->frameGeometry(), inside = window->geometry();
  return QMargins(inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
                  frame.bottom() - inside.bottom());
}

// The place the user gave the preview, as the settings file keeps it: "x,y,width,height"
// (the frame's top left, the window's size).
std::optional<QRect> RememberedPlace() {
  std::wstring text;
  if (!ReadSetting(kPlaceSettingKey, &text)) return std::nullopt;
  const QStringList parts = QString::fromStdWString(text).split(QLatin1Char(','));
  if (parts.size() != 4) return std::nullopt;
  int v[4];
  for (int i = 0; i < 4; ++i) {
    bool ok = false;
    v[i] = parts[i].trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
  }
  return QRect(v[0], v[1], v[2], v[3]);
}

std::wstring PlaceText(const QRect& place) {
  return std::to_wstring(place.x()) + L"," + std::to_wstring(place.y()) + L"," + std::to_wstring(place.width()) +
         L"," + std::to_wstring(place.height());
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
  if (const std::optional<QRect> remembered = RememberedPlace()) {
    const QRect& r = *remembered;
    const QRect framed(r.topLeft(), r.size().grownBy(frame));
    QScreen* screen = QGuiApplication::screenAt(framed.center());
    if (screen && r.width() >= preview->minimumWidth() && r.height() >= preview->minimumHeight() &&
        screen->availableGeometry().contains(framed)) {
      Place(preview, r);
      return;
    }
  }
  const PairPlacement pair = PlaceLivePreviewPair(ScreenRoom(main), mainFrame, frame);
  if (pair.mainAt != mainFrame.topLeft()) main->move(pair.mainAt);
  Place(preview, pair.preview);
}

// Keeps the place the user gives the preview (moved or resized) in the settings file;
// the place the program gave it, told again by the window system as the window shows,
// is not the user's.
class PlaceKeeper : public QObject {
 public:
  explicit PlaceKeeper(QWidget* preview)
      : QObject(preview), preview_(preview), placed_(PlaceText(QRect(preview->pos(), preview->size()))) {
    std::wstring text;
    if (ReadSetting(kPlaceSettingKey, &text)) written_ = text;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == preview_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize) && !Placing &&
        preview_->isVisible()) {
      const std::wstring text = PlaceText(QRect(preview_->pos(), preview_->size()));
      if (text != placed_ && text != written_ && WriteSetting(kPlaceSettingKey, text)) written_ = text;
    }
    return false;
  }

 private:
  QWidget* preview_;
  std::wstring placed_, written_;
};

}  // namespace

std::wstring LivePreviewCaption() { return L"实时预览 - " + MainWindowCaption(ThemeFolder); }

LivePreviewWindow* CurrentLivePreview() { return Preview.data(); }

namespace {

void ShowPreview(HWND mainWindow) {
  QWidget* main = WidgetOf(mainWindow);
  if (!main) return;
  if (!Preview || Preview->parentWidget() != main) {
    LivePreviewHost host;
    host.fieldFor = PreviewFieldFor;
    host.showField = [mainWindow](const PreviewField& field) { ShowControl(mainWindow, field.page, field.control); };
    host.closedByUser = [] { WriteSetting(kSettingKey, L"0"); };
    // A window of the main window's own: the main window's modal loop lets it take the
    // mouse, and it dies with the main window.
    Preview = new LivePreviewWindow(main, host);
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

}  // namespace

void OpenLivePreview(HWND mainWindow) {
  // Remembered only when it changes, so that a plain start writes no settings.
  std::wstring open;
  if (!ReadSetting(kSettingKey, &open) || open != L"1") WriteSetting(kSettingKey, L"1");
  ShowPreview(mainWindow);
}

void AttachLivePreview(HWND mainWindow) {
  AddWindowAccelerators(mainWindow, {ACCEL{FVIRTKEY, VK_F5, IDM_LIVE_PREVIEW}});
  std::wstring open;
  if (!ReadSetting(kSettingKey, &open) || open != L"0") ShowPreview(mainWindow);
}

bool LivePreviewMessage(HWND mainWindow, unsigned message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && LOWORD(wParam) == IDM_LIVE_PREVIEW) {
    OpenLivePreview(mainWindow);
    return true;
  }
  if (message == WM_NOTIFY) {
    auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->idFrom == IDC_LIVE_PREVIEW_LINK && (header->code == NM_CLICK || header->code == NM_RETURN)) {
      OpenLivePreview(mainWindow);
      return true;
    }
  }
  return false;
}
