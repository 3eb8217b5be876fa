// The windowing half of platform/win.h on Windows: the system's dialogs and controls.
// Dialogs are made from res/'s control tables as extended templates
// (dialog_template.cpp); the program's procedures get the system's messages as they
// come (the numbers in win.h are the system's). A window is the system's handle.
// This file sees platform/win.h only; the calls themselves are in user32.cpp.
#include <algorithm>
#include <vector>

#include "platform/common/dialog_lookup.h"
#include "platform/test_hooks.h"
#include "platform/win.h"
#include "platform/win32/dialog_template.h"
#include "platform/win32/user32.h"

namespace sys = platform_detail::sys;

struct Icon {
  sys::AppIcon icon;
};

namespace {

// Button, combo box and list box messages.
constexpr unsigned kBmGetCheck = 0x00F0, kBmSetCheck = 0x00F1;
// Each value is passed unchanged through sys::Send to the system's control, so it has to be the
// system's own message number; nothing here translates it.
constexpr unsigned kWmSetText = 0x000C;
constexpr unsigned kCbAddString = 0x0143, kCbGetCount = 0x0146, kCbGetCurSel = 0x0147, kCbGetLbText = 0x0148,
                   kCbGetLbTextLen = 0x0149, kCbResetContent = 0x014B, kCbSetCurSel = 0x014E;
constexpr unsigned kLbInsertString = 0x0181, kLbSetCurSel = 0x0186, kLbGetCurSel = 0x0188, kLbGetText = 0x0189,
                   kLbGetTextLen = 0x018A, kLbGetCount = 0x018B, kLbGetItemHeight = 0x01A1;

// HWND and sys::Window hold the same system handle. These helpers only change its static type, so
// a handle passes both ways without any lookup or table.
sys::Window Sys(HWND window) { return window; }
HWND Program(sys::Window window) { return static_cast<HWND>(window); }
// The cast is sound only because DLGPROC and sys::ProgramProc share one signature; the system then
// calls the program's procedure directly.
sys::ProgramProc Proc(DLGPROC proc) { return reinterpret_cast<sys::ProgramProc>(proc); }

// The wheel setting a test forced, when one did.
struct WheelOverride {
  // False until a test forces a value; while false, GetWheelScrollLines asks the system.
  bool set = false;
  // May be 0 when forced; 0 is returned as it is, not treated as unset.
  unsigned lines = 0;
};
// A function-local static, so it exists on first use whatever the order of static initialisation.
// It is one shared object for the whole process.
WheelOverride& ForcedWheelLines() {
  static WheelOverride forced;
  return forced;
}

// Returns -1 when the dialog has no control with that id. Callers below read this as failure
// (CheckDlgButton), as unchecked, or clamp it to a count of 0.
intptr_t Send(HWND dialog, int id, unsigned message, uintptr_t wParam, intptr_t lParam) {
  sys::Window item = sys::Item(Sys(dialog), id);
  return item ? sys::Send(item, message, wParam, lParam) : -1;
}

// An item's text by its length message and text message; empty when out of range.
std::wstring ItemText(HWND dialog, int id, unsigned lengthMessage, unsigned textMessage, int index) {
  // A missing control and an out-of-range index both give -1 here, so both end as an empty string.
  const intptr_t length = Send(dialog, id, lengthMessage, static_cast<uintptr_t>(index), 0);
  if (length < 0) return {};
  // The +1 leaves room for the terminator the control writes. For "abc" the length is 3, the
  // buffer holds 4, the text message returns 3, and the string is cut to 3.
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const intptr_t got = Send(dialog, id, textMessage, static_cast<uintptr_t>(index), reinterpret_cast<intptr_t>(text.data()));
  // A negative result means the text message failed, so the text is empty rather than a buffer of
  // zeros.
  text.resize(got < 0 ? 0 : static_cast<size_t>(got));
  return text;
}

// Both conversions copy field by field in the same {left, top, right, bottom} order, so a round
// trip leaves a rectangle unchanged.
sys::Rect ToSys(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }
RECT FromSys(const sys::Rect& r) { return {r.left, r.top, r.right, r.bottom}; }

}  // namespace

// ---- dialogs ------------------------------------------------------------------

INT_PTR DialogBoxParamW(int templateId, HWND parent, DLGPROC proc, LPARAM initParam) {
  // A modal dialog cannot be a child: DS_CHILD templates belong to CreateDialogParamW. For these,
  // an unknown id or a null procedure, the call returns -1 and no dialog is made.
  const DialogTemplate* t = platform_detail::LookupDialogTemplate(templateId);
  if (!t || (t->style & DS_CHILD) || !proc) return -1;
  // The extended template is rebuilt from the control table on every call; the result is whatever
  // sys::RunDialog returns.
  return sys::RunDialog(platform_detail::BuildDialogTemplate(*t), Sys(parent), Proc(proc), initParam);
}

HWND CreateDialogParamW(int templateId, HWND parent, DLGPROC proc, LPARAM initParam) {
  const DialogTemplate* t = platform_detail::LookupDialogTemplate(templateId);
  if (!t || !proc) return nullptr;
  // A child dialog needs a live parent to sit in, but a top-level one may have a null parent.
  if ((t->style & DS_CHILD) && !sys::IsLive(Sys(parent))) return nullptr;
  return Program(sys::MakeDialog(platform_detail::BuildDialogTemplate(*t), Sys(parent), Proc(proc), initParam));
}

// The liveness check comes first, so a stale handle is refused without reaching the system call.
// Most wrappers below follow the same pattern.
bool EndDialog(HWND dialog, INT_PTR result) { return sys::IsLive(Sys(dialog)) && sys::EndDialog(Sys(dialog), result); }

HWND CreateDialogControl(HWND dialog, const ControlTemplate& row) {
  if (!sys::IsLive(Sys(dialog))) return nullptr;
  // Turns the row into the system's class name and styles, which sys::CreateControl takes as they
  // are.
  const platform_detail::ControlClass c = platform_detail::ControlClassOf(row);
  // A row with no text gets an empty string, because the system call needs a valid pointer.
  return Program(sys::CreateControl(Sys(dialog), row.id, c.className, row.text ? row.text : L"", c.style, c.exStyle,
                                    row.x, row.y, row.cx, row.cy));
}

// A dead window gives 0 here, unlike the per-item Send helper above, which gives -1.
INT_PTR SendMessageW(HWND window, unsigned message, WPARAM wParam, LPARAM lParam) {
  return sys::IsLive(Sys(window)) ? sys::Send(Sys(window), message, wParam, lParam) : 0;
}

bool DestroyWindow(HWND window) { return sys::IsLive(Sys(window)) && sys::Destroy(Sys(window)); }

HWND GetDlgItem(HWND dialog, int id) { return sys::IsLive(Sys(dialog)) ? Program(sys::Item(Sys(dialog), id)) : nullptr; }
int GetDlgCtrlID(HWND control) { return sys::IsLive(Sys(control)) ? sys::ItemId(Sys(control)) : 0; }
HWND GetParent(HWND window) { return sys::IsLive(Sys(window)) ? Program(sys::Parent(Sys(window))) : nullptr; }
bool IsWindow(HWND window) { return sys::IsLive(Sys(window)); }

// Goes through GetDlgItem, so a dead dialog or an unknown id hands a null window on to
// sys::SetText, which then decides the result.
bool SetDlgItemTextW(HWND dialog, int id, const std::wstring& text) { return SetWindowTextW(GetDlgItem(dialog, id), text); }
std::wstring GetDlgItemTextW(HWND dialog, int id, int maxCount) { return GetWindowTextW(GetDlgItem(dialog, id), maxCount); }
// Unlike most wrappers, this one has no liveness check; sys::SetText and sys::Text see the handle
// as given.
bool SetWindowTextW(HWND window, const std::wstring& text) { return sys::SetText(Sys(window), text); }
std::wstring GetWindowTextW(HWND window, int maxCount) { return sys::Text(Sys(window), maxCount); }

bool EnableWindow(HWND window, bool enable) { return sys::IsLive(Sys(window)) && sys::Enable(Sys(window), enable); }
bool IsWindowEnabled(HWND window) { return sys::IsLive(Sys(window)) && sys::IsEnabled(Sys(window)); }
bool ShowWindow(HWND window, int command) { return sys::IsLive(Sys(window)) && sys::Show(Sys(window), command); }
bool IsWindowVisible(HWND window) { return sys::IsLive(Sys(window)) && sys::IsVisible(Sys(window)); }
// The handle is passed straight through, null included; the previous focus comes back in program
// terms.
HWND SetFocus(HWND window) { return Program(sys::Focus(Sys(window))); }
HWND GetFocus() { return Program(sys::Focused()); }
bool SetForegroundWindow(HWND window) { return sys::IsLive(Sys(window)) && sys::Foreground(Sys(window)); }

// Uses sys::Item without a liveness check. It returns false only when no control has that id or
// when sys::MarkField fails.
bool SetFieldMark(HWND dialog, int id, const std::wstring& reason) {
  sys::Window field = sys::Item(Sys(dialog), id);
  return field && sys::MarkField(field, reason);
}
std::wstring GetFieldMark(HWND dialog, int id) {
  sys::Window field = sys::Item(Sys(dialog), id);
  return field ? sys::FieldMarkOf(field) : std::wstring();
}
// BM_SETCHECK returns 0, so only the helper's -1 for a missing control counts as failure.
bool CheckDlgButton(HWND dialog, int id, unsigned state) { return Send(dialog, id, kBmSetCheck, state, 0) != -1; }
// Any state other than BST_CHECKED, such as a three-state box's BST_INDETERMINATE (2), reads as
// BST_UNCHECKED. A missing control's -1 does too.
unsigned IsDlgButtonChecked(HWND dialog, int id) {
  return Send(dialog, id, kBmGetCheck, 0, 0) == BST_CHECKED ? BST_CHECKED : BST_UNCHECKED;
}

// ---- drop-down lists and list boxes ---------------------------------------------------

int ComboAddString(HWND dialog, int id, const std::wstring& text) {
  // Returns the new item's index, or -1 when the control is missing.
  return static_cast<int>(Send(dialog, id, kCbAddString, 0, reinterpret_cast<intptr_t>(text.c_str())));
}
int ComboSetCurSel(HWND dialog, int id, int index) {
  // An index of -1 clears the selection, and the message then also returns -1.
  return static_cast<int>(Send(dialog, id, kCbSetCurSel, static_cast<uintptr_t>(index), 0));
}
int ComboGetCurSel(HWND dialog, int id) { return static_cast<int>(Send(dialog, id, kCbGetCurSel, 0, 0)); }
int ComboGetCount(HWND dialog, int id) {
  // Clamped, so a missing control reads as an empty list, not as -1 items.
  const intptr_t n = Send(dialog, id, kCbGetCount, 0, 0);
  return n < 0 ? 0 : static_cast<int>(n);
}
int ComboResetContent(HWND dialog, int id) { return static_cast<int>(Send(dialog, id, kCbResetContent, 0, 0)); }
std::wstring ComboGetLBText(HWND dialog, int id, int index) {
  return ItemText(dialog, id, kCbGetLbTextLen, kCbGetLbText, index);
}

// An index of -1 appends at the end of the list box.
int ListInsertString(HWND dialog, int id, int index, const std::wstring& text) {
  return static_cast<int>(
      Send(dialog, id, kLbInsertString, static_cast<uintptr_t>(index), reinterpret_cast<intptr_t>(text.c_str())));
}
int ListSetCurSel(HWND dialog, int id, int index) {
  return static_cast<int>(Send(dialog, id, kLbSetCurSel, static_cast<uintptr_t>(index), 0));
}
int ListGetCurSel(HWND dialog, int id) { return static_cast<int>(Send(dialog, id, kLbGetCurSel, 0, 0)); }
int ListGetCount(HWND dialog, int id) {
  const intptr_t n = Send(dialog, id, kLbGetCount, 0, 0);
  return n < 0 ? 0 : static_cast<int>(n);
}
std::wstring ListGetText(HWND dialog, int id, int index) { return ItemText(dialog, id, kLbGetTextLen, kLbGetText, index); }
int ListGetItemHeight(HWND dialog, int id) { return static_cast<int>(Send(dialog, id, kLbGetItemHeight, 0, 0)); }

// ---- geometry and scrolling ---------------------------------------------------

bool GetClientRect(HWND window, RECT* rect) {
  // On any failure *rect is left as it was; it is written only after the system call succeeds.
  sys::Rect r;
  if (!rect || !sys::IsLive(Sys(window)) || !sys::ClientRect(Sys(window), &r)) return false;
  *rect = FromSys(r);
  return true;
}
bool GetWindowRect(HWND window, RECT* rect) {
  sys::Rect r;
  if (!rect || !sys::IsLive(Sys(window)) || !sys::WindowRect(Sys(window), &r)) return false;
  *rect = FromSys(r);
  return true;
}
// No liveness check. The rectangle is converted in, mapped and written back, and the count comes
// from sys::MapPoints unchanged.
int MapWindowPoints(HWND from, HWND to, RECT* rect) {
  if (!rect) return 0;
  sys::Rect r = ToSys(*rect);
  const int moved = sys::MapPoints(Sys(from), Sys(to), &r);
  *rect = FromSys(r);
  return moved;
}
bool MoveWindow(HWND window, int x, int y, int cx, int cy, bool repaint) {
  return sys::IsLive(Sys(window)) && sys::Move(Sys(window), x, y, cx, cy, repaint);
}
// insertAfter is not checked for liveness, since it may be a special value such as HWND_TOP (0) or
// HWND_BOTTOM (1), which no live window has.
bool SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, unsigned flags) {
  return sys::IsLive(Sys(window)) && sys::Place(Sys(window), Sys(insertAfter), x, y, cx, cy, flags);
}
bool InvalidateRect(HWND window, const RECT* rect, bool erase) {
  if (!sys::IsLive(Sys(window))) return false;
  // A null rectangle invalidates the whole client area.
  if (!rect) return sys::Invalidate(Sys(window), nullptr, erase);
  const sys::Rect r = ToSys(*rect);
  return sys::Invalidate(Sys(window), &r, erase);
}
bool UpdateWindow(HWND window) { return sys::IsLive(Sys(window)) && sys::Update(Sys(window)); }
int MapDialogUnitsX(HWND dialog, int units) {
  // Horizontal units go in `left` and come back from it. Four units are one average character
  // width, so with 8-pixel characters 40 units give 80 pixels. A dead dialog gives 0.
  return sys::IsLive(Sys(dialog)) ? sys::MapDialogUnits(Sys(dialog), {units, 0, 0, 0}).left : 0;
}
int MapDialogUnitsY(HWND dialog, int units) {
  // Eight vertical units are one character height, so with 16-pixel characters 40 units give 80
  // pixels.
  return sys::IsLive(Sys(dialog)) ? sys::MapDialogUnits(Sys(dialog), {0, units, 0, 0}).top : 0;
}
// A dead or null window becomes nullptr, which makes sys::WindowDpi answer with the screen's DPI.
unsigned GetDpiForWindow(HWND window) { return sys::WindowDpi(sys::IsLive(Sys(window)) ? Sys(window) : nullptr); }

int SetScrollInfo(HWND window, int bar, const SCROLLINFO* info, bool redraw) {
  if (!info || !sys::IsLive(Sys(window))) return 0;
  // The braces fill ScrollState in declaration order: mask, min, max, page, pos, trackPos.
  // Reordering that struct would silently swap fields here.
  return sys::SetScroll(Sys(window), bar, {info->fMask, info->nMin, info->nMax, info->nPage, info->nPos, info->nTrackPos},
                        redraw);
}
bool GetScrollInfo(HWND window, int bar, SCROLLINFO* info) {
  if (!info || !sys::IsLive(Sys(window))) return false;
  sys::ScrollState state;
  // The caller's mask tells sys::GetScroll which fields to fill. Only those fields are copied back
  // below; the rest of *info is untouched.
  state.mask = info->fMask;
  if (!sys::GetScroll(Sys(window), bar, &state)) return false;
  if (info->fMask & SIF_RANGE) {
    info->nMin = state.min;
    info->nMax = state.max;
  }
  if (info->fMask & SIF_PAGE) info->nPage = state.page;
  if (info->fMask & SIF_POS) info->nPos = state.pos;
  if (info->fMask & SIF_TRACKPOS) info->nTrackPos = state.trackPos;
  return true;
}
bool ScrollWindow(HWND window, int dx, int dy) { return sys::IsLive(Sys(window)) && sys::Scroll(Sys(window), dx, dy); }

// ---- timers -----------------------------------------------------------------------

UINT_PTR SetTimer(HWND window, UINT_PTR id, unsigned milliseconds) { return sys::SetTimer(Sys(window), id, milliseconds); }
bool KillTimer(HWND window, UINT_PTR id) { return sys::KillTimer(Sys(window), id); }

bool AddWindowAccelerators(HWND window, const std::vector<ACCEL>& rows) {
  std::vector<sys::AccelRow> table;
  // Each ACCEL row is copied field for field, with fVirt, key and cmd in the same roles.
  for (const ACCEL& row : rows) table.push_back({row.fVirt, row.key, row.cmd});
  return sys::AddAccelerators(Sys(window), table);
}

// ---- icons and drawing ----------------------------------------------------------------

HICON LoadAppIcon(int resourceId) {
  sys::AppIcon icon = sys::LoadIcons(resourceId);
  // When neither size loaded, no Icon is made and the program gets nullptr.
  if (!icon.bigIcon && !icon.smallIcon) return nullptr;
  // Each successful call adds a new Icon, even for an id loaded before. Nothing here deletes one,
  // so the pointer handed out stays valid for the program's life.
  static std::vector<Icon*> loaded;   // kept for the life of the program, as the system's are
  loaded.push_back(new Icon{icon});
  return loaded.back();
}
void SetWindowIcon(HWND window, HICON icon) {
  // A null icon or a dead window does nothing and reports nothing.
  if (icon && sys::IsLive(Sys(window))) sys::SetIcon(Sys(window), icon->icon);
}

// HDC is the system's device context of WM_DRAWITEM, as the system hands it over.
bool FillRect(HDC dc, const RECT* rect, COLORREF color) { return dc && rect && sys::FillRect(dc, ToSys(*rect), color); }
bool DrawEdge(HDC dc, RECT* rect, unsigned edge, unsigned flags) {
  if (!dc || !rect) return false;
  sys::Rect r = ToSys(*rect);
  // The system may move the rectangle's sides (BF_ADJUST shrinks it to the interior), so the
  // result is copied back to the caller.
  const bool drawn = sys::DrawEdge(dc, &r, edge, flags);
  *rect = FromSys(r);
  return drawn;
}
// A null device context gives 0, the same value as a failed call.
COLORREF SetTextColor(HDC dc, COLORREF color) { return dc ? sys::SetTextColor(dc, color) : 0; }
int SetBkMode(HDC dc, int mode) { return dc ? sys::SetBkMode(dc, mode) : 0; }
int DrawTextW(HDC dc, const std::wstring& text, RECT* rect, unsigned format) {
  if (!dc || !rect) return 0;
  sys::Rect r = ToSys(*rect);
  // DT_CALCRECT makes the system change the rectangle, hence the copy back; the returned height is
  // the system's.
  const int height = sys::DrawItemText(dc, text, &r, format);
  *rect = FromSys(r);
  return height;
}
COLORREF GetSysColor(int index) { return sys::SysColor(index); }
// Moves every side outward, or inward when dx or dy is negative. For example, {10, 10, 50, 30}
// with dx 2 and dy 3 becomes {8, 7, 52, 33}.
bool InflateRect(RECT* rect, int dx, int dy) {
  if (!rect) return false;
  rect->left -= dx;
  rect->top -= dy;
  rect->right += dx;
  rect->bottom += dy;
  return true;
}

unsigned GetWheelScrollLines() {
  // Once a test has forced a value, it wins even when it is 0.
  return ForcedWheelLines().set ? ForcedWheelLines().lines : sys::WheelScrollLines();
}

// ---- test hooks of the windowing part ------------------------------------------------

bool FireTimer(HWND window, UINT_PTR id) { return sys::FireTimer(Sys(window), id); }
// A 0 ms timer still counts as set; only the -1 of an unknown timer reads as unset.
bool IsTimerSet(HWND window, UINT_PTR id) { return sys::TimerInterval(Sys(window), id) >= 0; }
int TimerInterval(HWND window, UINT_PTR id) { return sys::TimerInterval(Sys(window), id); }
// Only this call writes the override, so after it the system's setting is not read again in this
// process.
void SetWheelScrollLinesForTests(unsigned lines) { ForcedWheelLines() = {true, lines}; }
// nullptr when no modal dialog is running.
HWND CurrentModalDialog() { return Program(sys::CurrentModal()); }
// The system owns every window here: the platform layer keeps no records of its own.
size_t WindowRecordCountForTests() { return 0; }
