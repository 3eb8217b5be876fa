// What the editor expects of the installed host browser: where it is, whether it
// runs, whether an account is signed in, and the help pages on the vendor's site.
#pragma once

#include <string>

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
// Starts BrowserExePath with the help page; a failure is not reported.
void OpenHelpPage(const std::wstring& action);
