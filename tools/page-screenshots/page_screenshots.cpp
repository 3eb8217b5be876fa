// Renders the editor's dialogs and property pages on the built-in template theme to
// PNG files, offscreen, so that a person can hold their layout against the control
// tables (and the README can show them):
//
//   page-screenshots OUTDIR [PAGE...]
//
// PAGE is a page's index in the main window's list (0 to 5) or its short name
// (global, newtab, toolbar, tabstrip, addressbar, themeinfo); without one, every page
// the program has. The files are those of screenshot_run.h, the live preview of the
// template theme beside the main window as OUTDIR/live-preview.png, and the whole
// screen with the two windows where they open as OUTDIR/pair-1366x768.png. The screen
// is 1366×768 pixels (Qt's offscreen platform) unless QT_QPA_PLATFORM says otherwise.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/live_preview.h"
#include "app/settings.h"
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

// The screen with the main window and the preview where they are, each with a thin
// frame, at three quarters of its size in few colours so that the picture stays small.
bool SavePair(QWidget* main, QWidget* preview, const std::wstring& path) {
  QApplication::processEvents();
  QScreen* screen = main->screen();
  const QRect room = screen->geometry();
  QImage shot(room.size(), QImage::Format_RGB32);
  shot.fill(QColor(0x3b, 0x6e, 0x8f));   // a plain desktop
  QPainter p(&shot);
  for (QWidget* window : {main, preview}) {
    const QRect frame = window->frameGeometry().translated(-room.topLeft());
    p.fillRect(frame, QColor(0x60, 0x60, 0x60));
    p.drawPixmap(window->geometry().topLeft() - room.topLeft(), window->grab());
  }
  p.end();
  const QString file = QString::fromStdWString(path);
  const QImage small = shot.scaled(room.size() * 3 / 4, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                           .convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
  if (!small.save(file, "PNG", 9)) {
    std::fprintf(stderr, "page-screenshots: cannot write %s\n", qPrintable(file));
    return false;
  }
  std::printf("%s\n", qPrintable(file));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir screenConfig;
  if (!std::getenv("QT_QPA_PLATFORM")) {
    const QString config = screenConfig.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (screenConfig.isValid() && file.open(QIODevice::WriteOnly)) {
      file.write(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": 1366, "height": 768,)"
                 R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
      file.close();
      setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config.toStdString()).c_str(), 1);
    } else {
      setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
  }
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
  // The preview opens with the main window, where the program puts it for a new user.
  WriteSetting(L"livepreview", L"1");
  WriteSetting(L"livepreviewplace", L"");
  run.withMainWindow = [&run](HWND mainWindow) {
    OpenLivePreview(mainWindow);
    QWidget* preview = CurrentLivePreview();
    return !preview || (Save(preview, JoinPath(run.out, L"live-preview.png")) &&
                        SavePair(WidgetOf(mainWindow), preview, JoinPath(run.out, L"pair-1366x768.png")));
  };
  return RenderScreenshots(run);
}
