#include "app/history_views.h"

#include "app/main_window.h"
#include "pages/framework.h"
#include "pages/pages.h"
#include "res/ids/theme_name_ids.h"
#include "theme/globals.h"
#include "theme/history.h"

namespace {

void RefreshPages() {
  for (const PageEntry& row : PageTable)
    if (row.window) RefillPage(row.window);
}

// Selects the page unless it is the one showing already.
void BringPage(HWND mainWindow, int index) {
  if (ListGetCurSel(mainWindow, IDC_PAGE_LIST) == index && PageTable[index].window &&
      IsWindowVisible(PageTable[index].window))
    return;
  SelectPage(mainWindow, index);
}

// The page of a change, or the theme-info page for a name or version edited in the pack
// dialog; a window that is neither keeps the focus in itself when it is still open.
void Reveal(HWND mainWindow, HWND window, int control) {
  int index = -1;
  for (int i = 0; i < kPageCount; ++i)
    if (PageTable[i].window && PageTable[i].window == window) index = i;
  if (index < 0 && !IsWindow(window) && (control == IDC_THEME_NAME || control == IDC_THEME_VERSION))
    index = kThemeInfoPage;
  if (index >= 0) {
    BringPage(mainWindow, index);
    window = PageTable[index].window;
  }
  if (HWND field = IsWindow(window) ? GetDlgItem(window, control) : nullptr) SetFocus(field);
}

}  // namespace

void ConnectThemeHistory(HWND mainWindow) {
  HistoryViews views;
  views.refresh = RefreshPages;
  views.reveal = [mainWindow](HWND window, int control) { Reveal(mainWindow, window, control); };
  views.tell = [](const SystemFailure& failure) { ReportSystemError(failure); };
  StartThemeHistory(mainWindow, std::move(views), HistoryKeeping::kKeptOnDisk);
  InstallHistoryShortcuts(mainWindow);
}

void InstallHistoryShortcuts(HWND window) {
  AddWindowAccelerators(window, {{FVIRTKEY | FCONTROL, 'Z', kUndoCommand},
                                 {FVIRTKEY | FCONTROL, 'Y', kRedoCommand},
                                 {FVIRTKEY | FCONTROL | FSHIFT, 'Z', kRedoCommand}});
}
