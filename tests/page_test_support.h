// A fixture for the property pages on the built-in template theme: the template is
// unpacked into a fresh folder and loaded, the real main window is opened, and a page
// is selected by clicking its row in the page list, as a person would.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <json/json.h>

#include <string>

#include "app/main_window.h"
#include "app/wizard_dialogs.h"
#include "platform/qt_access.h"
#include "platform/seam.h"
#include "platform/system.h"
#include "platform/win.h"
#include "theme/document.h"
#include "theme/globals.h"
#include "tests/test_support.h"

// Rows of the main window's page list.
enum PageRow { kGlobalRow = 0, kNewTabRow = 1, kToolbarRow = 2, kTabStripRow = 3,
               kAddressBarRow = 4, kThemeInfoRow = 5 };

class TemplatePageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = dir.path() + "/新皮肤";
    ASSERT_TRUE(CreateDirectoryW(Utf8ToWide(folder)));
    ASSERT_TRUE(ExtractTemplate(Utf8ToWide(folder), 128, L"CAB"));
    ThemeFolder = Utf8ToWide(folder);
    MainWindowHandle = nullptr;
    ThemeInfoPageWindow = nullptr;
    ASSERT_TRUE(LoadDocument(ThemeFolder));
  }
  void TearDown() override {
    if (main && IsWindow(main)) DestroyWindow(main);
    MainWindowHandle = nullptr;
    ThemeInfoPageWindow = nullptr;
    for (PageEntry& row : PageTable) row.window = nullptr;
  }

  // Changes the template's manifest before anything is shown: `edit` works on the
  // document, which is then written and loaded again.
  template <typename F>
  void EditManifest(F&& edit) {
    edit(ThemeDocument);
    ASSERT_TRUE(SaveDocument());
    ASSERT_TRUE(LoadDocument(ThemeFolder));
  }

  void OpenMainWindow() {
    main = CreateDialogParamW(kMainWindowDialog, nullptr, MainWindowProc);
    ASSERT_NE(main, nullptr);
    ShowWindow(main, SW_SHOW);
    QApplication::processEvents();
  }

  // Clicks the page's row in the list; `page` is the page it shows.
  void SelectPage(int row) {
    if (!main) OpenMainWindow();
    auto* list = qobject_cast<QListWidget*>(WidgetOf(GetDlgItem(main, IDC_PAGE_LIST)));
    ASSERT_NE(list, nullptr);
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    page = PageTable[row].window;
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(IsWindowVisible(page));
  }

  // Opens the main window on the page at `row`; the manifest on disk must come out of
  // it untouched.
  void OpenPage(int row) {
    OpenMainWindow();
    const std::string before = DiskBytes();
    SelectPage(row);
    EXPECT_EQ(DiskBytes(), before) << "creating a page writes nothing";
  }

  QWidget* W(int id) { return WidgetOf(GetDlgItem(page, id)); }
  QLineEdit* Edit(int id) { return qobject_cast<QLineEdit*>(W(id)); }
  QComboBox* Combo(int id) { return qobject_cast<QComboBox*>(W(id)); }

  std::string ManifestFile() { return folder + "/manifest.json"; }
  std::string DiskBytes() { return ReadFileBytes(ManifestFile()); }
  Json::Value Disk() {
    Json::Value root;
    Json::Reader reader;
    EXPECT_TRUE(reader.parse(DiskBytes(), root)) << "manifest.json is JSON";
    return root;
  }
  Json::Value DiskImages() { return Disk()["theme"]["images"]; }

  // Typing: each character is one keystroke in the field.
  void Type(int id, const std::string& keys) {
    QLineEdit* edit = Edit(id);
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_End);
    for (char c : keys) QTest::keyClick(edit, c);
  }
  // Chinese text, one character at a time.
  void TypeWide(int id, const std::wstring& text) {
    QLineEdit* edit = Edit(id);
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_End);
    for (wchar_t c : text)
      QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(QChar(c)), Qt::NoModifier);
  }
  // Select all and delete, as one change.
  void Clear(int id) {
    QLineEdit* edit = Edit(id);
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    ASSERT_TRUE(edit->text().isEmpty());
  }
  void Click(int id) {
    QWidget* w = W(id);
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton);
  }
  void ClickLink(int id) {
    QWidget* link = W(id);
    ASSERT_NE(link, nullptr);
    ASSERT_TRUE(link->isVisible());
    QTest::mouseClick(link, Qt::LeftButton, Qt::NoModifier, QPoint(8, link->height() / 2));
  }
  // Opens the drop-down list and clicks the item at `index` (the item already selected
  // included).
  void PickItem(int id, int index) {
    QComboBox* combo = Combo(id);
    ASSERT_NE(combo, nullptr);
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    ASSERT_TRUE(view->isVisible());
    const QRect rect = view->visualRect(combo->model()->index(index, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    QApplication::processEvents();
  }
  std::wstring SelectedText(int id) {
    const int index = ComboGetCurSel(page, id);
    return index < 0 ? L"" : ComboGetLBText(page, id, index);
  }
  std::wstring KeyFile(const std::string& key) { return ThemeFolder + L"/" + Utf8ToWide(key) + L".png"; }

  TempDir dir;
  std::string folder;
  HWND main = nullptr;
  HWND page = nullptr;
};
