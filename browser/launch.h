// Pieces shared by the preview and the packing: how a path goes onto the browser's
// command line, and the refusals when it cannot.
#pragma once

#include <cstddef>
#include <string>

// A path can stand between double quotes on a command line when it holds no double
// quote and does not end in a backslash (which would escape the closing quote).
bool IsQuotableOnCommandLine(const std::wstring& path);

// `path` between double quotes.
std::wstring Quoted(const std::wstring& path);

// The browser's command line: BrowserExePath between double quotes (so that no part of
// an install path with blanks is ever taken for the program), one space, `arguments`.
std::wstring BrowserCommandLine(const std::wstring& arguments);

// Starts the browser with `commandLine` when it fits a buffer of `buffer` UTF-16 units;
// a longer one is refused with `tooLong`, a start that fails is reported with `failure`.
bool StartBrowser(const std::wstring& commandLine, size_t buffer, const wchar_t* tooLong,
                  const wchar_t* failure);

// Refusals told before the browser is started (no owner, caption "皮肤制作工具").
inline constexpr const wchar_t* kFolderNotQuotable =
    L"皮肤文件夹的路径中不能含有双引号(\")，也不能以反斜杠(\\)结尾。请把皮肤放到其他文件夹后重试。";
inline constexpr const wchar_t* kKeyNotQuotable =
    L"私钥文件的路径中不能含有双引号(\")，也不能以反斜杠(\\)结尾。请重新选择私钥文件。";
inline constexpr const wchar_t* kPreviewCommandTooLong =
    L"皮肤文件夹的路径太长，无法启动浏览器预览皮肤。请把皮肤放到路径较短的文件夹中。";
inline constexpr const wchar_t* kPackCommandTooLong =
    L"皮肤文件夹或私钥文件的路径太长，无法启动浏览器打包皮肤。请使用路径较短的文件夹。";
