// The system's windowing calls, reached from the file that implements platform/win.h
// (which cannot include <windows.h>: the two share names). Windows are the system's
// own handles, passed as void*; the program's dialog procedure is passed as it is
// (its signature is the system's on x64). Not part of the platform API.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform_detail::sys {

using Window = void*;
using ProgramProc = intptr_t (*)(Window dialog, unsigned message, uintptr_t wParam, intptr_t lParam);

// Dialogs from extended templates (dialog_template.h). The program's procedure gets
// every message the system's dialog procedure gets, WM_INITDIALOG with `initParam`.
intptr_t RunDialog(const std::vector<uint32_t>& bytes, Window parent, ProgramProc proc, intptr_t initParam);
Window MakeDialog(const std::vector<uint32_t>& bytes, Window parent, ProgramProc proc, intptr_t initParam);
// A control made from a row's class and styles, placed in the dialog's units, in the
// dialog's font, last in the tab order.
Window CreateControl(Window dialog, int id, const wchar_t* className, const wchar_t* text, uint32_t style,
                     uint32_t exStyle, int x, int y, int cx, int cy);
// The innermost dialog DialogBox is running (nullptr when none).
Window CurrentModal();

// Text of any window, at most maxCount - 1 characters (maxCount <= 0: none).
std::wstring Text(Window window, int maxCount);

// Timers, remembered so that tests can see and fire them.
uintptr_t SetTimer(Window window, uintptr_t id, unsigned milliseconds);
bool KillTimer(Window window, uintptr_t id);
bool FireTimer(Window window, uintptr_t id);
int TimerInterval(Window window, uintptr_t id);   // -1 when not set

// Keyboard accelerators of a top-level window: a key pressed in it (its pages and
// their controls included, not the dialogs it opens) that matches a row reaches its
// procedure as WM_COMMAND (command, 1) in place of the focused control. A row for a
// key (and modifiers) the table has replaces it.
struct AccelRow {
  unsigned char fVirt;    // FSHIFT 0x04, FCONTROL 0x08, FALT 0x10 (FVIRTKEY 0x01 always)
  unsigned short key;     // virtual key
  unsigned short cmd;
};
bool AddAccelerators(Window window, const std::vector<AccelRow>& rows);

// The application icon (big and small) from resource `id`; nullptr when absent.
struct AppIcon {
  void* bigIcon = nullptr;
  void* smallIcon = nullptr;
};
AppIcon LoadIcons(int id);
void SetIcon(Window window, const AppIcon& icon);

// The calls of platform/win.h that are the system's own, in its terms (windowing.cpp
// forwards to them). Rectangles are {left, top, right, bottom}.
struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
};
intptr_t Send(Window window, unsigned message, uintptr_t wParam, intptr_t lParam);
bool EndDialog(Window dialog, intptr_t result);
bool Destroy(Window window);
Window Item(Window dialog, int id);
int ItemId(Window control);
Window Parent(Window window);
bool IsLive(Window window);
bool SetText(Window window, const std::wstring& text);
bool Enable(Window window, bool enable);
bool IsEnabled(Window window);
bool Show(Window window, int command);
bool IsVisible(Window window);
Window Focus(Window window);
Window Focused();
bool Foreground(Window window);
bool ClientRect(Window window, Rect* rect);
bool WindowRect(Window window, Rect* rect);
int MapPoints(Window from, Window to, Rect* rect);
bool Move(Window window, int x, int y, int cx, int cy, bool repaint);
bool Place(Window window, Window after, int x, int y, int cx, int cy, unsigned flags);
bool Invalidate(Window window, const Rect* rect, bool erase);
bool Update(Window window);
Rect MapDialogUnits(Window dialog, const Rect& units);
// The window's DPI (its top-level window's as WM_DPICHANGED last gave it, else the
// system's); with no window, the screen's.
unsigned WindowDpi(Window window);
struct ScrollState {
  unsigned mask = 0;
  int min = 0, max = 0;
  unsigned page = 0;
  int pos = 0, trackPos = 0;
};
int SetScroll(Window window, int bar, const ScrollState& state, bool redraw);
bool GetScroll(Window window, int bar, ScrollState* state);
bool Scroll(Window window, int dx, int dy);
unsigned WheelScrollLines();

// Drawing on an item's device context during WM_DRAWITEM.
bool FillRect(void* dc, const Rect& rect, uint32_t color);
bool DrawEdge(void* dc, Rect* rect, unsigned edge, unsigned flags);
uint32_t SetTextColor(void* dc, uint32_t color);
int SetBkMode(void* dc, int mode);
int DrawItemText(void* dc, const std::wstring& text, Rect* rect, unsigned format);
uint32_t SysColor(int index);

// A tooltip on a control whose text `text` makes each time it is about to show (an
// empty text shows nothing), and that text as it would be now (tooltips.cpp).
bool SetToolTipText(Window control, std::function<std::wstring()> text);
std::wstring ToolTipTextNow(Window control);
// The clipboard's text (CF_UNICODETEXT).
bool PutClipboardText(const std::wstring& text);
std::wstring ClipboardText();

// A field marked as holding a text the program could not take: a red frame and the
// reason as its tooltip (field_mark.cpp); an empty reason takes both away.
bool MarkField(Window field, const std::wstring& reason);
std::wstring FieldMarkOf(Window field);

}  // namespace platform_detail::sys
