// The Linux stand-ins for the system services: process start through posix_spawn
// (errno values, descriptors not inherited), the Linux error numbers and texts, the
// module path and XDG folders, the registry file, the profile file's plain UTF-8
// lines, cabinets made with gcab. Their Windows counterparts are the system's own,
// checked in win32_core_test; what both systems share is system_test's.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <QString>
#include <gtest/gtest.h>

#include "platform/system.h"
#include "platform/test_hooks.h"
#include "tests/process_fixture.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;
using process_test::ProcessTest;

// The C library's text for an error number, converted from the local 8-bit encoding, for
// comparison with FormatSystemMessage.
std::string SystemText(int code) { return QString::fromLocal8Bit(strerror(code)).toStdString(); }

// ---- process start ------------------------------------------------------------------

TEST_F(ProcessTest, MissingOrUnrunnableProgramFailsWithItsError) {
  // Cleared first, so the error checked below can only come from this start.
  SetLastError(0);
  EXPECT_FALSE(CreateProcessW(W(dir_.file("no such/browser") + " --x")));
  EXPECT_EQ(GetLastError(), static_cast<unsigned long>(ENOENT));
  EXPECT_EQ(U(FormatSystemMessage(GetLastError())),
            SystemText(ENOENT));

  WriteFileBytes(dir_.file("plain"), "not a program");
  // The file is readable but has no execute permission, so the start fails with EACCES.
  chmod(dir_.file("plain").c_str(), 0644);
  SetLastError(0);
  EXPECT_FALSE(CreateProcessW(W(dir_.file("plain"))));
  EXPECT_EQ(GetLastError(), static_cast<unsigned long>(EACCES));

  // Executable but not runnable: the error of the start itself.
  WriteFileBytes(dir_.file("broken"), "\x7f" "ELF garbage");
  // Execute bits are set, but the content is not a loadable program, so the failure comes from the
  // start itself rather than from a permission check.
  chmod(dir_.file("broken").c_str(), 0755);
  SetLastError(0);
  EXPECT_FALSE(CreateProcessW(W(dir_.file("broken"))));
  EXPECT_EQ(GetLastError(), static_cast<unsigned long>(ENOEXEC));

  // An empty command line fails too.
  EXPECT_FALSE(CreateProcessW(L""));
  // The fixture's log_ file stays absent, which shows that none of these failed starts ran
  // anything.
  EXPECT_FALSE(fs::exists(log_));
}

TEST_F(ProcessTest, ChildHoldsTheManagerWindowAndInheritsNoDescriptors) {
  ASSERT_FALSE(FindMessageWindow(L"corvid_wndmanager"));
  std::string release = dir_.file("release");
  // The path of the release file, written further below to let the held child end.
  SetEnv("CORVID_FAKE_BROWSER_HOLD_MARKER", release);
  int ends[2];
  // Without close-on-exec, only the start's own handling can keep the child from inheriting these
  // descriptors.
  ASSERT_EQ(pipe(ends), 0);  // deliberately without close-on-exec
  ASSERT_TRUE(CreateProcessW(W(FAKE_BROWSER_PATH " --hold")));
  EXPECT_TRUE(WaitFor([] { return FindMessageWindow(L"corvid_wndmanager"); }, 10));
  EXPECT_FALSE(FindMessageWindow(L"corvid_other_class"));
  // The child still runs; had it inherited the write end, the pipe would not be at
  // its end now.
  close(ends[1]);
  // Once this side has closed its write end, a read on the non-blocking read end returns 0 (end of
  // file) only if no other process holds a write end. If the child held one, the read would fail
  // with EAGAIN instead.
  fcntl(ends[0], F_SETFL, O_NONBLOCK);
  char byte;
  EXPECT_EQ(read(ends[0], &byte, 1), 0);
  close(ends[0]);
  // A second window of the same class cannot be made while the child holds it.
  EXPECT_EQ(CreateMessageWindow(L"corvid_wndmanager"), 0);

  WriteFileBytes(release, "");
  EXPECT_TRUE(WaitFor([] { return !FindMessageWindow(L"corvid_wndmanager"); }, 10));
  // With the child gone, this process can make the class itself, find it, and destroy it.
  intptr_t window = CreateMessageWindow(L"corvid_wndmanager");
  EXPECT_NE(window, 0);
  EXPECT_TRUE(FindMessageWindow(L"corvid_wndmanager"));
  DestroyMessageWindow(window);
  EXPECT_FALSE(FindMessageWindow(L"corvid_wndmanager"));
}

// ---- errors and files ---------------------------------------------------------------

TEST(Files, FailuresKeepTheSystemError) {
  TempDir dir;
  std::string bytes = "x";
  // Preset to non-empty so that the check below proves a failed read clears it.
  EXPECT_FALSE(ReadWholeFile(W(dir.file("missing")), &bytes));
  EXPECT_EQ(GetLastError(), static_cast<unsigned long>(ENOENT));
  EXPECT_TRUE(bytes.empty());
  EXPECT_FALSE(DeleteFileW(W(dir.file("missing"))));
  EXPECT_EQ(GetLastError(), static_cast<unsigned long>(ENOENT));
  // The folder already exists, so EEXIST.
  EXPECT_FALSE(CreateDirectoryW(dir.wpath()));
  EXPECT_EQ(GetLastError(), static_cast<unsigned long>(EEXIST));
  // Parent folders are missing, and no intermediate folders are made.
  EXPECT_FALSE(WriteWholeFile(W(dir.file("no/such/file")), "x"));
  EXPECT_EQ(GetLastError(), static_cast<unsigned long>(ENOENT));
  EXPECT_FALSE(CopyFileW(W(dir.file("missing")), W(dir.file("copy")), false));
  EXPECT_EQ(GetLastError(), static_cast<unsigned long>(ENOENT));
  // The text for code 0 must carry no trailing newline.
  EXPECT_EQ(FormatSystemMessage(0).find(L'\n'), std::wstring::npos);
  EXPECT_FALSE(FormatSystemMessage(EACCES).empty());
}

TEST(Folders, ModuleFileAndLocalData) {
  std::wstring self = GetModuleFileNameW();
  // The name after the last slash is the test binary's own.
  EXPECT_EQ(self.substr(self.rfind(L'/') + 1), L"system_linux_test");
  EXPECT_TRUE(PathFileExistsW(self));

  // Copied into a string because a later setenv may invalidate the pointer getenv returned.
  const char* saved = getenv("XDG_DATA_HOME");
  std::string keep = saved ? saved : "";
  setenv("XDG_DATA_HOME", "/somewhere/data", 1);
  EXPECT_EQ(LocalAppDataFolder(), L"/somewhere/data");
  // With XDG_DATA_HOME unset, the folder falls back to HOME/.local/share.
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(LocalAppDataFolder(), W(std::string(getenv("HOME")) + "/.local/share"));
  // A variable that was unset before stays unset.
  if (saved) setenv("XDG_DATA_HOME", keep.c_str(), 1);
}

// ---- registry -----------------------------------------------------------------------

class RegistryTest : public ::testing::Test {
 protected:
  // Each test reads its own file in its temp folder. TearDown's empty path returns to the default
  // place tested below.
  void SetUp() override { SetRegistryFileForTests(W(dir_.file("registry.reg"))); }
  void TearDown() override { SetRegistryFileForTests(L""); }
  void Write(const std::string& text) { WriteFileBytes(dir_.file("registry.reg"), text); }
  TempDir dir_;
};

// CRLF lines cover escaped quotes and backslashes, a non-ASCII character, an @ default value, a
// dword, a hex value continued on the next line with a value after it, and a key in a second hive.
const char kValidRegistry[] =
    "Windows Registry Editor Version 5.00\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Corvid\\Update\\Clients\\{ID}]\r\n"
    "\"pv\"=\"1.2.3\"\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Corvid\\Chrome]\r\n"
    "\"last_install_path\"=\"/home/a \\\"b\\\"\\\\c/新\"\r\n"
    "@=\"default\"\r\n"
    "\"count\"=dword:0000001f\r\n"
    "\"blob\"=hex:01,02,\\\r\n"
    "  03,04\r\n"
    "\"after\"=\"x\"\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Corvid\\Other]\r\n"
    "\"pv\"=\"9\"\r\n";

TEST_F(RegistryTest, ReadsKeysAndValues) {
  Write(kValidRegistry);
  EXPECT_TRUE(RegKeyExists(L"Software\\Corvid\\Chrome"));
  // Key names match case-insensitively.
  EXPECT_TRUE(RegKeyExists(L"software\\corvid\\CHROME"));
  EXPECT_TRUE(RegKeyExists(L"Software\\Corvid"));   // a parent of existing keys
  EXPECT_FALSE(RegKeyExists(L"Software\\Corv"));
  EXPECT_FALSE(RegKeyExists(L"Software\\Corvid\\Other"));   // another hive
  EXPECT_TRUE(RegValueExists(L"Software\\Corvid\\Update\\Clients\\{ID}", L"pv"));
  EXPECT_TRUE(RegValueExists(L"Software\\Corvid\\Update\\Clients\\{id}", L"PV"));
  // A value belongs only to its own key, not to the key's parent.
  EXPECT_FALSE(RegValueExists(L"Software\\Corvid\\Update\\Clients", L"pv"));

  std::wstring value;
  ASSERT_TRUE(RegQueryString(L"Software\\Corvid\\Chrome", L"last_install_path", &value));
  EXPECT_EQ(value, L"/home/a \"b\"\\c/新");
  // An empty value name reads the @ default.
  ASSERT_TRUE(RegQueryString(L"Software\\Corvid\\Chrome", L"", &value));
  EXPECT_EQ(value, L"default");
  // Still found after the continued hex value, so the continuation line does not end the key.
  ASSERT_TRUE(RegQueryString(L"Software\\Corvid\\Chrome", L"after", &value));
  EXPECT_EQ(value, L"x");
  EXPECT_TRUE(RegValueExists(L"Software\\Corvid\\Chrome", L"count"));
  EXPECT_TRUE(RegValueExists(L"Software\\Corvid\\Chrome", L"blob"));
  // A dword value exists but is not a string.
  EXPECT_FALSE(RegQueryString(L"Software\\Corvid\\Chrome", L"count", &value));   // not a string
  EXPECT_FALSE(RegQueryString(L"Software\\Corvid\\Chrome", L"missing", &value));

  // The file is read again on every query.
  Write("Windows Registry Editor Version 5.00\n");
  EXPECT_FALSE(RegKeyExists(L"Software\\Corvid\\Chrome"));
}

TEST_F(RegistryTest, UnusableFilesHoldNoKeys) {
  const std::string valid = kValidRegistry;
  // Each text lacks either a usable header or a complete key line.
  const std::string cases[] = {
      "",
      "\xEF\xBB\xBF",
      "Windows Registry Editor Version 5.00",
      "[HKEY_CURRENT_USER\\Software\\Corvid\\Chrome]\n\"last_install_path\"=\"/x\"\n",  // no header
      std::string("\0\0\0\0", 4),
      "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\Software\\Corvid\\Chr",
      "Windows Registry Editor Version 5.00\n[-HKEY_CURRENT_USER\\Software\\Corvid\\Chrome]\n",
      "\xff\xfe\x00",
  };
  for (const std::string& text : cases) {
    Write(text);
    EXPECT_FALSE(RegKeyExists(L"Software\\Corvid\\Chrome")) << text;
    std::wstring value;
    EXPECT_FALSE(RegQueryString(L"Software\\Corvid\\Chrome", L"last_install_path", &value));
  }
  // With no file at all, even the top key is absent.
  fs::remove(dir_.file("registry.reg"));
  EXPECT_FALSE(RegKeyExists(L"Software"));

  // Cut in the middle of a value: the key is there, the value is not, later lines
  // are gone.
  Write(valid.substr(0, valid.find("/home/a") + 4));
  EXPECT_TRUE(RegKeyExists(L"Software\\Corvid\\Chrome"));
  std::wstring value;
  EXPECT_FALSE(RegQueryString(L"Software\\Corvid\\Chrome", L"last_install_path", &value));

  // Malformed lines are passed over; good ones around them count.
  Write("Windows Registry Editor Version 5.00\n"
        "[HKEY_CURRENT_USER\\Software\\Corvid\\Chrome]\n"
        "\"a\"=\"unterminated\n"
        "garbage line\n"
        "\"b\"=\"ok\" trailing\n"
        "\"c\"=dword:xyz\n"
        "=\"no name\"\n"
        "\"last_install_path\"=\"/good\"\n");
  ASSERT_TRUE(RegQueryString(L"Software\\Corvid\\Chrome", L"last_install_path", &value));
  EXPECT_EQ(value, L"/good");
  EXPECT_FALSE(RegValueExists(L"Software\\Corvid\\Chrome", L"a"));
  EXPECT_FALSE(RegValueExists(L"Software\\Corvid\\Chrome", L"b"));
  EXPECT_FALSE(RegValueExists(L"Software\\Corvid\\Chrome", L"c"));
}

TEST_F(RegistryTest, ReadsUtf16ExportsAndTheDefaultPlace) {
  std::u16string text =
      u"\uFEFFWindows Registry Editor Version 5.00\r\n\r\n"
      u"[HKEY_CURRENT_USER\\Software\\Corvid\\Chrome]\r\n\"last_install_path\"=\"D:\\\\新\"\r\n";
  // The UTF-16 code units are written as the host stores them, two bytes each, after the byte
  // order mark.
  Write(std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2));
  std::wstring value;
  ASSERT_TRUE(RegQueryString(L"Software\\Corvid\\Chrome", L"last_install_path", &value));
  // The doubled backslash in the file reads as one.
  EXPECT_EQ(value, L"D:\\新");

  // An empty path selects the default place: XDG_CONFIG_HOME when set, otherwise HOME/.config.
  SetRegistryFileForTests(L"");
  const char* saved = getenv("XDG_CONFIG_HOME");
  std::string keep = saved ? saved : "";
  setenv("XDG_CONFIG_HOME", "/cfg", 1);
  EXPECT_EQ(RegistryFilePath(), L"/cfg/corvid-theme-maker/registry.reg");
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(RegistryFilePath(),
            W(std::string(getenv("HOME")) + "/.config/corvid-theme-maker/registry.reg"));
  if (saved) setenv("XDG_CONFIG_HOME", keep.c_str(), 1);
}

// ---- INI profiles -------------------------------------------------------------------

TEST(Profile, WritesPlainLines) {
  TempDir dir;
  std::wstring file = W(dir.file("editor.ini"));
  ASSERT_TRUE(WritePrivateProfileStringW(L"main", L"lastworkpath", L"/a/b", file));
  std::string text = ReadFileBytes(dir.file("editor.ini"));
  EXPECT_NE(text.find("[main]"), std::string::npos) << text;
  // The profile is plain text, with a section line and a key=value line.
  EXPECT_NE(text.find("lastworkpath=/a/b"), std::string::npos) << text;
}

// ---- cabinets -----------------------------------------------------------------------

class CabinetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir_.file("src"));
    fs::create_directories(dir_.file("out"));
    // The length of 4 leaves out the trailing \0, so manifest.json is 4 bytes. The image is 70000
    // bytes plus "tail", 70004 in all, and the last file is 10 bytes.
    files_ = {{"manifest.json", std::string("{\n}\n\0", 4)},
              {"nimbo_theme_frame.png", std::string(70000, '\x89') + "tail"},
              {"OSD401F.OSD", "<SOFTPKG/>"}};
    for (auto& [name, bytes] : files_) WriteFileBytes(dir_.file("src/" + name), bytes);
  }
  bool MakeCabinet() {
    // Runs in src so that the cabinet stores bare names. -c creates the cabinet and -z compresses
    // it.
    std::string command = "cd '" + dir_.file("src") + "' && gcab -c -z '" +
                          dir_.file("t.cab") + "' manifest.json nimbo_theme_frame.png OSD401F.OSD";
    // True only when the shell reports exit status 0.
    return std::system(command.c_str()) == 0;
  }
  TempDir dir_;
  std::vector<std::pair<std::string, std::string>> files_;
};

TEST_F(CabinetTest, ExtractsTheFilesItIsGivenTargetsFor) {
  ASSERT_TRUE(MakeCabinet());
  std::vector<std::wstring> seen;
  std::vector<uint32_t> sizes;
  // The callback returns the target path for each file, or an empty string to skip it.
  bool ok = IterateCabinet(W(dir_.file("t.cab")), [&](const CabinetFile& f) {
    seen.push_back(f.name);
    sizes.push_back(f.size);
    if (f.name == L"OSD401F.OSD") return std::wstring();   // skipped
    return W(dir_.file("out/")) + f.name;
  });
  ASSERT_TRUE(ok) << GetLastError();
  EXPECT_EQ(seen, (std::vector<std::wstring>{L"manifest.json", L"nimbo_theme_frame.png",
                                             L"OSD401F.OSD"}));
  // The sizes come from the cabinet's entries and match the source files: 4, 70004 and 10.
  EXPECT_EQ(sizes, (std::vector<uint32_t>{4, 70004, 10}));
  EXPECT_EQ(ReadFileBytes(dir_.file("out/manifest.json")), files_[0].second);
  EXPECT_EQ(ReadFileBytes(dir_.file("out/nimbo_theme_frame.png")), files_[1].second);
  // The skipped file is never written.
  EXPECT_FALSE(fs::exists(dir_.file("out/OSD401F.OSD")));
}

TEST_F(CabinetTest, UnreadableCabinetsAndUnwritableTargetsFail) {
  auto everything = [&](const CabinetFile& f) { return W(dir_.file("out/")) + f.name; };
  // A missing cabinet reports ENOENT.
  EXPECT_FALSE(IterateCabinet(W(dir_.file("missing.cab")), everything));
  EXPECT_EQ(GetLastError(), static_cast<unsigned long>(ENOENT));

  WriteFileBytes(dir_.file("junk.cab"), "this is not a cabinet at all");
  EXPECT_FALSE(IterateCabinet(W(dir_.file("junk.cab")), everything));
  // For content that is not a cabinet, only a non-zero error with some message is required.
  EXPECT_NE(GetLastError(), 0u);
  EXPECT_FALSE(FormatSystemMessage(GetLastError()).empty());

  ASSERT_TRUE(MakeCabinet());
  std::string whole = ReadFileBytes(dir_.file("t.cab"));
  // Only the first half of a valid cabinet's bytes, so reading fails partway through.
  WriteFileBytes(dir_.file("cut.cab"), whole.substr(0, whole.size() / 2));
  SetLastError(0);
  EXPECT_FALSE(IterateCabinet(W(dir_.file("cut.cab")), everything));
  EXPECT_NE(GetLastError(), 0u);

  SetLastError(0);
  // The cabinet is sound but the target folder does not exist, so writing fails with ENOENT.
  EXPECT_FALSE(IterateCabinet(W(dir_.file("t.cab")), [&](const CabinetFile& f) {
    return W(dir_.file("no/such/folder/")) + f.name;
  }));
  EXPECT_EQ(GetLastError(), static_cast<unsigned long>(ENOENT));
}

}  // namespace
