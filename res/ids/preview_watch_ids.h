// The preview's watch (141): a hidden window of the main window that looks at the
// browser started by a preview for a few seconds (res/templates/dialog141.cpp,
// browser/preview.cpp).
#pragma once

constexpr int IDD_PREVIEW_WATCH = 141;

// Its timers: the look at the browser, and the end of the watch.
constexpr unsigned IDT_PREVIEW_POLL = 1;
constexpr unsigned IDT_PREVIEW_DEADLINE = 2;
