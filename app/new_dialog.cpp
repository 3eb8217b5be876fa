/*
 * Runs the new-theme wizard page. The name and folder fields are tracked as they change, and OK
 * builds a theme folder from them. CreateTheme checks the name, the parent folder and the path
 * lengths, and asks before covering an existing manifest. It then creates the folder tree, unpacks
 * the template cabinet resource into it and loads the result as the theme document. ThemeName and
 * NameTooLong are set by the name field's change handler and read by CreateTheme; ThemeFolder is
 * shared with the rest of the wizard.
 */
#include <cerrno>
#include <string>

#include "app/open_theme.h"
#include "app/settings.h"
#include "app/startup.h"
#include "app/wizard_dialogs.h"
#include "pages/pickers.h"
#include "platform/paths.h"
#include "platform/seam.h"
#include "platform/system.h"
#include "res/ids/new_theme_ids.h"
#include "theme/document.h"
#include "theme/operations.h"
#include "theme/globals.h"
#include "theme/history.h"
#include "theme/theme_files.h"

// Narrow copy of the name field, kept empty whenever the field's text does not fit kPathBuffer
// (see NameTooLong).
std::string ThemeName;

namespace {

constexpr size_t kPathBuffer = 260;        // units (or bytes for narrow text), terminator included

// Set by the name field's change handler. It lets CreateTheme tell an over-long name from an empty
// one, since both leave ThemeName empty.
bool NameTooLong = false;

void Tell(HWND owner, const wchar_t* text) { MessageBoxW(owner, text, kToolCaption, MB_OK); }

// The new folder and every template file inside it must fit the 260-unit path buffer.
bool FitsBuffers(const std::wstring& folder) {
  // Folder units, one separator, the longest template file name and the terminator: a 200-unit
  // folder with a 30-unit longest name needs 232, which fits.
  return Utf16Length(folder) + 1 + kLongestTemplateFileName + 1 <= kPathBuffer;
}

void CreateTheme(HWND dialog) {
  if (ThemeName.empty()) {
    if (NameTooLong)
      Tell(dialog, L"皮肤名称太长，请输入一个较短的名称。");
    else
      Tell(dialog, L"请输入皮肤名称。");
    return;
  }
  // Read whole rather than through ThemeFolder, which the change handler cuts at 260 units, so a
  // longer field is caught by the length check below.
  const std::wstring parent = GetDlgItemTextW(dialog, IDC_NEW_THEME_FOLDER, kWholeText);
  if (parent.empty()) {
    Tell(dialog, L"请选择一个文件夹用来存放皮肤。");
    return;
  }
  const std::wstring folder = JoinPath(parent, ToWideString(ThemeName));
  // The parent is also checked on its own, so that it fits the buffer with its terminator too.
  if (Utf16Length(parent) + 1 > kPathBuffer || !FitsBuffers(folder)) {
    Tell(dialog, L"皮肤文件夹的路径太长，请选择一个较短的路径或名称。");
    return;
  }
  // The template's files would replace a theme's own manifest and images of the same
  // names: never without the user's word.
  if (PathFileExistsW(JoinPath(folder, L"manifest.json")) &&
      MessageBoxW(dialog, kOverwriteThemeQuestion, kToolCaption, MB_OKCANCEL) != IDOK)
    return;
  ThemeFolder = folder;
  if (!CreateDirectoryTree(ThemeFolder)) {
    MessageBoxW(nullptr, L"新建皮肤文件夹路径错误。正确的路径形如D:\\new theme", kToolCaption,
                MB_OK);
    SetDlgItemTextW(dialog, IDC_NEW_THEME_FOLDER, L"");
    return;
  }
  WriteLastWorkPath(ThemeFolder);
  ForgetKeptHistory(ThemeFolder);   // a new theme starts with no history
  const bool extracted = ExtractTemplate(ThemeFolder, 128, L"CAB");
  DeleteThemeFile(JoinPath(L"", L"OSD401F.OSD"));
  // OpenThemeDocument shows its own messages; on failure the dialog simply stays open.
  if (!OpenThemeDocument(ThemeFolder)) return;
  // The dialog moves on to the main page only when the template came out whole and the document
  // loaded; otherwise it stays open.
  if (extracted) EndDialog(dialog, WizardMain);
}

}  // namespace

// Accepts only rooted paths. It creates the folder at once when it can; otherwise it walks up
// through the parents, returning false when the walk runs out of parents and true at the first
// parent that exists.
bool CreateDirectoryTree(const std::wstring& path) {
  // Only rooted paths: a drive letter (an absolute path on Linux).
  if (!HasDriveRoot(path)) return false;
  if (CreateDirectoryW(path)) return true;
  std::wstring work = path;
  for (;;) {
    work = ParentFolder(work);
    if (work.empty()) return false;
    if (PathFileExistsW(work)) return true;
    if (CreateDirectoryW(work)) CreateDirectoryTree(path);
  }
}

// Writes the resource's bytes as cab1.CAB inside `folder`, unpacks each file to `folder` plus the
// file's name, and deletes the cabinet whether or not that worked. Any failure, including a
// missing resource, is shown in a message with no owner.
bool ExtractTemplate(const std::wstring& folder, int resourceId, const std::wstring& resourceType) {
  const std::string bytes = LoadResourceBytes(resourceType, resourceId);
  if (bytes.empty()) {
    MessageBoxW(nullptr, L"新建皮肤失败。", kToolCaption, MB_OK);
    return false;
  }
  const std::wstring cabinet = JoinPath(folder, L"cab1.CAB");
  const std::wstring context = JoinPath(folder, L"");
  bool unpacked = WriteWholeFile(cabinet, bytes);
  if (unpacked) {
    bool tooLong = false;
    unpacked = IterateCabinet(cabinet, [&](const CabinetFile& file) -> std::wstring {
      std::wstring target = context + file.name;
      // A target that would overflow the path buffer is not written. An empty target goes back for
      // it, and the flag turns the whole unpack into a failure reported as kErrorPathTooLong.
      if (Utf16Length(target) + 1 > kPathBuffer) {
        tooLong = true;
        return {};
      }
      return target;
    });
    if (unpacked && tooLong) {
      unpacked = false;
      SetLastError(kErrorPathTooLong);
    }
  }
  if (!unpacked) {
    // The code is the write's or the iteration's own, or the kErrorPathTooLong set just above.
    const unsigned long code = GetLastError();
    MessageBoxW(nullptr, FormatSystemMessage(code), L"SetupIterateCabinet() Error :",
                MB_OK | MB_ICONWARNING | MB_TOPMOST);
  }
  DeleteFileW(cabinet);
  // A template that did not come out whole must not pass for a new theme.
  return unpacked;
}

INT_PTR NewThemeDialogProc(HWND dialog, unsigned message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      ThemeFolder.clear();
      SetDlgItemTextW(dialog, IDC_THEME_NAME, L"new theme");
      SetWindowIcon(dialog, AppIcon);
      return 1;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_THEME_NAME:
          if (HIWORD(wParam) == EN_CHANGE) {
            const std::wstring text = GetDlgItemTextW(dialog, IDC_THEME_NAME, kWholeText);
            // The name is too long either in units or as narrow text within kPathBuffer bytes.
            // ThemeName is then cleared, so CreateTheme gives the too-long message.
            NameTooLong = Utf16Length(text) + 1 > kPathBuffer ||
                            !ToNarrowString(text, &ThemeName, kPathBuffer);
            if (NameTooLong) ThemeName.clear();
          }
          return 1;
        case IDC_NEW_THEME_FOLDER:
          if (HIWORD(wParam) == EN_CHANGE) ThemeFolder = GetDlgItemTextW(dialog, IDC_NEW_THEME_FOLDER, 260);
          return 1;
        case IDC_NEW_THEME_BROWSE: {
          std::wstring last;
          ReadSetting(L"lastworkpath", &last);
          std::wstring chosen;
          // A cancelled or failed browse clears the field rather than keeping the earlier folder.
          if (BrowseForFolder(dialog, &chosen, last))
            SetDlgItemTextW(dialog, IDC_NEW_THEME_FOLDER, chosen);
          else
            SetDlgItemTextW(dialog, IDC_NEW_THEME_FOLDER, L"");
          return 1;
        }
        case IDC_NEW_THEME_BACK:
          EndDialog(dialog, WizardStart);
          return 1;
        case IDCANCEL:
          EndDialog(dialog, WizardExit);
          return 1;
        case IDC_NEW_THEME_OK:
          CreateTheme(dialog);
          return 1;
      }
      break;
  }
  return 0;
}
