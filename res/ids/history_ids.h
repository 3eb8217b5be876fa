// The change history's command ids (theme/history.h, app/history_views.cpp): the same
// on every window that takes the undo and redo keys.
#pragma once

// The commands of the undo and redo keys, sent as WM_COMMAND.
constexpr unsigned short kUndoCommand = 40001;
constexpr unsigned short kRedoCommand = 40002;
