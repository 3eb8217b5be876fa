// tests/user_input.h on Linux: Qt's test events on the widgets behind the platform
// layer's handles.
#include "tests/user_input.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "platform/qt_access.h"

namespace {

// Uses EXPECT, not ASSERT, so the failure is recorded with the control's id and callers return on
// null themselves.
QLineEdit* EditOf(HWND edit) {
  auto* line = qobject_cast<QLineEdit*>(WidgetOf(edit));
  EXPECT_NE(line, nullptr) << "not an edit: " << GetDlgCtrlID(edit);
  return line;
}

QComboBox* ComboOf(HWND comboBox) {
  auto* combo = qobject_cast<QComboBox*>(WidgetOf(comboBox));
  EXPECT_NE(combo, nullptr) << "not a drop-down list: " << GetDlgCtrlID(comboBox);
  return combo;
}

// Maps the suite's key constants to Qt keys.
Qt::Key QtKey(unsigned key) {
  switch (key) {
    case kKeyEnter: return Qt::Key_Return;
    case kKeyEscape: return Qt::Key_Escape;
    case kKeyTab: return Qt::Key_Tab;
    case kKeyBackspace: return Qt::Key_Backspace;
    case kKeyEnd: return Qt::Key_End;
    case kKeyUp: return Qt::Key_Up;
    case kKeyDown: return Qt::Key_Down;
    case kKeyHome: return Qt::Key_Home;
    case kKeyDelete: return Qt::Key_Delete;
    case kKeyF5: return Qt::Key_F5;
    default: return static_cast<Qt::Key>(key);   // letters and digits are their own codes
  }
}

// Only Shift and Control are carried over; other bits are ignored.
Qt::KeyboardModifiers QtModifiers(unsigned modifiers) {
  Qt::KeyboardModifiers held = Qt::NoModifier;
  if (modifiers & kShiftKey) held |= Qt::ShiftModifier;
  if (modifiers & kControlKey) held |= Qt::ControlModifier;
  return held;
}

}  // namespace

// Focuses the edit and presses End first, so the keys add to the existing text rather than landing
// where the caret was.
void TypeKeys(HWND edit, const std::string& keys) {
  QLineEdit* line = EditOf(edit);
  if (!line) return;
  line->setFocus();
  QTest::keyClick(line, Qt::Key_End);
  for (char c : keys) QTest::keyClick(line, c);
}

// Each character is sent as text with Key_unknown, so characters that have no key code of their
// own, such as Chinese, still arrive as typed input.
void TypeWide(HWND edit, const std::wstring& text) {
  QLineEdit* line = EditOf(edit);
  if (!line) return;
  line->setFocus();
  QTest::keyClick(line, Qt::Key_End);
  for (wchar_t c : text)
    QTest::sendKeyEvent(QTest::Click, line, Qt::Key_unknown, QString(QChar(c)), Qt::NoModifier);
}

// Selecting everything first makes the paste replace the whole text. Ctrl+V is used only when the
// clipboard gives the text back unchanged.
void PasteText(HWND edit, const std::wstring& text) {
  QLineEdit* line = EditOf(edit);
  if (!line) return;
  line->setFocus();
  const QString pasted = QString::fromStdWString(text);
  QApplication::clipboard()->setText(pasted);
  line->selectAll();
  if (QApplication::clipboard()->text() == pasted)
    QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
  else   // a platform without a clipboard of its own: the same insertion, as one change
    line->insert(pasted);
}

// Removes the text one Backspace at a time from the end, as a user would.
void ClearEdit(HWND edit) {
  QLineEdit* line = EditOf(edit);
  if (!line) return;
  line->setFocus();
  QTest::keyClick(line, Qt::Key_End);
  while (!line->text().isEmpty()) QTest::keyClick(line, Qt::Key_Backspace);
}

// A check box is clicked 6 pixels from its left edge at half height, not at the widget's centre;
// other controls are clicked at their centre.
void ClickControl(HWND control) {
  QWidget* w = WidgetOf(control);
  ASSERT_NE(w, nullptr) << GetDlgCtrlID(control);
  if (qobject_cast<QCheckBox*>(w))
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(6, w->height() / 2));
  else
    QTest::mouseClick(w, Qt::LeftButton);
}

// Clicks 8 pixels from the left at half height, not at the widget's centre.
void ClickLink(HWND link) {
  QWidget* w = WidgetOf(link);
  ASSERT_NE(w, nullptr) << GetDlgCtrlID(link);
  QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(8, w->height() / 2));
}

// Steps from the current item to index with arrow keys, one change per key. index must name an
// existing item.
void ChooseItem(HWND comboBox, int index) {
  QComboBox* combo = ComboOf(comboBox);
  if (!combo) return;
  combo->setFocus();
  while (combo->currentIndex() < index) QTest::keyClick(combo, Qt::Key_Down);
  while (combo->currentIndex() > index) QTest::keyClick(combo, Qt::Key_Up);
}

// Opens the drop-down, clicks the centre of the item's row in its view, then processes events so
// the choice is delivered before returning.
void PickItem(HWND comboBox, int index) {
  QComboBox* combo = ComboOf(comboBox);
  if (!combo) return;
  combo->showPopup();
  QAbstractItemView* view = combo->view();
  ASSERT_TRUE(view->isVisible());
  const QRect rect = view->visualRect(combo->model()->index(index, 0));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
  QApplication::processEvents();
}

// Clicks the centre of the row's rectangle in the list's viewport.
void ClickListRow(HWND listBox, int row) {
  auto* list = qobject_cast<QListWidget*>(WidgetOf(listBox));
  ASSERT_NE(list, nullptr);
  const QRect item = list->visualItemRect(list->item(row));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
}

// Clicks in the client widget's own coordinates, so (0, 0) is its top-left corner.
void ClickInClient(HWND window, int x, int y) {
  QWidget* client = ClientWidgetOf(window);
  ASSERT_NE(client, nullptr);
  QTest::mouseClick(client, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
}

// The move event is built with no button held and sent straight to the client widget.
void MoveMouseInClient(HWND window, int x, int y) {
  QWidget* client = ClientWidgetOf(window);
  ASSERT_NE(client, nullptr);
  const QPointF at(x, y);
  QMouseEvent move(QEvent::MouseMove, at, client->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(client, &move);
}

void PressMouseInClient(HWND window, int x, int y) {
  QWidget* client = ClientWidgetOf(window);
  ASSERT_NE(client, nullptr);
  QTest::mousePress(client, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
}

void ReleaseMouseInClient(HWND window, int x, int y) {
  QWidget* client = ClientWidgetOf(window);
  ASSERT_NE(client, nullptr);
  QTest::mouseRelease(client, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
}

void DoubleClickInClient(HWND window, int x, int y) {
  QWidget* client = ClientWidgetOf(window);
  ASSERT_NE(client, nullptr);
  QTest::mouseDClick(client, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
}

// Nothing to do on Linux.
void ParkPointer() {}

// The wheel event is sent at (4, 4) in the client, with delta as its vertical angle delta.
void TurnWheel(HWND window, int delta) {
  QWidget* target = ClientWidgetOf(window);
  ASSERT_NE(target, nullptr);
  const QPointF at(4, 4);
  QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(target, &event);
}

// The key and modifiers are translated to Qt's by QtKey and QtModifiers.
void PressKeyOn(HWND window, unsigned key, unsigned modifiers) {
  QWidget* w = WidgetOf(window);
  ASSERT_NE(w, nullptr);
  QTest::keyClick(w, QtKey(key), QtModifiers(modifiers));
}

// Activates the top-level window before focusing the control, then processes events so focus
// handlers have run when this returns.
void FocusControl(HWND control) {
  QWidget* w = WidgetOf(control);
  ASSERT_NE(w, nullptr);
  w->window()->activateWindow();
  w->setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
}

// Returns whether Qt saw the window become active within QTest's default wait.
bool ActivateWindow(HWND window) {
  SetForegroundWindow(window);
  return QTest::qWaitForWindowActive(WidgetOf(window));
}

// Null when the handle has no widget. Otherwise the handle of the widget that has the focus inside
// it.
HWND FocusIn(HWND window) {
  QWidget* w = WidgetOf(window);
  return w ? HandleOf(w->focusWidget()) : nullptr;
}

void ClickCloseBox(HWND window) {
  QWidget* widget = WidgetOf(window);
  ASSERT_NE(widget, nullptr);
  widget->close();   // as the window manager asks when the close box is clicked
  QApplication::processEvents();
}

void ProcessPendingInput() { QApplication::processEvents(); }

// The control's top edge in its top-level window's coordinates, or -1 when it has no widget.
int TopInWindow(HWND control) {
  QWidget* w = WidgetOf(control);
  return w ? w->mapTo(w->window(), QPoint(0, 0)).y() : -1;
}

// The control's bottom edge in the client's coordinates, or -1 when either widget is missing.
int BottomInClientOf(HWND control, HWND window) {
  QWidget* w = WidgetOf(control);
  QWidget* client = ClientWidgetOf(window);
  return w && client ? w->mapTo(client, QPoint(0, w->height())).y() : -1;
}

// Only direct children of the client that have a handle are returned; nested widgets are left out.
std::vector<HWND> ControlsOf(HWND dialog) {
  std::vector<HWND> controls;
  QWidget* client = ClientWidgetOf(dialog);
  if (!client) return controls;
  for (QWidget* child : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (HWND control = HandleOf(child)) controls.push_back(control);
  return controls;
}

// QRect::bottom is the last pixel row, so a row spanning 0 to 19 gives 20.
int ListRowBottom(HWND listBox, int row) {
  auto* list = qobject_cast<QListWidget*>(WidgetOf(listBox));
  return list ? list->visualItemRect(list->item(row)).bottom() + 1 : -1;
}

// False when the control is no scroll area or its vertical bar is hidden.
bool ShowsVerticalScrollBar(HWND control) {
  auto* view = qobject_cast<QAbstractScrollArea*>(WidgetOf(control));
  return view && view->verticalScrollBar()->isVisible();
}
