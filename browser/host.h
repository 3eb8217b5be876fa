// What the editor expects of the installed host browser: where it is, whether it
// runs, whether an account is signed in, and the help pages on the vendor's site.
#pragma once

#include <string>

#include "platform/win.h"

// The browser's update-client identifier: its registry key is
// Software\Corvid\Update\Clients\<this>, holding a value "pv".
inline constexpr const wchar_t* kUpdateClientId = L"{5B0C5E3A-9D4F-4C1E-A7B2-C0A1D5E8F3B6}";
// The host of the vendor's help pages.
inline constexpr const wchar_t* kHelpHost = L"www.corvid-browser.example";

// Filled by LocateHostBrowser.
extern std::wstring BrowserExePath;
extern std::wstring SyncDbPath;

// Reads the browser's registry keys; shows the matching message (no owner, caption
// "皮肤制作工具") and returns false when the browser is missing or badly installed.
bool LocateHostBrowser();
// The browser's manager window ("corvid_wndmanager") exists.
bool IsBrowserRunning();
// The sync database opens and "select * from cookies" gives at least one row.
bool IsAccountSignedIn();

// "http://<host>/jump.html?name=rirazeze&action=<action>" (opencrx, qa, mask, key).
std::wstring HelpUrl(const std::wstring& action);
// Starts BrowserExePath with the help page; false when it cannot be started (the
// callers decide whether to say so).
bool OpenHelpPage(const std::wstring& action);
// The help links of the main window, the open dialog and the pages: OpenHelpPage, and
// when the browser cannot be started, kHelpPageFailed and the page's address in a
// message owned by `owner` (caption "皮肤制作工具").
void OpenHelpPageOrSay(HWND owner, const std::wstring& action);
inline constexpr const wchar_t* kHelpPageFailed =
    L"无法打开帮助页面：浏览器无法启动。请确认Corvid已正确安装，或在其他浏览器中打开以下地址：";
