// The Qt widgets behind window handles, for code that must reach the real widgets
// (tests that type and click like a person, screenshots). The program itself uses it
// only to set a Qt window of its own beside a dialog (the live preview).
#pragma once

#include "platform/win.h"

class QWidget;

// A control's widget, or a dialog's outer widget; nullptr for a dead handle.
QWidget* WidgetOf(HWND window);
// The widget that holds a dialog's controls (left of its scroll bar, if any).
QWidget* ClientWidgetOf(HWND window);
// The handle of one of our windows, or nullptr.
HWND HandleOf(const QWidget* widget);
