// What only the Linux platform layer lets a test see of the main window: its window
// records freed with their widgets (the Qt layer keeps a record per window; the
// system keeps Windows' own), and the owner-drawn page list's pixels grabbed from the
// widget.
#include <QCoreApplication>
#include <QImage>
#include <QListWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/qt_access.h"
#include "tests/main_window_fixture.h"

namespace {

using namespace main_window_test;

class WindowRecordsTest : public RealMainWindow<::testing::Test> {};

// Main windows with all six real pages, opened and destroyed one after another: the
// platform layer frees the records of every window and control with their widgets,
// and a handle of a window that is gone never stands for a later one.
TEST_F(WindowRecordsTest, DestroyedMainWindowsLeaveNoWindowRecords) {
  WriteFileBytes(dir.file("manifest.json"), ReadFileBytes(std::string(SOURCE_DIR) + "/res/template/manifest.json"));
  ThemeFolder = dir.wpath();
  ASSERT_TRUE(LoadDocument(ThemeFolder));
  ModalScript script;
  ScopedModalScript guard(script);
  auto settle = [] {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  };
  settle();
  const size_t before = WindowRecordCountForTests();
  std::vector<HWND> gone;
  for (int round = 0; round < 3; ++round) {
    main = CreateDialogParamW(IDD_MAIN_WINDOW, nullptr, MainWindowProc);
    ASSERT_NE(main, nullptr);
    for (HWND old : gone) {
      EXPECT_NE(main, old);
      EXPECT_FALSE(IsWindow(old));
    }
    ShowWindow(main, SW_SHOW);
    for (int i = 0; i < kPageCount; ++i)
      ShowPage(main, GetDlgItem(main, IDC_PAGE_LIST), GetDlgItem(main, IDC_PAGE_AREA), i);
    EXPECT_GT(WindowRecordCountForTests(), before + 100) << "six pages and their controls";
    gone.push_back(main);
    gone.push_back(PageTable[0].window);
    ASSERT_TRUE(DestroyWindow(main));
    ForgetMainWindow();
    settle();
    EXPECT_EQ(WindowRecordCountForTests(), before) << "round " << round;
  }
  main = nullptr;
  EXPECT_TRUE(script.asked.empty());
}

// Counts the pixels of an item's rectangle that are clearly blue and clearly dark.
struct Ink { int blue = 0, dark = 0; QRgb corner = 0; };
Ink InkOf(QListWidget* list, int index) {
  const QImage image = list->viewport()->grab().toImage();
  const QRect rect = list->visualItemRect(list->item(index)).intersected(image.rect());
  Ink ink;
  ink.corner = image.pixel(rect.center().x(), rect.top() + 4);
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.blue() > 200 && c.red() < 140 && c.green() < 140) ++ink.blue;
      if (c.blue() < 90 && c.red() < 90 && c.green() < 90) ++ink.dark;
    }
  return ink;
}

TEST_F(MainWindowTest, SelectedNameIsBlueOnWhiteUnlessTheListHasTheFocus) {
  Open();
  auto* list = qobject_cast<QListWidget*>(WidgetOf(List()));
  ASSERT_NE(list, nullptr);
  // Focus in the page (ShowPage gave it): the selected name blue on white.
  Ink selected = InkOf(list, 0);
  EXPECT_EQ(QColor(selected.corner), QColor(255, 255, 255));
  EXPECT_GT(selected.blue, 0);
  EXPECT_EQ(selected.dark, 0);
  // Another name: black on the button face.
  Ink other = InkOf(list, 1);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  EXPECT_EQ(QColor(other.corner), QColor(GetRValue(face), GetGValue(face), GetBValue(face)));
  EXPECT_EQ(other.blue, 0);
  EXPECT_GT(other.dark, 0);
  // Focus on the list: the selected name black on white.
  SetFocus(GetDlgItem(main, IDC_PAGE_LIST));
  selected = InkOf(list, 0);
  EXPECT_EQ(QColor(selected.corner), QColor(255, 255, 255));
  EXPECT_EQ(selected.blue, 0);
  EXPECT_GT(selected.dark, 0);
}

}  // namespace
