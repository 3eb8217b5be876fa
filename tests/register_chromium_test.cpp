// tools/register-chromium.sh: the registry file it writes satisfies the editor, and
// its launcher drives Chromium the way the editor drives Corvid (preview, packing),
// with the manager-window marker held while the browser runs. A scripted stand-in
// plays Chromium; one case packs with the real Chromium when it is installed.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <unistd.h>

#include <gtest/gtest.h>
#include <json/reader.h>
#include <memory>

#include "browser/host.h"
#include "platform/seam.h"
#include "platform/system.h"
#include "platform/test_hooks.h"
#include "tests/browser_fixture.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;
using browser_test::Locate;

std::string Quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) {
    if (c == '\'') out += "'\\''";
    else out.push_back(c);
  }
  return out + "'";
}

std::vector<std::string> Lines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// A 1×1 PNG.
const std::string kPng(
    "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x02\0\0\0\x90wS\xde\0\0\0\x0cIDAT"
    "\x08\xd7\x63\xf8\xcf\xc0\0\0\x03\x01\x01\0\x18\xdd\x8d\xb0\0\0\0\0IEND\xae\x42\x60\x82",
    69);

// Like the template's: no manifest_version, a NUL after the text.
const std::string kManifest = std::string(
    "{\n   \"name\" : \"新皮肤\",\n   \"theme\" : {\n      \"colors\" : {\n"
    "         \"frame\" : [ 200, 30, 30 ]\n      },\n      \"images\" : {\n"
    "         \"theme_frame\" : \"theme_frame.png\"\n      },\n      \"nimbotheme\" : {\n"
    "         \"version\" : 1\n      }\n   },\n   \"version\" : \"1.0.0.1\"\n}\n") + '\0';

// Plays Chromium: records its arguments and the manifest it was given (which appears
// whole, as tests read it the moment it is there), packs by
// writing DIR.crx (and DIR.pem without a key), and with FAKE_CHROMIUM_RELEASE set
// runs until that file exists.
const char kFakeChromium[] = R"(#!/bin/sh
log=$FAKE_CHROMIUM_LOG
for a in "$@"; do printf '%s\n' "$a" >> "$log"; done
key=
for a in "$@"; do case "$a" in --pack-extension-key=*) key=1 ;; esac; done
for a in "$@"; do
  case "$a" in
    --pack-extension=*) d=${a#--pack-extension=}; cp "$d/manifest.json" "$log.part" && mv "$log.part" "$log.manifest"
                        printf 'Cr24' > "$d.crx"; [ -n "$key" ] || printf 'NEWKEY' > "$d.pem" ;;
    --load-extension=*) d=${a#--load-extension=}; cp "$d/manifest.json" "$log.part" && mv "$log.part" "$log.manifest" ;;
  esac
done
if [ -n "$FAKE_CHROMIUM_RELEASE" ]; then
  while [ ! -e "$FAKE_CHROMIUM_RELEASE" ]; do sleep 0.05; done
fi
exit 0
)";

class RegisterChromiumTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base_ = dir_.file("host base");
    config_ = dir_.file("config");
    log_ = dir_.file("chromium.log");
    theme_ = dir_.file("my theme");
    fs::create_directories(theme_);
    WriteFileBytes(theme_ + "/manifest.json", kManifest);
    WriteFileBytes(theme_ + "/theme_frame.png", kPng);
    WriteFileBytes(dir_.file("fake-chromium"), kFakeChromium);
    fs::permissions(dir_.file("fake-chromium"), fs::perms::owner_all | fs::perms::group_read |
                                                     fs::perms::others_read);
    setenv("FAKE_CHROMIUM_LOG", log_.c_str(), 1);
    unsetenv("FAKE_CHROMIUM_RELEASE");
    SetRegistryFileForTests(W(config_ + "/corvid-theme-maker/registry.reg"));
  }
  void TearDown() override {
    SetRegistryFileForTests(L"");
    unsetenv("FAKE_CHROMIUM_LOG");
    unsetenv("FAKE_CHROMIUM_RELEASE");
  }
  // Runs the script with the test's config folder; returns its exit status.
  int Script(const std::string& args, const std::string& chromium) {
    std::string command = "XDG_CONFIG_HOME=" + Quote(config_) + " CHROMIUM=" + Quote(chromium) +
                          " " + Quote(std::string(SOURCE_DIR) + "/tools/register-chromium.sh") +
                          " " + args + " >/dev/null";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Runs the launcher and waits for it; returns its exit status.
  int Launch(const std::string& args) {
    int status = std::system((Quote(U(BrowserExePath)) + " " + args + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  TempDir dir_;
  std::string base_, config_, log_, theme_;
};

TEST_F(RegisterChromiumTest, RegistrationSatisfiesTheEditorAndUnregisterUndoesIt) {
  ASSERT_EQ(Script("--base " + Quote(base_), dir_.file("fake-chromium")), 0);
  std::vector<std::wstring> shown;
  ASSERT_TRUE(Locate(&shown));
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(BrowserExePath, W(base_ + "/Corvid/Chrome/Application/Corvid.exe"));
  EXPECT_EQ(access(U(BrowserExePath).c_str(), X_OK), 0);
  EXPECT_TRUE(fs::is_directory(base_ + "/Corvid/Chrome/User Data"));

  // Registering again is harmless.
  ASSERT_EQ(Script("--base " + Quote(base_), dir_.file("fake-chromium")), 0);
  ASSERT_TRUE(Locate(&shown));

  ASSERT_EQ(Script("--unregister", dir_.file("fake-chromium")), 0);
  EXPECT_FALSE(fs::exists(base_ + "/Corvid/Chrome/Application/Corvid.exe"));
  EXPECT_FALSE(Locate(&shown));
  EXPECT_EQ(shown, std::vector<std::wstring>{L"未找到Corvid。请安装Corvid。"});

  EXPECT_NE(Script("--bogus", dir_.file("fake-chromium")), 0);
  EXPECT_NE(Script("", dir_.file("no-such-chromium")), 0);
  EXPECT_FALSE(fs::exists(config_ + "/corvid-theme-maker/registry.reg"));
}

TEST_F(RegisterChromiumTest, PreviewRunsChromiumOnACopyAndHoldsTheManagerWindow) {
  ASSERT_EQ(Script("--base " + Quote(base_), dir_.file("fake-chromium")), 0);
  std::vector<std::wstring> shown;
  ASSERT_TRUE(Locate(&shown));
  std::string release = dir_.file("release");
  setenv("FAKE_CHROMIUM_RELEASE", release.c_str(), 1);
  ASSERT_FALSE(IsBrowserRunning());

  // The command line the editor builds for a preview.
  ASSERT_TRUE(CreateProcessW(BrowserExePath + L" --load-extension=\"" + W(theme_) + L"\""));
  ASSERT_TRUE(WaitFor([&] { return fs::exists(log_ + ".manifest"); }));
  EXPECT_TRUE(WaitFor([] { return IsBrowserRunning(); }));

  std::vector<std::string> args = Lines(log_);
  EXPECT_TRUE(Has(args, "--user-data-dir=" + base_ + "/Corvid/Chrome/User Data"));
  EXPECT_TRUE(Has(args, "--no-first-run"));
  EXPECT_TRUE(Has(args, "--disable-sync"));
  EXPECT_EQ(Has(args, "--no-sandbox"), getuid() == 0);
  std::string load;
  for (const std::string& a : args) {
    if (a.rfind("--load-extension=", 0) == 0) load = a.substr(17);
  }
  EXPECT_NE(load, theme_);
  std::string given = ReadFileBytes(log_ + ".manifest");
  EXPECT_NE(given.find("\"manifest_version\": 3"), std::string::npos) << given;
  EXPECT_NE(given.find("\"name\": \"新皮肤\""), std::string::npos) << given;
  EXPECT_EQ(given.find('\0'), std::string::npos);
  EXPECT_EQ(ReadFileBytes(theme_ + "/manifest.json"), kManifest);

  WriteFileBytes(release, "");
  EXPECT_TRUE(WaitFor([] { return !IsBrowserRunning(); }));
  EXPECT_TRUE(WaitFor([&] { return !fs::exists(load); })) << "the copy stays behind";
  EXPECT_FALSE(fs::exists(theme_ + ".crx"));
}

// What Chromium is given for a preview: a path without a comma, whatever the folder's
// name, and a manifest whose root object holds "manifest_version", whatever comments
// the manifest carries.
TEST_F(RegisterChromiumTest, ChromiumGetsACommaFreeCopyWithTheVersionAtTheRoot) {
  ASSERT_EQ(Script("--base " + Quote(base_), dir_.file("fake-chromium")), 0);
  std::vector<std::wstring> shown;
  ASSERT_TRUE(Locate(&shown));
  struct Case {
    const char* folder;
    std::string manifest;
  };
  const Case cases[] = {
      {"Night, blue 夜", kManifest},
      {"brace in a comment", "// a { in a comment\n/* and { here */ {\"name\" : \"n\", // {\n \"version\" : \"1\"}"},
      {"not JSON after all", "/* { */ {\"name\" : \"n\", \"version\" : \"1\", }"},
      {"empty root", "// {\n{ }"},
      {"already there", "/* \"manifest_version\" : 2 */ {\"manifest_version\" : 2, \"name\" : \"n\"}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    const std::string theme = dir_.file(c.folder);
    fs::create_directories(theme);
    WriteFileBytes(theme + "/manifest.json", c.manifest);
    fs::remove(log_);
    fs::remove(log_ + ".manifest");
    ASSERT_EQ(Launch("--load-extension=" + Quote(theme)), 0);
    std::string load;
    for (const std::string& a : Lines(log_))
      if (a.rfind("--load-extension=", 0) == 0) load = a.substr(17);
    EXPECT_FALSE(load.empty());
    EXPECT_EQ(load.find(','), std::string::npos) << load;
    // Read as Chromium reads a manifest: comments and trailing commas allowed.
    const std::string text = ReadFileBytes(log_ + ".manifest");
    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    builder["allowTrailingCommas"] = true;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value given;
    ASSERT_TRUE(reader->parse(text.data(), text.data() + text.size(), &given, nullptr)) << text;
    ASSERT_TRUE(given.isObject());
    EXPECT_EQ(given["manifest_version"], std::string(c.folder) == "already there" ? 2 : 3);
    if (given.size() > 1) {
      EXPECT_FALSE(given["name"].asString().empty());
    }
    EXPECT_EQ(ReadFileBytes(theme + "/manifest.json"), c.manifest);
  }
}

TEST_F(RegisterChromiumTest, PackingLeavesTheCrxBesideTheFolderAndKeepsTheKey) {
  ASSERT_EQ(Script("--base " + Quote(base_), dir_.file("fake-chromium")), 0);
  std::vector<std::wstring> shown;
  ASSERT_TRUE(Locate(&shown));

  // As the editor starts it: detached, never waited for.
  ASSERT_TRUE(CreateProcessW(BrowserExePath + L" --pack-extension=\"" + W(theme_) + L"\""));
  ASSERT_TRUE(WaitFor([&] { return fs::exists(theme_ + ".crx") && fs::exists(theme_ + ".pem"); }));
  EXPECT_EQ(ReadFileBytes(theme_ + ".pem"), "NEWKEY");
  EXPECT_NE(ReadFileBytes(log_ + ".manifest").find("\"manifest_version\": 3"), std::string::npos);
  EXPECT_EQ(ReadFileBytes(theme_ + "/manifest.json"), kManifest);

  // Without the key while the key file exists: refused, the key kept.
  WriteFileBytes(theme_ + ".pem", "MYKEY");
  fs::remove(theme_ + ".crx");
  EXPECT_NE(Launch("--pack-extension=" + Quote(theme_)), 0);
  EXPECT_FALSE(fs::exists(theme_ + ".crx"));
  EXPECT_EQ(ReadFileBytes(theme_ + ".pem"), "MYKEY");

  // With the key: packed again, the key handed on and kept.
  fs::remove(log_);
  EXPECT_EQ(Launch("--pack-extension=" + Quote(theme_) + " --pack-extension-key=" +
                   Quote(theme_ + ".pem")),
            0);
  EXPECT_TRUE(fs::exists(theme_ + ".crx"));
  EXPECT_TRUE(Has(Lines(log_), "--pack-extension-key=" + theme_ + ".pem"));
  EXPECT_EQ(ReadFileBytes(theme_ + ".pem"), "MYKEY");
  EXPECT_FALSE(IsBrowserRunning());   // packing holds no manager window

  // A folder that is not there.
  EXPECT_NE(Launch("--pack-extension=" + Quote(dir_.file("gone"))), 0);
  EXPECT_FALSE(fs::exists(dir_.file("gone.crx")));
}

TEST_F(RegisterChromiumTest, RealChromiumPacksACrx) {
  if (access("/usr/bin/chromium", X_OK) != 0) GTEST_SKIP() << "Chromium is not installed";
  ASSERT_EQ(Script("--base " + Quote(base_), "/usr/bin/chromium"), 0);
  std::vector<std::wstring> shown;
  ASSERT_TRUE(Locate(&shown));
  ASSERT_EQ(Launch("--pack-extension=" + Quote(theme_)), 0);
  std::string crx = ReadFileBytes(theme_ + ".crx");
  ASSERT_GT(crx.size(), 12u);
  EXPECT_EQ(crx.substr(0, 8), std::string("Cr24\x03\0\0\0", 8));
  EXPECT_TRUE(fs::exists(theme_ + ".pem"));
  EXPECT_EQ(ReadFileBytes(theme_ + "/manifest.json"), kManifest);
  // Packing again with the key it made.
  fs::remove(theme_ + ".crx");
  ASSERT_EQ(Launch("--pack-extension=" + Quote(theme_) + " --pack-extension-key=" +
                   Quote(theme_ + ".pem")),
            0);
  EXPECT_TRUE(fs::exists(theme_ + ".crx"));
}

}  // namespace
