// A shortcut (.lnk file) as the shell reads it, for installer_test. Kept apart from
// <windows.h>, whose names the program's headers share.
#pragma once

#include <string>

struct Shortcut {
  std::wstring target;    // the program it starts
  std::wstring folder;    // the folder it starts the program in
  std::wstring icon;      // the file its icon comes from
  int iconIndex = -1;
};

// Loads the shortcut through the shell's own IShellLinkW; false when it cannot.
bool ReadShortcut(const std::wstring& path, Shortcut* out);
