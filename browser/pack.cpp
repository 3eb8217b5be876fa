/*
 * Builds the packing command line for a folder and an optional key, refusing what it cannot carry,
 * then starts the browser with it; LaunchPack chains locating, building and starting, and stops at
 * the first that fails.
 */
#include "browser/pack.h"

#include "browser/host.h"
#include "browser/launch.h"
#include "platform/system.h"
#include "theme/globals.h"

bool PackCommandLine(const std::wstring& keyPath, std::wstring* commandLine) {
  return PackFolderCommandLine(ThemeFolder, keyPath, commandLine);
}

bool PackFolderCommandLine(const std::wstring& folder, const std::wstring& keyPath, std::wstring* commandLine) {
  if (!IsQuotableOnCommandLine(folder)) {
    MessageBoxW(nullptr, kFolderNotQuotable, kToolCaption, MB_OK);
    return false;
  }
  // An empty key path is not checked and adds no key switch to the command line.
  if (!keyPath.empty() && !IsQuotableOnCommandLine(keyPath)) {
    MessageBoxW(nullptr, kKeyNotQuotable, kToolCaption, MB_OK);
    return false;
  }
  *commandLine = BrowserCommandLine(L"--pack-extension=" + Quoted(folder));
  if (!keyPath.empty()) *commandLine += L" --pack-extension-key=" + Quoted(keyPath);
  // Checked here as well as in StartBrowser, so the refusal comes before any process is attempted.
  if (Utf16Length(*commandLine) >= kPackCommandLineBuffer) {
    MessageBoxW(nullptr, kPackCommandTooLong, kToolCaption, MB_OK);
    return false;
  }
  return true;
}

bool StartPack(const std::wstring& commandLine, WatchedProcess* watched) {
  return StartBrowser(commandLine, kPackCommandLineBuffer, kPackCommandTooLong, L"打包皮肤的时候，无法打开浏览器",
                      watched);
}

bool LaunchPack(const std::wstring& keyPath, WatchedProcess* watched) {
  std::wstring commandLine;
  // Each step runs only when the one before succeeded, so a missing browser shows its own message
  // and no command line is built.
  return LocateHostBrowser() && PackCommandLine(keyPath, &commandLine) && StartPack(commandLine, watched);
}
