#include "tests/modal_driver.h"

#include <memory>

#include <gtest/gtest.h>

#include "platform/test_hooks.h"
#include "tests/user_input.h"

namespace {

// The innermost modal dialog, once it is up (shown, and not ended yet).
HWND ShownModal() {
  HWND modal = CurrentModalDialog();
  return modal && IsWindowVisible(modal) ? modal : nullptr;
}

int FailuresSoFar() {
  const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
  return info ? info->result()->total_part_count() : 0;
}

// Ends the innermost modal dialog, and on the next turns of the loops that come back
// each dialog around it, so that a test that failed inside them cannot hang. (Never a
// dialog of a later test, should the last turn come only then.)
void CloseAllModals(int rounds = 20) {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  HWND modal = CurrentModalDialog();
  if (!modal || rounds <= 0) return;
  EndDialog(modal, IDCANCEL);
  WhenReady([modal] { return CurrentModalDialog() != modal; },
            [rounds, test] {
              if (testing::UnitTest::GetInstance()->current_test_info() == test) CloseAllModals(rounds - 1);
            },
            200);
}

}  // namespace

void WhenModalShown(std::function<void(HWND)> act, int maxTurns) {
  auto shared = std::make_shared<std::function<void(HWND)>>(std::move(act));
  const HWND before = ShownModal();
  auto next = [before] {
    HWND modal = ShownModal();
    return modal != before ? modal : nullptr;
  };
  WhenReady([next] { return next() != nullptr; },
            [shared, next] {
              HWND modal = next();
              if (!modal) {
                ADD_FAILURE() << "no modal dialog was shown";
                CloseAllModals();
                return;
              }
              const int failures = FailuresSoFar();
              (*shared)(modal);
              if (FailuresSoFar() > failures) CloseAllModals();   // the test has failed; don't hang in the loop
            },
            maxTurns);
}

void PressKey(HWND dialog, unsigned key) {
  ASSERT_TRUE(IsWindow(dialog)) << "no dialog to press a key in";
  HWND target = GetFocus();
  while (target && target != dialog) target = GetParent(target);
  PressKeyOn(target ? GetFocus() : dialog, key);
}
