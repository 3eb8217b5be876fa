// The settings file of an installed program: where the executable's folder is not
// writable, the settings live in the user's config folder under the same name, and
// they are read from there too.
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include <QProcess>
#include <gtest/gtest.h>

#include "app/settings.h"
#include "platform/system.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

// Runs a copy of this suite at `exe` (as `nobody` when we are root, whom the folder
// keeps out as it keeps out everybody but root) on one of the child tests below.
QProcess::ProcessError RunChild(const std::string& exe, const std::string& config, const std::string& out,
                                int* exitCode, std::string* output) {
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("XDG_CONFIG_HOME", QString::fromStdString(config));
  env.insert("SETTINGS_CHILD_OUT", QString::fromStdString(out));
  child.setProcessEnvironment(env);
  if (geteuid() == 0) {
    child.setChildProcessModifier([] {
      if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(99);
    });
  }
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QString::fromStdString(exe),
              {"--gtest_filter=SettingsChild.DISABLED_WritesAndReadsLastWorkPath", "--gtest_also_run_disabled_tests"});
  if (!child.waitForFinished(60000)) child.kill();
  child.waitForFinished();
  *exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
  *output = child.readAll().toStdString();
  return child.error();
}

TEST(SettingsFile, FallsBackToTheConfigFolderWhereTheProgramsFolderIsReadOnly) {
  TempDir dir;
  const std::string programs = dir.file("bin");
  const std::string config = dir.file("config");
  fs::create_directories(programs);
  fs::create_directories(config);
  const std::string exe = programs + "/corvid-editor";
  fs::copy_file("/proc/self/exe", exe);
  // A settings file left beside the program is not read once the folder is read-only.
  WriteFileBytes(programs + "/corvid-editor.ini", "[main]\nlastworkpath=/beside\n");
  chmod(dir.path().c_str(), 0755);
  chmod(programs.c_str(), 0555);
  chmod(config.c_str(), 0777);
  const std::string out = dir.file("child.txt");
  WriteFileBytes(out, "");
  chmod(out.c_str(), 0666);

  int exitCode = -1;
  std::string output;
  RunChild(exe, config, out, &exitCode, &output);
  chmod(programs.c_str(), 0755);
  EXPECT_EQ(exitCode, 0) << output;
  const std::string moved = config + "/corvid-theme-maker/corvid-editor.ini";
  // What the child saw: its settings path, then what it read before and after writing.
  EXPECT_EQ(ReadFileBytes(out), moved + "\n<none>\n/home/me/新皮肤\n");
  EXPECT_EQ(ReadFileBytes(moved), "[main]\nlastworkpath=/home/me/新皮肤\n");
  EXPECT_EQ(ReadFileBytes(programs + "/corvid-editor.ini"), "[main]\nlastworkpath=/beside\n");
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
