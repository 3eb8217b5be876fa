// The change history's command and timer ids (theme/history.h, app/history_views.cpp):
// the same on every window that takes the undo and redo keys.
#pragma once

#include <cstdint>

// The commands of the undo and redo keys, sent as WM_COMMAND.
constexpr unsigned short kUndoCommand = 40001;
constexpr unsigned short kRedoCommand = 40002;

// The pause timer of a run of keystrokes, set on the window of the field typed in.
constexpr uintptr_t kTypingPauseTimer = 10001;
