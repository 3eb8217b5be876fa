// Driving modal dialogs from a test: a dialog box runs its own event loop, so the
// test hands over what to do once the dialog is up.
#pragma once

#include <functional>

class QWidget;

// Calls `act` with the modal dialog as soon as one is shown (checked on each turn of
// the event loop, never by sleeping). When none shows up within `maxTurns` turns, or
// when `act` fails a check, every open modal dialog is closed with Esc so the test
// cannot hang.
void WhenModalShown(std::function<void(QWidget*)> act, int maxTurns = 2000);

// Presses a key on the widget that has the keyboard focus inside `dialog` (or on the
// dialog itself).
void PressKey(QWidget* dialog, int key);
