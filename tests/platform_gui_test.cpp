// The windowing layer driven like a person: real widgets, keys and clicks, the
// dialog procedure's messages checked as they arrive.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <sys/stat.h>
#include <functional>
#include <memory>
#include <vector>

#include "platform/qt_access.h"
#include "platform/seam.h"
#include "platform/test_hooks.h"
#include "res/ids/addressbar_page_ids.h"
#include "res/ids/global_page_ids.h"
#include "res/ids/new_theme_ids.h"
#include "res/ids/newtab_page_ids.h"
#include "res/ids/open_theme_ids.h"
#include "res/ids/pack_ids.h"
#include "res/ids/start_ids.h"
#include "res/ids/tabstrip_page_ids.h"
#include "res/ids/themeinfo_page_ids.h"
#include "res/ids/toolbar_page_ids.h"
#include "tests/page_fixture.h"

namespace {

constexpr int kEdit = 1001, kNumber = 1002, kRadioA = 1003, kRadioB = 1004, kCheck = 1005,
              kCombo = 1006, kList = 1007, kLink = 1008, kHidden = 1009, kPlainButton = 1010;

const DialogTemplate kTestDialog = {
    9101, 200, 150, L"测试", L"MS Shell Dlg", 8, DS_CENTER | DS_MODALFRAME,
    {
        {-1, ControlKind::Static, L"名称:", 7, 7, 40, 8},
        {kEdit, ControlKind::Edit, L"", 50, 5, 100, 14, CS_TABSTOP | ES_AUTOHSCROLL},
        {kNumber, ControlKind::Edit, L"", 50, 22, 40, 14, CS_TABSTOP | ES_NUMBER},
        {kRadioA, ControlKind::RadioButton, L"甲", 7, 40, 50, 10, CS_TABSTOP},
        {kRadioB, ControlKind::RadioButton, L"乙", 60, 40, 50, 10, CS_GROUP | CS_TABSTOP},
        {kCheck, ControlKind::CheckBox, L"丙", 120, 40, 50, 10, CS_TABSTOP},
        {kCombo, ControlKind::DropDownList, L"", 7, 55, 80, 60, CS_TABSTOP | CBS_VSCROLL},
        {kList, ControlKind::ListBox, L"", 100, 55, 90, 50, CS_TABSTOP | LBS_VSCROLL},
        {kLink, ControlKind::SysLink, L"<a>常见问题解答</a>", 7, 110, 80, 10, CS_TABSTOP},
        {kHidden, ControlKind::Static, L"hidden", 7, 120, 40, 8, CS_HIDDEN | CS_DISABLED},
        {IDOK, ControlKind::DefPushButton, L"确定", 90, 128, 50, 14, CS_TABSTOP},
        {IDCANCEL, ControlKind::PushButton, L"取消", 145, 128, 50, 14, CS_TABSTOP},
    }};

const DialogTemplate kNoDefaultDialog = {
    9102, 120, 60, L"无默认", L"MS Shell Dlg", 8, DS_MODALFRAME,
    {
        {kEdit, ControlKind::Edit, L"", 7, 7, 100, 14, CS_TABSTOP},
        {kPlainButton, ControlKind::PushButton, L"按钮", 7, 30, 50, 14, CS_TABSTOP},
    }};

const DialogTemplate kHostDialog = {
    9103, 300, 200, L"主窗口", L"MS Shell Dlg", 8, DS_MODALFRAME,
    {
        {kPlainButton, ControlKind::PushButton, L"按钮", 7, 7, 50, 14, CS_TABSTOP},
    }};

const DialogTemplate kPage = {
    9104, 200, 100, L"", L"宋体", 9, DS_CHILD | DS_VSCROLL | DS_CONTROLPARENT,
    {
        {-1, ControlKind::Static, L"页面", 7, 7, 40, 10},
        {kEdit, ControlKind::Edit, L"", 50, 5, 100, 14, CS_TABSTOP},
        {kNumber, ControlKind::Edit, L"", 50, 150, 40, 14, CS_TABSTOP | ES_NUMBER},
    }};

struct Message {
  HWND dialog;
  unsigned message;
  WPARAM wParam;
  LPARAM lParam;
  unsigned notifyCode = 0;   // WM_NOTIFY: the header's code
  UINT_PTR notifyId = 0;
  unsigned itemState = 0;    // WM_DRAWITEM
  unsigned itemId = 0;
};

std::vector<Message> Log;
std::function<INT_PTR(HWND, unsigned, WPARAM, LPARAM)> Hook;

INT_PTR TestProc(HWND dialog, unsigned message, WPARAM wParam, LPARAM lParam) {
  Message m{dialog, message, wParam, lParam};
  if (message == WM_NOTIFY) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    m.notifyCode = header->code;
    m.notifyId = header->idFrom;
  }
  if (message == WM_DRAWITEM) {
    auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
    m.itemState = item->itemState;
    m.itemId = item->itemID;
  }
  Log.push_back(m);
  if (message == WM_MEASUREITEM) {
    reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 40;
    return 1;
  }
  if (Hook) return Hook(dialog, message, wParam, lParam);
  return message == WM_INITDIALOG;
}

int Count(unsigned message, int id = -1, int code = -1) {
  int n = 0;
  for (const Message& m : Log) {
    if (m.message != message) continue;
    if (message == WM_COMMAND) {
      if (id >= 0 && static_cast<int>(LOWORD(m.wParam)) != id) continue;
      if (code >= 0 && static_cast<int>(HIWORD(m.wParam)) != code) continue;
    }
    ++n;
  }
  return n;
}

template <typename T = QWidget>
T* Widget(HWND dialog, int id) {
  return qobject_cast<T*>(WidgetOf(GetDlgItem(dialog, id)));
}

// Runs a modal dialog; `body` drives it once its loop runs. A dialog the body leaves
// open is ended with 0, so a failed check never hangs the test.
INT_PTR RunDialog(int templateId, const std::function<void(HWND)>& body, LPARAM init = 0) {
  QTimer::singleShot(0, [body] {
    HWND dialog = CurrentModalDialog();
    if (!dialog) return;
    body(dialog);
    if (IsWindow(dialog) && WidgetOf(dialog)->isVisible()) EndDialog(dialog, 0);
  });
  return DialogBoxParamW(templateId, nullptr, TestProc, init);
}

class PlatformGui : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterDialogTemplateForTests(&kTestDialog);
    RegisterDialogTemplateForTests(&kNoDefaultDialog);
    RegisterDialogTemplateForTests(&kHostDialog);
    RegisterDialogTemplateForTests(&kPage);
  }
  void SetUp() override {
    Log.clear();
    Hook = nullptr;
  }
  void TearDown() override { Hook = nullptr; }
};

TEST_F(PlatformGui, InitDialogCarriesTheParameterAndEndDialogTheResult) {
  INT_PTR result = RunDialog(
      kTestDialog.id,
      [](HWND d) {
        EXPECT_TRUE(IsWindowVisible(d));
        EXPECT_EQ(GetWindowTextW(d), L"测试");
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(d, kHidden)));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, kHidden)));
        EXPECT_EQ(GetDlgCtrlID(GetDlgItem(d, kCombo)), kCombo);
        EXPECT_EQ(GetParent(GetDlgItem(d, kCombo)), d);
        // WM_INITDIALOG answered TRUE: the first tab stop has the focus.
        EXPECT_EQ(GetFocus(), GetDlgItem(d, kEdit));
        EXPECT_EQ(LoadAppIcon(5), nullptr);
        SetWindowIcon(d, LoadAppIcon(127));
        QList<QSize> sizes = WidgetOf(d)->windowIcon().availableSizes();
        for (int s : {16, 32, 48}) EXPECT_TRUE(sizes.contains(QSize(s, s))) << s;
        EndDialog(d, 77);
      },
      1234);
  EXPECT_EQ(result, 77);
  ASSERT_GE(Count(WM_INITDIALOG), 1);
  const Message& init = *std::find_if(Log.begin(), Log.end(), [](const Message& m) { return m.message == WM_INITDIALOG; });
  EXPECT_EQ(init.lParam, 1234);
  // The measurement comes before WM_INITDIALOG, as the list box is created.
  EXPECT_EQ(Log.front().message, static_cast<unsigned>(WM_MEASUREITEM));
  // After the dialog is gone its procedure hears nothing.
  HWND gone = init.dialog;
  EXPECT_FALSE(IsWindow(gone));
  Log.clear();
  EXPECT_EQ(SendMessageW(gone, WM_COMMAND, IDOK, 0), 0);
  EXPECT_TRUE(Log.empty());
  EXPECT_EQ(DialogBoxParamW(4242, nullptr, TestProc), -1);
}

TEST_F(PlatformGui, EditRaisesChangeForEveryKeystrokeAndEverySetText) {
  RunDialog(kTestDialog.id, [](HWND d) {
    auto* edit = Widget<QLineEdit>(d, kEdit);
    ASSERT_NE(edit, nullptr);
    Log.clear();
    QTest::keyClicks(edit, "ab");
    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QStringLiteral("皮"), Qt::NoModifier);
    EXPECT_EQ(Count(WM_COMMAND, kEdit, EN_CHANGE), 3);
    EXPECT_EQ(GetDlgItemTextW(d, kEdit), L"ab皮");

    Log.clear();
    SetDlgItemTextW(d, kEdit, L"ab皮");   // unchanged: still reported, once
    EXPECT_EQ(Count(WM_COMMAND, kEdit, EN_CHANGE), 1);
    SetDlgItemTextW(d, kEdit, L"abcdef");  // changed: reported once, not twice
    EXPECT_EQ(Count(WM_COMMAND, kEdit, EN_CHANGE), 2);
    EXPECT_EQ(Log.back().lParam, reinterpret_cast<LPARAM>(GetDlgItem(d, kEdit)));

    EXPECT_EQ(GetDlgItemTextW(d, kEdit, 4), L"abc");
    EXPECT_EQ(GetDlgItemTextW(d, kEdit, 1), L"");

    auto* number = Widget<QLineEdit>(d, kNumber);
    QTest::keyClicks(number, "1a2-3");
    EXPECT_EQ(GetDlgItemTextW(d, kNumber), L"123");
    // Text the program put there may hold other characters; the user can still
    // delete them, but adds nothing but digits.
    SetDlgItemTextW(d, kNumber, L"-12");
    number->setCursorPosition(3);
    QTest::keyClicks(number, "x5");
    EXPECT_EQ(GetDlgItemTextW(d, kNumber), L"-125");
    number->setCursorPosition(1);
    QTest::keyClick(number, Qt::Key_Backspace);
    EXPECT_EQ(GetDlgItemTextW(d, kNumber), L"125");
  });
}

TEST_F(PlatformGui, EscAndCloseBoxAskTheProcedureAndNothingElseCloses) {
  INT_PTR result = RunDialog(kTestDialog.id, [](HWND d) {
    QWidget* box = WidgetOf(d);
    Log.clear();
    QTest::keyClick(Widget(d, kEdit), Qt::Key_Escape);
    EXPECT_EQ(Count(WM_COMMAND, IDCANCEL), 1);
    EXPECT_TRUE(box->isVisible());

    Log.clear();
    box->close();
    EXPECT_EQ(Count(WM_CLOSE), 1);
    EXPECT_EQ(Count(WM_COMMAND, IDCANCEL), 1);
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(IsWindow(d));

    // A procedure that ends the dialog on cancel closes it.
    Hook = [](HWND dialog, unsigned m, WPARAM w, LPARAM) -> INT_PTR {
      if (m == WM_COMMAND && LOWORD(w) == IDCANCEL) EndDialog(dialog, IDCANCEL);
      return 0;
    };
    QTest::keyClick(Widget(d, kEdit), Qt::Key_Escape);
  });
  EXPECT_EQ(result, IDCANCEL);
}

TEST_F(PlatformGui, EnterPressesTheDefaultButtonOnly) {
  RunDialog(kTestDialog.id, [](HWND d) {
    Log.clear();
    QTest::keyClick(Widget(d, kEdit), Qt::Key_Return);
    EXPECT_EQ(Count(WM_COMMAND, IDOK, BN_CLICKED), 1);
    EXPECT_EQ(Count(WM_COMMAND), 1);
    // A focused push button is the one Enter presses.
    Log.clear();
    QTest::keyClick(Widget(d, IDCANCEL), Qt::Key_Return);
    EXPECT_EQ(Count(WM_COMMAND, IDCANCEL, BN_CLICKED), 1);
    EXPECT_EQ(Count(WM_COMMAND, IDOK), 0);
    Log.clear();
    QTest::mouseClick(Widget(d, IDCANCEL), Qt::LeftButton);
    EXPECT_EQ(Count(WM_COMMAND, IDCANCEL, BN_CLICKED), 1);
  });
  RunDialog(kNoDefaultDialog.id, [](HWND d) {
    Log.clear();
    QTest::keyClick(Widget(d, kEdit), Qt::Key_Return);
    QTest::keyClick(Widget(d, kEdit), Qt::Key_Enter);
    EXPECT_EQ(Count(WM_COMMAND), 0);
  });
}

TEST_F(PlatformGui, RadioButtonsAreOneChoiceAndProgramChecksRaiseNothing) {
  RunDialog(kTestDialog.id, [](HWND d) {
    auto* a = Widget<QRadioButton>(d, kRadioA);
    auto* b = Widget<QRadioButton>(d, kRadioB);
    Log.clear();
    QTest::mouseClick(a, Qt::LeftButton, {}, QPoint(6, a->height() / 2));
    EXPECT_EQ(IsDlgButtonChecked(d, kRadioA), BST_CHECKED);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    EXPECT_EQ(IsDlgButtonChecked(d, kRadioB), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(d, kRadioA), BST_UNCHECKED);
    EXPECT_EQ(Count(WM_COMMAND, kRadioA, BN_CLICKED), 1);
    EXPECT_EQ(Count(WM_COMMAND, kRadioB, BN_CLICKED), 1);

    Log.clear();
    CheckDlgButton(d, kRadioA, BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(d, kRadioB), BST_UNCHECKED);
    CheckDlgButton(d, kRadioA, BST_UNCHECKED);   // the program may clear the choice
    EXPECT_EQ(IsDlgButtonChecked(d, kRadioA), BST_UNCHECKED);
    CheckDlgButton(d, kCheck, BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(d, kCheck), BST_CHECKED);
    EXPECT_EQ(Count(WM_COMMAND), 0);

    auto* check = Widget(d, kCheck);
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(6, check->height() / 2));
    EXPECT_EQ(IsDlgButtonChecked(d, kCheck), BST_UNCHECKED);
    EXPECT_EQ(Count(WM_COMMAND, kCheck, BN_CLICKED), 1);
  });
}

TEST_F(PlatformGui, DropDownListReportsOnlyTheUsersPicks) {
  RunDialog(kTestDialog.id, [](HWND d) {
    for (const wchar_t* s : {L"一", L"二", L"三"}) ComboAddString(d, kCombo, s);
    EXPECT_EQ(ComboGetCount(d, kCombo), 3);
    EXPECT_EQ(ComboGetCurSel(d, kCombo), -1);
    EXPECT_EQ(ComboGetLBText(d, kCombo, 2), L"三");
    Log.clear();
    EXPECT_EQ(ComboSetCurSel(d, kCombo, 1), 1);
    EXPECT_EQ(GetDlgItemTextW(d, kCombo), L"二");
    EXPECT_EQ(ComboSetCurSel(d, kCombo, -1), -1);
    EXPECT_EQ(ComboGetCurSel(d, kCombo), -1);
    EXPECT_EQ(Count(WM_COMMAND), 0);

    auto* combo = Widget<QComboBox>(d, kCombo);
    ComboSetCurSel(d, kCombo, 0);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(ComboGetCurSel(d, kCombo), 1);
    EXPECT_EQ(Count(WM_COMMAND, kCombo, CBN_SELENDOK), 1);
    // Confirming the same item again in the open list is reported too.
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(ComboGetCurSel(d, kCombo), 1);
    EXPECT_EQ(Count(WM_COMMAND, kCombo, CBN_SELENDOK), 2);
  });
}

TEST_F(PlatformGui, OwnerDrawnListMeasuresDrawsAndReportsUserSelection) {
  RunDialog(kTestDialog.id, [](HWND d) {
    EXPECT_EQ(ListGetItemHeight(d, kList), 40);
    EXPECT_EQ(ListInsertString(d, kList, -1, L"甲"), 0);
    EXPECT_EQ(ListInsertString(d, kList, -1, L"丙"), 1);
    EXPECT_EQ(ListInsertString(d, kList, 1, L"乙"), 1);
    EXPECT_EQ(ListGetCount(d, kList), 3);
    EXPECT_EQ(ListGetText(d, kList, 1), L"乙");
    Log.clear();
    EXPECT_EQ(ListSetCurSel(d, kList, 2), 2);
    EXPECT_EQ(ListGetCurSel(d, kList), 2);
    EXPECT_EQ(Count(WM_COMMAND), 0);

    auto* list = Widget<QListWidget>(d, kList);
    EXPECT_EQ(list->visualItemRect(list->item(0)).height(), 40);
    // The procedure paints each item: red with an etched edge, its text on top.
    int textHeight = 0;
    Hook = [&textHeight](HWND, unsigned m, WPARAM, LPARAM l) -> INT_PTR {
      if (m != WM_DRAWITEM) return 0;
      auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(l);
      RECT r = item->rcItem;
      FillRect(item->hDC, &r, RGB(255, 0, 0));
      DrawEdge(item->hDC, &r, EDGE_ETCHED, BF_RECT);
      InflateRect(&r, -8, -8);
      SetBkMode(item->hDC, TRANSPARENT);
      SetTextColor(item->hDC, RGB(0, 0, 255));
      textHeight = DrawTextW(item->hDC, L"项", &r, DT_CENTER | DT_BOTTOM | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX);
      return 1;
    };
    QImage image = list->viewport()->grab().toImage();
    Hook = nullptr;
    bool selectedDrawn = false;
    for (const Message& m : Log)
      if (m.message == WM_DRAWITEM && m.itemId == 2) selectedDrawn = (m.itemState & ODS_SELECTED) != 0;
    EXPECT_TRUE(selectedDrawn);
    EXPECT_GT(textHeight, 0);
    QRect first = list->visualItemRect(list->item(2));   // scrolled into view when selected
    int right = list->viewport()->width() - 1;
    EXPECT_EQ(image.pixel(first.left() + 4, first.top() + 4), QColor(255, 0, 0).rgb());
    EXPECT_EQ(image.pixel(first.left(), first.top() + 4), QApplication::palette().color(QPalette::Dark).rgb());
    EXPECT_EQ(image.pixel(right, first.top() + 4), QApplication::palette().color(QPalette::Light).rgb());
    bool blueText = false;
    for (int x = first.left(); x <= first.right(); ++x)
      for (int y = first.top(); y <= first.bottom(); ++y)
        if (image.pixelColor(x, y).blue() > 200 && image.pixelColor(x, y).red() < 100) blueText = true;
    EXPECT_TRUE(blueText);

    Log.clear();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(ListGetCurSel(d, kList), 0);
    EXPECT_EQ(Count(WM_COMMAND, kList, LBN_SELCHANGE), 1);
  });
}

TEST_F(PlatformGui, LinkClickSendsNmClickWithItsId) {
  RunDialog(kTestDialog.id, [](HWND d) {
    auto* link = Widget<QLabel>(d, kLink);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(GetWindowTextW(GetDlgItem(d, kLink)), L"<a>常见问题解答</a>");
    Log.clear();
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(4, link->fontMetrics().height() / 2));
    ASSERT_EQ(Count(WM_NOTIFY), 1);
    EXPECT_EQ(Log.back().notifyCode, NM_CLICK);
    EXPECT_EQ(Log.back().notifyId, static_cast<UINT_PTR>(kLink));
    EXPECT_EQ(Log.back().wParam, static_cast<WPARAM>(kLink));
    link->setFocus();
    QTest::keyClick(link, Qt::Key_Return);
    ASSERT_EQ(Count(WM_NOTIFY), 2);
    EXPECT_EQ(Log.back().notifyCode, NM_RETURN);
  });
}

TEST_F(PlatformGui, AControlAddedLaterIsOneOfTheDialogs) {
  RunDialog(kHostDialog.id, [](HWND d) {
    const ControlTemplate row{4711, ControlKind::SysLink, L"<a>实时预览</a>", 100, 7, 40, 10, CS_TABSTOP};
    HWND added = CreateDialogControl(d, row);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(GetDlgItem(d, 4711), added);
    EXPECT_EQ(GetParent(added), d);
    EXPECT_TRUE(IsWindowVisible(added));
    RECT r;
    GetWindowRect(added, &r);
    RECT host;
    GetWindowRect(GetDlgItem(d, kPlainButton), &host);
    EXPECT_EQ(r.left - host.left, MapDialogUnitsX(d, 93));   // placed in dialog units
    auto* link = Widget<QLabel>(d, 4711);
    ASSERT_NE(link, nullptr);
    Log.clear();
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(4, link->fontMetrics().height() / 2));
    ASSERT_EQ(Count(WM_NOTIFY), 1);
    EXPECT_EQ(Log.back().notifyCode, NM_CLICK);
    EXPECT_EQ(Log.back().notifyId, 4711u);
    EXPECT_EQ(CreateDialogControl(nullptr, row), nullptr);
  });
}

// A key pressed where the focus is.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* focus = QApplication::focusWidget();
  if (!focus) focus = WidgetOf(GetFocus());
  ASSERT_NE(focus, nullptr);
  QTest::keyClick(focus, key, modifiers);
}

// A link is one tab stop, as on Windows: one Tab reaches it, the next moves on, and
// Enter on it still reports NM_RETURN.
TEST_F(PlatformGui, OneTabPassesALink) {
  RunDialog(kTestDialog.id, [](HWND d) {
    HWND list = GetDlgItem(d, kList), link = GetDlgItem(d, kLink), ok = GetDlgItem(d, IDOK);
    SetFocus(list);
    ASSERT_EQ(GetFocus(), list);
    Press(Qt::Key_Tab);
    EXPECT_EQ(GetFocus(), link);
    Log.clear();
    Press(Qt::Key_Return);
    ASSERT_EQ(Count(WM_NOTIFY), 1);
    EXPECT_EQ(Log.back().notifyCode, NM_RETURN);
    EXPECT_EQ(Log.back().notifyId, static_cast<UINT_PTR>(kLink));
    EXPECT_EQ(Count(WM_COMMAND), 0);   // the default button stays unpressed
    Press(Qt::Key_Tab);
    EXPECT_EQ(GetFocus(), ok);
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(GetFocus(), link);
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(GetFocus(), list);
    // A disabled link is no tab stop.
    EnableWindow(link, false);
    Press(Qt::Key_Tab);
    EXPECT_EQ(GetFocus(), ok);
  });
}

// How many pixels of an image are link blue, and how many a grey darker than the
// background.
struct InkCount {
  int blue = 0, grey = 0;
};
InkCount CountInk(const QImage& image) {
  InkCount ink;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      QColor c = image.pixelColor(x, y);
      if (c.blue() > c.red() + 60 && c.blue() > c.green() + 40) ++ink.blue;
      else if (std::abs(c.red() - c.blue()) < 12 && std::abs(c.red() - c.green()) < 12 && c.red() < 215) ++ink.grey;
    }
  return ink;
}

TEST_F(PlatformGui, DisabledLinkIsGreyAndDeaf) {
  RunDialog(kTestDialog.id, [](HWND d) {
    auto* link = Widget<QLabel>(d, kLink);
    ASSERT_NE(link, nullptr);
    InkCount enabled = CountInk(link->grab().toImage());
    EXPECT_GT(enabled.blue, 10);
    EnableWindow(GetDlgItem(d, kLink), false);
    InkCount disabled = CountInk(link->grab().toImage());
    EXPECT_EQ(disabled.blue, 0);
    EXPECT_GT(disabled.grey, 10);
    // The program's text stays as it set it, and a click reaches no one.
    EXPECT_EQ(GetWindowTextW(GetDlgItem(d, kLink)), L"<a>常见问题解答</a>");
    Log.clear();
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(4, link->fontMetrics().height() / 2));
    EXPECT_EQ(Count(WM_NOTIFY), 0);
    // Enabled again, it is blue again, also after a new text.
    EnableWindow(GetDlgItem(d, kLink), true);
    SetDlgItemTextW(d, kLink, L"<a>掩码</a>");
    EXPECT_GT(CountInk(link->grab().toImage()).blue, 10);
    EnableWindow(GetDlgItem(d, kLink), false);
    SetDlgItemTextW(d, kLink, L"<a>常见问题解答</a>");
    EXPECT_EQ(CountInk(link->grab().toImage()).blue, 0);
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(4, link->fontMetrics().height() / 2));
    EXPECT_EQ(Count(WM_NOTIFY), 0);
  });
}

TEST_F(PlatformGui, TimersDeliverToTheirWindowUntilKilled) {
  RunDialog(kTestDialog.id, [](HWND d) {
    EXPECT_NE(SetTimer(d, 5, 3000), 0u);
    EXPECT_TRUE(IsTimerSet(d, 5));
    EXPECT_EQ(TimerInterval(d, 5), 3000);
    Log.clear();
    EXPECT_TRUE(FireTimer(d, 5));
    ASSERT_EQ(Count(WM_TIMER), 1);
    EXPECT_EQ(Log.back().wParam, 5u);
    SetTimer(d, 5, 1000);   // restarting keeps one timer with the new interval
    EXPECT_EQ(TimerInterval(d, 5), 1000);
    EXPECT_TRUE(KillTimer(d, 5));
    EXPECT_FALSE(IsTimerSet(d, 5));
    EXPECT_FALSE(FireTimer(d, 5));
    EXPECT_EQ(TimerInterval(d, 5), -1);
    EXPECT_EQ(Count(WM_TIMER), 1);
  });
}

TEST_F(PlatformGui, ModalScriptAnswersInOrderAndLogsEveryRequest) {
  RunDialog(kTestDialog.id, [](HWND d) {
    ModalScript script;
    ScopedModalScript guard(script);
    script.Ok();
    script.Cancel();
    // A question asked while the edit reports a change still works.
    int answer = 0;
    Hook = [&answer](HWND dialog, unsigned m, WPARAM w, LPARAM) -> INT_PTR {
      if (m == WM_COMMAND && LOWORD(w) == kEdit && HIWORD(w) == EN_CHANGE)
        answer = MessageBoxW(dialog, L"继续？", L"皮肤制作工具", MB_OKCANCEL | MB_ICONQUESTION);
      return 0;
    };
    QTest::keyClick(Widget(d, kEdit), Qt::Key_A);
    EXPECT_EQ(answer, IDOK);
    QTest::keyClick(Widget(d, kEdit), Qt::Key_B);
    EXPECT_EQ(answer, IDCANCEL);
    Hook = nullptr;
    EXPECT_EQ(MessageBoxW(nullptr, L"没有回答", L"x", MB_OK), IDCANCEL);
    ModalRequest reveal;
    reveal.kind = ModalKind::Reveal;
    reveal.initialPath = L"/tmp/a.png";
    EXPECT_EQ(RunModal(reveal).button, IDOK);

    ASSERT_EQ(script.asked.size(), 4u);
    EXPECT_EQ(script.asked[0].owner, d);
    EXPECT_EQ(script.asked[0].text, L"继续？");
    EXPECT_EQ(script.asked[0].caption, L"皮肤制作工具");
    EXPECT_EQ(script.asked[0].type, MB_OKCANCEL | MB_ICONQUESTION);
    EXPECT_EQ(script.unexpected, 1);
    EXPECT_EQ(script.asked[3].kind, ModalKind::Reveal);
  });
}

// The real dialogs behind the seam, answered here by "a person" clicking them.
template <typename Dialog>
void AnswerNextModal(const std::function<void(Dialog*)>& answer) {
  QTimer::singleShot(0, [answer] {
    auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    if (dialog) answer(dialog);
    EXPECT_NE(dialog, nullptr);
    // Whatever happened, the modal must not stay open.
    if (QWidget* still = QApplication::activeModalWidget(); still && still == dialog)
      static_cast<QDialog*>(still)->reject();
  });
}

TEST_F(PlatformGui, RealDialogsShowTheRequestAndReportTheAnswer) {
  AnswerNextModal<QMessageBox>([](QMessageBox* box) {
    EXPECT_EQ(box->windowTitle(), QStringLiteral("皮肤制作工具"));
    EXPECT_EQ(box->text(), QStringLiteral("<b>继续</b>？"));   // plain text, as given
    EXPECT_EQ(box->icon(), QMessageBox::Question);
    ASSERT_EQ(box->buttons().size(), 2);
    for (QAbstractButton* b : box->buttons())
      if (b->text() == QStringLiteral("取消")) b->click();
  });
  EXPECT_EQ(MessageBoxW(nullptr, L"<b>继续</b>？", L"皮肤制作工具", MB_OKCANCEL | MB_ICONQUESTION), IDCANCEL);

  AnswerNextModal<QMessageBox>([](QMessageBox* box) {
    EXPECT_EQ(box->buttons().size(), 1);
    QTest::keyClick(box, Qt::Key_Escape);   // Esc on a box with OK alone answers OK
  });
  EXPECT_EQ(MessageBoxW(nullptr, L"完成", L"皮肤制作工具", MB_OK | MB_ICONWARNING | MB_TOPMOST), IDOK);

  // OK with a text of its own still answers OK.
  AnswerNextModal<QMessageBox>([](QMessageBox* box) {
    QStringList texts;
    for (QAbstractButton* b : box->buttons()) texts << b->text();
    texts.sort();
    EXPECT_EQ(texts, QStringList({QStringLiteral("仍然打包"), QStringLiteral("取消")}));
    for (QAbstractButton* b : box->buttons())
      if (b->text() == QStringLiteral("仍然打包")) b->click();
  });
  EXPECT_EQ(MessageBoxW(nullptr, L"仍要打包吗？", L"皮肤制作工具", MB_OKCANCEL, {}, L"仍然打包"), IDOK);

  AnswerNextModal<QColorDialog>([](QColorDialog* dialog) {
    EXPECT_EQ(dialog->currentColor(), QColor(10, 20, 30));
    dialog->setCurrentColor(QColor(1, 2, 3));
    dialog->accept();
  });
  ModalRequest color;
  color.kind = ModalKind::ChooseColor;
  color.color = RGB(10, 20, 30);
  ModalAnswer picked = RunModal(color);
  EXPECT_EQ(picked.button, IDOK);
  EXPECT_EQ(picked.color, RGB(1, 2, 3));

  AnswerNextModal<QFileDialog>([](QFileDialog* dialog) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("选择图片文件"));
    EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("*.PNG (*.png)")});
    EXPECT_EQ(dialog->directory().absolutePath(), QStringLiteral("/tmp"));
    dialog->reject();
  });
  ModalRequest open;
  open.kind = ModalKind::OpenFile;
  open.caption = L"选择图片文件";
  open.filter = {{L"*.PNG", L"*.png"}};
  open.initialPath = L"/tmp";
  EXPECT_EQ(RunModal(open).button, IDCANCEL);
}

// What Qt itself shows is in Chinese too: an edit's context menu, the colour chooser.
TEST_F(PlatformGui, QtsOwnTextsAreChinese) {
  RunDialog(kTestDialog.id, [](HWND d) {
    auto* edit = Widget<QLineEdit>(d, kEdit);
    std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
    QString texts;
    for (QAction* action : menu->actions()) texts += action->text() + QLatin1Char('|');
    EXPECT_TRUE(texts.contains(QStringLiteral("复制"))) << texts.toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("粘贴"))) << texts.toStdString();
  });
  AnswerNextModal<QColorDialog>([](QColorDialog* dialog) {
    QStringList buttons;
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) buttons << button->text();
    EXPECT_TRUE(buttons.contains(QStringLiteral("取消"))) << buttons.join(QLatin1Char('|')).toStdString();
    dialog->reject();
  });
  ModalRequest color;
  color.kind = ModalKind::ChooseColor;
  RunModal(color);
}

TEST_F(PlatformGui, DialogUnitsFollowTheDialogFont) {
  RunDialog(kTestDialog.id, [](HWND d) {
    int baseX = MapDialogUnitsX(d, 4), baseY = MapDialogUnitsY(d, 8);
    EXPECT_GE(baseX, 4);
    EXPECT_LE(baseX, 12);
    EXPECT_GE(baseY, 10);
    EXPECT_LE(baseY, 24);
    QWidget* ok = Widget(d, IDOK);
    EXPECT_EQ(ok->geometry(), QRect(MapDialogUnitsX(d, 90), MapDialogUnitsY(d, 128), MapDialogUnitsX(d, 50),
                                    MapDialogUnitsY(d, 14)));
    RECT client;
    GetClientRect(d, &client);
    EXPECT_EQ(client.right, MapDialogUnitsX(d, 200));
    EXPECT_EQ(client.bottom, MapDialogUnitsY(d, 150));
  });
}

TEST_F(PlatformGui, TabRunsThroughTheDialogAndIntoItsPage) {
  RunDialog(kHostDialog.id, [](HWND d) {
    HWND page = CreateDialogParamW(kPage.id, d, TestProc);
    ASSERT_NE(page, nullptr);
    ShowWindow(page, SW_SHOW);
    HWND order[] = {GetDlgItem(d, kPlainButton), GetDlgItem(page, kEdit), GetDlgItem(page, kNumber),
                    GetDlgItem(d, kPlainButton)};
    SetFocus(order[0]);
    for (int i = 0; i < 3; ++i) {
      ASSERT_EQ(GetFocus(), order[i]) << i;
      QTest::keyClick(WidgetOf(order[i]), Qt::Key_Tab);
    }
    EXPECT_EQ(GetFocus(), order[3]);
  });
}

TEST_F(PlatformGui, AcceleratorsReachTheDialogBeforeTheFocusedControl) {
  RunDialog(kHostDialog.id, [](HWND d) {
    HWND page = CreateDialogParamW(kPage.id, d, TestProc);
    ASSERT_NE(page, nullptr);
    ShowWindow(page, SW_SHOW);
    // Two parts of the program add keys of their own; a key added again takes the new command.
    const std::vector<ACCEL> table = {{FVIRTKEY | FCONTROL, 'Z', 7000}, {FVIRTKEY | FCONTROL | FSHIFT, 'Z', 7002}};
    const std::vector<ACCEL> more = {{FVIRTKEY, VK_F5, 7003}, {FVIRTKEY | FCONTROL, 'Z', 7001}};
    ASSERT_TRUE(AddWindowAccelerators(d, table));
    ASSERT_TRUE(AddWindowAccelerators(d, more));
    auto* edit = Widget<QLineEdit>(page, kEdit);
    QTest::keyClicks(edit, "ab");
    Log.clear();
    // From an edit inside a page: the dialog hears the command, the edit does not undo.
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(edit, Qt::Key_F5);
    QTest::keyClick(Widget(d, kPlainButton), Qt::Key_F5);
    EXPECT_EQ(Count(WM_COMMAND, 7001, 1), 1);
    EXPECT_EQ(Count(WM_COMMAND, 7000), 0);
    EXPECT_EQ(Count(WM_COMMAND, 7002, 1), 1);
    EXPECT_EQ(Count(WM_COMMAND, 7003, 1), 2);
    for (const Message& m : Log) {
      if (m.message == WM_COMMAND) { EXPECT_EQ(m.dialog, d); }
    }
    EXPECT_EQ(GetDlgItemTextW(page, kEdit), L"ab");
    // Other modifiers and other keys pass on to the control.
    Log.clear();
    QTest::keyClick(edit, Qt::Key_Z, Qt::AltModifier);
    QTest::keyClick(edit, Qt::Key_Z);
    EXPECT_EQ(Count(WM_COMMAND), Count(WM_COMMAND, kEdit, EN_CHANGE));
    EXPECT_EQ(GetDlgItemTextW(page, kEdit).substr(0, 2), L"ab");
    EXPECT_EQ(GetDlgItemTextW(page, kEdit).back(), L'z');
    EXPECT_FALSE(AddWindowAccelerators(nullptr, table));
  });
}

// ---- the program's own dialog tables, built by the layer --------------------------
// Each is built with the test procedure (the layer's behaviour does not depend on
// what the procedure does); pages sit in the main window's table, as in the program.

const int kTopLevelDialogs[] = {IDD_OPEN_THEME, IDD_START, IDD_NEW_THEME, IDD_PACK, IDD_MAIN_WINDOW};
const int kPages[] = {IDD_GLOBAL_PAGE,     IDD_NEWTAB_PAGE,   IDD_TOOLBAR_PAGE,
                      IDD_ADDRESSBAR_PAGE, IDD_TABSTRIP_PAGE, IDD_THEMEINFO_PAGE};

bool Clickable(ControlKind kind) {
  return kind != ControlKind::Static && kind != ControlKind::GroupBox;
}

// The dialog's controls that take the focus from Tab, in template order.
std::vector<HWND> TabStops(HWND dialog, const DialogTemplate& t) {
  std::vector<HWND> stops;
  for (const ControlTemplate& row : t.controls) {
    if (!(row.style & CS_TABSTOP) || (row.style & (CS_HIDDEN | CS_DISABLED))) continue;
    HWND c = GetDlgItem(dialog, row.id);
    if (c) stops.push_back(c);
  }
  return stops;
}

class RealDialogs : public PlatformGui {
 protected:
  void TearDown() override {
    for (HWND w : made) DestroyWindow(w);
    PlatformGui::TearDown();
  }
  HWND TopLevel(int id) {
    HWND d = CreateDialogParamW(id, nullptr, TestProc);
    if (d) {
      made.push_back(d);
      ShowWindow(d, SW_SHOW);
      SetForegroundWindow(d);
      QApplication::processEvents();
    }
    return d;
  }
  // A page in the main window's table, sized to its whole template so that every
  // control lies inside its client area.
  HWND Page(int id) {
    HWND host = TopLevel(IDD_MAIN_WINDOW);
    HWND page = host ? CreateDialogParamW(id, host, TestProc) : nullptr;
    if (!page) return nullptr;
    const DialogTemplate* t = FindDialogTemplate(id);
    int bar = (t->style & DS_VSCROLL) ? QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    MoveWindow(page, 0, 0, MapDialogUnitsX(page, t->cx) + bar, MapDialogUnitsY(page, t->cy), true);
    ShowWindow(page, SW_SHOW);
    return page;
  }
  std::vector<HWND> made;
};

// A click lands on the control under the pointer, whatever group box or text of the
// table was created after it and covers the same place.
TEST_F(RealDialogs, EveryControlTakesTheClicksOnIt) {
  std::vector<int> ids(std::begin(kTopLevelDialogs), std::end(kTopLevelDialogs));
  ids.insert(ids.end(), std::begin(kPages), std::end(kPages));
  for (int id : ids) {
    const DialogTemplate* t = FindDialogTemplate(id);
    ASSERT_NE(t, nullptr) << id;
    HWND d = (t->style & DS_CHILD) ? Page(id) : TopLevel(id);
    ASSERT_NE(d, nullptr) << id;
    QWidget* client = ClientWidgetOf(d);
    for (const ControlTemplate& row : t->controls) {
      if (!Clickable(row.kind) || (row.style & CS_HIDDEN)) continue;
      QWidget* control = WidgetOf(GetDlgItem(d, row.id));
      ASSERT_NE(control, nullptr) << id << "/" << row.id;
      for (QPoint at : {QPoint(3, control->height() / 2), QPoint(control->width() / 2, control->height() / 2)}) {
        QWidget* hit = client->childAt(control->mapTo(client, at));
        EXPECT_TRUE(hit == control || control->isAncestorOf(hit))
            << "dialog " << id << ", control " << row.id << " at " << at.x() << "," << at.y() << ": "
            << (hit ? hit->metaObject()->className() : "nothing");
      }
    }
  }
}

// A person clicks into an edit that lies inside a group box of the Global page: the
// edit takes the focus and the typing.
TEST_F(RealDialogs, ClickIntoAnEditInsideAGroupBox) {
  HWND page = Page(IDD_GLOBAL_PAGE);
  ASSERT_NE(page, nullptr);
  auto* edit = Widget<QLineEdit>(page, IDC_GLOBAL_FRAME_IMAGE);
  ASSERT_NE(edit, nullptr);
  QWidget* top = edit->window();
  QWindow* window = top->windowHandle();
  ASSERT_NE(window, nullptr);
  QTest::mouseClick(window, Qt::LeftButton, {}, edit->mapTo(top, QPoint(10, edit->height() / 2)));
  EXPECT_EQ(GetFocus(), GetDlgItem(page, IDC_GLOBAL_FRAME_IMAGE));
  Log.clear();
  QTest::keyClicks(edit, "ab");
  EXPECT_EQ(Count(WM_COMMAND, IDC_GLOBAL_FRAME_IMAGE, EN_CHANGE), 2);
}

// Tab visits the tab stops in the order of the table, and from the last comes back
// to the first; Shift+Tab walks back.
TEST_F(RealDialogs, TabFollowsTheTableOrder) {
  for (int id : kTopLevelDialogs) {
    if (id == IDD_MAIN_WINDOW) continue;   // its order runs through the page (below)
    const DialogTemplate* t = FindDialogTemplate(id);
    HWND d = TopLevel(id);
    ASSERT_NE(d, nullptr) << id;
    std::vector<HWND> stops = TabStops(d, *t);
    ASSERT_GE(stops.size(), 2u) << id;
    SetFocus(stops[0]);
    for (size_t i = 1; i <= stops.size(); ++i) {
      Press(Qt::Key_Tab);
      EXPECT_EQ(GetFocus(), stops[i % stops.size()]) << "dialog " << id << ", stop " << i;
    }
    for (size_t i = stops.size(); i-- > 0;) {
      Press(Qt::Key_Backtab, Qt::ShiftModifier);
      EXPECT_EQ(GetFocus(), stops[i]) << "dialog " << id << ", back to stop " << i;
    }
    DestroyWindow(d);
    made.pop_back();
  }
  for (int id : kPages) {
    const DialogTemplate* t = FindDialogTemplate(id);
    HWND page = Page(id);
    ASSERT_NE(page, nullptr) << id;
    std::vector<HWND> stops = TabStops(page, *t);
    ASSERT_GE(stops.size(), 2u) << id;
    SetFocus(stops[0]);
    for (size_t i = 1; i < stops.size(); ++i) {
      Press(Qt::Key_Tab);
      EXPECT_EQ(GetFocus(), stops[i]) << "page " << id << ", stop " << i;
    }
  }
}

// Enter presses the declared default button of the program's dialogs and nothing in
// a dialog without one; Esc asks the top-level dialog's procedure, even from a page.
TEST_F(RealDialogs, EnterAndEscOnTheProgramsDialogs) {
  struct Case {
    int dialog, field, pressed;   // pressed: the id Enter reports, 0 for none
  };
  for (Case c : {Case{IDD_START, IDC_START_OPEN, IDC_START_NEXT}, Case{IDD_NEW_THEME, IDC_THEME_NAME, IDC_NEW_THEME_OK},
                 Case{IDD_PACK, IDC_THEME_NAME, IDOK}, Case{IDD_OPEN_THEME, IDC_OPEN_THEME_FOLDER, 0}}) {
    HWND d = TopLevel(c.dialog);
    ASSERT_NE(d, nullptr) << c.dialog;
    SetFocus(GetDlgItem(d, c.field));
    Log.clear();
    Press(Qt::Key_Return);
    if (c.pressed) {
      EXPECT_EQ(Count(WM_COMMAND, c.pressed, BN_CLICKED), 1) << c.dialog;
      EXPECT_EQ(Count(WM_COMMAND), 1) << c.dialog;
    } else {
      EXPECT_EQ(Count(WM_COMMAND), 0) << c.dialog;
    }
    Log.clear();
    Press(Qt::Key_Escape);
    EXPECT_EQ(Count(WM_COMMAND, IDCANCEL), 1) << c.dialog;
    EXPECT_TRUE(IsWindowVisible(d)) << c.dialog;
  }
  HWND page = Page(IDD_THEMEINFO_PAGE);
  ASSERT_NE(page, nullptr);
  HWND main = GetParent(page);
  SetFocus(GetDlgItem(page, IDC_THEME_NAME));
  Log.clear();
  Press(Qt::Key_Return);
  EXPECT_EQ(Count(WM_COMMAND), 0);
  Press(Qt::Key_Escape);
  ASSERT_EQ(Count(WM_COMMAND, IDCANCEL), 1);
  EXPECT_EQ(Log.back().dialog, main);
}

// What a person reads is all there: every text of a table fits the control that shows
// it, a label on no more lines than its height holds, a link on one line from its top.
TEST_F(RealDialogs, EveryTextFitsItsControl) {
  std::vector<int> ids(std::begin(kTopLevelDialogs), std::end(kTopLevelDialogs));
  ids.insert(ids.end(), std::begin(kPages), std::end(kPages));
  QStyle* style = QApplication::style();
  for (int id : ids) {
    const DialogTemplate* t = FindDialogTemplate(id);
    HWND d = (t->style & DS_CHILD) ? Page(id) : TopLevel(id);
    ASSERT_NE(d, nullptr) << id;
    // The client's children run from the bottom of the stack to the top: the table
    // backwards.
    std::vector<QWidget*> widgets;
    for (QWidget* child : ClientWidgetOf(d)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (HandleOf(child)) widgets.insert(widgets.begin(), child);
    ASSERT_EQ(widgets.size(), t->controls.size()) << id;
    for (size_t i = 0; i < widgets.size(); ++i) {
      const ControlTemplate& row = t->controls[i];
      QWidget* w = widgets[i];
      if (!row.text || !*row.text) continue;
      QString text = QString::fromStdWString(row.text);
      ASSERT_EQ(QString::fromStdWString(GetWindowTextW(HandleOf(w))), text) << id << "/" << i;
      text.remove(QRegularExpression(QStringLiteral("</?a[^>]*>")));
      QFontMetrics metrics(w->font());
      int room = w->width();
      switch (row.kind) {
        case ControlKind::Static: {
          // Laid out alone with room below, its ink ends within the label's height: no
          // line wrapped out of sight, no foot of a character cut off.
          auto* label = qobject_cast<QLabel*>(w);
          ASSERT_NE(label, nullptr);
          QLabel probe;
          probe.setFont(label->font());
          probe.setAlignment(label->alignment());
          probe.setWordWrap(label->wordWrap());
          probe.setText(label->text());
          probe.resize(label->width(), label->height() + 40);
          QImage image = probe.grab().toImage();
          int lastInk = -1;
          for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
              if (qGray(image.pixel(x, y)) < 160) lastInk = y;
          EXPECT_LT(lastInk, label->height()) << "dialog " << id << ": " << text.toStdString();
          break;
        }
        case ControlKind::SysLink: {
          // One line, from the top of the control, as a link control draws it.
          EXPECT_LE(metrics.height(), w->height() + 1) << "dialog " << id << ": " << text.toStdString();
          QImage image = w->grab().toImage();
          int firstInk = image.height();
          for (int y = image.height() - 1; y >= 0; --y)
            for (int x = 0; x < image.width(); ++x)
              if (qGray(image.pixel(x, y)) < 160) firstInk = y;
          EXPECT_LE(firstInk, 3) << "dialog " << id << ": " << text.toStdString();
          break;
        }
        case ControlKind::CheckBox:
        case ControlKind::RadioButton:
          room -= style->pixelMetric(QStyle::PM_IndicatorWidth) + style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
          break;
        case ControlKind::GroupBox: room -= 14; break;
        default: break;
      }
      EXPECT_LE(metrics.horizontalAdvance(text), room) << "dialog " << id << ": " << text.toStdString();
    }
  }
}

// Top-level dialogs: a title bar with the close box alone, a fixed size, centred on
// the screen.
TEST_F(RealDialogs, FixedSizeCentredWithACloseBoxOnly) {
  for (int id : kTopLevelDialogs) {
    const DialogTemplate* t = FindDialogTemplate(id);
    HWND d = TopLevel(id);
    ASSERT_NE(d, nullptr) << id;
    QWidget* box = WidgetOf(d);
    Qt::WindowFlags flags = box->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowTitleHint) << id;
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint) << id;
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowContextHelpButtonHint)) << id;
    EXPECT_EQ(box->minimumSize(), box->maximumSize()) << id;
    EXPECT_EQ(box->size(), QSize(MapDialogUnitsX(d, t->cx), MapDialogUnitsY(d, t->cy))) << id;
    QPoint centre = box->frameGeometry().center();
    QPoint screen = box->screen()->availableGeometry().center();
    EXPECT_LE((centre - screen).manhattanLength(), 4) << id;
  }
}

// The start dialog: its two radio buttons are one choice, and its disabled notes are
// drawn grey beside the black button texts.
TEST_F(RealDialogs, StartDialogRadiosAndGreyNotes) {
  HWND d = TopLevel(IDD_START);
  ASSERT_NE(d, nullptr);
  auto* create = Widget<QRadioButton>(d, IDC_START_NEW);
  auto* modify = Widget<QRadioButton>(d, IDC_START_OPEN);
  CheckDlgButton(d, IDC_START_OPEN, BST_CHECKED);
  QTest::mouseClick(create, Qt::LeftButton, {}, QPoint(6, create->height() / 2));
  EXPECT_EQ(IsDlgButtonChecked(d, IDC_START_NEW), BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(d, IDC_START_OPEN), BST_UNCHECKED);
  QTest::mouseClick(modify, Qt::LeftButton, {}, QPoint(6, modify->height() / 2));
  EXPECT_EQ(IsDlgButtonChecked(d, IDC_START_NEW), BST_UNCHECKED);

  auto darkest = [](QWidget* w) {
    QImage image = w->grab().toImage();
    int least = 255;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) least = std::min(least, qGray(image.pixel(x, y)));
    return least;
  };
  QWidget* note = nullptr;
  for (QLabel* label : ClientWidgetOf(d)->findChildren<QLabel*>())
    if (label->text() == QStringLiteral("使用默认皮肤创建一款皮肤")) note = label;
  ASSERT_NE(note, nullptr);
  EXPECT_FALSE(note->isEnabled());
  EXPECT_LT(darkest(create), 80);
  EXPECT_GT(darkest(note), 120);
}

// ---- the program's main window with its pages ---------------------------------------

class MainWindowFocus : public PageFixture {
 protected:
  void SetUp() override {
    PageFixture::SetUp();
    UseTemplateTheme();
    Load();
  }
  // The page list drawn as it is on screen, and the colours of item `row`: its
  // background and the darkest ink of its text.
  struct ItemLook {
    QColor background, ink;
    QRect item, text;   // the item, and the bounds of its text's ink
  };
  ItemLook Look(int row) {
    auto* list = qobject_cast<QListWidget*>(WidgetOf(GetDlgItem(mainWindow, IDC_PAGE_LIST)));
    QImage image = list->viewport()->grab().toImage();
    QRect item = list->visualItemRect(list->item(row));
    ItemLook look;
    look.item = item;
    look.background = image.pixelColor(item.left() + 4, item.top() + 4);
    int best = 256 * 3;
    for (int y = item.top() + 3; y < item.bottom() - 2; ++y)
      for (int x = item.left() + 3; x < item.right() - 2; ++x) {
        QColor c = image.pixelColor(x, y);
        int sum = c.red() + c.green() + c.blue();
        if (sum < best) {
          best = sum;
          look.ink = c;
        }
        if (qGray(c.rgb()) < qGray(look.background.rgb()) - 60) look.text |= QRect(x, y, 1, 1);
      }
    return look;
  }
};

// Tab runs from the main window's last control into the shown page, through the page
// in its table order and back to the page list; the list shows where the focus is:
// its selected name black on white while it has the focus, blue on white while the
// page has it, the other names black on the button face.
TEST_F(MainWindowFocus, TabRunsIntoThePageAndTheListShowsWhereTheFocusIs) {
  OpenPage(5);
  SetForegroundWindow(mainWindow);
  QApplication::processEvents();
  HWND list = GetDlgItem(mainWindow, IDC_PAGE_LIST);
  std::vector<HWND> order = {GetDlgItem(mainWindow, IDC_FAQ_LINK)};
  for (int id : {IDC_THEMEINFO_PREVIEW, IDC_THEMEINFO_PREVIEW_PICK, IDC_THEME_NAME, IDC_THEME_VERSION,
                 IDC_THEMEINFO_AUTHOR})
    order.push_back(GetDlgItem(page, id));
  order.push_back(list);
  SetFocus(order[0]);
  for (size_t i = 1; i < order.size(); ++i) {
    QTest::keyClick(WidgetOf(GetFocus()), Qt::Key_Tab);
    EXPECT_EQ(GetFocus(), order[i]) << "stop " << i;
  }
  ASSERT_EQ(GetFocus(), list);
  ItemLook selected = Look(5), other = Look(1);
  EXPECT_EQ(selected.background, QColor(255, 255, 255));
  EXPECT_LT(selected.ink.red() + selected.ink.green(), 120);   // black, not blue
  EXPECT_LT(selected.ink.blue(), 100);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  EXPECT_EQ(other.background, QColor(GetRValue(face), GetGValue(face), GetBValue(face)));
  EXPECT_LT(other.ink.blue(), 100);
  // The names stand centred, on the bottom of the item less 8 pixels.
  for (const ItemLook& look : {selected, other}) {
    EXPECT_LE(std::abs(look.text.center().x() - look.item.center().x()), 2);
    EXPECT_NEAR(look.text.bottom(), look.item.bottom() - 8, 3);
  }

  QTest::keyClick(WidgetOf(GetFocus()), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(GetFocus(), GetDlgItem(page, IDC_THEMEINFO_AUTHOR));
  selected = Look(5);
  EXPECT_EQ(selected.background, QColor(255, 255, 255));
  EXPECT_GT(selected.ink.blue(), 200);
  EXPECT_LT(selected.ink.red(), 140);
}

// A page: a child dialog with a vertical scroll bar, in a host dialog.
class PlatformGuiPage : public PlatformGui {
 protected:
  void SetUp() override {
    PlatformGui::SetUp();
    host = CreateDialogParamW(kHostDialog.id, nullptr, TestProc);
    ASSERT_NE(host, nullptr);
    page = CreateDialogParamW(kPage.id, host, TestProc);
    ASSERT_NE(page, nullptr);
  }
  void TearDown() override {
    DestroyWindow(host);
    EXPECT_FALSE(IsWindow(page));
    PlatformGui::TearDown();
  }
  HWND host = nullptr, page = nullptr;
};

TEST_F(PlatformGuiPage, PageIsAHiddenChildWithItsOwnFont) {
  EXPECT_EQ(GetParent(page), host);
  EXPECT_FALSE(IsWindowVisible(page));
  // A Song face with 宋体's proportions: Latin half the em, Chinese one em (12 pixels
  // at 9 points and 96 dpi), so that a label sized for 宋体 holds its text.
  const QFont font = WidgetOf(GetDlgItem(page, kEdit))->font();
  QFontInfo info(font);
  EXPECT_TRUE(info.family().contains(QStringLiteral("UMing"))) << info.family().toStdString();
  QFontMetrics metrics(font);
  EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("LOGO")), 24);
  EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("右下角图片：")), 72);
  // 宋体 9 points keeps its own base units (6 by 12 pixels at 96 dpi), so pixel
  // constants chosen for it still fit.
  EXPECT_EQ(MapDialogUnitsX(page, 4), 6);
  EXPECT_EQ(MapDialogUnitsY(page, 8), 12);
  ShowWindow(host, SW_SHOW);
  ShowWindow(page, SW_SHOW);
  EXPECT_TRUE(IsWindowVisible(page));
  Log.clear();
  MoveWindow(page, 10, 20, 320, 160, true);
  ASSERT_EQ(Count(WM_SIZE), 1);
  RECT client;
  GetClientRect(page, &client);
  EXPECT_LT(client.right, 320);   // the scroll bar takes its share
  EXPECT_EQ(client.bottom, 160);
  EXPECT_EQ(Log.back().lParam, static_cast<LPARAM>((160 << 16) | client.right));
  MoveWindow(page, 10, 20, 320, 160, true);   // the same size again: no WM_SIZE
  EXPECT_EQ(Count(WM_SIZE), 1);
  RECT mapped = {0, 0, 1, 1};
  MapWindowPoints(page, host, &mapped);
  EXPECT_EQ(mapped.left, 10);
  EXPECT_EQ(mapped.top, 20);
}

TEST_F(PlatformGuiPage, ScrollWindowMovesTheControls) {
  QWidget* edit = WidgetOf(GetDlgItem(page, kEdit));
  QPoint before = edit->pos();
  ScrollWindow(page, 0, -30);   // hidden
  EXPECT_EQ(edit->pos(), before + QPoint(0, -30));
  ShowWindow(host, SW_SHOW);
  ShowWindow(page, SW_SHOW);
  ScrollWindow(page, 0, 30);    // shown
  EXPECT_EQ(edit->pos(), before);
}

TEST_F(PlatformGuiPage, ScrollBarAsksTheProcedureAndWheelReportsDelta) {
  SCROLLINFO set;
  set.fMask = SIF_ALL;
  set.nMin = 0;
  set.nMax = 199;
  set.nPage = 100;
  set.nPos = 500;   // beyond the end: clamped to nMax - nPage + 1
  EXPECT_EQ(SetScrollInfo(page, SB_VERT, &set, true), 100);
  SCROLLINFO got;
  got.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(page, SB_VERT, &got));
  EXPECT_EQ(got.nMax, 199);
  EXPECT_EQ(got.nPage, 100u);
  EXPECT_EQ(got.nPos, 100);
  set.fMask = SIF_POS;
  set.nPos = 0;
  SetScrollInfo(page, SB_VERT, &set, true);

  ShowWindow(host, SW_SHOW);
  ShowWindow(page, SW_SHOW);
  auto* bar = WidgetOf(page)->findChild<QScrollBar*>();
  ASSERT_NE(bar, nullptr);
  Log.clear();
  bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);   // as the down arrow does
  ASSERT_GE(Count(WM_VSCROLL), 1);
  EXPECT_EQ(LOWORD(Log.front().wParam), SB_LINEDOWN);
  got.fMask = SIF_POS;
  GetScrollInfo(page, SB_VERT, &got);
  EXPECT_EQ(got.nPos, 0);   // only the procedure moves it

  Log.clear();
  QWidget* client = ClientWidgetOf(page);
  QPoint at(5, 5);
  QWheelEvent wheel(at, client->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(client, &wheel);
  ASSERT_EQ(Count(WM_MOUSEWHEEL), 1);
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(Log.back().wParam), -120);
  EXPECT_EQ(Log.back().dialog, page);

  Log.clear();
  QTest::mouseClick(client, Qt::LeftButton, {}, QPoint(3, 60));
  ASSERT_EQ(Count(WM_LBUTTONDOWN), 1);
  EXPECT_EQ(Log.back().lParam, static_cast<LPARAM>((60 << 16) | 3));

  SetWheelScrollLinesForTests(7);
  EXPECT_EQ(GetWheelScrollLines(), 7u);
}

}  // namespace

// The file manager's "show this file" on Linux, with no session bus to ask: the
// desktop's opener (xdg-open, a script of the test here) opens the folder, and the
// answer says whether it did.
TEST(RealReveal, AnswersWhetherTheOpenerOpenedTheFolder) {
  TempDir dir;
  const std::string folder = dir.file("a \"quoted\" folder\\");
  ASSERT_TRUE(MakeFolder(folder));
  WriteFileBytes(folder + "/manifest.json", "{}");
  const std::string bin = dir.file("bin"), got = dir.file("opened.txt");
  ASSERT_TRUE(MakeFolder(bin));
  const char* path = getenv("PATH");
  const std::string oldPath = path ? path : "";
  const char* bus = getenv("DBUS_SESSION_BUS_ADDRESS");
  const std::string oldBus = bus ? bus : "";
  SetEnv("PATH", bin + ":" + oldPath);
  SetEnv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + dir.file("no-bus"));
  struct Case {
    const char* what;
    int exitCode;
    int answer;
  } cases[] = {
      {"opened", 0, IDOK},
      {"no method available", 3, IDCANCEL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::remove(got.c_str());
    WriteFileBytes(bin + "/xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" > '" + got + "'\nexit " +
                                          std::to_string(c.exitCode) + "\n");
    chmod((bin + "/xdg-open").c_str(), 0755);
    ModalRequest reveal;
    reveal.kind = ModalKind::Reveal;
    reveal.initialPath = W(folder + "/manifest.json");
    EXPECT_EQ(RunModal(reveal).button, c.answer);
    EXPECT_EQ(ReadFileBytes(got), folder);   // one argument, quotes and the backslash kept
  }
  SetEnv("PATH", oldPath);
  if (bus) SetEnv("DBUS_SESSION_BUS_ADDRESS", oldBus); else unsetenv("DBUS_SESSION_BUS_ADDRESS");
  // No opener at all: nothing opened.
  SetEnv("PATH", bin + "-missing");
  SetEnv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + dir.file("no-bus"));
  ModalRequest reveal;
  reveal.kind = ModalKind::Reveal;
  reveal.initialPath = W(folder + "/manifest.json");
  EXPECT_EQ(RunModal(reveal).button, IDCANCEL);
  SetEnv("PATH", oldPath);
  if (bus) SetEnv("DBUS_SESSION_BUS_ADDRESS", oldBus); else unsetenv("DBUS_SESSION_BUS_ADDRESS");
}
