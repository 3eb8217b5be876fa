// "预览皮肤": the checks in their order, each with its message, and the browser's
// command line as the started browser receives it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "browser/host.h"
#include "browser/launch.h"
#include "browser/pack.h"
#include "browser/preview.h"
#include "platform/test_hooks.h"
#include "res/ids/preview_watch_ids.h"
#include "platform/seam.h"
#include "platform/system.h"
#include "tests/browser_fixture.h"
#include "tests/support/child_process.h"
#include "theme/globals.h"

namespace {

using namespace browser_test;

const std::wstring kNeedsNameAndVersion = L"皮肤名称和版本号不能为空";
const std::wstring kSignedIn = L"浏览器登录nimbo帐户时无法预览皮肤。请先退出nimbo帐户后再点击预览按钮。";
const std::wstring kTwoLines = L"浏览器运行时无法预览皮肤,请关闭浏览器后再点击预览按钮。\r\n" + kSignedIn;

// A top-level window to own the messages, as the main window does.
const DialogTemplate kOwner = {9401, 100, 60, L"owner", L"MS Shell Dlg", 8, DS_MODALFRAME, {}};

INT_PTR OwnerProc(HWND, unsigned message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

class PreviewTest : public BrowserFixture {
 protected:
  static void SetUpTestSuite() { RegisterDialogTemplateForTests(&kOwner); }
  void SetUp() override {
    BrowserFixture::SetUp();
    owner_ = CreateDialogParamW(kOwner.id, nullptr, OwnerProc);
    ASSERT_NE(owner_, nullptr);
  }
  void TearDown() override {
    DestroyWindow(owner_);
    BrowserFixture::TearDown();
  }
  // Runs the preview with every message answered; returns what was asked.
  ModalScript Preview() {
    ModalScript script;
    for (int i = 0; i < 3; ++i) script.Ok();
    ScopedModalScript guard(script);
    PreviewTheme(owner_);
    return script;
  }
  HWND owner_ = nullptr;
};

// The cache file is written first so that its removal by the preview can be checked afterwards.
TEST_F(PreviewTest, StartsTheBrowserWithTheQuotedFolderAndRemovesTheCache) {
  WriteFileBytes(cachedPak(), "cache");
  ModalScript script = Preview();
  // Nothing was asked, so the fixture's theme passes every check. The browser log then records the
  // single argument the folder became.
  EXPECT_TRUE(script.asked.empty());
  EXPECT_FALSE(fs::exists(FsPath(cachedPak())));
  // The folder, with its space and Chinese characters, arrives as one argument.
  EXPECT_EQ(WaitForLog(), "--load-extension=" + folder_ + "\n");
  EXPECT_EQ(ReadFileBytes(manifest()), kManifest) << "the preview never writes the theme";
}

// Each row sets up one combination of theme fields, browser state and sign-in state. Exactly one
// message is expected per row, because the checks stop at the first refusal.
TEST_F(PreviewTest, ChecksComeInOrderAndEachRefusalKeepsTheBrowserDown) {
  struct Case {
    const char* what;
    const char* name;      // nullptr: member removed
    const char* version;
    bool running;
    bool signedIn;
    std::wstring message;
  };
  const Case cases[] = {
      {"no name, browser running, signed in", nullptr, "1.0", true, true, kNeedsNameAndVersion},
      {"empty version", "夜色", "", true, true, kNeedsNameAndVersion},
      {"no version", "夜色", nullptr, false, false, kNeedsNameAndVersion},
      {"running and signed in", "夜色", "1.0", true, true, kTwoLines},
      {"running", "夜色", "1.0", true, false, kTwoLines},
      {"signed in", "夜色", "1.0", false, true, kSignedIn},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Assigning first and then removing means a null field ends up absent, while an empty string
    // stays present but empty. Both forms must give the same message, as the "empty version" and
    // "no version" rows show.
    ThemeDocument["name"] = c.name ? c.name : "";
    if (!c.name) ThemeDocument.removeMember("name");
    ThemeDocument["version"] = c.version ? c.version : "";
    if (!c.version) ThemeDocument.removeMember("version");
    // A message window under this name is what the running-browser check looks for, as the
    // "running" rows show. A value of 0 means no window was created.
    intptr_t window = c.running ? CreateMessageWindow(L"corvid_wndmanager") : 0;
    if (c.running) {
      ASSERT_NE(window, 0);
    }
    if (c.signedIn) {
      SignIn();
    } else {
      // Without the sync database file the account counts as not signed in, as the first check of
      // the sign-in test shows.
      fs::remove(FsPath(syncDb()));
    }
    WriteFileBytes(cachedPak(), "cache");

    ModalScript script = Preview();
    // The window is destroyed before the assertions, because a failing ASSERT returns from the
    // test and would leave it behind for the next row.
    if (window) DestroyMessageWindow(window);

    // The first row has the browser running and the account signed in, yet it gets only the
    // name-and-version message. That message therefore comes before both of the other checks.
    ASSERT_EQ(script.asked.size(), 1u);
    EXPECT_EQ(script.asked[0].kind, ModalKind::MessageBox);
    EXPECT_EQ(script.asked[0].text, c.message);
    EXPECT_EQ(script.asked[0].caption, L"皮肤制作工具");
    EXPECT_EQ(script.asked[0].owner, owner_);
    EXPECT_EQ(script.asked[0].type, MB_OK);
    // The cache is removed even when a later check refuses the preview.
    EXPECT_FALSE(fs::exists(FsPath(cachedPak()))) << "the cache goes first, whatever follows";
    ExpectNothingStarted();
  }
}

TEST_F(PreviewTest, ABrowserStartedByAnEarlierPreviewRefusesTheNextOne) {
  const std::string release = dir_.file("release");
  // With this variable set, the fake browser keeps running until the release file exists. That
  // keeps the first browser alive while the second preview runs.
  SetEnv("CORVID_FAKE_BROWSER_HOLD_MARKER", release);
  EXPECT_TRUE(Preview().asked.empty());
  UnsetEnv("CORVID_FAKE_BROWSER_HOLD_MARKER");
  // The test waits until the first browser is actually detected as running before it tries the
  // second preview.
  ASSERT_TRUE(WaitFor([] { return IsBrowserRunning(); }));

  ModalScript script = Preview();
  // Writing the release file lets the held browser exit. The log it wrote at start-up is then
  // read.
  WriteFileBytes(release, "");
  // The account is not signed in here, yet the running-browser refusal is still the two-line text
  // that ends with the sign-in sentence.
  EXPECT_EQ(Texts(script), std::vector<std::wstring>{kTwoLines});
  EXPECT_EQ(WaitForLog(), "--load-extension=" + folder_ + "\n");

  // Once that browser has gone, the preview runs again.
  ASSERT_TRUE(WaitFor([] { return !IsBrowserRunning(); }));
  // The old log is removed so the next WaitForLog can only see the third preview's browser.
  fs::remove(FsPath(log_));
  EXPECT_TRUE(Preview().asked.empty());
  EXPECT_EQ(WaitForLog(), "--load-extension=" + folder_ + "\n");
}

TEST_F(PreviewTest, SignedInMeansAtLeastOneCookieAndADamagedDatabaseMeansNot) {
  // No file, an empty table, one row.
  EXPECT_FALSE(IsAccountSignedIn());
  // SignIn(0) creates the table with no rows, which still counts as signed out. SignIn(1) adds one
  // row.
  SignIn(0);
  EXPECT_FALSE(IsAccountSignedIn());
  SignIn(1);
  EXPECT_TRUE(IsAccountSignedIn());

  // A damaged file, or one locked by the running browser, lets the preview run
  // without a message.
  WriteFileBytes(syncDb(), std::string("SQLite format 3\0garbage garbage garbage", 40));
  EXPECT_TRUE(Preview().asked.empty());
  EXPECT_EQ(WaitForLog(), "--load-extension=" + folder_ + "\n");
  fs::remove(FsPath(log_));

  SignIn(1);
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(syncDb().c_str(), &holder), SQLITE_OK);
  // An exclusive transaction keeps the file locked while the preview reads it. The read fails, and
  // the preview goes ahead without a message.
  ASSERT_EQ(sqlite3_exec(holder, "begin exclusive; insert into cookies values('x','y');", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  EXPECT_TRUE(Preview().asked.empty());
  // The rollback runs after the preview, so the inserted row is never committed.
  sqlite3_exec(holder, "rollback;", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  EXPECT_EQ(WaitForLog(), "--load-extension=" + folder_ + "\n");
}

TEST_F(PreviewTest, FoldersTheCommandLineCannotCarryAreRefusedBeforeStarting) {
  // The command line fits a buffer of 260 units with its terminator: 259 units start,
  // 260 do not.
  const std::wstring head = BrowserCommandLine(L"--load-extension=\"");
  // The calculation is buffer size minus 1 for the terminator, minus the head's length, minus 1
  // more unit after the folder. A folder of exactly `room` UTF-16 units then fills the 259 usable
  // units, and one more unit overflows.
  const size_t room = kPreviewCommandLineBuffer - 1 - Utf16Length(head) - 1;
  const std::wstring parent = W(dir_.path()) + W(TempDir::kSeparator);
  struct Case {
    const char* what;
    std::wstring folder;
    std::wstring message;   // empty: started
  };
  // The "longest" case uses `room - parent.size() - 1` copies of 长 plus "x", which totals `room`
  // units. "One unit more" totals `room + 1` units. The emoji is a surrogate pair, so `room - 1`
  // units plus 2 also totals `room + 1`.
  const std::vector<Case> cases = {
      {"longest", parent + std::wstring(room - parent.size() - 1, L'长') + L"x", L""},
      {"one unit more", parent + std::wstring(room - parent.size(), L'长') + L"x",
       kPreviewCommandTooLong},
      {"surrogate pair counts two", parent + std::wstring(room - parent.size() - 1, L'长') + L"\U0001F600",
       kPreviewCommandTooLong},
      {"double quote", parent + L"a\"b", kFolderNotQuotable},
      {"trailing backslash", parent + L"ab\\", kFolderNotQuotable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The folder is set directly and LaunchPreview is called. Its return value is true only when a
    // browser was started.
    ThemeFolder = c.folder;
    ModalScript script;
    script.Ok();
    {
      ScopedModalScript guard(script);
      // Leaving this scope ends the scripted answers before the log is read.
      EXPECT_EQ(LaunchPreview(), c.message.empty());
    }
    if (c.message.empty()) {
      EXPECT_TRUE(script.asked.empty());
      EXPECT_EQ(W(WaitForLog()), L"--load-extension=" + c.folder + L"\n");
      fs::remove(FsPath(log_));
    } else {
      ASSERT_EQ(script.asked.size(), 1u);
      EXPECT_EQ(script.asked[0].text, c.message);
      EXPECT_EQ(script.asked[0].caption, L"皮肤制作工具");
      ExpectNothingStarted();
    }
  }
}

TEST_F(PreviewTest, TheBrowserPathIsQuotedOnEveryCommandLine) {
  // An install path whose blank is followed by something switch-like, and a program
  // where the path's first word ends: unquoted, that program would start with
  // "dir", "--evil/..." among its arguments.
  const std::string base = dir_.file("inst dir --evil");
  InstallFakeBrowser(base);
  // A program is placed at the path's first word ("inst"). If the browser path were not quoted,
  // this program would be started with "dir" and "--evil..." among its arguments, so the logs
  // below would differ.
  ASSERT_TRUE(PlaceProgram(HelperBesideSuite("fake-browser"), dir_.file("inst") + kProgramSuffix));
  WriteRegistry(base);
  ASSERT_TRUE(LocateHostBrowser());
  // The located executable is the fixture's exe() with its base_ prefix replaced by the new
  // install base.
  ASSERT_EQ(BrowserExePath, W(exe().replace(0, base_.size(), base)));

  EXPECT_TRUE(Preview().asked.empty());
  EXPECT_EQ(WaitForLog(), "--load-extension=" + folder_ + "\n");
  fs::remove(FsPath(log_));
  {
    ModalScript script;
    ScopedModalScript guard(script);
    // The pack launch is checked here with its log showing the pack switch. The help-page launch
    // is checked below.
    EXPECT_TRUE(LaunchPack(L""));
    EXPECT_TRUE(script.asked.empty());
  }
  EXPECT_EQ(WaitForLog(), "--pack-extension=" + folder_ + "\n");
  fs::remove(FsPath(log_));
  EXPECT_TRUE(OpenHelpPage(L"qa"));
  EXPECT_EQ(W(WaitForLog()), HelpUrl(L"qa") + L"\n");

  // A double quote cannot stand in a quoted program name: such an install is refused.
  WriteRegistry(dir_.file("inst \"dir"));
  std::vector<std::wstring> shown;
  EXPECT_FALSE(Locate(&shown));
  EXPECT_EQ(shown, std::vector<std::wstring>{L"Corvid安装不正确，请重新安装。"});
}

TEST_F(PreviewTest, ABrowserThatIsGoneOrWillNotStartIsReported) {
  // Uninstalled since start-up: the locating message, nothing else.
  RemoveRegistry();
  ModalScript gone = Preview();
  EXPECT_EQ(Texts(gone), std::vector<std::wstring>{L"未找到Corvid。请安装Corvid。"});
  EXPECT_EQ(gone.asked[0].owner, nullptr);

  // Registered, but the program is no longer there.
  WriteRegistry(base_);
  // The registry still points to the install, but the executable has been deleted. Starting it
  // fails with the Windows file-not-found error, 2.
  fs::remove(FsPath(exe()));
  ModalScript broken = Preview();
  ASSERT_EQ(broken.asked.size(), 1u);
  EXPECT_EQ(broken.asked[0].caption, L"Error");
  EXPECT_EQ(broken.asked[0].owner, nullptr);
  // Calling rfind at position 0 is a prefix test. Only the start of the text is fixed, and the
  // system's own error wording follows it.
  EXPECT_EQ(broken.asked[0].text.rfind(L"预览皮肤的时候，无法打开浏览器 failed with error 2: ", 0), 0u)
      << U(broken.asked[0].text);
  // No browser ran, so no log exists.
  EXPECT_FALSE(fs::exists(FsPath(log_)));
}

// ---- the preview's checks and its browser's first seconds -----------------------------

TEST_F(PreviewTest, ProblemsTheBrowserWouldMeetAreAskedAboutFirst) {
  // A missing image and a version with a leading zero are both listed in the same OK/Cancel
  // question.
  ThemeDocument["theme"]["images"]["theme_frame"] = "gone.png";
  ThemeDocument["version"] = "01.0";
  // The cancelled pass runs first, so ExpectNothingStarted cannot see a browser left over from the
  // accepted pass.
  for (bool go : {false, true}) {
    SCOPED_TRACE(go);
    ModalScript script;
    go ? script.Ok() : script.Cancel();
    {
      ScopedModalScript guard(script);
      PreviewTheme(owner_);
    }
    ASSERT_EQ(script.asked.size(), 1u);
    EXPECT_EQ(script.asked[0].type, MB_OKCANCEL);
    EXPECT_EQ(script.asked[0].owner, owner_);
    EXPECT_EQ(script.asked[0].text,
              L"浏览器会拒绝载入这个皮肤：\r\n\r\n"
              L"• 版本号“01.0”无效：应为1到4个用点分隔的整数（0到65535），且不能以0开头。\r\n"
              L"• 图片“gone.png”（theme_frame）在皮肤文件夹中不存在。\r\n\r\n仍要预览吗？");
    if (go) {
      EXPECT_EQ(WaitForLog(), "--load-extension=" + folder_ + "\n");
    } else {
      ExpectNothingStarted();
    }
  }
}

// Image values that are objects the browser loads: the question warns, it does not
// say that the browser refuses the theme.
TEST_F(PreviewTest, ImageValuesTheBrowserLoadsAreOnlyAWarning) {
  // Image values given as objects produce the warning wording instead of the refusal wording. The
  // preview then proceeds once the question is answered OK.
  ThemeDocument["theme"]["images"] = ImagesOfObjects();
  ModalScript script;
  script.Ok();
  {
    ScopedModalScript guard(script);
    PreviewTheme(owner_);
  }
  ASSERT_EQ(script.asked.size(), 1u);
  EXPECT_EQ(script.asked[0].text, L"预览前发现以下问题：\r\n\r\n" + ObjectImageWarnings() + L"\r\n\r\n仍要预览吗？");
  EXPECT_EQ(WaitForLog(), "--load-extension=" + folder_ + "\n");
}

TEST_F(PreviewTest, ABrowserThatEndsAtOnceWithAFailureIsReported) {
  struct Case {
    const char* what;
    // This variable sets the exit status the fake browser ends with.
    const char* exit;          // CORVID_FAKE_BROWSER_EXIT
    bool hold;                 // still running when the watch ends
    std::wstring said;         // empty: nothing
  };
  const Case cases[] = {
      {"fails", "4", false,
       std::wstring(kPreviewBrowserFailed) + L"\r\n浏览器的退出状态：4。\r\n\r\n浏览器的消息：\r\n"
                                             L"fake-browser: starting up\r\nfake-browser: failing with status 4"},
      {"ends well", "0", false, L""},
      {"runs on", "0", true, L""},
  };
  const std::string release = dir_.file("release");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetEnv("CORVID_FAKE_BROWSER_EXIT", c.exit);
    if (c.hold) SetEnv("CORVID_FAKE_BROWSER_HOLD_MARKER", release);
    ModalScript script;
    script.Ok();
    // The guard lives for the whole iteration, unlike in the other tests. Messages shown later
    // from the watch window's timers are therefore still recorded in the script.
    ScopedModalScript guard(script);
    PreviewTheme(owner_);
    // Both variables are cleared right after the start so that later rows and tests do not inherit
    // them.
    UnsetEnv("CORVID_FAKE_BROWSER_EXIT");
    UnsetEnv("CORVID_FAKE_BROWSER_HOLD_MARKER");
    EXPECT_TRUE(script.asked.empty()) << "nothing is said while the browser starts";
    // After the start, a hidden child window of the owner polls every 200 ms and has a 5000 ms
    // deadline.
    HWND watch = PreviewWatchWindow;
    ASSERT_NE(watch, nullptr);
    EXPECT_EQ(GetParent(watch), owner_);
    EXPECT_FALSE(IsWindowVisible(watch));
    EXPECT_EQ(TimerInterval(watch, IDT_PREVIEW_POLL), 200);
    EXPECT_EQ(TimerInterval(watch, IDT_PREVIEW_DEADLINE), 5000);
    EXPECT_EQ(WaitForLog(), "--load-extension=" + folder_ + "\n");
    if (c.hold) {
      ASSERT_TRUE(WaitFor([] { return IsBrowserRunning(); }));
      // While the browser keeps running, a poll leaves the watch in place.
      EXPECT_TRUE(FireTimer(watch, IDT_PREVIEW_POLL));
      EXPECT_EQ(PreviewWatchWindow, watch) << "still running: still watched";
      // Firing the deadline ends the watch silently even though the browser is still running. Only
      // afterwards is the browser released.
      FireTimer(watch, IDT_PREVIEW_DEADLINE);
      WriteFileBytes(release, "");
    } else {
      // Looks again until it has seen the browser end.
      EXPECT_TRUE(WaitFor([&] { return !FireTimer(watch, IDT_PREVIEW_POLL) || !PreviewWatchWindow; }));
    }
    EXPECT_EQ(PreviewWatchWindow, nullptr);
    // Only the failing exit produces a message. It carries the exit status and the browser's
    // output lines, and it is owned by the owner window.
    EXPECT_EQ(Texts(script), c.said.empty() ? std::vector<std::wstring>{} : std::vector<std::wstring>{c.said});
    if (!c.said.empty()) {
      EXPECT_EQ(script.asked[0].owner, owner_);
    }
    fs::remove(FsPath(log_));
    if (c.hold) {
      // The held browser must be gone before the next row, because a running browser would refuse
      // the next preview.
      ASSERT_TRUE(WaitFor([] { return !IsBrowserRunning(); }));
    }
  }
}

}  // namespace
