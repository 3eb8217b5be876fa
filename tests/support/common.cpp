// The suites' helpers that both systems share.
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "tests/test_support.h"

bool WaitFor(const std::function<bool()>& done, int seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < until) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return done();
}

void ExpectQuestion(const ModalRequest& r, const std::wstring& text, HWND owner) {
  EXPECT_EQ(r.kind, ModalKind::MessageBox);
  EXPECT_EQ(r.text, text);
  EXPECT_EQ(r.caption, L"皮肤制作工具");
  EXPECT_EQ(r.owner, owner);
  EXPECT_EQ(r.type & 0xF, MB_OKCANCEL);
}
