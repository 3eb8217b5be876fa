// What the Windows suites ask of the system beyond the program's own calls and
// tests/test_support.h: keys written to the current user's registry (the program only
// reads it) and the files of a folder counted. Kept apart from <windows.h>, whose names
// the program's headers share.
#pragma once

#include <functional>
#include <string>
#include <vector>

// Keys named with their hive, as a .reg file names them ("HKEY_CURRENT_USER\\Software\\…",
// or HKEY_LOCAL_MACHINE): a key created (with the keys above it), a value's type and
// bytes written or read (false when absent), a value removed, a key removed with
// everything under it.
bool CreateRegistryKey(const std::wstring& key);
bool WriteRegistryValue(const std::wstring& key, const std::wstring& name, unsigned long type,
                        const std::string& bytes);
bool ReadRegistryValue(const std::wstring& key, const std::wstring& name, unsigned long* type, std::string* bytes);
void RemoveRegistryValue(const std::wstring& key, const std::wstring& name);
void RemoveRegistryTree(const std::wstring& key);

// Writes a string value below HKEY_CURRENT_USER (the key is created); false on failure.
bool WriteRegistryString(const std::wstring& subkey, const std::wstring& name, const std::wstring& value);
// Removes a key below HKEY_CURRENT_USER with everything under it.
void RemoveRegistryKey(const std::wstring& subkey);
// The number of plain files in a folder.
int CountFiles(const std::wstring& folder);

// Waiting for a dialog: WhenReady and WhenModalShown (tests/modal_driver.h).
// Keys posted to a window as a person's keyboard would send them (key down, the
// character when there is one, key up), for the dialog's own loop to take.
void PostKey(void* window, unsigned virtualKey);
// Holds keys down (VK_CONTROL, VK_SHIFT, VK_MENU) in this thread's keyboard state,
// as the keys posted meanwhile find them; ReleaseKeys lets them go.
void HoldKeys(const std::vector<unsigned>& keys);
void ReleaseKeys(const std::vector<unsigned>& keys);
// The system dialog (class "#32770") of this thread that is up and takes input, the
// innermost when several are; nullptr when none.
void* ActiveSystemDialog();
// The window that owns `window` (a dialog's owner), nullptr when none.
void* OwnerOf(void* window);
// The system's text for an error code (FormatMessageW), its line end cut.
std::wstring SystemMessage(unsigned long code);
