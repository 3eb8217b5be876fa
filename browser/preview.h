// "预览皮肤": the host browser started with the theme folder loaded as an unpacked
// extension, after the checks that tell the user why the browser could not take it.
#pragma once

#include <string>

#include "platform/system.h"
#include "platform/win.h"

// The whole sequence behind the main window's preview button. Every message it shows
// is owned by `mainWindow`.
void PreviewTheme(HWND mainWindow);

// Starts the browser on the theme folder; true when the process was started. With
// `watched`, it is started watched and *watched receives the watch.
bool LaunchPreview(WatchedProcess* watched = nullptr);

// The hidden window (a child of the main window) that watches the browser of the last
// preview for its first seconds, to say so when it ends at once with a failure;
// nullptr when none.
extern HWND PreviewWatchWindow;
constexpr unsigned kPreviewWatchMilliseconds = 5000;
constexpr unsigned kPreviewPollMilliseconds = 200;

// Size of the buffer the preview command line must fit in, terminator included.
constexpr size_t kPreviewCommandLineBuffer = 260;

// The messages of the preview sequence.
inline constexpr const wchar_t* kPreviewNeedsNameAndVersion = L"皮肤名称和版本号不能为空";
inline constexpr const wchar_t* kPreviewBrowserRunning =
    L"浏览器运行时无法预览皮肤,请关闭浏览器后再点击预览按钮。";
inline constexpr const wchar_t* kPreviewSignedIn =
    L"浏览器登录nimbo帐户时无法预览皮肤。请先退出nimbo帐户后再点击预览按钮。";
inline constexpr const wchar_t* kPreviewBrowserFailed = L"浏览器启动后很快就退出了，未能预览皮肤。";
