#include <string>

#include "app/open_theme.h"
#include "app/settings.h"
#include "app/startup.h"
#include "app/wizard_dialogs.h"
#include "browser/host.h"
#include "pages/pickers.h"
#include "platform/paths.h"
#include "platform/fileops.h"
#include "platform/system.h"
#include "res/ids/open_theme_ids.h"
#include "theme/document.h"
#include "theme/operations.h"
#include "theme/globals.h"

namespace {

constexpr size_t kPathBuffer = 260;

void Tell(HWND owner, const wchar_t* text) { MessageBoxW(owner, text, kToolCaption, MB_OK); }

void OpenTheme(HWND dialog) {
  if (ThemeFolder.empty()) {
    Tell(dialog, L"请选择皮肤所在的文件夹。");
    return;
  }
  // The field holds more than the 260-unit buffer: ThemeFolder is only its beginning.
  if (Utf16Length(GetDlgItemTextW(dialog, IDC_OPEN_THEME_FOLDER, kWholeText)) + 1 > kPathBuffer) {
    Tell(dialog, L"皮肤文件夹的路径太长，无法打开。");
    return;
  }
  if (!PathFileExistsW(ThemeFolder)) {
    Tell(dialog, L"此路径不存在。");
    return;
  }
  Json::Value previous = ThemeDocument;
  if (!OpenThemeDocument(ThemeFolder)) return;
  // Every change is saved at once: a theme that cannot be written would lose them all
  // without a word. Asked after loading, so that a folder holding no theme (or a
  // malformed one) is told as such, locked or not.
  // A locked folder is fine while its manifest is writable: saves then rewrite the
  // manifest in place.
  if (!IsPathWritable(JoinPath(ThemeFolder, L"manifest.json"))) {
    ThemeDocument.swap(previous);
    Tell(dialog, L"无法写入此皮肤文件夹，对皮肤的修改将无法保存。请检查文件夹和manifest.json的权限。");
    return;
  }
  SetInteger("nimbotheme", "version", 1);
  EndDialog(dialog, WizardMain);
}

}  // namespace

INT_PTR OpenThemeDialogProc(HWND dialog, unsigned message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      ThemeFolder.clear();
      std::wstring last;
      if (ReadSetting(L"lastworkpath", &last)) SetDlgItemTextW(dialog, IDC_OPEN_THEME_FOLDER, last);
      SetWindowIcon(dialog, AppIcon);
      return 1;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_OPEN_THEME_FOLDER:
          if (HIWORD(wParam) == EN_CHANGE) {
            ThemeFolder = GetDlgItemTextW(dialog, IDC_OPEN_THEME_FOLDER, 260);
            WriteLastWorkPath(ThemeFolder);
          }
          return 1;
        case IDC_OPEN_THEME_BROWSE: {
          std::wstring last;
          ReadSetting(L"lastworkpath", &last);
          std::wstring chosen;
          if (BrowseForFolder(dialog, &chosen, last)) SetDlgItemTextW(dialog, IDC_OPEN_THEME_FOLDER, chosen);
          return 1;
        }
        case IDC_OPEN_THEME_BACK:
          EndDialog(dialog, WizardStart);
          return 1;
        case IDC_OPEN_THEME_CANCEL:
        case IDCANCEL:
          EndDialog(dialog, WizardExit);
          return 1;
        case IDC_OPEN_THEME_OK:
          OpenTheme(dialog);
          return 1;
      }
      break;
    case WM_NOTIFY: {
      const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header && header->idFrom == IDC_OPEN_THEME_CRX_LINK && header->code == NM_CLICK) {
        OpenHelpPageOrSay(dialog, L"opencrx");
        return 1;
      }
      break;
    }
  }
  return 0;
}
