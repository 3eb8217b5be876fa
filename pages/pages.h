// The dialog procedures of the six property pages, one per page file:
//   GlobalPageProc      "全局"            template 109   pages/global_page.cpp
//   NewTabPageProc      "新标签页"        template 110   pages/newtab_page.cpp
//   ToolbarPageProc     "工具栏"          template 111   pages/toolbar_page.cpp
//   AddressBarPageProc  "地址栏、搜索栏"  template 112   pages/addressbar_page.cpp
//   TabStripPageProc    "标签栏"          template 113   pages/tabstrip_page.cpp
//   ThemeInfoPageProc   "皮肤信息"        template 126   pages/themeinfo_page.cpp
//
// Plugging a page in: define its procedure in its file (including this header and
// pages/framework.h) and add its template to res/templates. Nothing else changes.
// The main window's PageTable refers to these procedures weakly and the pages
// library is linked whole, so a procedure that no file defines yet is a null entry:
// selecting that page leaves the page area empty, and the next selection tries again.
#pragma once

#include "platform/win.h"

INT_PTR GlobalPageProc(HWND page, unsigned message, WPARAM wParam, LPARAM lParam);
INT_PTR NewTabPageProc(HWND page, unsigned message, WPARAM wParam, LPARAM lParam);
INT_PTR ToolbarPageProc(HWND page, unsigned message, WPARAM wParam, LPARAM lParam);
INT_PTR AddressBarPageProc(HWND page, unsigned message, WPARAM wParam, LPARAM lParam);
INT_PTR TabStripPageProc(HWND page, unsigned message, WPARAM wParam, LPARAM lParam);
INT_PTR ThemeInfoPageProc(HWND page, unsigned message, WPARAM wParam, LPARAM lParam);
