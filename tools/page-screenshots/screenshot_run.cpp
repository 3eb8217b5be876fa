/*
 * Drives one run for either tool: the wizard's three dialogs are created modeless, filled and
 * saved, then the template theme is unpacked under run.themeRoot and loaded, the main window is
 * saved, each chosen page is saved at its top and, when it scrolls, at its bottom, and the pack
 * dialog comes last. Turning a window into a file is left to run.save, so the order and names are
 * the same for both builds. A failed picture only clears `ok`; the run stops early only when the
 * theme or the main window cannot be made.
 */
#include "tools/page-screenshots/screenshot_run.h"

#include <cstdio>

#include "app/main_window.h"
#include "app/pack_dialog.h"
#include "app/startup.h"
#include "app/wizard_dialogs.h"
#include "platform/paths.h"
#include "platform/system.h"
#include "platform/test_hooks.h"
#include "res/ids/new_theme_ids.h"
#include "res/ids/open_theme_ids.h"
#include "res/ids/start_ids.h"
#include "theme/document.h"
#include "theme/globals.h"

namespace {

// Entry i names PageTable[i], both on the command line and in the file names.
const wchar_t* const kPageNames[kPageCount] = {L"global", L"newtab", L"toolbar", L"tabstrip", L"addressbar",
                                               L"themeinfo"};

// A dialog of its own (a wizard step or the pack dialog), created without running its
// modal loop, filled by `fill`, written to `path` and destroyed again.
template <typename Fill>
bool SaveDialog(const ScreenshotRun& run, int templateId, HWND owner, DLGPROC proc, Fill&& fill,
                const std::wstring& name) {
  HWND dialog = CreateDialogParamW(templateId, owner, proc);
  if (!dialog) {
    std::fprintf(stderr, "page-screenshots: cannot create dialog %d\n", templateId);
    return false;
  }
  // Filled before it is shown, so the picture holds the typed text.
  fill(dialog);
  ShowWindow(dialog, SW_SHOW);
  const bool ok = run.save(dialog, JoinPath(run.out, name));
  DestroyWindow(dialog);
  return ok;
}

// A page scrolls when its vertical range is not empty; with nMin 0 and nMax 0 no bottom picture is
// taken.
bool Scrolls(HWND page) {
  SCROLLINFO info;
  info.fMask = SIF_RANGE;
  return GetScrollInfo(page, SB_VERT, &info) && info.nMax > info.nMin;
}

}  // namespace

bool PagesOfArguments(const std::vector<std::wstring>& names, std::vector<int>* pages) {
  for (const std::wstring& name : names) {
    int found = -1;
    for (int i = 0; i < kPageCount; ++i)
      if (name == kPageNames[i] || name == std::to_wstring(i)) found = i;
    if (found < 0) {
      std::fprintf(stderr, "page-screenshots: no page \"%s\"\n", WideToUtf8(name).c_str());
      return false;
    }
    // Pages are appended in argument order, and a page named twice is rendered twice.
    pages->push_back(found);
  }
  return true;
}

int RenderScreenshots(const ScreenshotRun& run) {
  std::vector<int> pages = run.pages;
  // With no pages asked for, only pages that have a procedure are taken; a page asked for by name
  // is checked later, at its window.
  if (pages.empty())
    for (int i = 0; i < kPageCount; ++i)
      if (PageTable[i].proc) pages.push_back(i);
  CreateDirectoryW(run.out);

  ModalScript script;
  // The guard keeps the script in effect until this function returns, so the program's questions
  // get its answers instead of waiting for a person.
  ScopedModalScript guard(script);
  if (!AppIcon) AppIcon = LoadAppIcon(127);

  // The wizard, as a person goes through it (each step clears ThemeFolder on opening).
  bool ok = SaveDialog(run, IDD_START, nullptr, StartDialogProc, [](HWND) {}, L"start.png");
  // The dialog is saved before `&& ok` is evaluated, so every dialog is still attempted after an
  // earlier failure.
  ok = SaveDialog(run, IDD_OPEN_THEME, nullptr, OpenThemeDialogProc,
                  [&](HWND d) { SetDlgItemTextW(d, IDC_OPEN_THEME_FOLDER, JoinPath(run.exampleFolder, L"暗夜")); },
                  L"open-theme.png") && ok;
  ok = SaveDialog(run, IDD_NEW_THEME, nullptr, NewThemeDialogProc,
                  [&](HWND d) {
                    SetDlgItemTextW(d, IDC_THEME_NAME, L"暗夜");
                    SetDlgItemTextW(d, IDC_NEW_THEME_FOLDER, run.exampleFolder);
                  },
                  L"new-theme.png") && ok;

  // The theme folder is set only after the wizard steps, which would clear it again.
  ThemeFolder = JoinPath(run.themeRoot, run.themeName);
  CreateDirectoryW(ThemeFolder);
  const bool unpacked = ExtractTemplate(ThemeFolder, 128, L"CAB");
  DeleteFileW(JoinPath(ThemeFolder, L"OSD401F.OSD"));
  if (!unpacked || !LoadDocument(ThemeFolder)) {
    std::fprintf(stderr, "page-screenshots: cannot unpack the template theme into %s\n",
                 WideToUtf8(ThemeFolder).c_str());
    return 1;
  }

  HWND mainWindow = CreateDialogParamW(IDD_MAIN_WINDOW, nullptr, MainWindowProc);
  if (!mainWindow) {
    std::fprintf(stderr, "page-screenshots: cannot create the main window\n");
    return 1;
  }
  ShowWindow(mainWindow, SW_SHOW);
  ok = run.save(mainWindow, JoinPath(run.out, L"main-window.png")) && ok;
  if (run.withMainWindow) ok = run.withMainWindow(mainWindow) && ok;

  for (int index : pages) {
    SelectPage(mainWindow, index);
    HWND page = PageTable[index].window;
    const std::wstring name = kPageNames[index];
    if (!page) {
      std::fprintf(stderr, "page-screenshots: page %s is not built in\n", WideToUtf8(name).c_str());
      ok = false;
      continue;
    }
    // Scrolled to the top first, so main-<page>.png and <page>-top.png both show the start of the
    // page.
    SendMessageW(page, WM_VSCROLL, SB_TOP, 0);
    ok = run.save(mainWindow, JoinPath(run.out, L"main-" + name + L".png")) && ok;
    ok = run.save(page, JoinPath(run.out, name + L"-top.png")) && ok;
    if (Scrolls(page)) {
      SendMessageW(page, WM_VSCROLL, SB_BOTTOM, 0);
      ok = run.save(page, JoinPath(run.out, name + L"-bottom.png")) && ok;
      // Scrolled back so the page is left showing its start.
      SendMessageW(page, WM_VSCROLL, SB_TOP, 0);
    }
  }
  // Owned by the main window, so it has to be made before that window is destroyed.
  ok = SaveDialog(run, IDD_PACK, mainWindow, PackDialogProc, [](HWND) {}, L"pack.png") && ok;
  DestroyWindow(mainWindow);
  ForgetMainWindow();
  return ok ? 0 : 1;
}
