// The Windows build's page-screenshots: renders the editor's dialogs and property
// pages on the built-in template theme to PNG files as the system draws them (under
// Wine on a virtual display: tools/page-screenshots-windows.sh), with the files and
// pages of page_screenshots.cpp (screenshot_run.h), and the live preview of the
// template theme beside the main window (windows-livepreview.png).
//
//   page-screenshots-windows OUTDIR THEMEDIR [PAGE...]
//
// THEMEDIR is an empty folder the template theme is unpacked into.
#include <cstdio>
#include <string>
#include <vector>

#include "app/live_preview.h"
#include "app/settings.h"
#include "livepreview/win32/preview_window_win32.h"
#include "platform/paths.h"
#include "platform/system.h"
#include "tools/page-screenshots/screenshot_run.h"
#include "tools/page-screenshots/window_capture.h"

int main() {
  const std::vector<std::wstring> args = ProgramArguments();
  if (args.size() < 3) {
    std::fprintf(stderr, "usage: page-screenshots-windows OUTDIR THEMEDIR [PAGE...]\n");
    return 2;
  }
  ScreenshotRun run;
  run.out = args[1];
  run.themeRoot = args[2];
  run.themeName = L"new theme";   // Wine's cabinet calls take the path in the ANSI code page
  run.exampleFolder = L"D:\\themes";
  if (!PagesOfArguments({args.begin() + 3, args.end()}, &run.pages)) return 2;
  run.save = [](HWND window, const std::wstring& path) {
    if (!WritePng(ScreenOfWindow(window), path)) {
      std::fprintf(stderr, "page-screenshots-windows: cannot write %s\n", WideToUtf8(path).c_str());
      return false;
    }
    std::printf("%s\n", WideToUtf8(path).c_str());
    return true;
  };
  // The preview opens with the main window, where the program puts it for a new user.
  WriteSetting(L"livepreview", L"1");
  WriteSetting(L"livepreviewplace", L"");
  run.withMainWindow = [&run](HWND mainWindow) {
    OpenLivePreview(mainWindow);
    LivePreviewWindow* preview = CurrentLivePreview();
    if (!preview) {
      std::fprintf(stderr, "page-screenshots-windows: no live preview\n");
      return false;
    }
    const std::wstring path = JoinPath(run.out, L"windows-livepreview.png");
    if (!WritePng(ScreenOfWindows(mainWindow, preview->handle()), path)) {
      std::fprintf(stderr, "page-screenshots-windows: cannot write %s\n", WideToUtf8(path).c_str());
      return false;
    }
    std::printf("%s\n", WideToUtf8(path).c_str());
    return true;
  };
  return RenderScreenshots(run);
}
