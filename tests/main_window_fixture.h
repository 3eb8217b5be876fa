// The main window on the real dialog 114 with a test page of one field in place of
// every page: the theme "dark" in a fresh folder, loaded; the window opened and made
// active, its list rows clicked, a key typed into the first page's field.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "app/main_window.h"
#include "pages/framework.h"
#include "pages/pages.h"
#include "platform/test_hooks.h"
#include "platform/win.h"
#include "res/ids/global_page_ids.h"
#include "tests/test_support.h"
#include "tests/user_input.h"
#include "theme/document.h"
#include "theme/globals.h"
#include "theme/test_hooks.h"

namespace main_window_test {

constexpr int kTestPage = 9201;

const DialogTemplate kPageTemplate = {kTestPage,
                                      405,
                                      279,
                                      L"",
                                      L"宋体",
                                      9,
                                      DS_CHILD | DS_CONTROLPARENT,
                                      {
                                          {-1, ControlKind::GroupBox, L"此页说明", 7, 7, 389, 44},
                                          {IDC_GLOBAL_FRAME_IMAGE, ControlKind::Edit, L"", 85, 93,
                                           141, 14, ES_AUTOHSCROLL | CS_TABSTOP},
                                      }};

const PageBinding kBindings[] = {
    {IDC_GLOBAL_FRAME_IMAGE, BindKind::ImageField, "images", "theme_frame"}};
const PageSpec kSpec = {kBindings, 1};

inline int g_created = 0;
inline bool g_creatingSeen = false;
inline const wchar_t* g_initText = nullptr;   // a text the page sets while it is created

inline INT_PTR TestPageProc(HWND page, unsigned message, WPARAM wParam, LPARAM lParam) {
  const INT_PTR result = HandlePageMessage(page, message, wParam, lParam, kSpec);
  if (message == WM_INITDIALOG) {
    ++g_created;
    g_creatingSeen = PageFilling();
    if (g_initText) SetDlgItemTextW(page, IDC_GLOBAL_FRAME_IMAGE, g_initText);
  }
  return result;
}

const char kManifest[] = R"({
   "name" : "暗色",
   "version" : "1.0",
   "theme" : {
      "images" : { "theme_frame" : "frame.png" },
      "nimbotheme" : { "version" : 1 }
   }
}
)";

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterDialogTemplateForTests(&kPageTemplate);
    std::copy(std::begin(PageTable), std::end(PageTable), saved);
    for (PageEntry& row : PageTable) {
      row.dialogId = kTestPage;
      row.proc = TestPageProc;
      row.window = nullptr;
    }
    g_created = 0;
    g_creatingSeen = false;
    g_initText = nullptr;
    folder = dir.file("dark");
    CreateDirectoryW(Utf8ToWide(folder));
    WriteFileBytes(folder + TempDir::kSeparator + "manifest.json", kManifest);
    ThemeFolder = Utf8ToWide(folder);
    ASSERT_TRUE(LoadDocument(ThemeFolder));
  }
  void TearDown() override {
    if (main && IsWindow(main)) DestroyWindow(main);
    SetSaveOutOfMemoryForTests(false);
    MainWindowHandle = nullptr;
    std::copy(std::begin(saved), std::end(saved), PageTable);
  }

  void Open() {
    main = CreateDialogParamW(IDD_MAIN_WINDOW, nullptr, MainWindowProc);
    ASSERT_NE(main, nullptr);
    ShowWindow(main, SW_SHOW);
    ASSERT_TRUE(ActivateWindow(main));
  }
  HWND List() { return GetDlgItem(main, IDC_PAGE_LIST); }
  void ClickItem(int index) { ClickListRow(List(), index); }
  std::string Disk() { return ReadFileBytes(folder + TempDir::kSeparator + "manifest.json"); }
  // A keystroke at the end of the frame image field of the first page.
  void TypeInFrameField(char c) {
    HWND edit = GetDlgItem(PageTable[0].window, IDC_GLOBAL_FRAME_IMAGE);
    ASSERT_NE(edit, nullptr);
    TypeKeys(edit, std::string(1, c));
  }
  bool Visible(int id) { return IsWindowVisible(GetDlgItem(main, id)); }

  TempDir dir;
  std::string folder;
  HWND main = nullptr;
  PageEntry saved[kPageCount];
};

// The real main window with the program's own pages, closed and forgotten at the end.
template <typename Base>
class RealMainWindow : public Base {
 protected:
  void TearDown() override {
    if (main && IsWindow(main)) DestroyWindow(main);
    ForgetMainWindow();
  }
  TempDir dir;
  HWND main = nullptr;
};

}  // namespace main_window_test
