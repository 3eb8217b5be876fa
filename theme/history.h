// The theme's change history, for the life of the main window: undo and redo of every
// change to ThemeDocument that reaches SaveDocument, and of the image files that a
// change copied into the theme folder.
//
// How it hears changes: it listens to the document's observers (document_events.h).
// Each save is compared with the document as the history last knew it, and what
// differs becomes part of a step as (path of the value, old value or absent, new value
// or absent). An image file that is about to be replaced inside a change scope is read
// first, so that undo can put its bytes back (or remove a file that the change
// created). The history lives in memory and ends with the main window; the main
// window's history is also kept across closing (below).
//
// The manifest's bytes: undoing every step gives back manifest.json as it was opened,
// byte for byte (its own layout, a NUL after the text), and redoing them the file as it
// was before. Each step knows whether the opened file's own bytes lay on either side of
// it; a move through it writes those bytes there, and the document in the editor's
// layout anywhere else. A save that changes no value but puts the editor's layout in
// place of the opened bytes (a value chosen again) is therefore a step of its own; it
// leaves the steps to redo as they are, since it changes no value they start from.
//
// What makes a step: the views open a ChangeScope around each user action. An action
// (a click on a button, a check box, a list, a link) is one step. Keystrokes in one
// edit field are one step until the focus leaves the field (EndTypingGroupOf), another
// field changes, or the typing pauses: a keystroke merges into the open step when it
// comes from the same field (window and control) less than kTypingPauseMilliseconds
// after the step's latest one, decided from the step and the history's clock (a test
// sets its own, theme/test_hooks.h). A change outside any scope is a step of its own.
//
// Memory: at most kHistoryStepLimit steps and kHistoryFileByteLimit bytes of kept file
// contents; the oldest steps go first.
//
// Kept across closing (HistoryKeeping::kKeptOnDisk): one file per theme folder in the
// user's state folder, "history" beside the in-place backups (platform/safe_save.h),
// named by a hash of the folder's path (KeptHistoryPath). It holds the folder, the
// manifest's bytes as the history last wrote them (its last state), the opened file's
// own bytes, and every step to undo and to redo, under the same limits. Each change
// hands the whole history to a writer thread that writes the file as every file is
// written (a flushed temporary file that takes its place), so that a keystroke only
// turns its own step into text and never waits for the disk; a write not yet begun
// gives way to the next, writes come at most every two seconds while changes keep
// coming, and the end of the history writes at once and waits for it. The next
// start on the folder takes the steps back when manifest.json holds that last state
// byte for byte; otherwise the file is removed and TakeHistoryNote gives
// kHistoryDiscardedNote once. A file of another form or folder, or broken, is removed
// without a word. The steps taken back undo and redo as before, but show no page (the
// windows they came from are gone).
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "platform/system.h"
#include "platform/win.h"
#include "res/ids/history_ids.h"

// How the views show an undone or redone change.
struct HistoryViews {
  // Fills every open view from ThemeDocument again. The fill must store nothing (the
  // pages hold their fill guard, pages/framework.h, while they fill).
  std::function<void()> refresh;
  // Shows the place of the change: the window (page or dialog) and the control that
  // made it. Called after refresh; not called for a change made outside any scope.
  std::function<void(HWND window, int control)> reveal;
  // Tells that a file the step touched could not be given its bytes back (the failed
  // call, kCopyFailedCall of theme/theme_files.h, and its error code). Called after the
  // manifest was written and before refresh.
  std::function<void(const SystemFailure& failure)> tell;
};

enum class HistoryKeeping {
  kInMemory,     // the history ends with its window
  kKeptOnDisk,   // ... and is kept in the state folder for the next start on the folder
};

// Starts a new history of ThemeDocument as it is now (ThemeFolder's manifest.json as
// it is on disk is the opened file): empty, or the kept one of the folder (above).
// `owner` is the window whose life the history shares: once it is gone the history
// ends by itself.
void StartThemeHistory(HWND owner, HistoryViews views,
                       HistoryKeeping keeping = HistoryKeeping::kInMemory);
// Ends the history and frees what it kept; a kept history is on disk when it returns.
void EndThemeHistory();
bool ThemeHistoryActive();

// Undoes / redoes the latest step: the document is changed back (forth), written with
// SaveDocument, the files the step touched get their bytes back, and the views are
// refreshed and shown. A save that fails leaves everything as it was before the call
// (the failure is told by the save itself) and returns false; so does an empty stack.
bool UndoThemeChange();
bool RedoThemeChange();
size_t UndoStepCount();
size_t RedoStepCount();

// The commands of the undo and redo keys, kUndoCommand and kRedoCommand
// (res/ids/history_ids.h; app/history_views.h installs the keys). They reach a window's
// procedure as WM_COMMAND, which hands them to HandleHistoryCommand.
// Runs undo or redo for the two commands and returns true; false for any other command.
bool HandleHistoryCommand(unsigned command);

enum class ChangeKind {
  kTyping,   // a keystroke in an edit field: consecutive ones in one field are one step
  kAction,   // a click, a choice, a link: one step
};

// Marks the changes made while it lives as coming from `control` of `window`. Scopes
// nest; the outermost one decides.
class ChangeScope {
 public:
  ChangeScope(HWND window, int control, ChangeKind kind);
  ~ChangeScope();
  ChangeScope(const ChangeScope&) = delete;
  ChangeScope& operator=(const ChangeScope&) = delete;
};

// The pause after which keystrokes in one field start a new step.
constexpr unsigned kTypingPauseMilliseconds = 1000;
// Ends the open typing step when it is the one of `control` on `window` (its focus left).
void EndTypingGroupOf(HWND window, int control);

// The file that keeps the history of the theme folder `folder`.
std::wstring KeptHistoryPath(const std::wstring& folder);
// Removes the kept history of `folder` (a new theme made there starts with none).
void ForgetKeptHistory(const std::wstring& folder);

// What the live preview's status line says when the kept history was dropped because
// manifest.json changed elsewhere.
constexpr wchar_t kHistoryDiscardedNote[] = L"撤销记录已丢弃：manifest.json 在别处被修改";
// The note of the latest start (kHistoryDiscardedNote), once: empty after it was taken
// and when there is none.
std::wstring TakeHistoryNote();

constexpr size_t kHistoryStepLimit = 300;
constexpr size_t kHistoryFileByteLimit = size_t(64) << 20;
