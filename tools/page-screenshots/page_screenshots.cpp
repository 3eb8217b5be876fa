// Renders the editor's dialogs and property pages on the built-in template theme to
// PNG files, offscreen, so that a person can hold their layout against the control
// tables (and the README can show them):
//
//   page-screenshots OUTDIR [PAGE...]
//
// PAGE is a page's index in the main window's list (0 to 5) or its short name
// (global, newtab, toolbar, tabstrip, addressbar, themeinfo); without one, every page
// the program has. The files are those of screenshot_run.h, and the live preview of
// the template theme beside the main window as OUTDIR/live-preview.png.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/live_preview.h"
#include "livepreview/preview_window.h"
#include "platform/paths.h"
#include "platform/qt_access.h"
#include "tools/page-screenshots/screenshot_run.h"

namespace {

bool Save(QWidget* widget, const std::wstring& path) {
  QApplication::processEvents();
  const QString file = QString::fromStdWString(path);
  if (!widget || !widget->grab().save(file, "PNG")) {
    std::fprintf(stderr, "page-screenshots: cannot write %s\n", qPrintable(file));
    return false;
  }
  std::printf("%s\n", qPrintable(file));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: page-screenshots OUTDIR [PAGE...]\n");
    return 2;
  }
  ScreenshotRun run;
  run.out = QDir(QString::fromLocal8Bit(argv[1])).absolutePath().toStdWString();
  std::vector<std::wstring> names;
  for (int i = 2; i < argc; ++i) names.push_back(QString::fromLocal8Bit(argv[i]).toStdWString());
  if (!PagesOfArguments(names, &run.pages)) return 2;
  if (!QDir().mkpath(QString::fromStdWString(run.out))) {
    std::fprintf(stderr, "page-screenshots: cannot make %s\n", argv[1]);
    return 1;
  }
  QTemporaryDir theme;
  if (!theme.isValid()) return 1;
  run.themeRoot = theme.path().toStdWString();
  run.themeName = L"暗夜";
  run.exampleFolder = L"/home/me/themes";
  run.save = [](HWND window, const std::wstring& path) { return Save(WidgetOf(window), path); };
  run.withMainWindow = [&run](HWND mainWindow) {
    OpenLivePreview(mainWindow);
    QWidget* preview = CurrentLivePreview();
    return !preview || Save(preview, JoinPath(run.out, L"live-preview.png"));
  };
  return RenderScreenshots(run);
}
