// startup_win32_bench's one use of the program's headers (kept apart from <windows.h>,
// whose names they share): the key the editor reads the browser's version from.
#include <string>

#include "browser/host.h"

std::wstring BrowserClientKey() { return std::wstring(L"Software\\Corvid\\Update\\Clients\\") + kUpdateClientId; }
