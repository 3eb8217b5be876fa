/*
 * Shows the system's modal dialogs on Windows: message boxes, a colour picker, an open-file
 * dialog, a folder browser, and a file shown in the file manager. Each function casts the untyped
 * owner to an HWND, answers false (or cancel) when the user dismisses the dialog or the system
 * call fails, and writes its result through the out pointer only on success. BrowseFolder and
 * Reveal set up COM first through EnsureCom; small callbacks give the colour dialog its title and
 * the folder browser its first selection.
 */
#include "platform/win32/common_dialogs.h"

#include "platform/win32/win32_internal.h"

#include <commctrl.h>
#include <commdlg.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>

namespace platform_detail::sys {
namespace {

// The shell's dialogs want COM on the thread; once is enough.
void EnsureCom() {
  // The static initialiser calls CoInitializeEx at most once per process, on the first thread that
  // gets here; the result is kept only so that the call happens once.
  static const HRESULT once = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  (void)once;
}

// lCustData carries the title's text pointer, set in PickColor; it stays valid because
// ChooseColorW returns before the title goes away. Returning 0 leaves the dialog's own handling in
// place.
UINT_PTR CALLBACK ColorHook(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    const auto* choose = reinterpret_cast<const CHOOSECOLORW*>(lParam);
    SetWindowTextW(dialog, reinterpret_cast<const wchar_t*>(choose->lCustData));
  }
  return 0;
}

// data is the initial folder's text pointer from BrowseFolder, or 0 when there is none, in which
// case nothing is selected.
int CALLBACK FolderCallback(HWND dialog, UINT message, LPARAM, LPARAM data) {
  if (message == BFFM_INITIALIZED && data) SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, data);
  return 0;
}

}  // namespace

// Without extra buttons or an OK text the plain message box is enough; otherwise a task dialog is
// built. Every answer comes back as IDOK, IDCANCEL or an extra button's id.
int ShowMessageBox(void* owner, const std::wstring& text, const std::wstring& caption, unsigned type,
                   const std::vector<std::wstring>& buttons, const std::wstring& okText, int firstExtra) {
  if (buttons.empty() && okText.empty()) {
    const int answer = MessageBoxW(static_cast<HWND>(owner), text.c_str(), caption.c_str(), type);
    // Any answer other than cancel counts as OK.
    return answer == IDCANCEL ? IDCANCEL : IDOK;
  }
  std::vector<TASKDIALOG_BUTTON> rows;
  rows.push_back({IDOK, okText.empty() ? L"确定" : okText.c_str()});
  // Only MB_OKCANCEL adds a Cancel button; other button types in `type` are ignored here.
  const bool cancel = (type & MB_TYPEMASK) == MB_OKCANCEL;
  if (cancel) rows.push_back({IDCANCEL, L"取消"});
  // Extra button i answers firstExtra + i: with firstExtra 100 and two buttons, the ids are 100
  // and 101.
  for (size_t i = 0; i < buttons.size(); ++i) rows.push_back({firstExtra + static_cast<int>(i), buttons[i].c_str()});
  TASKDIALOGCONFIG config = {};
  config.cbSize = sizeof config;
  config.hwndParent = static_cast<HWND>(owner);
  // Esc and the close box cancel only when a Cancel button exists.
  config.dwFlags = TDF_POSITION_RELATIVE_TO_WINDOW | (cancel ? TDF_ALLOW_DIALOG_CANCELLATION : 0);
  config.pszWindowTitle = caption.c_str();
  config.pszContent = text.c_str();
  config.cButtons = static_cast<UINT>(rows.size());
  config.pButtons = rows.data();
  config.nDefaultButton = IDOK;
  // MB_ICONQUESTION has no task dialog icon, so it falls to default and shows none.
  switch (type & MB_ICONMASK) {
    case MB_ICONERROR: config.pszMainIcon = TD_ERROR_ICON; break;
    case MB_ICONWARNING: config.pszMainIcon = TD_WARNING_ICON; break;
    case MB_ICONINFORMATION: config.pszMainIcon = TD_INFORMATION_ICON; break;
    default: break;
  }
  int pressed = IDCANCEL;
  // A task dialog that cannot be shown answers cancel.
  if (FAILED(TaskDialogIndirect(&config, &pressed, nullptr, nullptr))) return IDCANCEL;
  if (pressed >= firstExtra && pressed < firstExtra + static_cast<int>(buttons.size())) return pressed;
  return pressed == IDOK ? IDOK : IDCANCEL;
}

bool PickColor(void* owner, const std::wstring& title, uint32_t* color) {
  // Static, so the user's custom colours last from one call to the next for the life of the
  // process.
  static COLORREF custom[16] = {};
  CHOOSECOLORW choose = {};
  choose.lStructSize = sizeof choose;
  choose.hwndOwner = static_cast<HWND>(owner);
  choose.rgbResult = *color;
  choose.lpCustColors = custom;
  choose.Flags = CC_RGBINIT | CC_FULLOPEN;
  if (!title.empty()) {
    choose.Flags |= CC_ENABLEHOOK;
    choose.lpfnHook = ColorHook;
    choose.lCustData = reinterpret_cast<LPARAM>(title.c_str());
  }
  if (!ChooseColorW(&choose)) return false;
  *color = choose.rgbResult;
  return true;
}

bool OpenFile(void* owner, const std::wstring& title,
              const std::vector<std::pair<std::wstring, std::wstring>>& filter,
              const std::wstring& defaultExtension, const std::wstring& initialFolder, std::wstring* path) {
  // The filter is a list of description and pattern pairs, each part ended by a NUL; the last NUL
  // added ends the whole list.
  std::wstring filters;
  for (const auto& [description, pattern] : filter) {
    filters += description;
    filters += L'\0';
    filters += pattern;
    filters += L'\0';
  }
  filters += L'\0';
  // The chosen path is read up to its first NUL.
  std::wstring buffer(32768, L'\0');
  OPENFILENAMEW open = {};
  open.lStructSize = sizeof open;
  open.hwndOwner = static_cast<HWND>(owner);
  open.lpstrFilter = filter.empty() ? nullptr : filters.c_str();
  open.nFilterIndex = 1;
  open.lpstrFile = buffer.data();
  open.nMaxFile = static_cast<DWORD>(buffer.size());
  open.lpstrInitialDir = initialFolder.empty() ? nullptr : initialFolder.c_str();
  open.lpstrTitle = title.empty() ? nullptr : title.c_str();
  open.lpstrDefExt = defaultExtension.empty() ? nullptr : defaultExtension.c_str();
  // OFN_NOCHANGEDIR keeps the process's current folder where it was.
  open.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_EXPLORER;
  if (!GetOpenFileNameW(&open)) return false;
  *path = buffer.c_str();
  return true;
}

bool BrowseFolder(void* owner, const std::wstring& title, const std::wstring& initial, std::wstring* path) {
  EnsureCom();
  wchar_t display[MAX_PATH] = {};
  BROWSEINFOW browse = {};
  browse.hwndOwner = static_cast<HWND>(owner);
  browse.pszDisplayName = display;
  browse.lpszTitle = title.empty() ? nullptr : title.c_str();
  browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE | BIF_EDITBOX;
  browse.lpfn = FolderCallback;
  browse.lParam = initial.empty() ? 0 : reinterpret_cast<LPARAM>(initial.c_str());
  PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&browse);
  if (!chosen) return false;
  std::wstring buffer(32768, L'\0');
  const bool named = SHGetPathFromIDListEx(chosen, buffer.data(), static_cast<DWORD>(buffer.size()), GPFIDL_DEFAULT);
  // Freed before the result is checked, so the item list is released even when it names no file
  // system path.
  CoTaskMemFree(chosen);
  if (!named) return false;
  *path = buffer.c_str();
  return true;
}

bool Reveal(const std::wstring& path) {
  EnsureCom();
  PIDLIST_ABSOLUTE item = nullptr;
  if (SUCCEEDED(SHParseDisplayName(path.c_str(), nullptr, &item, 0, nullptr)) && item) {
    const HRESULT shown = SHOpenFolderAndSelectItems(item, 0, nullptr, 0);
    CoTaskMemFree(item);
    if (SUCCEEDED(shown)) return true;
  }
  // The folder alone, when the file manager cannot select the file.
  const size_t slash = path.find_last_of(L"\\/");
  // With no separator the whole path is opened as the folder; with "C:\a\b.txt" the folder is
  // "C:\a".
  const std::wstring folder = slash == std::wstring::npos ? path : path.substr(0, slash);
  // ShellExecute's result is greater than 32 when something opened the folder.
  return reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", folder.c_str(), nullptr, nullptr, SW_SHOWNORMAL)) > 32;
}

}  // namespace platform_detail::sys
