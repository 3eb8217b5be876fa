/*
 * Runs the main window as a modal dialog and routes its messages. List clicks show a page; buttons
 * preview, pack or open the theme folder; other commands go to the change history. Pages are
 * dialogs kept in PageTable, created on first display and placed over the page area. Their handles
 * are cleared when a main window ends, because the pages die with it. A document observer,
 * registered once per process, shows the save note, and the window's timer hides it again.
 */
#include "app/main_window.h"

#include <string>

#include "app/save_failures.h"
#include "browser/host.h"
#include "app/history_views.h"
#include "app/live_preview.h"
#include "app/pack_dialog.h"
#include "browser/preview.h"
#include "pages/framework.h"
#include "pages/pages.h"
#include "pages/pickers.h"
#include "platform/paths.h"
#include "theme/globals.h"
#include "theme/document.h"
#include "theme/document_events.h"
#include "theme/history.h"

namespace {

PageEntry RowOf(const PageDescription& page) {
  return {page.name, page.dialogId, page.proc, nullptr};
}

}  // namespace

PageEntry PageTable[kPageCount] = {
    RowOf(PageDescriptions[0]), RowOf(PageDescriptions[1]), RowOf(PageDescriptions[2]),
    RowOf(PageDescriptions[3]), RowOf(PageDescriptions[4]), RowOf(PageDescriptions[5]),
};

namespace {

constexpr wchar_t kProductCaption[] = L"Corvid皮肤制作工具";
constexpr wchar_t kNameAndVersionMissing[] = L"皮肤名称和版本号不能为空";

// An item ID at or beyond the list's count draws no text, and text is capped at 259 characters.
// Selected or focused items get a white fill with an etched edge: black text when focused, blue
// when only selected. Other items take the button face colour, and the text is centred at the
// bottom inside the scaled margin.
void DrawPageItem(HWND dialog, const DRAWITEMSTRUCT& item) {
  std::wstring text;
  if (item.itemID < static_cast<unsigned>(ListGetCount(dialog, IDC_PAGE_LIST)))
    text = ListGetText(dialog, IDC_PAGE_LIST, static_cast<int>(item.itemID));
  if (text.size() > 259) text.resize(259);

  RECT rect = item.rcItem;
  COLORREF textColor = RGB(0, 0, 0);
  if (item.itemState & (ODS_SELECTED | ODS_FOCUS)) {
    FillRect(item.hDC, &rect, RGB(255, 255, 255));
    RECT edge = rect;
    DrawEdge(item.hDC, &edge, EDGE_ETCHED, BF_RECT);
    textColor = (item.itemState & ODS_FOCUS) ? RGB(0, 0, 0) : RGB(64, 64, 255);
  } else {
    FillRect(item.hDC, &rect, GetSysColor(COLOR_BTNFACE));
  }
  SetTextColor(item.hDC, textColor);
  SetBkMode(item.hDC, TRANSPARENT);
  const int margin = ScaleToDpi(dialog, kPageItemTextMargin);
  InflateRect(&rect, -margin, -margin);
  DrawTextW(item.hDC, text, &rect, DT_CENTER | DT_BOTTOM | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX);
}

void ShowSaveIndicator(HWND mainWindow) {
  // Killing the timer first restarts the three-second period, so a second save within it keeps the
  // note up for a full three seconds from that save.
  KillTimer(mainWindow, SaveIndicatorTimer);
  SetTimer(mainWindow, SaveIndicatorTimer, kSaveIndicatorMilliseconds);
  ShowWindow(GetDlgItem(mainWindow, IDC_SAVED_NOTE), SW_SHOW);
  ShowWindow(GetDlgItem(mainWindow, IDC_AUTOSAVE_NOTE), SW_HIDE);
}

void OnInitDialog(HWND dialog) {
  ConnectSaveIndicator();
  WatchSaveFailures();
  ConnectThemeHistory(dialog);
  // A new main window: pages of an earlier one died with it.
  for (PageEntry& row : PageTable) row.window = nullptr;
  HWND list = GetDlgItem(dialog, IDC_PAGE_LIST);
  HWND area = GetDlgItem(dialog, IDC_PAGE_AREA);
  FillPageList(list);
  ShowPage(dialog, list, area, 0);
  if (AppIcon) SetWindowIcon(dialog, AppIcon);
  SetWindowTextW(dialog, MainWindowCaption(ThemeFolder));
  // Adds F5 and opens the live preview unless the settings record it as closed.
  AttachLivePreview(dialog);
}

void OnCommand(HWND dialog, int id, unsigned code) {
  switch (id) {
    case IDC_PAGE_LIST:
      if (code == LBN_SELCHANGE)
        ShowPage(dialog, GetDlgItem(dialog, IDC_PAGE_LIST), GetDlgItem(dialog, IDC_PAGE_AREA),
                 ListGetCurSel(dialog, IDC_PAGE_LIST));
      break;
    case IDC_PREVIEW:
      if (code == BN_CLICKED) PreviewTheme(dialog);
      break;
    case IDC_PACK:
      if (code == BN_CLICKED) RunPackDialog(dialog);
      break;
    case IDC_OPEN_FOLDER:
      if (code == BN_CLICKED) RevealInFolder(JoinPath(ThemeFolder, L"manifest.json"));
      break;
    case IDCANCEL:
      // Closing is refused with a message while the name or version is empty. It also waits on
      // MayCloseOverUnsavedChanges, and the dialog ends with result 0 only when both checks pass.
      if (!HasNameAndVersion())
        MessageBoxW(dialog, kNameAndVersionMissing, kToolCaption, MB_OK);
      else if (MayCloseOverUnsavedChanges(dialog))
        EndDialog(dialog, 0);
      break;
    default:
      // Any other command ID, such as the undo and redo accelerators installed by
      // ConnectThemeHistory, is handed to the history.
      HandleHistoryCommand(static_cast<unsigned>(id));
      break;
  }
}

}  // namespace

std::wstring MainWindowCaption(const std::wstring& folder) {
  return PathFileName(folder) + L" - " + kProductCaption;
}

void SizePageList(HWND list) {
  // Six items (30 pixels each at 96 dpi, as measured) fill the client area exactly.
  // Any frame the list carries is added around it, so that no scroll bar appears and
  // no item is cut.
  RECT window, client;
  GetWindowRect(list, &window);
  GetClientRect(list, &client);
  // Example: at 144 dpi an item measures 45 pixels, and 180 / 30 gives six items, so the list gets
  // 270 pixels plus whatever its frame takes.
  const int frameHeight = (window.bottom - window.top) - (client.bottom - client.top);
  const int itemHeight = ListGetItemHeight(GetParent(list), GetDlgCtrlID(list));
  SetWindowPos(list, nullptr, 0, 0, window.right - window.left,
               itemHeight * (kPageListHeight / kPageItemHeight) + frameHeight, SWP_NOMOVE | SWP_NOZORDER);
}

void FillPageList(HWND list) {
  HWND dialog = GetParent(list);
  const int id = GetDlgCtrlID(list);
  SizePageList(list);
  for (int i = 0; i < kPageCount; ++i) ListInsertString(dialog, id, i, PageTable[i].name);
  ListSetCurSel(dialog, id, 0);
}

void ShowPage(HWND mainWindow, HWND list, HWND pageArea, int index) {
  for (int i = 0; i < kPageCount; ++i) {
    PageEntry& row = PageTable[i];
    // Every page but the chosen one is hidden. An index outside 0 to kPageCount - 1 matches no
    // row, so all pages are hidden and none is shown.
    if (i != index) {
      if (row.window) ShowWindow(row.window, SW_HIDE);
      continue;
    }
    if (!row.window) {
      if (!row.proc) continue;   // not built in: the page area stays empty
      {
        const PageFillGuard filling;   // what the page does while it is created stores nothing
        row.window = CreateDialogParamW(row.dialogId, mainWindow, row.proc, 0);
      }
      if (!row.window) continue;   // tried again on the next selection
      RECT rect;
      GetClientRect(pageArea, &rect);
      // The page area's client rectangle is mapped into main window coordinates, since the page is
      // created with the main window as parent. It is then shrunk by the scaled inset.
      MapWindowPoints(pageArea, mainWindow, &rect);
      const int inset = ScaleToDpi(mainWindow, kPageAreaInset);
      InflateRect(&rect, -inset, -inset);
      SetWindowPos(row.window, HWND_TOP, rect.left, rect.top, rect.right - rect.left,
                   rect.bottom - rect.top, SWP_SHOWWINDOW);
    }
    ShowWindow(row.window, SW_SHOW);
    SetFocus(row.window);
    SetForegroundWindow(row.window);
  }
}

void SelectPage(HWND mainWindow, int index) {
  ListSetCurSel(mainWindow, IDC_PAGE_LIST, index);
  ShowPage(mainWindow, GetDlgItem(mainWindow, IDC_PAGE_LIST), GetDlgItem(mainWindow, IDC_PAGE_AREA),
           index);
}

void ConnectSaveIndicator() {
  // The static makes registration happen once, however many main windows open. The observer reads
  // MainWindowHandle at each save, so a save while no main window exists shows nothing.
  static const int observer = AddDocumentObserver([](const DocumentEvent& event) {
    if (event.kind == DocumentEventKind::kSaved && MainWindowHandle) ShowSaveIndicator(MainWindowHandle);
  });
  (void)observer;
}

INT_PTR MainWindowProc(HWND dialog, unsigned message, WPARAM wParam, LPARAM lParam) {
  // Set on every message before anything else, so code reached from this procedure sees the
  // current dialog; ForgetMainWindow clears it.
  MainWindowHandle = dialog;
  // The live preview's F5 command and link notification are taken before the switch, so they never
  // reach OnCommand.
  if (LivePreviewMessage(dialog, message, wParam, lParam)) return 1;
  switch (message) {
    case WM_INITDIALOG:
      OnInitDialog(dialog);
      return 0;   // no default focus: the page keeps it
    case WM_MEASUREITEM: {
      auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (item && item->CtlType == ODT_LISTBOX && item->CtlID == IDC_PAGE_LIST) {
        item->itemHeight = static_cast<unsigned>(ScaleToDpi(dialog, kPageItemHeight));
        return 1;
      }
      return 0;
    }
    case WM_DRAWITEM: {
      auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
      if (item && item->CtlType == ODT_LISTBOX && item->CtlID == IDC_PAGE_LIST) {
        DrawPageItem(dialog, *item);
        return 1;
      }
      return 0;
    }
    case WM_DPICHANGED:
      // The list's items are measured again for the new DPI; six of them fill it.
      SizePageList(GetDlgItem(dialog, IDC_PAGE_LIST));
      return 1;
    case WM_COMMAND:
      OnCommand(dialog, static_cast<int>(LOWORD(wParam)), HIWORD(wParam));
      return 1;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header && header->idFrom == IDC_FAQ_LINK && header->code == NM_CLICK) {
        OpenHelpPageOrSay(dialog, L"qa");
        return 1;
      }
      return 0;
    }
    case WM_TIMER:
      // Any timer: the save note gives way to the standing note again.
      ShowWindow(GetDlgItem(dialog, IDC_SAVED_NOTE), SW_HIDE);
      ShowWindow(GetDlgItem(dialog, IDC_AUTOSAVE_NOTE), SW_SHOW);
      return 1;
    default:
      return 0;
  }
}

INT_PTR RunMainWindow() {
  const INT_PTR result = DialogBoxParamW(IDD_MAIN_WINDOW, nullptr, MainWindowProc);
  // Once the modal loop returns, the window is gone: the history ends and the handles to it and
  // its pages are cleared, so a later main window starts fresh.
  EndThemeHistory();
  ForgetMainWindow();
  return result;
}

void ForgetMainWindow() {
  MainWindowHandle = nullptr;
  for (PageEntry& row : PageTable) row.window = nullptr;
}
