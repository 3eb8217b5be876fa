// The settings file: an INI file beside the executable with the executable's name and
// the extension "ini", section "main"; where the executable's folder is not writable
// (an installed program), the file of that name in the user's config folder
// ($XDG_CONFIG_HOME/corvid-theme-maker). Reading and writing use the same file. It remembers one thing, "lastworkpath", the last
// theme folder the user worked in.
#pragma once

#include <string>

// The settings file's path, derived afresh on every call; empty when there is none
// (an executable path too long for the 260-unit buffer, or no room left for ".ini").
// Beside the executable when its folder is writable, else in the config folder.
std::wstring SettingsFilePath();
// The settings file that belongs to an executable at `exePath`: the extension of its
// file name replaced by ".ini", or ".ini" appended when the name has none. Empty when
// either path does not fit the 260-unit buffer.
std::wstring SettingsPathFor(const std::wstring& exePath);

// Reads `key` of section "main" (at most 259 characters). True only when at least one
// character was read: an absent key and an empty value both count as not found.
bool ReadSetting(const std::wstring& key, std::wstring* out);

// Writes "main" / "lastworkpath" = `value` after flushing the cached copy of the file.
// Failures are silent; the result tells whether the write went through.
bool WriteLastWorkPath(const std::wstring& value);
// The same for another key of section "main" (the live preview's "livepreview").
bool WriteSetting(const std::wstring& key, const std::wstring& value);
