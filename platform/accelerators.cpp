// Accelerator tables: one application-wide event filter looks at every key press
// before the focused widget does, and turns a key of the table of the press's top-level
// dialog into that dialog's WM_COMMAND.
#include <map>
#include <vector>

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

#include "platform/window_internal.h"

using namespace platform_detail;

namespace {

// Only letters, digits and F1 to F24 map to Qt keys; 'C' gives Qt::Key_A + 2, which is Qt::Key_C.
// Every other key yields 0.
int QtKeyOf(unsigned short key) {
  if (key >= 'A' && key <= 'Z') return Qt::Key_A + (key - 'A');
  if (key >= '0' && key <= '9') return Qt::Key_0 + (key - '0');
  if (key >= VK_F1 && key <= VK_F24) return Qt::Key_F1 + (key - VK_F1);
  return 0;
}

// FVIRTKEY has no Qt counterpart and is ignored. Only Shift, Control and Alt are mapped.
Qt::KeyboardModifiers ModifiersOf(unsigned char flags) {
  Qt::KeyboardModifiers m;
  if (flags & FSHIFT) m |= Qt::ShiftModifier;
  if (flags & FCONTROL) m |= Qt::ControlModifier;
  if (flags & FALT) m |= Qt::AltModifier;
  return m;
}

// The QPointer becomes null once the dialog widget is destroyed, which lets the filter recognise a
// stale table.
struct Table {
  QPointer<QWidget> dialog;
  std::vector<ACCEL> entries;
};

std::map<const QWidget*, Table>& Tables() {
  static std::map<const QWidget*, Table> tables;
  return tables;
}

class AcceleratorFilter : public QObject {
 public:
  // A table whose dialog is gone is erased here, on the next key press in that window.
  bool eventFilter(QObject* target, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !target->isWidgetType()) return false;
    const QWidget* top = static_cast<QWidget*>(target)->window();
    auto it = Tables().find(top);
    if (it == Tables().end()) return false;
    if (!it->second.dialog) {
      Tables().erase(it);
      return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    // Other modifiers, such as the keypad or Meta, are masked off so that they cannot stop a
    // match.
    const Qt::KeyboardModifiers mods =
        key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // The loop walks a copy of the entries, so it does not depend on the table staying unchanged
    // while it runs.
    for (const ACCEL& a : std::vector<ACCEL>(it->second.entries)) {
      if (QtKeyOf(a.key) != key->key() || ModifiersOf(a.fVirt) != mods) continue;
      Window* w = FromWidget(it->second.dialog);
      if (w && w->alive) Deliver(w, WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
      // A matching key is consumed even when the window is no longer alive and nothing is
      // delivered.
      return true;
    }
    return false;
  }
};

}  // namespace

namespace {

const QWidget* TopOf(HWND dialog) {
  Window* w = Live(dialog);
  return w && w->isDialog && w->widget ? w->widget->window() : nullptr;
}

}  // namespace

bool AddDialogAccelerators(HWND dialog, const ACCEL* table, int count) {
  Window* w = Live(dialog);
  if (!w || !w->isDialog || !w->widget) return false;
  // The filter is created and installed once, on the first call made while a QApplication exists.
  static AcceleratorFilter* filter = nullptr;
  if (!filter && qApp) {
    filter = new AcceleratorFilter;
    qApp->installEventFilter(filter);
  }
  // Tables are keyed by top-level window. A different dialog under the same top-level window
  // starts a fresh table.
  Table& t = Tables()[TopOf(dialog)];
  if (t.dialog != w->widget) t = Table{w->widget, {}};
  for (int i = 0; table && i < count; ++i) {
    const ACCEL& a = table[i];
    // Entries with the same key and modifiers, ignoring FVIRTKEY, replace earlier ones, so the
    // last one added wins.
    std::erase_if(t.entries, [&](const ACCEL& old) {
      return old.key == a.key && (old.fVirt & ~FVIRTKEY) == (a.fVirt & ~FVIRTKEY);
    });
    t.entries.push_back(a);
  }
  return true;
}

void ClearDialogAccelerators(HWND dialog) {
  if (const QWidget* top = TopOf(dialog)) Tables().erase(top);
}
