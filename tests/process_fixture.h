// Starting programs through the program's CreateProcessW, for the system suites: the
// stand-in browser (tests/fake_browser.cpp) records its arguments in a log of the test.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/test_support.h"

namespace process_test {

class ProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log_ = dir_.file("browser.log");
    SetEnv("CORVID_FAKE_BROWSER_LOG", log_);
    UnsetEnv("CORVID_FAKE_BROWSER_HOLD_MARKER");
  }
  void TearDown() override {
    UnsetEnv("CORVID_FAKE_BROWSER_LOG");
    UnsetEnv("CORVID_FAKE_BROWSER_HOLD_MARKER");
  }
  // The arguments the fake browser recorded, once it has run.
  std::vector<std::string> Recorded() {
    EXPECT_TRUE(WaitFor([&] { return std::filesystem::exists(FsPath(log_)); }, 10)) << "the fake browser never ran";
    std::vector<std::string> lines;
    const std::string text = ReadFileBytes(log_);
    for (size_t at = 0; at < text.size();) {
      const size_t end = text.find('\n', at);
      lines.push_back(text.substr(at, end - at));
      at = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
  }
  TempDir dir_;
  std::string log_;
};

}  // namespace process_test
