// The modal driver on Windows (tests/modal_driver.h): turns of the system's dialog
// loop, counted by a thread timer.
#include <functional>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace {

struct PendingAct {
  std::function<bool()> ready;
  std::function<void()> act;
  int turnsLeft = 0;
  UINT_PTR timer = 0;
};

PendingAct& Pending() {
  static PendingAct pending;
  return pending;
}

void CALLBACK CheckPending(HWND, UINT, UINT_PTR, DWORD) {
  PendingAct& p = Pending();
  if (!p.timer) return;
  if (!p.ready() && --p.turnsLeft > 0) return;
  KillTimer(nullptr, p.timer);
  p.timer = 0;
  std::function<void()> act = std::move(p.act);
  act();
}

}  // namespace

void WhenReady(std::function<bool()> ready, std::function<void()> act, int maxTurns) {
  PendingAct& p = Pending();
  if (p.timer) KillTimer(nullptr, p.timer);
  p.ready = std::move(ready);
  p.act = std::move(act);
  p.turnsLeft = maxTurns;
  p.timer = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, CheckPending);
}
