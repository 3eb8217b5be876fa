// Whether an account is signed in to the browser: its sync database keeps the
// account's cookies while one is.
#include <new>
#include <string>

#include <sqlite3.h>

#include "browser/host.h"
#include "platform/system.h"
#include "theme/globals.h"

bool IsAccountSignedIn() {
  if (!PathFileExistsW(SyncDbPath)) return false;

  std::string path;
  try {
    path = WideToUtf8(SyncDbPath);
  } catch (const std::bad_alloc&) {
    MessageBoxW(nullptr, L"保存皮肤失败。请重试。", kToolCaption, MB_OK);
    return false;
  }

  // Read only: the database belongs to the browser, and a hot journal left by it is
  // the browser's to roll back, not ours. A locked, damaged or foreign file fails in
  // open or in the query, and both mean "not signed in".
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return false;
  }
  char** table = nullptr;
  int rows = 0;
  int columns = 0;
  const int rc = sqlite3_get_table(db, "select * from cookies", &table, &rows, &columns, nullptr);
  sqlite3_free_table(table);
  sqlite3_close(db);
  return rc == SQLITE_OK && rows > 0;
}
