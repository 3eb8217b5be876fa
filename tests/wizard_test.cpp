// The open-theme and new-theme dialogs of the start-up wizard, driven like a person
// drives them (typing into the folder field, clicking buttons, Esc), with the settings
// file beside the executable and the theme folders they leave on disk.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/settings.h"
#include "app/startup.h"
#include "app/wizard_dialogs.h"
#include "browser/host.h"
#include "platform/qt_access.h"
#include "platform/seam.h"
#include "platform/system.h"
#include "platform/test_hooks.h"
#include "res/ids/new_theme_ids.h"
#include "res/ids/open_theme_ids.h"
#include "tests/test_support.h"
#include "theme/document.h"
#include "theme/globals.h"

namespace fs = std::filesystem;

namespace {

constexpr INT_PTR kLeftOpen = -77;   // the result when a test had to close a dialog itself

QWidget* Control(HWND dialog, int id) { return WidgetOf(GetDlgItem(dialog, id)); }

std::wstring FieldText(HWND dialog, int id) {
  auto* edit = qobject_cast<QLineEdit*>(Control(dialog, id));
  return edit ? edit->text().toStdWString() : L"<no edit>";
}

void Click(HWND dialog, int id) {
  QWidget* button = Control(dialog, id);
  ASSERT_NE(button, nullptr) << "control " << id;
  QTest::mouseClick(button, Qt::LeftButton);
}

// Types text character by character, as a keyboard (or an input method) delivers it.
void Type(HWND dialog, int id, const std::wstring& text) {
  QWidget* edit = Control(dialog, id);
  ASSERT_NE(edit, nullptr) << "control " << id;
  edit->setFocus();
  for (QChar ch : QString::fromStdWString(text))
    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, ch, Qt::NoModifier);
}

// Pastes text with Ctrl+V, as a person puts a long path into a field.
void Paste(HWND dialog, int id, const std::wstring& text) {
  QWidget* edit = Control(dialog, id);
  ASSERT_NE(edit, nullptr) << "control " << id;
  QApplication::clipboard()->setText(QString::fromStdWString(text));
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

void ClearField(HWND dialog, int id) {
  QWidget* edit = Control(dialog, id);
  ASSERT_NE(edit, nullptr) << "control " << id;
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_Backspace);
}

void PressKey(HWND dialog, int id, Qt::Key key) {
  QWidget* target = id ? Control(dialog, id) : WidgetOf(dialog);
  ASSERT_NE(target, nullptr);
  target->setFocus();
  QTest::keyClick(target, key);
}

bool IsOpen(HWND dialog) {
  QWidget* w = IsWindow(dialog) ? WidgetOf(dialog) : nullptr;
  return w && w->isVisible();
}

// Runs dialog `id` modally and drives it from the event loop once it is up. Whatever
// `drive` does, a failed check included, a dialog still open afterwards is closed, so
// a broken dialog fails the test instead of hanging it.
INT_PTR RunDialog(int id, DLGPROC proc, const std::function<void(HWND)>& drive) {
  bool driven = false;
  QTimer::singleShot(0, [&] {
    driven = true;
    HWND dialog = CurrentModalDialog();
    if (!dialog) {
      ADD_FAILURE() << "dialog " << id << " is not running";
      return;
    }
    drive(dialog);
    if (IsOpen(dialog)) EndDialog(dialog, kLeftOpen);
  });
  const INT_PTR result = DialogBoxParamW(id, nullptr, proc);
  EXPECT_TRUE(driven);
  return result;
}

std::wstring LastWorkPath() {
  std::wstring value;
  return ReadSetting(L"lastworkpath", &value) ? value : L"<none>";
}

std::set<std::string> FilesIn(const std::string& folder) {
  std::set<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    names.insert(entry.path().filename().string());
  return names;
}

// A theme folder as the editor writes it.
void MakeTheme(const std::string& folder, const std::string& manifest) {
  fs::create_directories(folder);
  WriteFileBytes(folder + "/manifest.json", manifest);
}

const char kSmallManifest[] =
    "{\n   \"name\" : \"\xe6\xb5\x8b\xe8\xaf\x95\",\n   \"theme\" : {\n      \"colors\" : {\n"
    "         \"frame\" : [ 1, 2, 3 ]\n      }\n   },\n   \"version\" : \"2.0\"\n}\n";

class Wizard : public testing::Test {
 protected:
  Wizard() : guard_(script_) {
    settings_ = WideToUtf8(SettingsFilePath());
    std::remove(settings_.c_str());
    ThemeFolder.clear();
    ThemeDocument = Json::Value();
  }
  ~Wizard() override {
    std::remove(settings_.c_str());
    ThemeFolder.clear();
    ThemeDocument = Json::Value();
  }
  // Messages asked so far, as (text, caption) for compact checks.
  std::vector<std::wstring> Messages() const {
    std::vector<std::wstring> texts;
    for (const ModalRequest& r : script_.asked)
      if (r.kind == ModalKind::MessageBox) texts.push_back(r.text);
    return texts;
  }

  std::string settings_;
  TempDir dir_;
  ModalScript script_;
  ScopedModalScript guard_;
};

}  // namespace

// ---- the settings file ---------------------------------------------------------------

TEST(SettingsPath, LiesBesideTheExecutableWithTheIniExtension) {
  const std::wstring exe = W(fs::read_symlink("/proc/self/exe").string());
  EXPECT_EQ(SettingsFilePath(), exe + L".ini");   // the test program has no extension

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
  for (const Case& c : cases) EXPECT_EQ(SettingsPathFor(c.exe), c.settings) << WideToUtf8(c.exe);
}

TEST_F(Wizard, LastWorkPathSurvivesAReadInAnotherProcess) {
  std::wstring value = L"keep";
  EXPECT_FALSE(ReadSetting(L"lastworkpath", &value));   // no file yet

  const std::wstring path = W(dir_.path()) + L"/皮肤 themes/新皮肤";
  EXPECT_TRUE(WriteLastWorkPath(path));
  EXPECT_TRUE(ReadSetting(L"lastworkpath", &value));
  EXPECT_EQ(value, path);
  const std::string file = ReadFileBytes(settings_);
  EXPECT_EQ(file.rfind("[main]\n", 0), 0u) << file;
  EXPECT_NE(file.find("\nlastworkpath="), std::string::npos) << file;

  // A new process finds it.
  const std::string out = dir_.file("child.txt");
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("WIZARD_SETTINGS_CHILD_OUT", QString::fromStdString(out));
  child.setProcessEnvironment(env);
  child.start(QString::fromStdString(fs::read_symlink("/proc/self/exe").string()),
              {"--gtest_filter=SettingsChild.DISABLED_WritesWhatItReads",
               "--gtest_also_run_disabled_tests"});
  ASSERT_TRUE(child.waitForFinished(60000));
  EXPECT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
  EXPECT_EQ(ReadFileBytes(out), WideToUtf8(path));
}

TEST(SettingsChild, DISABLED_WritesWhatItReads) {
  const char* out = getenv("WIZARD_SETTINGS_CHILD_OUT");
  ASSERT_NE(out, nullptr);
  std::wstring value;
  ASSERT_TRUE(ReadSetting(L"lastworkpath", &value));
  WriteFileBytes(out, WideToUtf8(value));
}

TEST_F(Wizard, LongestValueSurvivesAndAnEmptyValueReadsAsNotFound) {
  const std::wstring longest = L"/" + std::wstring(200, L'a') + L"/" + std::wstring(57, L'新');
  ASSERT_EQ(Utf16Length(longest), 259u);
  WriteLastWorkPath(longest);
  std::wstring value;
  ASSERT_TRUE(ReadSetting(L"lastworkpath", &value));
  EXPECT_EQ(value, longest);

  WriteLastWorkPath(L"");
  value = L"keep";
  EXPECT_FALSE(ReadSetting(L"lastworkpath", &value));
  EXPECT_FALSE(ReadSetting(L"otherkey", &value));
}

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
    EXPECT_EQ(CreateDirectoryTree(W(dir.path() + c.path)), c.result) << c.path;
    EXPECT_EQ(IsDirectoryW(W(dir.path() + c.path)), c.exists) << c.path;
  }
}

TEST(CreateDirectoryTree, RefusesRelativePathsAndCreatesNothing) {
  TempDir dir;
  const fs::path before = fs::current_path();
  fs::current_path(dir.path());
  for (const wchar_t* path : {L"themes/new theme", L"new theme", L"./x", L"../y", L""})
    EXPECT_FALSE(CreateDirectoryTree(path)) << WideToUtf8(path);
  EXPECT_TRUE(FilesIn(dir.path()).empty());
  fs::current_path(before);
}

TEST(CreateDirectoryTree, AFolderThatCannotBeMadeUnderAnExistingParentStillCounts) {
  // The steps after it report the trouble; nothing is made here.
  TempDir dir;
  WriteFileBytes(dir.file("plain file"), "x");
  EXPECT_TRUE(CreateDirectoryTree(W(dir.file("plain file/new theme"))));
  EXPECT_FALSE(IsDirectoryW(W(dir.file("plain file/new theme"))));
}

// ---- the open-theme dialog ---------------------------------------------------------------

TEST_F(Wizard, OpenStartsEmptyWithoutSettingsAndRecordsEveryKeystroke) {
  const std::wstring typed = W(dir_.path()) + L"/t";
  std::vector<std::wstring> seen;
  const INT_PTR result = RunDialog(IDD_OPEN_THEME, OpenThemeDialogProc, [&](HWND dialog) {
    EXPECT_EQ(GetWindowTextW(dialog), L"打开皮肤");
    EXPECT_EQ(FieldText(dialog, IDC_OPEN_THEME_FOLDER), L"");
    EXPECT_EQ(LastWorkPath(), L"<none>");
    QWidget* edit = Control(dialog, IDC_OPEN_THEME_FOLDER);
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    for (QChar ch : QString::fromStdWString(typed)) {
      QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, ch, Qt::NoModifier);
      seen.push_back(LastWorkPath());
    }
    EXPECT_EQ(ThemeFolder, typed);
    Click(dialog, IDC_OPEN_THEME_CANCEL);   // 取消
  });
  EXPECT_EQ(result, WizardExit);
  ASSERT_EQ(seen.size(), typed.size());
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], typed.substr(0, i + 1));
  EXPECT_EQ(LastWorkPath(), typed);   // left behind although the dialog was cancelled
  EXPECT_TRUE(script_.asked.empty());
}

TEST_F(Wizard, OpenWithTheLastFolderFilledInGoesStraightToTheMainWindow) {
  const std::string theme = dir_.file("主题 one");
  MakeTheme(theme, kSmallManifest);
  WriteLastWorkPath(W(theme));
  ThemeFolder = L"/left/over/from/an/earlier/dialog";

  const INT_PTR result = RunDialog(IDD_OPEN_THEME, OpenThemeDialogProc, [&](HWND dialog) {
    EXPECT_EQ(FieldText(dialog, IDC_OPEN_THEME_FOLDER), W(theme));
    EXPECT_EQ(ThemeFolder, W(theme));
    Click(dialog, IDC_OPEN_THEME_OK);   // 确定
  });
  EXPECT_EQ(result, WizardMain);
  EXPECT_EQ(ThemeFolder, W(theme));
  EXPECT_EQ(ThemeDocument["version"].asString(), "2.0");
  EXPECT_EQ(ThemeDocument["theme"]["colors"]["frame"][1].asInt(), 2);
  // The version mark is set in memory and waits for the next save.
  EXPECT_TRUE(ThemeDocument["theme"]["nimbotheme"]["version"].isInt());
  EXPECT_EQ(ThemeDocument["theme"]["nimbotheme"]["version"].asInt(), 1);
  EXPECT_EQ(ReadFileBytes(theme + "/manifest.json"), kSmallManifest);
  EXPECT_TRUE(script_.asked.empty());
}

TEST_F(Wizard, OpenRefusesAnEmptyFieldAMissingFolderAndAFolderWithoutATheme) {
  MakeTheme(dir_.file("broken"), "{ \"name\" : ");
  fs::create_directories(dir_.file("empty"));
  for (int i = 0; i < 5; ++i) script_.Ok();
  std::vector<std::wstring> afterEach;
  const INT_PTR result = RunDialog(IDD_OPEN_THEME, OpenThemeDialogProc, [&](HWND dialog) {
    Click(dialog, IDC_OPEN_THEME_OK);
    afterEach.push_back(IsOpen(dialog) ? L"open" : L"closed");
    Type(dialog, IDC_OPEN_THEME_FOLDER, W(dir_.file("missing")));
    Click(dialog, IDC_OPEN_THEME_OK);
    ClearField(dialog, IDC_OPEN_THEME_FOLDER);
    Type(dialog, IDC_OPEN_THEME_FOLDER, W(dir_.file("empty")));
    Click(dialog, IDC_OPEN_THEME_OK);
    ClearField(dialog, IDC_OPEN_THEME_FOLDER);
    Type(dialog, IDC_OPEN_THEME_FOLDER, W(dir_.file("broken")));
    Click(dialog, IDC_OPEN_THEME_OK);
    afterEach.push_back(IsOpen(dialog) ? L"open" : L"closed");
    PressKey(dialog, IDC_OPEN_THEME_FOLDER, Qt::Key_Escape);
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
  EXPECT_NE(script_.asked[0].owner, nullptr);   // the dialog's own checks
  EXPECT_NE(script_.asked[1].owner, nullptr);
  EXPECT_EQ(script_.asked[2].owner, nullptr);   // the loader's messages
  EXPECT_EQ(script_.unexpected, 0);
  EXPECT_EQ(LastWorkPath(), W(dir_.file("broken")));
}

TEST_F(Wizard, OpenRefusesAFolderThatVanishedAfterItWasChosen) {
  const std::string theme = dir_.file("going");
  MakeTheme(theme, kSmallManifest);
  script_.Path(W(theme));
  script_.Ok();
  const INT_PTR result = RunDialog(IDD_OPEN_THEME, OpenThemeDialogProc, [&](HWND dialog) {
    Click(dialog, IDC_OPEN_THEME_BROWSE);   // 浏览...
    EXPECT_EQ(FieldText(dialog, IDC_OPEN_THEME_FOLDER), W(theme));
    fs::remove_all(theme);
    Click(dialog, IDC_OPEN_THEME_OK);
    EXPECT_TRUE(IsOpen(dialog));
    Click(dialog, IDC_OPEN_THEME_BACK);   // 上一步
  });
  EXPECT_EQ(result, WizardStart);
  ASSERT_EQ(Messages(), std::vector<std::wstring>{L"此路径不存在。"});
  EXPECT_FALSE(fs::exists(theme));
}

TEST_F(Wizard, OpenBrowsesFromTheLastFolderAndKeepsTheFieldOnCancel) {
  const std::string theme = dir_.file("picked");
  MakeTheme(theme, kSmallManifest);
  WriteLastWorkPath(W(dir_.path()));
  script_.Cancel();
  script_.Path(W(theme));
  const INT_PTR result = RunDialog(IDD_OPEN_THEME, OpenThemeDialogProc, [&](HWND dialog) {
    Click(dialog, IDC_OPEN_THEME_BROWSE);
    EXPECT_EQ(FieldText(dialog, IDC_OPEN_THEME_FOLDER), W(dir_.path()));   // cancelled: unchanged
    Click(dialog, IDC_OPEN_THEME_BROWSE);
    EXPECT_EQ(FieldText(dialog, IDC_OPEN_THEME_FOLDER), W(theme));
    EXPECT_EQ(LastWorkPath(), W(theme));
    // No default button: Enter in the field presses nothing.
    PressKey(dialog, IDC_OPEN_THEME_FOLDER, Qt::Key_Return);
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
  EXPECT_EQ(script_.asked[0].initialPath, W(dir_.path()));
  EXPECT_EQ(script_.asked[1].initialPath, W(dir_.path()));
}

TEST_F(Wizard, OpenKeepsATrailingSlashAndRefusesAPathTooLongForItsBuffer) {
  const std::string theme = dir_.file("slash");
  MakeTheme(theme, kSmallManifest);
  const std::wstring tooLong = W(dir_.path()) + L"/" + std::wstring(260, L'x');
  script_.Ok();
  const INT_PTR result = RunDialog(IDD_OPEN_THEME, OpenThemeDialogProc, [&](HWND dialog) {
    Paste(dialog, IDC_OPEN_THEME_FOLDER, tooLong);
    EXPECT_EQ(FieldText(dialog, IDC_OPEN_THEME_FOLDER), tooLong);
    Click(dialog, IDC_OPEN_THEME_OK);
    EXPECT_TRUE(IsOpen(dialog));
    ClearField(dialog, IDC_OPEN_THEME_FOLDER);
    Type(dialog, IDC_OPEN_THEME_FOLDER, W(theme) + L"/");
    Click(dialog, IDC_OPEN_THEME_OK);
  });
  EXPECT_EQ(result, WizardMain);
  EXPECT_EQ(ThemeFolder, W(theme) + L"/");
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find(L"太长"), std::wstring::npos);
}

// Root writes anywhere: a test about permissions runs itself again as an ordinary user.
// True when it did so (the caller returns); false as that user.
bool RanAgainAsAnOrdinaryUser(const std::string& test) {
  if (geteuid() != 0) return false;
  if (access("/usr/bin/setpriv", X_OK) != 0) {
    std::printf("running as root without setpriv: %s not run\n", test.c_str());
    return true;
  }
  QProcess child;
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start("/usr/bin/setpriv",
              {"--reuid=65534", "--regid=65534", "--clear-groups",
               QString::fromStdString(fs::read_symlink("/proc/self/exe").string()),
               QString::fromStdString("--gtest_filter=Wizard." + test)});
  EXPECT_TRUE(child.waitForFinished(120000));
  const std::string output = child.readAll().toStdString();
  EXPECT_EQ(child.exitCode(), 0) << output;
  EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
  return true;
}

TEST_F(Wizard, OpenRefusesAThemeItCouldNotSaveTo) {
  if (RanAgainAsAnOrdinaryUser("OpenRefusesAThemeItCouldNotSaveTo")) return;
  struct Case {
    const char* name;
    const char* manifest;   // nullptr: the folder holds none
    bool lockFolder;        // else the manifest is read-only
    const wchar_t* message;
  } cases[] = {
      {"manifest", kSmallManifest, false, L"无法写入"},
      // A locked folder that holds no theme, or a malformed one, says so first.
      {"no theme", nullptr, true, L"此文件夹下未找到皮肤描述文件。请重新选择。"},
      {"malformed", "{ \"name\" : ", true, L"皮肤描述文件(manifest.json)格式错误，无法打开此皮肤。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    script_.asked.clear();
    const std::string theme = dir_.file(std::string("locked ") + c.name);
    fs::create_directories(theme);
    if (c.manifest) MakeTheme(theme, c.manifest);
    if (c.lockFolder) {
      chmod(theme.c_str(), 0555);
    } else {
      chmod((theme + "/manifest.json").c_str(), 0444);
    }
    ThemeDocument = Json::Value();
    script_.Ok();
    const INT_PTR result = RunDialog(IDD_OPEN_THEME, OpenThemeDialogProc, [&](HWND dialog) {
      Type(dialog, IDC_OPEN_THEME_FOLDER, W(theme));
      Click(dialog, IDC_OPEN_THEME_OK);
      EXPECT_TRUE(IsOpen(dialog));
      PressKey(dialog, IDC_OPEN_THEME_FOLDER, Qt::Key_Escape);
    });
    chmod(theme.c_str(), 0755);
    EXPECT_EQ(result, WizardExit);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find(c.message), std::wstring::npos) << WideToUtf8(Messages()[0]);
    EXPECT_TRUE(ThemeDocument.isNull());
    if (c.manifest) {
      EXPECT_EQ(ReadFileBytes(theme + "/manifest.json"), c.manifest);
    }
  }
}

// A locked folder whose manifest is writable is a theme the editor can save: the
// manifest is rewritten in place.
TEST_F(Wizard, OpenAcceptsALockedFolderWhoseManifestIsWritable) {
  if (RanAgainAsAnOrdinaryUser("OpenAcceptsALockedFolderWhoseManifestIsWritable")) return;
  const std::string theme = dir_.file("locked folder");
  MakeTheme(theme, kSmallManifest);
  chmod(theme.c_str(), 0555);
  ThemeDocument = Json::Value();
  const INT_PTR result = RunDialog(IDD_OPEN_THEME, OpenThemeDialogProc, [&](HWND dialog) {
    Type(dialog, IDC_OPEN_THEME_FOLDER, W(theme));
    Click(dialog, IDC_OPEN_THEME_OK);
  });
  EXPECT_EQ(result, WizardMain);
  EXPECT_TRUE(Messages().empty());
  ThemeDocument["name"] = "saved in place";
  EXPECT_TRUE(SaveDocument());
  chmod(theme.c_str(), 0755);
  EXPECT_NE(ReadFileBytes(theme + "/manifest.json").find("saved in place"), std::string::npos);
  EXPECT_EQ(FilesIn(theme), (std::set<std::string>{"manifest.json"}));
}

TEST_F(Wizard, OpenHelpLinkStartsTheBrowserOnTheHelpPage) {
  const std::string log = dir_.file("browser.log");
  setenv("CORVID_FAKE_BROWSER_LOG", log.c_str(), 1);
  const std::wstring savedExe = BrowserExePath;
  BrowserExePath = W(FAKE_BROWSER_PATH);
  const INT_PTR result = RunDialog(IDD_OPEN_THEME, OpenThemeDialogProc, [&](HWND dialog) {
    QWidget* link = Control(dialog, IDC_OPEN_THEME_CRX_LINK);
    ASSERT_NE(link, nullptr);
    QTest::mouseClick(link, Qt::LeftButton, Qt::NoModifier, QPoint(8, link->height() / 2));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ReadFileBytes(log).empty(); }, 10000));
    EXPECT_TRUE(IsOpen(dialog));
    EXPECT_TRUE(script_.asked.empty());

    // A browser that cannot be started: said, with the page's address.
    BrowserExePath = W(dir_.file("no browser"));
    script_.Ok();
    QTest::mouseClick(link, Qt::LeftButton, Qt::NoModifier, QPoint(8, link->height() / 2));
    ASSERT_EQ(script_.asked.size(), 1u);
    EXPECT_EQ(script_.asked[0].text, std::wstring(kHelpPageFailed) + L"\r\n" + HelpUrl(L"opencrx"));
    EXPECT_EQ(script_.asked[0].owner, dialog);
    EXPECT_TRUE(IsOpen(dialog));
    Click(dialog, IDC_OPEN_THEME_CANCEL);
  });
  BrowserExePath = savedExe;
  unsetenv("CORVID_FAKE_BROWSER_LOG");
  EXPECT_EQ(result, WizardExit);
  EXPECT_EQ(W(ReadFileBytes(log)), HelpUrl(L"opencrx") + L"\n");
  EXPECT_NE(HelpUrl(L"opencrx").find(L"/jump.html?name=rirazeze&action=opencrx"), std::wstring::npos);
}

// ---- the new-theme dialog ------------------------------------------------------------------

// Reads the template's files the way the dialog leaves them.
class NewTheme : public Wizard {
 protected:
  void ExpectTemplateIn(const std::string& folder) {
    const std::set<std::string> files = FilesIn(folder);
    EXPECT_EQ(files.size(), 121u);
    EXPECT_EQ(files.count("manifest.json"), 1u);
    EXPECT_EQ(files.count("cab1.CAB"), 0u);
    EXPECT_EQ(files.count("OSD401F.OSD"), 0u);
    size_t longest = 0;
    for (const std::string& name : files) longest = std::max(longest, Utf16Length(W(name)));
    // The room the dialog keeps free for the template's names is enough.
    EXPECT_LE(longest, kLongestTemplateFileName);
  }
};

TEST_F(NewTheme, CreatesTheThemeFromTheTemplateEndToEnd) {
  const std::string parent = dir_.file("themes");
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
  const std::string folder = parent + "/new theme";
  EXPECT_EQ(ThemeFolder, W(folder));
  EXPECT_EQ(ThemeName, "new theme");
  ExpectTemplateIn(folder);
  EXPECT_EQ(LastWorkPath(), W(folder));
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
  fs::current_path(dir_.path());
  for (int i = 0; i < 4; ++i) script_.Ok();
  script_.answers.insert(script_.answers.begin() + 2, ModalAnswer{IDCANCEL, 0, L""});   // browse cancelled
  std::wstring folderAfterRefusal = L"?";
  const INT_PTR result = RunDialog(IDD_NEW_THEME, NewThemeDialogProc, [&](HWND dialog) {
    ClearField(dialog, IDC_THEME_NAME);
    Click(dialog, IDC_NEW_THEME_OK);                       // no name
    Type(dialog, IDC_THEME_NAME, L"我的皮肤");
    Click(dialog, IDC_NEW_THEME_OK);                       // no folder
    Type(dialog, IDC_NEW_THEME_FOLDER, L"/tmp");
    Click(dialog, IDC_NEW_THEME_BROWSE);                       // browse, cancelled: the field is emptied
    EXPECT_EQ(FieldText(dialog, IDC_NEW_THEME_FOLDER), L"");
    Click(dialog, IDC_NEW_THEME_OK);                       // no folder again
    Type(dialog, IDC_NEW_THEME_FOLDER, L"relative/place");
    Click(dialog, IDC_NEW_THEME_OK);                       // not an absolute path
    folderAfterRefusal = FieldText(dialog, IDC_NEW_THEME_FOLDER);
    EXPECT_TRUE(IsOpen(dialog));
    PressKey(dialog, IDC_THEME_NAME, Qt::Key_Escape);
  });
  fs::current_path(before);
  EXPECT_EQ(result, WizardExit);
  EXPECT_EQ(Messages(), (std::vector<std::wstring>{
                            L"请输入皮肤名称。",
                            L"请选择一个文件夹用来存放皮肤。",
                            L"请选择一个文件夹用来存放皮肤。",
                            L"新建皮肤文件夹路径错误。正确的路径形如D:\\new theme",
                        }));
  ASSERT_EQ(script_.asked.size(), 5u);
  EXPECT_NE(script_.asked[0].owner, nullptr);
  EXPECT_NE(script_.asked[1].owner, nullptr);
  EXPECT_EQ(script_.asked[4].owner, nullptr);
  for (const ModalRequest& r : script_.asked)
    if (r.kind == ModalKind::MessageBox) {
      EXPECT_EQ(r.caption, L"皮肤制作工具");
    }
  EXPECT_EQ(folderAfterRefusal, L"");
  EXPECT_EQ(ThemeFolder, L"");
  EXPECT_EQ(ThemeName, WideToNarrow(L"我的皮肤"));
  EXPECT_TRUE(FilesIn(dir_.path()).empty());   // nothing made anywhere
  EXPECT_EQ(LastWorkPath(), L"<none>");
}

TEST_F(NewTheme, EnterPressesOkAndBackShowsTheDialogAfresh) {
  script_.Ok();
  const INT_PTR first = RunDialog(IDD_NEW_THEME, NewThemeDialogProc, [&](HWND dialog) {
    PressKey(dialog, IDC_THEME_NAME, Qt::Key_Return);   // "确定" is the default button
    EXPECT_TRUE(IsOpen(dialog));
    Type(dialog, IDC_THEME_NAME, L"2");
    Type(dialog, IDC_NEW_THEME_FOLDER, W(dir_.path()));
    Click(dialog, IDC_NEW_THEME_BACK);                      // 上一步
  });
  EXPECT_EQ(first, WizardStart);
  EXPECT_EQ(Messages(), std::vector<std::wstring>{L"请选择一个文件夹用来存放皮肤。"});
  const INT_PTR second = RunDialog(IDD_NEW_THEME, NewThemeDialogProc, [&](HWND dialog) {
    EXPECT_EQ(FieldText(dialog, IDC_THEME_NAME), L"new theme");
    EXPECT_EQ(FieldText(dialog, IDC_NEW_THEME_FOLDER), L"");
    EXPECT_EQ(ThemeFolder, L"");
    Click(dialog, 2);
  });
  EXPECT_EQ(second, WizardExit);
  EXPECT_TRUE(FilesIn(dir_.path()).empty());
}

TEST_F(NewTheme, ExtractsIntoAnExistingFolderAndKeepsItsOtherFiles) {
  const std::string folder = dir_.file("mine");
  fs::create_directories(folder);
  WriteFileBytes(folder + "/notes.txt", "mine");
  const INT_PTR result = RunDialog(IDD_NEW_THEME, NewThemeDialogProc, [&](HWND dialog) {
    ClearField(dialog, IDC_THEME_NAME);
    Type(dialog, IDC_THEME_NAME, L"mine");
    Type(dialog, IDC_NEW_THEME_FOLDER, W(dir_.path()) + L"/");   // a trailing '/': the path gets "//"
    Click(dialog, IDC_NEW_THEME_OK);
  });
  EXPECT_EQ(result, WizardMain);
  EXPECT_EQ(ThemeFolder, W(dir_.path()) + L"//mine");
  EXPECT_EQ(ReadFileBytes(folder + "/notes.txt"), "mine");
  EXPECT_EQ(FilesIn(folder).size(), 122u);
  EXPECT_TRUE(script_.asked.empty());
}

TEST_F(NewTheme, AThemeAlreadyInTheFolderIsReplacedOnlyWhenTheUserSaysSo) {
  const std::string folder = dir_.file("new theme");
  MakeTheme(folder, kSmallManifest);
  WriteFileBytes(folder + "/theme_frame_default.png", "my own frame");
  script_.Cancel();
  script_.Ok();
  const INT_PTR result = RunDialog(IDD_NEW_THEME, NewThemeDialogProc, [&](HWND dialog) {
    Type(dialog, IDC_NEW_THEME_FOLDER, W(dir_.path()));
    Click(dialog, IDC_NEW_THEME_OK);   // asked, cancelled: nothing touched
    EXPECT_TRUE(IsOpen(dialog));
    EXPECT_EQ(ReadFileBytes(folder + "/manifest.json"), kSmallManifest);
    EXPECT_EQ(ReadFileBytes(folder + "/theme_frame_default.png"), "my own frame");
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
  const std::wstring deep = W(dir_.path()) + L"/" + std::wstring(170, L'd');
  const std::wstring longName(100, L'长');   // 300 bytes in narrow form
  const INT_PTR result = RunDialog(IDD_NEW_THEME, NewThemeDialogProc, [&](HWND dialog) {
    Type(dialog, IDC_NEW_THEME_FOLDER, deep);
    Click(dialog, IDC_NEW_THEME_OK);
    ClearField(dialog, IDC_THEME_NAME);
    Type(dialog, IDC_THEME_NAME, longName);
    Click(dialog, IDC_NEW_THEME_OK);
    ClearField(dialog, IDC_NEW_THEME_FOLDER);
    Paste(dialog, IDC_NEW_THEME_FOLDER, W(dir_.path()) + L"/" + std::wstring(300, L'p'));
    ClearField(dialog, IDC_THEME_NAME);
    Type(dialog, IDC_THEME_NAME, L"t");
    Click(dialog, IDC_NEW_THEME_OK);
    EXPECT_TRUE(IsOpen(dialog));
    Click(dialog, 2);
  });
  EXPECT_EQ(result, WizardExit);
  const std::vector<std::wstring> messages = Messages();
  ASSERT_EQ(messages.size(), 3u);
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
  EXPECT_EQ(script_.asked[0].caption, L"SetupIterateCabinet() Error :");
  EXPECT_EQ(script_.asked[0].type, MB_OK | MB_ICONWARNING | MB_TOPMOST);
  EXPECT_EQ(script_.asked[0].owner, nullptr);
  EXPECT_EQ(script_.asked[0].text, FormatSystemMessage(ENOTDIR));
  EXPECT_EQ(script_.asked[1].text, L"此文件夹下未找到皮肤描述文件。请重新选择。");
  EXPECT_EQ(ReadFileBytes(dir_.file("occupied")), "a file");
}

TEST_F(NewTheme, ATemplateThatComesOutHalfDoesNotOpen) {
  // manifest.json cannot be written (a folder of that name is in the way), the rest
  // can: the dialog reports it and stays, and the temporary cabinet is gone.
  const std::string folder = dir_.file("half");
  fs::create_directories(folder + "/manifest.json");
  ThemeFolder = W(folder);
  script_.Ok();
  EXPECT_FALSE(ExtractTemplate(W(folder), 128, L"CAB"));
  ASSERT_EQ(script_.asked.size(), 1u);
  EXPECT_EQ(script_.asked[0].caption, L"SetupIterateCabinet() Error :");
  EXPECT_FALSE(fs::exists(folder + "/cab1.CAB"));
}

TEST_F(NewTheme, AMissingResourceIsReported) {
  script_.Ok();
  EXPECT_FALSE(ExtractTemplate(W(dir_.path()), 999, L"CAB"));
  ASSERT_EQ(Messages(), std::vector<std::wstring>{L"新建皮肤失败。"});
  EXPECT_EQ(script_.asked[0].owner, nullptr);
  EXPECT_TRUE(FilesIn(dir_.path()).empty());
}
