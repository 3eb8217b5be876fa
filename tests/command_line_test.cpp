// The program's command line on Linux: --help and --version answer without any
// display, an unknown option is refused with the usage on stderr, a start without a
// display says how to run headless, and a missing host browser is followed by a hint
// on how to register one (the Chromium launcher). The Windows program takes no options.
#include <QProcess>
#include <gtest/gtest.h>

#include "app/command_line.h"
#include "app/startup.h"
#include "platform/seam.h"
#include "platform/system.h"
#include "platform/test_hooks.h"
#include "tests/test_support.h"

namespace {

struct ProgramRun {
  int exitCode = -1;
  std::string out, err;
};

// The real program with no display at all: no DISPLAY, WAYLAND_DISPLAY or
// QT_QPA_PLATFORM.
ProgramRun RunProgramWithoutDisplay(const QStringList& args) {
  QProcess program;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(QString::fromLatin1(name));
  program.setProcessEnvironment(env);
  program.start(QStringLiteral(CORVID_BINARY_PATH), args);
  ProgramRun run;
  if (!program.waitForFinished(30000)) {
    program.kill();
    program.waitForFinished();
    ADD_FAILURE() << "the program did not end";
    return run;
  }
  run.exitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
  run.out = program.readAllStandardOutput().toStdString();
  run.err = program.readAllStandardError().toStdString();
  return run;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(CommandLine, HelpAndVersionPrintAndEndWithoutADisplay) {
  struct Case {
    QStringList args;
    std::vector<std::string> says;
  } cases[] = {
      {{"--help"},
       {"Usage: corvid-theme-maker [--help | --version]", "theme editor for the Corvid web browser",
        "settings:  ", ".ini", "host browser registry:  ", "corvid-theme-maker/registry.reg",
        "\n  corvid-register-chromium ", "corvid-register-chromium --unregister"}},
      {{"-h"}, {"Usage: corvid-theme-maker"}},
      {{"--version"}, {"corvid-theme-maker 1.0.0\n"}},
      {{"--version", "--help"}, {"Usage: corvid-theme-maker"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    ProgramRun run = RunProgramWithoutDisplay(c.args);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    for (const std::string& part : c.says) EXPECT_TRUE(Has(run.out, part)) << run.out;
  }
  EXPECT_EQ(RunProgramWithoutDisplay({"--version"}).out, "corvid-theme-maker 1.0.0\n");
}

TEST(CommandLine, AnUnknownOptionPrintsTheUsageToStderrAndEndsWithTwo) {
  for (const QStringList& args : {QStringList{"--frobnicate"}, QStringList{"--help", "x"},
                                  QStringList{"/some/theme"}, QStringList{"-platform", "xcb"}}) {
    SCOPED_TRACE(args.join(' ').toStdString());
    ProgramRun run = RunProgramWithoutDisplay(args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(Has(run.err, "corvid-theme-maker: unknown option: ")) << run.err;
    EXPECT_TRUE(Has(run.err, "Usage: corvid-theme-maker")) << run.err;
  }
}

TEST(CommandLine, WithoutADisplayItSaysHowToRunHeadless) {
  ProgramRun run = RunProgramWithoutDisplay({});
  EXPECT_NE(run.exitCode, 0);
  EXPECT_TRUE(Has(run.err, "no display")) << run.err;
  EXPECT_TRUE(Has(run.err, "xvfb-run")) << run.err;
}

// Without a registered browser the message box stays as it was, and stderr gets one
// line naming the registration script.
TEST(CommandLine, AMissingHostBrowserIsFollowedByTheRegistrationHint) {
  TempDir dir;
  SetRegistryFileForTests(W(dir.file("no-registry.reg")));
  ModalScript script;
  script.Ok();
  testing::internal::CaptureStderr();
  {
    ScopedModalScript guard(script);
    EXPECT_EQ(RunEditor(), 0);
  }
  const std::string err = testing::internal::GetCapturedStderr();
  SetRegistryFileForTests(L"");
  ASSERT_EQ(script.asked.size(), 1u);
  EXPECT_EQ(script.asked[0].text, L"未找到Corvid。请安装Corvid。");
  EXPECT_EQ(err, RegisterHintLine());
  EXPECT_TRUE(Has(err, "run corvid-register-chromium\n")) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
}

}  // namespace
