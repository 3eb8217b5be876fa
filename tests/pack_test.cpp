// "打包皮肤...": the pack dialog driven like a person (typing, clicking, Esc), the
// manifest on disk, the browser's command line as the started browser receives it,
// the progress window and what a pack says afterwards. Runs on both systems: the
// dialogs are the platform layer's on Linux, the system's under Wine. (A real pack by
// Chromium is in pack_linux_test.)
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <json/reader.h>
#include <json/writer.h>

#include "app/main_window.h"
#include "app/pack_dialog.h"
#include "app/pack_watch.h"
#include "app/startup.h"
#include "browser/host.h"
#include "browser/launch.h"
#include "browser/pack.h"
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

}  // namespace
