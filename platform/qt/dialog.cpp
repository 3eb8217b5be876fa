// Dialogs built from their control tables: fonts and dialog units, the modal and
// modeless dialogs, and the events of a dialog's surface (cancel, wheel, clicks,
// the vertical scroll bar).
#include <algorithm>
#include <vector>

#include <QAbstractSlider>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDialog>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>

#include "platform/common/dialog_lookup.h"
#include "platform/seam.h"
#include "platform/test_hooks.h"
#include "platform/qt/window_internal.h"

using namespace platform_detail;

namespace {

std::vector<Window*>& ModalStack() {
  static std::vector<Window*> stack;
  return stack;
}

struct DialogFont {
  QFont font;
  int baseX = 1, baseY = 1;
};

// "MS Shell Dlg" is the system's UI font at the user's size (8 points stand for
// that size); its base units come from its own metrics, as Windows takes them.
// "宋体" is a Chinese font at its own point size. Its stand-in's base units are the
// ones 宋体 itself has, half the em wide and one em high, so that dialogs in it
// keep the pixel geometry they were designed with (item heights, scroll steps).
// AR PL UMing is a Song face with 宋体's own proportions (Latin half the em, Chinese
// one em), so that labels sized for 宋体 hold their text; the others are fallbacks.
DialogFont FontFor(const DialogTemplate& t) {
  QFont system = QApplication::font();
  int templatePoints = t.pointSize > 0 ? t.pointSize : 8;
  DialogFont result;
  result.font = system;
  if (t.font && std::wstring(t.font) == L"宋体") {
    result.font.setFamilies({QStringLiteral("AR PL UMing CN"), QStringLiteral("WenQuanYi Micro Hei"),
                             QStringLiteral("Noto Sans CJK SC"), system.family()});
    result.font.setPointSizeF(templatePoints);
    double dpi = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->logicalDotsPerInchY() : 96.0;
    int em = std::max(2, static_cast<int>(templatePoints * dpi / 72.0 + 0.5));
    result.baseX = (em + 1) / 2;
    result.baseY = em;
    return result;
  }
  double systemPoints = system.pointSizeF() > 0 ? system.pointSizeF() : 9.0;
  result.font.setPointSizeF(systemPoints * templatePoints / 8.0);
  QFontMetrics metrics(result.font);
  // The average width of the Latin letters, rounded as Windows rounds it.
  int width = metrics.horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  result.baseX = std::max(1, (width / 26 + 1) / 2);
  result.baseY = std::max(1, metrics.height());
  return result;
}

void SendCancel(Window* w) {
  if (!w || !w->alive) return;
  Window* cancel = Control(Handle(w), IDCANCEL);
  if (cancel && !IsWindowEnabled(Handle(cancel))) {
    QApplication::beep();
    return;
  }
  Deliver(w, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(Handle(cancel)));
}

// A top-level dialog: Esc and the close box ask the procedure; only EndDialog closes.
class DialogBox : public QDialog {
 public:
  DialogBox(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {}
  Window* win = nullptr;

  void reject() override { SendCancel(win); }
  void accept() override {}

 protected:
  void closeEvent(QCloseEvent* event) override {
    if (!win || !win->alive) {
      event->accept();
      return;
    }
    event->ignore();
    if (Deliver(win, WM_CLOSE, 0, 0) == 0) SendCancel(win);
  }
};

unsigned KeyState(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  unsigned keys = 0;
  if (buttons & Qt::LeftButton) keys |= 0x1;
  if (buttons & Qt::RightButton) keys |= 0x2;
  if (modifiers & Qt::ShiftModifier) keys |= 0x4;
  if (modifiers & Qt::ControlModifier) keys |= 0x8;
  if (buttons & Qt::MiddleButton) keys |= 0x10;
  return keys;
}

// Turns the surface's mouse and wheel events into the dialog's messages.
class SurfaceFilter : public QObject {
 public:
  SurfaceFilter(Window* w, QObject* parent) : QObject(parent), win_(w) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!win_->alive) return false;
    switch (event->type()) {
      case QEvent::Wheel: {
        auto* wheel = static_cast<QWheelEvent*>(event);
        int delta = wheel->angleDelta().y();
        if (delta == 0) return false;
        QPoint global = wheel->globalPosition().toPoint();
        Deliver(win_, WM_MOUSEWHEEL,
                MAKEWPARAM(KeyState(wheel->buttons(), wheel->modifiers()),
                           static_cast<unsigned>(static_cast<short>(delta)) & 0xFFFF),
                MakeLParam(global.x(), global.y()));
        return true;
      }
      case QEvent::MouseButtonPress: {
        if (watched != win_->client) return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) return false;
        QPoint p = mouse->position().toPoint();
        Deliver(win_, WM_LBUTTONDOWN, KeyState(mouse->buttons(), mouse->modifiers()),
                MakeLParam(p.x(), p.y()));
        return true;
      }
      case QEvent::MouseButtonRelease:
        // An arrow or page click on the scroll bar ends with its release.
        if (win_->vbar && watched == win_->vbar && !win_->vbar->isSliderDown())
          Deliver(win_, WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
        return false;
      default:
        return false;
    }
  }

 private:
  Window* win_;
};

// The scroll bar asks the procedure; the position moves only when it says so.
void ConnectScrollBar(Window* w) {
  QScrollBar* bar = w->vbar;
  bar->setTracking(false);
  bar->setContextMenuPolicy(Qt::NoContextMenu);
  bar->setFocusPolicy(Qt::NoFocus);
  QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [w, bar](int action) {
    if (!w->alive) return;
    unsigned code;
    switch (action) {
      case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; break;
      case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; break;
      case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; break;
      case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; break;
      case QAbstractSlider::SliderToMinimum: code = SB_TOP; break;
      case QAbstractSlider::SliderToMaximum: code = SB_BOTTOM; break;
      default: code = SB_ENDSCROLL; break;   // a finished drag; reported on release
    }
    bar->setSliderPosition(w->scrollPos);
    if (code != SB_ENDSCROLL) Deliver(w, WM_VSCROLL, MAKEWPARAM(code, 0), 0);
  });
  QObject::connect(bar, &QAbstractSlider::sliderMoved, bar, [w](int position) {
    if (!w->alive) return;
    w->trackPos = position;
    Deliver(w, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, static_cast<unsigned>(position)), 0);
  });
  QObject::connect(bar, &QAbstractSlider::sliderReleased, bar, [w] {
    if (!w->alive) return;
    int position = w->trackPos;
    Deliver(w, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, static_cast<unsigned>(position)), 0);
    Deliver(w, WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
  });
}

Window* BuildDialog(const DialogTemplate& t, Window* parent, DLGPROC proc) {
  DialogFont font = FontFor(t);
  int width = MulDiv(t.cx, font.baseX, 4), height = MulDiv(t.cy, font.baseY, 8);
  Window* w = nullptr;
  if (t.style & DS_CHILD) {
    auto* outer = new QWidget(parent->client);
    outer->hide();
    outer->setAutoFillBackground(true);
    outer->setFont(font.font);
    outer->setGeometry(0, 0, width, height);
    w = NewWindow(outer, true);
    if (t.style & DS_VSCROLL) {
      w->client = new QWidget(outer);
      MapWidget(w->client, w);
      w->vbar = new QScrollBar(Qt::Vertical, outer);
    }
  } else {
    QWidget* owner = parent && parent->widget ? parent->widget->window() : nullptr;
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    auto* box = new DialogBox(owner, flags);
    box->setWindowTitle(ToQ(t.caption ? t.caption : L""));
    box->setFont(font.font);
    box->setSizeGripEnabled(false);
    box->setFixedSize(width, height);
    w = NewWindow(box, true);
    box->win = w;
    if (t.style & DS_CENTER) {
      QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
      if (screen) {
        QRect area = screen->availableGeometry();
        box->move(area.center() - QPoint(width / 2, height / 2));
      }
    }
  }
  w->tmpl = &t;
  w->proc = proc;
  w->parent = parent;
  w->style = t.style;
  w->baseX = font.baseX;
  w->baseY = font.baseY;
  if (parent) parent->children.push_back(w);

  auto* filter = new SurfaceFilter(w, w->widget);
  w->client->installEventFilter(filter);
  if (w->vbar) {
    w->vbar->installEventFilter(filter);
    ConnectScrollBar(w);
    LayoutDialog(w);
    SCROLLINFO initial;
    initial.fMask = SIF_ALL;
    initial.nMin = 0;
    initial.nMax = 100;
    SetScrollInfo(Handle(w), SB_VERT, &initial, false);
  }

  for (const ControlTemplate& row : t.controls) AddControl(w, row);
  // Owner-drawn lists learn their item height as they are created.
  for (Window* c : std::vector<Window*>(w->controls))
    if (c->alive && c->kind == ControlKind::ListBox) MeasureListItems(c);
  return w;
}

void InitDialog(Window* w, LPARAM initParam) {
  Window* first = nullptr;
  for (Window* c : w->controls) {
    if ((c->style & CS_TABSTOP) && c->widget && !c->widget->isHidden() && c->widget->isEnabled()) {
      first = c;
      break;
    }
  }
  INT_PTR setFocus = Deliver(w, WM_INITDIALOG, reinterpret_cast<WPARAM>(Handle(first)), initParam);
  // A page is created hidden: it takes no focus from the window it sits in.
  if (setFocus && w->alive && !(w->style & DS_CHILD) && first && first->alive && first->widget)
    first->widget->setFocus(Qt::TabFocusReason);
}

}  // namespace

HWND CurrentModalDialog() {
  auto& stack = ModalStack();
  for (auto it = stack.rbegin(); it != stack.rend(); ++it)
    if ((*it)->alive) return Handle(*it);
  return nullptr;
}

INT_PTR DialogBoxParamW(int templateId, HWND parent, DLGPROC proc, LPARAM initParam) {
  const DialogTemplate* t = LookupDialogTemplate(templateId);
  if (!t || (t->style & DS_CHILD)) return -1;
  Window* w = BuildDialog(*t, Live(parent), proc);
  QPointer<QWidget> box = w->widget;
  InitDialog(w, initParam);
  if (w->alive && !w->ended && box) {
    ModalStack().push_back(w);
    w->inExec = true;
    static_cast<QDialog*>(box.data())->exec();
    w->inExec = false;
    auto& stack = ModalStack();
    stack.erase(std::remove(stack.begin(), stack.end(), w), stack.end());
  }
  INT_PTR result = w->ended ? w->result : -1;
  Kill(w);
  delete box.data();
  return result;
}

HWND CreateDialogParamW(int templateId, HWND parent, DLGPROC proc, LPARAM initParam) {
  const DialogTemplate* t = LookupDialogTemplate(templateId);
  if (!t) return nullptr;
  Window* p = Live(parent);
  if ((t->style & DS_CHILD) && (!p || !p->isDialog)) return nullptr;
  Window* w = BuildDialog(*t, p, proc);
  InitDialog(w, initParam);
  return w->alive ? Handle(w) : nullptr;
}

bool EndDialog(HWND dialog, INT_PTR result) {
  Window* w = Live(dialog);
  if (!w || !w->isDialog) return false;
  w->result = result;
  w->ended = true;
  if (w->inExec)
    static_cast<QDialog*>(w->widget.data())->done(0);
  else if (w->widget && !w->widget->isHidden())
    w->widget->hide();
  return true;
}
