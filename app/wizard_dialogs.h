// The open-theme dialog (102) and the new-theme dialog (104) of the start-up wizard,
// and the template extraction behind the new theme. Both dialogs end with a wizard
// code of app/startup.h.
#pragma once

#include <string>

#include "platform/win.h"

// The theme name as typed in the new-theme dialog, in narrow form.
extern std::string ThemeName;

// Dialog 102: ends with WizardMain (theme loaded), WizardStart or WizardExit.
INT_PTR OpenThemeDialogProc(HWND dialog, unsigned message, WPARAM wParam, LPARAM lParam);
// Dialog 104: ends with WizardMain (theme created and loaded), WizardStart or WizardExit.
INT_PTR NewThemeDialogProc(HWND dialog, unsigned message, WPARAM wParam, LPARAM lParam);

// Asked by the new-theme dialog when the new theme's folder already holds a theme.
inline constexpr const wchar_t* kOverwriteThemeQuestion =
    L"此文件夹中已有皮肤。新建皮肤将用默认皮肤覆盖其中的皮肤描述文件(manifest.json)和同名图片。\r\n"
    L"确定要继续吗？";

// Creates `path` with any missing parents. Only absolute paths are accepted. An
// existing folder counts as success, and so does a folder that cannot be created
// while one of its parents exists (the steps after it then fail on their own).
bool CreateDirectoryTree(const std::wstring& path);

// Writes the template cabinet (resource `resourceType`, `resourceId`) into `folder` as
// cab1.CAB, unpacks every file of it into `folder` and removes cab1.CAB again. False
// with a message when the resource is missing or the cabinet cannot be unpacked.
bool ExtractTemplate(const std::wstring& folder, int resourceId, const std::wstring& resourceType);

// The longest file name among the template's files: a new theme folder must leave
// room for it in the 260-unit path buffer.
constexpr size_t kLongestTemplateFileName = 71;
