// The platform core on Windows, through the system's own calls: the durable save
// writes the same bytes as on Linux, the template cabinet unpacks through the Setup
// API, paths are drive-letter paths with backslashes, wide text is UTF-16, and the
// registry, the named mutex, processes, error texts and the profile functions are the
// system's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/settings.h"
#include "app/wizard_dialogs.h"
#include "browser/host.h"
#include "platform/paths.h"
#include "platform/safe_save.h"
#include "platform/seam.h"
#include "platform/system.h"
#include "platform/test_hooks.h"
#include "tests/save_cases.h"
#include "tests/test_support.h"
#include "tests/windows/win32_support.h"
#include "theme/document.h"
#include "theme/globals.h"

namespace {

// Each test gets a fresh temporary folder as ThemeFolder and a UTF-8 narrow code page. TearDown
// sets the code page back to 0 and clears the global document and folder, so no test inherits
// another's state.
class Win32CoreTest : public testing::Test {
 protected:
  void SetUp() override {
    ThemeFolder = folder_.wpath();
    SetNarrowCodePageForTests(CP_UTF8);
  }
  void TearDown() override {
    SetNarrowCodePageForTests(0);
    ThemeDocument = Json::Value();
    ThemeFolder.clear();
  }
  std::string Manifest() const { return ReadFileBytes(folder_.file("manifest.json")); }

  TempDir folder_;
};

TEST_F(Win32CoreTest, ASaveWritesTheBytesTheLinuxBuildWrites) {
  WriteFileBytes(folder_.file("manifest.json"), kStyledFormInput);
  std::vector<std::string> trace;
  SetFileFlushTraceForTests(&trace);
  ASSERT_TRUE(LoadDocument(ThemeFolder));
  ASSERT_TRUE(SaveDocument());
  SetFileFlushTraceForTests(nullptr);
  EXPECT_EQ(Manifest(), kStyledFormExpected);
  // Through a flushed temporary file moved over the manifest, which is left alone.
  const std::string path = WideToUtf8(JoinPath(folder_.wpath(), L"manifest.json"));
  // The trace shows the order: the temporary file is flushed before the rename over the manifest
  // path.
  EXPECT_EQ(trace, (std::vector<std::string>{"flush new " + path, "rename to " + path}));
  // A single file means no temporary file is left beside the manifest.
  EXPECT_EQ(CountFiles(folder_.wpath()), 1);
}

TEST_F(Win32CoreTest, TheTemplateManifestComesBackByteForByteInBothCodePages) {
  const std::string bytes = ReadFileBytes(SOURCE_DIR "/res/template/manifest.json");
  ASSERT_GT(bytes.size(), 1000u);
  const std::string text = bytes.substr(0, bytes.size() - 1);   // the file ends with one NUL
  // In each code page the load and save must give back the template less its trailing NUL. The
  // name's expected bytes differ because narrow strings follow the code page.
  for (unsigned cp : {CP_UTF8, CP_GBK}) {
    SetNarrowCodePageForTests(cp);
    WriteFileBytes(folder_.file("manifest.json"), bytes);
    ASSERT_TRUE(LoadDocument(ThemeFolder));
    EXPECT_EQ(ThemeDocument["name"].asString(), cp == CP_GBK ? std::string("\xD0\xC2\xC6\xA4\xB7\xF4")
                                                             : std::string("新皮肤"));
    ASSERT_TRUE(SaveDocument());
    EXPECT_EQ(Manifest(), text) << "code page " << cp;
  }
}

TEST_F(Win32CoreTest, AReadOnlyManifestIsRefusedAndKept) {
  WriteFileBytes(folder_.file("manifest.json"), kStyledFormInput);
  ASSERT_TRUE(LoadDocument(ThemeFolder));
  // 0444 makes the manifest read-only, so the replacement must fail with access denied and leave
  // the old bytes.
  ASSERT_EQ(_wchmod(JoinPath(folder_.wpath(), L"manifest.json").c_str(), 0444), 0);
  EXPECT_FALSE(ReplaceFileContents(JoinPath(folder_.wpath(), L"manifest.json"), "{}"));
  EXPECT_EQ(GetLastError(), 5u);   // ERROR_ACCESS_DENIED
  EXPECT_EQ(Manifest(), kStyledFormInput);
  // Write permission is restored so the temporary folder can be removed afterwards.
  _wchmod(JoinPath(folder_.wpath(), L"manifest.json").c_str(), 0666);
}

TEST_F(Win32CoreTest, TheTemplateCabinetUnpacksThroughTheSetupApi) {
  ModalScript script;
  ScopedModalScript guard(script);
  const std::wstring theme = JoinPath(folder_.wpath(), L"new theme");
  ASSERT_TRUE(CreateDirectoryTree(theme));
  ASSERT_TRUE(ExtractTemplate(theme, 128, L"CAB"));
  // The unpacking asks no message box, and the cabinet file itself is not left in the theme
  // folder.
  EXPECT_TRUE(script.asked.empty());
  EXPECT_FALSE(PathFileExistsW(JoinPath(theme, L"cab1.CAB")));
  EXPECT_EQ(CountFiles(theme), 122);   // OSD401F.OSD goes later, with the new-theme dialog
  const std::string bytes = ReadFileBytes(SOURCE_DIR "/res/template/manifest.json");
  EXPECT_EQ(ReadFileBytes(U(JoinPath(theme, L"manifest.json"))), bytes);
}

TEST_F(Win32CoreTest, FoldersAreDriveLetterPathsWithBackslashes) {
  EXPECT_EQ(JoinPath(L"D:\\themes", L"new theme"), L"D:\\themes\\new theme");
  EXPECT_EQ(PathFileName(L"D:\\themes\\dark"), L"dark");
  // A drive-rooted path's parent is the bare drive; a rooted path with no drive has none.
  EXPECT_EQ(ParentFolder(L"D:\\a"), L"D:");
  EXPECT_EQ(ParentFolder(L"\\a"), L"");
  // D:\a\b\c with only D:\a there creates b and c.
  const std::wstring deep = JoinPath(folder_.wpath(), L"b\\c");
  EXPECT_TRUE(CreateDirectoryTree(deep));
  EXPECT_TRUE(IsDirectoryW(deep));
  // Relative and network paths are refused.
  EXPECT_FALSE(CreateDirectoryTree(L"relative\\theme"));
  EXPECT_FALSE(CreateDirectoryTree(L"\\\\server\\share\\theme"));
}

TEST_F(Win32CoreTest, WideTextIsUtf16) {
  // U+1F600 lies beyond the Basic Multilingual Plane, so UTF-16 needs a surrogate pair for it.
  const std::wstring face = Utf8ToWide("\xF0\x9F\x98\x80");   // U+1F600
  ASSERT_EQ(face.size(), 2u);
  EXPECT_EQ(static_cast<unsigned>(face[0]), 0xD83Du);
  EXPECT_EQ(static_cast<unsigned>(face[1]), 0xDE00u);
  EXPECT_EQ(Utf16Length(face), 2u);
  EXPECT_EQ(WideToUtf8(face), "\xF0\x9F\x98\x80");
  // A buffer with room for one unit less never splits the pair.
  const std::wstring text = std::wstring(258, L'a') + face;
  // With 259 units of room, 258 'a' plus the high surrogate would fit, but that would split the
  // pair, so the prefix stops at 258. With 260 units, both halves fit.
  EXPECT_EQ(Utf16Prefix(text, 259), 258u);
  EXPECT_EQ(Utf16Prefix(text, 260), 260u);
  // Code page 936 through the system's conversion.
  SetNarrowCodePageForTests(CP_GBK);
  EXPECT_EQ(WideToNarrow(L"新皮肤"), "\xD0\xC2\xC6\xA4\xB7\xF4");
  EXPECT_EQ(NarrowToWide("\xD0\xC2\xC6\xA4\xB7\xF4"), L"新皮肤");
  // The emoji has no code page 936 form, so it becomes "?".
  EXPECT_EQ(WideToNarrow(face), "?");
}

TEST_F(Win32CoreTest, TheHostBrowserIsFoundInTheCurrentUsersRegistry) {
  const std::wstring client = L"Software\\Corvid\\Update\\Clients\\{5B0C5E3A-9D4F-4C1E-A7B2-C0A1D5E8F3B6}";
  // The key is removed first so that the lookup fails and shows exactly one message. After the two
  // values are written, the paths are built under the written install folder.
  RemoveRegistryKey(L"Software\\Corvid");
  ModalScript script;
  {
    ScopedModalScript guard(script);
    EXPECT_FALSE(LocateHostBrowser());
  }
  ASSERT_EQ(script.asked.size(), 1u);
  EXPECT_EQ(script.asked[0].text, L"未找到Corvid。请安装Corvid。");
  ASSERT_TRUE(WriteRegistryString(client, L"pv", L"156.0.8078.129"));
  ASSERT_TRUE(WriteRegistryString(L"Software\\Corvid\\Chrome", L"last_install_path", L"D:\\浏览器"));
  EXPECT_TRUE(LocateHostBrowser());
  EXPECT_EQ(BrowserExePath, L"D:\\浏览器\\Corvid\\Chrome\\Application\\Corvid.exe");
  EXPECT_EQ(SyncDbPath, L"D:\\浏览器\\Corvid\\Chrome\\User Data\\Default\\Syncnimbo.sqlite3");
  RemoveRegistryKey(L"Software\\Corvid");
}

TEST_F(Win32CoreTest, TheNamedMutexAndTheManagerWindowAreTheSystems) {
  bool exists = true;
  const intptr_t first = CreateNamedMutex(L"corvid-core-test", &exists);
  ASSERT_NE(first, 0);
  EXPECT_FALSE(exists);
  // A second create of the same name still returns a handle but reports that the mutex exists.
  const intptr_t second = CreateNamedMutex(L"corvid-core-test", &exists);
  EXPECT_TRUE(exists);
  ReleaseNamedMutex(second);
  ReleaseNamedMutex(first);
  // The message window is findable only between its creation and its destruction.
  EXPECT_FALSE(FindMessageWindow(L"corvid_wndmanager"));
  const intptr_t window = CreateMessageWindow(L"corvid_wndmanager");
  ASSERT_NE(window, 0);
  EXPECT_TRUE(FindMessageWindow(L"corvid_wndmanager"));
  DestroyMessageWindow(window);
  EXPECT_FALSE(FindMessageWindow(L"corvid_wndmanager"));
}

TEST_F(Win32CoreTest, AProgramThatIsNotThereIsTheSystemsError) {
  EXPECT_FALSE(CreateProcessW(L"\"" + JoinPath(folder_.wpath(), L"missing.exe") + L"\" --x"));
  EXPECT_EQ(GetLastError(), 2u);   // ERROR_FILE_NOT_FOUND
  EXPECT_FALSE(FormatSystemMessage(2).empty());
  // The system text is returned without a trailing newline.
  EXPECT_NE(FormatSystemMessage(2).back(), L'\n');
}

TEST_F(Win32CoreTest, SettingsGoThroughTheProfileFunctions) {
  const std::wstring ini = JoinPath(folder_.wpath(), L"corvid-theme-maker.ini");
  ASSERT_TRUE(WritePrivateProfileStringW(L"main", L"lastworkpath", L"D:\\themes\\新皮肤", ini));
  EXPECT_EQ(GetPrivateProfileStringW(L"main", L"lastworkpath", L"", ini), L"D:\\themes\\新皮肤");
  EXPECT_EQ(GetPrivateProfileStringW(L"main", L"other", L"none", ini), L"none");
  // The settings file sits beside the exe, with the same name and an .ini extension.
  EXPECT_EQ(SettingsPathFor(L"C:\\Program Files\\x.y\\corvid-theme-maker.exe"),
            L"C:\\Program Files\\x.y\\corvid-theme-maker.ini");
}

}  // namespace
