// The theme folder's files as the document's operations touch them: a chosen image
// copied in, a generated file deleted. The observers hear of each change
// (kFileChanging, kFileChanged). The dialogs that choose a file are the pages'
// (pages/pickers.h).
#pragma once

#include <cstddef>
#include <string>

// Whether `text` fits a path buffer of `size` UTF-16 units, terminator included.
bool FitsPathBuffer(const std::wstring& text, size_t size = 260);

// Copies `source` to `folder` + "/" + `name`, replacing an existing file without a
// question. Nothing is copied when the target already is the source. A failed copy is
// reported with ReportSystemError("复制文件时遇到错误"); a target path too long for the
// 260-unit buffer is refused with a message. Always returns true.
bool CopyImageIntoTheme(const std::wstring& folder, const std::wstring& source,
                        const std::wstring& name);

// Deletes ThemeFolder + `suffix` (a suffix such as "/OSD401F.OSD"); a missing file, or
// one that cannot be deleted, is ignored.
void DeleteThemeFile(const std::wstring& suffix);
