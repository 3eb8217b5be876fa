// Renders the editor's dialogs and property pages on the built-in template theme to
// PNG files, offscreen, so that a person can hold their layout against the control
// tables (and the README can show them):
//
//   page-screenshots OUTDIR [PAGE...]
//
// PAGE is a page's index in the main window's list (0 to 5) or its short name
// (global, newtab, toolbar, tabstrip, addressbar, themeinfo); without one, every page
// the program has. Each page is written as OUTDIR/<name>-top.png and, when it scrolls,
// OUTDIR/<name>-bottom.png as well, and the whole main window showing it as
// OUTDIR/main-<name>.png; OUTDIR/main-window.png is the main window as it opens.
// The wizard's dialogs come out as OUTDIR/start.png, OUTDIR/open-theme.png and
// OUTDIR/new-theme.png, the pack dialog as OUTDIR/pack.png, the live preview of the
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
#include "livepreview/preview_window.h"
#include "app/main_window.h"
#include "app/pack_dialog.h"
#include "app/settings.h"
#include "app/startup.h"
#include "app/wizard_dialogs.h"
#include "platform/qt_access.h"
#include "platform/seam.h"
#include "platform/system.h"
#include "platform/test_hooks.h"
#include "platform/win.h"
#include "res/ids/new_theme_ids.h"
#include "res/ids/open_theme_ids.h"
#include "res/ids/start_ids.h"
#include "theme/document.h"
#include "theme/globals.h"

namespace {

const char* const kPageNames[kPageCount] = {"global", "newtab",     "toolbar",
                                           "tabstrip", "addressbar", "themeinfo"};

// The template theme as a new theme gets it.
bool UnpackTemplate(const std::wstring& folder) {
  const std::string cabinet = LoadResourceBytes(L"CAB", 128);
  if (cabinet.empty()) return false;
  const std::wstring cabPath = folder + L"/cab1.CAB";
  if (!WriteWholeFile(cabPath, cabinet)) return false;
  const bool ok =
      IterateCabinet(cabPath, [&](const CabinetFile& file) { return folder + L"/" + file.name; });
  DeleteFileW(cabPath);
  DeleteFileW(folder + L"/OSD401F.OSD");
  return ok;
}

int PageOfArgument(const std::string& arg) {
  for (int i = 0; i < kPageCount; ++i)
    if (arg == kPageNames[i] || arg == std::to_string(i)) return i;
  return -1;
}

bool Save(QWidget* widget, const QString& path) {
  QApplication::processEvents();
  if (!widget->grab().save(path, "PNG")) {
    std::fprintf(stderr, "page-screenshots: cannot write %s\n", qPrintable(path));
    return false;
  }
  std::printf("%s\n", qPrintable(path));
  return true;
}

// A dialog of its own (a wizard step or the pack dialog), created without running its
// modal loop, filled by `fill`, written to `path` and destroyed again.
template <typename Fill>
bool SaveDialog(int templateId, HWND owner, DLGPROC proc, Fill&& fill, const QString& path) {
  HWND dialog = CreateDialogParamW(templateId, owner, proc);
  if (!dialog) {
    std::fprintf(stderr, "page-screenshots: cannot create dialog %d\n", templateId);
    return false;
  }
  fill(dialog);
  ShowWindow(dialog, SW_SHOW);
  const bool ok = Save(WidgetOf(dialog), path);
  DestroyWindow(dialog);
  return ok;
}

// The screen with the main window and the preview where they are, each with a thin
// frame, at three quarters of its size in few colours so that the picture stays small.
bool SavePair(QWidget* main, QWidget* preview, const QString& path) {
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
  const QImage small = shot.scaled(room.size() * 3 / 4, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                           .convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
  if (!small.save(path, "PNG", 9)) {
    std::fprintf(stderr, "page-screenshots: cannot write %s\n", qPrintable(path));
    return false;
  }
  std::printf("%s\n", qPrintable(path));
  return true;
}

bool Scrolls(HWND page) {
  SCROLLINFO info;
  info.fMask = SIF_RANGE;
  return GetScrollInfo(page, SB_VERT, &info) && info.nMax > info.nMin;
}

}  // namespace

int main(int argc, char** argv) {
  // A 1366×768 screen: the smallest common one that holds the main window and the
  // preview side by side.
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
  const QString out = QString::fromLocal8Bit(argv[1]);
  std::vector<int> pages;
  for (int i = 2; i < argc; ++i) {
    const int index = PageOfArgument(argv[i]);
    if (index < 0) {
      std::fprintf(stderr, "page-screenshots: no page \"%s\"\n", argv[i]);
      return 2;
    }
    pages.push_back(index);
  }
  if (pages.empty())
    for (int i = 0; i < kPageCount; ++i)
      if (PageTable[i].proc) pages.push_back(i);
  if (!QDir().mkpath(out)) {
    std::fprintf(stderr, "page-screenshots: cannot make %s\n", qPrintable(out));
    return 1;
  }

  // Nothing may wait for a person: every question is answered with Cancel.
  ModalScript script;
  ScopedModalScript guard(script);

  QTemporaryDir theme;
  const std::wstring themeRoot = theme.path().toStdWString();

  // The wizard, as a person goes through it (each step clears ThemeFolder on opening).
  // The folders typed into it are examples: nothing is created from them.
  bool ok = SaveDialog(IDD_START, nullptr, StartDialogProc, [](HWND) {}, QDir(out).filePath("start.png"));
  ok = SaveDialog(IDD_OPEN_THEME, nullptr, OpenThemeDialogProc,
                  [&](HWND d) { SetDlgItemTextW(d, IDC_OPEN_THEME_FOLDER, L"/home/me/themes/暗夜"); },
                  QDir(out).filePath("open-theme.png")) && ok;
  ok = SaveDialog(IDD_NEW_THEME, nullptr, NewThemeDialogProc,
                  [&](HWND d) {
                    SetDlgItemTextW(d, IDC_THEME_NAME, L"暗夜");
                    SetDlgItemTextW(d, IDC_NEW_THEME_FOLDER, L"/home/me/themes");
                  },
                  QDir(out).filePath("new-theme.png")) && ok;

  ThemeFolder = themeRoot + L"/暗夜";
  CreateDirectoryW(ThemeFolder);
  if (!theme.isValid() || !UnpackTemplate(ThemeFolder) || !LoadDocument(ThemeFolder)) {
    std::fprintf(stderr, "page-screenshots: cannot unpack the template theme\n");
    return 1;
  }

  // The preview opens with the main window, where the program puts it for a new user.
  WriteSetting(L"livepreview", L"1");
  WriteSetting(L"livepreviewplace", L"");
  HWND mainWindow = CreateDialogParamW(IDD_MAIN_WINDOW, nullptr, MainWindowProc);
  if (!mainWindow) {
    std::fprintf(stderr, "page-screenshots: cannot create the main window\n");
    return 1;
  }
  ShowWindow(mainWindow, SW_SHOW);
  ok = Save(WidgetOf(mainWindow), QDir(out).filePath("main-window.png")) && ok;
  OpenLivePreview(mainWindow);
  if (QWidget* preview = CurrentLivePreview()) {
    ok = Save(preview, QDir(out).filePath("live-preview.png")) && ok;
    ok = SavePair(WidgetOf(mainWindow), preview, QDir(out).filePath("pair-1366x768.png")) && ok;
  }

  HWND list = GetDlgItem(mainWindow, IDC_PAGE_LIST);
  HWND area = GetDlgItem(mainWindow, IDC_PAGE_AREA);
  for (int index : pages) {
    ListSetCurSel(mainWindow, IDC_PAGE_LIST, index);
    ShowPage(mainWindow, list, area, index);
    HWND page = PageTable[index].window;
    if (!page) {
      std::fprintf(stderr, "page-screenshots: page %s is not built in\n", kPageNames[index]);
      ok = false;
      continue;
    }
    const QString name = QString::fromLatin1(kPageNames[index]);
    SendMessageW(page, WM_VSCROLL, SB_TOP, 0);
    ok = Save(WidgetOf(mainWindow), QDir(out).filePath("main-" + name + ".png")) && ok;
    ok = Save(WidgetOf(page), QDir(out).filePath(name + "-top.png")) && ok;
    if (Scrolls(page)) {
      SendMessageW(page, WM_VSCROLL, SB_BOTTOM, 0);
      ok = Save(WidgetOf(page), QDir(out).filePath(name + "-bottom.png")) && ok;
      SendMessageW(page, WM_VSCROLL, SB_TOP, 0);
    }
  }
  ok = SaveDialog(IDD_PACK, mainWindow, PackDialogProc, [](HWND) {}, QDir(out).filePath("pack.png")) && ok;
  DestroyWindow(mainWindow);
  return ok ? 0 : 1;
}
