// The modal driver on Linux (tests/modal_driver.h): turns of the Qt event loop, keys
// to the widget with the focus for the suites that still drive Qt widgets.
#include <memory>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/qt_access.h"
#include "tests/modal_driver.h"

namespace {

struct Pending {
  std::function<bool()> ready;
  std::function<void()> act;
  int turnsLeft = 0;
  int generation = 0;   // a later WhenReady replaces this one
};

Pending& Waiting() {
  static Pending pending;
  return pending;
}

void Check(int generation) {
  Pending& p = Waiting();
  if (p.generation != generation || !p.act) return;
  if (!p.ready() && --p.turnsLeft > 0) {
    QTimer::singleShot(0, [generation] { Check(generation); });
    return;
  }
  std::function<void()> act = std::move(p.act);
  p.act = nullptr;
  act();
}

}  // namespace

void WhenReady(std::function<bool()> ready, std::function<void()> act, int maxTurns) {
  Pending& p = Waiting();
  p.ready = std::move(ready);
  p.act = std::move(act);
  p.turnsLeft = maxTurns;
  const int generation = ++p.generation;
  QTimer::singleShot(0, [generation] { Check(generation); });
}

void PressKey(QWidget* dialog, int qtKey) {
  QWidget* target = QApplication::focusWidget();
  if (!target || !dialog->isAncestorOf(target)) target = dialog;
  QTest::keyClick(target, static_cast<Qt::Key>(qtKey));
}

void WhenModalWidgetShown(std::function<void(QWidget*)> act, int maxTurns) {
  WhenModalShown([act = std::move(act)](HWND dialog) { act(WidgetOf(dialog)); }, maxTurns);
}
