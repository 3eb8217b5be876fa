// The theme folder's files as the document's operations touch them: a chosen image
// copied in, a generated file deleted. The observers hear of each change
// (kFileChanging, kFileChanged). The dialogs that choose a file are the pages'
// (pages/pickers.h).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <json/value.h>

#include "platform/system.h"

// Message (caption kToolCaption, OK only, no owner) when the copy's target path does not
// fit the 260-unit path buffer.
inline constexpr const wchar_t* kImagePathTooLongMessage =
    L"图片在皮肤文件夹中的路径太长，无法复制。请使用较短的文件名。";
// What a failed copy reports (ReportSystemError, platform/win.h).
inline constexpr const wchar_t* kCopyFailedCall = L"复制文件时遇到错误";

// What a copy did, for its caller to tell: the message of a refused copy (nullptr for
// none), or the failed system call with its error code. Nothing to tell when both are
// empty.
struct CopyResult {
  const wchar_t* message = nullptr;
  SystemFailure failure;
  // The file is in place (copied, or already the source).
  explicit operator bool() const { return !message && !failure; }
};

// Whether `text` fits a path buffer of `size` UTF-16 units, terminator included.
bool FitsPathBuffer(const std::wstring& text, size_t size = 260);

// Copies `source` to `folder` + "/" + `name`, replacing an existing file without a
// question. Nothing is copied when the target already is the source. A failed copy
// returns the failure of kCopyFailedCall with the copy's error code; a target path too
// long for the 260-unit buffer is refused with kImagePathTooLongMessage. Shows nothing:
// the caller tells the result (pages/pickers.h, TellCopyResult).
CopyResult CopyImageIntoTheme(const std::wstring& folder, const std::wstring& source,
                        const std::wstring& name);

// Deletes ThemeFolder + `suffix` (a suffix such as "/OSD401F.OSD"); a missing file, or
// one that cannot be deleted, is ignored.
void DeleteThemeFile(const std::wstring& suffix);

// Whether an image's path in the manifest names a file inside the theme folder, as the
// browser takes it: relative, without a ".." step (either separator), without a leading
// slash or backslash and without a drive. The browser refuses a theme whose image
// path leaves the folder, and the editor never opens such a file.
bool ImagePathStaysInside(const std::string& path);

// Whether the browser shows the image of `key` in any format a web page may have (PNG,
// JPEG, GIF, BMP, WebP): the new tab page's background and attribution, which the page
// itself draws. Every other image it decodes as a PNG only.
bool BrowserTakesAnyImageFormat(const std::string& key);

// ---- what a package of the theme holds ---------------------------------------------
// Files and folders are named relative to the theme folder, with '/' between the
// parts.

// What a failed look at the theme folder's files reports (ReportSystemError).
inline constexpr const wchar_t* kListThemeFilesFailedCall = L"读取皮肤文件夹时遇到错误";

// Whether a file's name marks it as an image: ".png", ".jpg", ".jpeg", ".gif", ".bmp"
// or ".webp", in any case.
bool IsImageFileName(const std::wstring& name);

// Whether a file of the theme folder never goes into a package: `Cached Theme.pak`
// (the browser's cache, at the top), and hidden files (a name, or a folder on the
// way, that begins with '.'), which the browser's packer leaves out as well; the
// temporary files of an interrupted save are such files.
bool IsLeftOutOfPackages(const std::wstring& relative);

// The files of the theme in `folder` that a package holds: every file under it but
// those IsLeftOutOfPackages names and those in `excluded`, in the order of
// ListFilesUnder (platform/system.h). False with the failure of
// kListThemeFilesFailedCall when the folder cannot be read.
bool ThemePackageFiles(const std::wstring& folder, const std::vector<std::wstring>& excluded,
                       std::vector<std::wstring>* files, SystemFailure* failure);

// The image files (IsImageFileName) of the package of `folder` that no value of
// `manifest` names: neither a value of the images section (a file name, or the file
// names by scale of an object there) nor one of the top-level `icons`. A name matches
// a file whatever its separators ('/' or '\'), "./" steps and ASCII letter case, as
// the browser on Windows finds it. False with the failure of kListThemeFilesFailedCall
// when the folder cannot be read.
bool FindUnusedImages(const Json::Value& manifest, const std::wstring& folder,
                      std::vector<std::wstring>* unused, SystemFailure* failure);
