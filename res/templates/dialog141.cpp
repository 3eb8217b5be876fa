#include "res/ids/preview_watch_ids.h"
#include "res/templates/templates.h"

// No controls, never shown: it holds the watch's timers.
const DialogTemplate kDialog141 = {IDD_PREVIEW_WATCH, 0, 0, L"", L"MS Shell Dlg", 8, DS_CHILD, {}};
