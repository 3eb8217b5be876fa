// The real corvid-theme-maker.exe under the system, driven from outside as a person
// drives it: started as a process of its own (a copy in the test's folder, so that
// its settings file is the test's), its windows found in the system's window list and
// its controls reached by their ids, with the host browser missing or a registered
// stand-in Corvid.exe that records its command line. Nothing of the program is
// linked into the driving: what is checked is what the program shows and writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "res/ids/global_page_ids.h"
#include "res/ids/main_window_ids.h"
#include "res/ids/new_theme_ids.h"
#include "res/ids/open_theme_ids.h"
#include "res/ids/start_ids.h"
#include "tests/host_browser.h"
#include "tests/template_cabinet.h"
#include "tests/test_support.h"
#include "tests/windows/program_driver.h"

namespace {

namespace fs = std::filesystem;

constexpr int kMessageBoxText = 0xFFFF;   // the static that holds a message box's text
constexpr int kOkButton = 1;              // IDOK
constexpr unsigned kControlKey = 0x11, kShiftKey = 0x10;   // VK_CONTROL, VK_SHIFT

const std::wstring kToolCaption = L"皮肤制作工具";

std::wstring Joined(const std::vector<std::wstring>& texts) {
  std::wstring all;
  for (const std::wstring& text : texts) all += L"\"" + text + L"\" ";
  return all;
}

// The program as the build leaves it: build-windows/corvid-theme-maker.exe, two folders
// above this suite's build-windows/tests/windows/.
std::string BuiltProgram() {
  const std::u8string path =
      (FsPath(HelperBesideSuite("exe_driver_test")).parent_path().parent_path().parent_path() /
       "corvid-theme-maker.exe").u8string();
  return std::string(path.begin(), path.end());
}

// The template's manifest as the editor writes it with the frame colour set to white:
// a saved file ends at its line feed (the template's own copy has a NUL after it).
std::string TemplateWithWhiteFrame() {
  std::string bytes = ReadFileBytes(SOURCE_DIR "/res/template/manifest.json");
  if (!bytes.empty() && bytes.back() == '\0') bytes.pop_back();
  const std::string from = "\"frame\" : [ 77, 139, 217 ]";
  const size_t at = bytes.find(from);
  EXPECT_NE(at, std::string::npos);
  if (at != std::string::npos) bytes.replace(at, from.size(), "\"frame\" : [ 255, 255, 255 ]");
  return bytes;
}

// The template's files, as the suite unpacks its own copy of the program's resource,
// are what the new theme must hold (TemplateCabinet); the program runs from a copy in
// the test's folder with the user's folders there too.
class ExeDriver : public template_test::TemplateCabinet {
 protected:
  void SetUp() override {
    ASSERT_TRUE(unpacked_);
    MakeFolder(folder_.file("program"));
    const std::string built = BuiltProgram();
    exe_ = folder_.file("program") + TempDir::kSeparator + "corvid-theme-maker.exe";
    ASSERT_TRUE(PlaceProgram(built, exe_)) << built;
    SetEnv("CORVID_FAKE_BROWSER_LOG", log());
  }
  void TearDown() override { UnsetEnv("CORVID_FAKE_BROWSER_LOG"); }

  std::string log() const { return folder_.file("browser.log"); }
  std::string parent() const { return folder_.file("my themes"); }
  std::string theme() const { return parent() + TempDir::kSeparator + "new theme"; }
  std::string manifest() const { return theme() + TempDir::kSeparator + "manifest.json"; }

  // README's registry example with the stand-in as Corvid.exe under the install path.
  void RegisterBrowser() {
    const std::string base = folder_.file("corvid host");
    browser_test::InstallFakeBrowser(base);
    registry_.Write("Windows Registry Editor Version 5.00\n\n" + browser_test::ClientKey() +
                    "\"pv\"=\"156.0.8078.129\"\n\n"
                    "[HKEY_CURRENT_USER\\Software\\Corvid\\Chrome]\n"
                    "\"last_install_path\"=" + browser_test::RegString(base) + "\n");
  }

  // Start dialog → "新建全新皮肤", "下一步" → the new-theme dialog → the parent folder,
  // "确定" → the main window, which *mainWindow receives.
  void NewThemeThroughTheWizard(DrivenProgram& program, void** mainWindow) {
    void* start = program.WaitForDialog(kToolCaption, IDC_START_NEW);
    ASSERT_TRUE(start) << "no start dialog";
    EXPECT_EQ(TextOf(ControlOf(start, IDC_START_NEW)), L"新建全新皮肤");
    EXPECT_EQ(TextOf(ControlOf(start, IDC_START_NEXT)), L"下一步");
    PressButton(ControlOf(start, IDC_START_NEW));
    PressButton(ControlOf(start, IDC_START_NEXT));

    void* create = program.WaitForDialog(L"新建皮肤", IDC_NEW_THEME_FOLDER);
    ASSERT_TRUE(create) << "no new-theme dialog";
    EXPECT_FALSE(WindowExists(start));
    EXPECT_EQ(TextOf(ControlOf(create, IDC_THEME_NAME)), L"new theme");
    EXPECT_EQ(TextOf(ControlOf(create, IDC_NEW_THEME_OK)), L"确定");
    SetTextOf(ControlOf(create, IDC_NEW_THEME_FOLDER), W(parent()));
    EXPECT_EQ(TextOf(ControlOf(create, IDC_NEW_THEME_FOLDER)), W(parent()));
    PressButton(ControlOf(create, IDC_NEW_THEME_OK));

    *mainWindow = program.WaitForDialog(L"new theme - Corvid皮肤制作工具", IDC_PREVIEW);
    ASSERT_TRUE(*mainWindow) << "no main window; up: " << U(Joined(program.Captions()));
    EXPECT_FALSE(WindowExists(create));
  }

  // Registers the browser, starts the program and makes a new theme through the
  // wizard: the main window in *mainWindow.
  void StartWithBrowserToNewTheme(std::unique_ptr<DrivenProgram>* program, void** mainWindow) {
    RegisterBrowser();
    *program = std::make_unique<DrivenProgram>(exe_);
    ASSERT_TRUE((*program)->started());
    NewThemeThroughTheWizard(**program, mainWindow);
  }

  // Closes the main window as its close box does and expects the program to end with 0.
  void CloseAndExpectZero(DrivenProgram& program, void* mainWindow) {
    CloseWindowOf(mainWindow);
    int code = -1;
    ASSERT_TRUE(program.Ended(&code)) << "still running after the main window was closed";
    EXPECT_EQ(code, 0);
  }

  TempDir folder_;
  std::string exe_;
  TestRegistry registry_;
  ScopedUserFolder localData_{UserFolder::LocalData, folder_.file("local data")};
  ScopedUserFolder config_{UserFolder::Config, folder_.file("app data")};
};

TEST_F(ExeDriver, WithoutTheBrowserSaysSoAndEndsWithZero) {
  DrivenProgram program(exe_);
  ASSERT_TRUE(program.started());
  void* box = program.WaitForDialog(kToolCaption, kMessageBoxText);
  ASSERT_TRUE(box) << "no message box";
  EXPECT_EQ(TextOf(ControlOf(box, kMessageBoxText)), L"未找到Corvid。请安装Corvid。");
  EXPECT_EQ(TextOf(box), kToolCaption);
  PressButton(ControlOf(box, kOkButton));
  int code = -1;
  ASSERT_TRUE(program.Ended(&code)) << "still running after the message was dismissed";
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(program.FindDialog(kToolCaption, IDC_START_NEW));
}

// The whole way a person goes: a new theme from the template, one edit saved at once,
// the preview started in the browser, the window closed.
TEST_F(ExeDriver, NewThemeEditPreviewAndClose) {
  std::unique_ptr<DrivenProgram> program;
  void* main = nullptr;
  StartWithBrowserToNewTheme(&program, &main);
  if (HasFatalFailure()) return;

  // The template's files, OSD401F.OSD and the cabinet gone, as the Linux build leaves them.
  std::set<std::string> expected(names_.begin(), names_.end());
  expected.erase("OSD401F.OSD");
  EXPECT_EQ(FilesIn(theme()), expected);
  for (const std::string& name : expected)
    EXPECT_EQ(ReadFileBytes(theme() + TempDir::kSeparator + name), File(name)) << name;
  EXPECT_EQ(ReadFileBytes(manifest()), ReadFileBytes(SOURCE_DIR "/res/template/manifest.json"));

  // The Global page is up; what is set into its frame colour field is on disk once the
  // field has taken it.
  void* frame = ControlOf(main, IDC_GLOBAL_FRAME_COLOR);
  ASSERT_TRUE(frame) << "no frame colour field";
  EXPECT_EQ(TextOf(frame), L"4D8BD9");
  SetTextOf(frame, L"FFFFFF");
  EXPECT_EQ(ReadFileBytes(manifest()), TemplateWithWhiteFrame());

  // 预览皮肤: the browser with the theme folder, quoted (the folder's name has a space).
  EXPECT_EQ(TextOf(ControlOf(main, IDC_PREVIEW)), L"预览皮肤");
  PressButton(ControlOf(main, IDC_PREVIEW));
  ASSERT_TRUE(WaitFor([&] { return fs::exists(FsPath(log())); }, 15)) << "the browser was not started";
  EXPECT_EQ(ReadFileBytes(log()), "--load-extension=" + theme() + "\n");
  EXPECT_FALSE(program->FindDialog(kToolCaption)) << "a message came up";

  CloseAndExpectZero(*program, main);
  EXPECT_EQ(ReadFileBytes(manifest()), TemplateWithWhiteFrame());
}

// Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z as a keyboard sends them: the main window's
// accelerators take them from the dialog's own loop.
TEST_F(ExeDriver, UndoAndRedoFromTheKeyboard) {
  std::unique_ptr<DrivenProgram> program;
  void* main = nullptr;
  StartWithBrowserToNewTheme(&program, &main);
  if (HasFatalFailure()) return;
  void* frame = ControlOf(main, IDC_GLOBAL_FRAME_COLOR);
  ASSERT_TRUE(frame);
  SetTextOf(frame, L"FFFFFF");
  const std::string white = TemplateWithWhiteFrame();
  // Undone to the theme as it was made, the file is the template's again, byte for byte.
  const std::string saved = ReadFileBytes(SOURCE_DIR "/res/template/manifest.json");
  ASSERT_EQ(ReadFileBytes(manifest()), white);

  struct Step {
    const char* keys;
    std::vector<unsigned> modifiers;
    unsigned key;
    const std::string& disk;
    const wchar_t* field;
  } steps[] = {
      {"Ctrl+Z", {kControlKey}, 'Z', saved, L"4D8BD9"},
      {"Ctrl+Y", {kControlKey}, 'Y', white, L"FFFFFF"},
      {"Ctrl+Z again", {kControlKey}, 'Z', saved, L"4D8BD9"},
      {"Ctrl+Shift+Z", {kControlKey, kShiftKey}, 'Z', white, L"FFFFFF"},
  };
  for (const Step& step : steps) {
    BringToFront(main);
    PressKeys(step.modifiers, step.key);
    WaitFor([&] { return ReadFileBytes(manifest()) == step.disk; }, 10);
    EXPECT_EQ(ReadFileBytes(manifest()), step.disk) << step.keys;   // the whole text when it is not
    EXPECT_EQ(TextOf(frame), step.field) << step.keys;
  }
  CloseAndExpectZero(*program, main);
}

// The help links clicked: the help page in the browser. (Only a click follows them:
// Enter on a focused link opens nothing, on both systems.)
TEST_F(ExeDriver, HelpLinksOpenTheirPageInTheBrowser) {
  struct Case {
    const char* what;
    bool inMainWindow;   // else in the open-theme dialog
    int link;
    const char* action;
  } cases[] = {
      {"常见问题解答", true, IDC_FAQ_LINK, "qa"},
      {"the .CRX link", false, IDC_OPEN_THEME_CRX_LINK, "opencrx"},
  };
  RegisterBrowser();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(FsPath(log()));
    DrivenProgram program(exe_);
    ASSERT_TRUE(program.started());
    void* window = nullptr;
    if (c.inMainWindow) {
      NewThemeThroughTheWizard(program, &window);
      if (HasFatalFailure()) return;
    } else {
      void* start = program.WaitForDialog(kToolCaption, IDC_START_NEXT);
      ASSERT_TRUE(start);
      PressButton(ControlOf(start, IDC_START_NEXT));   // "修改已有皮肤" is the choice it opens on
      window = program.WaitForDialog(L"打开皮肤", IDC_OPEN_THEME_CRX_LINK);
      ASSERT_TRUE(window) << "no open-theme dialog";
    }
    void* link = ControlOf(window, c.link);
    ASSERT_TRUE(link);
    ClickAt(link, 6, 6);
    EXPECT_TRUE(WaitFor([&] { return fs::exists(FsPath(log())); }, 10)) << "the browser was not started";
    EXPECT_EQ(ReadFileBytes(log()),
              std::string("http://www.corvid-browser.example/jump.html?name=rirazeze&action=") + c.action + "\n");
    EXPECT_TRUE(WindowExists(window));
    if (c.inMainWindow) {
      CloseAndExpectZero(program, window);
    } else {
      CloseWindowOf(window);
      int code = -1;
      EXPECT_TRUE(program.Ended(&code));
      EXPECT_EQ(code, 0);
    }
  }
}

}  // namespace
