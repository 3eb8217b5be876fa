#include "browser/preview.h"

#include <vector>

#include "browser/checks.h"
#include "browser/host.h"
#include "browser/launch.h"
#include "platform/paths.h"
#include "platform/system.h"
#include "theme/globals.h"
#include "theme/document.h"
#include "res/ids/preview_watch_ids.h"
#include "theme/theme_files.h"

HWND PreviewWatchWindow = nullptr;

namespace {

// The browser PreviewWatchWindow watches.
WatchedProcess PreviewBrowser = 0;

void EndPreviewWatch() {
  if (!PreviewWatchWindow) return;
  HWND window = PreviewWatchWindow;
  PreviewWatchWindow = nullptr;
  KillTimer(window, IDT_PREVIEW_POLL);
  KillTimer(window, IDT_PREVIEW_DEADLINE);
  CloseWatchedProcess(PreviewBrowser);
  PreviewBrowser = 0;
  DestroyWindow(window);
}

INT_PTR PreviewWatchProc(HWND dialog, unsigned message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    SetTimer(dialog, IDT_PREVIEW_POLL, kPreviewPollMilliseconds);
    SetTimer(dialog, IDT_PREVIEW_DEADLINE, kPreviewWatchMilliseconds);
    return 1;
  }
  if (message != WM_TIMER || dialog != PreviewWatchWindow) return 0;
  int status = 0;
  if (wParam == IDT_PREVIEW_POLL && !HasProcessEnded(PreviewBrowser, &status)) return 1;
  // Ended (or watched long enough: a browser that runs on shows the theme).
  const bool failed = wParam == IDT_PREVIEW_POLL && status != 0;
  const std::wstring text = failed ? kPreviewBrowserFailed + BrowserEndText(PreviewBrowser, status) : L"";
  HWND owner = GetParent(dialog);
  EndPreviewWatch();
  if (failed) MessageBoxW(owner, text, kToolCaption, MB_OK);
  return 1;
}

// Watches the browser a preview started for its first seconds.
void WatchPreview(HWND mainWindow, WatchedProcess browser) {
  EndPreviewWatch();
  PreviewBrowser = browser;
  PreviewWatchWindow = CreateDialogParamW(IDD_PREVIEW_WATCH, mainWindow, PreviewWatchProc);
  if (!PreviewWatchWindow) {
    CloseWatchedProcess(browser);
    PreviewBrowser = 0;
  }
}

}  // namespace

void PreviewTheme(HWND mainWindow) {
  // A browser that loaded the theme before left its cache here; the next load must
  // start from the folder's own files, so it goes whatever happens next.
  DeleteThemeFile(JoinPath(L"", L"Cached Theme.pak"));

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
  // What the browser's loader would stumble over, said before it starts.
  const std::vector<ThemeProblem> problems = CheckTheme(ThemeDocument, ThemeFolder);
  if (!problems.empty() &&
      MessageBoxW(mainWindow,
                  std::wstring(AnyRefused(problems) ? L"浏览器会拒绝载入这个皮肤：" : L"预览前发现以下问题：") +
                      L"\r\n\r\n" + ProblemLines(problems) + L"\r\n\r\n仍要预览吗？",
                  kToolCaption, MB_OKCANCEL) != IDOK)
    return;
  WatchedProcess browser = 0;
  if (LaunchPreview(&browser)) WatchPreview(mainWindow, browser);
}

bool LaunchPreview(WatchedProcess* watched) {
  // The installation may have changed since start-up.
  if (!LocateHostBrowser()) return false;

  if (!IsQuotableOnCommandLine(ThemeFolder)) {
    MessageBoxW(nullptr, kFolderNotQuotable, kToolCaption, MB_OK);
    return false;
  }
  const std::wstring commandLine = BrowserCommandLine(L"--load-extension=" + Quoted(ThemeFolder));
  return StartBrowser(commandLine, kPreviewCommandLineBuffer, kPreviewCommandTooLong,
                      L"预览皮肤的时候，无法打开浏览器", watched);
}
