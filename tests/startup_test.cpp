// Start-up: the browser check before the single-instance guard, the guard itself,
// the start-choice dialog and its transitions, and the system-error report. Runs on
// both systems: the dialogs are the platform layer's on Linux, the system's under Wine.
#include <chrono>
#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>

#include "app/startup.h"
#include "browser/host.h"
#include "platform/seam.h"
#include "platform/system.h"
#include "platform/test_hooks.h"
#include "res/ids/new_theme_ids.h"
#include "res/ids/open_theme_ids.h"
#include "res/ids/start_ids.h"
#include "tests/host_browser.h"
#include "tests/modal_driver.h"
#include "tests/support/child_process.h"
#include "tests/test_support.h"
#include "tests/user_input.h"
#include "theme/globals.h"

namespace {

using browser_test::ClientKey;
using browser_test::Joined;
using browser_test::RegString;

// The registry describing the browser as installed under `base` (or only half installed).
void WriteRegistry(TestRegistry& registry, const std::string& base, bool withClient, bool withChrome) {
  std::string text = "Windows Registry Editor Version 5.00\n\n";
  if (withClient) text += ClientKey() + "\"pv\"=\"1.0.0.0\"\n\n";
  if (withChrome) text += "[HKEY_CURRENT_USER\\Software\\Corvid\\Chrome]\n\"last_install_path\"=" + RegString(base) + "\n\n";
  registry.Write(text);
}

constexpr const char* kOtherCopyReady = "CORVID_STARTUP_OTHER_COPY_READY";

// Another copy of the editor, as far as the guard can tell: a copy of this suite that
// takes the named mutex (run as the disabled test below) and waits to be killed.
class OtherCopy {
 public:
  explicit OtherCopy(const TempDir& dir) : ready_(dir.file("other copy ready")) {
    SetEnv(kOtherCopyReady, ready_);
    child_ = std::make_unique<ChildProcess>(WideToUtf8(GetModuleFileNameW()),
                                            std::vector<std::string>{"--gtest_filter=OtherCopy.DISABLED_HoldsTheGuard",
                                                                     "--gtest_also_run_disabled_tests"});
    UnsetEnv(kOtherCopyReady);
    EXPECT_TRUE(child_->started());
    EXPECT_TRUE(WaitFor([&] { return !ReadFileBytes(ready_).empty(); })) << "the other copy did not start";
    EXPECT_EQ(ReadFileBytes(ready_), "took the guard");
  }
  // Kills the copy: it cleans nothing up.
  void Kill() {
    int code = 0;
    child_->Kill(&code);
  }

 private:
  std::string ready_;
  std::unique_ptr<ChildProcess> child_;
};

TEST(OtherCopy, DISABLED_HoldsTheGuard) {
  const char* ready = std::getenv(kOtherCopyReady);
  ASSERT_NE(ready, nullptr);
  bool existed = false;
  CreateNamedMutex(kInstanceGuardName, &existed);
  WriteFileBytes(ready, existed ? "found the guard taken" : "took the guard");
  for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));   // until killed
}

class StartupTest : public testing::Test {
 protected:
  TempDir dir;
  TestRegistry registry;
  ModalScript script;
};

void Click(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  ASSERT_NE(control, nullptr) << "control " << id;
  ClickControl(control);
}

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
  OtherCopy other(dir);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteRegistry(registry, dir.path(), c.client, c.chrome);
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
  other.Kill();
}

TEST_F(StartupTest, SecondCopyIsTurnedAwayAndAKilledCopyLeavesNoLock) {
  WriteRegistry(registry, dir.path(), true, true);
  OtherCopy other(dir);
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
  other.Kill();
  ModalScript none;
  bool shown = false;
  WhenModalShown([&](HWND dialog) {
    shown = true;
    EXPECT_EQ(GetWindowTextW(dialog), L"皮肤制作工具");
    PressKey(dialog, kKeyEscape);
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
    std::function<void(HWND)> act;
    INT_PTR expected;
  } cases[] = {
      {"Esc", [](HWND d) { PressKey(d, kKeyEscape); }, WizardExit},
      {"close box", [](HWND d) { ClickCloseBox(d); }, WizardExit},
      {"取消", [](HWND d) { Click(d, IDCANCEL); }, WizardExit},
      {"下一步 as it opens", [](HWND d) { Click(d, IDC_START_NEXT); }, WizardOpen},
      {"Enter as it opens", [](HWND d) { PressKey(d, kKeyEnter); }, WizardOpen},
      {"新建全新皮肤 then 下一步",
       [](HWND d) {
         Click(d, IDC_START_NEW);
         Click(d, IDC_START_NEXT);
       },
       WizardNew},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool sawOpenChecked = false, sawNewUnchecked = false;
    WhenModalShown([&](HWND d) {
      // Every visit starts on "修改已有皮肤", whatever was chosen before.
      sawOpenChecked = IsDlgButtonChecked(d, IDC_START_OPEN) == BST_CHECKED;
      sawNewUnchecked = IsDlgButtonChecked(d, IDC_START_NEW) == BST_UNCHECKED;
      c.act(d);
    });
    EXPECT_EQ(DialogBoxParamW(IDD_START, nullptr, StartDialogProc), c.expected);
    EXPECT_TRUE(sawOpenChecked);
    EXPECT_TRUE(sawNewUnchecked);
  }
}

TEST_F(StartupTest, TheTwoChoicesExcludeEachOther) {
  WhenModalShown([](HWND h) {
    Click(h, IDC_START_NEW);
    EXPECT_EQ(IsDlgButtonChecked(h, IDC_START_NEW), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(h, IDC_START_OPEN), BST_UNCHECKED);
    Click(h, IDC_START_OPEN);
    EXPECT_EQ(IsDlgButtonChecked(h, IDC_START_NEW), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(h, IDC_START_OPEN), BST_CHECKED);
    PressKey(h, kKeyEscape);
  });
  EXPECT_EQ(DialogBoxParamW(IDD_START, nullptr, StartDialogProc), WizardExit);
}

// The loop follows each dialog's result: start → open → back → start (on "修改已有皮肤"
// again) → new → cancel, which ends the wizard.
TEST_F(StartupTest, WizardLoopFollowsTheDialogsBackAndForth) {
  std::vector<std::wstring> seen;
  std::function<void(HWND)> step4 = [&](HWND d) {
    seen.push_back(GetWindowTextW(d));
    Click(d, IDCANCEL);  // 取消 in the new-theme dialog
  };
  std::function<void(HWND)> step3 = [&](HWND d) {
    seen.push_back(GetWindowTextW(d));
    EXPECT_EQ(IsDlgButtonChecked(d, IDC_START_OPEN), BST_CHECKED);
    WhenModalShown(step4);
    Click(d, IDC_START_NEW);
    Click(d, IDC_START_NEXT);
  };
  std::function<void(HWND)> step2 = [&](HWND d) {
    seen.push_back(GetWindowTextW(d));
    WhenModalShown(step3);
    Click(d, IDC_OPEN_THEME_BACK);  // 上一步
  };
  WhenModalShown([&](HWND d) {
    seen.push_back(GetWindowTextW(d));
    WhenModalShown(step2);
    Click(d, IDC_START_NEXT);
  });
  RunWizard(WizardStart);
  EXPECT_EQ(seen, (std::vector<std::wstring>{L"皮肤制作工具", L"打开皮肤", L"皮肤制作工具", L"新建皮肤"}));
  EXPECT_EQ(CurrentModalDialog(), nullptr);
}

// The whole way a new user goes: start → new theme → main window → close.
TEST_F(StartupTest, FromTheStartDialogToANewThemeInTheMainWindowAndOut) {
  WriteRegistry(registry, dir.path(), true, true);
  const std::string parent = dir.file("themes");
  script.Path(W(parent));   // the folder browser's answer
  std::wstring mainCaption;
  std::function<void(HWND)> inMain = [&](HWND d) {
    mainCaption = GetWindowTextW(d);
    PressKey(d, kKeyEscape);   // name and version are there: it closes
  };
  std::function<void(HWND)> inNew = [&](HWND d) {
    EXPECT_EQ(GetWindowTextW(d), L"新建皮肤");
    Click(d, IDC_NEW_THEME_BROWSE);   // 浏览...
    WhenModalShown(inMain);
    Click(d, IDC_NEW_THEME_OK);   // 确定
  };
  WhenModalShown([&](HWND d) {
    WhenModalShown(inNew);
    Click(d, IDC_START_NEW);
    Click(d, IDC_START_NEXT);
  });
  {
    ScopedModalScript guard(script);
    EXPECT_EQ(RunEditor(), 0);
  }
  EXPECT_EQ(mainCaption, L"new theme - Corvid皮肤制作工具");
  EXPECT_EQ(script.unexpected, 0);
  EXPECT_FALSE(ReadFileBytes(Joined(parent, {"new theme", "manifest.json"})).empty());
  EXPECT_TRUE(ThemeDocument.isNull());   // destroyed on the way out
  EXPECT_EQ(MainWindowHandle, nullptr);
}

TEST_F(StartupTest, ReportSystemErrorTellsTheCallTheCodeAndTheSystemText) {
  ASSERT_FALSE(DeleteFileW(W(dir.file("no such file"))));
  EXPECT_EQ(GetLastError(), FileMissingError());
  script.Ok();
  {
    ScopedModalScript guard(script);
    ReportSystemError(L"复制文件时遇到错误");
  }
  ASSERT_EQ(script.asked.size(), 1u);
  EXPECT_EQ(script.asked[0].text, L"复制文件时遇到错误 failed with error 2: " + SystemErrorText(FileMissingError()));
  EXPECT_EQ(script.asked[0].caption, L"Error");
  EXPECT_EQ(script.asked[0].owner, nullptr);
  EXPECT_EQ(script.asked[0].type & MB_OKCANCEL, MB_OK);
}

}  // namespace
