// The suites' main on Windows: the suite's own single-instance mutex and browser
// manager window (CORVID_MARKER_SCOPE), so that suites run side by side.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>
#include <process.h>

int main(int argc, char** argv) {
  if (!std::getenv("CORVID_MARKER_SCOPE"))
    _putenv_s("CORVID_MARKER_SCOPE", ("suite-" + std::to_string(_getpid())).c_str());
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
