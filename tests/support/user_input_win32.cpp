// tests/user_input.h on Windows: the input messages a person's keyboard and mouse
// make, posted to the real controls, then the thread's queue taken as a dialog box's
// own loop takes it (message filter hooks, IsDialogMessageW, TranslateMessage,
// DispatchMessageW) until nothing is left. Characters that a key of the keyboard
// makes come from their key (TranslateMessage turns it into WM_CHAR); others come as
// WM_CHAR alone, as an input method commits them.
//
// This file cannot include platform/win.h beside <windows.h> (they share names): the
// program's window handle (platform/win.h's HWND, a WindowHandle*) is the system's
// handle under another type.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "tests/input_keys.h"

struct WindowHandle;
using ProgramWindow = WindowHandle*;

namespace {

HWND Sys(ProgramWindow window) { return reinterpret_cast<HWND>(window); }

// The thread's queue taken as DialogBox's loop takes it, until it is empty.
void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    if (CallMsgFilterW(&msg, MSGF_DIALOGBOX)) continue;
    HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
    if (root && IsDialogMessageW(root, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void SetHeld(unsigned virtualKey, bool down) {
  BYTE state[256] = {};
  GetKeyboardState(state);
  state[virtualKey & 0xFF] = down ? 0x80 : 0;
  SetKeyboardState(state);
}

void Hold(unsigned modifiers, bool down) {
  if (modifiers & kShiftKey) SetHeld(VK_SHIFT, down);
  if (modifiers & kControlKey) SetHeld(VK_CONTROL, down);
}

LPARAM KeyData(unsigned virtualKey, bool up) {
  const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC) & 0xFF) << 16;
  return 1 | scan | (up ? static_cast<LPARAM>(0xC0000000u) : 0);
}

// One key down and up on `target`, handled.
void Key(HWND target, unsigned virtualKey, unsigned modifiers) {
  Hold(modifiers, true);
  PostMessageW(target, WM_KEYDOWN, virtualKey, KeyData(virtualKey, false));
  PostMessageW(target, WM_KEYUP, virtualKey, KeyData(virtualKey, true));
  Pump();
  Hold(modifiers, false);
}

unsigned VirtualKey(unsigned key) {
  switch (key) {
    case kKeyEnter: return VK_RETURN;
    case kKeyEscape: return VK_ESCAPE;
    case kKeyTab: return VK_TAB;
    case kKeyBackspace: return VK_BACK;
    case kKeyEnd: return VK_END;
    case kKeyUp: return VK_UP;
    case kKeyDown: return VK_DOWN;
    case kKeyHome: return VK_HOME;
    case kKeyDelete: return VK_DELETE;
    case kKeyF5: return VK_F5;
    default: return key;   // letters and digits are their own virtual keys
  }
}

// A character typed: by its key when the keyboard has one, else committed alone.
void Character(HWND target, wchar_t c) {
  const SHORT scan = c < 0x80 ? VkKeyScanW(c) : -1;
  if (scan != -1 && (HIBYTE(scan) & ~1) == 0) {
    Key(target, LOBYTE(scan), (HIBYTE(scan) & 1) ? unsigned{kShiftKey} : 0u);
    return;
  }
  PostMessageW(target, WM_CHAR, c, 1);
  Pump();
}

void Focus(HWND control) {
  HWND root = GetAncestor(control, GA_ROOT);
  if (root && GetActiveWindow() != root) SetActiveWindow(root);
  if (GetFocus() != control) SetFocus(control);
  Pump();
}

// A left click at a point of the window's client area, handled. As with the mouse, a
// window that is disabled or hidden takes no click: the first enabled, visible window
// above it gets it, at the same place.
void ClickAt(HWND window, int x, int y) {
  POINT at = {x, y};
  while (window && (!IsWindowEnabled(window) || !IsWindowVisible(window))) {
    HWND parent = GetParent(window);
    MapWindowPoints(window, parent, &at, 1);
    window = parent;
  }
  if (window) {
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  }
  Pump();
}

std::wstring TextOf(HWND window) {
  const LRESULT length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  text.resize(static_cast<size_t>(SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
  return text;
}

}  // namespace

void TypeKeys(ProgramWindow edit, const std::string& keys) {
  HWND e = Sys(edit);
  Focus(e);
  Key(e, VK_END, 0);
  for (char c : keys) Character(e, static_cast<unsigned char>(c));
}

void TypeWide(ProgramWindow edit, const std::wstring& text) {
  HWND e = Sys(edit);
  Focus(e);
  Key(e, VK_END, 0);
  for (wchar_t c : text) Character(e, c);
}

void PasteText(ProgramWindow edit, const std::wstring& text) {
  HWND e = Sys(edit);
  Focus(e);
  bool onClipboard = false;
  if (OpenClipboard(e)) {
    EmptyClipboard();
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t))) {
      if (void* bytes = GlobalLock(memory)) {
        CopyMemory(bytes, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
        GlobalUnlock(memory);
        onClipboard = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
      }
      if (!onClipboard) GlobalFree(memory);
    }
    CloseClipboard();
  }
  SendMessageW(e, EM_SETSEL, 0, -1);
  if (onClipboard) {
    Key(e, 'V', kControlKey);
  } else {   // no clipboard to be had: the same insertion, as one change
    SendMessageW(e, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
    Pump();
  }
}

void ClearEdit(ProgramWindow edit) {
  HWND e = Sys(edit);
  Focus(e);
  Key(e, VK_END, 0);
  for (size_t left = TextOf(e).size(); left > 0; --left) Key(e, VK_BACK, 0);
}

void ClickControl(ProgramWindow control) {
  HWND c = Sys(control);
  RECT client = {};
  GetClientRect(c, &client);
  ClickAt(c, client.right / 2, client.bottom / 2);
}

void ClickLink(ProgramWindow link) {
  HWND l = Sys(link);
  RECT client = {};
  GetClientRect(l, &client);
  ClickAt(l, 8, client.bottom / 2);
}

void ChooseItem(ProgramWindow comboBox, int index) {
  HWND c = Sys(comboBox);
  Focus(c);
  for (int guard = 0; guard < 1000; ++guard) {
    const int current = static_cast<int>(SendMessageW(c, CB_GETCURSEL, 0, 0));
    if (current == index) break;
    Key(c, current < index ? VK_DOWN : VK_UP, 0);
  }
}

void PickItem(ProgramWindow comboBox, int index) {
  HWND c = Sys(comboBox);
  Focus(c);
  SendMessageW(c, CB_SHOWDROPDOWN, TRUE, 0);
  Pump();
  COMBOBOXINFO info = {};
  info.cbSize = sizeof info;
  if (!GetComboBoxInfo(c, &info) || !info.hwndList) return;
  RECT item = {};
  SendMessageW(info.hwndList, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  ClickAt(info.hwndList, (item.left + item.right) / 2, (item.top + item.bottom) / 2);
}

void ClickListRow(ProgramWindow listBox, int row) {
  HWND l = Sys(listBox);
  RECT item = {};
  SendMessageW(l, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  ClickAt(l, (item.left + item.right) / 2, (item.top + item.bottom) / 2);
}

void ClickInClient(ProgramWindow window, int x, int y) { ClickAt(Sys(window), x, y); }

void TurnWheel(ProgramWindow window, int delta) {
  HWND w = Sys(window);
  POINT at = {4, 4};
  ClientToScreen(w, &at);
  PostMessageW(w, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(static_cast<short>(delta))), MAKELPARAM(at.x, at.y));
  Pump();
}

void PressKeyOn(ProgramWindow window, unsigned key, unsigned modifiers) {
  Key(Sys(window), VirtualKey(key), modifiers);
}

void FocusControl(ProgramWindow control) { Focus(Sys(control)); }

bool ActivateWindow(ProgramWindow window) {
  HWND w = Sys(window);
  SetForegroundWindow(w);
  SetActiveWindow(w);
  Pump();
  return GetActiveWindow() == w;
}

ProgramWindow FocusIn(ProgramWindow window) {
  HWND focus = GetFocus();
  return focus && IsChild(Sys(window), focus) ? reinterpret_cast<ProgramWindow>(focus) : nullptr;
}

void MoveMouseInClient(ProgramWindow window, int x, int y) {
  PostMessageW(Sys(window), WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
  Pump();
}

void PressMouseInClient(ProgramWindow window, int x, int y) {
  PostMessageW(Sys(window), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  Pump();
}

void ReleaseMouseInClient(ProgramWindow window, int x, int y) {
  PostMessageW(Sys(window), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  Pump();
}

void DoubleClickInClient(ProgramWindow window, int x, int y) {
  HWND w = Sys(window);
  PostMessageW(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  PostMessageW(w, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  PostMessageW(w, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(x, y));
  PostMessageW(w, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  Pump();
}

void ParkPointer() {
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  const POINT corners[] = {{0, height - 1}, {width - 1, height - 1}, {0, 0}, {width - 1, 0}};
  for (const POINT& at : corners) {
    HWND under = WindowFromPoint(at);
    DWORD process = 0;
    if (under) GetWindowThreadProcessId(under, &process);
    if (!under || process != GetCurrentProcessId()) {
      SetCursorPos(at.x, at.y);
      break;
    }
  }
  Pump();
}

void ClickCloseBox(ProgramWindow window) {
  PostMessageW(Sys(window), WM_SYSCOMMAND, SC_CLOSE, 0);
  Pump();
}

void ProcessPendingInput() { Pump(); }

int TopInWindow(ProgramWindow control) {
  HWND c = Sys(control);
  RECT r = {};
  GetWindowRect(c, &r);
  MapWindowPoints(nullptr, GetAncestor(c, GA_ROOT), reinterpret_cast<POINT*>(&r), 2);
  return r.top;
}

int BottomInClientOf(ProgramWindow control, ProgramWindow window) {
  RECT r = {};
  GetWindowRect(Sys(control), &r);
  MapWindowPoints(nullptr, Sys(window), reinterpret_cast<POINT*>(&r), 2);
  return r.bottom;
}

std::vector<ProgramWindow> ControlsOf(ProgramWindow dialog) {
  std::vector<ProgramWindow> controls;
  for (HWND c = GetWindow(Sys(dialog), GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    controls.push_back(reinterpret_cast<ProgramWindow>(c));
  return controls;
}

int ListRowBottom(ProgramWindow listBox, int row) {
  RECT item = {};
  if (SendMessageW(Sys(listBox), LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)) == LB_ERR)
    return -1;
  return item.bottom;
}

bool ShowsVerticalScrollBar(ProgramWindow control) {
  return (GetWindowLongW(Sys(control), GWL_STYLE) & WS_VSCROLL) != 0;
}
