#include "browser/preview.h"

#include "browser/host.h"
#include "browser/launch.h"
#include "platform/system.h"
#include "theme/globals.h"
#include "theme/document.h"
#include "theme/pickers.h"

void PreviewTheme(HWND mainWindow) {
  // A browser that loaded the theme before left its cache here; the next load must
  // start from the folder's own files, so it goes whatever happens next.
  DeleteThemeFile(L"/Cached Theme.pak");

  if (!HasNameAndVersion()) {
    MessageBoxW(mainWindow, kPreviewNeedsNameAndVersion, kToolCaption, MB_OK);
    return;
  }
  if (IsBrowserRunning()) {
    MessageBoxW(mainWindow, std::wstring(kPreviewBrowserRunning) + L"\r\n" + kPreviewSignedIn,
                kToolCaption, MB_OK);
    return;
  }
  if (IsAccountSignedIn()) {
    MessageBoxW(mainWindow, kPreviewSignedIn, kToolCaption, MB_OK);
    return;
  }
  LaunchPreview();
}

bool LaunchPreview() {
  // The installation may have changed since start-up.
  if (!LocateHostBrowser()) return false;

  if (!IsQuotableOnCommandLine(ThemeFolder)) {
    MessageBoxW(nullptr, kFolderNotQuotable, kToolCaption, MB_OK);
    return false;
  }
  const std::wstring commandLine = BrowserCommandLine(L"--load-extension=" + Quoted(ThemeFolder));
  return StartBrowser(commandLine, kPreviewCommandLineBuffer, kPreviewCommandTooLong,
                      L"预览皮肤的时候，无法打开浏览器");
}
