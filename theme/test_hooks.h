// Hooks that only tests call: smaller limits for the theme layer, and saves that fail.
#pragma once

#include <cstddef>

// Smaller undo history limits (steps, bytes of file copies); (0, 0) restores the defaults.
void SetHistoryLimitsForTests(size_t steps, size_t fileBytes);
// While set, every SaveDocument finds no memory for the manifest's text.
void SetSaveOutOfMemoryForTests(bool failing);
