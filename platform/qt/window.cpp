// Window handles, message delivery, and the calls that work on any window: text,
// state, focus, geometry and scrolling.
#include <algorithm>
#include <set>
#include <unordered_map>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QTranslator>

#include "platform/qt_access.h"
#include "platform/test_hooks.h"
#include "platform/qt/window_internal.h"

namespace platform_detail {
namespace {

// Live windows by handle. Handles are numbers counted up from here and never used
// twice, so a handle kept by the program after its window is gone stays safe to pass
// in and simply stands for no window.
std::unordered_map<HWND, Window*>& LiveMap() {
  // Only live records are in this map; Kill removes a record's handle.
  static std::unordered_map<HWND, Window*> live;
  return live;
}

uintptr_t& LastHandle() {
  // Adopt increments before use, so the first handle is 0x10001; the counter only grows.
  static uintptr_t last = 0x10000;
  return last;
}

// Every record that exists, live or dead. A dead record is freed once its widget
// is destroyed, after the destruction in progress has run its course: the widget's
// children, its event filters and the calls on the stack may still look at it.
std::set<Window*>& Records() {
  // WindowRecordCountForTests reports this set's size; FreeDueRecords is the only place that
  // removes entries.
  static std::set<Window*> records;
  return records;
}

std::vector<Window*>& DueForFreeing() {
  static std::vector<Window*> due;
  return due;
}

// The queue is swapped out first, so a record queued while this runs lands in a fresh queue and
// gets its own queued call.
void FreeDueRecords() {
  std::vector<Window*> due;
  due.swap(DueForFreeing());
  for (Window* w : due) {
    Records().erase(w);
    delete w;
  }
}

void FreeWhenSafe(Window* w) {
  auto& due = DueForFreeing();
  // A record already queued is not added again, so it is deleted once.
  if (std::find(due.begin(), due.end(), w) != due.end()) return;
  due.push_back(w);
  // Only the record that starts an empty queue posts the queued call; later ones are freed by that
  // same call.
  if (due.size() == 1)
    QMetaObject::invokeMethod(QCoreApplication::instance(), &FreeDueRecords, Qt::QueuedConnection);
}

// Records still due when the application ends are freed as it goes: no event loop
// runs the queued call any more.
void FreeDueRecordsAtExit() { qAddPostRoutine(FreeDueRecords); }
Q_COREAPP_STARTUP_FUNCTION(FreeDueRecordsAtExit)

std::unordered_map<const QWidget*, Window*>& WidgetMap() {
  static std::unordered_map<const QWidget*, Window*> map;
  return map;
}

// Qt's own texts (an edit's context menu, the colour and file choosers) speak the
// program's language, as the system's own do under the Chinese Windows the program
// was made for. Without the translation installed they stay English.
void InstallQtTranslation() {
  // The translator is parented to the application so it lives as long. It is deleted at once when
  // no translation loads.
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(translator);
  else
    delete translator;
}
Q_COREAPP_STARTUP_FUNCTION(InstallQtTranslation)

}  // namespace

Window* NewWindow(QWidget* widget, bool isDialog) {
  // Makes a fresh record; Adopt gives it its handle and links it to the widget.
  auto* w = new Window;
  w->isDialog = isDialog;
  return Adopt(w, widget);
}

Window* Adopt(Window* w, QWidget* widget) {
  // The client starts as the widget itself; LayoutDialog positions it inside a dialog that has a
  // scroll bar.
  w->handle = reinterpret_cast<HWND>(++LastHandle());
  w->widget = widget;
  w->client = widget;
  Records().insert(w);
  LiveMap()[w->handle] = w;
  MapWidget(widget, w);
  // Runs however the widget dies, through DestroyWindow or with its Qt parent. Kill does nothing
  // when the record is already dead, and FreeWhenSafe still queues the record.
  QObject::connect(widget, &QObject::destroyed, [w] {
    Kill(w);
    FreeWhenSafe(w);
  });
  return w;
}

void MapWidget(QWidget* widget, Window* window) { WidgetMap()[widget] = window; }

// A null handle and the handle of a killed window both give nullptr.
Window* Live(HWND handle) {
  if (!handle) return nullptr;
  auto it = LiveMap().find(handle);
  return it == LiveMap().end() ? nullptr : it->second;
}

// Finds a record by its own widget and by any further widget registered for it with MapWidget.
Window* FromWidget(const QWidget* widget) {
  auto it = WidgetMap().find(widget);
  return it == WidgetMap().end() ? nullptr : it->second;
}

// The alive flag makes a second Kill do nothing. Every widget mapping of the record is removed,
// and its timers are stopped but kept, since they are the widget's children. Controls and child
// dialogs are killed recursively from a copied list. This record is already dead by then, so they
// leave its lists alone.
void Kill(Window* w) {
  if (!w || !w->alive) return;
  w->alive = false;
  LiveMap().erase(w->handle);
  for (auto it = WidgetMap().begin(); it != WidgetMap().end();) {
    if (it->second == w)
      it = WidgetMap().erase(it);
    else
      ++it;
  }
  for (auto& [id, timer] : w->timers)
    if (timer) timer->stop();
  std::vector<Window*> inside = w->controls;
  inside.insert(inside.end(), w->children.begin(), w->children.end());
  for (Window* c : inside) Kill(c);
  // Only a living parent's list is edited: a dialog sits in its parent's children, a control in
  // its controls.
  if (w->parent && w->parent->alive) {
    auto& list = w->isDialog ? w->parent->children : w->parent->controls;
    list.erase(std::remove(list.begin(), list.end(), w), list.end());
  }
}

INT_PTR Deliver(Window* dialog, unsigned message, WPARAM wParam, LPARAM lParam) {
  // Messages reach only live dialogs with a procedure; anything else returns 0.
  if (!dialog || !dialog->alive || !dialog->isDialog || !dialog->proc) return 0;
  return dialog->proc(Handle(dialog), message, wParam, lParam);
}

void Notify(Window* control, unsigned code) {
  if (!control || !control->alive) return;
  // wParam carries the control id in the low word and the code in the high word; lParam is the
  // control's handle. The parent must be a live dialog for it to arrive.
  Deliver(control->parent, WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(control->id), code),
          reinterpret_cast<LPARAM>(Handle(control)));
}

void NotifyHeader(Window* control, unsigned code) {
  if (!control || !control->alive) return;
  // The header lives on this stack frame, so the procedure may use it only during the call.
  NMHDR header;
  header.hwndFrom = Handle(control);
  header.idFrom = static_cast<UINT_PTR>(control->id);
  header.code = code;
  Deliver(control->parent, WM_NOTIFY, static_cast<WPARAM>(control->id),
          reinterpret_cast<LPARAM>(&header));
}

Window* Control(HWND dialog, int id) { return Live(GetDlgItem(dialog, id)); }

QString ToQ(const std::wstring& text) { return QString::fromStdWString(text); }
std::wstring FromQ(const QString& text) { return text.toStdWString(); }

// Works in 64 bits and rounds halves away from zero. For example, MulDiv(7, 3, 2) gives (21 + 1) /
// 2 = 11, and MulDiv(-7, 3, 2) gives -11. A zero denominator gives -1.
int MulDiv(int number, int numerator, int denominator) {
  if (denominator == 0) return -1;
  long long product = static_cast<long long>(number) * numerator;
  long long half = std::llabs(static_cast<long long>(denominator)) / 2;
  bool negative = (product < 0) != (denominator < 0);
  long long magnitude = (std::llabs(product) + half) / std::llabs(static_cast<long long>(denominator));
  return static_cast<int>(negative ? -magnitude : magnitude);
}

// Keeps the low 16 bits of each half: lo = -1 and hi = 2 give 0x0002FFFF.
LPARAM MakeLParam(int lo, int hi) {
  return static_cast<LPARAM>(static_cast<uint32_t>(lo & 0xFFFF) |
                             (static_cast<uint32_t>(hi & 0xFFFF) << 16));
}

QSize ClientSize(Window* w) {
  QWidget* c = w->isDialog ? w->client : w->widget.data();
  return c ? c->size() : QSize();
}

// The bar takes the style's scroll-bar width at the right edge and the client takes the rest. A
// 400-wide dialog with a 16-pixel bar gets a 384-wide client, with the bar at x = 384.
void LayoutDialog(Window* w) {
  if (!w->isDialog || !w->vbar || !w->widget) return;
  QWidget* outer = w->widget;
  int bar = outer->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, w->vbar);
  int width = std::max(0, outer->width() - bar);
  w->client->setGeometry(0, 0, width, outer->height());
  w->vbar->setGeometry(width, 0, bar, outer->height());
}

}  // namespace platform_detail

using namespace platform_detail;

// ---- handles --------------------------------------------------------------------

QWidget* WidgetOf(HWND window) {
  Window* w = Live(window);
  return w ? w->widget.data() : nullptr;
}

QWidget* ClientWidgetOf(HWND window) {
  Window* w = Live(window);
  if (!w) return nullptr;
  return w->isDialog ? w->client : w->widget.data();
}

size_t WindowRecordCountForTests() { return Records().size(); }

HWND HandleOf(const QWidget* widget) { return Handle(FromWidget(widget)); }

// Only dialogs take messages; a message sent to a control returns 0.
INT_PTR SendMessageW(HWND window, unsigned message, WPARAM wParam, LPARAM lParam) {
  Window* w = Live(window);
  if (!w || !w->isDialog) return 0;
  return Deliver(w, message, wParam, lParam);
}

bool DestroyWindow(HWND window) {
  Window* w = Live(window);
  if (!w) return false;
  // Taken before Kill. The QPointer is null if the widget is already gone.
  QPointer<QWidget> widget = w->widget;
  bool wasInExec = w->inExec;
  Kill(w);
  if (widget) {
    if (wasInExec) {
      // DialogBoxParamW deletes the dialog once its loop has ended.
      static_cast<QDialog*>(widget.data())->done(0);
    } else {
      // The widget disappears now, but its deletion waits for the event loop, where its destroyed
      // signal queues the record for freeing.
      widget->hide();
      widget->deleteLater();
    }
  }
  return true;
}

HWND GetDlgItem(HWND dialog, int id) {
  Window* d = Live(dialog);
  if (!d || !d->isDialog) return nullptr;
  // Searches only the dialog's own controls, skipping dead ones; the first with the id wins.
  for (Window* c : d->controls)
    if (c->alive && c->id == id) return Handle(c);
  return nullptr;
}

int GetDlgCtrlID(HWND control) {
  Window* w = Live(control);
  return w && !w->isDialog ? w->id : 0;
}

HWND GetParent(HWND window) {
  Window* w = Live(window);
  return w && w->parent && w->parent->alive ? Handle(w->parent) : nullptr;
}

bool IsWindow(HWND window) { return Live(window) != nullptr; }

// ---- text -----------------------------------------------------------------------

bool SetDlgItemTextW(HWND dialog, int id, const std::wstring& text) {
  Window* c = Control(dialog, id);
  return c && SetWindowTextW(Handle(c), text);
}

std::wstring GetDlgItemTextW(HWND dialog, int id, int maxCount) {
  Window* c = Control(dialog, id);
  return c ? GetWindowTextW(Handle(c), maxCount) : std::wstring();
}

bool SetWindowTextW(HWND window, const std::wstring& text) {
  Window* w = Live(window);
  if (!w || !w->widget) return false;
  if (w->isDialog) {
    // A dialog's text is its title.
    w->widget->setWindowTitle(ToQ(text));
    return true;
  }
  if (w->kind == ControlKind::Edit) {
    // The edit reports every text set by program, changed or not, exactly once.
    w->settingText = true;
    static_cast<QLineEdit*>(w->widget.data())->setText(ToQ(text));
    w->settingText = false;
    Notify(w, EN_CHANGE);
    return true;
  }
  // Every other kind of control goes through ApplyControlText, and the call reports true.
  ApplyControlText(w, text);
  return true;
}

std::wstring GetWindowTextW(HWND window, int maxCount) {
  Window* w = Live(window);
  // maxCount includes room for a terminating null, so at most maxCount - 1 units come back; 0 or
  // less gives an empty string.
  if (!w || !w->widget || maxCount <= 0) return {};
  QString text;
  QWidget* q = w->widget;
  if (w->isDialog) {
    text = q->windowTitle();
  } else {
    switch (w->kind) {
      case ControlKind::Edit: text = static_cast<QLineEdit*>(q)->text(); break;
      case ControlKind::DropDownList: text = static_cast<QComboBox*>(q)->currentText(); break;
      case ControlKind::GroupBox: text = static_cast<QGroupBox*>(q)->title(); break;
      case ControlKind::RadioButton:
      case ControlKind::CheckBox:
      case ControlKind::PushButton:
      case ControlKind::DefPushButton: text = static_cast<QAbstractButton*>(q)->text(); break;
      case ControlKind::ListBox: break;
      case ControlKind::Static:
      case ControlKind::SysLink: text = ToQ(w->text); break;
    }
  }
  // Cutting never leaves half a surrogate pair. With maxCount 4, "ab😀" (four UTF-16 units) is cut
  // to three, ending in a high surrogate, which is dropped, leaving "ab".
  if (text.size() > maxCount - 1) {
    text.truncate(maxCount - 1);
    if (!text.isEmpty() && text.back().isHighSurrogate()) text.chop(1);
  }
  return FromQ(text);
}

// ---- state ----------------------------------------------------------------------

bool EnableWindow(HWND window, bool enable) {
  Window* w = Live(window);
  if (!w || !w->widget) return false;
  // Returns true when the window was disabled before the call.
  bool wasDisabled = !IsWindowEnabled(window);
  w->widget->setEnabled(enable);
  return wasDisabled;
}

bool IsWindowEnabled(HWND window) {
  Window* w = Live(window);
  if (!w || !w->widget) return false;
  QWidget* q = w->widget;
  // isEnabledTo(parent) ignores the parent's own state, so a control in a disabled dialog reports
  // its own setting.
  return q->parentWidget() ? q->isEnabledTo(q->parentWidget()) : q->isEnabled();
}

bool ShowWindow(HWND window, int command) {
  Window* w = Live(window);
  if (!w || !w->widget) return false;
  // Returns the previous state of the window's own hidden flag. Any command other than SW_HIDE
  // shows the window.
  bool wasVisible = !w->widget->isHidden();
  if (command == SW_HIDE)
    w->widget->hide();
  else
    w->widget->show();
  return wasVisible;
}

bool IsWindowVisible(HWND window) {
  Window* w = Live(window);
  if (!w || !w->widget) return false;
  // The loop stops at the top-level window, so a dialog's owner does not count. A window hidden
  // anywhere on the way makes the result false.
  for (QWidget* q = w->widget; q; q = q->parentWidget()) {
    if (q->isHidden()) return false;
    if (q->isWindow()) break;
  }
  return true;
}

HWND GetFocus() {
  QWidget* focus = QApplication::focusWidget();
  if (!focus) {
    // Before the window system has activated a new dialog, its focus child is the one.
    QWidget* top = QApplication::activeModalWidget();
    if (!top) top = QApplication::activeWindow();
    if (top) focus = top->focusWidget();
  }
  // Climbs to the nearest widget that has a record, so focus on an inner part of a control reports
  // the control.
  for (QWidget* q = focus; q; q = q->parentWidget())
    if (Window* w = FromWidget(q)) return Handle(w);
  return nullptr;
}

HWND SetFocus(HWND window) {
  // The previous focus is read before the change; a dead handle leaves focus as it was but still
  // returns it.
  HWND previous = GetFocus();
  Window* w = Live(window);
  if (w && w->widget) w->widget->setFocus(Qt::OtherFocusReason);
  return previous;
}

bool SetForegroundWindow(HWND window) {
  Window* w = Live(window);
  if (!w || !w->widget) return false;
  // Acts on the top-level window holding the widget, even when the handle is a control.
  QWidget* top = w->widget->window();
  top->raise();
  top->activateWindow();
  return true;
}

// ---- geometry -------------------------------------------------------------------

static RECT ToRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

bool GetClientRect(HWND window, RECT* rect) {
  Window* w = Live(window);
  if (!w || !rect) return false;
  // The client rectangle always starts at 0,0.
  QSize s = ClientSize(w);
  *rect = {0, 0, s.width(), s.height()};
  return true;
}

bool GetWindowRect(HWND window, RECT* rect) {
  Window* w = Live(window);
  if (!w || !w->widget || !rect) return false;
  QWidget* q = w->widget;
  // A top-level window reports its frame, decoration included. A child reports its screen position
  // and size.
  if (q->isWindow())
    *rect = ToRect(q->frameGeometry());
  else
    *rect = ToRect(QRect(q->mapToGlobal(QPoint(0, 0)), q->size()));
  return true;
}

static QPoint ClientOrigin(HWND window) {
  Window* w = Live(window);
  if (!w) return {};
  QWidget* c = w->isDialog ? w->client : w->widget.data();
  return c ? c->mapToGlobal(QPoint(0, 0)) : QPoint();
}

int MapWindowPoints(HWND from, HWND to, RECT* rect) {
  // The offset from one client origin to the other. From at (100,50) and to at (40,20) give
  // (60,30), which is added to both corners. The result packs dx and dy into 16 bits each.
  QPoint delta = ClientOrigin(from) - ClientOrigin(to);
  if (rect) {
    rect->left += delta.x();
    rect->right += delta.x();
    rect->top += delta.y();
    rect->bottom += delta.y();
  }
  return static_cast<int>(MakeLParam(delta.x(), delta.y()));
}

// For a top-level window cx and cy are outer sizes. The frame's extra size is subtracted and the
// result fixed, so the user cannot resize it: a 410×330 frame around 400×300, asked for 500×400,
// becomes 490×370.
static bool Place(Window* w, bool move, int x, int y, bool size, int cx, int cy) {
  QWidget* q = w->widget;
  if (!q) return false;
  QSize before = ClientSize(w);
  if (q->isWindow()) {
    QRect frame = q->frameGeometry();
    if (move) q->move(x, y);
    if (size) {
      int extraW = frame.width() - q->width(), extraH = frame.height() - q->height();
      q->setFixedSize(std::max(0, cx - extraW), std::max(0, cy - extraH));
    }
  } else {
    QRect g = q->geometry();
    if (move) g.moveTo(x, y);
    if (size) {
      // A drop-down list keeps its own height; the cy passed in is ignored.
      if (!w->isDialog && w->kind == ControlKind::DropDownList) cy = q->sizeHint().height();
      g.setSize(QSize(std::max(0, cx), std::max(0, cy)));
    }
    q->setGeometry(g);
  }
  if (w->isDialog) {
    LayoutDialog(w);
    QSize after = ClientSize(w);
    // WM_SIZE goes only when the client size changed; lParam packs width low and height high, so
    // 384×300 gives 0x012C0180.
    if (after != before) Deliver(w, WM_SIZE, 0, MakeLParam(after.width(), after.height()));
  }
  return true;
}

bool MoveWindow(HWND window, int x, int y, int cx, int cy, bool repaint) {
  Window* w = Live(window);
  return w && Place(w, true, x, y, true, cx, cy);
}

bool SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, unsigned flags) {
  Window* w = Live(window);
  if (!w || !w->widget) return false;
  // Place runs only when a move or a size is asked for.
  if (!(flags & SWP_NOMOVE) || !(flags & SWP_NOSIZE))
    Place(w, !(flags & SWP_NOMOVE), x, y, !(flags & SWP_NOSIZE), cx, cy);
  // A WM_SIZE handler may have destroyed the window, so it is checked again.
  if (!w->alive || !w->widget) return true;
  if (!(flags & SWP_NOZORDER)) {
    // HWND_TOP raises the widget among its siblings; otherwise it goes under the given window, and
    // a handle that is not live changes nothing.
    if (insertAfter == HWND_TOP)
      w->widget->raise();
    else if (Window* below = Live(insertAfter); below && below->widget)
      w->widget->stackUnder(below->widget);
  }
  if (flags & SWP_SHOWWINDOW) w->widget->show();
  return true;
}

bool InvalidateRect(HWND window, const RECT* rect, bool erase) {
  Window* w = Live(window);
  if (!w || !w->widget) return false;
  QWidget* target = w->isDialog ? w->client : w->widget.data();
  // A list box paints in its viewport, so the update goes there.
  if (!w->isDialog && w->kind == ControlKind::ListBox)
    target = static_cast<QListWidget*>(target)->viewport();
  if (rect)
    target->update(QRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top));
  else
    target->update();
  return true;
}

bool UpdateWindow(HWND window) {
  Window* w = Live(window);
  if (!w || !w->widget) return false;
  // repaint paints at once, and only a visible widget is painted.
  if (w->widget->isVisible()) w->widget->repaint();
  return true;
}

int MapDialogUnitsX(HWND dialog, int units) {
  Window* w = Live(dialog);
  // A control uses its parent dialog's base units.
  if (w && !w->isDialog) w = w->parent;
  // Four horizontal dialog units make one base unit: with baseX 7, 100 units give 700 / 4 = 175
  // pixels.
  return w ? MulDiv(units, w->baseX, 4) : 0;
}

int MapDialogUnitsY(HWND dialog, int units) {
  Window* w = Live(dialog);
  if (w && !w->isDialog) w = w->parent;
  // Eight vertical dialog units make one base unit: with baseY 14, 20 units give 280 / 8 = 35
  // pixels.
  return w ? MulDiv(units, w->baseY, 8) : 0;
}

// Qt lays windows out in pixels at 96 dpi and scales them to the screen itself.
unsigned GetDpiForWindow(HWND) { return 96; }

// ---- scrolling ------------------------------------------------------------------

static void ClampScroll(Window* w) {
  // Positions are counted inclusively, and the page is capped at the range. The highest position
  // is max - (page - 1). With min 0, max 99 and page 10, the range is 100 and the top position 90,
  // so a position of 95 becomes 90.
  int range = w->scrollMax - w->scrollMin + 1;
  if (range < 0) range = 0;
  if (w->scrollPage > static_cast<unsigned>(range)) w->scrollPage = static_cast<unsigned>(range);
  // A page of 0 counts as 1, so the top position is max itself.
  int maxPos = w->scrollMax - std::max(static_cast<int>(w->scrollPage) - 1, 0);
  if (maxPos < w->scrollMin) maxPos = w->scrollMin;
  w->scrollPos = std::clamp(w->scrollPos, w->scrollMin, maxPos);
  if (w->vbar) {
    w->vbar->setRange(w->scrollMin, maxPos);
    w->vbar->setPageStep(std::max(1, static_cast<int>(w->scrollPage)));
    w->vbar->setValue(w->scrollPos);
    // The bar is disabled when the whole range fits in one page.
    w->vbar->setEnabled(maxPos > w->scrollMin);
  }
}

int SetScrollInfo(HWND window, int bar, const SCROLLINFO* info, bool redraw) {
  Window* w = Live(window);
  // Only the vertical bar of a window that has one is handled; anything else returns 0.
  if (!w || !w->vbar || bar != SB_VERT || !info) return 0;
  if (info->fMask & SIF_RANGE) {
    w->scrollMin = info->nMin;
    w->scrollMax = info->nMax;
  }
  if (info->fMask & SIF_PAGE) w->scrollPage = info->nPage;
  // Fields outside the mask keep their old values; clamping then applies to the combined state.
  if (info->fMask & SIF_POS) w->scrollPos = info->nPos;
  ClampScroll(w);
  // While the slider is held, trackPos is not overwritten, so GetScrollInfo keeps reporting the
  // dragged position.
  if (!w->vbar->isSliderDown()) w->trackPos = w->scrollPos;
  return w->scrollPos;
}

bool GetScrollInfo(HWND window, int bar, SCROLLINFO* info) {
  Window* w = Live(window);
  if (!w || !w->vbar || bar != SB_VERT || !info) return false;
  if (info->fMask & SIF_RANGE) {
    info->nMin = w->scrollMin;
    info->nMax = w->scrollMax;
  }
  if (info->fMask & SIF_PAGE) info->nPage = w->scrollPage;
  if (info->fMask & SIF_POS) info->nPos = w->scrollPos;
  // The track position differs from the position only while the slider is held.
  if (info->fMask & SIF_TRACKPOS) info->nTrackPos = w->vbar->isSliderDown() ? w->trackPos : w->scrollPos;
  return true;
}

bool ScrollWindow(HWND window, int dx, int dy) {
  Window* w = Live(window);
  if (!w || !w->widget) return false;
  QWidget* area = w->isDialog ? w->client : w->widget.data();
  // On a visible area, scroll moves both the painted contents and the child widgets.
  if (area->isVisible()) {
    area->scroll(dx, dy);
  } else {
    // QWidget::scroll does nothing on a hidden widget; the controls still move.
    for (QObject* o : area->children())
      if (auto* child = qobject_cast<QWidget*>(o); child && !child->isWindow())
        child->move(child->pos() + QPoint(dx, dy));
  }
  return true;
}
