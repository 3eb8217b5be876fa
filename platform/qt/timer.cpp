// Window timers and the wheel setting.
#include <QApplication>
#include <QTimer>

#include "platform/seam.h"
#include "platform/test_hooks.h"
#include "platform/qt/window_internal.h"

using namespace platform_detail;

// Each id has at most one QTimer in w->timers. It is made on first use as a child of the widget,
// so it is destroyed with the widget. A later call with the same id restarts that timer with the
// new interval instead of adding a second one. Returns 0 when the handle names no live window or
// the window has no widget.
UINT_PTR SetTimer(HWND window, UINT_PTR id, unsigned milliseconds) {
  Window* w = Live(window);
  if (!w || !w->widget) return 0;
  QTimer*& timer = w->timers[id];
  if (!timer) {
    timer = new QTimer(w->widget);
    // Each timeout sends WM_TIMER with the id as wParam; Deliver drops it unless the record is a
    // live dialog with a procedure.
    QObject::connect(timer, &QTimer::timeout, timer, [w, id] { Deliver(w, WM_TIMER, id, 0); });
  }
  // An interval below 10 ms is raised to 10: 0 becomes 10, and 250 stays 250.
  timer->start(static_cast<int>(std::max(milliseconds, 10u)));   // as USER_TIMER_MINIMUM
  return id ? id : 1;
}

bool KillTimer(HWND window, UINT_PTR id) {
  Window* w = Live(window);
  if (!w) return false;
  auto it = w->timers.find(id);
  // Returns false for an unknown id or a stopped timer, so a second KillTimer for the same id
  // returns false.
  if (it == w->timers.end() || !it->second || !it->second->isActive()) return false;
  it->second->stop();   // kept for reuse: it may be the one whose timeout is running
  return true;
}

bool IsTimerSet(HWND window, UINT_PTR id) {
  Window* w = Live(window);
  if (!w) return false;
  auto it = w->timers.find(id);
  return it != w->timers.end() && it->second && it->second->isActive();
}

int TimerInterval(HWND window, UINT_PTR id) {
  if (!IsTimerSet(window, id)) return -1;
  return Live(window)->timers[id]->interval();
}

// Sends WM_TIMER at once, and only for a running timer; the timer's own schedule is not touched.
bool FireTimer(HWND window, UINT_PTR id) {
  if (!IsTimerSet(window, id)) return false;
  Deliver(Live(window), WM_TIMER, id, 0);
  return true;
}

namespace {
bool wheelOverridden = false;
unsigned wheelLines = 3;
}  // namespace

void SetWheelScrollLinesForTests(unsigned lines) {
  wheelOverridden = true;
  wheelLines = lines;
}

// The test value, once set, wins for the rest of the process. A negative Qt setting is reported as
// 0xFFFFFFFF.
unsigned GetWheelScrollLines() {
  if (wheelOverridden) return wheelLines;
  int lines = QApplication::wheelScrollLines();
  return lines < 0 ? 0xFFFFFFFFu : static_cast<unsigned>(lines);
}
