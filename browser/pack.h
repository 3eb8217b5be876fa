// Packing: the browser started with its packing switches on the theme folder. The
// dialog that asks for name, version and key is app/pack_dialog.h.
#pragma once

#include <cstddef>
#include <string>

#include "platform/system.h"

// The command line that packs the theme folder with the browser LocateHostBrowser found
// last, with the key file when `keyPath` is not empty. The refusals told before the
// browser starts (a path the command line cannot carry, a command line too long for its
// buffer), then the command line; false when refused (the message has been shown).
bool PackCommandLine(const std::wstring& keyPath, std::wstring* commandLine);
// The same for another folder than ThemeFolder (a copy of the theme to pack).
bool PackFolderCommandLine(const std::wstring& folder, const std::wstring& keyPath, std::wstring* commandLine);

// Starts the browser with a packing command line; true when the process was started.
// With `watched`, the browser is started watched (platform/system.h) and *watched
// receives the watch, which the caller closes.
bool StartPack(const std::wstring& commandLine, WatchedProcess* watched = nullptr);

// LocateHostBrowser, PackCommandLine and StartPack: the browser found again (its
// message shown when it is gone) and started packing the theme folder.
bool LaunchPack(const std::wstring& keyPath, WatchedProcess* watched = nullptr);

// Size of the buffer the packing command line must fit in, terminator included.
constexpr size_t kPackCommandLineBuffer = 1000;
