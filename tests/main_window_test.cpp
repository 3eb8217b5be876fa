// The main window on the real dialog 114: the page list, page creation and showing,
// the caption, the save indicator, closing, and the buttons along the bottom.
#include "app/main_window.h"
#include "app/save_failures.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "browser/host.h"
#include "pages/framework.h"
#include "platform/paths.h"
#include "platform/seam.h"
#include "platform/system.h"
#include "platform/test_hooks.h"
#include "platform/win.h"
#include "res/ids/addressbar_page_ids.h"
#include "res/ids/global_page_ids.h"
#include "res/ids/newtab_page_ids.h"
#include "res/ids/tabstrip_page_ids.h"
#include "res/ids/themeinfo_page_ids.h"
#include "res/ids/toolbar_page_ids.h"
#include "tests/modal_driver.h"
#include "tests/main_window_fixture.h"
#include "tests/test_support.h"
#include "tests/user_input.h"
#include "theme/document.h"
#include "theme/globals.h"
#include "theme/test_hooks.h"

namespace {

using namespace main_window_test;


TEST(PageTableRows, SixPagesInListOrderWithTheirTemplates) {
  const struct { const wchar_t* name; int dialog;
  } expected[] = {
      {L"全局", IDD_GLOBAL_PAGE},
      {L"新标签页", IDD_NEWTAB_PAGE},
      {L"工具栏", IDD_TOOLBAR_PAGE},
      {L"标签栏", IDD_TABSTRIP_PAGE},
      {L"地址栏、搜索栏", IDD_ADDRESSBAR_PAGE},
      {L"皮肤信息", IDD_THEMEINFO_PAGE},
  };
  for (int i = 0; i < kPageCount; ++i) {
    EXPECT_EQ(std::wstring(PageTable[i].name), expected[i].name) << i;
    EXPECT_EQ(PageTable[i].dialogId, expected[i].dialog) << i;
    EXPECT_EQ(PageTable[i].window, nullptr) << i;
  }
}

// Every page of the table has its template and its procedure.
TEST(PageTableRows, EveryBuiltInPageTemplateHasItsProcedure) {
  for (const PageEntry& row : PageTable) {
    const DialogTemplate* dialog = FindDialogTemplate(row.dialogId);
    if (!dialog) continue;
    EXPECT_NE(row.proc, nullptr) << row.dialogId;
    EXPECT_TRUE(dialog->style & DS_CHILD) << row.dialogId;
  }
}

TEST(MainWindowCaptionText, LastComponentOfTheFolder) {
  const std::wstring themes = JoinPath(std::wstring(1, kPathSeparator) + L"home", {L"me", L"themes"});
  EXPECT_EQ(MainWindowCaption(JoinPath(themes, L"dark")), L"dark - Corvid皮肤制作工具");
  EXPECT_EQ(MainWindowCaption(L"dark"), L"dark - Corvid皮肤制作工具");
  EXPECT_EQ(MainWindowCaption(themes + kPathSeparator), L" - Corvid皮肤制作工具");
}

// Opening selects row 0, and every row of the fixture shares one test page, so the list's text is
// compared with the names kept in saved rather than with PageTable.
TEST_F(MainWindowTest, ListShowsTheSixNamesAndTheFirstPage) {
  Open();
  ASSERT_EQ(ListGetCount(main, IDC_PAGE_LIST), kPageCount);
  for (int i = 0; i < kPageCount; ++i)
    EXPECT_EQ(ListGetText(main, IDC_PAGE_LIST, i), saved[i].name) << i;
  // Six rows of 30 pixels make the 180 pixel client height checked below, so the last row, index
  // 5, ends exactly at the bottom and no scroll bar appears.
  EXPECT_EQ(ListGetItemHeight(main, IDC_PAGE_LIST), 30);
  EXPECT_EQ(ListGetCurSel(main, IDC_PAGE_LIST), 0);
  RECT list;
  GetClientRect(GetDlgItem(main, IDC_PAGE_LIST), &list);
  EXPECT_EQ(list.bottom - list.top, 180);
  EXPECT_FALSE(ShowsVerticalScrollBar(List())) << "six items fit";
  EXPECT_EQ(ListRowBottom(List(), 5), 180);

  // Opening creates only the selected first page, so g_created is 1 and rows 1 to 5 keep a null
  // window until they are chosen.
  EXPECT_EQ(g_created, 1);
  ASSERT_NE(PageTable[0].window, nullptr);
  EXPECT_TRUE(IsWindowVisible(PageTable[0].window));
  for (int i = 1; i < kPageCount; ++i) EXPECT_EQ(PageTable[i].window, nullptr);

  // Placed in the page area, 2 pixels in from every side.
  RECT area, page;
  // The area's client rectangle is mapped into the main window's client coordinates so it can be
  // compared with the page's screen rectangle after that is shifted by the main client origin.
  GetClientRect(GetDlgItem(main, IDC_PAGE_AREA), &area);
  MapWindowPoints(GetDlgItem(main, IDC_PAGE_AREA), main, &area);
  GetWindowRect(PageTable[0].window, &page);
  RECT origin{};
  MapWindowPoints(main, nullptr, &origin);
  // The page is inset by 2 on each side, so its size is the area's minus 4; an area 300 wide gives
  // a page 296 wide.
  EXPECT_EQ(page.left - origin.left, area.left + 2);
  EXPECT_EQ(page.top - origin.top, area.top + 2);
  EXPECT_EQ(page.right - page.left, area.right - area.left - 4);
  EXPECT_EQ(page.bottom - page.top, area.bottom - area.top - 4);

  // The caption comes from the loaded folder's last component, here "dark".
  EXPECT_EQ(GetWindowTextW(main), L"dark - Corvid皮肤制作工具");
}

TEST_F(MainWindowTest, APageIsCreatedOnceAndKeepsItsValues) {
  Open();
  // Row 2 has no window yet, so clicking it creates one, raising g_created to 2, and hides page 0.
  ClickItem(2);
  EXPECT_EQ(g_created, 2);
  HWND second = PageTable[2].window;
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(IsWindowVisible(second));
  EXPECT_FALSE(IsWindowVisible(PageTable[0].window));

  ASSERT_NE(GetDlgItem(second, IDC_GLOBAL_FRAME_IMAGE), nullptr);
  // The field was filled from the document at creation, so the typed x lands after "frame.png".
  TypeKeys(GetDlgItem(second, IDC_GLOBAL_FRAME_IMAGE), "x");
  EXPECT_EQ(GetDlgItemTextW(second, IDC_GLOBAL_FRAME_IMAGE), L"frame.pngx");

  ClickItem(0);
  EXPECT_FALSE(IsWindowVisible(second));
  EXPECT_TRUE(IsWindowVisible(PageTable[0].window));
  // Page 0 is shown again but not refilled, so it keeps the value it read when created even though
  // the document now holds "frame.pngx".
  EXPECT_EQ(GetDlgItemTextW(PageTable[0].window, IDC_GLOBAL_FRAME_IMAGE), L"frame.png")
      << "a page shows the document as it was when it was created";

  ClickItem(2);
  // Reselecting row 2 reuses the same window without a second WM_INITDIALOG, so the count stays 2
  // and the typed text survives.
  EXPECT_EQ(g_created, 2);
  EXPECT_EQ(PageTable[2].window, second);
  EXPECT_TRUE(IsWindowVisible(second));
  EXPECT_EQ(GetDlgItemTextW(second, IDC_GLOBAL_FRAME_IMAGE), L"frame.pngx");
}

TEST_F(MainWindowTest, CreatingAPageWritesNothing) {
  const std::string before = Disk();
  // TestPageProc writes this text during WM_INITDIALOG, after HandlePageMessage, while PageFilling
  // reports true; g_creatingSeen records that state so the test can show the edit is not stored.
  g_initText = L"changed.png";   // set while the page is created: stores nothing
  Open();
  EXPECT_TRUE(g_creatingSeen);
  EXPECT_FALSE(PageFilling());
  EXPECT_EQ(ThemeDocument["theme"]["images"]["theme_frame"].asString(), "frame.png");
  EXPECT_EQ(Disk(), before);
  EXPECT_FALSE(Visible(IDC_SAVED_NOTE)) << "no save, no indicator";

  // g_initText is still set, so creating page 3 also edits its field mid-creation, and the file
  // must again stay byte-identical.
  ClickItem(3);
  EXPECT_EQ(g_created, 2);
  EXPECT_EQ(Disk(), before);
}

TEST_F(MainWindowTest, APageThatCannotBeCreatedIsTriedAgain) {
  // With no template registered under this id, creation fails and row 4's window stays null.
  PageTable[4].dialogId = 9299;   // no such template
  Open();
  ClickItem(4);
  EXPECT_EQ(PageTable[4].window, nullptr);
  EXPECT_FALSE(PageFilling());
  // Page 0 is hidden before the failed creation, so the area is left empty rather than showing the
  // old page.
  EXPECT_FALSE(IsWindowVisible(PageTable[0].window)) << "the page area stays empty";

  // A null proc also yields no window for row 5.
  PageTable[5].proc = nullptr;    // a page that is not built in
  ClickItem(5);
  EXPECT_EQ(PageTable[5].window, nullptr);

  // The earlier failure is not remembered: with a real template restored, the next click on row 4
  // creates the page.
  PageTable[4].dialogId = kTestPage;
  ClickItem(4);
  ASSERT_NE(PageTable[4].window, nullptr);
  EXPECT_TRUE(IsWindowVisible(PageTable[4].window));
}

TEST_F(MainWindowTest, SaveIndicatorShowsForThreeSecondsAfterTheLastSave) {
  Open();
  EXPECT_FALSE(Visible(IDC_SAVED_NOTE));
  EXPECT_TRUE(Visible(IDC_AUTOSAVE_NOTE));
  EXPECT_EQ(GetWindowTextW(GetDlgItem(main, IDC_SAVED_NOTE)), L"修改已保存！");
  EXPECT_EQ(GetWindowTextW(GetDlgItem(main, IDC_AUTOSAVE_NOTE)), L"皮肤的改动将自动保存！");

  // The keystroke triggers a save at once, so the file holds "frame.pngy" and the two notes swap
  // visibility.
  TypeInFrameField('y');
  EXPECT_NE(Disk().find("frame.pngy"), std::string::npos);
  EXPECT_TRUE(Visible(IDC_SAVED_NOTE));
  EXPECT_FALSE(Visible(IDC_AUTOSAVE_NOTE));
  // The indicator timer is set to 3000 ms on each save.
  EXPECT_EQ(TimerInterval(main, SaveIndicatorTimer), 3000);

  // Firing the timer swaps the notes back.
  ASSERT_TRUE(FireTimer(main, SaveIndicatorTimer));
  EXPECT_FALSE(Visible(IDC_SAVED_NOTE));
  EXPECT_TRUE(Visible(IDC_AUTOSAVE_NOTE));
  // The timer is not killed when it fires, so a later firing must leave the autosave note showing.
  EXPECT_TRUE(IsTimerSet(main, SaveIndicatorTimer)) << "the timer keeps running";
  ASSERT_TRUE(FireTimer(main, SaveIndicatorTimer));
  EXPECT_TRUE(Visible(IDC_AUTOSAVE_NOTE));
}

// Runs the main window modally; `body` drives it and must leave it closed or open as
// it likes: whatever happens, the window is ended afterwards.
INT_PTR RunModalMain(const std::function<void(HWND)>& body) {
  // The callback runs once the modal loop shows the dialog; after body returns, a still visible
  // window is ended with 77, so DialogBoxParamW always returns and a result of 0 in the tests
  // means the window closed itself.
  WhenModalShown([body](auto*) {
    HWND dialog = CurrentModalDialog();
    if (!dialog) {
      ADD_FAILURE() << "no modal main window";
      return;
    }
    body(dialog);
    if (IsWindowVisible(dialog)) EndDialog(dialog, 77);
  });
  return DialogBoxParamW(IDD_MAIN_WINDOW, nullptr, MainWindowProc);
}

TEST_F(MainWindowTest, ClosesOnlyWithANameAndAVersion) {
  ModalScript script;
  ScopedModalScript guard(script);
  // Both an empty name and a missing version must block closing.
  ThemeDocument["name"] = "";
  ThemeDocument.removeMember("version");
  HWND seen = nullptr;
  const INT_PTR result = RunModalMain([&](HWND dialog) {
    seen = dialog;
    // Each refused Escape shows one message box, so one OK answer is queued before each of the
    // first two presses.
    script.Ok();
    PressKeyOn(dialog, kKeyEscape);
    EXPECT_TRUE(IsWindowVisible(dialog)) << "refused: the window stays open";
    ThemeDocument["name"] = "n";
    script.Ok();
    PressKeyOn(dialog, kKeyEscape);
    EXPECT_TRUE(IsWindowVisible(dialog)) << "still no version";
    ThemeDocument["version"] = "1.0";
    // With both fields present, Escape closes without a message, so only two requests are recorded
    // and no answer is left unused.
    PressKeyOn(dialog, kKeyEscape);
  });
  EXPECT_EQ(result, 0);
  ASSERT_EQ(script.asked.size(), 2u);
  for (const ModalRequest& r : script.asked) {
    EXPECT_EQ(r.kind, ModalKind::MessageBox);
    EXPECT_EQ(r.text, L"皮肤名称和版本号不能为空");
    EXPECT_EQ(r.caption, L"皮肤制作工具");
    EXPECT_EQ(r.owner, seen);
  }
  EXPECT_EQ(script.unexpected, 0);
}

TEST_F(MainWindowTest, FailedSavesAreToldOnceAndClosingAsksBeforeLosingThem) {
  ModalScript script;
  ScopedModalScript guard(script);
  const std::string away = folder + ".away";
  HWND seen = nullptr;
  const INT_PTR result = RunModalMain([&](HWND dialog) {
    seen = dialog;
    // Moving the theme folder away makes every following save fail.
    std::filesystem::rename(folder, away);   // the theme folder is gone
    script.Ok();
    // Three failing saves in a row produce a single MB_OK message with no owner; the changes are
    // kept as unsaved.
    for (char c : {'a', 'b', 'c'}) TypeInFrameField(c);
    ASSERT_EQ(script.asked.size(), 1u) << "one message for the whole run of failures";
    EXPECT_TRUE(HasUnsavedChanges());
    // Closing tries the save again; it still fails: asked, and Cancel stays.
    script.Cancel();
    // Escape retries the save, which still fails, and then asks an OK/Cancel question owned by the
    // window; Cancel keeps it open.
    PressKeyOn(dialog, kKeyEscape);
    EXPECT_TRUE(IsWindowVisible(dialog));
    ASSERT_EQ(script.asked.size(), 2u);
    // The folder is back: the next change writes every change so far.
    std::filesystem::rename(away, folder);
    // With the folder restored, one successful save writes all pending edits at once,
    // "frame.pngabcd", clears the unsaved flag and shows nothing.
    TypeInFrameField('d');
    EXPECT_NE(Disk().find("\"frame.pngabcd\""), std::string::npos);
    EXPECT_FALSE(HasUnsavedChanges());
    EXPECT_EQ(script.asked.size(), 2u);
    // A new run of failures is told again; OK to the question leaves the change.
    std::filesystem::rename(folder, away);
    script.Ok();
    TypeInFrameField('e');
    script.Ok();
    // OK to the question closes the window and drops 'e'.
    PressKeyOn(dialog, kKeyEscape);
  });
  EXPECT_EQ(result, 0);
  ASSERT_EQ(script.asked.size(), 4u);
  for (size_t i : {0u, 2u}) {
    EXPECT_EQ(script.asked[i].text, L"保存皮肤失败。请重试。") << i;
    EXPECT_EQ(script.asked[i].owner, nullptr);
    EXPECT_EQ(script.asked[i].type, MB_OK);
  }
  for (size_t i : {1u, 3u}) {
    EXPECT_EQ(script.asked[i].text, kUnsavedChangesQuestion) << i;
    EXPECT_EQ(script.asked[i].owner, seen);
    EXPECT_EQ(script.asked[i].type, MB_OKCANCEL);
  }
  std::filesystem::rename(away, folder);
  // The file still ends the value at "abcd", confirming that 'e' was never written.
  EXPECT_NE(Disk().find("\"frame.pngabcd\""), std::string::npos);

  // Closing when the save works again writes the change and asks nothing.
  script.asked.clear();
  // The script object is reused with its record cleared; here the save fails on 'f', which is
  // reported once, and then succeeds on the Escape retry, so closing asks nothing.
  const INT_PTR second = RunModalMain([&](HWND dialog) {
    std::filesystem::rename(folder, away);
    script.Ok();
    TypeInFrameField('f');
    std::filesystem::rename(away, folder);
    PressKeyOn(dialog, kKeyEscape);
  });
  EXPECT_EQ(second, 0);
  EXPECT_EQ(script.asked.size(), 1u);
  // 'f' directly before a closing quote shows the value now ends with the retried edit.
  EXPECT_NE(Disk().find("f\""), std::string::npos);
  EXPECT_EQ(script.unexpected, 0);
}

// A save that finds no memory for the manifest's text fails like any other: told once
// for the run, the change kept as unsaved, and closing tries again and then asks.
TEST_F(MainWindowTest, ASaveWithoutMemoryIsToldOnceAndClosingAsksAsForAnyFailedSave) {
  ModalScript script;
  ScopedModalScript guard(script);
  const std::string before = Disk();
  HWND seen = nullptr;
  const INT_PTR result = RunModalMain([&](HWND dialog) {
    seen = dialog;
    // From here every save fails as if memory ran out, until the flag is cleared after the run.
    SetSaveOutOfMemoryForTests(true);
    script.Ok();
    for (char c : {'a', 'b'}) TypeInFrameField(c);
    EXPECT_EQ(script.asked.size(), 1u) << "one message for the whole run of failures";
    EXPECT_TRUE(HasUnsavedChanges());
    script.Ok();   // closing: the save still finds no memory, and OK leaves the change
    PressKeyOn(dialog, kKeyEscape);
  });
  SetSaveOutOfMemoryForTests(false);
  EXPECT_EQ(result, 0);
  ASSERT_EQ(script.asked.size(), 2u);
  EXPECT_EQ(script.asked[0].text, L"保存皮肤失败。请重试。");
  EXPECT_EQ(script.asked[0].owner, nullptr);
  EXPECT_EQ(script.asked[0].type, MB_OK);
  EXPECT_EQ(script.asked[1].text, kUnsavedChangesQuestion);
  EXPECT_EQ(script.asked[1].owner, seen);
  EXPECT_EQ(script.asked[1].type, MB_OKCANCEL);
  // Nothing reached the file, so it still equals the content read before the window opened.
  EXPECT_EQ(Disk(), before);
  EXPECT_EQ(script.unexpected, 0);
}

TEST_F(MainWindowTest, OpenFolderShowsTheManifestInTheFileManager) {
  Open();
  ModalScript script;
  ScopedModalScript guard(script);
  // Open Folder makes a single Reveal request for manifest.json inside ThemeFolder.
  ClickControl(GetDlgItem(main, IDC_OPEN_FOLDER));
  ASSERT_EQ(script.asked.size(), 1u);
  EXPECT_EQ(script.asked[0].kind, ModalKind::Reveal);
  EXPECT_EQ(script.asked[0].initialPath, JoinPath(ThemeFolder, L"manifest.json"));
}

TEST_F(MainWindowTest, OpenFolderSaysWhenNothingOpensTheFolder) {
  Open();
  ModalScript script;
  // With no file manager, the Reveal request fails and a message box follows; its OK answer is
  // queued before the guard installs the script.
  script.noFileManager = true;
  script.Ok();
  ScopedModalScript guard(script);
  ClickControl(GetDlgItem(main, IDC_OPEN_FOLDER));
  ASSERT_EQ(script.asked.size(), 2u);
  EXPECT_EQ(script.asked[0].kind, ModalKind::Reveal);
  EXPECT_EQ(script.asked[1].kind, ModalKind::MessageBox);
  EXPECT_EQ(script.asked[1].caption, L"皮肤制作工具");
  EXPECT_EQ(script.asked[1].type, unsigned(MB_OK));
  // The message ends with the folder path so the user can open it by hand.
  EXPECT_EQ(script.asked[1].text, L"没有程序打开文件夹，系统中可能没有可用的文件管理器。请自行打开文件夹：\n" + ThemeFolder);
  EXPECT_EQ(script.unexpected, 0);
}

TEST_F(MainWindowTest, FaqLinkOpensTheQaPageInTheBrowser) {
  HWND link = nullptr;
  {
    // The recording browser logs the address it is started with; the inner scope ends it before
    // the failing case, while link is kept for reuse.
    RecordingBrowser browser(dir.file("browser.log"));
    BrowserExePath = browser.program();
    Open();
    link = GetDlgItem(main, IDC_FAQ_LINK);
    ASSERT_NE(link, nullptr);
    ClickLink(link);
    // The browser runs separately, so the log is polled until it has content or the wait gives up.
    EXPECT_TRUE(WaitFor([&] { return !ReadFileBytes(browser.log()).empty(); }, 10));
    EXPECT_EQ(ReadFileBytes(browser.log()), WideToUtf8(HelpUrl(L"qa")) + "\n");
  }

  // A browser that cannot be started: said, with the page's address.
  BrowserExePath = Utf8ToWide(dir.file("no browser"));
  ModalScript script;
  script.Ok();
  ScopedModalScript guard(script);
  ClickLink(link);
  ASSERT_EQ(script.asked.size(), 1u);
  // The failure message is followed by a CRLF and the help address, and it is owned by the main
  // window.
  EXPECT_EQ(script.asked[0].text, std::wstring(kHelpPageFailed) + L"\r\n" + HelpUrl(L"qa"));
  EXPECT_EQ(script.asked[0].caption, L"皮肤制作工具");
  EXPECT_EQ(script.asked[0].owner, main);
}

// The real pages, as the program has them, on the built-in template and on a manifest
// whose values have the wrong types: every page that is built in opens, none writes
// manifest.json while it is created, and a page that is not built in leaves the area
// empty.
class RealPagesTest : public RealMainWindow<::testing::TestWithParam<const char*>> {};

TEST_P(RealPagesTest, EveryPageOpensWithoutWriting) {
  // An empty parameter selects the program's built-in template manifest.
  std::string manifest = GetParam();
  if (manifest.empty()) manifest = ReadFileBytes(std::string(SOURCE_DIR) + "/res/template/manifest.json");
  ASSERT_FALSE(manifest.empty());
  WriteFileBytes(dir.file("manifest.json"), manifest);
  ThemeFolder = dir.wpath();
  ASSERT_TRUE(LoadDocument(ThemeFolder));
  ModalScript script;
  ScopedModalScript guard(script);

  main = CreateDialogParamW(IDD_MAIN_WINDOW, nullptr, MainWindowProc);
  ASSERT_NE(main, nullptr);
  ShowWindow(main, SW_SHOW);
  // Rows are clicked from last to first, so pages 5 to 1 are each created by a click, while page 0
  // already exists from opening.
  for (int i = kPageCount - 1; i >= 0; --i) {
    ClickListRow(GetDlgItem(main, IDC_PAGE_LIST), i);
    EXPECT_EQ(ListGetCurSel(main, IDC_PAGE_LIST), i);
    // A page counts as built in only when it has both a proc and a registered template, and only
    // those rows may gain a window.
    const bool builtIn = PageTable[i].proc && FindDialogTemplate(PageTable[i].dialogId);
    EXPECT_EQ(PageTable[i].window != nullptr, builtIn) << i;
    for (int j = 0; j < kPageCount; ++j) {
      if (PageTable[j].window) {
        // Among the created pages, only the selected one may be visible.
        EXPECT_EQ(IsWindowVisible(PageTable[j].window), j == i) << i << j;
      }
    }
  }
  // No page may write the file while it is created, so its bytes must match what was written,
  // whatever the manifest held.
  EXPECT_EQ(ReadFileBytes(dir.file("manifest.json")), manifest);
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(main, IDC_SAVED_NOTE)));
  EXPECT_TRUE(script.asked.empty());
}

// The second manifest puts wrong types in every section, such as strings for numbers, arrays,
// objects, null and booleans, so each page must read them without saving or showing a dialog.
INSTANTIATE_TEST_SUITE_P(Manifests, RealPagesTest,
                         ::testing::Values("", R"({
   "name" : 5, "version" : [ 1 ],
   "theme" : {
      "colors" : { "frame" : "red", "ntp_text" : [ "a", {}, null ], "tab_text" : 7 },
      "images" : { "theme_frame" : 12, "nimbo_theme_overview" : [ "x" ] },
      "nimbotheme" : { "toolbar_height" : "tall", "toolbar_button_space" : [ 1 ],
                       "shadowframesborder" : "yes", "status_text_color" : { "r" : 1 },
                       "tabstrip_type" : "bottom", "rect_tab" : 3, "overlapborder_offset" : -4,
                       "tabicon_x" : 1.5, "author" : false },
      "properties" : { "ntp_background_alignment" : 3, "ntp_background_repeat" : null }
   }
}
)"));

}  // namespace
