// Driving modal dialogs from a test, on both systems: a dialog box runs its own event
// loop, so the test hands over what to do once the dialog is up. The dialog comes as
// the program's handle, so a check reads it through the program's own calls
// (GetWindowTextW, GetDlgItemTextW, IsDlgButtonChecked, …) on Linux and Windows alike.
// Backends: tests/support/modal_qt.cpp (the Qt event loop) and
// tests/support/modal_win32.cpp (the system's dialog loop).
#pragma once

#include <functional>
#include <type_traits>

#include "platform/win.h"

// Runs `act` once `ready` holds, asked on each turn of the event loop that runs
// meanwhile (a modal dialog's), never by sleeping. After `maxTurns` turns it runs `act`
// all the same, so that a test waiting in vain fails on its checks and still ends its
// dialog. One act waits at a time: calling again (from `act` too, for the next step)
// replaces the one waiting. Call before opening the dialog.
void WhenReady(std::function<bool()> ready, std::function<void()> act, int maxTurns = 2000);

// Calls `act` with the modal dialog (the innermost one DialogBoxParamW runs, once it is
// shown) as soon as there is one other than the one up when this is called (so that
// `act` of one dialog may ask for the next one and then open it). When none shows up within `maxTurns` turns, or when
// `act` fails a check, every open modal dialog is ended with IDCANCEL so the test
// cannot hang.
void WhenModalShown(std::function<void(HWND)> act, int maxTurns = 2000);

// Presses a key (tests/input_keys.h) as a person does, on the control that has the
// keyboard focus inside `dialog` (or on the dialog itself), and lets the dialog take it
// before returning: Enter presses the default button, Esc is the cancel command.
void PressKey(HWND dialog, unsigned key);

#ifndef _WIN32
// For the suites that still drive Qt widgets (Linux only): `act` takes the dialog's
// widget (an act that takes either, `auto*`, takes the handle).
class QWidget;
void WhenModalWidgetShown(std::function<void(QWidget*)> act, int maxTurns);
template <typename Act>
  requires(std::is_invocable_v<Act, QWidget*> && !std::is_invocable_v<Act, HWND>)
void WhenModalShown(Act act, int maxTurns = 2000) {
  WhenModalWidgetShown(std::function<void(QWidget*)>(std::move(act)), maxTurns);
}
void PressKey(QWidget* dialog, int qtKey);
#endif
