// Hooks that only tests call: smaller limits for the theme layer, the history's clock,
// and saves that fail.
#pragma once

#include <cstddef>

// Smaller undo history limits (steps, bytes of file copies); (0, 0) restores the defaults.
void SetHistoryLimitsForTests(size_t steps, size_t fileBytes);
// The undo history's clock, in milliseconds: it decides whether typing has paused
// (kTypingPauseMilliseconds, theme/history.h). nullptr restores the steady clock.
using HistoryClock = long long (*)();
void SetHistoryClockForTests(HistoryClock clock);
// While set, a history started as HistoryKeeping::kKeptOnDisk is kept in memory only:
// one started so takes back no file, and one started before writes none meanwhile.
void SetKeptHistoryOffForTests(bool off);
// While set, every SaveDocument finds no memory for the manifest's text.
void SetSaveOutOfMemoryForTests(bool failing);
