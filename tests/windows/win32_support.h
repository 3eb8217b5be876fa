// What the Windows suites ask of the system beyond the program's own calls and
// tests/test_support.h: keys written to the current user's registry (the program only
// reads it) and the files of a folder counted. Kept apart from <windows.h>, whose names
// the program's headers share.
#pragma once

#include <string>

// Writes a string value below HKEY_CURRENT_USER (the key is created); false on failure.
bool WriteRegistryString(const std::wstring& subkey, const std::wstring& name, const std::wstring& value);
// Removes a key below HKEY_CURRENT_USER with everything under it.
void RemoveRegistryKey(const std::wstring& subkey);
// The number of plain files in a folder.
int CountFiles(const std::wstring& folder);
