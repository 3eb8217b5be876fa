// What the pack dialog does beyond the browser's pack: images that no key names are
// offered to be left out of the package (the theme folder itself is never changed: the
// browser then packs a copy without them), and "导出ZIP" writes the package as a ZIP
// file for the store.
#pragma once

#include <string>
#include <vector>

#include "platform/win.h"

// The question about images that no key names: OK (kLeaveOutImages) leaves them out,
// the extra button (kIncludeImages) keeps them in, Cancel neither packs nor exports.
inline constexpr const wchar_t* kUnusedImagesIntro = L"皮肤文件夹中的以下图片没有被任何键使用：";
inline constexpr const wchar_t* kUnusedImagesQuestion =
    L"要把它们留在皮肤包之外吗？皮肤文件夹本身不会被改动。";
inline constexpr const wchar_t* kLeaveOutImages = L"不放入皮肤包";
inline constexpr const wchar_t* kIncludeImages = L"一并放入";
// At most this many images are named in the question; the rest are counted.
constexpr size_t kUnusedImagesListed = 20;

// Asks about the images of the theme folder that no key of ThemeDocument names, when
// there are any (owner `dialog`). False when the user cancels; otherwise *leaveOut
// holds the images to leave out (relative to the theme folder, '/' between parts),
// empty when there were none or the user keeps them. A folder that cannot be read
// asks nothing: what follows tells of it.
bool AskAboutUnusedImages(HWND dialog, std::vector<std::wstring>* leaveOut);

// A copy of the theme folder without `leaveOut` (and without what never goes into a
// package), for the browser to pack: a folder of the theme folder's own name in a new
// temporary folder, so that the browser names the CRX and key as it would. Empty
// (the failure reported) when it cannot be made.
std::wstring StagePackage(const std::vector<std::wstring>& leaveOut);
// After the browser packed `staged`: its CRX, and a key it made, go beside the theme
// folder where a pack of the folder itself puts them; the copy is removed.
void CollectStagedPack(const std::wstring& staged);

// "导出ZIP": writes ZipBesideFolder(ThemeFolder) (browser/theme_zip.h) after the
// question about unused images, then says where with "在文件夹中显示"; a failure is
// said in a message owned by `dialog`.
void ExportThemeZip(HWND dialog);
inline constexpr const wchar_t* kZipExported = L"已导出ZIP文件：";
inline constexpr const wchar_t* kZipFailed = L"导出ZIP失败。";
