// The open-theme dialog and folders the user may not write, by Unix permissions: run
// as an ordinary user (a root test runs itself again as `nobody`), a theme whose
// manifest or folder is read-only. Linux only: Wine running as root heeds neither
// permissions nor the read-only attribute.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <QProcess>
#include <QString>
#include <gtest/gtest.h>

#include "app/startup.h"
#include "app/wizard_dialogs.h"
#include "res/ids/open_theme_ids.h"
#include "tests/wizard_fixture.h"
#include "theme/document.h"

namespace fs = std::filesystem;
using namespace wizard_test;

namespace {

// Root writes anywhere: a test about permissions runs itself again as an ordinary user.
// True when it did so (the caller returns); false as that user.
bool RanAgainAsAnOrdinaryUser(const std::string& test) {
  if (geteuid() != 0) return false;
  if (access("/usr/bin/setpriv", X_OK) != 0) {
    std::printf("running as root without setpriv: %s not run\n", test.c_str());
    return true;
  }
  QProcess child;
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start("/usr/bin/setpriv",
              {"--reuid=65534", "--regid=65534", "--clear-groups",
               QString::fromStdString(fs::read_symlink("/proc/self/exe").string()),
               QString::fromStdString("--gtest_filter=Wizard." + test)});
  EXPECT_TRUE(child.waitForFinished(120000));
  const std::string output = child.readAll().toStdString();
  EXPECT_EQ(child.exitCode(), 0) << output;
  EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
  return true;
}

TEST_F(Wizard, OpenRefusesAThemeItCouldNotSaveTo) {
  if (RanAgainAsAnOrdinaryUser("OpenRefusesAThemeItCouldNotSaveTo")) return;
  struct Case {
    const char* name;
    const char* manifest;   // nullptr: the folder holds none
    bool lockFolder;        // else the manifest is read-only
    const wchar_t* message;
  } cases[] = {
      {"manifest", kSmallManifest, false, L"无法写入"},
      // A locked folder that holds no theme, or a malformed one, says so first.
      {"no theme", nullptr, true, L"此文件夹下未找到皮肤描述文件。请重新选择。"},
      {"malformed", "{ \"name\" : ", true, L"皮肤描述文件(manifest.json)格式错误，无法打开此皮肤。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    script_.asked.clear();
    const std::string theme = dir_.file(std::string("locked ") + c.name);
    fs::create_directories(theme);
    if (c.manifest) MakeTheme(theme, c.manifest);
    if (c.lockFolder) {
      chmod(theme.c_str(), 0555);
    } else {
      chmod((ManifestIn(theme)).c_str(), 0444);
    }
    ThemeDocument = Json::Value();
    script_.Ok();
    const INT_PTR result = RunDialog(IDD_OPEN_THEME, OpenThemeDialogProc, [&](HWND dialog) {
      Type(dialog, IDC_OPEN_THEME_FOLDER, W(theme));
      Click(dialog, IDC_OPEN_THEME_OK);
      EXPECT_TRUE(IsOpen(dialog));
      PressKeyIn(dialog, IDC_OPEN_THEME_FOLDER, kKeyEscape);
    });
    chmod(theme.c_str(), 0755);
    EXPECT_EQ(result, WizardExit);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find(c.message), std::wstring::npos) << WideToUtf8(Messages()[0]);
    EXPECT_TRUE(ThemeDocument.isNull());
    if (c.manifest) {
      EXPECT_EQ(ReadFileBytes(ManifestIn(theme)), c.manifest);
    }
  }
}

// A locked folder whose manifest is writable is a theme the editor can save: the
// manifest is rewritten in place.
TEST_F(Wizard, OpenAcceptsALockedFolderWhoseManifestIsWritable) {
  if (RanAgainAsAnOrdinaryUser("OpenAcceptsALockedFolderWhoseManifestIsWritable")) return;
  const std::string theme = dir_.file("locked folder");
  MakeTheme(theme, kSmallManifest);
  chmod(theme.c_str(), 0555);
  ThemeDocument = Json::Value();
  const INT_PTR result = RunDialog(IDD_OPEN_THEME, OpenThemeDialogProc, [&](HWND dialog) {
    Type(dialog, IDC_OPEN_THEME_FOLDER, W(theme));
    Click(dialog, IDC_OPEN_THEME_OK);
  });
  EXPECT_EQ(result, WizardMain);
  EXPECT_TRUE(Messages().empty());
  ThemeDocument["name"] = "saved in place";
  EXPECT_TRUE(SaveDocument());
  chmod(theme.c_str(), 0755);
  EXPECT_NE(ReadFileBytes(ManifestIn(theme)).find("saved in place"), std::string::npos);
  EXPECT_EQ(FilesIn(theme), (std::set<std::string>{"manifest.json"}));
}

}  // namespace
