// A property page on the real main window (offscreen on Linux, the system's windows
// on Windows): the theme in a fresh folder (the built-in template, or a manifest of the
// test's own), the main window created as the program creates it, the page chosen in
// its list by a click, and the helpers a test needs to type, click, pick a list item
// and read manifest.json back from disk. Input goes through tests/user_input.h.
#pragma once

#include <gtest/gtest.h>
#include <json/json.h>

#include <string>
#include <vector>

#include "app/main_window.h"
#include "browser/host.h"
#include "platform/paths.h"
#include "platform/seam.h"
#include "platform/system.h"
#include "platform/test_hooks.h"
#include "platform/win.h"
#include "theme/document.h"
#include "theme/globals.h"
#include "tests/test_support.h"
#include "tests/page_controls.h"
#include "tests/user_input.h"

// Unpacks the program's built-in template cabinet into `folder` the way a new theme
// gets it (the package description file removed).
inline bool UnpackTemplateTheme(const std::wstring& folder) {
  const std::string cabinet = LoadResourceBytes(L"CAB", 128);
  if (cabinet.empty()) return false;
  const std::wstring cabPath = JoinPath(folder, L"cab1.CAB");
  if (!WriteWholeFile(cabPath, cabinet)) return false;
  const bool ok = IterateCabinet(cabPath, [&](const CabinetFile& file) { return JoinPath(folder, file.name); });
  DeleteFileW(cabPath);
  DeleteFileW(JoinPath(folder, L"OSD401F.OSD"));
  return ok;
}

class PageFixture : public ::testing::Test, protected PageControls {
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
    if (index != 0) ClickListRow(GetDlgItem(mainWindow, IDC_PAGE_LIST), index);
    page = PageTable[index].window;
    ASSERT_NE(page, nullptr) << "the page was not created";
    ASSERT_TRUE(IsWindowVisible(page));
  }

  // One turn of the mouse wheel over the page.
  void Wheel(int delta) { TurnWheel(page, delta); }
  // Where a control sits in its top-level window.
  int Top(int id) { return TopInWindow(Item(id)); }
  // Where a control's lower edge lies in the page's visible client area.
  int BottomInPage(int id) { return BottomInClientOf(Item(id), page); }
  // The height of the page's visible client area.
  int PageClientHeight() {
    RECT client;
    GetClientRect(page, &client);
    return client.bottom;
  }

  Json::Value Disk() {
    Json::Value root;
    Json::Reader reader;
    EXPECT_TRUE(reader.parse(DiskBytes(), root)) << reader.getFormattedErrorMessages();
    return root;
  }
  std::string DiskBytes() { return ReadFileBytes(dir.file("manifest.json")); }
  Json::Value DiskSection(const char* section) { return Disk()["theme"][section]; }
  bool FileInTheme(const std::string& name) { return PathFileExistsW(JoinPath(dir.wpath(), Utf8ToWide(name))); }

  static Json::Value Color(int r, int g, int b) {
    Json::Value v(Json::arrayValue);
    v.append(r);
    v.append(g);
    v.append(b);
    return v;
  }

  TempDir dir;
  HWND mainWindow = nullptr;
};
