// The system services as the program uses them, on both systems: command lines and
// process start, the single-instance markers, files, the named mutex, INI profiles,
// the template resource and its cabinet. What is about the Linux stand-ins themselves
// (their error numbers, descriptors, the registry file, XDG folders, gcab cabinets) is
// system_linux_test's.
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/system.h"
#include "tests/process_fixture.h"
#include "tests/support/child_process.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;
using process_test::ProcessTest;

// ---- a helper process that holds a named mutex ------------------------------------
// This test program started with CORVID_TEST_HOLD_MUTEX=<name> takes the mutex before
// main, writes "held" to the file CORVID_TEST_HOLD_READY, and waits to be killed (at
// most a minute: it never outlives a test that forgot it).
int HoldMutexWhenAsked() {
  const char* name = getenv("CORVID_TEST_HOLD_MUTEX");
  const char* ready = getenv("CORVID_TEST_HOLD_READY");
  if (!name || !ready) return 0;
  bool exists = false;
  intptr_t handle = CreateNamedMutex(std::wstring(name, name + strlen(name)), &exists);
  WriteFileBytes(ready, handle && !exists ? "held" : "failed");
  std::this_thread::sleep_for(std::chrono::seconds(60));
  std::_Exit(0);
}
const int holdMutex = HoldMutexWhenAsked();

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

TEST_F(ProcessTest, UnquotedProgramWithSpacesIsFoundAtEachSpace) {
  // "<dir>/a" is a folder and "<dir>/a b/fake" does not exist: neither is a program.
  const std::string sep = TempDir::kSeparator;
  fs::create_directories(FsPath(dir_.file("a b")));
  fs::create_directories(FsPath(dir_.file("a")));
  const std::string program = dir_.file("a b") + sep + "fake browser";
  ASSERT_TRUE(PlaceProgram(HelperBesideSuite("fake-browser"), program + kProgramSuffix));
  std::string theme = dir_.file("my theme");
  std::wstring line = W(program + " --load-extension=\"" + theme + "\" \"two words\" x");
  ASSERT_TRUE(CreateProcessW(line)) << GetLastError();
  EXPECT_EQ(Recorded(), (std::vector<std::string>{"--load-extension=" + theme, "two words", "x"}));
}

TEST_F(ProcessTest, QuotedProgramIsTakenAsItStands) {
  fs::create_directories(FsPath(dir_.file("b c")));
  const std::string program = dir_.file("b c") + TempDir::kSeparator + "browser";
  ASSERT_TRUE(PlaceProgram(HelperBesideSuite("fake-browser"), program + kProgramSuffix));
  ASSERT_TRUE(CreateProcessW(W("\"" + program + "\" http://x/?a=1&b=2")));
  EXPECT_EQ(Recorded(), (std::vector<std::string>{"http://x/?a=1&b=2"}));
}

TEST(Markers, EachSuiteHasItsOwn) {
  std::string mine = getenv("CORVID_MARKER_SCOPE") ? getenv("CORVID_MARKER_SCOPE") : "";
  ASSERT_FALSE(mine.empty());
  SetEnv("CORVID_MARKER_SCOPE", mine + "-elsewhere");
  intptr_t window = CreateMessageWindow(L"corvid_wndmanager");
  bool exists = true;
  intptr_t mutex = CreateNamedMutex(L"Corvid_theme_maker_vomtu", &exists);
  SetEnv("CORVID_MARKER_SCOPE", mine);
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
  fs::create_directories(FsPath(dir_.file("theme")));
  ASSERT_TRUE(CreateProcessW(W("\"" + HelperBesideSuite("fake-browser") + "\" --pack-extension=\"" +
                               dir_.file("theme") + "\"")));
  EXPECT_EQ(Recorded(), (std::vector<std::string>{"--pack-extension=" + dir_.file("theme")}));
  std::string crx;
  ASSERT_TRUE(WaitFor([&] {
    crx = ReadFileBytes(dir_.file("theme.crx"));
    return crx.size() > 8;
  }, 10));
  EXPECT_EQ(crx.substr(0, 8), std::string("Cr24\x03\0\0\0", 8));
}

// ---- files --------------------------------------------------------------------------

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
  EXPECT_EQ(GetLastError(), FileExistsError());
  WriteFileBytes(dir.file("copy.png"), "a much longer older content that must go away");
  ASSERT_TRUE(CopyFileW(a, b, false));
  EXPECT_EQ(ReadFileBytes(dir.file("copy.png")), payload);

  // A file copied onto itself keeps its content.
  EXPECT_TRUE(CopyFileW(a, a, false));
  EXPECT_TRUE(CopyFileW(a, W(dir.file(std::string(".") + TempDir::kSeparator + TempDir::kSeparator + "新 图.png")), false));
  EXPECT_EQ(ReadFileBytes(dir.file("新 图.png")), payload);

  EXPECT_TRUE(DeleteFileW(b));
  EXPECT_FALSE(PathFileExistsW(b));
  EXPECT_TRUE(CreateDirectoryW(W(dir.file("sub"))));
  EXPECT_TRUE(IsDirectoryW(W(dir.file("sub"))));
}

// ---- named mutex --------------------------------------------------------------------

TEST(NamedMutex, HeldByAnotherLiveProcessOnly) {
  TempDir dir;
  const std::string name = "corvid_test_mutex_" + std::to_string(std::random_device()());
  const std::wstring wname(name.begin(), name.end());
  std::string ready = dir.file("ready");
  SetEnv("CORVID_TEST_HOLD_MUTEX", name);
  SetEnv("CORVID_TEST_HOLD_READY", ready);
  ChildProcess holder(HelperBesideSuite("system_test"), {});
  UnsetEnv("CORVID_TEST_HOLD_MUTEX");
  UnsetEnv("CORVID_TEST_HOLD_READY");
  ASSERT_TRUE(holder.started());
  ASSERT_TRUE(WaitFor([&] { return ReadFileBytes(ready) == "held"; }, 10));

  bool exists = false;
  intptr_t second = CreateNamedMutex(wname, &exists);
  EXPECT_TRUE(exists);
  ReleaseNamedMutex(second);

  int status = 0;
  EXPECT_TRUE(holder.Kill(&status));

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
  EXPECT_TRUE(fs::exists(FsPath(dir.file("OSD401F.OSD"))));
}

}  // namespace
