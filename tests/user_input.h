// What a person does to a control, written once for both systems: keys typed into an
// edit, clicks on buttons, links, list rows and drop-down items, the mouse wheel, a key
// pressed on a window, the keyboard focus given to a control; and where a control sits.
// Each call returns once the input has been handled (the event loop or message queue
// processed, never a sleep). Linux: Qt's test events on the platform layer's widgets
// (tests/support/user_input_qt.cpp); Windows: the system's own input messages to the
// real controls, taken by a loop that does what a dialog box's loop does
// (tests/support/user_input_win32.cpp). Modal answers are no input: they are scripted
// through the program's seam (platform/test_hooks.h).
#pragma once

#include <string>
#include <vector>

#include "platform/win.h"
#include "tests/input_keys.h"

// Types ASCII characters at the end of an edit (the edit takes the focus first).
void TypeKeys(HWND edit, const std::string& keys);
// Types characters that no key makes (Chinese, as an input method commits them), one
// at a time, at the end of an edit.
void TypeWide(HWND edit, const std::wstring& text);
// Pastes `text` over the whole text of an edit, as a person does who selects it all
// and presses Ctrl+V with `text` on the clipboard: one change, not a key per character.
void PasteText(HWND edit, const std::wstring& text);
// Empties an edit with Backspace from its end.
void ClearEdit(HWND edit);
// A click with the left mouse button on a push button, check box or radio button.
void ClickControl(HWND control);
// A click on the text of a link ("<a>…</a>").
void ClickLink(HWND link);
// Chooses an item of a drop-down list from the keyboard: each arrow key moves the
// selection by one item and confirms it.
void ChooseItem(HWND comboBox, int index);
// Opens a drop-down list and clicks its item at `index` (the item already chosen too).
void PickItem(HWND comboBox, int index);
// A click at a point of a window's client area (where no control is: a page's
// background).
void ClickInClient(HWND window, int x, int y);
// The mouse moved to a point of a window's client area, no button held; the left
// button pressed, or released, there; a double click there, as the system sends it
// (press, release, double click, release).
void MoveMouseInClient(HWND window, int x, int y);
void PressMouseInClient(HWND window, int x, int y);
void ReleaseMouseInClient(HWND window, int x, int y);
void DoubleClickInClient(HWND window, int x, int y);
// Puts the system's mouse pointer where no window of the program is, so that the
// system sends the program's windows no moves of its own meanwhile (the pointer is
// not the test's on Linux: nothing to do there).
void ParkPointer();
// A click on row `row` of a list box.
void ClickListRow(HWND listBox, int row);
// One turn of the mouse wheel over a window, in the system's units (WHEEL_DELTA, 120,
// a notch; negative turns towards the user).
void TurnWheel(HWND window, int delta);
// A key pressed and released on a window (the control with the focus, a dialog) with
// `modifiers` held.
void PressKeyOn(HWND window, unsigned key, unsigned modifiers = kNoModifier);
// A click on a window's close box (the cross in its title bar).
void ClickCloseBox(HWND window);
// The keyboard focus given to a control, its window made the active one, as a click
// on it would.
void FocusControl(HWND control);
// Makes a top-level window the active one, as a click on its title would; false when
// the system does not make it so.
bool ActivateWindow(HWND window);
// The control of `window` (a top-level window) that has the keyboard focus, whether or
// not the window is the active one; nullptr when none has.
HWND FocusIn(HWND window);
// Lets every input and message still waiting be handled.
void ProcessPendingInput();

// Where a control's top edge lies in its top-level window's client area.
int TopInWindow(HWND control);
// Where a control's lower edge lies in the client area of `window` (a page: the part
// left of its scroll bar).
int BottomInClientOf(HWND control, HWND window);
// The controls a dialog holds (its direct children), in their order.
std::vector<HWND> ControlsOf(HWND dialog);
// The lower edge of row `row` of a list box in the list's client area (the first line
// below the row).
int ListRowBottom(HWND listBox, int row);
// Whether a control shows its vertical scroll bar.
bool ShowsVerticalScrollBar(HWND control);
