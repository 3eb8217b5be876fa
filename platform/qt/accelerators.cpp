// Keyboard accelerators of top-level windows: one application-wide filter looks at
// every key press before the focused control does (an edit field would otherwise take
// Ctrl+Z for its own undo) and turns a key of the window's table into WM_COMMAND.
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "platform/qt/window_internal.h"

using namespace platform_detail;

namespace {

int QtKeyOf(unsigned short key) {
  if (key >= 'A' && key <= 'Z') return Qt::Key_A + (key - 'A');
  if (key >= '0' && key <= '9') return Qt::Key_0 + (key - '0');
  if (key >= VK_F1 && key <= VK_F12) return Qt::Key_F1 + (key - VK_F1);
  return 0;
}

bool Matches(const ACCEL& row, const QKeyEvent& event) {
  if (QtKeyOf(row.key) != event.key()) return false;
  const Qt::KeyboardModifiers held =
      event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  Qt::KeyboardModifiers wanted;
  if (row.fVirt & FSHIFT) wanted |= Qt::ShiftModifier;
  if (row.fVirt & FCONTROL) wanted |= Qt::ControlModifier;
  if (row.fVirt & FALT) wanted |= Qt::AltModifier;
  return held == wanted;
}

// The window whose table has this key, and the row's command.
Window* Accelerated(QObject* receiver, const QKeyEvent& event, unsigned short* command) {
  auto* widget = qobject_cast<QWidget*>(receiver);
  if (!widget) return nullptr;
  Window* window = FromWidget(widget->window());
  if (!window || !window->alive) return nullptr;
  for (const ACCEL& row : window->accelerators) {
    if (Matches(row, event)) {
      *command = row.cmd;
      return window;
    }
  }
  return nullptr;
}

class AcceleratorFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    unsigned short command = 0;
    Window* window = Accelerated(receiver, *key, &command);
    if (!window) return false;
    if (event->type() == QEvent::ShortcutOverride) {
      event->accept();   // the key comes as a key press, to us
      return true;
    }
    Deliver(window, WM_COMMAND, MAKEWPARAM(command, 1), 0);
    return true;
  }
};

}  // namespace

bool AddWindowAccelerators(HWND handle, const std::vector<ACCEL>& rows) {
  Window* window = Live(handle);
  if (!window || !window->isDialog || !qApp) return false;
  static AcceleratorFilter* filter = [] {
    auto* f = new AcceleratorFilter(qApp);
    qApp->installEventFilter(f);
    return f;
  }();
  (void)filter;
  for (const ACCEL& row : rows) {
    auto& table = window->accelerators;
    bool replaced = false;
    for (ACCEL& existing : table) {
      if (existing.key == row.key && (existing.fVirt & ~FVIRTKEY) == (row.fVirt & ~FVIRTKEY)) {
        existing = row;
        replaced = true;
      }
    }
    if (!replaced) table.push_back(row);
  }
  return true;
}
