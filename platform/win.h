// The windowing calls the program makes, in the shape the program was written
// against (dialog procedures, control ids, notification codes), implemented over
// Qt Widgets in window.cpp and friends. No Qt type appears here, so theme/ can use
// the control calls without seeing Qt.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/content.h"
#include "platform/system.h"

// A dialog or a control, by a number the platform layer never gives out twice: a
// handle kept after its window is gone stands for no window, whatever comes later.
struct WindowHandle;           // never defined; handles are only compared
using HWND = WindowHandle*;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using INT_PTR = intptr_t;
using UINT_PTR = uintptr_t;
using COLORREF = uint32_t;     // 0x00BBGGRR
using DLGPROC = INT_PTR (*)(HWND dialog, unsigned message, WPARAM wParam, LPARAM lParam);

struct Painter;                // an item's drawing surface during WM_DRAWITEM
using HDC = Painter*;
struct Icon;
using HICON = Icon*;

// ---- messages -------------------------------------------------------------
constexpr unsigned WM_SIZE = 0x0005;
constexpr unsigned WM_CLOSE = 0x0010;
constexpr unsigned WM_DRAWITEM = 0x002B;
constexpr unsigned WM_MEASUREITEM = 0x002C;
constexpr unsigned WM_NOTIFY = 0x004E;
constexpr unsigned WM_INITDIALOG = 0x0110;
constexpr unsigned WM_COMMAND = 0x0111;
constexpr unsigned WM_TIMER = 0x0113;
constexpr unsigned WM_VSCROLL = 0x0115;
constexpr unsigned WM_LBUTTONDOWN = 0x0201;
constexpr unsigned WM_MOUSEWHEEL = 0x020A;
// A top-level window moved to a screen of another DPI: LOWORD(wParam) is the new DPI,
// lParam points at the RECT (screen coordinates) the window takes there. The platform
// has moved the window there and scaled its controls and fonts when the procedure
// gets it; the procedure scales what it sized or draws in pixels itself.
constexpr unsigned WM_DPICHANGED = 0x02E0;

// notification codes (high word of WM_COMMAND's wParam, or NMHDR::code)
constexpr unsigned BN_CLICKED = 0;
constexpr unsigned LBN_SELCHANGE = 1;
constexpr unsigned CBN_SELENDOK = 9;
constexpr unsigned EN_CHANGE = 0x0300;
constexpr unsigned EN_KILLFOCUS = 0x0200;   // an edit lost the keyboard focus
constexpr unsigned NM_CLICK = static_cast<unsigned>(-2);
constexpr unsigned NM_RETURN = static_cast<unsigned>(-4);

// WM_VSCROLL requests (low word of wParam)
constexpr unsigned SB_LINEUP = 0, SB_LINEDOWN = 1, SB_PAGEUP = 2, SB_PAGEDOWN = 3,
                   SB_THUMBPOSITION = 4, SB_THUMBTRACK = 5, SB_TOP = 6, SB_BOTTOM = 7,
                   SB_ENDSCROLL = 8;
constexpr int SB_VERT = 1;

constexpr unsigned short WHEEL_DELTA = 120;

// dialog results and message-box answers
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

// message box types
constexpr unsigned MB_OK = 0x0;
constexpr unsigned MB_OKCANCEL = 0x1;
constexpr unsigned MB_ICONERROR = 0x10;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONWARNING = 0x30;
constexpr unsigned MB_ICONINFORMATION = 0x40;
constexpr unsigned MB_TOPMOST = 0x40000;

// check box states
constexpr unsigned BST_UNCHECKED = 0, BST_CHECKED = 1;

// ShowWindow
constexpr int SW_HIDE = 0, SW_SHOW = 5;

// SetWindowPos
constexpr unsigned SWP_NOSIZE = 0x1, SWP_NOMOVE = 0x2, SWP_NOZORDER = 0x4, SWP_SHOWWINDOW = 0x40;
inline HWND const HWND_TOP = nullptr;

// owner drawing
constexpr unsigned ODT_LISTBOX = 2;
constexpr unsigned ODS_SELECTED = 0x1, ODS_FOCUS = 0x10;
constexpr unsigned EDGE_ETCHED = 0x6, BF_RECT = 0xF;
constexpr unsigned DT_CENTER = 0x1, DT_BOTTOM = 0x8, DT_SINGLELINE = 0x20, DT_NOCLIP = 0x100,
                   DT_NOPREFIX = 0x800;
constexpr int TRANSPARENT = 1;
constexpr int COLOR_BTNFACE = 15;

// scroll info
constexpr unsigned SIF_RANGE = 0x1, SIF_PAGE = 0x2, SIF_POS = 0x4, SIF_TRACKPOS = 0x10,
                   SIF_ALL = 0x17;

inline unsigned LOWORD(uintptr_t v) { return static_cast<unsigned>(v & 0xFFFF); }
inline unsigned HIWORD(uintptr_t v) { return static_cast<unsigned>((v >> 16) & 0xFFFF); }
inline short GET_WHEEL_DELTA_WPARAM(WPARAM w) { return static_cast<short>(HIWORD(w)); }
inline WPARAM MAKEWPARAM(unsigned lo, unsigned hi) { return (WPARAM(hi & 0xFFFF) << 16) | (lo & 0xFFFF); }
constexpr COLORREF RGB(unsigned r, unsigned g, unsigned b) { return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16); }
constexpr unsigned GetRValue(COLORREF c) { return c & 0xFF; }
constexpr unsigned GetGValue(COLORREF c) { return (c >> 8) & 0xFF; }
constexpr unsigned GetBValue(COLORREF c) { return (c >> 16) & 0xFF; }

struct RECT { int left = 0, top = 0, right = 0, bottom = 0; };

struct NMHDR {                 // WM_NOTIFY's lParam points at one of these
  HWND hwndFrom = nullptr;
  UINT_PTR idFrom = 0;
  unsigned code = 0;
};

struct MEASUREITEMSTRUCT {
  unsigned CtlType = 0, CtlID = 0, itemID = 0, itemWidth = 0, itemHeight = 0;
};

struct DRAWITEMSTRUCT {
  unsigned CtlType = 0, CtlID = 0, itemID = 0, itemAction = 0, itemState = 0;
  HWND hwndItem = nullptr;
  HDC hDC = nullptr;
  RECT rcItem;
};

struct SCROLLINFO {
  unsigned fMask = 0;
  int nMin = 0, nMax = 0;
  unsigned nPage = 0;
  int nPos = 0, nTrackPos = 0;
};

// ---- dialog templates -------------------------------------------------------
// A dialog is a table of controls in dialog units, one table per dialog in res/.

enum class ControlKind {
  GroupBox,
  Static,          // text; with SS_GRAYFRAME / SS_SUNKEN_DIVIDER a frame instead
  RadioButton,     // auto radio button
  CheckBox,        // auto check box
  PushButton,
  DefPushButton,
  Edit,            // single line; ES_NUMBER accepts digits only
  DropDownList,    // combo box, drop-down list
  ListBox,         // owner-drawn, fixed height items with strings, notifying
  SysLink,         // "<a>text</a>"
};

// control style bits (our own numbering)
constexpr unsigned CS_HIDDEN = 0x1;          // created hidden
constexpr unsigned CS_DISABLED = 0x2;        // created disabled
constexpr unsigned CS_GROUP = 0x4;           // starts a group
constexpr unsigned CS_TABSTOP = 0x8;
constexpr unsigned ES_NUMBER = 0x10;
constexpr unsigned ES_AUTOHSCROLL = 0x20;
constexpr unsigned SS_GRAYFRAME = 0x40;
constexpr unsigned SS_SUNKEN_DIVIDER = 0x80; // sunken frame one unit high
constexpr unsigned LBS_VSCROLL = 0x100;
constexpr unsigned SS_RIGHT = 0x200;
constexpr unsigned SS_CENTER = 0x400;
constexpr unsigned CBS_VSCROLL = 0x800;

struct ControlTemplate {
  int id;                  // -1 for "no id" (static texts, frames, group boxes)
  ControlKind kind;
  const wchar_t* text;
  short x, y, cx, cy;      // dialog units
  unsigned style = 0;
};

// dialog style bits
constexpr unsigned DS_CENTER = 0x1;
constexpr unsigned DS_MODALFRAME = 0x2;      // fixed size, title bar with close box
constexpr unsigned DS_CHILD = 0x4;           // a page: child window, not visible at creation
constexpr unsigned DS_VSCROLL = 0x8;         // vertical scroll bar
constexpr unsigned DS_CONTROLPARENT = 0x10;  // Tab moves from the parent into our controls

struct DialogTemplate {
  int id;
  short cx, cy;            // dialog units
  const wchar_t* caption;
  const wchar_t* font;     // "MS Shell Dlg" or "宋体"
  int pointSize;
  unsigned style;
  std::vector<ControlTemplate> controls;
};

// res/ provides every dialog's table; nullptr for an unknown id.
const DialogTemplate* FindDialogTemplate(int id);

// ---- dialogs ------------------------------------------------------------------
// Modal dialog box; returns the EndDialog result, or -1 when the dialog cannot be
// created (no template, or a template whose procedure refuses creation).
INT_PTR DialogBoxParamW(int templateId, HWND parent, DLGPROC proc, LPARAM initParam = 0);
// Modeless dialog (pages); nullptr when it cannot be created.
HWND CreateDialogParamW(int templateId, HWND parent, DLGPROC proc, LPARAM initParam = 0);
bool EndDialog(HWND dialog, INT_PTR result);
// Adds a control to a live dialog, built from a table row (positions in the dialog's
// units) as the dialog's own controls are; it comes last in the tab order and lies
// under them. Its notifications reach the dialog procedure. nullptr without a dialog.
HWND CreateDialogControl(HWND dialog, const ControlTemplate& row);
INT_PTR SendMessageW(HWND window, unsigned message, WPARAM wParam, LPARAM lParam);
bool DestroyWindow(HWND window);

HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND control);
HWND GetParent(HWND window);
bool IsWindow(HWND window);

// Setting an edit's text always raises EN_CHANGE, even when the text is unchanged.
bool SetDlgItemTextW(HWND dialog, int id, const std::wstring& text);
// At most maxCount - 1 characters, as a buffer of maxCount would hold.
std::wstring GetDlgItemTextW(HWND dialog, int id, int maxCount = 260);
// A maxCount that reads a control's whole text, for checks that must see an overlong
// text rather than the part a path buffer would hold. Edits take texts of this length
// too, so that showing a stored value never cuts it, however long the manifest makes it.
constexpr int kWholeText = std::numeric_limits<int>::max();
bool SetWindowTextW(HWND window, const std::wstring& text);
std::wstring GetWindowTextW(HWND window, int maxCount = 260);

bool EnableWindow(HWND window, bool enable);
bool IsWindowEnabled(HWND window);
bool ShowWindow(HWND window, int command);
bool IsWindowVisible(HWND window);
HWND SetFocus(HWND window);
HWND GetFocus();
bool SetForegroundWindow(HWND window);

// A field whose text the program could not take: a red frame round it and `reason`
// as its tooltip, until it is called again with an empty reason. Raises nothing.
bool SetFieldMark(HWND dialog, int id, const std::wstring& reason);
// The reason the field is marked for (its tooltip), or an empty text when it is not.
std::wstring GetFieldMark(HWND dialog, int id);

bool CheckDlgButton(HWND dialog, int id, unsigned state);   // raises nothing
unsigned IsDlgButtonChecked(HWND dialog, int id);

// Drop-down lists. Selecting by program raises nothing.
int ComboAddString(HWND dialog, int id, const std::wstring& text);
int ComboSetCurSel(HWND dialog, int id, int index);          // -1 clears the selection
int ComboGetCurSel(HWND dialog, int id);                     // -1 when none
int ComboGetCount(HWND dialog, int id);
int ComboResetContent(HWND dialog, int id);                  // removes every item; raises nothing
std::wstring ComboGetLBText(HWND dialog, int id, int index);

// List boxes.
int ListInsertString(HWND dialog, int id, int index, const std::wstring& text);
int ListSetCurSel(HWND dialog, int id, int index);
int ListGetCurSel(HWND dialog, int id);
int ListGetCount(HWND dialog, int id);
std::wstring ListGetText(HWND dialog, int id, int index);
int ListGetItemHeight(HWND dialog, int id);

// Geometry, in pixels.
bool GetClientRect(HWND window, RECT* rect);
bool GetWindowRect(HWND window, RECT* rect);                 // screen coordinates
int MapWindowPoints(HWND from, HWND to, RECT* rect);
bool MoveWindow(HWND window, int x, int y, int cx, int cy, bool repaint);
bool SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, unsigned flags);
bool InvalidateRect(HWND window, const RECT* rect, bool erase);
bool UpdateWindow(HWND window);
int MapDialogUnitsX(HWND dialog, int units);
int MapDialogUnitsY(HWND dialog, int units);
// The dots per inch of the window's screen: 96 at 100 %, 144 at 150 %, 192 at 200 %.
// Dialog units follow it by themselves; a size the program gives in pixels is a size
// at 96 dpi, which ScaleToDpi turns into the window's pixels. (On Linux the toolkit
// scales whole windows itself: the answer there is always 96.)
unsigned GetDpiForWindow(HWND window);
inline int ScaleToDpi(HWND window, int pixels) {
  const long long scaled = static_cast<long long>(pixels) * GetDpiForWindow(window);
  return static_cast<int>((scaled + (scaled < 0 ? -48 : 48)) / 96);
}

// Scrolling.
int SetScrollInfo(HWND window, int bar, const SCROLLINFO* info, bool redraw);
bool GetScrollInfo(HWND window, int bar, SCROLLINFO* info);
// Moves the whole client area, child controls included, by dx, dy pixels.
bool ScrollWindow(HWND window, int dx, int dy);

// Window timers: WM_TIMER with wParam = id reaches the window's procedure.
UINT_PTR SetTimer(HWND window, UINT_PTR id, unsigned milliseconds);
bool KillTimer(HWND window, UINT_PTR id);

// Keyboard accelerators. A key pressed anywhere inside a top-level window (its child
// pages and their controls included, but not its own modal dialogs) that matches a row
// of the window's table reaches the window's procedure as WM_COMMAND with the row's
// command in the low word and 1 in the high word, instead of the focused control.
// Letters and digits are given as their upper-case character codes.
constexpr unsigned char FVIRTKEY = 0x01, FSHIFT = 0x04, FCONTROL = 0x08, FALT = 0x10;
constexpr unsigned short VK_F1 = 0x70, VK_F5 = 0x74, VK_F12 = 0x7B;
struct ACCEL {
  unsigned char fVirt = FVIRTKEY;   // FSHIFT | FCONTROL | FALT as needed
  unsigned short key = 0;
  unsigned short cmd = 0;
};
// Adds the rows to the window's table; a row for a key the table already has replaces it.
bool AddWindowAccelerators(HWND window, const std::vector<ACCEL>& rows);

// Icons: resource 127 is the application icon (48, 32 and 16 pixels).
HICON LoadAppIcon(int resourceId);
void SetWindowIcon(HWND window, HICON icon);   // big and small

// Owner drawing (inside WM_DRAWITEM only).
bool FillRect(HDC dc, const RECT* rect, COLORREF color);
bool DrawEdge(HDC dc, RECT* rect, unsigned edge, unsigned flags);
COLORREF SetTextColor(HDC dc, COLORREF color);
int SetBkMode(HDC dc, int mode);
int DrawTextW(HDC dc, const std::wstring& text, RECT* rect, unsigned format);
COLORREF GetSysColor(int index);
bool InflateRect(RECT* rect, int dx, int dy);

// SPI_GETWHEELSCROLLLINES; WHEEL_PAGESCROLL (0xFFFFFFFF) means a screen at a time.
unsigned GetWheelScrollLines();

// Message box: answers IDOK or IDCANCEL. Goes through the replaceable seam (seam.h).
int MessageBoxW(HWND owner, const std::wstring& text, const std::wstring& caption, unsigned type);
// The one report of a failed system call: "%s failed with error %d: %s", caption
// "Error", no owner, with the failure's code and the system's text for it.
void ReportSystemError(const SystemFailure& failure);
// The same for the last error as it is now.
void ReportSystemError(const std::wstring& what);
// The same with buttons of its own after OK (and Cancel): a press of one of them
// answers kFirstExtraButton + its index. `okText`, when not empty, is OK's own text
// (a press still answers IDOK).
constexpr int kFirstExtraButton = 100;
int MessageBoxW(HWND owner, const std::wstring& text, const std::wstring& caption, unsigned type,
                const std::vector<std::wstring>& buttons, const std::wstring& okText = {});

// ---- tooltips and the clipboard ----------------------------------------------
// What a control's tooltip shows: lines of text, and a small picture above them
// (none while `picture` is null).
struct ControlToolTip {
  std::wstring text;
  std::shared_ptr<const ImagePixels> picture;
};
// Gives `control` a tooltip made afresh each time the mouse comes to rest on it, so
// that it tells how things stand at that moment; a tooltip of no text shows nothing.
// Linux shows the picture above the text; Windows shows the text alone.
void SetControlToolTipSource(HWND control, std::function<ControlToolTip()> source);
// Puts text on the clipboard (CF_UNICODETEXT on Windows); false when the system did
// not take it.
bool SetClipboardText(const std::wstring& text);
// The clipboard's text; empty when it holds none.
std::wstring GetClipboardText();
