// The Windows package as a user meets it: the installer (build-windows/corvid-theme-
// maker-<version>-setup.exe, made by desktop/windows/corvid-theme-maker.nsi) run
// silently, the program started from what it installed, the uninstaller run; and the
// portable zip beside it. The user's folders are the test's own: the shell's "Local
// AppData" and "Programs" (Start menu) folders point into the test's folder, and so do
// TEMP and TMP, so that nothing is left in the suites' Wine prefix: the shell folders
// are put back and the uninstall key goes with each test.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "tests/support/child_process.h"
#include "tests/test_support.h"
#include "tests/windows/program_driver.h"
#include "tests/windows/shortcut.h"
#include "tests/windows/win32_support.h"

namespace {

namespace fs = std::filesystem;

constexpr int kMessageBoxText = 0xFFFF;   // the static that holds a message box's text
constexpr int kOkButton = 1;              // IDOK
constexpr unsigned long kString = 1, kDword = 4;   // REG_SZ, REG_DWORD
// The installer and uninstaller get a minute (polled 25 ms apart); they take a few seconds.
constexpr int kPackageTries = 2400;

const std::wstring kToolCaption = L"皮肤制作工具";
const std::string kShortcut = "Corvid皮肤制作工具.lnk";
const std::string kProgram = "corvid-theme-maker.exe";
const std::string kUninstaller = "uninstall.exe";
const std::wstring kUninstallKey =
    L"HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" CORVID_APP_ID;
const std::wstring kShellFolders =
    L"HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
// Where the shell writes down the folders it has looked up.
const std::wstring kShellFolderCache =
    L"HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// The build folder: two folders above this suite's build-windows/tests/windows/.
std::string BuildFile(const std::string& name) {
  const std::u8string path =
      (FsPath(HelperBesideSuite("installer_test")).parent_path().parent_path().parent_path() / FsPath(name))
          .u8string();
  return std::string(path.begin(), path.end());
}

// A value of the uninstall key: a string's text, "(missing)" or "(not a string)".
std::wstring StringValue(const std::wstring& name) {
  unsigned long type = 0;
  std::string bytes;
  if (!ReadRegistryValue(kUninstallKey, name, &type, &bytes)) return L"(missing)";
  if (type != kString) return L"(not a string)";
  std::wstring text(bytes.size() / sizeof(wchar_t), L'\0');
  std::memcpy(text.data(), bytes.data(), text.size() * sizeof(wchar_t));
  while (!text.empty() && text.back() == L'\0') text.pop_back();
  return text;
}

// A DWORD value of the uninstall key; -1 when missing or of another type.
long long DwordValue(const std::wstring& name) {
  unsigned long type = 0;
  std::string bytes;
  if (!ReadRegistryValue(kUninstallKey, name, &type, &bytes) || type != kDword || bytes.size() != 4) return -1;
  uint32_t value = 0;
  std::memcpy(&value, bytes.data(), 4);
  return value;
}

bool UninstallKeyExists() {
  unsigned long type = 0;
  std::string bytes;
  return ReadRegistryValue(kUninstallKey, L"DisplayName", &type, &bytes);
}

uint32_t Crc32(const std::string& bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char c : bytes) {
    crc ^= c;
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

struct ZipEntry {
  uint32_t crc = 0;
  uint32_t size = 0;   // uncompressed
  bool operator==(const ZipEntry& o) const { return crc == o.crc && size == o.size; }
};

uint32_t Le(const std::string& b, size_t at, int width) {
  uint32_t v = 0;
  for (int i = width - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

// A zip's entries as its central directory lists them: name → CRC and size. Empty with
// `*error` set when the file is no zip this reader understands.
std::map<std::string, ZipEntry> ZipEntries(const std::string& zip, std::string* error) {
  std::map<std::string, ZipEntry> entries;
  const size_t end = zip.size() < 22 ? std::string::npos : zip.rfind(std::string("PK\x05\x06", 4));
  if (end == std::string::npos || end + 22 > zip.size()) {
    *error = "no end of central directory";
    return entries;
  }
  const uint32_t count = Le(zip, end + 10, 2);
  size_t at = Le(zip, end + 16, 4);
  for (uint32_t i = 0; i < count; ++i) {
    if (at + 46 > zip.size() || Le(zip, at, 4) != 0x02014b50u) {
      *error = "bad central directory entry " + std::to_string(i);
      return {};
    }
    const uint32_t nameLength = Le(zip, at + 28, 2), extra = Le(zip, at + 30, 2), comment = Le(zip, at + 32, 2);
    if (at + 46 + nameLength > zip.size()) {
      *error = "entry name past the end";
      return {};
    }
    entries[zip.substr(at + 46, nameLength)] = {Le(zip, at + 16, 4), Le(zip, at + 24, 4)};
    at += 46 + nameLength + extra + comment;
  }
  return entries;
}

// A registry value put back as it was (or removed) when the object goes.
class KeptRegistryValue {
 public:
  KeptRegistryValue(std::wstring key, std::wstring name) : key_(std::move(key)), name_(std::move(name)) {
    had_ = ReadRegistryValue(key_, name_, &type_, &saved_);
  }
  ~KeptRegistryValue() {
    if (had_) WriteRegistryValue(key_, name_, type_, saved_);
    else RemoveRegistryValue(key_, name_);
  }
  KeptRegistryValue(const KeptRegistryValue&) = delete;
  KeptRegistryValue& operator=(const KeptRegistryValue&) = delete;

 private:
  std::wstring key_, name_;
  bool had_ = false;
  unsigned long type_ = 0;
  std::string saved_;
};

// An environment variable set while the object lives, put back afterwards.
class ScopedEnv {
 public:
  ScopedEnv(std::string name, const std::string& value) : name_(std::move(name)) {
    if (const char* old = std::getenv(name_.c_str())) {
      had_ = true;
      saved_ = old;
    }
    SetEnv(name_, value);
  }
  ~ScopedEnv() {
    if (had_) SetEnv(name_, saved_);
    else UnsetEnv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  bool had_ = false;
  std::string saved_;
};

std::string DllOverridesWithoutMenus() {
  const char* now = std::getenv("WINEDLLOVERRIDES");
  // Wine's menu builder would copy the Start-menu shortcut into the Linux desktop's menus.
  return (now && *now ? std::string(now) + ";" : std::string()) + "winemenubuilder.exe=d";
}

class Installer : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(FsPath(setup_))) << setup_ << " (tools/build-windows.sh --package makes it)";
    ASSERT_TRUE(MakeFolder(folder_.file("temp")));
    ASSERT_TRUE(MakeFolder(folder_.file("start menu")));
    const std::wstring programs = W(folder_.file("start menu"));
    ASSERT_TRUE(WriteRegistryValue(kShellFolders, L"Programs", kString,
                                   std::string(reinterpret_cast<const char*>(programs.c_str()),
                                               (programs.size() + 1) * sizeof(wchar_t))));
    RemoveRegistryTree(kUninstallKey);   // from a run that stopped half-way
  }
  void TearDown() override { RemoveRegistryTree(kUninstallKey); }

  std::string programFolder() const {
    return folder_.file("local data") + "\\Programs\\" + CORVID_PACKAGE_FOLDER;
  }
  std::string installed(const std::string& name) const { return programFolder() + "\\" + name; }
  std::string shortcut() const { return folder_.file("start menu") + "\\" + kShortcut; }

  // Runs the installer silently (/S) and waits for its end.
  void Install() {
    DrivenProgram setup(setup_, "/S");
    ASSERT_TRUE(setup.started()) << setup_;
    int code = -1;
    ASSERT_TRUE(setup.Ended(&code, kPackageTries)) << "the installer did not end";
    ASSERT_EQ(code, 0);
  }

  // Runs the installed uninstaller silently from a copy outside the program's folder,
  // as it runs itself, with `_?=` naming the folder (otherwise it starts that copy
  // and returns at once); its exit code.
  int Uninstall() {
    const std::string copy = folder_.file("temp") + "\\uninstall-" + std::to_string(++uninstalls_) + ".exe";
    EXPECT_TRUE(fs::copy_file(FsPath(installed(kUninstaller)), FsPath(copy)));
    DrivenProgram uninstaller(copy, "/S _?=" + programFolder());
    EXPECT_TRUE(uninstaller.started());
    int code = -1;
    EXPECT_TRUE(uninstaller.Ended(&code, kPackageTries)) << "the uninstaller did not end";
    return code;
  }

  // The program from the Start-menu shortcut's target, up to its first window: without
  // a registered browser, its message. `program` keeps running with the message up.
  void StartToFirstWindow(std::unique_ptr<DrivenProgram>* program, void** box) {
    Shortcut link;
    ASSERT_TRUE(ReadShortcut(W(shortcut()), &link)) << shortcut();
    *program = std::make_unique<DrivenProgram>(U(link.target));
    ASSERT_TRUE((*program)->started()) << U(link.target);
    *box = (*program)->WaitForDialog(kToolCaption, kMessageBoxText);
    ASSERT_TRUE(*box) << "no first window";
    EXPECT_EQ(TextOf(ControlOf(*box, kMessageBoxText)), L"未找到Corvid。请安装Corvid。");
  }

  void CloseFirstWindow(DrivenProgram& program, void* box) {
    PressButton(ControlOf(box, kOkButton));
    int code = -1;
    ASSERT_TRUE(program.Ended(&code)) << "still running after the message was dismissed";
    EXPECT_EQ(code, 0);
  }

  // The portable zip holds what the installer installed but the uninstaller, the same
  // bytes, in one folder at its root.
  void ExpectZipHoldsTheInstalledProgram() {
    std::string error;
    const std::map<std::string, ZipEntry> entries = ZipEntries(ReadFileBytes(zip_), &error);
    ASSERT_TRUE(error.empty()) << zip_ << ": " << error;
    std::map<std::string, ZipEntry> expected;
    for (const std::string& name : FilesIn(programFolder())) {
      if (name == kUninstaller) continue;
      const std::string bytes = ReadFileBytes(installed(name));
      expected[std::string(CORVID_PACKAGE_FOLDER) + "/" + name] = {Crc32(bytes), static_cast<uint32_t>(bytes.size())};
    }
    EXPECT_EQ(entries.size(), expected.size());
    for (const auto& [name, entry] : expected) {
      const auto found = entries.find(name);
      ASSERT_NE(found, entries.end()) << name << " is not in the zip";
      EXPECT_EQ(found->second.size, entry.size) << name;
      EXPECT_EQ(found->second.crc, entry.crc) << name;
    }
  }

  const std::string setup_ = BuildFile(CORVID_SETUP_NAME);
  const std::string zip_ = BuildFile(CORVID_ZIP_NAME);
  TempDir folder_;
  // The shell's "Programs" folder (the Start menu's programs) points into the test's
  // folder from SetUp on, "Local AppData" as ScopedUserFolder points it; both are put
  // back afterwards, with what the shell wrote down of them.
  KeptRegistryValue programs_{kShellFolders, L"Programs"};
  KeptRegistryValue programsSeen_{kShellFolderCache, L"Programs"};
  KeptRegistryValue localDataSeen_{kShellFolderCache, L"Local AppData"};
  ScopedUserFolder localData_{UserFolder::LocalData, folder_.file("local data")};
  ScopedEnv temp_{"TEMP", folder_.file("temp")};
  ScopedEnv tmp_{"TMP", folder_.file("temp")};
  ScopedEnv overrides_{"WINEDLLOVERRIDES", DllOverridesWithoutMenus()};
  int uninstalls_ = 0;
};

// Installed without a question into the user's local programs folder, with the
// shortcut and the uninstall key, the same program as the portable zip's; started from
// the shortcut; uninstalled, leaving the settings file beside the program and the
// themes the user put there, and nothing else.
TEST_F(Installer, InstallsStartsAndUninstallsLeavingTheUsersFiles) {
  Install();
  if (HasFatalFailure()) return;

  EXPECT_EQ(FilesIn(programFolder()), (std::set<std::string>{kProgram, kUninstaller}));
  EXPECT_TRUE(ReadFileBytes(installed(kProgram)) == ReadFileBytes(BuildFile(kProgram)))
      << "the installed program differs from the built one";

  EXPECT_EQ(FilesIn(folder_.file("start menu")), std::set<std::string>{kShortcut});
  Shortcut link;
  ASSERT_TRUE(ReadShortcut(W(shortcut()), &link));
  EXPECT_EQ(link.target, W(installed(kProgram)));
  EXPECT_EQ(link.folder, W(programFolder()));
  EXPECT_EQ(link.icon, W(installed(kProgram)));
  EXPECT_EQ(link.iconIndex, 0);

  const std::wstring folder = W(programFolder());
  EXPECT_EQ(StringValue(L"DisplayName"), L"Corvid皮肤制作工具");
  EXPECT_EQ(StringValue(L"DisplayIcon"), L"\"" + folder + L"\\corvid-theme-maker.exe\",0");
  EXPECT_EQ(StringValue(L"DisplayVersion"), CORVID_VERSION);
  EXPECT_EQ(StringValue(L"Publisher"), L"Corvid");
  EXPECT_EQ(StringValue(L"InstallLocation"), folder);
  EXPECT_EQ(StringValue(L"UninstallString"), L"\"" + folder + L"\\uninstall.exe\"");
  EXPECT_EQ(StringValue(L"QuietUninstallString"), L"\"" + folder + L"\\uninstall.exe\" /S");
  EXPECT_EQ(DwordValue(L"NoModify"), 1);
  EXPECT_EQ(DwordValue(L"NoRepair"), 1);
  const long long kib = static_cast<long long>((fs::file_size(FsPath(installed(kProgram))) +
                                                fs::file_size(FsPath(installed(kUninstaller)))) / 1024);
  EXPECT_NEAR(DwordValue(L"EstimatedSize"), kib, 2) << "KiB of the installed files";
  ExpectZipHoldsTheInstalledProgram();

  std::unique_ptr<DrivenProgram> program;
  void* box = nullptr;
  StartToFirstWindow(&program, &box);
  if (HasFatalFailure()) return;
  CloseFirstWindow(*program, box);

  // What the user has in the program's folder by now: the settings file the program
  // keeps beside itself, and a theme.
  const std::string settings = "[main]\r\nlastworkpath=" + programFolder() + "\\my themes\r\n";
  WriteFileBytes(installed("corvid-theme-maker.ini"), settings);
  ASSERT_TRUE(MakeFolder(installed("my themes")));
  ASSERT_TRUE(MakeFolder(installed("my themes\\blue")));
  WriteFileBytes(installed("my themes\\blue\\manifest.json"), "{ \"name\" : \"blue\" }\n");

  EXPECT_EQ(Uninstall(), 0);
  EXPECT_EQ(FilesIn(programFolder()), (std::set<std::string>{"corvid-theme-maker.ini", "my themes"}));
  EXPECT_EQ(ReadFileBytes(installed("corvid-theme-maker.ini")), settings);
  EXPECT_EQ(FilesIn(installed("my themes\\blue")), std::set<std::string>{"manifest.json"});
  EXPECT_EQ(FilesIn(folder_.file("start menu")), std::set<std::string>{});
  EXPECT_FALSE(UninstallKeyExists());
  EXPECT_EQ(FilesIn(folder_.file("local data") + "\\Programs"), std::set<std::string>{CORVID_PACKAGE_FOLDER});
}

// The uninstaller refuses while the program runs from the folder (its file cannot be
// removed then) and leaves everything installed; once the program has ended, it
// removes everything, the folder too when there is nothing of the user's in it.
TEST_F(Installer, UninstallWaitsForTheProgramsEndAndThenLeavesNothing) {
  Install();
  if (HasFatalFailure()) return;
  std::unique_ptr<DrivenProgram> program;
  void* box = nullptr;
  StartToFirstWindow(&program, &box);
  if (HasFatalFailure()) return;

  EXPECT_NE(Uninstall(), 0);
  EXPECT_EQ(FilesIn(programFolder()), (std::set<std::string>{kProgram, kUninstaller}));
  EXPECT_EQ(FilesIn(folder_.file("start menu")), std::set<std::string>{kShortcut});
  EXPECT_EQ(StringValue(L"DisplayName"), L"Corvid皮肤制作工具");

  CloseFirstWindow(*program, box);
  EXPECT_EQ(Uninstall(), 0);
  EXPECT_FALSE(fs::exists(FsPath(programFolder())));
  EXPECT_EQ(FilesIn(folder_.file("start menu")), std::set<std::string>{});
  EXPECT_FALSE(UninstallKeyExists());
}

// Neither the installer nor the program asks for administrator rights: their manifests
// ask to run as the user who starts them.
TEST_F(Installer, InstallerAndProgramRunAsTheInvokingUser) {
  const std::string asInvoker = "<requestedExecutionLevel level=\"asInvoker\"";
  EXPECT_NE(ReadFileBytes(setup_).find(asInvoker), std::string::npos) << setup_;
  EXPECT_NE(ReadFileBytes(BuildFile(kProgram)).find(asInvoker), std::string::npos) << kProgram;
}

}  // namespace
