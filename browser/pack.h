// "打包皮肤...": the pack dialog (dialog 105), modal, owned by `mainWindow`; its result
// is ignored.
#pragma once

#include "platform/win.h"

void RunPackDialog(HWND mainWindow);
