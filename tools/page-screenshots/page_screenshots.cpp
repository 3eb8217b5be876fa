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
// OUTDIR/new-theme.png, the pack dialog as OUTDIR/pack.png, and the live preview of the
// template theme beside the main window as OUTDIR/live-preview.png.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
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

bool Scrolls(HWND page) {
  SCROLLINFO info;
  info.fMask = SIF_RANGE;
  return GetScrollInfo(page, SB_VERT, &info) && info.nMax > info.nMin;
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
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

  HWND mainWindow = CreateDialogParamW(IDD_MAIN_WINDOW, nullptr, MainWindowProc);
  if (!mainWindow) {
    std::fprintf(stderr, "page-screenshots: cannot create the main window\n");
    return 1;
  }
  ShowWindow(mainWindow, SW_SHOW);
  ok = Save(WidgetOf(mainWindow), QDir(out).filePath("main-window.png")) && ok;
  OpenLivePreview(mainWindow);
  if (QWidget* preview = CurrentLivePreview())
    ok = Save(preview, QDir(out).filePath("live-preview.png")) && ok;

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
