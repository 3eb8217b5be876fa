// The undo history's clock held by a test (theme/test_hooks.h): it stands still while
// the object lives, and a pause in typing is a move of the clock, never a sleep.
#pragma once

#include "theme/test_hooks.h"

class HeldHistoryClock {
 public:
  HeldHistoryClock() {
    Now() = 1'000'000;
    SetHistoryClockForTests(&Read);
  }
  ~HeldHistoryClock() { SetHistoryClockForTests(nullptr); }
  HeldHistoryClock(const HeldHistoryClock&) = delete;
  HeldHistoryClock& operator=(const HeldHistoryClock&) = delete;
  void Advance(long long milliseconds) { Now() += milliseconds; }

 private:
  static long long& Now() {
    static long long now = 0;
    return now;
  }
  static long long Read() { return Now(); }
};
