// Start-up: the browser check before the single-instance guard, the guard itself,
// the start-choice dialog and its transitions, and the system-error report.
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/startup.h"
#include "browser/host.h"
#include "platform/qt_access.h"
#include "platform/seam.h"
#include "platform/system.h"
#include "platform/test_hooks.h"
#include "res/ids/new_theme_ids.h"
#include "res/ids/open_theme_ids.h"
#include "res/ids/start_ids.h"
#include "tests/modal_driver.h"
#include "tests/test_support.h"
#include "theme/globals.h"

namespace {

const std::string kClientKey = "Software\\Corvid\\Update\\Clients\\" + WideToUtf8(kUpdateClientId);

// A registry file describing the browser as installed (or only half installed).
void WriteRegistry(const TempDir& dir, bool withClient, bool withChrome) {
  std::string text = "Windows Registry Editor Version 5.00\r\n\r\n";
  if (withClient) text += "[HKEY_CURRENT_USER\\" + kClientKey + "]\r\n\"pv\"=\"1.0.0.0\"\r\n\r\n";
  if (withChrome)
    text += "[HKEY_CURRENT_USER\\Software\\Corvid\\Chrome]\r\n\"last_install_path\"=\"" + dir.path() +
            "\"\r\n\r\n";
  WriteFileBytes(dir.file("registry.reg"), text);
  SetRegistryFileForTests(Utf8ToWide(dir.file("registry.reg")));
}

// Another copy of the editor, as far as the guard can tell: a child process that
// takes the named mutex and waits to be killed.
pid_t StartOtherCopy() {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    bool existed = false;
    CreateNamedMutex(kInstanceGuardName, &existed);
    char c = existed ? 'x' : 'k';
    (void)!write(ready[1], &c, 1);
    for (;;) pause();
  }
  char c = 0;
  (void)!read(ready[0], &c, 1);
  close(ready[0]);
  close(ready[1]);
  EXPECT_EQ(c, 'k');
  return pid;
}

void KillCopy(pid_t pid) {
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

class StartupTest : public testing::Test {
 protected:
  void TearDown() override { SetRegistryFileForTests(L""); }
  TempDir dir;
  ModalScript script;
};

TEST_F(StartupTest, BrowserMessagesComeBeforeTheGuard) {
  struct Case {
    const char* name;
    bool client, chrome;
    const wchar_t* message;
  } cases[] = {
      {"no registry entry", false, false, L"未找到Corvid。请安装Corvid。"},
      {"no Chrome key", true, false, L"Corvid安装不正确，请重新安装。"},
  };
  // Another copy runs all the while: the browser message still wins.
  pid_t other = StartOtherCopy();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteRegistry(dir, c.client, c.chrome);
    ModalScript s;
    s.Ok();
    {
      ScopedModalScript guard(s);
      EXPECT_EQ(RunEditor(), 0);
    }
    ASSERT_EQ(s.asked.size(), 1u);
    EXPECT_EQ(s.asked[0].text, c.message);
    EXPECT_EQ(s.asked[0].caption, L"皮肤制作工具");
    EXPECT_EQ(s.asked[0].owner, nullptr);
  }
  KillCopy(other);
}

TEST_F(StartupTest, SecondCopyIsTurnedAwayAndAKilledCopyLeavesNoLock) {
  WriteRegistry(dir, true, true);
  pid_t other = StartOtherCopy();
  script.Ok();
  {
    ScopedModalScript guard(script);
    EXPECT_EQ(RunEditor(), 0);
  }
  ASSERT_EQ(script.asked.size(), 1u);
  EXPECT_EQ(script.asked[0].text, L"Corvid皮肤工具已经在运行");
  EXPECT_EQ(script.asked[0].caption, L"Corvid皮肤工具");
  EXPECT_EQ(script.asked[0].owner, nullptr);

  // The first copy dies without cleaning up: the next start is normal and shows
  // the start dialog, which Esc closes with exit code 0.
  KillCopy(other);
  ModalScript none;
  bool shown = false;
  WhenModalShown([&](QWidget* dialog) {
    shown = true;
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("皮肤制作工具"));
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  {
    ScopedModalScript guard(none);
    EXPECT_EQ(RunEditor(), 0);
  }
  EXPECT_TRUE(shown);
  EXPECT_TRUE(none.asked.empty());
  EXPECT_TRUE(ThemeDocument.isNull());
  // The guard was released on the way out.
  bool existed = true;
  intptr_t h = CreateNamedMutex(kInstanceGuardName, &existed);
  EXPECT_FALSE(existed);
  ReleaseNamedMutex(h);
}

// The start dialog on its own: what each way out returns.
TEST_F(StartupTest, StartDialogTransitions) {
  struct Case {
    const char* name;
    std::function<void(QWidget*)> act;
    INT_PTR expected;
  } cases[] = {
      {"Esc", [](QWidget* d) { QTest::keyClick(d, Qt::Key_Escape); }, WizardExit},
      {"close box", [](QWidget* d) { d->close(); }, WizardExit},
      {"取消", [](QWidget* d) { QTest::mouseClick(WidgetOf(GetDlgItem(HandleOf(d), IDCANCEL)), Qt::LeftButton); },
       WizardExit},
      {"下一步 as it opens",
       [](QWidget* d) { QTest::mouseClick(WidgetOf(GetDlgItem(HandleOf(d), IDC_START_NEXT)), Qt::LeftButton); },
       WizardOpen},
      {"Enter as it opens", [](QWidget* d) { PressKey(d, Qt::Key_Return); }, WizardOpen},
      {"新建全新皮肤 then 下一步",
       [](QWidget* d) {
         QTest::mouseClick(WidgetOf(GetDlgItem(HandleOf(d), IDC_START_NEW)), Qt::LeftButton);
         QTest::mouseClick(WidgetOf(GetDlgItem(HandleOf(d), IDC_START_NEXT)), Qt::LeftButton);
       },
       WizardNew},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool sawOpenChecked = false, sawNewUnchecked = false;
    WhenModalShown([&](QWidget* d) {
      // Every visit starts on "修改已有皮肤", whatever was chosen before.
      HWND h = HandleOf(d);
      sawOpenChecked = IsDlgButtonChecked(h, IDC_START_OPEN) == BST_CHECKED;
      sawNewUnchecked = IsDlgButtonChecked(h, IDC_START_NEW) == BST_UNCHECKED;
      c.act(d);
    });
    EXPECT_EQ(DialogBoxParamW(IDD_START, nullptr, StartDialogProc), c.expected);
    EXPECT_TRUE(sawOpenChecked);
    EXPECT_TRUE(sawNewUnchecked);
  }
}

TEST_F(StartupTest, TheTwoChoicesExcludeEachOther) {
  WhenModalShown([](QWidget* d) {
    HWND h = HandleOf(d);
    QTest::mouseClick(WidgetOf(GetDlgItem(h, IDC_START_NEW)), Qt::LeftButton);
    EXPECT_EQ(IsDlgButtonChecked(h, IDC_START_NEW), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(h, IDC_START_OPEN), BST_UNCHECKED);
    QTest::mouseClick(WidgetOf(GetDlgItem(h, IDC_START_OPEN)), Qt::LeftButton);
    EXPECT_EQ(IsDlgButtonChecked(h, IDC_START_NEW), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(h, IDC_START_OPEN), BST_CHECKED);
    QTest::keyClick(d, Qt::Key_Escape);
  });
  EXPECT_EQ(DialogBoxParamW(IDD_START, nullptr, StartDialogProc), WizardExit);
}

// The loop follows each dialog's result: start → open → back → start (on "修改已有皮肤"
// again) → new → cancel, which ends the wizard.
TEST_F(StartupTest, WizardLoopFollowsTheDialogsBackAndForth) {
  std::vector<QString> seen;
  auto click = [](QWidget* d, int id) { QTest::mouseClick(WidgetOf(GetDlgItem(HandleOf(d), id)), Qt::LeftButton); };
  std::function<void(QWidget*)> step4 = [&](QWidget* d) {
    seen.push_back(d->windowTitle());
    click(d, IDCANCEL);  // 取消 in the new-theme dialog
  };
  std::function<void(QWidget*)> step3 = [&](QWidget* d) {
    seen.push_back(d->windowTitle());
    EXPECT_EQ(IsDlgButtonChecked(HandleOf(d), IDC_START_OPEN), BST_CHECKED);
    WhenModalShown(step4);
    click(d, IDC_START_NEW);
    click(d, IDC_START_NEXT);
  };
  std::function<void(QWidget*)> step2 = [&](QWidget* d) {
    seen.push_back(d->windowTitle());
    WhenModalShown(step3);
    click(d, IDC_OPEN_THEME_BACK);  // 上一步
  };
  WhenModalShown([&](QWidget* d) {
    seen.push_back(d->windowTitle());
    WhenModalShown(step2);
    click(d, IDC_START_NEXT);
  });
  RunWizard(WizardStart);
  EXPECT_EQ(seen, (std::vector<QString>{QStringLiteral("皮肤制作工具"), QStringLiteral("打开皮肤"),
                                        QStringLiteral("皮肤制作工具"), QStringLiteral("新建皮肤")}));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The whole way a new user goes: start → new theme → main window → close.
TEST_F(StartupTest, FromTheStartDialogToANewThemeInTheMainWindowAndOut) {
  WriteRegistry(dir, true, true);
  const std::string parent = dir.file("themes");
  script.Path(Utf8ToWide(parent));   // the folder browser's answer
  auto click = [](QWidget* d, int id) { QTest::mouseClick(WidgetOf(GetDlgItem(HandleOf(d), id)), Qt::LeftButton); };
  QString mainCaption;
  std::function<void(QWidget*)> inMain = [&](QWidget* d) {
    mainCaption = d->windowTitle();
    QTest::keyClick(d, Qt::Key_Escape);   // name and version are there: it closes
  };
  std::function<void(QWidget*)> inNew = [&](QWidget* d) {
    EXPECT_EQ(d->windowTitle(), QStringLiteral("新建皮肤"));
    click(d, IDC_NEW_THEME_BROWSE);   // 浏览...
    WhenModalShown(inMain);
    click(d, IDC_NEW_THEME_OK);   // 确定
  };
  WhenModalShown([&](QWidget* d) {
    WhenModalShown(inNew);
    click(d, IDC_START_NEW);
    click(d, IDC_START_NEXT);
  });
  {
    ScopedModalScript guard(script);
    EXPECT_EQ(RunEditor(), 0);
  }
  EXPECT_EQ(mainCaption, QStringLiteral("new theme - Corvid皮肤制作工具"));
  EXPECT_EQ(script.unexpected, 0);
  EXPECT_FALSE(ReadFileBytes(parent + "/new theme/manifest.json").empty());
  EXPECT_TRUE(ThemeDocument.isNull());   // destroyed on the way out
  EXPECT_EQ(MainWindowHandle, nullptr);
}

TEST_F(StartupTest, ReportSystemErrorTellsTheCallTheCodeAndTheSystemText) {
  const std::wstring missing = dir.wpath() + L"/no such file";
  ASSERT_FALSE(DeleteFileW(missing));
  script.Ok();
  {
    ScopedModalScript guard(script);
    ReportSystemError(L"复制文件时遇到错误");
  }
  ASSERT_EQ(script.asked.size(), 1u);
  EXPECT_EQ(script.asked[0].text, L"复制文件时遇到错误 failed with error 2: No such file or directory");
  EXPECT_EQ(script.asked[0].caption, L"Error");
  EXPECT_EQ(script.asked[0].owner, nullptr);
  EXPECT_EQ(script.asked[0].type & MB_OKCANCEL, MB_OK);
}

// The real program started without any display tells the user how to run it.
TEST(ProgramTest, WithoutADisplayItSaysHowToRunHeadless) {
  QProcess program;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("DISPLAY"));
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  env.remove(QStringLiteral("QT_QPA_PLATFORM"));
  program.setProcessEnvironment(env);
  program.start(QStringLiteral(CORVID_BINARY_PATH), {});
  ASSERT_TRUE(program.waitForFinished(30000));
  const QString err = QString::fromUtf8(program.readAllStandardError());
  EXPECT_NE(program.exitCode(), 0);
  EXPECT_TRUE(err.contains(QStringLiteral("no display"))) << err.toStdString();
  EXPECT_TRUE(err.contains(QStringLiteral("xvfb-run"))) << err.toStdString();
}

}  // namespace
