// The windowing half of platform/win.h on Windows, not yet built: no dialog or control
// can be created here (DialogBoxParamW answers -1, CreateDialogParamW nullptr) and every
// call on a window answers as for a window that is gone. Message boxes are the
// system's own (modal.cpp). The dialogs from res/'s control tables come next.
#include "platform/test_hooks.h"
#include "platform/win.h"

// Returns -1 at once without calling proc, so none of the dialog's own code runs and proc and
// initParam are never used.
INT_PTR DialogBoxParamW(int templateId, HWND parent, DLGPROC proc, LPARAM initParam) { return -1; }
// The null handle means every later call that takes it answers as for a missing window, because
// each call here ignores its handle anyway.
HWND CreateDialogParamW(int templateId, HWND parent, DLGPROC proc, LPARAM initParam) { return nullptr; }
bool EndDialog(HWND dialog, INT_PTR result) { return false; }
HWND CreateDialogControl(HWND dialog, const ControlTemplate& row) { return nullptr; }
// Every message answers 0, whatever the window, message or parameters, so a caller cannot tell a
// handled message from an unhandled one.
INT_PTR SendMessageW(HWND window, unsigned message, WPARAM wParam, LPARAM lParam) { return 0; }
bool DestroyWindow(HWND window) { return false; }
HWND GetDlgItem(HWND dialog, int id) { return nullptr; }
int GetDlgCtrlID(HWND control) { return 0; }
HWND GetParent(HWND window) { return nullptr; }
// Agrees with the other answers: a caller that checks IsWindow first skips everything after it.
bool IsWindow(HWND window) { return false; }
bool SetDlgItemTextW(HWND dialog, int id, const std::wstring& text) { return false; }
// Text getters give an empty string whatever maxCount is, and the setters report false, so text
// put into a field never comes back out.
std::wstring GetDlgItemTextW(HWND dialog, int id, int maxCount) { return {}; }
bool SetWindowTextW(HWND window, const std::wstring& text) { return false; }
std::wstring GetWindowTextW(HWND window, int maxCount) { return {}; }
bool EnableWindow(HWND window, bool enable) { return false; }
bool IsWindowEnabled(HWND window) { return false; }
bool ShowWindow(HWND window, int command) { return false; }
bool IsWindowVisible(HWND window) { return false; }
HWND SetFocus(HWND window) { return nullptr; }
HWND GetFocus() { return nullptr; }
bool SetForegroundWindow(HWND window) { return false; }
bool CheckDlgButton(HWND dialog, int id, unsigned state) { return false; }
unsigned IsDlgButtonChecked(HWND dialog, int id) { return 0; }
// The combo and list calls answer as for an empty control: adds give -1, counts 0 and current
// selection -1, the usual no-selection value, so a loop up to the count runs zero times.
int ComboAddString(HWND dialog, int id, const std::wstring& text) { return -1; }
int ComboSetCurSel(HWND dialog, int id, int index) { return 0; }
int ComboGetCurSel(HWND dialog, int id) { return -1; }
int ComboGetCount(HWND dialog, int id) { return 0; }
int ComboResetContent(HWND dialog, int id) { return 0; }
std::wstring ComboGetLBText(HWND dialog, int id, int index) { return {}; }
int ListInsertString(HWND dialog, int id, int index, const std::wstring& text) { return -1; }
int ListSetCurSel(HWND dialog, int id, int index) { return 0; }
int ListGetCurSel(HWND dialog, int id) { return -1; }
int ListGetCount(HWND dialog, int id) { return 0; }
std::wstring ListGetText(HWND dialog, int id, int index) { return {}; }
int ListGetItemHeight(HWND dialog, int id) { return 0; }
// The RECT or SCROLLINFO is never written, so after a false or 0 answer it still holds whatever
// the caller put there.
bool GetClientRect(HWND window, RECT* rect) { return false; }
bool GetWindowRect(HWND window, RECT* rect) { return false; }
int MapWindowPoints(HWND from, HWND to, RECT* rect) { return 0; }
bool MoveWindow(HWND window, int x, int y, int cx, int cy, bool repaint) { return false; }
bool SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, unsigned flags) { return false; }
bool InvalidateRect(HWND window, const RECT* rect, bool erase) { return false; }
bool UpdateWindow(HWND window) { return false; }
int MapDialogUnitsX(HWND dialog, int units) { return 0; }
int MapDialogUnitsY(HWND dialog, int units) { return 0; }
int SetScrollInfo(HWND window, int bar, const SCROLLINFO* info, bool redraw) { return 0; }
bool GetScrollInfo(HWND window, int bar, SCROLLINFO* info) { return false; }
bool ScrollWindow(HWND window, int dx, int dy) { return false; }
// Answers 0, the no-timer id, and the test hooks below agree: IsTimerSet is false, TimerInterval
// -1 and FireTimer false, so no tick ever reaches a window.
UINT_PTR SetTimer(HWND window, UINT_PTR id, unsigned milliseconds) { return 0; }
bool KillTimer(HWND window, UINT_PTR id) { return false; }
bool AddWindowAccelerators(HWND window, const std::vector<ACCEL>& rows) { return false; }
// Gives no icon, and SetWindowIcon does nothing with whatever icon it is passed.
HICON LoadAppIcon(int resourceId) { return nullptr; }
void SetWindowIcon(HWND window, HICON icon) {}
// Drawing calls paint nothing: FillRect reports false and SetTextColor answers 0 as the previous
// colour.
bool FillRect(HDC dc, const RECT* rect, COLORREF color) { return false; }
bool DrawEdge(HDC dc, RECT* rect, unsigned edge, unsigned flags) { return false; }
COLORREF SetTextColor(HDC dc, COLORREF color) { return 0; }
int SetBkMode(HDC dc, int mode) { return 0; }
int DrawTextW(HDC dc, const std::wstring& text, RECT* rect, unsigned format) { return 0; }
COLORREF GetSysColor(int index) { return 0; }
// The only call here with working code; it changes the caller's rect in place. Each side moves
// outward by its amount, so width grows by 2*dx and height by 2*dy: {10,10,20,20} with dx 2 and dy
// -1 becomes {8,11,22,19}.
bool InflateRect(RECT* rect, int dx, int dy) {
  // Null is the only input refused; nothing keeps left at most right, so shrinking a 10-wide rect
  // by 6 gives left 16 and right 14.
  if (!rect) return false;
  rect->left -= dx;
  rect->top -= dy;
  rect->right += dx;
  rect->bottom += dy;
  return true;
}
// A fixed three lines per wheel notch; SetWheelScrollLinesForTests stores nothing, so tests also
// see 3.
unsigned GetWheelScrollLines() { return 3; }

// ---- test hooks of the windowing part ------------------------------------------------

bool FireTimer(HWND window, UINT_PTR id) { return false; }
bool IsTimerSet(HWND window, UINT_PTR id) { return false; }
int TimerInterval(HWND window, UINT_PTR id) { return -1; }
void SetWheelScrollLinesForTests(unsigned lines) {}
void RegisterDialogTemplateForTests(const DialogTemplate* dialogTemplate) {}
// No modal dialog is ever current, and the window record count stays 0 because no window is ever
// made.
HWND CurrentModalDialog() { return nullptr; }
size_t WindowRecordCountForTests() { return 0; }
