// Undo and redo as a person uses them: edits made through the real pages, then
// Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z pressed in the main window, with manifest.json and the
// image files of the theme folder compared byte for byte.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>

#include "app/open_theme.h"
#include "app/settings.h"
#include "pages/control_keys.h"
#include "pages/framework.h"
#include "pages/pages.h"
#include "platform/test_hooks.h"
#include "res/ids/global_page_ids.h"
#include "res/ids/newtab_page_ids.h"
#include "res/ids/tabstrip_page_ids.h"
#include "res/ids/theme_name_ids.h"
#include "theme/bindings.h"
#include "tests/history_clock.h"
#include "tests/modal_driver.h"
#include "tests/page_fixture.h"
#include "theme/history.h"
#include "theme/history_file.h"
#include "theme/operations.h"

namespace {

constexpr int kFrameColor = IDC_GLOBAL_FRAME_COLOR;
constexpr int kToolbarColor = IDC_GLOBAL_TOOLBAR_COLOR;
constexpr int kFrameImage = IDC_GLOBAL_FRAME_IMAGE;
constexpr int kToolbarImage = IDC_GLOBAL_TOOLBAR_IMAGE;
constexpr int kMinimizeLink = IDC_GLOBAL_OPAQUEFRAME_MINIMIZE_BUTTON;
constexpr int kTabStripHeight = IDC_TABSTRIP_HEIGHT;            // a number field
constexpr int kTabBackground = IDC_TABSTRIP_TAB_BACKGROUND_IMAGE;
constexpr int kTabBackgroundButton = IDC_TABSTRIP_TAB_BACKGROUND_IMAGE_PICK;
constexpr int kAdvancedSwitch = IDC_TABSTRIP_ADVANCED;
constexpr int kPosition = IDC_TABSTRIP_POSITION;
constexpr int kNameField = IDC_THEME_NAME;
constexpr int kFrameImageButton = IDC_GLOBAL_FRAME_IMAGE_PICK;
constexpr int kAlignment = IDC_NEWTAB_NTP_BACKGROUND_ALIGNMENT;

using Folder = std::map<std::string, std::string>;   // file name → bytes

class UndoTest : public PageFixture {
 protected:
  void TearDown() override {
    EndThemeHistory();
    PageFixture::TearDown();
  }

  HeldHistoryClock clock;   // typing pauses only when a test moves it

  // The template theme with its advanced tab customisation switched on and every tab
  // image named, written in the program's own form.
  void UseAdvancedTemplate() {
    UseTemplateTheme();
    ASSERT_TRUE(LoadDocument(ThemeFolder));
    Json::Value& nimbo = ThemeDocument["theme"]["nimbotheme"];
    nimbo["rect_tab"] = true;
    nimbo["tabstrip_type"] = 1;
    for (const char* key : {"nimbo_theme_active_tab_left", "nimbo_theme_active_tab_center",
                            "nimbo_theme_inactive_tab_right", "nimbo_theme_tab_close_button"})
      ThemeDocument["theme"]["images"][key] = std::string(key) + ".png";
    ASSERT_TRUE(SaveDocument());
  }

  Folder Snapshot() {
    Folder files;
    for (const auto& entry : std::filesystem::directory_iterator(FsPath(dir.path()))) {
      const std::u8string name = entry.path().filename().u8string();
      const std::string utf8(name.begin(), name.end());
      files[utf8] = ReadFileBytes(dir.file(utf8));
    }
    return files;
  }

  // The keys, pressed where the keyboard focus is.
  void Press(unsigned key, unsigned modifiers) {
    HWND target = Focused();
    PressKeyOn(target ? target : mainWindow, key, modifiers);
  }
  void Undo() { Press('Z', kControlKey); }
  void Redo() { Press('Y', kControlKey); }
  void RedoShift() { Press('Z', kControlKey | kShiftKey); }

  void SelectPage(int index) {
    ClickListRow(GetDlgItem(mainWindow, IDC_PAGE_LIST), index);
    page = PageTable[index].window;
  }

  int VisiblePage() {
    for (int i = 0; i < kPageCount; ++i)
      if (PageTable[i].window && IsWindowVisible(PageTable[i].window)) return i;
    return -1;
  }
  // The control that has the focus in the main window (offscreen, no window is active).
  HWND Focused() { return FocusIn(mainWindow); }
  HWND Field(int pageIndex, int id) { return GetDlgItem(PageTable[pageIndex].window, id); }
  bool SavedNoteShown() { return IsWindowVisible(GetDlgItem(mainWindow, IDC_SAVED_NOTE)); }

  // manifest.json cannot be written while a folder stands in its place.
  void BlockManifest() {
    ASSERT_TRUE(RenamePath(dir.file("manifest.json"), dir.file("aside")));
    ASSERT_TRUE(MakeFolder(dir.file("manifest.json")));
  }
  void UnblockManifest() {
    ASSERT_TRUE(RemoveFolder(dir.file("manifest.json")));
    ASSERT_TRUE(RenamePath(dir.file("aside"), dir.file("manifest.json")));
  }

  TempDir outside;
};

TEST_F(UndoTest, FourEditsOnTwoPagesAreUndoneToTheStartAndRedoneToTheEndByteForByte) {
  UseAdvancedTemplate();
  const Folder start = Snapshot();
  WriteFileBytes(outside.file("theme_frame_default.png"), "a picture of my own");

  ModalScript script;
  ScopedModalScript guard(script);
  OpenPage(kGlobalPage);
  const std::wstring frameBefore = Text(kFrameColor);
  Retype(kFrameColor, "12AB56");                 // a colour, typed
  SelectPage(kTabStripPage);
  Retype(kTabStripHeight, "30");                 // a number, typed
  script.Path(JoinPath(outside.wpath(), L"theme_frame_default.png"));
  Click(kTabBackgroundButton);                   // an image that replaces a theme file
  script.Ok();
  Click(kAdvancedSwitch);                        // advanced tabs off, confirmed
  ASSERT_EQ(script.unexpected, 0);
  ASSERT_FALSE(IsDlgButtonChecked(page, kAdvancedSwitch));
  const Folder end = Snapshot();
  ASSERT_EQ(end.at("theme_frame_default.png"), "a picture of my own");
  EXPECT_EQ(UndoStepCount(), 4u);

  SaveCounter saves(dir.path());
  FireTimer(mainWindow, SaveIndicatorTimer);
  ASSERT_FALSE(SavedNoteShown());
  Undo();                                        // the switch: on again, controls enabled
  EXPECT_EQ(saves.Take(), 1);
  EXPECT_TRUE(SavedNoteShown());
  EXPECT_TRUE(IsDlgButtonChecked(page, kAdvancedSwitch));
  EXPECT_TRUE(IsWindowEnabled(Field(kTabStripPage, kTabStripHeight)));
  EXPECT_EQ(Focused(), Field(kTabStripPage, kAdvancedSwitch));
  Undo();                                        // the image: field and file as they were
  EXPECT_EQ(Text(kTabBackground), L"");
  EXPECT_EQ(Focused(), Field(kTabStripPage, kTabBackground));
  Undo();                                        // the number, all its keystrokes at once
  EXPECT_EQ(Focused(), Field(kTabStripPage, kTabStripHeight));
  EXPECT_EQ(VisiblePage(), kTabStripPage);
  Undo();                                        // the colour: back on the Global page
  EXPECT_EQ(VisiblePage(), kGlobalPage);
  EXPECT_EQ(Focused(), Field(kGlobalPage, kFrameColor));
  EXPECT_EQ(GetDlgItemTextW(PageTable[kGlobalPage].window, kFrameColor), frameBefore);
  EXPECT_EQ(saves.Take(), 3) << "one write per undo, none from refilling the fields";
  EXPECT_EQ(Snapshot(), start);
  Undo();                                        // nothing more: nothing written
  EXPECT_EQ(saves.Take(), 0);

  Redo();
  EXPECT_EQ(VisiblePage(), kGlobalPage);
  EXPECT_EQ(GetDlgItemTextW(PageTable[kGlobalPage].window, kFrameColor), L"12AB56");
  RedoShift();
  EXPECT_EQ(VisiblePage(), kTabStripPage);
  EXPECT_EQ(GetDlgItemTextW(PageTable[kTabStripPage].window, kTabStripHeight), L"30");
  Redo();
  RedoShift();
  EXPECT_FALSE(IsDlgButtonChecked(PageTable[kTabStripPage].window, kAdvancedSwitch));
  EXPECT_FALSE(IsWindowEnabled(Field(kTabStripPage, kTabStripHeight)));
  EXPECT_EQ(Snapshot(), end);
  EXPECT_EQ(script.unexpected, 0) << "undo and redo ask nothing";
}

TEST_F(UndoTest, ANewEditAfterUndoDropsWhatCouldBeRedone) {
  UseTemplateTheme();
  Load();
  OpenPage(kGlobalPage);
  Retype(kFrameColor, "111111");
  Retype(kToolbarColor, "222222");
  Undo();
  EXPECT_EQ(RedoStepCount(), 1u);
  Retype(kFrameColor, "333333");
  EXPECT_EQ(RedoStepCount(), 0u);
  const std::string bytes = DiskBytes();
  Redo();
  EXPECT_EQ(DiskBytes(), bytes);
  EXPECT_EQ(Disk()["theme"]["colors"]["frame"], Color(0x33, 0x33, 0x33));
}

TEST_F(UndoTest, ClosingTheMainWindowEndsTheHistoryAndLeavesNoFilesBehind) {
  UseTemplateTheme();
  Load();
  OpenPage(kGlobalPage);
  Retype(kFrameColor, "111111");
  const Folder edited = Snapshot();
  ASSERT_EQ(UndoStepCount(), 1u);
  DestroyWindow(mainWindow);
  mainWindow = nullptr;
  EXPECT_FALSE(ThemeHistoryActive());
  EXPECT_FALSE(UndoThemeChange());
  EXPECT_EQ(Snapshot(), edited);
}

TEST_F(UndoTest, AFailedSaveDuringUndoOrRedoIsToldOnceAsAnyAndChangesNothing) {
  UseTemplateTheme();
  Load();
  ModalScript script;
  ScopedModalScript guard(script);
  OpenPage(kGlobalPage);
  Retype(kFrameColor, "123456");
  const std::string edited = DiskBytes();
  const Json::Value document = ThemeDocument;

  // How a failed save is told when the user changes a value.
  BlockManifest();
  Clear(kToolbarColor);
  const size_t toldForAnEdit = script.asked.size();
  script.asked.clear();
  EndTypingGroupOf(page, kToolbarColor);
  UnblockManifest();
  ASSERT_TRUE(SaveDocument());   // the cleared toolbar colour reaches the disk too
  Undo();                        // gives the toolbar colour back
  ASSERT_EQ(DiskBytes(), edited);

  BlockManifest();
  Undo();
  EXPECT_EQ(script.asked.size(), toldForAnEdit);
  script.asked.clear();
  EXPECT_EQ(ThemeDocument, document);
  EXPECT_EQ(Text(kFrameColor), L"123456");
  UnblockManifest();
  EXPECT_EQ(DiskBytes(), edited);
  EXPECT_EQ(UndoStepCount(), 1u);

  Undo();
  EXPECT_NE(DiskBytes(), edited);
  BlockManifest();
  Redo();
  EXPECT_EQ(script.asked.size(), toldForAnEdit);
  EXPECT_EQ(RedoStepCount(), 2u);
  UnblockManifest();
  Redo();
  EXPECT_EQ(DiskBytes(), edited);
  EXPECT_EQ(Text(kFrameColor), L"123456");
}

TEST_F(UndoTest, AnImageThatCannotBeGivenBackIsReportedWithTheSystemError) {
  UseTemplateTheme();
  Load();
  WriteFileBytes(outside.file("mine.png"), "a picture of my own");
  ModalScript script;
  ScopedModalScript guard(script);
  OpenPage(kGlobalPage);
  script.Path(JoinPath(outside.wpath(), L"mine.png"));
  Click(kFrameImageButton);                      // copied in as mine.png
  ASSERT_EQ(ReadFileBytes(dir.file("mine.png")), "a picture of my own");
  Undo();                                        // the copy is removed again
  ASSERT_FALSE(FileInTheme("mine.png"));
  ASSERT_TRUE(script.asked.size() == 1u && script.unexpected == 0);

  // Something else now has the name: the picture cannot be put back by the redo,
  // which still writes the manifest and shows the field.
  std::filesystem::create_directory(dir.file("mine.png"));
  script.Ok();
  Redo();
  ASSERT_EQ(script.asked.size(), 2u);
  const ModalRequest& told = script.asked[1];
  EXPECT_EQ(told.kind, ModalKind::MessageBox);
  EXPECT_EQ(told.owner, nullptr);
  EXPECT_EQ(told.caption, L"Error");
  EXPECT_EQ(told.text.rfind(L"复制文件时遇到错误 failed with error ", 0), 0u) << U(told.text);
  EXPECT_EQ(Disk()["theme"]["images"]["theme_frame"], Json::Value("mine.png"));
  EXPECT_EQ(Text(kFrameImage), L"mine.png");
  EXPECT_EQ(script.unexpected, 0);
}

TEST_F(UndoTest, TheNameEditedInThePackDialogIsUndoneOnTheThemeInfoPage) {
  UseTemplateTheme();
  Load();
  const std::string start = DiskBytes();
  OpenPage(kGlobalPage);
  WhenModalShown([](auto*) {
    HWND dialog = CurrentModalDialog();
    TypeKeys(GetDlgItem(dialog, kNameField), "XY");
    PressKeyOn(dialog, kKeyEscape);
  });
  ClickControl(GetDlgItem(mainWindow, IDC_PACK));
  EXPECT_NE(DiskBytes(), start);
  EXPECT_EQ(UndoStepCount(), 1u);
  Undo();
  EXPECT_EQ(DiskBytes(), start);
  EXPECT_EQ(VisiblePage(), kThemeInfoPage);
  EXPECT_EQ(Focused(), Field(kThemeInfoPage, kNameField));
}

TEST_F(UndoTest, KeystrokesInAFieldAreOneStepUntilAPauseTheFocusLeavesOrAnotherFieldChanges) {
  UseTemplateTheme();
  Load();
  const std::string start = DiskBytes();
  OpenPage(kGlobalPage);
  FocusControl(GetDlgItem(page, kFrameImage));   // the window active: focus changes as on a screen
  const std::wstring frame = Text(kFrameImage), toolbar = Text(kToolbarImage);

  Type(kFrameImage, "ab");
  clock.Advance(kTypingPauseMilliseconds - 1);       // no pause yet
  Type(kFrameImage, "c");
  EXPECT_EQ(UndoStepCount(), 1u) << "one step for three keystrokes";
  clock.Advance(kTypingPauseMilliseconds);           // a pause
  Type(kFrameImage, "d");
  EXPECT_EQ(UndoStepCount(), 2u);
  Type(kToolbarImage, "x");                          // another field
  EXPECT_EQ(UndoStepCount(), 3u);
  Type(kToolbarImage, "y");
  EXPECT_EQ(UndoStepCount(), 3u);
  FocusControl(GetDlgItem(page, kFrameImage));       // the focus leaves and comes back
  Type(kToolbarImage, "z");
  EXPECT_EQ(UndoStepCount(), 4u);

  Undo();
  EXPECT_EQ(Text(kToolbarImage), toolbar + L"xy");
  EXPECT_EQ(Focused(), GetDlgItem(page, kToolbarImage));
  Undo();
  EXPECT_EQ(Text(kToolbarImage), toolbar);
  Undo();
  EXPECT_EQ(Text(kFrameImage), frame + L"abc");
  EXPECT_EQ(Focused(), GetDlgItem(page, kFrameImage));
  Undo();
  EXPECT_EQ(Text(kFrameImage), frame);
  EXPECT_EQ(DiskBytes(), start);
}

// Windows sends more than EN_CHANGE while a person types: EN_UPDATE before each change
// is shown, EN_HSCROLL as the text scrolls, EN_SETFOCUS as the field takes the focus.
// They change nothing, and the keystrokes around them stay one step.
TEST_F(UndoTest, NotificationsThatChangeNothingKeepTheTypingStepOpen) {
  UseTemplateTheme();
  Load();
  OpenPage(kGlobalPage);
  Type(kFrameImage, "a");
  constexpr unsigned kEnSetFocus = 0x0100, kEnUpdate = 0x0400, kEnHScroll = 0x0601;
  for (unsigned code : {kEnUpdate, kEnHScroll, kEnSetFocus})
    SendMessageW(page, WM_COMMAND, MAKEWPARAM(kFrameImage, code), 0);
  Type(kFrameImage, "b");
  EXPECT_EQ(UndoStepCount(), 1u);
  Undo();
  EXPECT_EQ(UndoStepCount(), 0u);
}

TEST_F(UndoTest, AnImageUnboundByAStateLinkAndATabStripPositionComeBackInOneStepEach) {
  UseAdvancedTemplate();
  const ControlKey* row = FindControlKey(kMinimizeLink);
  ASSERT_NE(row, nullptr);
  const std::string key = row->key;
  ThemeDocument["theme"]["images"][key] = key + ".png";
  ASSERT_TRUE(SaveDocument());
  DeleteFileW(JoinPath(ThemeFolder, Utf8ToWide(key + ".png")));
  const std::string start = DiskBytes();

  ModalScript script;
  ScopedModalScript guard(script);
  OpenPage(kGlobalPage);
  script.Cancel();
  ClickLink(kMinimizeLink);                          // the missing image: Cancel unbinds it
  ASSERT_FALSE(DiskSection("images").isMember(key));
  SelectPage(kTabStripPage);
  Choose(kPosition, 2);          // the strip in the middle, then at the bottom: two choices
  ASSERT_EQ(DiskSection("nimbotheme")["tabstrip_type"], Json::Value(4));
  EXPECT_EQ(UndoStepCount(), 3u);

  Undo();
  EXPECT_EQ(ComboGetCurSel(page, kPosition), 1);
  EXPECT_EQ(DiskSection("nimbotheme")["tabstrip_type"], Json::Value(2));
  Undo();
  EXPECT_EQ(ComboGetCurSel(page, kPosition), 0);
  EXPECT_EQ(DiskSection("nimbotheme")["tabstrip_type"], Json::Value(1));
  Undo();
  EXPECT_EQ(VisiblePage(), kGlobalPage);
  EXPECT_EQ(Focused(), Field(kGlobalPage, kMinimizeLink));
  EXPECT_EQ(DiskBytes(), start);
  EXPECT_EQ(script.unexpected, 0);
}

// What undo and redo promise for the bytes of manifest.json: undoing every step gives
// back the file as it was opened, byte for byte (the template's final NUL, a layout made
// by hand), redoing them the file as it was before those undos, and a redo followed by
// an undo leaves the file as it was. Each row opens a theme that was never written by
// the editor and does what once broke one of them.
TEST_F(UndoTest, UndoingEverythingGivesTheOpenedBytesAndRedoingItTheBytesBeforeTheUndo) {
  // Every section a page reads is there: showing the pages adds nothing to it.
  const std::string handMade =
      "{\"name\":\"Hand\", \"version\":\"1.0\",\n"
      " \"theme\":{\"images\":{}, \"colors\":{},\n"
      "   \"properties\":{\"ntp_background_alignment\":\"left top\"},\n"
      "   \"nimbotheme\":{\"version\":1}}}\n";
  const struct {
    const char* what;
    const std::string* manifest;   // nullptr: the built-in template theme
    std::function<void()> act;
  } cases[] = {
      {"the alignment the template has, chosen again", nullptr,
       [&] {
         SelectPage(kNewTabPage);
         PickItem(kAlignment, ComboGetCurSel(page, kAlignment));
       }},
      {"the alignment a hand-made manifest has, chosen again", &handMade,
       [&] {
         SelectPage(kNewTabPage);
         PickItem(kAlignment, ComboGetCurSel(page, kAlignment));
       }},
      {"an image copied over the bound one, its name unchanged", nullptr,
       [&] {
         ModalScript script;
         ScopedModalScript guard(script);
         script.Path(JoinPath(outside.wpath(), L"theme_frame_default.png"));
         Click(kFrameImageButton);
         EXPECT_EQ(script.unexpected, 0);
       }},
      {"the alignment chosen again after a change was undone", nullptr,
       [&] {
         SelectPage(kNewTabPage);
         PickItem(kAlignment, 0);
         Undo();
         PickItem(kAlignment, ComboGetCurSel(page, kAlignment));
       }},
  };
  WriteFileBytes(outside.file("theme_frame_default.png"), "a picture of my own");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.manifest)
      UseManifest(*c.manifest);
    else
      UseTemplateTheme();
    ASSERT_TRUE(LoadDocument(ThemeFolder));   // opened as it is, not written first
    const std::string opened = DiskBytes();
    const Folder start = Snapshot();
    OpenPage(kGlobalPage);
    c.act();
    ASSERT_NE(Snapshot(), start) << "the action changes the folder";

    if (RedoStepCount() > 0) {
      const std::string before = DiskBytes();
      Redo();
      Undo();
      EXPECT_EQ(DiskBytes(), before) << "a redo and an undo";
    }
    const Folder end = Snapshot();
    const size_t steps = UndoStepCount();
    for (size_t i = 0; i < steps; ++i) Undo();
    EXPECT_EQ(UndoStepCount(), 0u);
    EXPECT_EQ(DiskBytes(), opened) << "undo all";
    EXPECT_EQ(Snapshot(), start);
    for (size_t i = 0; i < steps; ++i) Redo();
    EXPECT_EQ(Snapshot(), end) << "redo all";

    DestroyWindow(mainWindow);
    ForgetMainWindow();
    mainWindow = nullptr;
  }
}

// The history kept across closing: each run opens the theme as the open dialog opens
// it, runs the main window as the program does, lets the test act on it and closes it
// with Esc.
class KeptHistoryTest : public UndoTest {
 protected:
  void SetUp() override {
    UndoTest::SetUp();
    hadPreviewSetting = ReadSetting(L"livepreview", &previewSetting);
    // No preview: on Linux it would take the history's note before the test.
    WriteSetting(L"livepreview", L"0");
  }
  void TearDown() override {
    WriteSetting(L"livepreview", hadPreviewSetting ? previewSetting : L"");
    UndoTest::TearDown();
  }

  void Run(const std::function<void()>& body) {
    ASSERT_TRUE(OpenThemeDocument(ThemeFolder));
    SetInteger("nimbotheme", "version", 1);   // as the open dialog does
    WhenModalShown([&](HWND dialog) {
      mainWindow = dialog;
      page = PageTable[kGlobalPage].window;
      body();
      PressKeyOn(mainWindow, kKeyEscape);
      if (IsWindowVisible(dialog)) {
        ADD_FAILURE() << "Esc left the main window open";
        EndDialog(dialog, 0);
      }
    });
    RunMainWindow();
    mainWindow = nullptr;
    page = nullptr;
  }

  std::wstring KeptFile() { return KeptHistoryPath(ThemeFolder); }
  bool Kept() { return PathFileExistsW(KeptFile()); }

  bool hadPreviewSetting = false;
  std::wstring previewSetting;
};

TEST_F(KeptHistoryTest, UndoAndRedoGoOnAfterARestartByteForByte) {
  UseTemplateTheme();
  const std::string opened = DiskBytes();   // the template's own layout
  const Folder start = Snapshot();
  std::string colour, both;
  Run([&] {
    Retype(kFrameColor, "12AB56");
    colour = DiskBytes();
    Retype(kToolbarColor, "345678");
    both = DiskBytes();
  });
  ASSERT_NE(colour, opened);
  ASSERT_NE(both, colour);
  EXPECT_TRUE(Kept()) << "written by the time the main window closed";
  EXPECT_EQ(DiskBytes(), both);

  Run([&] {
    EXPECT_EQ(UndoStepCount(), 2u);
    EXPECT_EQ(TakeHistoryNote(), L"");
    SetFocus(Field(kGlobalPage, kFrameColor));
    Undo();
    EXPECT_EQ(DiskBytes(), colour);
    EXPECT_EQ(Text(kToolbarColor), GetDlgItemTextW(page, kToolbarColor));
    Undo();
    EXPECT_EQ(DiskBytes(), opened) << "the opened file's own bytes come back";
    EXPECT_EQ(Snapshot(), start);
    Redo();
    EXPECT_EQ(DiskBytes(), colour);
    EXPECT_EQ(GetDlgItemTextW(page, kFrameColor), L"12AB56") << "the page shows the redone value";
  });
  // Closed between an undo and a redo: the next run can still redo.
  Run([&] {
    EXPECT_EQ(UndoStepCount(), 1u);
    EXPECT_EQ(RedoStepCount(), 1u);
    SetFocus(Field(kGlobalPage, kFrameColor));
    Redo();
    EXPECT_EQ(DiskBytes(), both);
    Undo();
    Undo();
    EXPECT_EQ(DiskBytes(), opened);
  });
}

TEST_F(KeptHistoryTest, AnOutsideEditDiscardsTheHistoryAndSaysSoOnce) {
  UseTemplateTheme();
  Load();
  Run([&] { Retype(kFrameColor, "12AB56"); });
  ASSERT_TRUE(Kept());
  // Another program writes manifest.json between the runs: one byte more.
  const std::string edited = DiskBytes() + "\n";
  WriteFileBytes(dir.file("manifest.json"), edited);

  Run([&] {
    EXPECT_EQ(UndoStepCount(), 0u);
    EXPECT_EQ(RedoStepCount(), 0u);
    EXPECT_FALSE(Kept()) << "the stale history is removed";
    EXPECT_EQ(TakeHistoryNote(), L"撤销记录已丢弃：manifest.json 在别处被修改");
    EXPECT_EQ(TakeHistoryNote(), L"") << "said once";
    SetFocus(Field(kGlobalPage, kFrameColor));
    Undo();
    EXPECT_EQ(DiskBytes(), edited) << "nothing to undo";
  });
  Run([&] { EXPECT_EQ(TakeHistoryNote(), L""); });
}

TEST_F(KeptHistoryTest, ABrokenOrForeignHistoryFileIsIgnoredAndReplaced) {
  UseTemplateTheme();
  Load();
  // A valid file of another theme folder, to stand under this folder's name.
  std::string foreign;
  {
    TempDir other;
    const std::wstring keep = ThemeFolder;
    ThemeFolder = other.wpath();
    ASSERT_TRUE(UnpackTemplateTheme(ThemeFolder));
    Run([&] { Retype(kFrameColor, "12AB56"); });
    ASSERT_TRUE(ReadWholeFile(KeptFile(), &foreign));
    DeleteFileW(KeptFile());
    ThemeFolder = keep;
  }
  std::string valid;
  Run([&] { Retype(kFrameColor, "12AB56"); });
  ASSERT_TRUE(ReadWholeFile(KeptFile(), &valid));
  std::string otherVersion = valid;
  const size_t version = otherVersion.find("\"version\": 1");
  ASSERT_NE(version, std::string::npos);
  otherVersion.replace(version, 12, "\"version\": 7");
  std::string badStep = valid;
  const size_t changes = badStep.find("\"changes\"");
  ASSERT_NE(changes, std::string::npos);
  badStep.replace(changes, 9, "\"chang3s\"");

  // A step that would put a file back outside the theme folder.
  std::string elsewhere = valid;
  const std::string noFiles = "\"files\" : []";
  const size_t files = elsewhere.find(noFiles);
  ASSERT_NE(files, std::string::npos);
  elsewhere.replace(files, noFiles.size(), "\"files\" : [ { \"path\" : \"" +
                                   EncodeBase64Text(WideToUtf8(JoinPath(outside.wpath(), L"x.png"))) +
                                   "\", \"present\" : true, \"bytes\" : \"eA==\" } ]");

  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"no JSON", "\x89PNG not a history"},
      {"cut short", valid.substr(0, valid.size() / 2)},
      {"another version", otherVersion},
      {"a step of another form", badStep},
      {"another folder's", foreign},
      {"a file outside the folder", elsewhere},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(WriteWholeFile(KeptFile(), c.bytes));
    const std::string before = DiskBytes();
    Run([&] {
      EXPECT_EQ(UndoStepCount(), 0u);
      EXPECT_EQ(TakeHistoryNote(), L"");
      SetFocus(Field(kGlobalPage, kFrameColor));
      Undo();
      EXPECT_EQ(DiskBytes(), before);
      Retype(kToolbarColor, "345678");
    });
    EXPECT_FALSE(PathFileExistsW(JoinPath(outside.wpath(), L"x.png")));
    // Replaced by the run's own history, which the next run takes back.
    std::string now;
    ASSERT_TRUE(ReadWholeFile(KeptFile(), &now));
    EXPECT_NE(now, c.bytes);
    Run([&] {
      EXPECT_EQ(UndoStepCount(), 1u);
      SetFocus(Field(kGlobalPage, kToolbarColor));
      Undo();
      EXPECT_EQ(DiskBytes(), before);
    });
  }
}

TEST_F(KeptHistoryTest, TwoThemeFoldersKeepTheirOwnHistories) {
  UseTemplateTheme();
  Load();
  const std::wstring first = ThemeFolder;
  const std::string firstOpened = DiskBytes();
  ThemeFolder = outside.wpath();
  ASSERT_TRUE(UnpackTemplateTheme(ThemeFolder));
  const std::wstring second = ThemeFolder;
  const std::string secondOpened = ReadFileBytes(outside.file("manifest.json"));
  ASSERT_NE(KeptHistoryPath(first), KeptHistoryPath(second));

  ThemeFolder = first;
  Run([&] { Retype(kFrameColor, "111111"); });
  ThemeFolder = second;
  Run([&] {
    EXPECT_EQ(UndoStepCount(), 0u) << "the other folder's history stays with it";
    Retype(kFrameColor, "222222");
    Retype(kToolbarColor, "333333");
  });
  ThemeFolder = first;
  Run([&] {
    EXPECT_EQ(UndoStepCount(), 1u);
    SetFocus(Field(kGlobalPage, kFrameColor));
    Undo();
    EXPECT_EQ(DiskBytes(), firstOpened);
  });
  ThemeFolder = second;
  Run([&] {
    EXPECT_EQ(UndoStepCount(), 2u);
    SetFocus(Field(kGlobalPage, kFrameColor));
    Undo();
    Undo();
    EXPECT_EQ(ReadFileBytes(outside.file("manifest.json")), secondOpened);
  });
  ThemeFolder = first;
}

TEST_F(KeptHistoryTest, ANewThemeInTheFolderStartsWithNoHistory) {
  UseTemplateTheme();
  Load();
  Run([&] { Retype(kFrameColor, "111111"); });
  ASSERT_TRUE(Kept());
  ForgetKeptHistory(ThemeFolder);   // as the new-theme dialog does before it unpacks
  EXPECT_FALSE(Kept());
  Run([&] {
    EXPECT_EQ(UndoStepCount(), 0u);
    EXPECT_EQ(TakeHistoryNote(), L"");
  });
}

}  // namespace
