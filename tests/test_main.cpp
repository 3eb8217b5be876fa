#include <cstdlib>
#include <string>

#include <QApplication>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char** argv) {
  // Every suite runs headless, by hand as under ctest.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  std::string runtime = "/tmp/corvid-test-runtime-" + std::to_string(getuid());
  mkdir(runtime.c_str(), 0700);
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  // Backups of in-place saves go to a state folder of the tests, not the user's.
  setenv("XDG_STATE_HOME", (runtime + "/state").c_str(), 1);
  // The suite's own single-instance mutex and browser manager window, so that suites
  // run in parallel and beside a running editor or browser.
  setenv("CORVID_MARKER_SCOPE", ("suite-" + std::to_string(getpid())).c_str(), 0);
  QApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
