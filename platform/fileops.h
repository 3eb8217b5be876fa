// File-system questions the wizard and the pickers ask beyond system.h: what a
// shortcut points at (a symbolic link plays the shortcut) and whether the current
// user may write to a path.
#pragma once

#include <string>

// When `path` is itself a shortcut (a symbolic link), its target; a relative target
// is taken from the link's folder. One level only, as a shortcut to a shortcut shows
// the second shortcut. False when `path` is no shortcut.
bool ResolveShortcutTarget(const std::wstring& path, std::wstring* target);

// The current user may write to `path` (a file, or a folder to create files in).
bool IsPathWritable(const std::wstring& path);

// A text that changes whenever the file at `path` is replaced or rewritten (its
// device, inode, size and modification time); empty when there is no file there.
std::string FileIdentity(const std::wstring& path);
