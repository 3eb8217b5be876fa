// Packing that tells the truth: the checks before the browser starts (what its packer
// would refuse, what looks wrong, the key), and once it has started, a progress window
// that waits for it and then says what happened.
#pragma once

#include <cstdint>
#include <string>

#include "platform/system.h"
#include "platform/win.h"

// How long the progress window waits for the browser, and how often it looks.
constexpr unsigned kPackWaitMilliseconds = 120000;
constexpr unsigned kPackPollMilliseconds = 100;

// The checks of browser/checks.h on ThemeDocument and the key in one message owned by
// `packDialog`: what the packer refuses stops the pack (false); warnings, and a key
// left beside the folder by an earlier pack while the key field is empty, are a
// question. When the user takes that key, *keyPath and the key field receive it.
bool ConfirmPackChecks(HWND packDialog, std::wstring* keyPath);
// The button of that question that packs despite the warnings.
inline constexpr const wchar_t* kPackAnyway = L"仍然打包";

// What stands beside the theme folder before the browser starts, to tell afterwards
// what it made.
struct PackBefore {
  std::string crx;   // FileIdentity of <folder>.crx
  std::string pem;   // FileIdentity of <folder>.pem
};
PackBefore NotePackBefore();

// Waits for the started browser in the progress window "正在打包皮肤…" (modal over
// `packDialog`, the editor kept responsive; Cancel stops waiting, and so does the end
// of kPackWaitMilliseconds) and says what happened: the CRX's path, size and
// extension id, and a new key to keep, with "在文件夹中显示"; or why it failed. True
// when the CRX was made. Closes `process`. With `staged`, the browser packs that copy of
// the theme (app/pack_extras.h): once it has ended, its CRX and key are put beside the
// theme folder before anything is said.
bool WatchPack(HWND packDialog, WatchedProcess process, const std::wstring& keyPath, const PackBefore& before,
               const std::wstring& staged = {});

INT_PTR PackProgressProc(HWND dialog, unsigned message, WPARAM wParam, LPARAM lParam);

// A byte count with thousands separated by commas ("1,234,567").
std::wstring ThousandsOf(uintmax_t value);
