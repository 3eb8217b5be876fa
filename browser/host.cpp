// The installed host browser: its registry keys, paths, manager window, sync
// database and the vendor's help pages.
#include "browser/host.h"

#include "browser/launch.h"

#include <sqlite3.h>

#include "platform/system.h"
#include "platform/paths.h"
#include "platform/win.h"
#include "theme/globals.h"

std::wstring BrowserExePath;
std::wstring SyncDbPath;

namespace {

// The path buffers hold 260 units, the terminator included.
constexpr size_t kPathLimit = 259;

}  // namespace

bool LocateHostBrowser() {
  std::wstring clientKey = std::wstring(L"Software\\Corvid\\Update\\Clients\\") + kUpdateClientId;
  // A value exists only inside its key: one query answers both.
  if (!RegValueExists(clientKey, L"pv")) {
    MessageBoxW(nullptr, L"未找到Corvid。请安装Corvid。", kToolCaption, MB_OK);
    return false;
  }
  const std::wstring chromeKey = L"Software\\Corvid\\Chrome";
  if (!RegKeyExists(chromeKey)) {
    MessageBoxW(nullptr, L"Corvid安装不正确，请重新安装。", kToolCaption, MB_OK);
    return false;
  }
  std::wstring base;
  if (!RegQueryString(chromeKey, L"last_install_path", &base)) base = LocalAppDataFolder();
  std::wstring exe = JoinPath(base, {L"Corvid", L"Chrome", L"Application", L"Corvid.exe"});
  std::wstring db = JoinPath(base, {L"Corvid", L"Chrome", L"User Data", L"Default", L"Syncnimbo.sqlite3"});
  // An install path too long for the path buffers cannot be used: say so rather
  // than start a cut-off path. Nor can one holding a double quote, which no command
  // line can carry as the program's name (and no Windows path holds).
  if (Utf16Length(exe) > kPathLimit || Utf16Length(db) > kPathLimit ||
      exe.find(L'"') != std::wstring::npos) {
    MessageBoxW(nullptr, L"Corvid安装不正确，请重新安装。", kToolCaption, MB_OK);
    return false;
  }
  BrowserExePath = exe;
  SyncDbPath = db;
  return true;
}

bool IsBrowserRunning() { return FindMessageWindow(L"corvid_wndmanager"); }

bool IsAccountSignedIn() {
  if (SyncDbPath.empty() || !PathFileExistsW(SyncDbPath)) return false;
  std::string path = WideToUtf8(SyncDbPath);
  sqlite3* db = nullptr;
  // Read only: the browser's database is never created or changed here.
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_close(db);
    return false;
  }
  char** table = nullptr;
  int rows = 0;
  int columns = 0;
  char* error = nullptr;
  rc = sqlite3_get_table(db, "select * from cookies", &table, &rows, &columns, &error);
  sqlite3_free(error);
  sqlite3_free_table(table);
  sqlite3_close(db);
  return rc == SQLITE_OK && rows > 0;
}

std::wstring HelpUrl(const std::wstring& action) {
  return std::wstring(L"http://") + kHelpHost + L"/jump.html?name=rirazeze&action=" + action;
}

bool OpenHelpPage(const std::wstring& action) {
  return CreateProcessW(BrowserCommandLine(HelpUrl(action)));
}

void OpenHelpPageOrSay(HWND owner, const std::wstring& action) {
  if (OpenHelpPage(action)) return;
  MessageBoxW(owner, std::wstring(kHelpPageFailed) + L"\r\n" + HelpUrl(action), kToolCaption, MB_OK);
}
