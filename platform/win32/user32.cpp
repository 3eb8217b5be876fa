// The system's dialogs, controls and timers behind platform/win.h (windowing.cpp).
#include "platform/win32/user32.h"

#include <algorithm>
#include <map>
#include <utility>

#include "platform/win32/win32_internal.h"

#include <commctrl.h>

namespace platform_detail::sys {
namespace {

constexpr wchar_t kProcProperty[] = L"Corvid.DialogProcedure";
// A top-level window's DPI as its last WM_DPICHANGED gave it; a dialog's DPI when its
// units were measured (at creation); the font a dialog's controls got for a new DPI.
constexpr wchar_t kDpiProperty[] = L"Corvid.Dpi";
constexpr wchar_t kCreatedDpiProperty[] = L"Corvid.CreatedDpi";
constexpr wchar_t kScaledFontProperty[] = L"Corvid.ScaledFont";
constexpr unsigned kDefaultDpi = 96;

struct Creation {
  ProgramProc proc;
  intptr_t initParam;
  bool modal;
};

std::vector<HWND>& ModalStack() {
  static std::vector<HWND> stack;
  return stack;
}

bool HasClass(HWND window, const wchar_t* className) {
  wchar_t name[32] = {};
  GetClassNameW(window, name, 32);
  return _wcsicmp(name, className) == 0;
}

// Edits take texts of any length (the system's default stops at 32767 characters).
void LiftTextLimit(HWND control) {
  if (HasClass(control, L"Edit")) SendMessageW(control, EM_SETLIMITTEXT, 0, 0);
}

bool IsAutoRadio(HWND control) {
  return HasClass(control, L"Button") && (GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK) == BS_AUTORADIOBUTTON;
}

// All radio buttons of a dialog are one exclusive choice, whatever groups their
// rows start: the one clicked clears the others.
void ClearOtherRadios(HWND dialog, HWND clicked) {
  if (!IsAutoRadio(clicked) || SendMessageW(clicked, BM_GETCHECK, 0, 0) != BST_CHECKED) return;
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    if (c != clicked && IsAutoRadio(c)) SendMessageW(c, BM_SETCHECK, BST_UNCHECKED, 0);
}

// The system's DPI of a window: GetDpiForWindow where the system has it (Windows 10
// 1607 and later, Wine), else the pixels per logical inch of the window's DC.
unsigned SystemDpi(HWND window) {
  using DpiForWindow = UINT(WINAPI*)(HWND);
  static const auto dpiForWindow = reinterpret_cast<DpiForWindow>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32"), "GetDpiForWindow")));
  if (dpiForWindow && window)
    if (const UINT dpi = dpiForWindow(window)) return dpi;
  HDC dc = GetDC(window);
  const int dpi = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 0;
  if (dc) ReleaseDC(window, dc);
  return dpi > 0 ? static_cast<unsigned>(dpi) : kDefaultDpi;
}

unsigned PropertyNumber(HWND window, const wchar_t* name) {
  return static_cast<unsigned>(reinterpret_cast<UINT_PTR>(GetPropW(window, name)));
}
void SetPropertyNumber(HWND window, const wchar_t* name, unsigned value) {
  SetPropW(window, name, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(value)));
}

// The window's DPI: the one its top-level window was last told of, else the system's.
unsigned DpiOf(HWND window) {
  HWND root = window ? GetAncestor(window, GA_ROOT) : nullptr;
  if (root)
    if (const unsigned told = PropertyNumber(root, kDpiProperty)) return told;
  return SystemDpi(window);
}

// The font a dialog's controls are given: the one made for its DPI, else its own.
HFONT DialogFont(HWND dialog) {
  if (HANDLE scaled = GetPropW(dialog, kScaledFontProperty)) return static_cast<HFONT>(scaled);
  return reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
}

// Dialog units in the dialog's pixels now: the system measures them at creation, and
// a later change of DPI scales them as it scaled the controls. False for no dialog.
bool DialogRectNow(HWND dialog, RECT* rect) {
  if (!MapDialogRect(dialog, rect)) return false;
  const int created = static_cast<int>(PropertyNumber(dialog, kCreatedDpiProperty));
  const int now = static_cast<int>(DpiOf(dialog));
  if (created && created != now) {
    rect->left = MulDiv(rect->left, now, created);
    rect->top = MulDiv(rect->top, now, created);
    rect->right = MulDiv(rect->right, now, created);
    rect->bottom = MulDiv(rect->bottom, now, created);
  }
  return true;
}

// A SysLink deletes the font it was given when it is destroyed (Wine's does), though
// the font is its dialog's, which the others go on drawing with: it gives it back first.
void TakeFontFromLink(HWND control) {
  if (HasClass(control, L"SysLink")) SendMessageW(control, WM_SETFONT, 0, FALSE);
}

bool IsOwnDialog(HWND window) { return GetPropW(window, kProcProperty) != nullptr; }

// A font like `font` for `to` dpi where it was made for `from`.
HFONT ScaleFont(HFONT font, unsigned from, unsigned to) {
  LOGFONTW description = {};
  if (!font || !GetObjectW(font, sizeof description, &description)) return nullptr;
  description.lfHeight = MulDiv(description.lfHeight, static_cast<int>(to), static_cast<int>(from));
  description.lfWidth = MulDiv(description.lfWidth, static_cast<int>(to), static_cast<int>(from));
  return CreateFontIndirectW(&description);
}

// The controls of a dialog, and the pages in it with theirs, moved from `from` dpi to
// `to`: places and sizes scaled, a font made for the new DPI, an owner-drawn list's
// items measured again by the dialog's procedure.
void ScaleDialogContents(HWND dialog, unsigned from, unsigned to) {
  HFONT font = ScaleFont(DialogFont(dialog), from, to);
  HANDLE replaced = font ? GetPropW(dialog, kScaledFontProperty) : nullptr;   // deleted once no control has it
  if (font) SetPropW(dialog, kScaledFontProperty, font);
  const auto scale = [from, to](LONG v) { return MulDiv(v, static_cast<int>(to), static_cast<int>(from)); };
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    RECT r;
    GetWindowRect(c, &r);
    // A drop-down list's window reaches down over its list; the rectangle it was given.
    if (HasClass(c, L"ComboBox")) SendMessageW(c, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&r));
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    SetWindowPos(c, nullptr, scale(r.left), scale(r.top), scale(r.right) - scale(r.left),
                 scale(r.bottom) - scale(r.top), SWP_NOZORDER | SWP_NOACTIVATE);
    if (IsOwnDialog(c)) {
      ScaleDialogContents(c, from, to);
      continue;
    }
    if (font) SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    if (HasClass(c, L"ListBox") && (GetWindowLongW(c, GWL_STYLE) & LBS_OWNERDRAWFIXED)) {
      MEASUREITEMSTRUCT measure = {};
      measure.CtlType = ODT_LISTBOX;
      measure.CtlID = static_cast<UINT>(GetDlgCtrlID(c));
      measure.itemHeight = static_cast<UINT>(SendMessageW(c, LB_GETITEMHEIGHT, 0, 0));
      SendMessageW(dialog, WM_MEASUREITEM, measure.CtlID, reinterpret_cast<LPARAM>(&measure));
      SendMessageW(c, LB_SETITEMHEIGHT, 0, MAKELPARAM(measure.itemHeight, 0));
    }
  }
  if (replaced) DeleteObject(replaced);
  InvalidateRect(dialog, nullptr, TRUE);
}

// WM_DPICHANGED of a top-level dialog: it takes the place the system suggests, and
// its contents are scaled to the new DPI before its procedure hears of it.
void MoveToDpi(HWND dialog, unsigned dpi, const RECT& suggested) {
  const unsigned before = DpiOf(dialog);
  SetPropertyNumber(dialog, kDpiProperty, dpi);
  SetWindowPos(dialog, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  if (dpi != before) ScaleDialogContents(dialog, before, dpi);
}

// The dialog being created: its first message (WM_SETFONT, or WM_MEASUREITEM for an
// owner-drawn list box, both before WM_INITDIALOG) ties it to its procedure.
const Creation*& PendingCreation() {
  static const Creation* pending = nullptr;
  return pending;
}

// The system's procedure of every dialog: hands each message to the program's.
INT_PTR CALLBACK DialogThunk(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto proc = reinterpret_cast<ProgramProc>(GetPropW(dialog, kProcProperty));
  if (!proc && PendingCreation()) {
    proc = PendingCreation()->proc;
    SetPropW(dialog, kProcProperty, reinterpret_cast<HANDLE>(proc));
    PendingCreation() = nullptr;
  }
  if (message == WM_INITDIALOG) {
    const auto* creation = reinterpret_cast<const Creation*>(lParam);
    SetPropertyNumber(dialog, kCreatedDpiProperty, DpiOf(dialog));
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) LiftTextLimit(c);
    SetPropW(dialog, kProcProperty, reinterpret_cast<HANDLE>(creation->proc));
    if (creation->modal) ModalStack().push_back(dialog);
    return creation->proc(dialog, message, wParam, creation->initParam);
  }
  if (!proc) return FALSE;
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && lParam)
    ClearOtherRadios(dialog, reinterpret_cast<HWND>(lParam));
  if (message == WM_DPICHANGED && lParam && !(GetWindowLongW(dialog, GWL_STYLE) & WS_CHILD)) {
    MoveToDpi(dialog, LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
    proc(dialog, message, wParam, lParam);
    return TRUE;
  }
  if (message == WM_DESTROY)
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) TakeFontFromLink(c);
  if (message == WM_NCDESTROY) {
    RemovePropW(dialog, kProcProperty);
    RemovePropW(dialog, kDpiProperty);
    RemovePropW(dialog, kCreatedDpiProperty);
    if (HANDLE font = RemovePropW(dialog, kScaledFontProperty)) DeleteObject(font);
    auto& stack = ModalStack();
    stack.erase(std::remove(stack.begin(), stack.end(), dialog), stack.end());
  }
  return proc(dialog, message, wParam, lParam);
}

std::map<std::pair<HWND, UINT_PTR>, unsigned>& Timers() {
  static std::map<std::pair<HWND, UINT_PTR>, unsigned> timers;
  return timers;
}

// Timers of windows that are gone are forgotten when next looked at.
void ForgetDeadTimers() {
  auto& timers = Timers();
  for (auto it = timers.begin(); it != timers.end();)
    it = IsWindow(it->first.first) ? std::next(it) : timers.erase(it);
}

constexpr unsigned char kModifiers = FSHIFT | FCONTROL | FALT;

std::map<HWND, std::vector<AccelRow>>& Accelerators() {
  static std::map<HWND, std::vector<AccelRow>> tables;
  return tables;
}

unsigned char HeldModifiers() {
  unsigned char held = 0;
  if (GetKeyState(VK_SHIFT) < 0) held |= FSHIFT;
  if (GetKeyState(VK_CONTROL) < 0) held |= FCONTROL;
  if (GetKeyState(VK_MENU) < 0) held |= FALT;
  return held;
}

// Sees every message of the dialog boxes' own loops before the dialog does (the main
// window is one of them), and takes the keys of the window's table.
LRESULT CALLBACK AcceleratorHook(int code, WPARAM wParam, LPARAM lParam) {
  const auto* msg = reinterpret_cast<const MSG*>(lParam);
  if (code >= 0 && msg && (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) && msg->hwnd) {
    HWND root = GetAncestor(msg->hwnd, GA_ROOT);
    auto table = Accelerators().find(root);
    if (table != Accelerators().end()) {
      const unsigned char held = HeldModifiers();
      for (const AccelRow& row : table->second) {
        if (row.key == msg->wParam && (row.fVirt & kModifiers) == held) {
          SendMessageW(root, WM_COMMAND, MAKEWPARAM(row.cmd, 1), 0);
          return 1;
        }
      }
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

bool AddAccelerators(Window window, const std::vector<AccelRow>& rows) {
  HWND w = static_cast<HWND>(window);
  if (!IsWindow(w)) return false;
  static const HHOOK hook = SetWindowsHookExW(WH_MSGFILTER, AcceleratorHook, nullptr, GetCurrentThreadId());
  if (!hook) return false;
  auto& tables = Accelerators();
  for (auto it = tables.begin(); it != tables.end();)
    it = IsWindow(it->first) ? std::next(it) : tables.erase(it);
  std::vector<AccelRow>& table = tables[w];
  for (const AccelRow& row : rows) {
    auto same = std::find_if(table.begin(), table.end(), [&row](const AccelRow& existing) {
      return existing.key == row.key && (existing.fVirt & kModifiers) == (row.fVirt & kModifiers);
    });
    if (same != table.end())
      *same = row;
    else
      table.push_back(row);
  }
  return true;
}

intptr_t RunDialog(const std::vector<uint32_t>& bytes, Window parent, ProgramProc proc, intptr_t initParam) {
  Creation creation{proc, initParam, true};
  PendingCreation() = &creation;
  const INT_PTR result =
      DialogBoxIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()),
                              static_cast<HWND>(parent), DialogThunk, reinterpret_cast<LPARAM>(&creation));
  PendingCreation() = nullptr;   // a dialog that failed before its first message
  return result;
}

Window MakeDialog(const std::vector<uint32_t>& bytes, Window parent, ProgramProc proc, intptr_t initParam) {
  Creation creation{proc, initParam, false};
  PendingCreation() = &creation;
  Window dialog =
      CreateDialogIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()),
                                 static_cast<HWND>(parent), DialogThunk, reinterpret_cast<LPARAM>(&creation));
  PendingCreation() = nullptr;
  return dialog;
}

Window CreateControl(Window dialog, int id, const wchar_t* className, const wchar_t* text, uint32_t style,
                     uint32_t exStyle, int x, int y, int cx, int cy) {
  HWND parent = static_cast<HWND>(dialog);
  RECT place = {x, y, cx, cy};
  if (!DialogRectNow(parent, &place)) return nullptr;
  HWND control = CreateWindowExW(exStyle, className, text, style, place.left, place.top, place.right, place.bottom,
                                 parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 GetModuleHandleW(nullptr), nullptr);
  if (!control) return nullptr;
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(DialogFont(parent)), FALSE);
  LiftTextLimit(control);
  SetWindowPos(control, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return control;
}

Window CurrentModal() { return ModalStack().empty() ? nullptr : ModalStack().back(); }

std::wstring Text(Window window, int maxCount) {
  HWND w = static_cast<HWND>(window);
  if (!IsWindow(w) || maxCount <= 0) return {};
  const LRESULT length = SendMessageW(w, WM_GETTEXTLENGTH, 0, 0);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const LRESULT got = SendMessageW(w, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  text.resize(std::min<size_t>(static_cast<size_t>(got), static_cast<size_t>(maxCount) - 1));
  return text;
}

uintptr_t SetTimer(Window window, uintptr_t id, unsigned milliseconds) {
  HWND w = static_cast<HWND>(window);
  if (!IsWindow(w)) return 0;
  const UINT_PTR set = ::SetTimer(w, id, milliseconds, nullptr);
  if (set) {
    ForgetDeadTimers();
    Timers()[{w, id}] = milliseconds;
  }
  return set;
}

bool KillTimer(Window window, uintptr_t id) {
  HWND w = static_cast<HWND>(window);
  Timers().erase({w, id});
  return ::KillTimer(w, id) != 0;
}

bool FireTimer(Window window, uintptr_t id) {
  ForgetDeadTimers();
  HWND w = static_cast<HWND>(window);
  if (!Timers().count({w, id})) return false;
  SendMessageW(w, WM_TIMER, id, 0);
  return true;
}

int TimerInterval(Window window, uintptr_t id) {
  ForgetDeadTimers();
  auto it = Timers().find({static_cast<HWND>(window), id});
  return it == Timers().end() ? -1 : static_cast<int>(it->second);
}

AppIcon LoadIcons(int id) {
  HINSTANCE module = GetModuleHandleW(nullptr);
  AppIcon icon;
  icon.bigIcon = LoadImageW(module, MAKEINTRESOURCEW(id), IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                        GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR);
  icon.smallIcon = LoadImageW(module, MAKEINTRESOURCEW(id), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                          GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR);
  return icon;
}

void SetIcon(Window window, const AppIcon& icon) {
  HWND w = static_cast<HWND>(window);
  if (icon.bigIcon) SendMessageW(w, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon.bigIcon));
  if (icon.smallIcon) SendMessageW(w, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon.smallIcon));
}

intptr_t Send(Window window, unsigned message, uintptr_t wParam, intptr_t lParam) {
  return SendMessageW(static_cast<HWND>(window), message, wParam, lParam);
}
bool EndDialog(Window dialog, intptr_t result) { return ::EndDialog(static_cast<HWND>(dialog), result) != 0; }
bool Destroy(Window window) {
  TakeFontFromLink(static_cast<HWND>(window));
  return DestroyWindow(static_cast<HWND>(window)) != 0;
}
Window Item(Window dialog, int id) { return dialog ? GetDlgItem(static_cast<HWND>(dialog), id) : nullptr; }
int ItemId(Window control) { return GetDlgCtrlID(static_cast<HWND>(control)); }
Window Parent(Window window) { return GetParent(static_cast<HWND>(window)); }
bool IsLive(Window window) { return window && IsWindow(static_cast<HWND>(window)); }
bool SetText(Window window, const std::wstring& text) {
  return IsLive(window) && SetWindowTextW(static_cast<HWND>(window), text.c_str()) != 0;
}
bool Enable(Window window, bool enable) { return EnableWindow(static_cast<HWND>(window), enable) != 0; }
bool IsEnabled(Window window) { return IsWindowEnabled(static_cast<HWND>(window)) != 0; }
bool Show(Window window, int command) { return ShowWindow(static_cast<HWND>(window), command) != 0; }
bool IsVisible(Window window) { return IsWindowVisible(static_cast<HWND>(window)) != 0; }
Window Focus(Window window) { return SetFocus(static_cast<HWND>(window)); }
Window Focused() { return GetFocus(); }
bool Foreground(Window window) { return SetForegroundWindow(static_cast<HWND>(window)) != 0; }

static_assert(sizeof(Rect) == sizeof(RECT));

bool ClientRect(Window window, Rect* rect) {
  return rect && GetClientRect(static_cast<HWND>(window), reinterpret_cast<RECT*>(rect)) != 0;
}
bool WindowRect(Window window, Rect* rect) {
  return rect && GetWindowRect(static_cast<HWND>(window), reinterpret_cast<RECT*>(rect)) != 0;
}
int MapPoints(Window from, Window to, Rect* rect) {
  return MapWindowPoints(static_cast<HWND>(from), static_cast<HWND>(to), reinterpret_cast<POINT*>(rect), 2);
}
bool Move(Window window, int x, int y, int cx, int cy, bool repaint) {
  return MoveWindow(static_cast<HWND>(window), x, y, cx, cy, repaint) != 0;
}
bool Place(Window window, Window after, int x, int y, int cx, int cy, unsigned flags) {
  return SetWindowPos(static_cast<HWND>(window), static_cast<HWND>(after), x, y, cx, cy, flags) != 0;
}
bool Invalidate(Window window, const Rect* rect, bool erase) {
  return InvalidateRect(static_cast<HWND>(window), reinterpret_cast<const RECT*>(rect), erase) != 0;
}
bool Update(Window window) { return UpdateWindow(static_cast<HWND>(window)) != 0; }
Rect MapDialogUnits(Window dialog, const Rect& units) {
  RECT r = {units.left, units.top, units.right, units.bottom};
  DialogRectNow(static_cast<HWND>(dialog), &r);
  return {r.left, r.top, r.right, r.bottom};
}
unsigned WindowDpi(Window window) { return DpiOf(static_cast<HWND>(window)); }

int SetScroll(Window window, int bar, const ScrollState& state, bool redraw) {
  SCROLLINFO info = {sizeof info, state.mask, state.min, state.max, state.page, state.pos, state.trackPos};
  return SetScrollInfo(static_cast<HWND>(window), bar, &info, redraw);
}
bool GetScroll(Window window, int bar, ScrollState* state) {
  SCROLLINFO info = {};
  info.cbSize = sizeof info;
  info.fMask = state->mask;
  if (!GetScrollInfo(static_cast<HWND>(window), bar, &info)) return false;
  *state = {state->mask, info.nMin, info.nMax, info.nPage, info.nPos, info.nTrackPos};
  return true;
}
bool Scroll(Window window, int dx, int dy) {
  return ScrollWindowEx(static_cast<HWND>(window), dx, dy, nullptr, nullptr, nullptr, nullptr,
                        SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE) != ERROR;
}
unsigned WheelScrollLines() {
  UINT lines = 3;
  SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  return lines;
}

bool FillRect(void* dc, const Rect& rect, uint32_t color) {
  HBRUSH brush = CreateSolidBrush(color);
  const bool done = ::FillRect(static_cast<HDC>(dc), reinterpret_cast<const RECT*>(&rect), brush) != 0;
  DeleteObject(brush);
  return done;
}
bool DrawEdge(void* dc, Rect* rect, unsigned edge, unsigned flags) {
  return ::DrawEdge(static_cast<HDC>(dc), reinterpret_cast<RECT*>(rect), edge, flags) != 0;
}
uint32_t SetTextColor(void* dc, uint32_t color) { return ::SetTextColor(static_cast<HDC>(dc), color); }
int SetBkMode(void* dc, int mode) { return ::SetBkMode(static_cast<HDC>(dc), mode); }
int DrawItemText(void* dc, const std::wstring& text, Rect* rect, unsigned format) {
  return DrawTextW(static_cast<HDC>(dc), text.c_str(), static_cast<int>(text.size()), reinterpret_cast<RECT*>(rect),
                   format);
}
uint32_t SysColor(int index) { return GetSysColor(index); }

}  // namespace platform_detail::sys
