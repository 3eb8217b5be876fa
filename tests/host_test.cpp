// The host browser as the editor sees it: registry keys and the two messages, the
// base folder, the sync database, the manager window, the help pages.
#include <filesystem>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "browser/host.h"
#include "platform/seam.h"
#include "platform/system.h"
#include "platform/test_hooks.h"
#include "tests/host_browser.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;
using browser_test::BrowserUnder;
using browser_test::ClientKey;
using browser_test::Joined;
using browser_test::Locate;
using browser_test::RegString;

// The two texts LocateHostBrowser can show: kMissing when no "pv" value sits under the client key
// of kUpdateClientId, kBadInstall when that value is there but the Chrome key is missing, in
// another hive, or gives a path too long to use.
const std::wstring kMissing = L"未找到Corvid。请安装Corvid。";
const std::wstring kBadInstall = L"Corvid安装不正确，请重新安装。";

// Both paths are cleared before each test, so a Locate that sets nothing cannot pass on paths left
// by an earlier test; the local data folder points into the temporary folder, where paths fall
// back to.
class HostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BrowserExePath.clear();
    SyncDbPath.clear();
  }
  // Only the help page test sets this variable; unsetting it keeps it from reaching the tests that
  // run after.
  void TearDown() override { UnsetEnv("CORVID_FAKE_BROWSER_LOG"); }
  // The header line and its blank line come first; `body` supplies only the keys and values.
  void Registry(const std::string& body) { registry_.Write("Windows Registry Editor Version 5.00\n\n" + body); }
  TempDir dir_;
  TestRegistry registry_;
  ScopedUserFolder localData_{UserFolder::LocalData, dir_.file("local data")};
};

// The sync database's place under an install folder.
std::string SyncDbUnder(const std::string& base) {
  // The same start as BrowserUnder, then "User Data/Default"; this longer tail is what decides the
  // length limit tested below.
  return Joined(base, {"Corvid", "Chrome", "User Data", "Default", "Syncnimbo.sqlite3"});
}

TEST_F(HostTest, MissingOrBrokenInstallationIsReported) {
  struct Case {
    const char* what;
    // With an empty text, registry_.Remove() leaves no file at all, so that case sees no keys.
    std::string registry;   // empty: no file at all
    std::wstring message;
  };
  // A good Chrome key added to the first cases shows that it does not help while pv is missing
  // under this client.
  const std::string chrome = "[HKEY_CURRENT_USER\\Software\\Corvid\\Chrome]\n\"last_install_path\"=\"/b\"\n";
  const Case cases[] = {
      {"no keys at all", "", kMissing},
      {"client key without pv", ClientKey() + "\"name\"=\"Corvid\"\n\n" + chrome, kMissing},
      {"pv under another client",
       "[HKEY_CURRENT_USER\\Software\\Corvid\\Update\\Clients\\{00000000-0000-0000-0000-000000000000}]\n"
       "\"pv\"=\"1.0\"\n\n" + chrome,
       kMissing},
      {"no Chrome key", ClientKey() + "\"pv\"=\"1.0\"\n", kBadInstall},
      {"Chrome key of another hive",
       ClientKey() + "\"pv\"=\"1.0\"\n\n[HKEY_LOCAL_MACHINE\\Software\\Corvid\\Chrome]\n", kBadInstall},
  };
  for (const Case& c : cases) {
    // Removed before each case so keys from the previous case do not carry over.
    registry_.Remove();
    if (!c.registry.empty()) Registry(c.registry);
    std::vector<std::wstring> shown;
    EXPECT_FALSE(Locate(&shown)) << c.what;
    // Each failing case shows exactly one message, no more.
    EXPECT_EQ(shown, std::vector<std::wstring>{c.message}) << c.what;
  }
}

TEST_F(HostTest, PathsComeFromTheInstallPathOrTheLocalDataFolder) {
  // An empty pv string is still accepted: the value only has to be present.
  const std::string client = ClientKey() + "\"pv\"=\"\"\n\n";
  std::vector<std::wstring> shown;

  // A base with Chinese characters and a space must reach BrowserExePath and SyncDbPath unchanged
  // through RegString and the conversion to wide text.
  const std::string base = dir_.file("我的 浏览器");
  Registry(client + "[HKEY_CURRENT_USER\\Software\\Corvid\\Chrome]\n\"last_install_path\"=" + RegString(base) +
           "\n");
  ASSERT_TRUE(Locate(&shown));
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(BrowserExePath, W(BrowserUnder(base)));
  EXPECT_EQ(SyncDbPath, W(SyncDbUnder(base)));

  // No string value: the user's local data folder.
  for (const std::string& chrome :
       {std::string("[HKEY_CURRENT_USER\\Software\\Corvid\\Chrome]\n"),
        std::string("[HKEY_CURRENT_USER\\Software\\Corvid\\Chrome]\n\"last_install_path\"=dword:1\n"),
        std::string("[HKEY_CURRENT_USER\\Software\\Corvid\\Chrome\\Sub]\n")}) {
    // Cleared so the check below sees this pass's result; no string value, a dword, or only a
    // subkey all fall back to the local data folder.
    BrowserExePath.clear();
    Registry(client + chrome);
    ASSERT_TRUE(Locate(&shown)) << chrome;
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(BrowserExePath, W(BrowserUnder(dir_.file("local data"))));
    EXPECT_EQ(SyncDbPath, W(SyncDbUnder(dir_.file("local data"))));
  }
}

TEST_F(HostTest, InstallPathTooLongForThePathBuffersIsRefused) {
  // 259 units fit; the longer sync path decides.
  const size_t tail = std::wstring(L"/Corvid/Chrome/User Data/Default/Syncnimbo.sqlite3").size();
  for (size_t baseLength : {259 - tail, 260 - tail}) {
    const std::string folder = dir_.path() + TempDir::kSeparator;
    // The temporary folder's own path and separator count toward baseLength; the 'x' padding fills
    // the rest.
    const std::string base = folder + std::string(baseLength - folder.size(), 'x');
    Registry(ClientKey() + "\"pv\"=\"1\"\n\n[HKEY_CURRENT_USER\\Software\\Corvid\\Chrome]\n"
             "\"last_install_path\"=" + RegString(base) + "\n");
    std::vector<std::wstring> shown;
    bool fits = baseLength + tail <= 259;
    EXPECT_EQ(Locate(&shown), fits);
    EXPECT_EQ(shown, fits ? std::vector<std::wstring>{} : std::vector<std::wstring>{kBadInstall});
  }
}

// ---- sync database ------------------------------------------------------------------

void Exec(sqlite3* db, const char* sql) {
  char* error = nullptr;
  // On failure the message from sqlite3_exec is printed; a null error prints nothing.
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
}

void MakeDatabase(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  // sqlite3_open creates the file if it is absent, and the handle is closed before
  // IsAccountSignedIn reads the file.
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  Exec(db, sql);
  sqlite3_close(db);
}

TEST_F(HostTest, SignedInOnlyWhenTheCookiesTableHasARow) {
  fs::create_directories(FsPath(dir_.file("db")));
  const std::string db = Joined(dir_.file("db"), {"Syncnimbo.sqlite3"});
  SyncDbPath = W(db);
  ModalScript script;
  // No answers are scripted: the last check in this test proves that no case showed a message.
  ScopedModalScript guard(script);

  // A missing file counts as not signed in and must stay missing; an empty SyncDbPath also counts
  // as not signed in.
  EXPECT_FALSE(IsAccountSignedIn());
  EXPECT_FALSE(fs::exists(FsPath(db))) << "the database must not be created";
  SyncDbPath.clear();
  EXPECT_FALSE(IsAccountSignedIn());
  SyncDbPath = W(db);

  struct Case {
    const char* what;
    std::string bytes;   // written as the file, when sql is null
    const char* sql;
    bool signedIn;
  };
  const Case cases[] = {
      {"empty file", "", nullptr, false},
      {"not a database", "this is plain text, not SQLite, and long enough to matter......", nullptr, false},
      {"truncated header", "SQLite format 3", nullptr, false},
      {"no cookies table", "", "create table other(x); insert into other values(1);", false},
      {"empty table", "", "create table cookies(name text, value text);", false},
      {"one row", "", "create table cookies(name text, value text); insert into cookies values('a','b');", true},
      {"many rows", "", "create table cookies(n); insert into cookies values(1),(2),(3);", true},
  };
  for (const Case& c : cases) {
    // Removed before each case so it sees only its own bytes or tables.
    fs::remove(FsPath(db));
    if (c.sql) {
      MakeDatabase(db, c.sql);
    } else {
      WriteFileBytes(db, c.bytes);
    }
    EXPECT_EQ(IsAccountSignedIn(), c.signedIn) << c.what;
  }
  // A database the browser holds locked counts as not signed in, without waiting.
  fs::remove(FsPath(db));
  MakeDatabase(db, "create table cookies(n); insert into cookies values(1);");
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &holder), SQLITE_OK);
  // An exclusive transaction with a pending write holds the lock until rollback; IsAccountSignedIn
  // must report false at once, and after rollback and close the row counts again.
  Exec(holder, "begin exclusive; insert into cookies values(2);");
  EXPECT_FALSE(IsAccountSignedIn());
  Exec(holder, "rollback;");
  sqlite3_close(holder);
  EXPECT_TRUE(IsAccountSignedIn());
  // A folder where the file should be.
  fs::remove(FsPath(db));
  // A folder in the database's place is not signed in either.
  fs::create_directories(FsPath(db));
  EXPECT_FALSE(IsAccountSignedIn());

  EXPECT_TRUE(script.asked.empty());
}

// ---- manager window and help pages --------------------------------------------------

TEST_F(HostTest, BrowserRunsWhileItsManagerWindowExists) {
  EXPECT_FALSE(IsBrowserRunning());
  // IsBrowserRunning follows the life of a message window named "corvid_wndmanager": false before
  // it, true while it exists, false after.
  intptr_t window = CreateMessageWindow(L"corvid_wndmanager");
  ASSERT_NE(window, 0);
  EXPECT_TRUE(IsBrowserRunning());
  DestroyMessageWindow(window);
  EXPECT_FALSE(IsBrowserRunning());
}

TEST_F(HostTest, HelpPagesOpenInTheBrowser) {
  for (const wchar_t* action : {L"opencrx", L"qa", L"mask", L"key"}) {
    // Each action becomes the last parameter of the same jump page address.
    EXPECT_EQ(HelpUrl(action), std::wstring(L"http://www.corvid-browser.example/jump.html"
                                             L"?name=rirazeze&action=") + action);
  }
  // The browser under an install path with a space, as LocateHostBrowser finds it.
  const std::string base = dir_.file("my base");
  // Installed under "my base" so the launch must pass a path containing a space.
  const std::string exe = browser_test::InstallFakeBrowser(base);
  Registry(ClientKey() + "\"pv\"=\"1\"\n\n[HKEY_CURRENT_USER\\Software\\Corvid\\Chrome]\n"
           "\"last_install_path\"=" + RegString(base) + "\n");
  std::vector<std::wstring> shown;
  ASSERT_TRUE(Locate(&shown));
  const std::string log = dir_.file("browser.log");
  SetEnv("CORVID_FAKE_BROWSER_LOG", log);

  ModalScript script;
  ScopedModalScript guard(script);
  OpenHelpPage(L"qa");
  // The launch does not wait for the browser, so the test waits for the log to appear.
  WaitFor([&] { return fs::exists(FsPath(log)); }, 10);
  EXPECT_EQ(ReadFileBytes(log), "http://www.corvid-browser.example/jump.html?name=rirazeze&action=qa\n");

  // A browser that cannot be started is not reported. (Windows keeps a program's file
  // until the program has ended.)
  ASSERT_TRUE(WaitFor([&] {
    std::error_code ec;
    fs::remove(FsPath(exe), ec);
    return !fs::exists(FsPath(exe), ec);
  }));
  // With the program gone the launch fails, and no message box may appear.
  OpenHelpPage(L"key");
  EXPECT_TRUE(script.asked.empty());
}

}  // namespace
