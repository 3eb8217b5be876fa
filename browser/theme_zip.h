// "导出ZIP": the theme as a ZIP file for the store, beside the theme folder as the CRX
// goes. Written with minizip (zlib's contributed ZIP writer).
#pragma once

#include <string>
#include <vector>

#include "platform/system.h"

// What a failed export reports (ReportSystemError): reading the theme's files, and
// writing the ZIP file.
inline constexpr const wchar_t* kZipReadFailedCall = L"读取皮肤文件时遇到错误";
inline constexpr const wchar_t* kZipWriteFailedCall = L"写入ZIP文件时遇到错误";

// "<folder>.zip" beside the theme folder.
std::wstring ZipBesideFolder(const std::wstring& folder);

// Writes the package of the theme in `folder` (ThemePackageFiles, theme/theme_files.h:
// neither `Cached Theme.pak` nor hidden or temporary files, nor the files of
// `excluded`) as a ZIP file at `zipPath`: the theme's files at the ZIP's root, in their
// folders, named in UTF-8 (the names' UTF-8 flag set) with '/' between the parts, in
// the listing's order and with one fixed time, so that the same files always give the
// same bytes. The ZIP is made whole in memory and then takes its path as
// ReplaceFileContents does: a failure leaves no half-written ZIP, and an older one
// whole. False with the failure (the folder's listing, a file's read, the write).
bool WriteThemeZip(const std::wstring& folder, const std::wstring& zipPath,
                   const std::vector<std::wstring>& excluded, SystemFailure* failure);
