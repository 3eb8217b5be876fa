#include <cstdio>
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
  // CORVID_TEST_SCREEN=WIDTHxHEIGHT: one offscreen screen of that size (Qt's own is 800×800).
  int screenWidth = 0, screenHeight = 0;
  std::string screenConfig;
  if (const char* size = getenv("CORVID_TEST_SCREEN");
      size && std::sscanf(size, "%dx%d", &screenWidth, &screenHeight) == 2 && screenWidth > 0 && screenHeight > 0) {
    screenConfig = runtime + "/screen-" + std::to_string(getpid()) + ".json";
    if (FILE* file = std::fopen(screenConfig.c_str(), "w")) {
      std::fprintf(file,
                   "{\"screens\": [{\"name\": \"screen\", \"x\": 0, \"y\": 0, \"width\": %d, \"height\": %d, "
                   "\"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}\n",
                   screenWidth, screenHeight);
      std::fclose(file);
      setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screenConfig).c_str(), 1);
    }
  }
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  // Backups of in-place saves go to a state folder of the tests, not the user's.
  setenv("XDG_STATE_HOME", (runtime + "/state").c_str(), 1);
  // The suite's own single-instance mutex and browser manager window, so that suites
  // run in parallel and beside a running editor or browser.
  setenv("CORVID_MARKER_SCOPE", ("suite-" + std::to_string(getpid())).c_str(), 0);
  QApplication app(argc, argv);
  if (!screenConfig.empty()) std::remove(screenConfig.c_str());   // read as the application started
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
