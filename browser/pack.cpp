#include "browser/pack.h"

#include "browser/host.h"
#include "browser/launch.h"
#include "platform/system.h"
#include "theme/globals.h"

bool LaunchPack(const std::wstring& keyPath) {
  if (!LocateHostBrowser()) return false;

  if (!IsQuotableOnCommandLine(ThemeFolder)) {
    MessageBoxW(nullptr, kFolderNotQuotable, kToolCaption, MB_OK);
    return false;
  }
  if (!keyPath.empty() && !IsQuotableOnCommandLine(keyPath)) {
    MessageBoxW(nullptr, kKeyNotQuotable, kToolCaption, MB_OK);
    return false;
  }
  std::wstring commandLine = BrowserCommandLine(L"--pack-extension=" + Quoted(ThemeFolder));
  if (!keyPath.empty()) commandLine += L" --pack-extension-key=" + Quoted(keyPath);
  return StartBrowser(commandLine, kPackCommandLineBuffer, kPackCommandTooLong,
                      L"打包皮肤的时候，无法打开浏览器");
}
