// Another program driven from outside as a person's hands would drive it, for
// exe_driver_test: the program started as a process of its own, its windows found by
// polling the window list, its controls reached by their ids and driven with the
// system's own messages (BM_CLICK, WM_SETTEXT, keys and mouse clicks), their texts
// read back with WM_GETTEXT. Windows are plain pointers here: this header is kept
// apart from <windows.h>, whose names the program's headers share.
#pragma once

#include <string>
#include <vector>

// How often a wait polls (25 ms apart) before it gives up: 15 seconds.
inline constexpr int kDriverTries = 600;

class DrivenProgram {
 public:
  // Starts `exe` (a UTF-8 path) with `arguments` appended to its quoted path.
  explicit DrivenProgram(const std::string& exe, const std::string& arguments = "");
  // Ends the program when it still runs (a test that failed half-way).
  ~DrivenProgram();
  DrivenProgram(const DrivenProgram&) = delete;
  DrivenProgram& operator=(const DrivenProgram&) = delete;

  bool started() const;
  // Waits for the program's end; true with its exit code when it ended in time.
  bool Ended(int* exitCode, int tries = kDriverTries);
  // The program's visible top-level window of the class "#32770" with this caption
  // (and, when `withControl` is not 0, a child control of that id), polled for;
  // nullptr when none appeared in time. Another process's windows of the same
  // caption are passed over.
  void* WaitForDialog(const std::wstring& caption, int withControl = 0, int tries = kDriverTries) const;
  // The same, looked for once.
  void* FindDialog(const std::wstring& caption, int withControl = 0) const;
  // The captions of the program's visible top-level windows now (for failure messages).
  std::vector<std::wstring> Captions() const;

 private:
  struct System;
  System* system_;
};

// A control of a dialog by its id, at any depth (a page's control sits in a child
// dialog of the main window); nullptr when none.
void* ControlOf(void* dialog, int id);
// A control's text read with WM_GETTEXT, as another process must.
std::wstring TextOf(void* window);
// Sets a control's text with WM_SETTEXT; returns once the program has handled it
// (and what that set off, such as a save).
void SetTextOf(void* window, const std::wstring& text);
// Posts BM_CLICK to a button: the click takes its course in the program's own
// loop, so a click that opens a modal dialog does not hold the driver up.
void PressButton(void* button);
// Posts a left click at a point of a window's client area (a SysLink's link).
void ClickAt(void* window, int x, int y);
// Presses keys through the system's input, as a keyboard would, into the window
// that has the keyboard focus: `modifiers` held (virtual keys such as VK_CONTROL,
// 0x11) while `key` goes down and up.
void PressKeys(const std::vector<unsigned>& modifiers, unsigned key);
// Brings a window to the front so that keys reach it.
void BringToFront(void* window);
// Whether the window is still there.
bool WindowExists(void* window);
// Posts WM_CLOSE, as the close box does.
void CloseWindowOf(void* window);
// Sleeps one polling interval.
void PollPause();
