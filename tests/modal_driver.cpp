#include "tests/modal_driver.h"

#include <memory>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

void CloseAllModals() {
  for (int guard = 0; guard < 20; ++guard) {
    QWidget* m = QApplication::activeModalWidget();
    if (!m || !m->isVisible()) return;
    QTest::keyClick(m, Qt::Key_Escape);
    if (QApplication::activeModalWidget() == m) m->hide();
  }
}

void Poll(std::shared_ptr<std::function<void(QWidget*)>> act, int turnsLeft) {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal && modal->isVisible()) {
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    const int before = info ? info->result()->total_part_count() : 0;
    (*act)(modal);
    const int after = info ? info->result()->total_part_count() : 0;
    if (after > before) CloseAllModals();  // the test has failed; don't hang in the loop
    return;
  }
  if (turnsLeft <= 0) {
    ADD_FAILURE() << "no modal dialog was shown";
    CloseAllModals();
    return;
  }
  QTimer::singleShot(0, [act, turnsLeft] { Poll(act, turnsLeft - 1); });
}

}  // namespace

void WhenModalShown(std::function<void(QWidget*)> act, int maxTurns) {
  auto shared = std::make_shared<std::function<void(QWidget*)>>(std::move(act));
  QTimer::singleShot(0, [shared, maxTurns] { Poll(shared, maxTurns); });
}

void PressKey(QWidget* dialog, int key) {
  QWidget* target = QApplication::focusWidget();
  if (!target || !dialog->isAncestorOf(target)) target = dialog;
  QTest::keyClick(target, static_cast<Qt::Key>(key));
}
