// A host browser for the preview and packing suites: a registry file that points at
// an install folder whose Corvid.exe is the stand-in browser (it records its
// arguments), a theme folder with a manifest, and waiting on the browser's process.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "browser/host.h"
#include "tests/host_browser.h"
#include "platform/seam.h"
#include "platform/system.h"
#include "platform/test_hooks.h"
#include "tests/test_support.h"
#include "theme/document.h"
#include "theme/globals.h"

namespace browser_test {

namespace fs = std::filesystem;

constexpr const char* kManifest =
    "{\n"
    "   \"name\" : \"夜色 theme\",\n"
    "   \"theme\" : {\n"
    "      \"colors\" : {\n"
    "         \"frame\" : [ 10, 20, 30 ]\n"
    "      },\n"
    "      \"nimbotheme\" : {\n"
    "         \"version\" : 1\n"
    "      }\n"
    "   },\n"
    "   \"version\" : \"1.0.0.1\"\n"
    "}\n";

// A private key file as the browser's packer takes one: PEM armour around DER bytes.
inline const std::string kTestKey =
    "-----BEGIN PRIVATE KEY-----\nMIIBVAIBADANBgkqhkiG9w0BAQEFAASC\n-----END PRIVATE KEY-----\n";

// The images of a theme found on the web that Chromium packs and loads: thirteen entries
// that are empty objects and one of file names by scale (whose file need not exist).
inline Json::Value ImagesOfObjects() {
  Json::Value images(Json::objectValue);
  for (const char* key : {"theme_frame", "theme_frame_inactive", "theme_frame_incognito",
                          "theme_frame_incognito_inactive", "theme_frame_overlay", "theme_frame_overlay_inactive",
                          "theme_toolbar", "theme_tab_background", "theme_tab_background_inactive",
                          "theme_tab_background_incognito", "theme_tab_background_incognito_inactive",
                          "theme_ntp_background", "theme_ntp_attribution"})
    images[key] = Json::Value(Json::objectValue);
  images["theme_button_background"]["100"] = "button.png";
  return images;
}

// What the checks say of them: a warning each, one line each, in the manifest's order.
inline std::wstring ObjectImageWarnings() {
  std::wstring lines;
  for (const std::string& key : ImagesOfObjects().getMemberNames())
    lines += (lines.empty() ? L"• 图片 " : L"\r\n• 图片 ") + W(key) +
             L" 的值不是文件名，而是一个对象：编辑器不检查它，浏览器可能不显示这张图片。";
  return lines;
}

class BrowserFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    base_ = dir_.file("install base");
    InstallFakeBrowser(base_);
    WriteRegistry(base_);
    log_ = dir_.file("browser.log");
    SetEnv("CORVID_FAKE_BROWSER_LOG", log_);
    UnsetEnv("CORVID_FAKE_BROWSER_HOLD_MARKER");
    ASSERT_TRUE(LocateHostBrowser());
    ASSERT_EQ(BrowserExePath, W(exe()));

    folder_ = Joined(dir_.path(), {"我的 themes", "夜色"});
    fs::create_directories(FsPath(folder_));
    WriteFileBytes(manifest(), kManifest);
    ThemeFolder = W(folder_);
    ModalScript quiet;
    ScopedModalScript guard(quiet);
    ASSERT_TRUE(LoadDocument(ThemeFolder));
    MainWindowHandle = nullptr;
    ThemeInfoPageWindow = nullptr;
  }
  void TearDown() override {
    UnsetEnv("CORVID_FAKE_BROWSER_LOG");
    UnsetEnv("CORVID_FAKE_BROWSER_HOLD_MARKER");
    ThemeInfoPageWindow = nullptr;
    MainWindowHandle = nullptr;
    ThemeFolder.clear();
    ThemeDocument = Json::Value();
  }

  void WriteRegistry(const std::string& base) {
    registry_.Write("Windows Registry Editor Version 5.00\n\n" + ClientKey() +
                    "\"pv\"=\"1.0.0.1\"\n\n"
                    "[HKEY_CURRENT_USER\\Software\\Corvid\\Chrome]\n"
                    "\"last_install_path\"=" + RegString(base) + "\n");
  }
  void RemoveRegistry() { registry_.Remove(); }

  std::string exe() const { return BrowserUnder(base_); }
  std::string manifest() const { return Joined(folder_, {"manifest.json"}); }
  std::string cachedPak() const { return Joined(folder_, {"Cached Theme.pak"}); }
  std::string syncDb() const { return Joined(base_, {"Corvid", "Chrome", "User Data", "Default", "Syncnimbo.sqlite3"}); }

  // A sync database whose cookies table holds `rows` rows.
  void SignIn(int rows = 1) {
    fs::create_directories(FsPath(syncDb()).parent_path());
    fs::remove(FsPath(syncDb()));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(syncDb().c_str(), &db), SQLITE_OK);
    std::string sql = "create table cookies(name text, value text);";
    for (int i = 0; i < rows; ++i) sql += "insert into cookies values('sid','" + std::to_string(i) + "');";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }

  // The arguments of every browser started so far, one per line, once the first
  // start has written them.
  std::string WaitForLog() {
    WaitFor([&] { return !ReadFileBytes(log_).empty(); });
    return ReadFileBytes(log_);
  }
  // Proves that nothing was started so far: a browser started now by the test itself
  // must be the only one in the log.
  void ExpectNothingStarted() {
    ASSERT_TRUE(CreateProcessW(BrowserExePath + L" sentinel"));
    ASSERT_TRUE(WaitFor([&] { return ReadFileBytes(log_).find("sentinel\n") != std::string::npos; }));
    EXPECT_EQ(ReadFileBytes(log_), "sentinel\n");
    fs::remove(FsPath(log_));
  }

  TempDir dir_;
  TestRegistry registry_;
  std::string base_;
  std::string log_;
  std::string folder_;
};

// The texts of the message boxes a script answered.
inline std::vector<std::wstring> Texts(const ModalScript& script) {
  std::vector<std::wstring> texts;
  for (const ModalRequest& r : script.asked)
    if (r.kind == ModalKind::MessageBox) texts.push_back(r.text);
  return texts;
}

}  // namespace browser_test
