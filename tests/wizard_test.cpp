// The open-theme and new-theme dialogs of the start-up wizard, driven like a person
// drives them (typing into the folder field, clicking buttons, Esc), with the settings
// file beside the executable and the theme folders they leave on disk. Runs on both
// systems: the dialogs are the platform layer's on Linux, the system's under Wine.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/settings.h"
#include "app/startup.h"
#include "app/wizard_dialogs.h"
#include "browser/host.h"
#include "platform/paths.h"
#include "platform/seam.h"
#include "platform/system.h"
#include "platform/test_hooks.h"
#include "res/ids/new_theme_ids.h"
#include "res/ids/open_theme_ids.h"
#include "tests/host_browser.h"
#include "tests/modal_driver.h"
#include "tests/support/child_process.h"
#include "tests/test_support.h"
#include "tests/user_input.h"
#include "tests/wizard_fixture.h"
#include "theme/document.h"
#include "theme/globals.h"

namespace fs = std::filesystem;
using namespace wizard_test;

// ---- the settings file ---------------------------------------------------------------

TEST(SettingsPath, LiesBesideTheExecutableWithTheIniExtension) {
  std::wstring exe = GetModuleFileNameW();
  // Drops a trailing ".exe" (case-sensitive) so one expectation fits both builds:
  // "C:\t\wizard_test.exe" becomes "C:\t\wizard_test", and SettingsFilePath must then be that plus
  // ".ini".
  if (exe.size() > 4 && exe.substr(exe.size() - 4) == L".exe") exe.resize(exe.size() - 4);
  EXPECT_EQ(SettingsFilePath(), exe + L".ini");   // the test program has no extension on Linux

  // Only the last component's extension is replaced, and a dot in a folder or a leading dot is not
  // one. Limits by the numbers: "/"+255 'e' is 256 units, and with ".ini" 260, so it is expected
  // empty; "/"+250 'e'+".exe" is 255 and keeps its length as ".ini".
  struct Case {
    std::wstring exe, settings;
  } cases[] = {
      {L"/opt/corvid/editor.exe", L"/opt/corvid/editor.ini"},
      {L"/opt/corvid/corvid-theme-maker", L"/opt/corvid/corvid-theme-maker.ini"},
      {L"/opt/corvid.d/editor", L"/opt/corvid.d/editor.ini"},   // a dot in a folder only
      {L"/opt/a.b/editor.tar.gz", L"/opt/a.b/editor.tar.ini"},
      {L"/opt/x/.editor", L"/opt/x/.editor.ini"},               // a leading dot is no extension
      {L"/opt/皮肤/工具.bin", L"/opt/皮肤/工具.ini"},
      {L"/" + std::wstring(255, L'e'), L""},                    // no room left for ".ini"
      {L"/" + std::wstring(250, L'e') + L".exe", L"/" + std::wstring(250, L'e') + L".ini"},
      {L"/" + std::wstring(259, L'e'), L""},                    // the module path itself is too long
      {L"", L""},
  };
  // Both the input and the expectation go through Native, so the '/'-written table holds with
  // either separator.
  for (const Case& c : cases) EXPECT_EQ(SettingsPathFor(Native(c.exe)), Native(c.settings)) << WideToUtf8(c.exe);
}

// The settings file's text in UTF-8 with "\n" line ends, whichever form the profile
// functions wrote: UTF-8 on Linux; the system's, on Windows, write UTF-16 (with its
// byte-order mark) for text the code page lacks, and "\r\n".
std::string SettingsText(const std::string& bytes) {
  // Starts from the raw bytes, so a file without the UTF-16 mark (the UTF-8 form) only loses its
  // '\r's.
  std::string text = bytes;
  // FF FE is the little-endian UTF-16 byte-order mark. Bytes are compared as char, so the literals
  // are written as '\xFF' to match whether char is signed or not.
  if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE') {
    std::wstring wide;
    // Starts past the mark and joins each byte pair low byte first, so "6B 00" gives L'k'. Each
    // byte is widened through uint8_t so a high byte is not sign-extended. An odd last byte is
    // dropped.
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
      wide += static_cast<wchar_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8);
    text = U(wide);
  }
  // Removes every '\r', turning "\r\n" into "\n" so the checks below are the same on both systems.
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  return text;
}

TEST_F(Wizard, LastWorkPathSurvivesAReadInAnotherProcess) {
  std::wstring value = L"keep";
  // The fixture deleted the settings file, so the key cannot be found yet.
  EXPECT_FALSE(ReadSetting(L"lastworkpath", &value));   // no file yet

  const std::wstring path = W(Joined(dir_.path(), {"皮肤 themes", "新皮肤"}));
  EXPECT_TRUE(WriteLastWorkPath(path));
  EXPECT_TRUE(ReadSetting(L"lastworkpath", &value));
  EXPECT_EQ(value, path);
  const std::string file = SettingsText(ReadFileBytes(settings_));
  // rfind with position 0 checks only for a match at the very start: the file must begin with the
  // [main] section.
  EXPECT_EQ(file.rfind("[main]\n", 0), 0u) << file;
  EXPECT_NE(file.find("\nlastworkpath="), std::string::npos) << file;

  // A new process finds it.
  const std::string out = dir_.file("child.txt");
  // Set before the child starts so the child inherits it, and unset just after so no later test in
  // this process sees it.
  SetEnv("WIZARD_SETTINGS_CHILD_OUT", out);
  // Runs this same test program filtered to the one disabled test. DISABLED_ keeps it out of
  // ordinary runs, and --gtest_also_run_disabled_tests lets it run here.
  ChildProcess child(WideToUtf8(GetModuleFileNameW()),
                     {"--gtest_filter=SettingsChild.DISABLED_WritesWhatItReads", "--gtest_also_run_disabled_tests"});
  UnsetEnv("WIZARD_SETTINGS_CHILD_OUT");
  ASSERT_TRUE(child.started());
  // The child's only sign of being done is a non-empty output file, so this polls for it instead
  // of waiting on the process.
  EXPECT_TRUE(WaitFor([&] { return !ReadFileBytes(out).empty(); }));
  EXPECT_EQ(ReadFileBytes(out), WideToUtf8(path));
}

// Meant to run only as the child of the test above. Without the variable naming its output file,
// it stops at the first assertion.
TEST(SettingsChild, DISABLED_WritesWhatItReads) {
  const char* out = getenv("WIZARD_SETTINGS_CHILD_OUT");
  ASSERT_NE(out, nullptr);
  std::wstring value;
  ASSERT_TRUE(ReadSetting(L"lastworkpath", &value));
  WriteFileBytes(out, WideToUtf8(value));
}

TEST_F(Wizard, LongestValueSurvivesAndAnEmptyValueReadsAsNotFound) {
  // 1 + 200 + 1 + 57 = 259 UTF-16 units ('新' is one unit), the longest value expected to come back
  // whole.
  const std::wstring longest = L"/" + std::wstring(200, L'a') + L"/" + std::wstring(57, L'新');
  ASSERT_EQ(Utf16Length(longest), 259u);
  WriteLastWorkPath(longest);
  std::wstring value;
  ASSERT_TRUE(ReadSetting(L"lastworkpath", &value));
  EXPECT_EQ(value, longest);

  // An empty value is stored, yet it reads back as not found, the same as a key never written
  // (417).
  WriteLastWorkPath(L"");
  value = L"keep";
  EXPECT_FALSE(ReadSetting(L"lastworkpath", &value));
  EXPECT_FALSE(ReadSetting(L"otherkey", &value));
}

// The reads are cut to 259 UTF-16 units. 258 'a' + U+1F600 (two units) + 'b' is 261 units, and the
// pair would take units 259 and 260, so it is dropped whole. With 257 'a' the pair ends exactly at
// 259 and stays, and only 'b' is lost.
TEST_F(Wizard, AnOverlongValueReadsAsWhatItsBufferHolds) {
  struct Case {
    std::wstring written, read;
  } cases[] = {
      // A character of two units that would straddle the end is left out whole.
      {std::wstring(258, L'a') + L"\U0001F600" + L"b", std::wstring(258, L'a')},
      {std::wstring(257, L'a') + L"\U0001F600" + L"b", std::wstring(257, L'a') + L"\U0001F600"},
      // A settings file edited by hand to hold megabytes reads as promptly as any other.
      {std::wstring(2000000, L'x'), std::wstring(259, L'x')},
  };
  for (const Case& c : cases) {
    WriteLastWorkPath(c.written);
    std::wstring value;
    ASSERT_TRUE(ReadSetting(L"lastworkpath", &value));
    EXPECT_EQ(value, c.read);
  }
}

// ---- folder creation -------------------------------------------------------------------

TEST(CreateDirectoryTree, CreatesMissingParentsAndAcceptsExistingFolders) {
  // Each case is made under a fresh temporary folder, and earlier cases leave their folders
  // behind, so the repeated "/a" tests an existing folder.
  TempDir dir;
  struct Case {
    std::string path;   // under the temporary folder
    bool result;
    bool exists;
  } cases[] = {
      {"/a", true, true},
      {"/a", true, true},                      // exists already
      {"/a/b/c", true, true},                  // only a exists: b and c are made
      {"/x/y/z/new theme", true, true},        // several levels missing
      {"//p//q", true, true},                  // doubled separators, as a trailing '/' gives
      {"/新建 文件夹/皮肤", true, true},
  };
  for (const Case& c : cases) {
    // The result and the folder's existence are checked separately because they can disagree; see
    // the plain-file test below.
    EXPECT_EQ(CreateDirectoryTree(W(dir.path() + Native(c.path))), c.result) << c.path;
    EXPECT_EQ(IsDirectoryW(W(dir.path() + Native(c.path))), c.exists) << c.path;
  }
}

TEST(CreateDirectoryTree, RefusesRelativePathsAndCreatesNothing) {
  TempDir dir;
  // Works from inside the temporary folder, so an accepted relative path would create something
  // that FilesIn then finds. The old directory is put back at the end; a failed EXPECT does not
  // return early.
  const fs::path before = fs::current_path();
  fs::current_path(FsPath(dir.path()));
  for (const wchar_t* path : {L"themes/new theme", L"new theme", L"./x", L"../y", L""})
    EXPECT_FALSE(CreateDirectoryTree(Native(path))) << WideToUtf8(path);
  EXPECT_TRUE(FilesIn(dir.path()).empty());
  fs::current_path(before);
}

TEST(CreateDirectoryTree, AFolderThatCannotBeMadeUnderAnExistingParentStillCounts) {
  // The steps after it report the trouble; nothing is made here.
  TempDir dir;
  // A plain file where a parent folder would be means "new theme" can never be made under it.
  WriteFileBytes(dir.file("plain file"), "x");
  const std::wstring inside = W(Joined(dir.path(), {"plain file", "new theme"}));
  // Reported as success although nothing exists afterwards (476).
  EXPECT_TRUE(CreateDirectoryTree(inside));
  EXPECT_FALSE(IsDirectoryW(inside));
}

// ---- the open-theme dialog ---------------------------------------------------------------

TEST_F(Wizard, OpenStartsEmptyWithoutSettingsAndRecordsEveryKeystroke) {
  // A full path inside the temporary folder, typed into the empty field one character at a time.
  const std::wstring typed = W(dir_.file("t"));
  std::vector<std::wstring> seen;
  const INT_PTR result = RunDialog(IDD_OPEN_THEME, OpenThemeDialogProc, [&](HWND dialog) {
    EXPECT_EQ(GetWindowTextW(dialog), L"打开皮肤");
    EXPECT_EQ(FieldText(dialog, IDC_OPEN_THEME_FOLDER), L"");
    EXPECT_EQ(LastWorkPath(), L"<none>");
    HWND edit = Control(dialog, IDC_OPEN_THEME_FOLDER);
    ASSERT_NE(edit, nullptr);
    // LastWorkPath is read after every single keystroke, so the dialog must write the setting on
    // each change, not on OK.
    for (wchar_t ch : typed) {
      TypeWide(edit, std::wstring(1, ch));
      seen.push_back(LastWorkPath());
    }
    EXPECT_EQ(ThemeFolder, typed);
    Click(dialog, IDC_OPEN_THEME_CANCEL);   // 取消
  });
  EXPECT_EQ(result, WizardExit);
  ASSERT_EQ(seen.size(), typed.size());
  // After keystroke i the setting holds the first i+1 characters: after the third one, the first
  // three.
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], typed.substr(0, i + 1));
  EXPECT_EQ(LastWorkPath(), typed);   // left behind although the dialog was cancelled
  // Neither a message nor a folder browser was asked for.
  EXPECT_TRUE(script_.asked.empty());
}

TEST_F(Wizard, OpenWithTheLastFolderFilledInGoesStraightToTheMainWindow) {
  const std::string theme = dir_.file("主题 one");
  MakeTheme(theme, kSmallManifest);
  WriteLastWorkPath(W(theme));
  // A stale value, so that the checks below show the dialog replaces it with the saved folder as
  // soon as it fills the field.
  ThemeFolder = L"/left/over/from/an/earlier/dialog";

  const INT_PTR result = RunDialog(IDD_OPEN_THEME, OpenThemeDialogProc, [&](HWND dialog) {
    EXPECT_EQ(FieldText(dialog, IDC_OPEN_THEME_FOLDER), W(theme));
    EXPECT_EQ(ThemeFolder, W(theme));
    Click(dialog, IDC_OPEN_THEME_OK);   // 确定
  });
  EXPECT_EQ(result, WizardMain);
  EXPECT_EQ(ThemeFolder, W(theme));
  // Values straight from kSmallManifest: "version" is "2.0" and frame is [1, 2, 3], whose index 1
  // is 2.
  EXPECT_EQ(ThemeDocument["version"].asString(), "2.0");
  EXPECT_EQ(ThemeDocument["theme"]["colors"]["frame"][1].asInt(), 2);
  // The version mark is set in memory and waits for the next save.
  EXPECT_TRUE(ThemeDocument["theme"]["nimbotheme"]["version"].isInt());
  EXPECT_EQ(ThemeDocument["theme"]["nimbotheme"]["version"].asInt(), 1);
  // Opening writes nothing: the manifest on disk is still byte for byte what MakeTheme wrote.
  EXPECT_EQ(ReadFileBytes(ManifestIn(theme)), kSmallManifest);
  EXPECT_TRUE(script_.asked.empty());
}

TEST_F(Wizard, OpenRefusesAnEmptyFieldAMissingFolderAndAFolderWithoutATheme) {
  MakeTheme(dir_.file("broken"), "{ \"name\" : ");
  fs::create_directories(FsPath(dir_.file("empty")));
  // Five OK answers are queued for the four messages expected at 547.
  for (int i = 0; i < 5; ++i) script_.Ok();
  std::vector<std::wstring> afterEach;
  const INT_PTR result = RunDialog(IDD_OPEN_THEME, OpenThemeDialogProc, [&](HWND dialog) {
    // The first OK is pressed on the empty field.
    Click(dialog, IDC_OPEN_THEME_OK);
    afterEach.push_back(IsOpen(dialog) ? L"open" : L"closed");
    Type(dialog, IDC_OPEN_THEME_FOLDER, W(dir_.file("missing")));
    Click(dialog, IDC_OPEN_THEME_OK);
    // The field is cleared before each new path so the typed characters don't join the previous
    // path.
    ClearField(dialog, IDC_OPEN_THEME_FOLDER);
    Type(dialog, IDC_OPEN_THEME_FOLDER, W(dir_.file("empty")));
    Click(dialog, IDC_OPEN_THEME_OK);
    ClearField(dialog, IDC_OPEN_THEME_FOLDER);
    Type(dialog, IDC_OPEN_THEME_FOLDER, W(dir_.file("broken")));
    Click(dialog, IDC_OPEN_THEME_OK);
    afterEach.push_back(IsOpen(dialog) ? L"open" : L"closed");
    PressKeyIn(dialog, IDC_OPEN_THEME_FOLDER, kKeyEscape);
  });
  EXPECT_EQ(result, WizardExit);
  EXPECT_EQ(afterEach, (std::vector<std::wstring>{L"open", L"open"}));
  ASSERT_EQ(script_.asked.size(), 4u);
  EXPECT_EQ(Messages(), (std::vector<std::wstring>{
                            L"请选择皮肤所在的文件夹。",
                            L"此路径不存在。",
                            L"此文件夹下未找到皮肤描述文件。请重新选择。",
                            L"皮肤描述文件(manifest.json)格式错误，无法打开此皮肤。",
                        }));
  for (const ModalRequest& r : script_.asked) EXPECT_EQ(r.caption, L"皮肤制作工具");
  // The dialog's own checks (empty field, missing path) are owned by the dialog. The
  // missing-manifest message at index 2 has no owner.
  EXPECT_NE(script_.asked[0].owner, nullptr);   // the dialog's own checks
  EXPECT_NE(script_.asked[1].owner, nullptr);
  EXPECT_EQ(script_.asked[2].owner, nullptr);   // the loader's messages
  EXPECT_EQ(script_.unexpected, 0);
  // The last path typed is kept as the work path even though opening it failed.
  EXPECT_EQ(LastWorkPath(), W(dir_.file("broken")));
}

TEST_F(Wizard, OpenRefusesAFolderThatVanishedAfterItWasChosen) {
  const std::string theme = dir_.file("going");
  MakeTheme(theme, kSmallManifest);
  // Answers are used in order: the browse returns the theme folder, then OK closes the
  // missing-path message.
  script_.Path(W(theme));
  script_.Ok();
  const INT_PTR result = RunDialog(IDD_OPEN_THEME, OpenThemeDialogProc, [&](HWND dialog) {
    Click(dialog, IDC_OPEN_THEME_BROWSE);   // 浏览...
    EXPECT_EQ(FieldText(dialog, IDC_OPEN_THEME_FOLDER), W(theme));
    // The folder is deleted after the browse has filled the field, so only the check on OK can
    // notice.
    fs::remove_all(FsPath(theme));
    Click(dialog, IDC_OPEN_THEME_OK);
    EXPECT_TRUE(IsOpen(dialog));
    Click(dialog, IDC_OPEN_THEME_BACK);   // 上一步
  });
  // Back leaves the dialog with WizardStart rather than WizardExit.
  EXPECT_EQ(result, WizardStart);
  ASSERT_EQ(Messages(), std::vector<std::wstring>{L"此路径不存在。"});
  EXPECT_FALSE(Exists(theme));
}

TEST_F(Wizard, OpenBrowsesFromTheLastFolderAndKeepsTheFieldOnCancel) {
  const std::string theme = dir_.file("picked");
  MakeTheme(theme, kSmallManifest);
  WriteLastWorkPath(W(dir_.path()));
  // The first browse is cancelled and the second picks the theme.
  script_.Cancel();
  script_.Path(W(theme));
  const INT_PTR result = RunDialog(IDD_OPEN_THEME, OpenThemeDialogProc, [&](HWND dialog) {
    Click(dialog, IDC_OPEN_THEME_BROWSE);
    EXPECT_EQ(FieldText(dialog, IDC_OPEN_THEME_FOLDER), W(dir_.path()));   // cancelled: unchanged
    Click(dialog, IDC_OPEN_THEME_BROWSE);
    EXPECT_EQ(FieldText(dialog, IDC_OPEN_THEME_FOLDER), W(theme));
    EXPECT_EQ(LastWorkPath(), W(theme));
    // No default button: Enter in the field presses nothing.
    PressKeyIn(dialog, IDC_OPEN_THEME_FOLDER, kKeyEnter);
    EXPECT_TRUE(IsOpen(dialog));
    Click(dialog, IDC_OPEN_THEME_OK);
  });
  EXPECT_EQ(result, WizardMain);
  ASSERT_EQ(script_.asked.size(), 2u);
  for (const ModalRequest& r : script_.asked) {
    EXPECT_EQ(r.kind, ModalKind::BrowseFolder);
    EXPECT_EQ(r.caption, L"选择路径:\n请选择您的皮肤工作路径");
    EXPECT_NE(r.owner, nullptr);
  }
  // Both browses start from the temporary folder. The first was cancelled, so the work path had
  // not changed yet when the second one opened.
  EXPECT_EQ(script_.asked[0].initialPath, W(dir_.path()));
  EXPECT_EQ(script_.asked[1].initialPath, W(dir_.path()));
}

TEST_F(Wizard, OpenKeepsATrailingSlashAndRefusesAPathTooLongForItsBuffer) {
  const std::string theme = dir_.file("slash");
  MakeTheme(theme, kSmallManifest);
  // The temporary folder, a separator and 260 'x' are longer than the 259 units a path may take.
  // Pasting puts it in as one change (615: the field holds it whole).
  const std::wstring tooLong = W(dir_.path()) + kSeparator + std::wstring(260, L'x');
  script_.Ok();
  const INT_PTR result = RunDialog(IDD_OPEN_THEME, OpenThemeDialogProc, [&](HWND dialog) {
    Paste(dialog, IDC_OPEN_THEME_FOLDER, tooLong);
    EXPECT_EQ(FieldText(dialog, IDC_OPEN_THEME_FOLDER), tooLong);
    Click(dialog, IDC_OPEN_THEME_OK);
    EXPECT_TRUE(IsOpen(dialog));
    ClearField(dialog, IDC_OPEN_THEME_FOLDER);
    // A trailing separator is accepted and kept as typed in ThemeFolder (623).
    Type(dialog, IDC_OPEN_THEME_FOLDER, W(theme) + kSeparator);
    Click(dialog, IDC_OPEN_THEME_OK);
  });
  EXPECT_EQ(result, WizardMain);
  EXPECT_EQ(ThemeFolder, W(theme) + kSeparator);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find(L"太长"), std::wstring::npos);
}

TEST_F(Wizard, OpenHelpLinkStartsTheBrowserOnTheHelpPage) {
  RecordingBrowser browser(dir_.file("browser.log"));
  // The global browser path is swapped for the recording program and put back at 650. An ASSERT
  // failing inside the lambda only returns from the lambda, so the restore still runs.
  const std::wstring savedExe = BrowserExePath;
  BrowserExePath = browser.program();
  const INT_PTR result = RunDialog(IDD_OPEN_THEME, OpenThemeDialogProc, [&](HWND dialog) {
    HWND link = Control(dialog, IDC_OPEN_THEME_CRX_LINK);
    ASSERT_NE(link, nullptr);
    ClickLink(link);
    // The browser is started without waiting on it, so this polls for its log before checking the
    // rest.
    EXPECT_TRUE(WaitFor([&] { return !ReadFileBytes(browser.log()).empty(); }, 10));
    EXPECT_TRUE(IsOpen(dialog));
    EXPECT_TRUE(script_.asked.empty());

    // A browser that cannot be started: said, with the page's address.
    BrowserExePath = W(dir_.file("no browser"));
    script_.Ok();
    ClickLink(link);
    ASSERT_EQ(script_.asked.size(), 1u);
    // The failure text, "\r\n", then the help page's address, in a message owned by the dialog.
    EXPECT_EQ(script_.asked[0].text, std::wstring(kHelpPageFailed) + L"\r\n" + HelpUrl(L"opencrx"));
    EXPECT_EQ(script_.asked[0].owner, dialog);
    EXPECT_TRUE(IsOpen(dialog));
    Click(dialog, IDC_OPEN_THEME_CANCEL);
  });
  BrowserExePath = savedExe;
  EXPECT_EQ(result, WizardExit);
  // The recording browser received exactly one address line, from the first click only.
  EXPECT_EQ(W(ReadFileBytes(browser.log())), HelpUrl(L"opencrx") + L"\n");
  EXPECT_NE(HelpUrl(L"opencrx").find(L"/jump.html?name=rirazeze&action=opencrx"), std::wstring::npos);
}

// ---- the new-theme dialog ------------------------------------------------------------------

// Reads the template's files the way the dialog leaves them.
class NewTheme : public Wizard {
 protected:
  // Checks the folder against the template's contents: 121 files, manifest.json present, and
  // neither cab1.CAB nor OSD401F.OSD left behind.
  void ExpectTemplateIn(const std::string& folder) {
    const std::set<std::string> files = FilesIn(folder);
    EXPECT_EQ(files.size(), 121u);
    EXPECT_EQ(files.count("manifest.json"), 1u);
    EXPECT_EQ(files.count("cab1.CAB"), 0u);
    EXPECT_EQ(files.count("OSD401F.OSD"), 0u);
    size_t longest = 0;
    // Lengths are counted in UTF-16 units, the unit the dialog's buffers use.
    for (const std::string& name : files) longest = std::max(longest, Utf16Length(W(name)));
    // The room the dialog keeps free for the template's names is enough.
    EXPECT_LE(longest, kLongestTemplateFileName);
  }
};

TEST_F(NewTheme, CreatesTheThemeFromTheTemplateEndToEnd) {
  const std::string parent = dir_.file("themes");
  // The browser must start from this saved path (698), not from an empty field.
  WriteLastWorkPath(L"/somewhere/earlier");
  script_.Path(W(parent));   // parent does not exist yet: it is made on the way
  const INT_PTR result = RunDialog(IDD_NEW_THEME, NewThemeDialogProc, [&](HWND dialog) {
    EXPECT_EQ(GetWindowTextW(dialog), L"新建皮肤");
    EXPECT_EQ(FieldText(dialog, IDC_THEME_NAME), L"new theme");
    EXPECT_EQ(FieldText(dialog, IDC_NEW_THEME_FOLDER), L"");
    Click(dialog, IDC_NEW_THEME_BROWSE);   // 浏览...
    EXPECT_EQ(FieldText(dialog, IDC_NEW_THEME_FOLDER), W(parent));
    Click(dialog, IDC_NEW_THEME_OK);   // 确定
  });
  EXPECT_EQ(result, WizardMain);
  // The theme folder is the chosen parent joined with the name field's default.
  const std::string folder = Joined(parent, {"new theme"});
  EXPECT_EQ(ThemeFolder, W(folder));
  EXPECT_EQ(ThemeName, "new theme");
  ExpectTemplateIn(folder);
  // The work path becomes the new theme's own folder, not the parent that was browsed to.
  EXPECT_EQ(LastWorkPath(), W(folder));
  // The document's name is not the typed "new theme"; it is compared against the value the
  // template's manifest holds.
  EXPECT_EQ(ThemeDocument["name"].asString(), WideToNarrow(L"新皮肤"));
  EXPECT_EQ(ThemeDocument["version"].asString(), "1.0.0.1");
  EXPECT_EQ(ThemeDocument["theme"]["nimbotheme"]["version"].asInt(), 1);
  EXPECT_EQ(ThemeDocument["theme"]["images"].size(), 96u);
  ASSERT_EQ(script_.asked.size(), 1u);
  EXPECT_EQ(script_.asked[0].kind, ModalKind::BrowseFolder);
  EXPECT_EQ(script_.asked[0].initialPath, L"/somewhere/earlier");
  EXPECT_EQ(script_.unexpected, 0);
}

TEST_F(NewTheme, TellsWhatIsMissingInOrderAndStaysOpen) {
  const fs::path before = fs::current_path();
  // Works from inside the temporary folder, so that if "relative/place" were accepted, whatever it
  // made would show up at 742. The old directory is restored at 723.
  fs::current_path(FsPath(dir_.path()));
  for (int i = 0; i < 4; ++i) script_.Ok();
  // With the Cancel inserted at index 2, the answers are OK, OK, Cancel, OK, OK. They go to: no
  // name, no folder, the browse, no folder again, and the relative path.
  script_.answers.insert(script_.answers.begin() + 2, ModalAnswer{IDCANCEL, 0, L""});   // browse cancelled
  std::wstring folderAfterRefusal = L"?";
  const INT_PTR result = RunDialog(IDD_NEW_THEME, NewThemeDialogProc, [&](HWND dialog) {
    ClearField(dialog, IDC_THEME_NAME);
    Click(dialog, IDC_NEW_THEME_OK);                       // no name
    Type(dialog, IDC_THEME_NAME, L"我的皮肤");
    Click(dialog, IDC_NEW_THEME_OK);                       // no folder
    Type(dialog, IDC_NEW_THEME_FOLDER, W(dir_.path()));
    Click(dialog, IDC_NEW_THEME_BROWSE);                       // browse, cancelled: the field is emptied
    EXPECT_EQ(FieldText(dialog, IDC_NEW_THEME_FOLDER), L"");
    Click(dialog, IDC_NEW_THEME_OK);                       // no folder again
    Type(dialog, IDC_NEW_THEME_FOLDER, L"relative/place");
    Click(dialog, IDC_NEW_THEME_OK);                       // not an absolute path
    folderAfterRefusal = FieldText(dialog, IDC_NEW_THEME_FOLDER);
    EXPECT_TRUE(IsOpen(dialog));
    PressKeyIn(dialog, IDC_THEME_NAME, kKeyEscape);
  });
  fs::current_path(before);
  EXPECT_EQ(result, WizardExit);
  EXPECT_EQ(Messages(), (std::vector<std::wstring>{
                            L"请输入皮肤名称。",
                            L"请选择一个文件夹用来存放皮肤。",
                            L"请选择一个文件夹用来存放皮肤。",
                            L"新建皮肤文件夹路径错误。正确的路径形如D:\\new theme",
                        }));
  // Five requests: the four messages plus the cancelled browse.
  ASSERT_EQ(script_.asked.size(), 5u);
  EXPECT_NE(script_.asked[0].owner, nullptr);
  EXPECT_NE(script_.asked[1].owner, nullptr);
  // The relative-path message has no owner, unlike the first two.
  EXPECT_EQ(script_.asked[4].owner, nullptr);
  for (const ModalRequest& r : script_.asked)
    if (r.kind == ModalKind::MessageBox) {
      EXPECT_EQ(r.caption, L"皮肤制作工具");
    }
  // A refused relative path empties the field.
  EXPECT_EQ(folderAfterRefusal, L"");
  EXPECT_EQ(ThemeFolder, L"");
  // The typed name is stored even though nothing was created.
  EXPECT_EQ(ThemeName, WideToNarrow(L"我的皮肤"));
  EXPECT_TRUE(FilesIn(dir_.path()).empty());   // nothing made anywhere
  EXPECT_EQ(LastWorkPath(), L"<none>");
}

TEST_F(NewTheme, EnterPressesOkAndBackShowsTheDialogAfresh) {
  script_.Ok();
  const INT_PTR first = RunDialog(IDD_NEW_THEME, NewThemeDialogProc, [&](HWND dialog) {
    // Enter with no folder presses OK and brings up the one message at 756.
    PressKeyIn(dialog, IDC_THEME_NAME, kKeyEnter);   // "确定" is the default button
    EXPECT_TRUE(IsOpen(dialog));
    Type(dialog, IDC_THEME_NAME, L"2");
    Type(dialog, IDC_NEW_THEME_FOLDER, W(dir_.path()));
    Click(dialog, IDC_NEW_THEME_BACK);                      // 上一步
  });
  EXPECT_EQ(first, WizardStart);
  EXPECT_EQ(Messages(), std::vector<std::wstring>{L"请选择一个文件夹用来存放皮肤。"});
  const INT_PTR second = RunDialog(IDD_NEW_THEME, NewThemeDialogProc, [&](HWND dialog) {
    // A second run starts with the defaults, not with what the first run typed.
    EXPECT_EQ(FieldText(dialog, IDC_THEME_NAME), L"new theme");
    EXPECT_EQ(FieldText(dialog, IDC_NEW_THEME_FOLDER), L"");
    EXPECT_EQ(ThemeFolder, L"");
    // Control id 2 is the standard IDCANCEL.
    Click(dialog, 2);
  });
  EXPECT_EQ(second, WizardExit);
  EXPECT_TRUE(FilesIn(dir_.path()).empty());
}

TEST_F(NewTheme, ExtractsIntoAnExistingFolderAndKeepsItsOtherFiles) {
  const std::string folder = dir_.file("mine");
  fs::create_directories(FsPath(folder));
  WriteFileBytes(Joined(folder, {"notes.txt"}), "mine");
  const INT_PTR result = RunDialog(IDD_NEW_THEME, NewThemeDialogProc, [&](HWND dialog) {
    ClearField(dialog, IDC_THEME_NAME);
    Type(dialog, IDC_THEME_NAME, L"mine");
    // The separator typed after the folder plus the one the dialog inserts gives two in
    // ThemeFolder (778).
    Type(dialog, IDC_NEW_THEME_FOLDER, W(dir_.path()) + kSeparator);   // a trailing separator: the path gets two
    Click(dialog, IDC_NEW_THEME_OK);
  });
  EXPECT_EQ(result, WizardMain);
  EXPECT_EQ(ThemeFolder, W(dir_.path()) + kSeparator + kSeparator + L"mine");
  EXPECT_EQ(ReadFileBytes(Joined(folder, {"notes.txt"})), "mine");
  // 122 = the template's 121 files + notes.txt, which is kept untouched.
  EXPECT_EQ(FilesIn(folder).size(), 122u);
  EXPECT_TRUE(script_.asked.empty());
}

TEST_F(NewTheme, AThemeAlreadyInTheFolderIsReplacedOnlyWhenTheUserSaysSo) {
  const std::string folder = dir_.file("new theme");
  MakeTheme(folder, kSmallManifest);
  WriteFileBytes(Joined(folder, {"theme_frame_default.png"}), "my own frame");
  // The first overwrite question is cancelled and the second confirmed.
  script_.Cancel();
  script_.Ok();
  const INT_PTR result = RunDialog(IDD_NEW_THEME, NewThemeDialogProc, [&](HWND dialog) {
    Type(dialog, IDC_NEW_THEME_FOLDER, W(dir_.path()));
    Click(dialog, IDC_NEW_THEME_OK);   // asked, cancelled: nothing touched
    EXPECT_TRUE(IsOpen(dialog));
    EXPECT_EQ(ReadFileBytes(ManifestIn(folder)), kSmallManifest);
    EXPECT_EQ(ReadFileBytes(Joined(folder, {"theme_frame_default.png"})), "my own frame");
    // After the cancel only the two files written before the dialog are there.
    EXPECT_EQ(FilesIn(folder).size(), 2u);
    EXPECT_EQ(LastWorkPath(), L"<none>");
    Click(dialog, IDC_NEW_THEME_OK);   // asked again, confirmed
  });
  EXPECT_EQ(result, WizardMain);
  ASSERT_EQ(script_.asked.size(), 2u);
  for (const ModalRequest& r : script_.asked) {
    EXPECT_EQ(r.kind, ModalKind::MessageBox);
    EXPECT_EQ(r.text, kOverwriteThemeQuestion);
    EXPECT_EQ(r.caption, L"皮肤制作工具");
    // The question must offer OK and Cancel, since Cancel is the answer that leaves the folder
    // alone.
    EXPECT_EQ(r.type, MB_OKCANCEL);
    EXPECT_NE(r.owner, nullptr);
  }
  ExpectTemplateIn(folder);
  EXPECT_EQ(ThemeDocument["version"].asString(), "1.0.0.1");
  EXPECT_EQ(LastWorkPath(), W(folder));
}

TEST_F(NewTheme, RefusesNamesAndPathsTooLongForTheirBuffersBeforeMakingAnything) {
  for (int i = 0; i < 3; ++i) script_.Ok();
  // 259 units in all would hold the folder but not the template's files inside it.
  const std::wstring deep = W(dir_.path()) + kSeparator + std::wstring(170, L'd');
  const std::wstring longName(100, L'长');   // 300 bytes in narrow form
  const INT_PTR result = RunDialog(IDD_NEW_THEME, NewThemeDialogProc, [&](HWND dialog) {
    Type(dialog, IDC_NEW_THEME_FOLDER, deep);
    Click(dialog, IDC_NEW_THEME_OK);
    // Each of the three OKs is refused for length: the deep folder, the 100-character name, then a
    // pasted folder of 300 'p' with a short name.
    ClearField(dialog, IDC_THEME_NAME);
    Type(dialog, IDC_THEME_NAME, longName);
    Click(dialog, IDC_NEW_THEME_OK);
    ClearField(dialog, IDC_NEW_THEME_FOLDER);
    Paste(dialog, IDC_NEW_THEME_FOLDER, W(dir_.path()) + kSeparator + std::wstring(300, L'p'));
    ClearField(dialog, IDC_THEME_NAME);
    Type(dialog, IDC_THEME_NAME, L"t");
    Click(dialog, IDC_NEW_THEME_OK);
    EXPECT_TRUE(IsOpen(dialog));
    Click(dialog, 2);
  });
  EXPECT_EQ(result, WizardExit);
  const std::vector<std::wstring> messages = Messages();
  ASSERT_EQ(messages.size(), 3u);
  // Each message contains "太长".
  for (const std::wstring& m : messages) EXPECT_NE(m.find(L"太长"), std::wstring::npos) << WideToUtf8(m);
  EXPECT_TRUE(FilesIn(dir_.path()).empty());
  EXPECT_EQ(LastWorkPath(), L"<none>");
}

TEST_F(NewTheme, AFolderThatCannotBeWrittenIsReportedAndLeadsNowhere) {
  // A file stands where the new folder would go: it can be neither made nor written.
  WriteFileBytes(dir_.file("occupied"), "a file");
  for (int i = 0; i < 2; ++i) script_.Ok();
  const INT_PTR result = RunDialog(IDD_NEW_THEME, NewThemeDialogProc, [&](HWND dialog) {
    ClearField(dialog, IDC_THEME_NAME);
    Type(dialog, IDC_THEME_NAME, L"x");
    Type(dialog, IDC_NEW_THEME_FOLDER, W(dir_.file("occupied")));
    Click(dialog, IDC_NEW_THEME_OK);
    EXPECT_TRUE(IsOpen(dialog));
    Click(dialog, 2);
  });
  EXPECT_EQ(result, WizardExit);
  ASSERT_EQ(script_.asked.size(), 2u);
  // The cabinet step's own error box (topmost, warning icon, no owner) comes first, with the
  // system's text for a path that is not a folder.
  EXPECT_EQ(script_.asked[0].caption, L"SetupIterateCabinet() Error :");
  EXPECT_EQ(script_.asked[0].type, MB_OK | MB_ICONWARNING | MB_TOPMOST);
  EXPECT_EQ(script_.asked[0].owner, nullptr);
  EXPECT_EQ(script_.asked[0].text, SystemErrorText(NotAFolderError()));
  // Then the missing-manifest message follows.
  EXPECT_EQ(script_.asked[1].text, L"此文件夹下未找到皮肤描述文件。请重新选择。");
  EXPECT_EQ(ReadFileBytes(dir_.file("occupied")), "a file");
}

TEST_F(NewTheme, ATemplateThatComesOutHalfDoesNotOpen) {
  // manifest.json cannot be written (a folder of that name is in the way), the rest
  // can: the dialog reports it and stays, and the temporary cabinet is gone.
  const std::string folder = dir_.file("half");
  // A folder named manifest.json makes that one file impossible to write while the others succeed.
  fs::create_directories(FsPath(ManifestIn(folder)));
  ThemeFolder = W(folder);
  script_.Ok();
  // ExtractTemplate is called directly, not through the dialog.
  EXPECT_FALSE(ExtractTemplate(W(folder), 128, L"CAB"));
  ASSERT_EQ(script_.asked.size(), 1u);
  EXPECT_EQ(script_.asked[0].caption, L"SetupIterateCabinet() Error :");
  // The cabinet copied into the folder is removed even though extraction failed.
  EXPECT_FALSE(Exists(Joined(folder, {"cab1.CAB"})));
}

TEST_F(NewTheme, AMissingResourceIsReported) {
  script_.Ok();
  // This call fails and extracts nothing.
  EXPECT_FALSE(ExtractTemplate(W(dir_.path()), 999, L"CAB"));
  ASSERT_EQ(Messages(), std::vector<std::wstring>{L"新建皮肤失败。"});
  // The failure message has no owner.
  EXPECT_EQ(script_.asked[0].owner, nullptr);
  EXPECT_TRUE(FilesIn(dir_.path()).empty());
}
