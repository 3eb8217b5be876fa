// Hooks that only tests (and the developer tools that drive the program as a test
// does) call: scripted answers to modal requests, timers fired at will, and settings
// that a test forces. The program itself never includes this header.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/seam.h"
#include "platform/win.h"

// A scripted handler for tests: answers requests from a queue in order and logs every
// request. A request with no queued answer is logged, answered with cancel, and counted
// in `unexpected`, so a test that forgot an answer fails instead of hanging.
struct ModalScript {
  std::deque<ModalAnswer> answers;
  std::vector<ModalRequest> asked;
  int unexpected = 0;
  // Reveal requests need no answer: a file manager shows the file, unless this says
  // that none answers (then they are answered with cancel).
  bool noFileManager = false;
  // Optional: called with every request before it is answered (for checks that need
  // the dialog's state at that moment).
  std::function<void(const ModalRequest&)> onAsk;

  void Ok() { answers.push_back({IDOK, 0, {}}); }
  void Cancel() { answers.push_back({IDCANCEL, 0, {}}); }
  void Color(COLORREF c) { answers.push_back({IDOK, c, {}}); }
  void Path(const std::wstring& p) { answers.push_back({IDOK, 0, p}); }
  void Button(int id) { answers.push_back({id, 0, {}}); }
};

// Installs `script` as the handler for the lifetime of the guard; restores the old
// handler afterwards. Reveal requests are logged and need no answer.
class ScopedModalScript {
 public:
  explicit ScopedModalScript(ModalScript& script);
  ~ScopedModalScript();
  ScopedModalScript(const ScopedModalScript&) = delete;
  ScopedModalScript& operator=(const ScopedModalScript&) = delete;

 private:
  ModalHandler previous_;
};

// Test helpers for timers: fire a timer that is set on a window as if it fell due.
bool FireTimer(HWND window, UINT_PTR id);
bool IsTimerSet(HWND window, UINT_PTR id);
int TimerInterval(HWND window, UINT_PTR id);   // -1 when not set

// Test helper: the wheel setting that GetWheelScrollLines reports.
void SetWheelScrollLinesForTests(unsigned lines);

// Test helpers for dialogs: a template known only to tests (it wins over res/'s table
// with the same id), and the innermost dialog that DialogBoxParamW is running.
void RegisterDialogTemplateForTests(const DialogTemplate* dialogTemplate);
HWND CurrentModalDialog();
// The tooltip a control would show if the mouse came to rest on it now (its source run
// as a hover runs it); an empty one when it has none.
ControlToolTip ControlToolTipForTests(HWND control);

// Test helper: how many window records the platform layer holds, live or waiting to
// be freed once the destruction in progress is over (events processed).
size_t WindowRecordCountForTests();

// Test helper: the narrow code page (CP_UTF8 or CP_GBK); 0 returns to the locale's.
void SetNarrowCodePageForTests(unsigned codePage);

// Test helper: read the registry from this file; empty returns to the default.
void SetRegistryFileForTests(const std::wstring& path);

// Test helper: records the steps that put bytes on the disk ("flush new P", "rename
// to P", "flush folder F", "flush in place P", "remove B"); nullptr stops.
void SetFileFlushTraceForTests(std::vector<std::string>* trace);
