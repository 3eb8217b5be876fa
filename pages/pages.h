// The six property pages and the table that lists them, in the main window's list order:
//   "全局"            IDD_GLOBAL_PAGE      GlobalPageProc      pages/global_page.cpp
//   "新标签页"        IDD_NEWTAB_PAGE      SpecPageProc        pages/newtab_page.cpp
//   "工具栏"          IDD_TOOLBAR_PAGE     SpecPageProc        pages/toolbar_page.cpp
//   "标签栏"          IDD_TABSTRIP_PAGE    SpecPageProc        pages/tabstrip_page.cpp
//   "地址栏、搜索栏"  IDD_ADDRESSBAR_PAGE  SpecPageProc        pages/addressbar_page.cpp
//   "皮肤信息"        IDD_THEMEINFO_PAGE   ThemeInfoPageProc   pages/themeinfo_page.cpp
//
// Adding a page: its control ids in res/ids/<page>_ids.h, its template in
// res/templates, its file here (its PageSpec, and a procedure of its own only when it
// does more than its spec says; including pages/framework.h), and a row in
// PageDescriptions (pages/page_table.cpp), whose procedure is SpecPageProc<spec> for a
// page without one of its own.
#pragma once

#include "platform/win.h"

struct PageSpec;

INT_PTR GlobalPageProc(HWND page, unsigned message, WPARAM wParam, LPARAM lParam);
INT_PTR ThemeInfoPageProc(HWND page, unsigned message, WPARAM wParam, LPARAM lParam);

// Each page's bindings, as its procedure hands them to HandlePageMessage.
extern const PageSpec GlobalPage;
extern const PageSpec NewTabPage;
extern const PageSpec ToolbarPage;
extern const PageSpec AddressBarPage;
extern const PageSpec TabStripPage;
extern const PageSpec ThemeInfoPage;

struct PageDescription {
  const wchar_t* name;  // the main window's list text
  int dialogId;         // the page's template
  DLGPROC proc;
  const PageSpec* spec;
};

// Each page's place in the main window's list (and in PageDescriptions).
enum PageIndex : int {
  kGlobalPage,
  kNewTabPage,
  kToolbarPage,
  kTabStripPage,
  kAddressBarPage,
  kThemeInfoPage,
};

constexpr int kPageCount = 6;
// The pages in the main window's list order.
extern const PageDescription PageDescriptions[kPageCount];
