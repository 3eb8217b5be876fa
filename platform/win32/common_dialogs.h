// The system's own dialogs behind the modal seam (modal.cpp): message box, colour,
// open-file and folder dialogs, and the file manager's "show this file". Kept apart
// from <windows.h> and platform/win.h alike; windows are the system's handles as
// void*. Not part of the platform API.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace platform_detail::sys {

// MessageBoxW; answers IDOK (1) or IDCANCEL (2). With buttons of its own after OK
// (and Cancel), or OK's own text, a task dialog instead, whose extra buttons answer
// firstExtra + their index.
int ShowMessageBox(void* owner, const std::wstring& text, const std::wstring& caption, unsigned type,
                   const std::vector<std::wstring>& buttons, const std::wstring& okText, int firstExtra);
// ChooseColorW starting on `*color`; true with the colour chosen.
bool PickColor(void* owner, const std::wstring& title, uint32_t* color);
// GetOpenFileNameW for an existing file; true with its path.
bool OpenFile(void* owner, const std::wstring& title,
              const std::vector<std::pair<std::wstring, std::wstring>>& filter,
              const std::wstring& defaultExtension, const std::wstring& initialFolder, std::wstring* path);
// SHBrowseForFolderW with `initial` selected; true with the folder's path.
bool BrowseFolder(void* owner, const std::wstring& title, const std::wstring& initial, std::wstring* path);
// Opens the folder of `path` in the file manager with the file selected.
bool Reveal(const std::wstring& path);

}  // namespace platform_detail::sys
