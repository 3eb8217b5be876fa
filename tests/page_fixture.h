// A property page on the real main window, offscreen: the theme in a fresh folder (the
// built-in template, or a manifest of the test's own), the main window created as the
// program creates it, the page chosen in its list by a click, and the helpers a test
// needs to type, click, pick a list item and read manifest.json back from disk.
#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <json/json.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "browser/host.h"
#include "platform/qt_access.h"
#include "platform/seam.h"
#include "platform/system.h"
#include "platform/test_hooks.h"
#include "platform/win.h"
#include "theme/document.h"
#include "theme/globals.h"
#include "tests/test_support.h"

// Unpacks the program's built-in template cabinet into `folder` the way a new theme
// gets it (the package description file removed).
inline bool UnpackTemplateTheme(const std::wstring& folder) {
  const std::string cabinet = LoadResourceBytes(L"CAB", 128);
  if (cabinet.empty()) return false;
  const std::wstring cabPath = folder + L"/cab1.CAB";
  if (!WriteWholeFile(cabPath, cabinet)) return false;
  const bool ok = IterateCabinet(cabPath, [&](const CabinetFile& file) { return folder + L"/" + file.name; });
  DeleteFileW(cabPath);
  DeleteFileW(folder + L"/OSD401F.OSD");
  return ok;
}

class PageFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    SetWheelScrollLinesForTests(3);
    ThemeFolder = dir.wpath();
  }

  void TearDown() override {
    if (mainWindow) DestroyWindow(mainWindow);
    ForgetMainWindow();
    SetWheelScrollLinesForTests(3);
  }

  // The built-in template theme, as a new theme holds it.
  void UseTemplateTheme() { ASSERT_TRUE(UnpackTemplateTheme(dir.wpath())); }

  // A manifest of the test's own.
  void UseManifest(const std::string& text) { WriteFileBytes(dir.file("manifest.json"), text); }

  // Loads the theme and writes it back once in the program's own form, so that a
  // save that changes nothing leaves the bytes as they are.
  void Load() {
    ASSERT_TRUE(LoadDocument(ThemeFolder));
    ASSERT_TRUE(SaveDocument());
  }

  // The main window as the program opens it (its first page shown), then the page at
  // `index` chosen in the page list with a click.
  void OpenPage(int index) {
    mainWindow = CreateDialogParamW(IDD_MAIN_WINDOW, nullptr, MainWindowProc);
    ASSERT_NE(mainWindow, nullptr);
    ShowWindow(mainWindow, SW_SHOW);
    if (index != 0) {
      auto* list = qobject_cast<QListWidget*>(WidgetOf(GetDlgItem(mainWindow, IDC_PAGE_LIST)));
      ASSERT_NE(list, nullptr);
      const QRect item = list->visualItemRect(list->item(index));
      QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
    }
    page = PageTable[index].window;
    ASSERT_NE(page, nullptr) << "the page was not created";
    ASSERT_TRUE(IsWindowVisible(page));
  }

  QWidget* W(int id) { return WidgetOf(GetDlgItem(page, id)); }
  QLineEdit* Edit(int id) { return qobject_cast<QLineEdit*>(W(id)); }
  QComboBox* Combo(int id) { return qobject_cast<QComboBox*>(W(id)); }
  std::wstring Text(int id) { return GetDlgItemTextW(page, id); }

  void Type(int id, const std::string& keys) {
    QLineEdit* edit = Edit(id);
    ASSERT_NE(edit, nullptr) << id;
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_End);
    for (char c : keys) QTest::keyClick(edit, c);
  }
  void Clear(int id) {
    QLineEdit* edit = Edit(id);
    ASSERT_NE(edit, nullptr) << id;
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_End);
    while (!edit->text().isEmpty()) QTest::keyClick(edit, Qt::Key_Backspace);
  }
  void Retype(int id, const std::string& keys) {
    Clear(id);
    Type(id, keys);
  }
  void Click(int id) {
    QWidget* w = W(id);
    ASSERT_NE(w, nullptr) << id;
    if (qobject_cast<QCheckBox*>(w))
      QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(6, w->height() / 2));
    else
      QTest::mouseClick(w, Qt::LeftButton);
  }
  // A person clicks on the link's text.
  void ClickLink(int id) {
    QWidget* link = W(id);
    ASSERT_NE(link, nullptr) << id;
    QTest::mouseClick(link, Qt::LeftButton, Qt::NoModifier, QPoint(8, link->height() / 2));
  }
  // Chooses an item of a drop-down list from the keyboard: each arrow key moves the
  // selection by one item and confirms it.
  void Choose(int id, int index) {
    QComboBox* combo = Combo(id);
    ASSERT_NE(combo, nullptr) << id;
    combo->setFocus();
    while (combo->currentIndex() < index) QTest::keyClick(combo, Qt::Key_Down);
    while (combo->currentIndex() > index) QTest::keyClick(combo, Qt::Key_Up);
  }
  // Opens the drop-down list and clicks the item at `index`, the item already
  // selected included.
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
  // One turn of the mouse wheel over the page.
  void Wheel(int delta) {
    QWidget* target = ClientWidgetOf(page);
    ASSERT_NE(target, nullptr);
    const QPointF at(4, 4);
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
  }
  // Where a control sits in its top-level window.
  int Top(int id) {
    QWidget* w = W(id);
    return w->mapTo(w->window(), QPoint(0, 0)).y();
  }

  // Where a control's lower edge lies in the page's visible client area.
  int BottomInPage(int id) {
    QWidget* w = W(id);
    return w->mapTo(ClientWidgetOf(page), QPoint(0, w->height())).y();
  }

  Json::Value Disk() {
    Json::Value root;
    Json::Reader reader;
    EXPECT_TRUE(reader.parse(DiskBytes(), root)) << reader.getFormattedErrorMessages();
    return root;
  }
  std::string DiskBytes() { return ReadFileBytes(dir.file("manifest.json")); }
  Json::Value DiskSection(const char* section) { return Disk()["theme"][section]; }
  bool FileInTheme(const std::string& name) { return PathFileExistsW(dir.wpath() + L"/" + Utf8ToWide(name)); }

  static Json::Value Color(int r, int g, int b) {
    Json::Value v(Json::arrayValue);
    v.append(r);
    v.append(g);
    v.append(b);
    return v;
  }

  TempDir dir;
  HWND mainWindow = nullptr;
  HWND page = nullptr;
};

// A script standing in for the host browser: it writes its arguments to `out`.
inline std::wstring WriteRecordingBrowser(const TempDir& where, const std::string& out) {
  const std::string script = where.file("browser.sh");
  WriteFileBytes(script, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + out + ".part'\nmv '" + out +
                             ".part' '" + out + "'\n");
  chmod(script.c_str(), 0755);
  return Utf8ToWide(script);
}
