// Hooks that only tests call: they change limits the theme layer keeps for itself.
#pragma once

#include <cstddef>

// Smaller undo history limits (steps, bytes of file copies); (0, 0) restores the defaults.
void SetHistoryLimitsForTests(size_t steps, size_t fileBytes);
