// The non-windowing system services: command lines and process start, files, the
// registry file, the named mutex, message-only windows, INI profiles, cabinets.
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <QString>
#include <gtest/gtest.h>

#include "platform/system.h"
#include "platform/test_hooks.h"
#include "tests/test_support.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string SystemText(int code) { return QString::fromLocal8Bit(strerror(code)).toStdString(); }

// ---- a helper process that holds a named mutex ------------------------------------
// This test program started with CORVID_TEST_HOLD_MUTEX=<name> takes the mutex before
// main, creates the file CORVID_TEST_HOLD_READY, and waits to be killed.
int HoldMutexWhenAsked() {
  const char* name = getenv("CORVID_TEST_HOLD_MUTEX");
  const char* ready = getenv("CORVID_TEST_HOLD_READY");
  if (!name || !ready) return 0;
  bool exists = false;
  intptr_t handle = CreateNamedMutex(std::wstring(name, name + strlen(name)), &exists);
  std::ofstream(ready) << (handle && !exists ? "held" : "failed");
  alarm(60);  // never outlives a test that forgot it
  for (;;) pause();
}
const int holdMutex = HoldMutexWhenAsked();

pid_t StartMutexHolder(const std::string& name, const std::string& ready) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.push_back(*e);
  env.push_back("CORVID_TEST_HOLD_MUTEX=" + name);
  env.push_back("CORVID_TEST_HOLD_READY=" + ready);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  char self[] = "/proc/self/exe";
  char* argv[] = {self, nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, self, nullptr, nullptr, argv, envp.data()) != 0) return 0;
  return pid;
}

// ---- command lines ------------------------------------------------------------------

TEST(SplitCommandLine, FollowsTheCRuntimeRules) {
  struct Case {
    std::wstring line;
    std::vector<std::wstring> args;
  };
  const Case cases[] = {
      {L"prog a b", {L"prog", L"a", L"b"}},
      {L"prog   a\t\tb  ", {L"prog", L"a", L"b"}},
      {L"\"C:\\Program Files\\x.exe\" --a", {L"C:\\Program Files\\x.exe", L"--a"}},
      // backslashes in the program name are plain, even before a quote
      {L"\"C:\\dir\\\" x", {L"C:\\dir\\", L"x"}},
      {L"p \"a b\" c", {L"p", L"a b", L"c"}},
      {L"p --load-extension=\"/t/my theme\"", {L"p", L"--load-extension=/t/my theme"}},
      {L"p \"\" x", {L"p", L"", L"x"}},
      {L"p \"\"", {L"p", L""}},
      {L"p a\\\\b", {L"p", L"a\\\\b"}},              // no quote after: as they stand
      {L"p a\\\"b", {L"p", L"a\"b"}},                // 1 backslash + quote: literal quote
      {L"p a\\\\\"b c\"", {L"p", L"a\\b c"}},        // 2 backslashes + quote: \ and toggle
      {L"p a\\\\\\\"b", {L"p", L"a\\\"b"}},          // 3 backslashes + quote: \"
      {L"p \"a\\\\\"", {L"p", L"a\\"}},              // quoted, ends in an escaped backslash
      {L"p \"a\"\"b\"", {L"p", L"a\"b"}},            // "" inside quotes: a quote
      {L"p \"a b", {L"p", L"a b"}},                  // unclosed quote runs to the end
      {L"p a\"b c\"d", {L"p", L"ab cd"}},
      {L"\"a b\"c d", {L"a bc", L"d"}},
      {L"新 \"皮 肤\"", {L"新", L"皮 肤"}},
      {L"", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SplitCommandLine(c.line), c.args) << U(c.line);
  }
}

// ---- process start ------------------------------------------------------------------

class ProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log_ = dir_.file("browser.log");
    setenv("CORVID_FAKE_BROWSER_LOG", log_.c_str(), 1);
    unsetenv("CORVID_FAKE_BROWSER_HOLD_MARKER");
  }
  void TearDown() override {
    unsetenv("CORVID_FAKE_BROWSER_LOG");
    unsetenv("CORVID_FAKE_BROWSER_HOLD_MARKER");
  }
  // The arguments the fake browser recorded, once it has run.
  std::vector<std::string> Recorded() {
    EXPECT_TRUE(WaitFor([&] { return fs::exists(log_); }, 10)) << "the fake browser never ran";
    std::vector<std::string> lines;
    std::ifstream in(log_);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  TempDir dir_;
  std::string log_;
};

TEST_F(ProcessTest, UnquotedProgramWithSpacesIsFoundAtEachSpace) {
  // "<dir>/a" is a folder and "<dir>/a b/fake" does not exist: neither is a program.
  fs::create_directories(dir_.file("a b"));
  fs::create_directories(dir_.file("a"));
  fs::create_symlink(FAKE_BROWSER_PATH, dir_.file("a b/fake browser"));
  std::string theme = dir_.file("my theme");
  std::wstring line = W(dir_.file("a b/fake browser") + " --load-extension=\"" + theme +
                        "\" \"two words\" x");
  ASSERT_TRUE(CreateProcessW(line)) << GetLastError();
  EXPECT_EQ(Recorded(), (std::vector<std::string>{"--load-extension=" + theme, "two words", "x"}));
}

TEST_F(ProcessTest, QuotedProgramIsTakenAsItStands) {
  fs::create_directories(dir_.file("b c"));
  fs::create_symlink(FAKE_BROWSER_PATH, dir_.file("b c/browser"));
  ASSERT_TRUE(CreateProcessW(W("\"" + dir_.file("b c/browser") + "\" http://x/?a=1&b=2")));
  EXPECT_EQ(Recorded(), (std::vector<std::string>{"http://x/?a=1&b=2"}));
}

TEST_F(ProcessTest, MissingOrUnrunnableProgramFailsWithItsError) {
  SetLastError(0);
  EXPECT_FALSE(CreateProcessW(W(dir_.file("no such/browser") + " --x")));
  EXPECT_EQ(GetLastError(), static_cast<unsigned long>(ENOENT));
  EXPECT_EQ(U(FormatSystemMessage(GetLastError())),
            SystemText(ENOENT));

  WriteFileBytes(dir_.file("plain"), "not a program");
  chmod(dir_.file("plain").c_str(), 0644);
  SetLastError(0);
  EXPECT_FALSE(CreateProcessW(W(dir_.file("plain"))));
  EXPECT_EQ(GetLastError(), static_cast<unsigned long>(EACCES));

  // Executable but not runnable: the error of the start itself.
  WriteFileBytes(dir_.file("broken"), "\x7f" "ELF garbage");
  chmod(dir_.file("broken").c_str(), 0755);
  SetLastError(0);
  EXPECT_FALSE(CreateProcessW(W(dir_.file("broken"))));
  EXPECT_EQ(GetLastError(), static_cast<unsigned long>(ENOEXEC));

  EXPECT_FALSE(CreateProcessW(L""));
  EXPECT_FALSE(fs::exists(log_));
}

TEST_F(ProcessTest, ChildHoldsTheManagerWindowAndInheritsNoDescriptors) {
  ASSERT_FALSE(FindMessageWindow(L"corvid_wndmanager"));
  std::string release = dir_.file("release");
  setenv("CORVID_FAKE_BROWSER_HOLD_MARKER", release.c_str(), 1);
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);  // deliberately without close-on-exec
  ASSERT_TRUE(CreateProcessW(W(FAKE_BROWSER_PATH " --hold")));
  EXPECT_TRUE(WaitFor([] { return FindMessageWindow(L"corvid_wndmanager"); }, 10));
  EXPECT_FALSE(FindMessageWindow(L"corvid_other_class"));
  // The child still runs; had it inherited the write end, the pipe would not be at
  // its end now.
  close(ends[1]);
  fcntl(ends[0], F_SETFL, O_NONBLOCK);
  char byte;
  EXPECT_EQ(read(ends[0], &byte, 1), 0);
  close(ends[0]);
  // A second window of the same class cannot be made while the child holds it.
  EXPECT_EQ(CreateMessageWindow(L"corvid_wndmanager"), 0);

  WriteFileBytes(release, "");
  EXPECT_TRUE(WaitFor([] { return !FindMessageWindow(L"corvid_wndmanager"); }, 10));
  intptr_t window = CreateMessageWindow(L"corvid_wndmanager");
  EXPECT_NE(window, 0);
  EXPECT_TRUE(FindMessageWindow(L"corvid_wndmanager"));
  DestroyMessageWindow(window);
  EXPECT_FALSE(FindMessageWindow(L"corvid_wndmanager"));
}

TEST(Markers, EachSuiteHasItsOwn) {
  std::string mine = getenv("CORVID_MARKER_SCOPE") ? getenv("CORVID_MARKER_SCOPE") : "";
  ASSERT_FALSE(mine.empty());
  setenv("CORVID_MARKER_SCOPE", (mine + "-elsewhere").c_str(), 1);
  intptr_t window = CreateMessageWindow(L"corvid_wndmanager");
  bool exists = true;
  intptr_t mutex = CreateNamedMutex(L"Corvid_theme_maker_vomtu", &exists);
  setenv("CORVID_MARKER_SCOPE", mine.c_str(), 1);
  EXPECT_NE(window, 0);
  EXPECT_FALSE(exists);
  EXPECT_FALSE(FindMessageWindow(L"corvid_wndmanager"));
  intptr_t ours = CreateNamedMutex(L"Corvid_theme_maker_vomtu", &exists);
  EXPECT_FALSE(exists);
  ReleaseNamedMutex(ours);
  DestroyMessageWindow(window);
  ReleaseNamedMutex(mutex);
}

TEST_F(ProcessTest, PackSwitchMakesACrxBesideTheFolder) {
  fs::create_directories(dir_.file("theme"));
  ASSERT_TRUE(CreateProcessW(W(FAKE_BROWSER_PATH " --pack-extension=\"" + dir_.file("theme") +
                               "\"")));
  EXPECT_EQ(Recorded(), (std::vector<std::string>{"--pack-extension=" + dir_.file("theme")}));
  std::string crx;
  ASSERT_TRUE(WaitFor([&] {
    crx = ReadFileBytes(dir_.file("theme.crx"));
    return crx.size() > 8;
  }, 10));
  EXPECT_EQ(crx.substr(0, 8), std::string("Cr24\x03\0\0\0", 8));
}

// ---- errors and files ---------------------------------------------------------------

TEST(Files, FailuresKeepTheSystemError) {
  TempDir dir;
  std::string bytes = "x";
  EXPECT_FALSE(ReadWholeFile(W(dir.file("missing")), &bytes));
  EXPECT_EQ(GetLastError(), static_cast<unsigned long>(ENOENT));
  EXPECT_TRUE(bytes.empty());
  EXPECT_FALSE(DeleteFileW(W(dir.file("missing"))));
  EXPECT_EQ(GetLastError(), static_cast<unsigned long>(ENOENT));
  EXPECT_FALSE(CreateDirectoryW(dir.wpath()));
  EXPECT_EQ(GetLastError(), static_cast<unsigned long>(EEXIST));
  EXPECT_FALSE(WriteWholeFile(W(dir.file("no/such/file")), "x"));
  EXPECT_EQ(GetLastError(), static_cast<unsigned long>(ENOENT));
  EXPECT_FALSE(CopyFileW(W(dir.file("missing")), W(dir.file("copy")), false));
  EXPECT_EQ(GetLastError(), static_cast<unsigned long>(ENOENT));
  EXPECT_EQ(FormatSystemMessage(0).find(L'\n'), std::wstring::npos);
  EXPECT_FALSE(FormatSystemMessage(EACCES).empty());
}

TEST(Files, ReadWriteCopyDelete) {
  TempDir dir;
  // Bytes with a NUL inside, taken at the literal's own length.
  static const char kPayload[] = "PNG\0\r\n\xff\xfe bytes";
  const std::string payload(kPayload, sizeof kPayload - 1);
  std::wstring a = W(dir.file("新 图.png"));
  std::wstring b = W(dir.file("copy.png"));
  ASSERT_TRUE(WriteWholeFile(a, payload));
  std::string back;
  ASSERT_TRUE(ReadWholeFile(a, &back));
  EXPECT_EQ(back, payload);
  EXPECT_TRUE(PathFileExistsW(a));
  EXPECT_FALSE(IsDirectoryW(a));
  EXPECT_TRUE(IsDirectoryW(dir.wpath()));

  ASSERT_TRUE(CopyFileW(a, b, true));
  EXPECT_EQ(ReadFileBytes(dir.file("copy.png")), payload);
  EXPECT_FALSE(CopyFileW(a, b, true));
  EXPECT_EQ(GetLastError(), static_cast<unsigned long>(EEXIST));
  WriteFileBytes(dir.file("copy.png"), "a much longer older content that must go away");
  ASSERT_TRUE(CopyFileW(a, b, false));
  EXPECT_EQ(ReadFileBytes(dir.file("copy.png")), payload);

  // A file copied onto itself keeps its content.
  EXPECT_TRUE(CopyFileW(a, a, false));
  EXPECT_TRUE(CopyFileW(a, W(dir.file(".//新 图.png")), false));
  EXPECT_EQ(ReadFileBytes(dir.file("新 图.png")), payload);

  EXPECT_TRUE(DeleteFileW(b));
  EXPECT_FALSE(PathFileExistsW(b));
  EXPECT_TRUE(CreateDirectoryW(W(dir.file("sub"))));
  EXPECT_TRUE(IsDirectoryW(W(dir.file("sub"))));
}

TEST(Folders, ModuleFileAndLocalData) {
  std::wstring self = GetModuleFileNameW();
  EXPECT_EQ(self.substr(self.rfind(L'/') + 1), L"system_test");
  EXPECT_TRUE(PathFileExistsW(self));

  const char* saved = getenv("XDG_DATA_HOME");
  std::string keep = saved ? saved : "";
  setenv("XDG_DATA_HOME", "/somewhere/data", 1);
  EXPECT_EQ(LocalAppDataFolder(), L"/somewhere/data");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(LocalAppDataFolder(), W(std::string(getenv("HOME")) + "/.local/share"));
  if (saved) setenv("XDG_DATA_HOME", keep.c_str(), 1);
}

// ---- registry -----------------------------------------------------------------------

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override { SetRegistryFileForTests(W(dir_.file("registry.reg"))); }
  void TearDown() override { SetRegistryFileForTests(L""); }
  void Write(const std::string& text) { WriteFileBytes(dir_.file("registry.reg"), text); }
  TempDir dir_;
};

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
  EXPECT_TRUE(RegKeyExists(L"software\\corvid\\CHROME"));
  EXPECT_TRUE(RegKeyExists(L"Software\\Corvid"));   // a parent of existing keys
  EXPECT_FALSE(RegKeyExists(L"Software\\Corv"));
  EXPECT_FALSE(RegKeyExists(L"Software\\Corvid\\Other"));   // another hive
  EXPECT_TRUE(RegValueExists(L"Software\\Corvid\\Update\\Clients\\{ID}", L"pv"));
  EXPECT_TRUE(RegValueExists(L"Software\\Corvid\\Update\\Clients\\{id}", L"PV"));
  EXPECT_FALSE(RegValueExists(L"Software\\Corvid\\Update\\Clients", L"pv"));

  std::wstring value;
  ASSERT_TRUE(RegQueryString(L"Software\\Corvid\\Chrome", L"last_install_path", &value));
  EXPECT_EQ(value, L"/home/a \"b\"\\c/新");
  ASSERT_TRUE(RegQueryString(L"Software\\Corvid\\Chrome", L"", &value));
  EXPECT_EQ(value, L"default");
  ASSERT_TRUE(RegQueryString(L"Software\\Corvid\\Chrome", L"after", &value));
  EXPECT_EQ(value, L"x");
  EXPECT_TRUE(RegValueExists(L"Software\\Corvid\\Chrome", L"count"));
  EXPECT_TRUE(RegValueExists(L"Software\\Corvid\\Chrome", L"blob"));
  EXPECT_FALSE(RegQueryString(L"Software\\Corvid\\Chrome", L"count", &value));   // not a string
  EXPECT_FALSE(RegQueryString(L"Software\\Corvid\\Chrome", L"missing", &value));

  // The file is read again on every query.
  Write("Windows Registry Editor Version 5.00\n");
  EXPECT_FALSE(RegKeyExists(L"Software\\Corvid\\Chrome"));
}

TEST_F(RegistryTest, UnusableFilesHoldNoKeys) {
  const std::string valid = kValidRegistry;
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
  Write(std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2));
  std::wstring value;
  ASSERT_TRUE(RegQueryString(L"Software\\Corvid\\Chrome", L"last_install_path", &value));
  EXPECT_EQ(value, L"D:\\新");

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

// ---- named mutex --------------------------------------------------------------------

TEST(NamedMutex, HeldByAnotherLiveProcessOnly) {
  TempDir dir;
  const std::string name = "corvid_test_mutex_" + std::to_string(getpid());
  const std::wstring wname(name.begin(), name.end());
  std::string ready = dir.file("ready");
  pid_t holder = StartMutexHolder(name, ready);
  ASSERT_GT(holder, 0);
  ASSERT_TRUE(WaitFor([&] { return ReadFileBytes(ready) == "held"; }, 10));

  bool exists = false;
  intptr_t second = CreateNamedMutex(wname, &exists);
  EXPECT_TRUE(exists);
  ReleaseNamedMutex(second);

  kill(holder, SIGKILL);
  int status = 0;
  waitpid(holder, &status, 0);

  exists = true;
  intptr_t mine = CreateNamedMutex(wname, &exists);
  EXPECT_NE(mine, 0);
  EXPECT_FALSE(exists);
  // Another name is another mutex.
  bool otherExists = true;
  intptr_t other = CreateNamedMutex(wname + L"_other", &otherExists);
  EXPECT_FALSE(otherExists);
  ReleaseNamedMutex(other);
  ReleaseNamedMutex(mine);
  exists = true;
  mine = CreateNamedMutex(wname, &exists);
  EXPECT_FALSE(exists);
  ReleaseNamedMutex(mine);
}

// ---- INI profiles -------------------------------------------------------------------

TEST(Profile, RoundTripAndDefaults) {
  TempDir dir;
  std::wstring file = W(dir.file("editor.ini"));
  EXPECT_EQ(GetPrivateProfileStringW(L"main", L"lastworkpath", L"", file), L"");
  EXPECT_EQ(GetPrivateProfileStringW(L"main", L"lastworkpath", L"dflt", file), L"dflt");

  const std::wstring values[] = {
      L"/home/me/themes/new theme",
      L"/home/我的 皮肤/a,b; c=d \"q\" \\x",
      std::wstring(259, L'长'),
      L"",
  };
  for (const std::wstring& value : values) {
    EXPECT_TRUE(WritePrivateProfileStringW(L"", L"", L"", file));   // flush request
    ASSERT_TRUE(WritePrivateProfileStringW(L"main", L"lastworkpath", value, file));
    EXPECT_EQ(GetPrivateProfileStringW(L"main", L"lastworkpath", L"dflt", file), value);
  }
  ASSERT_TRUE(WritePrivateProfileStringW(L"main", L"lastworkpath", L"/a/b", file));
  std::string text = ReadFileBytes(dir.file("editor.ini"));
  EXPECT_NE(text.find("[main]"), std::string::npos) << text;
  EXPECT_NE(text.find("lastworkpath=/a/b"), std::string::npos) << text;

  // A file written by hand reads the same way.
  WriteFileBytes(dir.file("hand.ini"), "[main]\nlastworkpath=/x/y z\n");
  EXPECT_EQ(GetPrivateProfileStringW(L"main", L"lastworkpath", L"", W(dir.file("hand.ini"))),
            L"/x/y z");
}

// ---- resources ----------------------------------------------------------------------

TEST(Resources, TemplateCabinetLoadsAndExtracts) {
  EXPECT_TRUE(LoadResourceBytes(L"CAB", 999).empty());
  EXPECT_TRUE(LoadResourceBytes(L"NOPE", 128).empty());

  std::string cabinet = LoadResourceBytes(L"CAB", 128);
  ASSERT_GT(cabinet.size(), 4u);
  EXPECT_EQ(cabinet.substr(0, 4), "MSCF");
  TempDir dir;
  WriteFileBytes(dir.file("cab1.CAB"), cabinet);
  int files = 0;
  ASSERT_TRUE(IterateCabinet(W(dir.file("cab1.CAB")), [&](const CabinetFile& f) {
    ++files;
    return W(dir.file("")) + f.name;
  }));
  EXPECT_EQ(files, 122);
  std::string manifest = ReadFileBytes(dir.file("manifest.json"));
  EXPECT_NE(manifest.find("\"nimbotheme\""), std::string::npos);
  EXPECT_TRUE(fs::exists(dir.file("OSD401F.OSD")));
}

// ---- cabinets -----------------------------------------------------------------------

class CabinetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir_.file("src"));
    fs::create_directories(dir_.file("out"));
    files_ = {{"manifest.json", std::string("{\n}\n\0", 4)},
              {"nimbo_theme_frame.png", std::string(70000, '\x89') + "tail"},
              {"OSD401F.OSD", "<SOFTPKG/>"}};
    for (auto& [name, bytes] : files_) WriteFileBytes(dir_.file("src/" + name), bytes);
  }
  bool MakeCabinet() {
    std::string command = "cd '" + dir_.file("src") + "' && gcab -c -z '" +
                          dir_.file("t.cab") + "' manifest.json nimbo_theme_frame.png OSD401F.OSD";
    return std::system(command.c_str()) == 0;
  }
  TempDir dir_;
  std::vector<std::pair<std::string, std::string>> files_;
};

TEST_F(CabinetTest, ExtractsTheFilesItIsGivenTargetsFor) {
  ASSERT_TRUE(MakeCabinet());
  std::vector<std::wstring> seen;
  std::vector<uint32_t> sizes;
  bool ok = IterateCabinet(W(dir_.file("t.cab")), [&](const CabinetFile& f) {
    seen.push_back(f.name);
    sizes.push_back(f.size);
    if (f.name == L"OSD401F.OSD") return std::wstring();   // skipped
    return W(dir_.file("out/")) + f.name;
  });
  ASSERT_TRUE(ok) << GetLastError();
  EXPECT_EQ(seen, (std::vector<std::wstring>{L"manifest.json", L"nimbo_theme_frame.png",
                                             L"OSD401F.OSD"}));
  EXPECT_EQ(sizes, (std::vector<uint32_t>{4, 70004, 10}));
  EXPECT_EQ(ReadFileBytes(dir_.file("out/manifest.json")), files_[0].second);
  EXPECT_EQ(ReadFileBytes(dir_.file("out/nimbo_theme_frame.png")), files_[1].second);
  EXPECT_FALSE(fs::exists(dir_.file("out/OSD401F.OSD")));
}

TEST_F(CabinetTest, UnreadableCabinetsAndUnwritableTargetsFail) {
  auto everything = [&](const CabinetFile& f) { return W(dir_.file("out/")) + f.name; };
  EXPECT_FALSE(IterateCabinet(W(dir_.file("missing.cab")), everything));
  EXPECT_EQ(GetLastError(), static_cast<unsigned long>(ENOENT));

  WriteFileBytes(dir_.file("junk.cab"), "this is not a cabinet at all");
  EXPECT_FALSE(IterateCabinet(W(dir_.file("junk.cab")), everything));
  EXPECT_NE(GetLastError(), 0u);
  EXPECT_FALSE(FormatSystemMessage(GetLastError()).empty());

  ASSERT_TRUE(MakeCabinet());
  std::string whole = ReadFileBytes(dir_.file("t.cab"));
  WriteFileBytes(dir_.file("cut.cab"), whole.substr(0, whole.size() / 2));
  SetLastError(0);
  EXPECT_FALSE(IterateCabinet(W(dir_.file("cut.cab")), everything));
  EXPECT_NE(GetLastError(), 0u);

  SetLastError(0);
  EXPECT_FALSE(IterateCabinet(W(dir_.file("t.cab")), [&](const CabinetFile& f) {
    return W(dir_.file("no/such/folder/")) + f.name;
  }));
  EXPECT_EQ(GetLastError(), static_cast<unsigned long>(ENOENT));
}

}  // namespace
