// "打包皮肤...": the pack dialog driven like a person (typing, clicking, Esc), the
// manifest on disk, the browser's command line as the started browser receives it,
// and a real pack by Chromium.
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <QByteArray>
#include <QCryptographicHash>
#include <QImage>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <json/reader.h>
#include <json/writer.h>

#include "app/main_window.h"
#include "app/pack_dialog.h"
#include "app/pack_watch.h"
#include "platform/test_hooks.h"
#include "res/ids/pack_progress_ids.h"
#include "app/startup.h"
#include "browser/host.h"
#include "browser/launch.h"
#include "browser/pack.h"
#include "platform/qt_access.h"
#include "platform/seam.h"
#include "platform/system.h"
#include "tests/browser_fixture.h"
#include "theme/globals.h"
#include "theme/theme_files.h"

namespace {

using namespace browser_test;

const std::wstring kNeedsNameAndVersion = L"皮肤名称和版本号不能为空";
const std::wstring kPackFailed = L"皮肤打包失败。";
const std::wstring kPacked = L"皮肤打包成功。";

// A size as the result message writes it: 12,345.
std::wstring Thousands(uintmax_t value) {
  std::wstring digits = std::to_wstring(value), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += L',';
    out += digits[i];
  }
  return out;
}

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
bool IsOpen(HWND dialog) { return IsWindow(dialog) && WidgetOf(dialog)->isVisible(); }

QLineEdit* Edit(HWND dialog, int id) { return qobject_cast<QLineEdit*>(WidgetOf(GetDlgItem(dialog, id))); }

void Click(HWND dialog, int id) { QTest::mouseClick(WidgetOf(GetDlgItem(dialog, id)), Qt::LeftButton); }

void ClickLink(HWND dialog, int id) {
  auto* link = qobject_cast<QLabel*>(WidgetOf(GetDlgItem(dialog, id)));
  ASSERT_NE(link, nullptr);
  QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(4, link->fontMetrics().height() / 2));
}

// Replaces a field's text the way a person does: select all, delete, type.
void Retype(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_Backspace);
  for (QChar ch : text) QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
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
    QTimer::singleShot(0, [body] {
      HWND dialog = CurrentModalDialog();
      ASSERT_NE(dialog, nullptr);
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
    QTest::keyClick(Edit(d, IDC_THEME_NAME), Qt::Key_Escape);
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

    Retype(Edit(d, IDC_THEME_NAME), QStringLiteral("暗夜"));
    EXPECT_EQ(ParseManifest(ReadFileBytes(manifest()))["name"], Json::Value("暗夜"));
    EXPECT_EQ(GetDlgItemTextW(ThemeInfoPageWindow, IDC_THEME_NAME), L"暗夜");
    Retype(Edit(d, IDC_THEME_VERSION), QStringLiteral("2.0"));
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
  const std::string keyFolder = dir_.file(std::string(120, 'k') + "/" + std::string(120, 'e'));
  fs::create_directories(keyFolder);
  const std::string key = keyFolder + "/" + std::string(60, 'y') + ".pem";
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
    SetDlgItemTextW(d, IDC_PACK_KEY, W(keyFolder) + L"/" + std::wstring(800, L'钥') + L".pem");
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
      Retype(Edit(d, field), QString());
      Click(d, IDOK);
      ASSERT_EQ(script.asked.size(), 1u);
      EXPECT_EQ(script.asked[0].text, kNeedsNameAndVersion);
      EXPECT_EQ(script.asked[0].caption, L"皮肤制作工具");
      EXPECT_EQ(script.asked[0].owner, d);
      EXPECT_TRUE(IsOpen(d));
      EXPECT_TRUE(fs::exists(cachedPak())) << "refused before the cache is touched";
      // Put back, the same press packs.
      Retype(Edit(d, field), QStringLiteral("1"));
      Click(d, IDOK);
      EXPECT_FALSE(IsOpen(d));
    });
    EXPECT_EQ(ParseManifest(ReadFileBytes(manifest()))[field == IDC_THEME_NAME ? "name" : "version"],
              Json::Value("1"));
    EXPECT_EQ(W(WaitForLog()), L"--pack-extension=" + ThemeFolder + L"\n");
    fs::remove(log_);
    // The next round packs a new theme again, without a key beside the folder.
    fs::remove(folder_ + ".pem");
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
  EXPECT_FALSE(fs::exists(cachedPak()));
  ASSERT_EQ(script.asked.size(), 1u);
  EXPECT_EQ(script.asked[0].text.rfind(kPacked, 0), 0u);
  script.asked.clear();
  EXPECT_EQ(W(WaitForLog()), L"--pack-extension=" + ThemeFolder + L"\n");
  fs::remove(log_);

  // With a key chosen through "浏览...": both switches, one space apart.
  const std::string key = dir_.file("密钥 files/夜色.pem");
  fs::create_directories(fs::path(key).parent_path());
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
  const std::wstring parent = W(dir_.path()) + L"/";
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
      fs::remove(log_);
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
  fs::remove(exe());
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
  EXPECT_FALSE(fs::exists(log_));
}

TEST_F(PackTest, TheKeyLinkOpensItsHelpPage) {
  ModalScript script;
  script.Ok();
  ScopedModalScript guard(script);
  RunDialog([&](HWND d) {
    ClickLink(d, IDC_PACK_KEY_HELP);
    EXPECT_TRUE(IsOpen(d));
  });
  EXPECT_TRUE(script.asked.empty());
  EXPECT_EQ(WaitForLog(), "http://www.corvid-browser.example/jump.html?name=rirazeze&action=key\n");

  fs::remove(exe());
  RunDialog([&](HWND d) { ClickLink(d, IDC_PACK_KEY_HELP); });
  ASSERT_EQ(script.asked.size(), 1u);
  EXPECT_EQ(script.asked[0].caption, L"Error");
  EXPECT_EQ(script.asked[0].text.rfind(L"请安装Corvid failed with error 2: ", 0), 0u) << U(script.asked[0].text);
}

TEST_F(PackTest, TheMainWindowButtonsPreviewAndPack) {
  ModalScript script;
  script.Ok();   // what the pack made
  ScopedModalScript guard(script);
  HWND packDialog = nullptr;
  HWND mainWindow = nullptr;
  QTimer::singleShot(0, [&] {
    mainWindow = CurrentModalDialog();
    ASSERT_NE(mainWindow, nullptr);
    Click(mainWindow, IDC_PREVIEW);
    EXPECT_EQ(WaitForLog(), "--load-extension=" + folder_ + "\n");
    fs::remove(log_);

    QTimer::singleShot(0, [&] {
      packDialog = CurrentModalDialog();
      ASSERT_NE(packDialog, nullptr);
      EXPECT_NE(packDialog, mainWindow);
      EXPECT_EQ(GetWindowTextW(packDialog), L"打包皮肤");
      EXPECT_EQ(GetParent(packDialog), mainWindow) << "owned by the main window";
      Click(packDialog, IDOK);
      if (IsOpen(packDialog)) EndDialog(packDialog, -2);
    });
    Click(mainWindow, IDC_PACK);
    EXPECT_NE(packDialog, nullptr);
    EXPECT_TRUE(IsOpen(mainWindow));
    EXPECT_EQ(WaitForLog(), "--pack-extension=" + folder_ + "\n");
    QTest::keyClick(WidgetOf(mainWindow), Qt::Key_Escape);
    if (IsOpen(mainWindow)) EndDialog(mainWindow, -2);
  });
  EXPECT_EQ(RunMainWindow(), 0);
  ASSERT_EQ(script.asked.size(), 1u) << U(script.asked[0].text) << U(script.asked[1].text);
  EXPECT_EQ(script.asked[0].text.rfind(kPacked, 0), 0u);
}

// ---- a real pack by Chromium -----------------------------------------------------------

// The parts of a CRX3 file the test needs: the signing public key (first RSA proof)
// and the id in the signed header.
struct Crx3 {
  bool valid = false;
  QByteArray publicKey;
  QByteArray id;
};

bool ReadVarint(const QByteArray& data, int* at, uint64_t* value) {
  *value = 0;
  for (int shift = 0; *at < data.size() && shift < 64; shift += 7) {
    const auto byte = static_cast<uint8_t>(data[(*at)++]);
    *value |= uint64_t(byte & 0x7F) << shift;
    if (!(byte & 0x80)) return true;
  }
  return false;
}

// Length-delimited fields of one protobuf message: (field number, bytes).
std::vector<std::pair<uint64_t, QByteArray>> Fields(const QByteArray& data) {
  std::vector<std::pair<uint64_t, QByteArray>> out;
  int at = 0;
  while (at < data.size()) {
    uint64_t tag = 0, length = 0;
    if (!ReadVarint(data, &at, &tag)) break;
    switch (tag & 7) {
      case 0: if (!ReadVarint(data, &at, &length)) return out; break;
      case 1: at += 8; break;
      case 5: at += 4; break;
      case 2:
        if (!ReadVarint(data, &at, &length) || at + int(length) > data.size()) return out;
        out.emplace_back(tag >> 3, data.mid(at, int(length)));
        at += int(length);
        break;
      default: return out;
    }
  }
  return out;
}

Crx3 ParseCrx3(const std::string& bytes) {
  Crx3 crx;
  QByteArray data(bytes.data(), qsizetype(bytes.size()));
  if (data.size() < 12 || data.left(4) != "Cr24") return crx;
  auto u32 = [&](int at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t(uint8_t(data[at + i])) << (8 * i);
    return v;
  };
  if (u32(4) != 3) return crx;
  const uint32_t headerSize = u32(8);
  if (12 + qsizetype(headerSize) > data.size()) return crx;
  for (const auto& [field, value] : Fields(data.mid(12, int(headerSize)))) {
    if (field == 2 && crx.publicKey.isEmpty()) {   // sha256_with_rsa: AsymmetricKeyProof
      for (const auto& [f, v] : Fields(value))
        if (f == 1) crx.publicKey = v;
    }
    if (field == 10000) {                          // signed_header_data: SignedData
      for (const auto& [f, v] : Fields(value))
        if (f == 1) crx.id = v;
    }
  }
  crx.valid = !crx.publicKey.isEmpty() && crx.id.size() == 16;
  return crx;
}

// The extension id of a public key: its SHA-256's first 16 bytes, each half byte a
// letter from 'a' to 'p'.
std::wstring IdLetters(const QByteArray& publicKey) {
  const QByteArray digest = QCryptographicHash::hash(publicKey, QCryptographicHash::Sha256);
  std::wstring id;
  for (int i = 0; i < 16; ++i) {
    id += static_cast<wchar_t>(L'a' + (static_cast<uint8_t>(digest[i]) >> 4));
    id += static_cast<wchar_t>(L'a' + (static_cast<uint8_t>(digest[i]) & 15));
  }
  return id;
}

std::wstring IdFromHeader(const std::string& crxBytes) {
  const Crx3 crx = ParseCrx3(crxBytes);
  return crx.valid ? IdLetters(crx.publicKey) : std::wstring();
}

class ChromiumPackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists("/usr/bin/chromium"))
      GTEST_SKIP() << "/usr/bin/chromium is not installed (Debian package chromium)";
  }
  void TearDown() override {
    SetRegistryFileForTests(L"");
    ThemeFolder.clear();
    ThemeDocument = Json::Value();
  }

  // Chromium registered as the host browser, in folders of this test only, and located.
  void RegisterChromium() {
    QProcess registration;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", QString::fromStdString(dir_.file("config")));
    env.insert("XDG_DATA_HOME", QString::fromStdString(dir_.file("data")));
    registration.setProcessEnvironment(env);
    registration.start("bash", {QStringLiteral(SOURCE_DIR "/tools/register-chromium.sh"), "--base",
                                QString::fromStdString(dir_.file("host"))});
    ASSERT_TRUE(registration.waitForFinished(60000));
    ASSERT_EQ(registration.exitCode(), 0) << registration.readAllStandardError().toStdString();
    SetRegistryFileForTests(W(dir_.file("config/corvid-theme-maker/registry.reg")));
    ModalScript script;
    ScopedModalScript guard(script);
    ASSERT_TRUE(LocateHostBrowser());
  }

  // The registered browser packing `folder` as the editor starts it: true when it
  // ended well and the CRX is there.
  bool ChromiumPacks(const std::string& folder, const std::string& key, std::string* output) {
    QProcess browser;
    QStringList arguments{QString::fromStdString("--pack-extension=" + folder)};
    if (!key.empty()) arguments << QString::fromStdString("--pack-extension-key=" + key);
    browser.setProcessChannelMode(QProcess::MergedChannels);
    browser.start(QString::fromStdWString(BrowserExePath), arguments);
    const bool ended = browser.waitForFinished(60000);
    *output = browser.readAll().toStdString();
    return ended && browser.exitStatus() == QProcess::NormalExit && browser.exitCode() == 0 &&
           fs::exists(folder + ".crx");
  }

  TempDir dir_;
};

TEST_F(ChromiumPackTest, PacksTheTemplateThemeAndRepacksWithItsKey) {
  ASSERT_NO_FATAL_FAILURE(RegisterChromium());
  ModalScript script;
  ScopedModalScript guard(script);

  // The built-in template, as a new theme gets it.
  const std::string folder = dir_.file("themes/新皮肤");
  ThemeFolder = W(folder);
  fs::create_directories(folder);
  const std::string cabinet = LoadResourceBytes(L"CAB", 128);
  ASSERT_FALSE(cabinet.empty());
  WriteFileBytes(dir_.file("template.cab"), cabinet);
  ASSERT_TRUE(IterateCabinet(W(dir_.file("template.cab")),
                             [&](const CabinetFile& file) { return ThemeFolder + L"/" + file.name; }));
  DeleteThemeFile(L"/OSD401F.OSD");
  ASSERT_TRUE(LoadDocument(ThemeFolder));

  auto pack = [&](const std::wstring& key) {
    QTimer::singleShot(0, [key] {
      HWND d = CurrentModalDialog();
      ASSERT_NE(d, nullptr);
      SetDlgItemTextW(d, IDC_PACK_KEY, key);
      QTest::mouseClick(WidgetOf(GetDlgItem(d, IDOK)), Qt::LeftButton);
      if (IsOpen(d)) EndDialog(d, -2);
    });
    return DialogBoxParamW(IDD_PACK, nullptr, PackDialogProc);
  };
  const std::string crxPath = folder + ".crx";
  const std::string pemPath = folder + ".pem";
  auto waitForCrx = [&] {
    return WaitFor([&] { return fs::exists(crxPath) && fs::file_size(crxPath) > 12; }, 60);
  };

  // The template passes the checks: the only message is what the pack made.
  script.Ok();
  ASSERT_EQ(pack(L""), PackClosed);
  ASSERT_TRUE(waitForCrx()) << "no CRX from Chromium within 60 s";
  ASSERT_TRUE(WaitFor([&] { return fs::exists(pemPath); }, 60));
  const std::string first = ReadFileBytes(crxPath);
  EXPECT_EQ(first.substr(0, 4), "Cr24");
  EXPECT_EQ(first.substr(4, 4), std::string("\x03\x00\x00\x00", 4));
  // The dialog stored name and version back; the launcher's bridge for Chromium
  // worked on a copy of the folder.
  const std::string manifestBytes = ReadFileBytes(folder + "/manifest.json");
  EXPECT_EQ(manifestBytes.find("manifest_version"), std::string::npos);
  const Crx3 one = ParseCrx3(first);
  ASSERT_TRUE(one.valid);
  EXPECT_EQ(one.id, QCryptographicHash::hash(one.publicKey, QCryptographicHash::Sha256).left(16));
  // The editor reported that id, the CRX and the new key.
  ASSERT_EQ(script.asked.size(), 1u);
  const std::wstring id = IdLetters(one.publicKey);
  EXPECT_NE(script.asked[0].text.find(L"扩展程序ID：" + id + L"\r\n"), std::wstring::npos) << U(script.asked[0].text);
  EXPECT_NE(script.asked[0].text.find(L"CRX文件：" + W(crxPath) + L"\r\n大小：" + Thousands(first.size()) + L" 字节"),
            std::wstring::npos);
  EXPECT_NE(script.asked[0].text.find(L"新的私钥：" + W(pemPath)), std::wstring::npos);

  // Again with the key field empty: the key Chromium made is offered, taken, and
  // gives the same extension id.
  fs::remove(crxPath);
  script.asked.clear();
  script.Ok();   // use the key beside the folder
  script.Ok();   // what the pack made
  ASSERT_EQ(pack(L""), PackClosed);
  ASSERT_TRUE(waitForCrx()) << "no CRX from Chromium within 60 s";
  const Crx3 two = ParseCrx3(ReadFileBytes(crxPath));
  ASSERT_TRUE(two.valid);
  EXPECT_EQ(two.publicKey, one.publicKey);
  EXPECT_EQ(two.id, one.id);
  ASSERT_EQ(script.asked.size(), 2u);
  EXPECT_NE(script.asked[0].text.find(L"皮肤文件夹旁已有私钥文件“" + W(pemPath) + L"”"), std::wstring::npos);
  EXPECT_EQ(script.asked[1].text.substr(script.asked[1].text.size() - id.size()), id) << U(script.asked[1].text);
  EXPECT_EQ(script.asked[1].text.find(L"新的私钥"), std::wstring::npos);

  // The editor's folder is the user's: packing changed nothing in it.
  EXPECT_EQ(ReadFileBytes(folder + "/manifest.json"), manifestBytes);
  EXPECT_FALSE(fs::exists(folder + "/" + "Cached Theme.pak"));
  EXPECT_EQ(script.unexpected, 0);
}

// Every refusal of the checks before packing, each beside values the checks let through,
// held against Chromium's packer as the editor starts it (the registered launcher): what
// the checks refuse, Chromium refuses, and what they let through, it packs. A refusal
// the browser does not enforce would keep a designer from packing a theme it takes.
TEST_F(ChromiumPackTest, EveryRefusalIsTheBrowsers) {
  ASSERT_NO_FATAL_FAILURE(RegisterChromium());
  auto manifest = [](const std::string& theme, const std::string& version = "\"1\"",
                     const std::string& name = "\"t\"") {
    return "{\"name\":" + name + ",\"version\":" + version + ",\"theme\":" + theme + "}";
  };
  auto image = [&](const std::string& value) { return manifest("{\"images\":{\"theme_frame\":" + value + "}}"); };
  auto color = [&](const std::string& value) { return manifest("{\"colors\":{\"frame\":" + value + "}}"); };
  auto version = [&](const std::string& value) { return manifest("{}", value); };
  Json::StreamWriterBuilder compact;
  compact["indentation"] = "";
  const std::string objects = Json::writeString(compact, ImagesOfObjects());

  // A folder with a PNG and a subfolder; a file outside it.
  auto makeFolder = [&](const std::string& folder, const std::string& text) {
    fs::create_directories(folder + "/img");
    QImage png(4, 4, QImage::Format_RGB32);
    png.fill(Qt::blue);
    png.save(QString::fromStdString(folder + "/frame.png"), "PNG");
    WriteFileBytes(folder + "/manifest.json", text);
  };
  QImage(4, 4, QImage::Format_RGB32).save(QString::fromStdString(dir_.file("outside.png")), "PNG");

  // A key Chromium makes, and the same bytes as the packer also reads them.
  const std::string first = dir_.file("first");
  makeFolder(first, manifest("{}"));
  std::string output;
  ASSERT_TRUE(ChromiumPacks(first, "", &output)) << output;
  const std::string key = ReadFileBytes(first + ".pem");
  ASSERT_EQ(key.rfind("-----BEGIN PRIVATE KEY-----\n", 0), 0u) << key;
  std::string labelled = key, bare;
  labelled.replace(labelled.find("BEGIN PRIVATE"), 13, "BEGIN RSA PRIVATE");
  labelled.replace(labelled.find("END PRIVATE"), 11, "END RSA PRIVATE");
  for (size_t at = 0; at < key.size();) {
    const size_t end = std::min(key.find('\n', at), key.size());
    if (key.compare(at, 5, "-----") != 0) bare += key.substr(at, end - at);
    at = end + 1;
  }
  // Fakes shaped as a PKCS #1 key and a public key.
  const std::string pkcs1 = "-----BEGIN RSA PRIVATE KEY-----\nMIIBVAIBAAKCAQEA\n-----END RSA PRIVATE KEY-----\n";
  const std::string publicKey = "-----BEGIN PUBLIC KEY-----\nMIIBIjANBgkqhkiG9w0BAQEFAAOC\n-----END PUBLIC KEY-----\n";

  struct Case {
    const char* what;
    std::string manifest;
    bool refused;
    const char* key = nullptr;      // the key file's bytes (a folder when "/")
    bool keyBeside = false;         // the key lies beside the folder, the key field empty
  };
  const std::string sound = manifest("{}");
  const std::vector<Case> cases = {
      // Let through (warnings at most).
      {"images as a theme on the web has them",
       manifest("{\"images\":" + objects + ",\"colors\":{\"frame\":[40,80,200]}}"), false},
      {"an image starting with a slash, inside", image("\"/frame.png\""), false},
      {"an image that is a folder", image("\"img\""), false},
      {"images and colours that are no objects", manifest("{\"images\":[\"frame.png\"],\"colors\":\"red\"}"), false},
      {"colour values out of range", color("[0,256,-1]"), false},
      {"version with a later leading zero", version("\"1.02\""), false},
      {"version past 65535", version("\"4294967295\""), false},
      {"a blank name", manifest("{}", "\"1\"", "\" \""), false},
      {"a PKCS #8 key labelled RSA", sound, false, labelled.c_str()},
      {"a PKCS #8 key in bare base64", sound, false, bare.c_str()},
      // Refused.
      {"image value []", image("[]"), true},
      {"image value 7", image("7"), true},
      {"image value true", image("true"), true},
      {"image value null", image("null"), true},
      {"image by scale, a number", image("{\"100\":7}"), true},
      {"image by scale, an object", image("{\"100\":{}}"), true},
      {"image by scale, leaving the folder", image("{\"100\":\"../frame.png\"}"), true},
      {"image by scale, empty", image("{\"100\":\"\"}"), true},
      {"image name empty", image("\"\""), true},
      {"image missing", image("\"gone.png\""), true},
      {"image leaving the folder", image("\"../outside.png\""), true},
      {"image with a .. step inside", image("\"img/../frame.png\""), true},
      {"image starting with two slashes", image("\"//frame.png\""), true},
      {"image starting with a backslash", image("\"\\\\frame.png\""), true},
      {"image elsewhere by an absolute path", image("\"" + dir_.file("outside.png") + "\""), true},
      {"theme no object", manifest("[]"), true},
      {"name empty", manifest("{}", "\"1\"", "\"\""), true},
      {"name a number", manifest("{}", "\"1\"", "7"), true},
      {"name missing", "{\"version\":\"1\",\"theme\":{}}", true},
      {"version missing", "{\"name\":\"t\",\"theme\":{}}", true},
      {"version a number", version("1"), true},
      {"version empty", version("\"\""), true},
      {"version with a leading zero", version("\"01.2\""), true},
      {"version past 32 bits", version("\"4294967296\""), true},
      {"version of five numbers", version("\"1.2.3.4.5\""), true},
      {"version with an empty number", version("\"1..2\""), true},
      {"version ending in a dot", version("\"1.\""), true},
      {"version with a letter", version("\"1.a\""), true},
      {"version with a blank", version("\" 1\""), true},
      {"version negative", version("\"-1\""), true},
      {"version with a plus", version("\"+1\""), true},
      {"colour of two numbers", color("[1,2]"), true},
      {"colour of five numbers", color("[1,2,3,4,5]"), true},
      {"colour with a decimal", color("[1.5,2,3]"), true},
      {"colour with 1.0", color("[1.0,2,3]"), true},
      {"colour past 32 bits", color("[0,25600000000,1]"), true},
      {"colour a text", color("\"red\""), true},
      {"colour opacity a text", color("[1,2,3,\"x\"]"), true},
      {"colour null", color("null"), true},
      {"key missing", sound, true, ""},
      {"key a folder", sound, true, "/"},
      {"key header only", sound, true, "-----BEGIN PRIVATE KEY-----\n"},
      {"key not base64", sound, true, "-----BEGIN PRIVATE KEY-----\n!!!\n-----END PRIVATE KEY-----\n"},
      {"key PKCS #1", sound, true, pkcs1.c_str()},
      {"key public", sound, true, publicKey.c_str()},
      {"no key, and no key beside the folder", sound, true, "not a key", true},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string folder = dir_.file("case" + std::to_string(++index));
    makeFolder(folder, c.manifest);
    std::string keyPath;
    if (c.key) {
      keyPath = c.keyBeside ? folder + ".pem" : dir_.file("key" + std::to_string(index) + ".pem");
      if (std::string(c.key) == "/")
        fs::create_directories(keyPath);
      else if (*c.key)
        WriteFileBytes(keyPath, c.key);
    }
    // The editor: refused is the message with no way on.
    ModalScript script;
    bool editorRefused = false;
    {
      ScopedModalScript guard(script);
      ThemeFolder = W(folder);
      ASSERT_TRUE(LoadDocument(ThemeFolder));
      std::wstring field = c.keyBeside ? L"" : W(keyPath);
      ConfirmPackChecks(nullptr, &field);
      editorRefused = !script.asked.empty() && script.asked[0].type == MB_OK &&
                      script.asked[0].text.rfind(L"浏览器会拒绝打包这个皮肤", 0) == 0;
    }
    EXPECT_EQ(editorRefused, c.refused) << (script.asked.empty() ? "nothing said" : U(script.asked[0].text));
    // Chromium.
    const bool packed = ChromiumPacks(folder, c.keyBeside ? "" : keyPath, &output);
    EXPECT_EQ(packed, !c.refused) << output;
  }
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
  fs::remove(log_);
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
  fs::remove(log_);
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
    setenv(c.variable, c.value, 1);
    ModalScript script;
    script.Ok();
    {
      ScopedModalScript guard(script);
      RunDialog([&](HWND d) {
        Click(d, IDOK);
        EXPECT_TRUE(IsOpen(d));
      });
    }
    unsetenv(c.variable);
    EXPECT_EQ(Texts(script), std::vector<std::wstring>{c.text});
    EXPECT_FALSE(fs::exists(folder_ + ".crx"));
    EXPECT_EQ(WaitForLog(), "--pack-extension=" + folder_ + "\n");
    fs::remove(log_);
  }
}

TEST_F(PackTest, TheProgressWindowWaitsAndCanBeLeft) {
  // A browser that takes long: the progress window shows while the editor's event loop
  // runs on, until Cancel; then until the wait is given up.
  const std::string release = dir_.file("release");
  setenv("CORVID_FAKE_BROWSER_WAIT", release.c_str(), 1);
  for (bool cancel : {true, false}) {
    SCOPED_TRACE(cancel ? "cancelled" : "given up");
    ModalScript script;
    if (!cancel) script.Ok();
    ScopedModalScript guard(script);
    bool sawProgress = false;
    RunDialog([&](HWND d) {
      QTimer::singleShot(0, [&, d] {
        HWND progress = CurrentModalDialog();
        ASSERT_NE(progress, d);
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
  unsetenv("CORVID_FAKE_BROWSER_WAIT");
  EXPECT_TRUE(WaitFor([&] { return ReadFileBytes(log_).size() == 2 * ("--pack-extension=" + folder_ + "\n").size(); }));
}

TEST_F(PackTest, WhatThePackerRefusesIsSaidBeforeTheBrowserStarts) {
  // A missing image and a key that is no key: one message, the files named.
  Json::Value images;
  images["theme_frame"] = "frame.png";
  images["theme_toolbar"] = "gone.png";
  ThemeDocument["theme"]["images"] = images;
  QImage(4, 4, QImage::Format_RGB32).save(QString::fromStdString(folder_ + "/frame.png"), "PNG");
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
  WriteFileBytes(folder_ + "/gone.png", "not a picture");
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

// The divider above the buttons is drawn: a sunken frame across the dialog.
TEST_F(PackTest, TheDividerAboveTheButtonsIsASunkenFrame) {
  RunDialog([&](HWND d) {
    std::vector<QFrame*> frames;
    for (QFrame* frame : WidgetOf(d)->findChildren<QFrame*>())
      if (!qobject_cast<QLabel*>(frame) && frame->frameShape() != QFrame::NoFrame) frames.push_back(frame);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0]->frameStyle(), QFrame::Panel | QFrame::Sunken);
    EXPECT_EQ(frames[0]->width(), WidgetOf(d)->width());
    // Between the key help and the buttons.
    EXPECT_GT(frames[0]->y(), WidgetOf(GetDlgItem(d, IDC_PACK_KEY_HELP))->y());
    EXPECT_LT(frames[0]->y(), WidgetOf(GetDlgItem(d, IDOK))->y());
    Click(d, IDCANCEL);
  });
}

}  // namespace
