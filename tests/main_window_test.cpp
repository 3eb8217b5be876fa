// The main window on the real dialog 114: the page list, page creation and showing,
// the caption, the save indicator, closing, and the buttons along the bottom.
#include "app/main_window.h"
#include "app/save_failures.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "browser/host.h"
#include "pages/framework.h"
#include "platform/qt_access.h"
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
#include "tests/test_support.h"
#include "theme/document.h"
#include "theme/globals.h"
#include "theme/test_hooks.h"

namespace {

constexpr int kTestPage = 9201;

const DialogTemplate kPageTemplate = {kTestPage,
                                      405,
                                      279,
                                      L"",
                                      L"宋体",
                                      9,
                                      DS_CHILD | DS_CONTROLPARENT,
                                      {
                                          {-1, ControlKind::GroupBox, L"此页说明", 7, 7, 389, 44},
                                          {IDC_GLOBAL_FRAME_IMAGE, ControlKind::Edit, L"", 85, 93,
                                           141, 14, ES_AUTOHSCROLL | CS_TABSTOP},
                                      }};

const PageBinding kBindings[] = {
    {IDC_GLOBAL_FRAME_IMAGE, BindKind::ImageField, "images", "theme_frame"}};
const PageSpec kSpec = {kBindings, 1};

int g_created = 0;
bool g_creatingSeen = false;
const wchar_t* g_initText = nullptr;   // a text the page sets while it is created

INT_PTR TestPageProc(HWND page, unsigned message, WPARAM wParam, LPARAM lParam) {
  const INT_PTR result = HandlePageMessage(page, message, wParam, lParam, kSpec);
  if (message == WM_INITDIALOG) {
    ++g_created;
    g_creatingSeen = PageFilling();
    if (g_initText) SetDlgItemTextW(page, IDC_GLOBAL_FRAME_IMAGE, g_initText);
  }
  return result;
}

const char kManifest[] = R"({
   "name" : "暗色",
   "version" : "1.0",
   "theme" : {
      "images" : { "theme_frame" : "frame.png" },
      "nimbotheme" : { "version" : 1 }
   }
}
)";

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterDialogTemplateForTests(&kPageTemplate);
    std::copy(std::begin(PageTable), std::end(PageTable), saved);
    for (PageEntry& row : PageTable) {
      row.dialogId = kTestPage;
      row.proc = TestPageProc;
      row.window = nullptr;
    }
    g_created = 0;
    g_creatingSeen = false;
    g_initText = nullptr;
    folder = dir.path() + "/dark";
    CreateDirectoryW(Utf8ToWide(folder));
    WriteFileBytes(folder + "/manifest.json", kManifest);
    ThemeFolder = Utf8ToWide(folder);
    ASSERT_TRUE(LoadDocument(ThemeFolder));
  }
  void TearDown() override {
    if (main && IsWindow(main)) DestroyWindow(main);
    SetSaveOutOfMemoryForTests(false);
    MainWindowHandle = nullptr;
    std::copy(std::begin(saved), std::end(saved), PageTable);
  }

  void Open() {
    main = CreateDialogParamW(IDD_MAIN_WINDOW, nullptr, MainWindowProc);
    ASSERT_NE(main, nullptr);
    ShowWindow(main, SW_SHOW);
    SetForegroundWindow(main);
    ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(main)));
  }
  QListWidget* List() { return qobject_cast<QListWidget*>(WidgetOf(GetDlgItem(main, IDC_PAGE_LIST))); }
  void ClickItem(int index) {
    QListWidget* list = List();
    ASSERT_NE(list, nullptr);
    const QRect rect = list->visualItemRect(list->item(index));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
  }
  std::string Disk() { return ReadFileBytes(folder + "/manifest.json"); }
  // A keystroke at the end of the frame image field of the first page.
  void TypeInFrameField(char c) {
    QLineEdit* edit =
        qobject_cast<QLineEdit*>(WidgetOf(GetDlgItem(PageTable[0].window, IDC_GLOBAL_FRAME_IMAGE)));
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    QTest::keyClick(edit, c);
  }
  bool Visible(int id) { return IsWindowVisible(GetDlgItem(main, id)); }

  TempDir dir;
  std::string folder;
  HWND main = nullptr;
  PageEntry saved[kPageCount];
};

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
  EXPECT_EQ(MainWindowCaption(L"/home/me/themes/dark"), L"dark - Corvid皮肤制作工具");
  EXPECT_EQ(MainWindowCaption(L"dark"), L"dark - Corvid皮肤制作工具");
  EXPECT_EQ(MainWindowCaption(L"/home/me/themes/"), L" - Corvid皮肤制作工具");
}

TEST_F(MainWindowTest, ListShowsTheSixNamesAndTheFirstPage) {
  Open();
  ASSERT_EQ(ListGetCount(main, IDC_PAGE_LIST), kPageCount);
  for (int i = 0; i < kPageCount; ++i)
    EXPECT_EQ(ListGetText(main, IDC_PAGE_LIST, i), saved[i].name) << i;
  EXPECT_EQ(ListGetItemHeight(main, IDC_PAGE_LIST), 30);
  EXPECT_EQ(ListGetCurSel(main, IDC_PAGE_LIST), 0);
  RECT list;
  GetClientRect(GetDlgItem(main, IDC_PAGE_LIST), &list);
  EXPECT_EQ(list.bottom - list.top, 180);
  QListWidget* widget = List();
  ASSERT_NE(widget, nullptr);
  EXPECT_FALSE(widget->verticalScrollBar()->isVisible()) << "six items fit";
  EXPECT_EQ(widget->visualItemRect(widget->item(5)).bottom(), 179);

  EXPECT_EQ(g_created, 1);
  ASSERT_NE(PageTable[0].window, nullptr);
  EXPECT_TRUE(IsWindowVisible(PageTable[0].window));
  for (int i = 1; i < kPageCount; ++i) EXPECT_EQ(PageTable[i].window, nullptr);

  // Placed in the page area, 2 pixels in from every side.
  RECT area, page;
  GetClientRect(GetDlgItem(main, IDC_PAGE_AREA), &area);
  MapWindowPoints(GetDlgItem(main, IDC_PAGE_AREA), main, &area);
  GetWindowRect(PageTable[0].window, &page);
  RECT origin{};
  MapWindowPoints(main, nullptr, &origin);
  EXPECT_EQ(page.left - origin.left, area.left + 2);
  EXPECT_EQ(page.top - origin.top, area.top + 2);
  EXPECT_EQ(page.right - page.left, area.right - area.left - 4);
  EXPECT_EQ(page.bottom - page.top, area.bottom - area.top - 4);

  EXPECT_EQ(GetWindowTextW(main), L"dark - Corvid皮肤制作工具");
}

TEST_F(MainWindowTest, APageIsCreatedOnceAndKeepsItsValues) {
  Open();
  ClickItem(2);
  EXPECT_EQ(g_created, 2);
  HWND second = PageTable[2].window;
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(IsWindowVisible(second));
  EXPECT_FALSE(IsWindowVisible(PageTable[0].window));

  QLineEdit* edit = qobject_cast<QLineEdit*>(WidgetOf(GetDlgItem(second, IDC_GLOBAL_FRAME_IMAGE)));
  ASSERT_NE(edit, nullptr);
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_End);
  QTest::keyClick(edit, 'x');
  EXPECT_EQ(GetDlgItemTextW(second, IDC_GLOBAL_FRAME_IMAGE), L"frame.pngx");

  ClickItem(0);
  EXPECT_FALSE(IsWindowVisible(second));
  EXPECT_TRUE(IsWindowVisible(PageTable[0].window));
  EXPECT_EQ(GetDlgItemTextW(PageTable[0].window, IDC_GLOBAL_FRAME_IMAGE), L"frame.png")
      << "a page shows the document as it was when it was created";

  ClickItem(2);
  EXPECT_EQ(g_created, 2);
  EXPECT_EQ(PageTable[2].window, second);
  EXPECT_TRUE(IsWindowVisible(second));
  EXPECT_EQ(GetDlgItemTextW(second, IDC_GLOBAL_FRAME_IMAGE), L"frame.pngx");
}

TEST_F(MainWindowTest, CreatingAPageWritesNothing) {
  const std::string before = Disk();
  g_initText = L"changed.png";   // set while the page is created: stores nothing
  Open();
  EXPECT_TRUE(g_creatingSeen);
  EXPECT_FALSE(PageFilling());
  EXPECT_EQ(ThemeDocument["theme"]["images"]["theme_frame"].asString(), "frame.png");
  EXPECT_EQ(Disk(), before);
  EXPECT_FALSE(Visible(IDC_SAVED_NOTE)) << "no save, no indicator";

  ClickItem(3);
  EXPECT_EQ(g_created, 2);
  EXPECT_EQ(Disk(), before);
}

TEST_F(MainWindowTest, APageThatCannotBeCreatedIsTriedAgain) {
  PageTable[4].dialogId = 9299;   // no such template
  Open();
  ClickItem(4);
  EXPECT_EQ(PageTable[4].window, nullptr);
  EXPECT_FALSE(PageFilling());
  EXPECT_FALSE(IsWindowVisible(PageTable[0].window)) << "the page area stays empty";

  PageTable[5].proc = nullptr;    // a page that is not built in
  ClickItem(5);
  EXPECT_EQ(PageTable[5].window, nullptr);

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

  QLineEdit* edit =
      qobject_cast<QLineEdit*>(WidgetOf(GetDlgItem(PageTable[0].window, IDC_GLOBAL_FRAME_IMAGE)));
  ASSERT_NE(edit, nullptr);
  edit->setFocus();
  QTest::keyClick(edit, 'y');
  EXPECT_NE(Disk().find("frame.pngy"), std::string::npos);
  EXPECT_TRUE(Visible(IDC_SAVED_NOTE));
  EXPECT_FALSE(Visible(IDC_AUTOSAVE_NOTE));
  EXPECT_EQ(TimerInterval(main, SaveIndicatorTimer), 3000);

  ASSERT_TRUE(FireTimer(main, SaveIndicatorTimer));
  EXPECT_FALSE(Visible(IDC_SAVED_NOTE));
  EXPECT_TRUE(Visible(IDC_AUTOSAVE_NOTE));
  EXPECT_TRUE(IsTimerSet(main, SaveIndicatorTimer)) << "the timer keeps running";
  ASSERT_TRUE(FireTimer(main, SaveIndicatorTimer));
  EXPECT_TRUE(Visible(IDC_AUTOSAVE_NOTE));
}

// Runs the main window modally; `body` drives it and must leave it closed or open as
// it likes: whatever happens, the window is ended afterwards.
INT_PTR RunModalMain(const std::function<void(HWND)>& body) {
  QTimer::singleShot(0, [body] {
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
  ThemeDocument["name"] = "";
  ThemeDocument.removeMember("version");
  HWND seen = nullptr;
  const INT_PTR result = RunModalMain([&](HWND dialog) {
    seen = dialog;
    script.Ok();
    QTest::keyClick(WidgetOf(dialog), Qt::Key_Escape);
    EXPECT_TRUE(IsWindowVisible(dialog)) << "refused: the window stays open";
    ThemeDocument["name"] = "n";
    script.Ok();
    QTest::keyClick(WidgetOf(dialog), Qt::Key_Escape);
    EXPECT_TRUE(IsWindowVisible(dialog)) << "still no version";
    ThemeDocument["version"] = "1.0";
    QTest::keyClick(WidgetOf(dialog), Qt::Key_Escape);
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
    std::filesystem::rename(folder, away);   // the theme folder is gone
    script.Ok();
    for (char c : {'a', 'b', 'c'}) TypeInFrameField(c);
    ASSERT_EQ(script.asked.size(), 1u) << "one message for the whole run of failures";
    EXPECT_TRUE(HasUnsavedChanges());
    // Closing tries the save again; it still fails: asked, and Cancel stays.
    script.Cancel();
    QTest::keyClick(WidgetOf(dialog), Qt::Key_Escape);
    EXPECT_TRUE(IsWindowVisible(dialog));
    ASSERT_EQ(script.asked.size(), 2u);
    // The folder is back: the next change writes every change so far.
    std::filesystem::rename(away, folder);
    TypeInFrameField('d');
    EXPECT_NE(Disk().find("\"frame.pngabcd\""), std::string::npos);
    EXPECT_FALSE(HasUnsavedChanges());
    EXPECT_EQ(script.asked.size(), 2u);
    // A new run of failures is told again; OK to the question leaves the change.
    std::filesystem::rename(folder, away);
    script.Ok();
    TypeInFrameField('e');
    script.Ok();
    QTest::keyClick(WidgetOf(dialog), Qt::Key_Escape);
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
  EXPECT_NE(Disk().find("\"frame.pngabcd\""), std::string::npos);

  // Closing when the save works again writes the change and asks nothing.
  script.asked.clear();
  const INT_PTR second = RunModalMain([&](HWND dialog) {
    std::filesystem::rename(folder, away);
    script.Ok();
    TypeInFrameField('f');
    std::filesystem::rename(away, folder);
    QTest::keyClick(WidgetOf(dialog), Qt::Key_Escape);
  });
  EXPECT_EQ(second, 0);
  EXPECT_EQ(script.asked.size(), 1u);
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
    SetSaveOutOfMemoryForTests(true);
    script.Ok();
    for (char c : {'a', 'b'}) TypeInFrameField(c);
    EXPECT_EQ(script.asked.size(), 1u) << "one message for the whole run of failures";
    EXPECT_TRUE(HasUnsavedChanges());
    script.Ok();   // closing: the save still finds no memory, and OK leaves the change
    QTest::keyClick(WidgetOf(dialog), Qt::Key_Escape);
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
  EXPECT_EQ(Disk(), before);
  EXPECT_EQ(script.unexpected, 0);
}

TEST_F(MainWindowTest, OpenFolderShowsTheManifestInTheFileManager) {
  Open();
  ModalScript script;
  ScopedModalScript guard(script);
  QTest::mouseClick(WidgetOf(GetDlgItem(main, IDC_OPEN_FOLDER)), Qt::LeftButton);
  ASSERT_EQ(script.asked.size(), 1u);
  EXPECT_EQ(script.asked[0].kind, ModalKind::Reveal);
  EXPECT_EQ(script.asked[0].initialPath, ThemeFolder + L"/manifest.json");
}

TEST_F(MainWindowTest, OpenFolderSaysWhenNothingOpensTheFolder) {
  Open();
  ModalScript script;
  script.noFileManager = true;
  script.Ok();
  ScopedModalScript guard(script);
  QTest::mouseClick(WidgetOf(GetDlgItem(main, IDC_OPEN_FOLDER)), Qt::LeftButton);
  ASSERT_EQ(script.asked.size(), 2u);
  EXPECT_EQ(script.asked[0].kind, ModalKind::Reveal);
  EXPECT_EQ(script.asked[1].kind, ModalKind::MessageBox);
  EXPECT_EQ(script.asked[1].caption, L"皮肤制作工具");
  EXPECT_EQ(script.asked[1].type, unsigned(MB_OK));
  EXPECT_EQ(script.asked[1].text, L"没有程序打开文件夹，系统中可能没有可用的文件管理器。请自行打开文件夹：\n" + ThemeFolder);
  EXPECT_EQ(script.unexpected, 0);
}

TEST_F(MainWindowTest, FaqLinkOpensTheQaPageInTheBrowser) {
  const std::string log = dir.file("browser.log");
  setenv("CORVID_FAKE_BROWSER_LOG", log.c_str(), 1);
  BrowserExePath = Utf8ToWide(FAKE_BROWSER_PATH);
  Open();
  QWidget* link = WidgetOf(GetDlgItem(main, IDC_FAQ_LINK));
  ASSERT_NE(link, nullptr);
  QTest::mouseClick(link, Qt::LeftButton, Qt::NoModifier, QPoint(8, link->height() / 2));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !ReadFileBytes(log).empty(); }, 10000));
  EXPECT_EQ(ReadFileBytes(log), WideToUtf8(HelpUrl(L"qa")) + "\n");
  unsetenv("CORVID_FAKE_BROWSER_LOG");

  // A browser that cannot be started: said, with the page's address.
  BrowserExePath = Utf8ToWide(dir.file("no browser"));
  ModalScript script;
  script.Ok();
  ScopedModalScript guard(script);
  QTest::mouseClick(link, Qt::LeftButton, Qt::NoModifier, QPoint(8, link->height() / 2));
  ASSERT_EQ(script.asked.size(), 1u);
  EXPECT_EQ(script.asked[0].text, std::wstring(kHelpPageFailed) + L"\r\n" + HelpUrl(L"qa"));
  EXPECT_EQ(script.asked[0].caption, L"皮肤制作工具");
  EXPECT_EQ(script.asked[0].owner, main);
}

// The real pages, as the program has them, on the built-in template and on a manifest
// whose values have the wrong types: every page that is built in opens, none writes
// manifest.json while it is created, and a page that is not built in leaves the area
// empty.
class RealPagesTest : public ::testing::TestWithParam<const char*> {
 protected:
  void TearDown() override {
    if (main && IsWindow(main)) DestroyWindow(main);
    ForgetMainWindow();
  }
  TempDir dir;
  HWND main = nullptr;
};

TEST_P(RealPagesTest, EveryPageOpensWithoutWriting) {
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
  QListWidget* list = qobject_cast<QListWidget*>(WidgetOf(GetDlgItem(main, IDC_PAGE_LIST)));
  ASSERT_NE(list, nullptr);
  for (int i = kPageCount - 1; i >= 0; --i) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(list->item(i)).center());
    EXPECT_EQ(ListGetCurSel(main, IDC_PAGE_LIST), i);
    const bool builtIn = PageTable[i].proc && FindDialogTemplate(PageTable[i].dialogId);
    EXPECT_EQ(PageTable[i].window != nullptr, builtIn) << i;
    for (int j = 0; j < kPageCount; ++j) {
      if (PageTable[j].window) {
        EXPECT_EQ(IsWindowVisible(PageTable[j].window), j == i) << i << j;
      }
    }
  }
  EXPECT_EQ(ReadFileBytes(dir.file("manifest.json")), manifest);
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(main, IDC_SAVED_NOTE)));
  EXPECT_TRUE(script.asked.empty());
}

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

// Main windows with all six real pages, opened and destroyed one after another: the
// platform layer frees the records of every window and control with their widgets,
// and a handle of a window that is gone never stands for a later one.
TEST_F(RealPagesTest, DestroyedMainWindowsLeaveNoWindowRecords) {
  WriteFileBytes(dir.file("manifest.json"), ReadFileBytes(std::string(SOURCE_DIR) + "/res/template/manifest.json"));
  ThemeFolder = dir.wpath();
  ASSERT_TRUE(LoadDocument(ThemeFolder));
  ModalScript script;
  ScopedModalScript guard(script);
  auto settle = [] {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  };
  settle();
  const size_t before = WindowRecordCountForTests();
  std::vector<HWND> gone;
  for (int round = 0; round < 3; ++round) {
    main = CreateDialogParamW(IDD_MAIN_WINDOW, nullptr, MainWindowProc);
    ASSERT_NE(main, nullptr);
    for (HWND old : gone) {
      EXPECT_NE(main, old);
      EXPECT_FALSE(IsWindow(old));
    }
    ShowWindow(main, SW_SHOW);
    for (int i = 0; i < kPageCount; ++i)
      ShowPage(main, GetDlgItem(main, IDC_PAGE_LIST), GetDlgItem(main, IDC_PAGE_AREA), i);
    EXPECT_GT(WindowRecordCountForTests(), before + 100) << "six pages and their controls";
    gone.push_back(main);
    gone.push_back(PageTable[0].window);
    ASSERT_TRUE(DestroyWindow(main));
    ForgetMainWindow();
    settle();
    EXPECT_EQ(WindowRecordCountForTests(), before) << "round " << round;
  }
  main = nullptr;
  EXPECT_TRUE(script.asked.empty());
}

// Counts the pixels of an item's rectangle that are clearly blue and clearly dark.
struct Ink { int blue = 0, dark = 0; QRgb corner = 0; };
Ink InkOf(QListWidget* list, int index) {
  const QImage image = list->viewport()->grab().toImage();
  const QRect rect = list->visualItemRect(list->item(index)).intersected(image.rect());
  Ink ink;
  ink.corner = image.pixel(rect.center().x(), rect.top() + 4);
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.blue() > 200 && c.red() < 140 && c.green() < 140) ++ink.blue;
      if (c.blue() < 90 && c.red() < 90 && c.green() < 90) ++ink.dark;
    }
  return ink;
}

TEST_F(MainWindowTest, SelectedNameIsBlueOnWhiteUnlessTheListHasTheFocus) {
  Open();
  QListWidget* list = List();
  ASSERT_NE(list, nullptr);
  // Focus in the page (ShowPage gave it): the selected name blue on white.
  Ink selected = InkOf(list, 0);
  EXPECT_EQ(QColor(selected.corner), QColor(255, 255, 255));
  EXPECT_GT(selected.blue, 0);
  EXPECT_EQ(selected.dark, 0);
  // Another name: black on the button face.
  Ink other = InkOf(list, 1);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  EXPECT_EQ(QColor(other.corner), QColor(GetRValue(face), GetGValue(face), GetBValue(face)));
  EXPECT_EQ(other.blue, 0);
  EXPECT_GT(other.dark, 0);
  // Focus on the list: the selected name black on white.
  SetFocus(GetDlgItem(main, IDC_PAGE_LIST));
  selected = InkOf(list, 0);
  EXPECT_EQ(QColor(selected.corner), QColor(255, 255, 255));
  EXPECT_EQ(selected.blue, 0);
  EXPECT_GT(selected.dark, 0);
}

}  // namespace
