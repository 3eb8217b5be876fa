/*
 * Passes the preview window's timer calls and its history-note request on, unchanged, to the
 * platform's SetTimer and KillTimer and the history's TakeHistoryNote.
 */
#include "livepreview/win32/program_calls.h"

#include "platform/win.h"
#include "theme/history.h"

void StartPreviewTimer(WindowHandle* window, unsigned id, unsigned milliseconds) { SetTimer(window, id, milliseconds); }
void StopPreviewTimer(WindowHandle* window, unsigned id) { KillTimer(window, id); }

std::wstring TakePreviewHistoryNote() { return TakeHistoryNote(); }
