// The one replaceable seam for everything that waits on a person: message boxes,
// the colour, open-file and folder dialogs, and the file manager's "show this file".
// A person gets Qt's dialogs; a test installs a script that answers each request
// and keeps a record of what was asked.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/win.h"

enum class ModalKind { MessageBox, ChooseColor, OpenFile, BrowseFolder, Reveal };

struct ModalRequest {
  ModalKind kind = ModalKind::MessageBox;
  HWND owner = nullptr;
  std::wstring text;           // message text
  std::wstring caption;        // message caption, or the dialog's title
  unsigned type = 0;           // message box type (MB_*)
  COLORREF color = 0;          // colour dialog: the initial colour
  std::vector<std::pair<std::wstring, std::wstring>> filter;  // open file: (description, pattern)
  std::wstring defaultExtension;  // open file
  std::wstring initialPath;    // open file: initial folder; folder: initial selection;
                               // reveal: the file to show
};

struct ModalAnswer {
  int button = IDCANCEL;       // message box: IDOK / IDCANCEL; dialogs: IDOK = confirmed
  COLORREF color = 0;          // colour dialog
  std::wstring path;           // open file / folder
};

using ModalHandler = std::function<ModalAnswer(const ModalRequest&)>;

// Replaces the handler (nullptr restores the real dialogs). Returns the old one.
ModalHandler SetModalHandler(ModalHandler handler);

// Runs one request through the current handler.
ModalAnswer RunModal(const ModalRequest& request);

// A scripted handler for tests: answers requests from a queue in order and logs every
// request. A request with no queued answer is logged, answered with cancel, and counted
// in `unexpected`, so a test that forgot an answer fails instead of hanging.
struct ModalScript {
  std::deque<ModalAnswer> answers;
  std::vector<ModalRequest> asked;
  int unexpected = 0;
  // Optional: called with every request before it is answered (for checks that need
  // the dialog's state at that moment).
  std::function<void(const ModalRequest&)> onAsk;

  void Ok() { answers.push_back({IDOK, 0, {}}); }
  void Cancel() { answers.push_back({IDCANCEL, 0, {}}); }
  void Color(COLORREF c) { answers.push_back({IDOK, c, {}}); }
  void Path(const std::wstring& p) { answers.push_back({IDOK, 0, p}); }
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

// Test helper: how many window records the platform layer holds, live or waiting to
// be freed once the destruction in progress is over (events processed).
size_t WindowRecordCountForTests();
