#include "app/pack_dialog.h"

#include <cstring>

#include "app/pack_extras.h"
#include "app/pack_watch.h"
#include "app/startup.h"
#include "browser/host.h"
#include "browser/pack.h"
#include "pages/framework.h"
#include "pages/pickers.h"
#include "platform/paths.h"
#include "platform/system.h"
#include "res/ids/theme_name_ids.h"
#include "theme/globals.h"
#include "theme/document.h"
#include "theme/history.h"
#include "theme/operations.h"
#include "theme/theme_files.h"

namespace {

// Fields are read whole. A name or version longer than a path buffer would otherwise be
// stored back cut the moment the dialog opens, and a long key path would reach the
// browser cut; the command line's own bound refuses what is too long to start.

// Name and version are edited in the document itself; the theme-info page, when it
// exists, shows the same text.
void StoreMirroredField(HWND dialog, int control, const char* key) {
  ChangeScope scope(dialog, control, ChangeKind::kTyping);
  const std::wstring text = GetDlgItemTextW(dialog, control, kWholeText);
  StoreTopLevelText(key, text);
  if (ThemeInfoPageWindow) SetDlgItemTextW(ThemeInfoPageWindow, control, text);
}

// Whether a top-level member shows in its field as the document holds it: text, a
// number, or absent (the empty field). Any other value shows as an empty field.
bool ShowsAsStored(const char* key) {
  if (!ThemeDocument.isObject()) return true;
  const Json::Value* value = ThemeDocument.find(key, key + std::strlen(key));
  return !value || value->isString() || value->isNumeric();
}

// The dialog's one store when it opens: name and version are stored back as their
// fields show them (the manifest is written once for each, and the theme-info page's
// fields follow); a value the field cannot show is left alone.
void StoreShownNameAndVersion(HWND dialog) {
  if (ShowsAsStored("name")) StoreMirroredField(dialog, IDC_THEME_NAME, "name");
  if (ShowsAsStored("version")) StoreMirroredField(dialog, IDC_THEME_VERSION, "version");
}

void BrowseForKey(HWND dialog) {
  std::wstring path;
  if (PickFile(KeyFilePicker(dialog), &path, L"", 260)) SetDlgItemTextW(dialog, IDC_PACK_KEY, path);
}

void Pack(HWND dialog) {
  if (!HasNameAndVersion()) {
    MessageBoxW(dialog, L"皮肤名称和版本号不能为空", kToolCaption, MB_OK);
    return;
  }
  std::wstring keyPath = GetDlgItemTextW(dialog, IDC_PACK_KEY, kWholeText);
  DeleteThemeFile(JoinPath(L"", L"Cached Theme.pak"));
  // First what keeps the browser from starting at all (it is located once a pack),
  // then what its packer would refuse or what looks wrong.
  std::wstring commandLine;
  if (!LocateHostBrowser() || !PackCommandLine(keyPath, &commandLine)) {
    MessageBoxW(dialog, L"皮肤打包失败。", kToolCaption, MB_OK);
    return;
  }
  const std::wstring typedKey = keyPath;
  if (!ConfirmPackChecks(dialog, &keyPath)) return;
  // The key beside the folder, when taken, changes the command line, not the browser.
  if (keyPath != typedKey && !PackCommandLine(keyPath, &commandLine)) {
    MessageBoxW(dialog, L"皮肤打包失败。", kToolCaption, MB_OK);
    return;
  }
  // Images no key names may stay out of the package: the browser then packs a copy.
  std::vector<std::wstring> leaveOut;
  if (!AskAboutUnusedImages(dialog, &leaveOut)) return;
  std::wstring staged;
  if (!leaveOut.empty()) {
    staged = StagePackage(leaveOut);
    if (staged.empty() || !PackFolderCommandLine(staged, keyPath, &commandLine)) {
      if (!staged.empty()) RemoveFolderTree(ParentFolder(staged));
      MessageBoxW(dialog, L"皮肤打包失败。", kToolCaption, MB_OK);
      return;
    }
  }
  const PackBefore before = NotePackBefore();
  WatchedProcess browser = 0;
  if (!StartPack(commandLine, &browser)) {
    if (!staged.empty()) RemoveFolderTree(ParentFolder(staged));
    MessageBoxW(dialog, L"皮肤打包失败。", kToolCaption, MB_OK);
    return;
  }
  // The dialog stays open when the pack failed or the wait was given up, so that the
  // user can change the key and try again.
  if (WatchPack(dialog, browser, keyPath, before, staged)) EndDialog(dialog, PackClosed);
}

void OpenKeyHelp() {
  if (!OpenHelpPage(L"key")) ReportSystemError(L"请安装Corvid");
}

}  // namespace

INT_PTR PackDialogProc(HWND dialog, unsigned message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      {
        const PageFillGuard filling;
        ShowTopLevelText(dialog, "name", IDC_THEME_NAME);
        ShowTopLevelText(dialog, "version", IDC_THEME_VERSION);
      }
      StoreShownNameAndVersion(dialog);
      return 1;
    }

    case WM_COMMAND:
      if (PageFilling()) return 1;
      switch (LOWORD(wParam)) {
        case IDC_THEME_NAME:
          if (HIWORD(wParam) == EN_CHANGE) StoreMirroredField(dialog, IDC_THEME_NAME, "name");
          if (HIWORD(wParam) == EN_KILLFOCUS) EndTypingGroupOf(dialog, IDC_THEME_NAME);
          return 1;
        case IDC_THEME_VERSION:
          if (HIWORD(wParam) == EN_CHANGE)
            StoreMirroredField(dialog, IDC_THEME_VERSION, "version");
          if (HIWORD(wParam) == EN_KILLFOCUS) EndTypingGroupOf(dialog, IDC_THEME_VERSION);
          return 1;
        case IDC_PACK_BROWSE_KEY:
          if (HIWORD(wParam) == BN_CLICKED) BrowseForKey(dialog);
          return 1;
        case IDOK:
          if (HIWORD(wParam) == BN_CLICKED) Pack(dialog);
          return 1;
        case IDCANCEL:
          EndDialog(dialog, PackClosed);
          return 1;
      }
      return 0;

    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header && header->idFrom == IDC_PACK_KEY_HELP &&
          header->code == NM_CLICK) {
        OpenKeyHelp();
        return 1;
      }
      if (header && header->idFrom == IDC_PACK_EXPORT_ZIP && header->code == NM_CLICK) {
        ExportThemeZip(dialog);
        return 1;
      }
      return 0;
    }
  }
  return 0;
}

void RunPackDialog(HWND mainWindow) { DialogBoxParamW(IDD_PACK, mainWindow, PackDialogProc); }
