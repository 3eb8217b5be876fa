// The main window (dialog 114): the list of the six pages on the left, the page on
// the right, and along the bottom "打开皮肤文件夹", "预览皮肤", "打包皮肤...", the save
// indicator and the FAQ link. It closes only while the theme has a name and a version.
#pragma once

#include "pages/pages.h"
#include "platform/win.h"
#include "res/ids/main_window_ids.h"

constexpr unsigned kSaveIndicatorMilliseconds = 3000;

// The main window's rows of the page table (pages/pages.h), with each page's window.
struct PageEntry {
  const wchar_t* name;   // the list's text
  int dialogId;          // the page's template
  DLGPROC proc;          // nullptr: the page area stays empty when it is selected
  HWND window;           // nullptr until the page is first shown
};

extern PageEntry PageTable[kPageCount];

// Pixels at 96 dpi; the window's DPI scales them (ScaleToDpi).
constexpr int kPageItemHeight = 30;
constexpr int kPageListHeight = 180;    // six items
constexpr int kPageItemTextMargin = 8;  // a name's text inside its item
constexpr int kPageAreaInset = 2;       // a page inside the page area's frame

INT_PTR MainWindowProc(HWND dialog, unsigned message, WPARAM wParam, LPARAM lParam);

// Runs dialog 114 as a modal dialog box without owner; its result.
INT_PTR RunMainWindow();
// After the main window is destroyed: no MainWindowHandle, and no page windows (they
// died with it). RunMainWindow does this itself; a main window made otherwise (tests,
// benchmarks) calls it after DestroyWindow.
void ForgetMainWindow();

// Sizes the list box to six items of 30 pixels (at 96 dpi), inserts the six names in
// table order and selects the first.
void FillPageList(HWND list);
// Sizes the list box to six of its items as measured, its frame around them.
void SizePageList(HWND list);
// Creates the page at `index` on first use (holding a PageFillGuard), places it in the
// page area shrunk by 2 pixels (at 96 dpi), shows it and gives it the focus; hides the
// others.
void ShowPage(HWND mainWindow, HWND list, HWND pageArea, int index);
// Selects the page's name in the list and shows the page, as a click on the name does.
void SelectPage(HWND mainWindow, int index);

// Makes every successful save show "修改已保存！" on MainWindowHandle for three
// seconds (timer SaveIndicatorTimer); the main window calls it when it opens, and
// once is enough for the life of the process.
void ConnectSaveIndicator();

// "<last component of ThemeFolder> - Corvid皮肤制作工具".
std::wstring MainWindowCaption(const std::wstring& folder);
