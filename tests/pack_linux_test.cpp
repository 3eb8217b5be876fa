// The pack dialog where only Linux can check it: a real pack by Chromium (Debian's
// package, registered as the host browser by tools/register-chromium.sh), whose CRX
// and key the editor reports, and every refusal of the checks before packing held
// against Chromium's packer; and the divider above the buttons as the Qt layer draws
// it (on Windows it is the system's static, whose style dialog_templates_test checks).
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <QByteArray>
#include <QCryptographicHash>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <json/writer.h>

#include "app/pack_dialog.h"
#include "app/pack_extras.h"
#include "app/pack_watch.h"
#include "app/startup.h"
#include "browser/host.h"
#include "browser/pack.h"
#include "platform/qt_access.h"
#include "platform/seam.h"
#include "platform/system.h"
#include "platform/test_hooks.h"
#include "res/ids/pack_ids.h"
#include "tests/browser_fixture.h"
#include "tests/crx_file.h"
#include "theme/document.h"
#include "theme/globals.h"
#include "theme/theme_files.h"

namespace {

using namespace browser_test;
using namespace crx_test;

bool IsOpen(HWND dialog) { return IsWindow(dialog) && WidgetOf(dialog)->isVisible(); }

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

  // The template passes the checks. Its advanced tab images, which no key names while
  // the advanced tabs are off, are offered to be left out: left out, Chromium packs a
  // copy without them, and its CRX and key come beside the folder all the same.
  script.Ok();   // leave them out
  script.Ok();   // what the pack made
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
  EXPECT_EQ(QByteArray::fromStdString(one.id),
            QCryptographicHash::hash(QByteArray::fromStdString(one.publicKey), QCryptographicHash::Sha256).left(16));
  // The editor reported that id, the CRX and the new key.
  ASSERT_EQ(script.asked.size(), 2u);
  EXPECT_EQ(script.asked[0].text.rfind(kUnusedImagesIntro, 0), 0u) << U(script.asked[0].text);
  EXPECT_NE(script.asked[0].text.find(L"\r\n• nimbo_theme_active_tab_left.png\r\n"), std::wstring::npos);
  const std::wstring id = IdLetters(one.id);
  EXPECT_NE(script.asked[1].text.find(L"扩展程序ID：" + id + L"\r\n"), std::wstring::npos) << U(script.asked[1].text);
  EXPECT_NE(script.asked[1].text.find(L"CRX文件：" + W(crxPath) + L"\r\n大小：" + Thousands(first.size()) + L" 字节"),
            std::wstring::npos);
  EXPECT_NE(script.asked[1].text.find(L"新的私钥：" + W(pemPath)), std::wstring::npos);

  // Again with the key field empty: the key Chromium made is offered, taken, and
  // gives the same extension id.
  fs::remove(crxPath);
  script.asked.clear();
  script.Ok();                         // use the key beside the folder
  script.Button(kFirstExtraButton);    // the folder itself, tab images and all
  script.Ok();                         // what the pack made
  ASSERT_EQ(pack(L""), PackClosed);
  ASSERT_TRUE(waitForCrx()) << "no CRX from Chromium within 60 s";
  const Crx3 two = ParseCrx3(ReadFileBytes(crxPath));
  ASSERT_TRUE(two.valid);
  EXPECT_EQ(two.publicKey, one.publicKey);
  EXPECT_EQ(two.id, one.id);
  ASSERT_EQ(script.asked.size(), 3u);
  EXPECT_NE(script.asked[0].text.find(L"皮肤文件夹旁已有私钥文件“" + W(pemPath) + L"”"), std::wstring::npos);
  EXPECT_EQ(script.asked[2].text.substr(script.asked[2].text.size() - id.size()), id) << U(script.asked[2].text);
  EXPECT_EQ(script.asked[2].text.find(L"新的私钥"), std::wstring::npos);
  EXPECT_GT(fs::file_size(crxPath), first.size()) << "the tab images are in this time";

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

// The divider above the buttons is drawn: a sunken frame across the dialog.
// A theme loaded, as the pack dialog always has one.
class PackDialogLook : public BrowserFixture {};

TEST_F(PackDialogLook, TheDividerAboveTheButtonsIsASunkenFrame) {
  QTimer::singleShot(0, [] {
    HWND d = CurrentModalDialog();
    ASSERT_NE(d, nullptr);
    std::vector<QFrame*> frames;
    for (QFrame* frame : WidgetOf(d)->findChildren<QFrame*>())
      if (!qobject_cast<QLabel*>(frame) && frame->frameShape() != QFrame::NoFrame) frames.push_back(frame);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0]->frameStyle(), QFrame::Panel | QFrame::Sunken);
    EXPECT_EQ(frames[0]->width(), WidgetOf(d)->width());
    // Between the key help and the buttons.
    EXPECT_GT(frames[0]->y(), WidgetOf(GetDlgItem(d, IDC_PACK_KEY_HELP))->y());
    EXPECT_LT(frames[0]->y(), WidgetOf(GetDlgItem(d, IDOK))->y());
    QTest::mouseClick(WidgetOf(GetDlgItem(d, IDCANCEL)), Qt::LeftButton);
    if (IsOpen(d)) EndDialog(d, -2);
  });
  DialogBoxParamW(IDD_PACK, nullptr, PackDialogProc);
}

}  // namespace
