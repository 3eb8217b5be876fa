// "预览皮肤": deletes the cached theme pack, checks name and version, that the browser
// is not running and no account is signed in, then starts the browser with the
// theme folder loaded. Messages are owned by `mainWindow`.
#pragma once

#include "platform/win.h"

void PreviewTheme(HWND mainWindow);
