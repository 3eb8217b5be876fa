// The settings file of an installed program: where the executable's folder takes no
// files, the settings live in the user's config folder under the same name (Linux
// $XDG_CONFIG_HOME/corvid-theme-maker, Windows %APPDATA%\corvid-theme-maker), and
// they are read from there too.
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "app/settings.h"
#include "platform/system.h"
#include "tests/support/child_process.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;

TEST(SettingsFile, FallsBackToTheConfigFolderWhereTheProgramsFolderIsReadOnly) {
  TempDir dir;
  const std::string sep = TempDir::kSeparator;
  const std::string programs = dir.file("bin");
  const std::string config = dir.file("config");
  ASSERT_TRUE(MakeFolder(programs));
  ScopedUserFolder configFolder(UserFolder::Config, config);
  // A copy of this suite stands in for the installed program.
  const std::string exe = programs + sep + "corvid-editor" + kProgramSuffix;
  fs::copy_file(FsPath(U(GetModuleFileNameW())), FsPath(exe));
  // A settings file left beside the program is not read once the folder takes no files.
  WriteFileBytes(programs + sep + "corvid-editor.ini", "[main]\nlastworkpath=/beside\n");
  const std::string out = dir.file("child.txt");
  WriteFileBytes(out, "");
  LetSuiteCopiesWrite(config);
  LetSuiteCopiesWrite(out);
  SetEnv("SETTINGS_CHILD_OUT", out);

  int exitCode = -1;
  std::string output;
  {
    FolderTakingNoFiles readOnly(programs);
    ASSERT_TRUE(readOnly.made()) << "this system lets the test make no folder that takes no files";
    exitCode = RunSuiteCopy(exe, "SettingsChild.DISABLED_WritesAndReadsLastWorkPath", &output);
  }
  UnsetEnv("SETTINGS_CHILD_OUT");
  EXPECT_EQ(exitCode, 0) << output;
  const std::string moved = config + sep + "corvid-theme-maker" + sep + "corvid-editor.ini";
  // What the child saw: its settings path, then what it read before and after writing.
  EXPECT_EQ(ReadFileBytes(out), moved + "\n<none>\n/home/me/新皮肤\n");
  EXPECT_EQ(GetPrivateProfileStringW(L"main", L"lastworkpath", L"", W(moved)), L"/home/me/新皮肤");
  EXPECT_EQ(ReadFileBytes(programs + sep + "corvid-editor.ini"), "[main]\nlastworkpath=/beside\n");
}

TEST(SettingsChild, DISABLED_WritesAndReadsLastWorkPath) {
  const char* out = getenv("SETTINGS_CHILD_OUT");
  ASSERT_NE(out, nullptr);
  std::wstring first, second;
  if (!ReadSetting(L"lastworkpath", &first)) first = L"<none>";
  WriteLastWorkPath(L"/home/me/新皮肤");
  if (!ReadSetting(L"lastworkpath", &second)) second = L"<none>";
  WriteFileBytes(out, U(SettingsFilePath()) + "\n" + U(first) + "\n" + U(second) + "\n");
}

}  // namespace
