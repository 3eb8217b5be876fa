// "打包皮肤...": the pack dialog driven like a person (typing, clicking, Esc), the
// manifest on disk, the browser's command line as the started browser receives it,
// the progress window and what a pack says afterwards. Runs on both systems: the
// dialogs are the platform layer's on Linux, the system's under Wine. (A real pack by
// Chromium is in pack_linux_test.)
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <json/reader.h>
#include <minizip/unzip.h>
#include <json/writer.h>

#include "app/main_window.h"
#include "app/pack_dialog.h"
#include "app/pack_extras.h"
#include "app/pack_watch.h"
#include "app/startup.h"
#include "browser/host.h"
#include "browser/launch.h"
#include "browser/pack.h"
#include "browser/theme_zip.h"
#include "platform/paths.h"
#include "platform/seam.h"
#include "platform/system.h"
#include "platform/test_hooks.h"
#include "res/ids/pack_progress_ids.h"
#include "tests/browser_fixture.h"
#include "tests/crx_file.h"
#include "tests/modal_driver.h"
#include "tests/user_input.h"
#include "theme/globals.h"
#include "theme/theme_files.h"

namespace {

using namespace browser_test;
using namespace crx_test;

const std::wstring kNeedsNameAndVersion = L"皮肤名称和版本号不能为空";
const std::wstring kPackFailed = L"皮肤打包失败。";
const std::wstring kPacked = L"皮肤打包成功。";
const std::wstring kSeparator(1, kPathSeparator);

// Stand-ins for the main window and the theme-info page (its name and version fields).
const DialogTemplate kOwner = {9501, 300, 200, L"owner", L"MS Shell Dlg", 8, DS_MODALFRAME, {}};
const DialogTemplate kInfoPage = {
    9502, 200, 60, L"", L"宋体", 9, DS_CHILD | DS_CONTROLPARENT,
    {
        {IDC_THEME_NAME, ControlKind::Edit, L"", 5, 5, 100, 14, CS_TABSTOP | ES_AUTOHSCROLL},
        {IDC_THEME_VERSION, ControlKind::Edit, L"", 5, 25, 100, 14, CS_TABSTOP | ES_AUTOHSCROLL},
    }};

INT_PTR QuietProc(HWND, unsigned message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

// A dialog stays open until its procedure ends it.
bool IsOpen(HWND dialog) { return IsWindow(dialog) && IsWindowVisible(dialog); }

void Click(HWND dialog, int id) {
  HWND button = GetDlgItem(dialog, id);
  ASSERT_NE(button, nullptr) << "control " << id;
  ClickControl(button);
}

void ClickLinkOf(HWND dialog, int id) {
  HWND link = GetDlgItem(dialog, id);
  ASSERT_NE(link, nullptr) << "control " << id;
  ClickLink(link);
}

// Replaces a field's text the way a person does: emptied, then typed.
void Retype(HWND dialog, int id, const std::wstring& text) {
  HWND edit = GetDlgItem(dialog, id);
  ASSERT_NE(edit, nullptr) << "control " << id;
  ClearEdit(edit);
  TypeWide(edit, text);
}

bool Exists(const std::string& path) { return std::filesystem::exists(FsPath(path)); }
void Remove(const std::string& path) {
  std::error_code ec;
  std::filesystem::remove(FsPath(path), ec);
}

Json::Value ParseManifest(const std::string& bytes) {
  Json::Value value;
  Json::Reader reader;
  EXPECT_TRUE(reader.parse(bytes, value)) << bytes;
  return value;
}

class PackTest : public BrowserFixture {
 protected:
  static void SetUpTestSuite() {
    RegisterDialogTemplateForTests(&kOwner);
    RegisterDialogTemplateForTests(&kInfoPage);
  }
  void SetUp() override {
    BrowserFixture::SetUp();
    owner_ = CreateDialogParamW(kOwner.id, nullptr, QuietProc);
    ASSERT_NE(owner_, nullptr);
  }
  void TearDown() override {
    ThemeInfoPageWindow = nullptr;
    DestroyWindow(owner_);
    BrowserFixture::TearDown();
  }

  // Runs the pack dialog over the stand-in main window; `body` drives it once it is
  // shown. A dialog the body leaves open is cancelled, so a failed check never hangs.
  INT_PTR RunDialog(const std::function<void(HWND)>& body) {
    WhenModalShown([body](HWND dialog) {
      body(dialog);
      if (IsOpen(dialog)) EndDialog(dialog, -2);
    });
    return DialogBoxParamW(IDD_PACK, owner_, PackDialogProc);
  }

  HWND MakeInfoPage() {
    HWND page = CreateDialogParamW(kInfoPage.id, owner_, QuietProc);
    EXPECT_NE(page, nullptr);
    return page;
  }

  HWND owner_ = nullptr;
};

TEST_F(PackTest, OpeningStoresNameAndVersionBackOnceEachUnchanged) {
  SaveCounter writes(folder_);
  const Json::Value before = ParseManifest(ReadFileBytes(manifest()));
  ModalScript script;
  ScopedModalScript guard(script);
  INT_PTR result = RunDialog([&](HWND d) {
    EXPECT_EQ(GetWindowTextW(d), L"打包皮肤");
    EXPECT_EQ(GetDlgItemTextW(d, IDC_THEME_NAME), L"夜色 theme");
    EXPECT_EQ(GetDlgItemTextW(d, IDC_THEME_VERSION), L"1.0.0.1");
    EXPECT_EQ(GetDlgItemTextW(d, IDC_PACK_KEY), L"");
    EXPECT_EQ(writes.Take(), 2);
    FocusControl(GetDlgItem(d, IDC_THEME_NAME));
    PressKey(d, kKeyEscape);
    EXPECT_FALSE(IsOpen(d));
  });
  EXPECT_EQ(result, PackClosed);
  EXPECT_EQ(writes.Take(), 0) << "no write after the two on opening";
  EXPECT_EQ(ParseManifest(ReadFileBytes(manifest())), before);
  EXPECT_TRUE(script.asked.empty());
  ExpectNothingStarted();

  // A theme without a version: the field comes up empty and the empty string is
  // stored (the member is not removed).
  ThemeDocument.removeMember("version");
  RunDialog([&](HWND d) {
    EXPECT_EQ(GetDlgItemTextW(d, IDC_THEME_VERSION), L"");
    Click(d, IDCANCEL);
  });
  EXPECT_EQ(ParseManifest(ReadFileBytes(manifest()))["version"], Json::Value(""));
}

TEST_F(PackTest, EditsAreSavedAtOnceMirroredIntoTheInfoPageAndSurviveCancel) {
  ThemeInfoPageWindow = MakeInfoPage();
  ModalScript script;
  ScopedModalScript guard(script);
  INT_PTR result = RunDialog([&](HWND d) {
    // Opening shows the document's values in the info page too.
    EXPECT_EQ(GetDlgItemTextW(ThemeInfoPageWindow, IDC_THEME_NAME), L"夜色 theme");
    EXPECT_EQ(GetDlgItemTextW(ThemeInfoPageWindow, IDC_THEME_VERSION), L"1.0.0.1");

    Retype(d, IDC_THEME_NAME, L"暗夜");
    EXPECT_EQ(ParseManifest(ReadFileBytes(manifest()))["name"], Json::Value("暗夜"));
    EXPECT_EQ(GetDlgItemTextW(ThemeInfoPageWindow, IDC_THEME_NAME), L"暗夜");
    Retype(d, IDC_THEME_VERSION, L"2.0");
    EXPECT_EQ(ParseManifest(ReadFileBytes(manifest()))["version"], Json::Value("2.0"));
    EXPECT_EQ(GetDlgItemTextW(ThemeInfoPageWindow, IDC_THEME_VERSION), L"2.0");
    Click(d, IDCANCEL);
  });
  EXPECT_EQ(result, PackClosed);
  const Json::Value saved = ParseManifest(ReadFileBytes(manifest()));
  EXPECT_EQ(saved["name"], Json::Value("暗夜"));
  EXPECT_EQ(saved["version"], Json::Value("2.0"));
  EXPECT_EQ(saved["theme"]["colors"]["frame"], ParseManifest(kManifest)["theme"]["colors"]["frame"]);
  EXPECT_EQ(ThemeDocument["name"].asString(), "暗夜");
  EXPECT_TRUE(script.asked.empty());
  ExpectNothingStarted();
  DestroyWindow(ThemeInfoPageWindow);
}

// Texts longer than a 260-unit buffer are taken whole: opening the dialog stores a
// long name back uncut (and shows it uncut in the info page), and a long key path
// reaches the browser as it stands in its field.
TEST_F(PackTest, LongTextsAreNeverCut) {
  const std::wstring name(300, L'夜');
  ThemeDocument["name"] = U(name);
  ASSERT_TRUE(SaveDocument());
  ThemeInfoPageWindow = MakeInfoPage();
  const std::string keyFolder = Joined(dir_.path(), {std::string(120, 'k').c_str(), std::string(120, 'e').c_str()});
  fs::create_directories(FsPath(keyFolder));
  const std::string key = Joined(keyFolder, {(std::string(60, 'y') + ".pem").c_str()});
  WriteFileBytes(key, kTestKey);
  ASSERT_GT(Utf16Length(W(key)), 259u);

  ModalScript script;
  ScopedModalScript guard(script);
  INT_PTR result = RunDialog([&](HWND d) {
    const std::wstring stored = W(ParseManifest(ReadFileBytes(manifest()))["name"].asString());
    EXPECT_EQ(stored.size(), name.size());
    EXPECT_TRUE(stored == name);
    EXPECT_EQ(GetDlgItemTextW(ThemeInfoPageWindow, IDC_THEME_NAME, 1000).size(), name.size());
    // A key path the command line cannot carry is refused, not cut.
    script.Ok();
    script.Ok();
    SetDlgItemTextW(d, IDC_PACK_KEY, W(keyFolder) + kSeparator + std::wstring(800, L'钥') + L".pem");
    Click(d, IDOK);
    EXPECT_TRUE(IsOpen(d));
    EXPECT_EQ(Texts(script), (std::vector<std::wstring>{kPackCommandTooLong, kPackFailed}));
    script.asked.clear();

    SetDlgItemTextW(d, IDC_PACK_KEY, W(key));
    script.Ok();   // what the pack made
    Click(d, IDOK);
  });
  EXPECT_EQ(result, PackClosed);
  ASSERT_EQ(script.asked.size(), 1u);
  EXPECT_EQ(script.asked[0].text.rfind(kPacked, 0), 0u);
  EXPECT_EQ(WaitForLog(), "--pack-extension=" + folder_ + "\n--pack-extension-key=" + key + "\n");
  DestroyWindow(ThemeInfoPageWindow);
}

TEST_F(PackTest, AnEmptiedNameOrVersionIsRefusedAndTheDialogStays) {
  for (int field : {IDC_THEME_VERSION, IDC_THEME_NAME}) {
    SCOPED_TRACE(field);
    WriteFileBytes(cachedPak(), "cache");
    ModalScript script;
    script.Ok();
    script.Ok();   // what the pack made
    ScopedModalScript guard(script);
    RunDialog([&](HWND d) {
      Retype(d, field, L"");
      Click(d, IDOK);
      ASSERT_EQ(script.asked.size(), 1u);
      EXPECT_EQ(script.asked[0].text, kNeedsNameAndVersion);
      EXPECT_EQ(script.asked[0].caption, L"皮肤制作工具");
      EXPECT_EQ(script.asked[0].owner, d);
      EXPECT_TRUE(IsOpen(d));
      EXPECT_TRUE(Exists(cachedPak())) << "refused before the cache is touched";
      // Put back, the same press packs.
      Retype(d, field, L"1");
      Click(d, IDOK);
      EXPECT_FALSE(IsOpen(d));
    });
    EXPECT_EQ(ParseManifest(ReadFileBytes(manifest()))[field == IDC_THEME_NAME ? "name" : "version"],
              Json::Value("1"));
    EXPECT_EQ(W(WaitForLog()), L"--pack-extension=" + ThemeFolder + L"\n");
    Remove(log_);
    // The next round packs a new theme again, without a key beside the folder.
    Remove(folder_ + ".pem");
  }
}

TEST_F(PackTest, PackingPassesTheFolderAndTheChosenKey) {
  // Without a key: one switch; the cache is gone and the dialog closed.
  WriteFileBytes(cachedPak(), "cache");
  ModalScript script;
  script.Ok();   // what the pack made
  ScopedModalScript guard(script);
  INT_PTR result = RunDialog([&](HWND d) { Click(d, IDOK); });
  EXPECT_EQ(result, PackClosed);
  EXPECT_FALSE(Exists(cachedPak()));
  ASSERT_EQ(script.asked.size(), 1u);
  EXPECT_EQ(script.asked[0].text.rfind(kPacked, 0), 0u);
  script.asked.clear();
  EXPECT_EQ(W(WaitForLog()), L"--pack-extension=" + ThemeFolder + L"\n");
  Remove(log_);

  // With a key chosen through "浏览...": both switches, one space apart.
  const std::string key = Joined(dir_.path(), {"密钥 files", "夜色.pem"});
  fs::create_directories(FsPath(key).parent_path());
  WriteFileBytes(key, kTestKey);
  script.Cancel();
  script.Path(W(key));
  script.Ok();   // what the pack made
  result = RunDialog([&](HWND d) {
    Click(d, IDC_PACK_BROWSE_KEY);   // cancelled: the field stays empty
    EXPECT_EQ(GetDlgItemTextW(d, IDC_PACK_KEY), L"");
    Click(d, IDC_PACK_BROWSE_KEY);
    EXPECT_EQ(GetDlgItemTextW(d, IDC_PACK_KEY), W(key));
    Click(d, IDOK);
  });
  EXPECT_EQ(result, PackClosed);
  ASSERT_EQ(script.asked.size(), 3u);
  EXPECT_EQ(script.asked[2].text.rfind(kPacked, 0), 0u);
  script.asked.pop_back();
  for (const ModalRequest& r : script.asked) {
    EXPECT_EQ(r.kind, ModalKind::OpenFile);
    EXPECT_EQ(r.caption, L"选择私钥文件");
    EXPECT_EQ(r.filter, (std::vector<std::pair<std::wstring, std::wstring>>{{L"*.PEM", L"*.pem"}}));
    EXPECT_EQ(r.initialPath, L"");
    EXPECT_NE(r.owner, nullptr);
    EXPECT_NE(r.owner, owner_);
  }
  EXPECT_EQ(WaitForLog(), "--pack-extension=" + folder_ + "\n--pack-extension-key=" + key + "\n");
}

TEST_F(PackTest, PathsTheCommandLineCannotCarryAreRefusedBeforeStarting) {
  struct Case {
    const char* what;
    std::wstring folder;
    std::wstring key;
    std::wstring message;
  };
  const std::wstring parent = W(dir_.path()) + kSeparator;
  const std::vector<Case> cases = {
      {"quote in the key", ThemeFolder, parent + L"a\"b.pem", kKeyNotQuotable},
      {"key ending in a backslash", ThemeFolder, parent + L"ab\\", kKeyNotQuotable},
      {"quote in the folder", parent + L"夜\"色", L"", kFolderNotQuotable},
      {"folder ending in a backslash", parent + L"夜色\\", parent + L"k.pem", kFolderNotQuotable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ThemeFolder = c.folder;
    ModalScript script;
    script.Ok();
    script.Ok();
    ScopedModalScript guard(script);
    HWND dialog = nullptr;
    RunDialog([&](HWND d) {
      dialog = d;
      SetDlgItemTextW(d, IDC_PACK_KEY, c.key);
      Click(d, IDOK);
      EXPECT_TRUE(IsOpen(d));
    });
    EXPECT_EQ(Texts(script), (std::vector<std::wstring>{c.message, kPackFailed}));
    ASSERT_EQ(script.asked.size(), 2u);
    EXPECT_EQ(script.asked[0].owner, nullptr);
    EXPECT_EQ(script.asked[1].owner, dialog);
    ExpectNothingStarted();
  }

  // A long theme folder (set by other means than this dialog) or a long key path makes
  // the command line pass its 1000-unit buffer (terminator included).
  const std::wstring key = parent + L"k.pem";
  const size_t fixed = Utf16Length(BrowserCommandLine(L"--pack-extension=\"\" --pack-extension-key=\"" + key + L"\""));
  const size_t room = kPackCommandLineBuffer - 1 - fixed;
  for (bool fits : {true, false}) {
    SCOPED_TRACE(fits);
    ThemeFolder = parent + std::wstring(room - parent.size() - (fits ? 2 : 1), L'长') + L"\U0001F600";
    ModalScript script;
    script.Ok();
    {
      ScopedModalScript guard(script);
      EXPECT_EQ(LaunchPack(key), fits);
    }
    if (fits) {
      EXPECT_TRUE(script.asked.empty());
      EXPECT_EQ(W(WaitForLog()), L"--pack-extension=" + ThemeFolder + L"\n--pack-extension-key=" + key + L"\n");
      Remove(log_);
    } else {
      EXPECT_EQ(Texts(script), std::vector<std::wstring>{kPackCommandTooLong});
      ExpectNothingStarted();
    }
  }
}

TEST_F(PackTest, ABrowserThatIsGoneOrWillNotStartFailsThePack) {
  RemoveRegistry();
  ModalScript gone;
  gone.Ok();
  gone.Ok();
  {
    ScopedModalScript guard(gone);
    RunDialog([&](HWND d) {
      Click(d, IDOK);
      EXPECT_TRUE(IsOpen(d));
      Click(d, IDCANCEL);
    });
  }
  EXPECT_EQ(Texts(gone), (std::vector<std::wstring>{L"未找到Corvid。请安装Corvid。", kPackFailed}));

  WriteRegistry(base_);
  Remove(exe());
  ModalScript broken;
  broken.Ok();
  broken.Ok();
  {
    ScopedModalScript guard(broken);
    RunDialog([&](HWND d) { Click(d, IDOK); });
  }
  ASSERT_EQ(broken.asked.size(), 2u);
  EXPECT_EQ(broken.asked[0].caption, L"Error");
  EXPECT_EQ(broken.asked[0].text.rfind(L"打包皮肤的时候，无法打开浏览器 failed with error 2: ", 0), 0u)
      << U(broken.asked[0].text);
  EXPECT_EQ(broken.asked[1].text, kPackFailed);
  EXPECT_FALSE(Exists(log_));
}

TEST_F(PackTest, TheKeyLinkOpensItsHelpPage) {
  ModalScript script;
  script.Ok();
  ScopedModalScript guard(script);
  RunDialog([&](HWND d) {
    ClickLinkOf(d, IDC_PACK_KEY_HELP);
    EXPECT_TRUE(IsOpen(d));
  });
  EXPECT_TRUE(script.asked.empty());
  EXPECT_EQ(WaitForLog(), "http://www.corvid-browser.example/jump.html?name=rirazeze&action=key\n");

  Remove(exe());
  RunDialog([&](HWND d) { ClickLinkOf(d, IDC_PACK_KEY_HELP); });
  ASSERT_EQ(script.asked.size(), 1u);
  EXPECT_EQ(script.asked[0].caption, L"Error");
  EXPECT_EQ(script.asked[0].text.rfind(L"请安装Corvid failed with error 2: ", 0), 0u) << U(script.asked[0].text);
}

TEST_F(PackTest, TheMainWindowButtonsPreviewAndPack) {
  ModalScript script;
  script.Ok();   // what the pack made
  ScopedModalScript guard(script);
  HWND packDialog = nullptr;
  WhenModalShown([&](HWND mainWindow) {
    Click(mainWindow, IDC_PREVIEW);
    EXPECT_EQ(WaitForLog(), "--load-extension=" + folder_ + "\n");
    Remove(log_);

    WhenModalShown([&](HWND pack) {
      packDialog = pack;
      EXPECT_EQ(GetWindowTextW(packDialog), L"打包皮肤");
      EXPECT_EQ(GetParent(packDialog), mainWindow) << "owned by the main window";
      Click(packDialog, IDOK);
      if (IsOpen(packDialog)) EndDialog(packDialog, -2);
    });
    Click(mainWindow, IDC_PACK);
    EXPECT_NE(packDialog, nullptr);
    EXPECT_TRUE(IsOpen(mainWindow));
    EXPECT_EQ(WaitForLog(), "--pack-extension=" + folder_ + "\n");
    PressKey(mainWindow, kKeyEscape);
    if (IsOpen(mainWindow)) EndDialog(mainWindow, -2);
  });
  EXPECT_EQ(RunMainWindow(), 0);
  ASSERT_EQ(script.asked.size(), 1u) << U(script.asked[0].text) << U(script.asked[1].text);
  EXPECT_EQ(script.asked[0].text.rfind(kPacked, 0), 0u);
}

// ---- what a pack says afterwards ---------------------------------------------------------


TEST_F(PackTest, APackSaysWhereTheCrxIsItsIdAndTheKeyToKeep) {
  const std::string crx = folder_ + ".crx";
  const std::string pem = folder_ + ".pem";
  ModalScript script;
  script.Button(kFirstExtraButton);   // "在文件夹中显示"
  {
    ScopedModalScript guard(script);
    EXPECT_EQ(RunDialog([&](HWND d) { Click(d, IDOK); }), PackClosed);
  }
  ASSERT_EQ(script.asked.size(), 2u);
  const ModalRequest& said = script.asked[0];
  EXPECT_EQ(said.kind, ModalKind::MessageBox);
  EXPECT_EQ(said.buttons, std::vector<std::wstring>{L"在文件夹中显示"});
  EXPECT_EQ(said.caption, L"皮肤制作工具");
  const std::string bytes = ReadFileBytes(crx);
  const std::wstring id = IdFromHeader(bytes);
  ASSERT_EQ(id.size(), 32u);
  EXPECT_EQ(said.text, L"皮肤打包成功。\r\n\r\nCRX文件：" + W(crx) + L"\r\n大小：" + Thousands(bytes.size()) +
                           L" 字节\r\n扩展程序ID：" + id + L"\r\n\r\n浏览器为这个皮肤生成了新的私钥：" + W(pem) +
                           L"\r\n请妥善保管这个私钥文件。以后发布这个皮肤的更新时，必须载入同一个私钥打包，"
                           L"浏览器才会把它当作同一个皮肤。");
  EXPECT_EQ(script.asked[1].kind, ModalKind::Reveal);
  EXPECT_EQ(script.asked[1].initialPath, W(crx));

  // Packing again with the key field empty: the key beside the folder is offered,
  // taken, and gives the same id; no new key this time.
  Remove(log_);
  ModalScript again;
  again.Ok();   // use the key
  again.Ok();   // the result
  {
    ScopedModalScript guard(again);
    EXPECT_EQ(RunDialog([&](HWND d) {
                Click(d, IDOK);
                if (IsOpen(d)) {
                  EXPECT_EQ(GetDlgItemTextW(d, IDC_PACK_KEY), W(pem));
                }
              }),
              PackClosed);
  }
  ASSERT_EQ(again.asked.size(), 2u);
  EXPECT_EQ(again.asked[0].type, MB_OKCANCEL);
  EXPECT_NE(again.asked[0].text.find(L"皮肤文件夹旁已有私钥文件“" + W(pem) + L"”"), std::wstring::npos)
      << U(again.asked[0].text);
  EXPECT_EQ(WaitForLog(), "--pack-extension=" + folder_ + "\n--pack-extension-key=" + pem + "\n");
  EXPECT_NE(again.asked[1].text.find(L"扩展程序ID：" + id), std::wstring::npos) << U(again.asked[1].text);
  EXPECT_EQ(again.asked[1].text.find(L"新的私钥"), std::wstring::npos);

  // Declined: nothing starts, the dialog stays.
  Remove(log_);
  ModalScript declined;
  declined.Cancel();
  {
    ScopedModalScript guard(declined);
    RunDialog([&](HWND d) {
      Click(d, IDOK);
      EXPECT_TRUE(IsOpen(d));
      EXPECT_EQ(GetDlgItemTextW(d, IDC_PACK_KEY), L"");
    });
  }
  EXPECT_EQ(declined.asked.size(), 1u);
  ExpectNothingStarted();
}

TEST_F(PackTest, AFailedPackSaysWhyAndTheDialogStays) {
  struct Case {
    const char* what;
    const char* variable;
    const char* value;
    std::wstring text;
  };
  const std::wstring noCrx = L"\r\n浏览器没有生成CRX文件（" + W(folder_) + L".crx）。";
  const Case cases[] = {
      {"exit status", "CORVID_FAKE_BROWSER_EXIT", "3",
       L"皮肤打包失败。\r\n" + noCrx + L"\r\n浏览器的退出状态：3。\r\n\r\n浏览器的消息：\r\n"
       L"fake-browser: starting up\r\nfake-browser: failing with status 3"},
      {"nothing written", "CORVID_FAKE_BROWSER_NO_OUTPUT", "1", L"皮肤打包失败。\r\n" + noCrx},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetEnv(c.variable, c.value);
    ModalScript script;
    script.Ok();
    {
      ScopedModalScript guard(script);
      RunDialog([&](HWND d) {
        Click(d, IDOK);
        EXPECT_TRUE(IsOpen(d));
      });
    }
    UnsetEnv(c.variable);
    EXPECT_EQ(Texts(script), std::vector<std::wstring>{c.text});
    EXPECT_FALSE(Exists(folder_ + ".crx"));
    EXPECT_EQ(WaitForLog(), "--pack-extension=" + folder_ + "\n");
    Remove(log_);
  }
}

TEST_F(PackTest, TheProgressWindowWaitsAndCanBeLeft) {
  // A browser that takes long: the progress window shows while the editor's event loop
  // runs on, until Cancel; then until the wait is given up.
  const std::string release = dir_.file("release");
  SetEnv("CORVID_FAKE_BROWSER_WAIT", release);
  for (bool cancel : {true, false}) {
    SCOPED_TRACE(cancel ? "cancelled" : "given up");
    ModalScript script;
    if (!cancel) script.Ok();
    ScopedModalScript guard(script);
    bool sawProgress = false;
    RunDialog([&](HWND d) {
      WhenModalShown([&, d](HWND progress) {
        sawProgress = true;
        EXPECT_EQ(GetWindowTextW(progress), L"打包皮肤");
        EXPECT_EQ(GetDlgItemTextW(progress, IDC_PACK_PROGRESS_TEXT), L"正在打包皮肤…");
        EXPECT_EQ(GetParent(progress), d);
        EXPECT_EQ(TimerInterval(progress, IDT_PACK_POLL), 100);
        EXPECT_EQ(TimerInterval(progress, IDT_PACK_DEADLINE), 120000);
        EXPECT_TRUE(FireTimer(progress, IDT_PACK_POLL)) << "still packing: it waits on";
        EXPECT_TRUE(IsOpen(progress));
        if (cancel)
          Click(progress, IDCANCEL);
        else
          FireTimer(progress, IDT_PACK_DEADLINE);
        if (IsOpen(progress)) EndDialog(progress, -2);
      });
      Click(d, IDOK);
      EXPECT_TRUE(IsOpen(d)) << "back to the pack dialog";
    });
    EXPECT_TRUE(sawProgress);
    if (cancel) {
      EXPECT_TRUE(script.asked.empty());
    } else {
      EXPECT_EQ(Texts(script), std::vector<std::wstring>{
                                   L"浏览器在120秒内没有完成打包，已停止等待。浏览器可能仍在打包；完成后，CRX文件会出现在：\r\n" +
                                   W(folder_) + L".crx"});
    }
  }
  // The browsers go on and finish on their own.
  WriteFileBytes(release, "");
  UnsetEnv("CORVID_FAKE_BROWSER_WAIT");
  EXPECT_TRUE(WaitFor([&] { return ReadFileBytes(log_).size() == 2 * ("--pack-extension=" + folder_ + "\n").size(); }));
}

TEST_F(PackTest, WhatThePackerRefusesIsSaidBeforeTheBrowserStarts) {
  // A missing image and a key that is no key: one message, the files named.
  Json::Value images;
  images["theme_frame"] = "frame.png";
  images["theme_toolbar"] = "gone.png";
  ThemeDocument["theme"]["images"] = images;
  WriteFileBytes(Joined(folder_, {"frame.png"}), PngBytes(4, 4));
  const std::string key = dir_.file("key.pem");
  WriteFileBytes(key, "-----BEGIN RSA PRIVATE KEY-----\nMIIB\n-----END RSA PRIVATE KEY-----\n");
  ModalScript script;
  script.Ok();
  {
    ScopedModalScript guard(script);
    RunDialog([&](HWND d) {
      SetDlgItemTextW(d, IDC_PACK_KEY, W(key));
      Click(d, IDOK);
      EXPECT_TRUE(IsOpen(d));
    });
  }
  ASSERT_EQ(script.asked.size(), 1u);
  EXPECT_EQ(script.asked[0].type, MB_OK);
  EXPECT_EQ(script.asked[0].text,
            L"浏览器会拒绝打包这个皮肤：\r\n\r\n"
            L"• 图片“gone.png”（theme_toolbar）在皮肤文件夹中不存在。\r\n"
            L"• 私钥文件“" + W(key) + L"”不是PEM格式的私钥（应以“-----BEGIN PRIVATE KEY-----”开头）。"
            L"\r\n\r\n请改正以上问题后再打包。");
  ExpectNothingStarted();

  // What only looks wrong is a question: Cancel stops, OK packs.
  WriteFileBytes(Joined(folder_, {"gone.png"}), "not a picture");
  for (bool go : {false, true}) {
    ModalScript question;
    go ? question.Ok() : question.Cancel();
    question.Ok();   // the result
    {
      ScopedModalScript guard(question);
      RunDialog([&](HWND d) { Click(d, IDOK); });
    }
    ASSERT_FALSE(question.asked.empty());
    EXPECT_EQ(question.asked[0].type, MB_OKCANCEL);
    EXPECT_EQ(question.asked[0].text, L"打包前发现以下问题：\r\n\r\n• 图片“gone.png”（theme_toolbar）不是可以读取的PNG图片。"
                                      L"\r\n\r\n仍要打包吗？");
    if (go) {
      EXPECT_EQ(WaitForLog(), "--pack-extension=" + folder_ + "\n");
    } else {
      ExpectNothingStarted();
    }
  }
}

// Image values that are objects (empty, or file names by scale) are packed by the
// browser: they are warnings, and "仍然打包" packs.
TEST_F(PackTest, ImageValuesTheBrowserPacksAreAWarningWithAWayOn) {
  ThemeDocument["theme"]["images"] = ImagesOfObjects();
  ModalScript script;
  script.Ok();   // 仍然打包
  script.Ok();   // what the pack made
  {
    ScopedModalScript guard(script);
    EXPECT_EQ(RunDialog([&](HWND d) { Click(d, IDOK); }), PackClosed);
  }
  ASSERT_EQ(script.asked.size(), 2u);
  EXPECT_EQ(script.asked[0].type, MB_OKCANCEL);
  EXPECT_EQ(script.asked[0].okText, L"仍然打包");
  EXPECT_EQ(script.asked[0].text, L"打包前发现以下问题：\r\n\r\n" + ObjectImageWarnings() + L"\r\n\r\n仍要打包吗？");
  EXPECT_EQ(script.asked[1].text.rfind(kPacked, 0), 0u) << U(script.asked[1].text);
  EXPECT_EQ(WaitForLog(), "--pack-extension=" + folder_ + "\n");
}

// The browser is located once a pack, before the checks: the browser found then is the
// one started, even when the registry is gone by the time the question is answered.
TEST_F(PackTest, TheBrowserIsLocatedOnceAPack) {
  const std::string pem = folder_ + ".pem";
  WriteFileBytes(pem, kTestKey);
  ModalScript script;
  script.onAsk = [&](const ModalRequest&) { RemoveRegistry(); };
  script.Ok();   // use the key beside the folder
  script.Ok();   // what the pack made
  {
    ScopedModalScript guard(script);
    EXPECT_EQ(RunDialog([&](HWND d) { Click(d, IDOK); }), PackClosed);
  }
  ASSERT_EQ(script.asked.size(), 2u) << U(script.asked.back().text);
  EXPECT_NE(script.asked[0].text.find(L"皮肤文件夹旁已有私钥文件"), std::wstring::npos);
  EXPECT_EQ(script.asked[0].okText, L"") << "the question about the key speaks of 确定";
  EXPECT_EQ(script.asked[1].text.rfind(kPacked, 0), 0u) << U(script.asked[1].text);
  EXPECT_EQ(WaitForLog(), "--pack-extension=" + folder_ + "\n--pack-extension-key=" + pem + "\n");
}

// ---- images no key names, and "导出ZIP" ------------------------------------------

// Writes `files` (relative, '/' between the parts) under `folder`.
void WriteFiles(const std::string& folder, const std::vector<std::pair<std::string, std::string>>& files) {
  for (const auto& [name, bytes] : files) {
    std::string path = folder + TempDir::kSeparator + name;
    std::replace(path.begin(), path.end(), '/', TempDir::kSeparator[0]);
    fs::create_directories(FsPath(path).parent_path());
    WriteFileBytes(path, bytes);
  }
}

// Every file under `folder` with its bytes, by relative path ('/' between the parts).
std::map<std::string, std::string> Snapshot(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(FsPath(folder)))
    if (e.is_regular_file()) {
      const std::u8string relative = e.path().lexically_relative(FsPath(folder)).generic_u8string();
      const std::u8string full = e.path().u8string();
      files[std::string(relative.begin(), relative.end())] = ReadFileBytes(std::string(full.begin(), full.end()));
    }
  return files;
}

std::vector<std::wstring> Wide(const std::vector<std::string>& names) {
  std::vector<std::wstring> out;
  for (const std::string& n : names) out.push_back(W(n));
  return out;
}

TEST(UnusedImagesTest, ImagesThatNoKeyNamesAreListedAndNothingElse) {
  TempDir dir;
  const std::string folder = dir.file("theme");
  struct File {
    const char* name;
    bool unused;   // listed as an image no key names
  };
  const File files[] = {
      {"manifest.json", false},
      {"frame.png", false},            // theme_frame
      {"sub/Named.PNG", false},        // named "sub\\named.png": separators and case
      {"dot.png", false},              // named "./dot.png"
      {"button.png", false},           // a scale object's 100 %
      {"hd/button@2x.webp", false},    // and its 200 %
      {"icon.png", false},             // the manifest's icons
      {"spare.png", true},
      {"art/old/背景.jpg", true},       // a subfolder's, a Chinese name
      {"photo.JPEG", true},
      {"anim.gif", true},
      {"x.bmp", true},
      {"y.webp", true},
      {"notes.txt", false},            // no image
      {"image.png.txt", false},
      {"Cached Theme.pak", false},     // the browser's cache
      {".hidden.png", false},          // hidden: never in a package
      {".git/logo.png", false},
  };
  std::vector<std::pair<std::string, std::string>> content;
  std::vector<std::string> expected;
  for (const File& f : files) {
    content.push_back({f.name, "x"});
    if (f.unused) expected.push_back(f.name);
  }
  WriteFiles(folder, content);
  Json::Value manifest;
  ASSERT_TRUE(Json::Reader().parse(R"({
      "icons" : { "128" : "icon.png" },
      "theme" : { "images" : {
          "theme_frame" : "frame.png",
          "theme_toolbar" : "sub\\named.png",
          "theme_tab_background" : "./dot.png",
          "theme_button_background" : { "100_percent" : "button.png", "200_percent" : "hd/button@2x.webp" },
          "theme_ntp_background" : "missing.png",
          "theme_ntp_attribution" : 7 } } })",
                                   manifest));
  std::vector<std::wstring> unused;
  SystemFailure failure;
  ASSERT_TRUE(FindUnusedImages(manifest, W(folder), &unused, &failure));
  std::sort(expected.begin(), expected.end());   // the listing's order: UTF-8 bytes
  EXPECT_EQ(unused, Wide(expected));

  // Without any key, every image is unused; a folder that is gone fails and says so.
  ASSERT_TRUE(FindUnusedImages(Json::Value(), W(folder), &unused, &failure));
  EXPECT_EQ(unused.size(), expected.size() + 6);
  EXPECT_FALSE(FindUnusedImages(manifest, W(dir.file("gone")), &unused, &failure));
  EXPECT_EQ(failure.what, kListThemeFilesFailedCall);
  EXPECT_NE(failure.code, 0u);
}

// The fake browser's CRX names, after the folder it packed, that folder's files.
std::vector<std::string> PackedFiles(const std::string& crx) {
  const std::string bytes = ReadFileBytes(crx);
  std::vector<std::string> lines;
  size_t at = bytes.find("fake-browser package of ");
  if (at == std::string::npos) return lines;
  at = bytes.find('\n', at);
  while (at != std::string::npos && at + 1 < bytes.size()) {
    const size_t end = bytes.find('\n', at + 1);
    lines.push_back(bytes.substr(at + 1, end - at - 1));
    at = end;
  }
  return lines;
}

// A theme with images its keys name (real PNGs, as the checks want them) and some no
// key names.
void WriteThemeWithSpareImages(const std::string& folder) {
  // Light images, so that the default black tab text reads well on them.
  WriteFiles(folder, {{"frame.png", PngBytes(4, 4, 0xFAFAFA)},
                      {"图片/夜.png", PngBytes(4, 4, 0xFAFAFA)},
                      {"spare.png", "an old picture"},
                      {"old/草稿.jpg", "a draft"},
                      {"notes.txt", "notes"}});
  ThemeDocument["theme"]["images"]["theme_frame"] = "frame.png";
  ThemeDocument["theme"]["images"]["theme_toolbar"] = WideToNarrow(L"图片/夜.png");
}

TEST_F(PackTest, ImagesNoKeyNamesCanBeLeftOutOfTheCrxWithoutTouchingTheFolder) {
  WriteThemeWithSpareImages(folder_);
  const std::string crx = folder_ + ".crx";
  const std::string pem = folder_ + ".pem";
  std::map<std::string, std::string> before;
  ModalScript script;
  script.Ok();   // leave them out
  script.Ok();   // what the pack made
  {
    ScopedModalScript guard(script);
    EXPECT_EQ(RunDialog([&](HWND d) {
                before = Snapshot(folder_);   // as the dialog's opening saved it
                Click(d, IDOK);
              }),
              PackClosed);
  }
  ASSERT_EQ(script.asked.size(), 2u);
  const ModalRequest& question = script.asked[0];
  EXPECT_EQ(question.type, MB_OKCANCEL);
  EXPECT_EQ(question.okText, kLeaveOutImages);
  EXPECT_EQ(question.buttons, std::vector<std::wstring>{kIncludeImages});
  EXPECT_EQ(question.text, std::wstring(kUnusedImagesIntro) + L"\r\n\r\n• old/草稿.jpg\r\n• spare.png\r\n\r\n" +
                               kUnusedImagesQuestion);
  EXPECT_EQ(script.asked[1].text.rfind(kPacked, 0), 0u) << U(script.asked[1].text);

  // The browser packed a copy of the folder's own name, without the two images; its
  // CRX and new key are where a pack of the folder puts them, and the copy is gone.
  const std::string log = WaitForLog();
  const std::string staged = log.substr(std::string("--pack-extension=").size(), log.size() - 18);
  EXPECT_NE(staged, folder_);
  EXPECT_EQ(W(staged).substr(W(staged).size() - 3), kSeparator + L"夜色");
  EXPECT_FALSE(Exists(staged));
  EXPECT_FALSE(Exists(staged + ".crx"));
  EXPECT_EQ(PackedFiles(crx), (std::vector<std::string>{"frame.png", "manifest.json", "notes.txt", "图片/夜.png"}));
  EXPECT_NE(script.asked[1].text.find(L"CRX文件：" + W(crx)), std::wstring::npos);
  EXPECT_NE(script.asked[1].text.find(L"新的私钥：" + W(pem)), std::wstring::npos);
  ASSERT_TRUE(Exists(pem));
  EXPECT_EQ(Snapshot(folder_), before) << "the theme folder is left as it was";
  const std::wstring id = IdFromHeader(ReadFileBytes(crx));
  ASSERT_EQ(id.size(), 32u);

  // Kept in: the folder itself is packed, with the key the first pack made: same id.
  Remove(log_);
  ModalScript again;
  again.Ok();                          // the key beside the folder
  again.Button(kFirstExtraButton);     // 一并放入
  again.Ok();                          // the result
  {
    ScopedModalScript guard(again);
    EXPECT_EQ(RunDialog([&](HWND d) { Click(d, IDOK); }), PackClosed);
  }
  ASSERT_EQ(again.asked.size(), 3u);
  EXPECT_EQ(WaitForLog(), "--pack-extension=" + folder_ + "\n--pack-extension-key=" + pem + "\n");
  EXPECT_EQ(IdFromHeader(ReadFileBytes(crx)), id);
  EXPECT_EQ(PackedFiles(crx).size(), 6u);

  // Left out with that key: the same id again. Cancelled: nothing starts.
  Remove(log_);
  ModalScript third;
  third.Ok();   // the key
  third.Ok();   // leave them out
  third.Ok();   // the result
  {
    ScopedModalScript guard(third);
    EXPECT_EQ(RunDialog([&](HWND d) { Click(d, IDOK); }), PackClosed);
  }
  EXPECT_NE(WaitForLog().find("--pack-extension-key=" + pem + "\n"), std::string::npos);
  EXPECT_EQ(IdFromHeader(ReadFileBytes(crx)), id);
  EXPECT_EQ(PackedFiles(crx).size(), 4u);
  Remove(log_);
  ModalScript cancelled;
  cancelled.Ok();       // the key
  cancelled.Cancel();   // the question about the images
  {
    ScopedModalScript guard(cancelled);
    RunDialog([&](HWND d) {
      Click(d, IDOK);
      EXPECT_TRUE(IsOpen(d));
    });
  }
  EXPECT_EQ(cancelled.asked.size(), 2u);
  ExpectNothingStarted();
  EXPECT_EQ(Snapshot(folder_), before);
}

// A ZIP read back with minizip's reader, from its bytes in memory.
struct ZipEntry {
  std::string name;
  std::string bytes;
  bool utf8Name = false;
};
struct ZipMemory {
  std::string data;
  size_t at = 0;
};
voidpf ZCALLBACK ZipOpen(voidpf opaque, const void*, int) { return opaque; }
uLong ZCALLBACK ZipRead(voidpf, voidpf stream, void* buffer, uLong size) {
  auto* z = static_cast<ZipMemory*>(stream);
  const size_t n = std::min<size_t>(size, z->at < z->data.size() ? z->data.size() - z->at : 0);
  std::memcpy(buffer, z->data.data() + z->at, n);
  z->at += n;
  return static_cast<uLong>(n);
}
uLong ZCALLBACK ZipWrite(voidpf, voidpf, const void*, uLong) { return 0; }
ZPOS64_T ZCALLBACK ZipTell(voidpf, voidpf stream) { return static_cast<ZipMemory*>(stream)->at; }
long ZCALLBACK ZipSeek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  auto* z = static_cast<ZipMemory*>(stream);
  const ZPOS64_T base = origin == ZLIB_FILEFUNC_SEEK_CUR ? z->at : origin == ZLIB_FILEFUNC_SEEK_END ? z->data.size() : 0;
  z->at = static_cast<size_t>(base + offset);
  return 0;
}
int ZCALLBACK ZipClose(voidpf, voidpf) { return 0; }
int ZCALLBACK ZipError(voidpf, voidpf) { return 0; }

std::vector<ZipEntry> ReadZip(const std::string& path) {
  ZipMemory memory{ReadFileBytes(path)};
  zlib_filefunc64_def io{ZipOpen, ZipRead, ZipWrite, ZipTell, ZipSeek, ZipClose, ZipError, &memory};
  std::vector<ZipEntry> entries;
  unzFile zip = unzOpen2_64("theme.zip", &io);
  if (!zip) {
    ADD_FAILURE() << path << " is no ZIP";
    return entries;
  }
  for (int r = unzGoToFirstFile(zip); r == UNZ_OK; r = unzGoToNextFile(zip)) {
    unz_file_info64 info{};
    char name[1024] = {};
    EXPECT_EQ(unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0), UNZ_OK);
    ZipEntry entry{name, {}, (info.flag & (1u << 11)) != 0};
    EXPECT_EQ(unzOpenCurrentFile(zip), UNZ_OK);
    char buffer[4096];
    for (int n; (n = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0;) entry.bytes.append(buffer, n);
    EXPECT_EQ(unzCloseCurrentFile(zip), UNZ_OK) << name << ": CRC";
    entries.push_back(entry);
  }
  unzClose(zip);
  return entries;
}

std::vector<std::string> NamesIn(const std::vector<ZipEntry>& entries) {
  std::vector<std::string> names;
  for (const ZipEntry& e : entries) names.push_back(e.name);
  return names;
}

TEST_F(PackTest, ExportZipWritesTheThemesFilesAtTheRootAndSaysWhere) {
  WriteThemeWithSpareImages(folder_);
  WriteFiles(folder_, {{"Cached Theme.pak", "cache"}, {".manifest.json.Ab12Cd", "an interrupted save"}});
  const std::string zip = folder_ + ".zip";
  std::map<std::string, std::string> before;
  ModalScript script;
  script.Ok();                         // leave the unused images out
  script.Button(kFirstExtraButton);    // 在文件夹中显示
  script.Button(kFirstExtraButton);    // the second time: keep them in
  script.Ok();
  {
    ScopedModalScript guard(script);
    RunDialog([&](HWND d) {
      before = Snapshot(folder_);
      ClickLinkOf(d, IDC_PACK_EXPORT_ZIP);
      EXPECT_TRUE(IsOpen(d)) << "the link leaves the dialog open";
      if (HasFailure()) return;
      // Its entries: the theme's files at the root with their bytes, UTF-8 names,
      // nothing left out but the unused images, the cache and the temporary file.
      const std::vector<ZipEntry> entries = ReadZip(zip);
      EXPECT_EQ(NamesIn(entries), (std::vector<std::string>{"frame.png", "manifest.json", "notes.txt", "图片/夜.png"}));
      for (const ZipEntry& e : entries) {
        EXPECT_TRUE(e.utf8Name) << e.name;
        EXPECT_EQ(e.bytes, before[e.name]) << e.name;
      }
      const std::string first = ReadFileBytes(zip);
      ClickLinkOf(d, IDC_PACK_EXPORT_ZIP);
      EXPECT_TRUE(IsOpen(d));
      // Kept in: the listing is the folder's files, but the cache and the temporary.
      std::vector<std::string> expected;
      for (const auto& [name, bytes] : before)
        if (name != "Cached Theme.pak" && name[0] != '.') expected.push_back(name);
      EXPECT_EQ(NamesIn(ReadZip(zip)), expected);
      EXPECT_NE(ReadFileBytes(zip), first);
    });
  }
  ASSERT_EQ(script.asked.size(), 5u);
  EXPECT_EQ(script.asked[0].okText, kLeaveOutImages);
  const ModalRequest& said = script.asked[1];
  EXPECT_EQ(said.kind, ModalKind::MessageBox);
  EXPECT_EQ(said.caption, L"皮肤制作工具");
  EXPECT_EQ(said.buttons, std::vector<std::wstring>{L"在文件夹中显示"});
  EXPECT_EQ(said.text.rfind(std::wstring(kZipExported) + W(zip) + L"\r\n", 0), 0u) << U(said.text);
  EXPECT_EQ(script.asked[2].kind, ModalKind::Reveal);
  EXPECT_EQ(script.asked[2].initialPath, W(zip));
  EXPECT_EQ(script.asked[4].text.rfind(kZipExported, 0), 0u);
  EXPECT_EQ(Snapshot(folder_), before) << "the theme folder is left as it was";
  EXPECT_EQ(FilesIn(dir_.file("我的 themes")), (std::set<std::string>{"夜色", "夜色.zip"}));

  // The same files give the same bytes.
  const std::string zipped = ReadFileBytes(zip);
  SystemFailure failure;
  ASSERT_TRUE(WriteThemeZip(W(folder_), W(zip), {}, &failure));
  EXPECT_EQ(ReadFileBytes(zip), zipped);
}

TEST_F(PackTest, AZipThatCannotBeWrittenSaysWhyAndLeavesNothingHalfWritten) {
  // A folder where the ZIP should go, and then a theme folder that is gone.
  const std::string zip = folder_ + ".zip";
  fs::create_directories(FsPath(zip));
  const std::string away = dir_.file("away");
  ModalScript script;
  script.Ok();
  script.Ok();
  {
    ScopedModalScript guard(script);
    RunDialog([&](HWND d) {
      ClickLinkOf(d, IDC_PACK_EXPORT_ZIP);
      fs::rename(FsPath(folder_), FsPath(away));
      ClickLinkOf(d, IDC_PACK_EXPORT_ZIP);
      fs::rename(FsPath(away), FsPath(folder_));
      EXPECT_TRUE(IsOpen(d));
    });
  }
  ASSERT_EQ(script.asked.size(), 2u);
  for (const ModalRequest& r : script.asked) {
    EXPECT_EQ(r.type, MB_OK);
    EXPECT_EQ(r.text.rfind(std::wstring(kZipFailed) + L"\r\n\r\nZIP文件：" + W(zip) + L"\r\n", 0), 0u) << U(r.text);
  }
  EXPECT_NE(script.asked[0].text.find(kZipWriteFailedCall), std::wstring::npos) << U(script.asked[0].text);
  EXPECT_NE(script.asked[1].text.find(kListThemeFilesFailedCall), std::wstring::npos) << U(script.asked[1].text);
  EXPECT_TRUE(fs::is_directory(FsPath(zip)));
  EXPECT_EQ(FilesIn(dir_.file("我的 themes")), (std::set<std::string>{"夜色", "夜色.zip"}));
}

}  // namespace
