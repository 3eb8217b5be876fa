#include "app/live_preview.h"

#include <QGuiApplication>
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
constexpr int kPreviewWidth = 640;
constexpr int kGap = 8;

QPointer<LivePreviewWindow> Preview;

// The control that edits a key of the theme's tables (pages/control_keys.h); a bottom
// variant of a tab image is edited by the control of its key.
int BoundControl(const std::string& section, const std::string& key) {
  const BindingTable* table = FindBindingTable(section.c_str());
  if (!table) return 0;
  for (int i = 0; i < table->count; ++i) {
    const BindingEntry& row = table->rows[i];
    if (key == row.key || (row.bottomKey && key == row.bottomKey)) return FindKeyControl(section.c_str(), row.key);
  }
  return 0;
}

// The page whose template carries the control, or -1.
int PageWithControl(int control) {
  for (int i = 0; i < kPageCount; ++i) {
    const DialogTemplate* t = FindDialogTemplate(PageDescriptions[i].dialogId);
    if (!t) continue;
    for (const ControlTemplate& row : t->controls)
      if (row.id == control) return i;
  }
  return -1;
}

// The page and control of a key that a page's own row names.
PreviewField PageRowOf(const std::string& section, const std::string& key) {
  for (int i = 0; i < kPageCount; ++i) {
    const PageSpec& spec = *PageDescriptions[i].spec;
    for (size_t r = 0; r < spec.count; ++r) {
      const PageBinding& row = spec.bindings[r];
      if (row.section && row.key && section == row.section && key == row.key) return {i, row.control, {}};
    }
  }
  return {};
}

PreviewField FieldOfKey(const std::string& section, const std::string& key) {
  if (const int control = BoundControl(section, key)) {
    const int page = PageWithControl(control);
    if (page >= 0) return {page, control, {}};
  }
  return PageRowOf(section, key);
}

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

// To the right of the main window where the screen has room, else to its left, else
// at the screen's right edge.
void PlaceBeside(QWidget* preview, QWidget* main) {
  const int height = kPreviewWidth * kSceneHeight / kSceneWidth + 24;
  preview->resize(kPreviewWidth, height);
  QScreen* screen = main->screen() ? main->screen() : QGuiApplication::primaryScreen();
  const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1080);
  const QRect frame = main->frameGeometry();
  int x = frame.right() + 1 + kGap;
  if (x + kPreviewWidth > room.right() + 1) x = frame.left() - kGap - kPreviewWidth;
  if (x < room.left()) x = room.right() + 1 - kPreviewWidth;
  const int y = std::max(room.top(), std::min(frame.top(), room.bottom() + 1 - height));
  preview->move(x, y);
}

}  // namespace

PreviewField PreviewFieldFor(const std::string& section, const std::string& key) {
  PreviewField field = FieldOfKey(section, key);
  // The tab strip's bottom coordinates are edited through its coordinate fields.
  if (field.page < 0 && section == "nimbotheme") {
    for (const BottomCoordinateField& row : BottomCoordinateFields)
      if (key == row.bottomKey) field = {PageWithControl(row.control), row.control, {}};
  }
  if (field.page >= 0) field.pageName = PageDescriptions[field.page].name;
  return field;
}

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
    Preview->setAttribute(Qt::WA_ShowWithoutActivating);
    PlaceBeside(Preview, main);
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
