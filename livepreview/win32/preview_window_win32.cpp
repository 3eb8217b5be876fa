/*
 * The live preview's own window: it keeps the Scene built from the open theme, paints it scaled
 * into the client area above a one-line problems button, and turns mouse, key and timer messages
 * into new SceneInput values, tooltips, field jumps and undo or redo. PreviewProc hands every
 * message to Handle through the object pointer stored at WM_NCCREATE. Refresh rebuilds the scene
 * on each document event and each kFolderChanged from the folder watcher thread, updates the line,
 * starts or stops the animation timer and repaints only when what is drawn changed. Animate moves
 * spinner frames on the timer without a rebuild. WM_DESTROY lets go of the observer, watcher and
 * timer; WM_NCDESTROY deletes the object unless the destructor began the destruction, then calls
 * `gone`.
 */
#include "livepreview/win32/preview_window_win32.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <windowsx.h>

#include <commctrl.h>

#include "livepreview/painter_gdi.h"
#include "livepreview/win32/program_calls.h"
#include "theme/document_events.h"

namespace {

constexpr wchar_t kClassName[] = L"CorvidLivePreview";
// Period of the animation timer; each tick adds one to input_.animationFrame.
constexpr unsigned kAnimationMilliseconds = 60;
// Control id of the problems line; WM_COMMAND matches LOWORD(wParam) against it.
constexpr int kProblemsLineId = 1;
// WM_APP and above is kept for the program's own messages, so this cannot clash with a system one.
constexpr unsigned kFolderChanged = WM_APP + 1;   // posted by the folder's watcher
// Shared by CreateWindowExW and frame(), so the margins AdjustWindowRectEx computes match the real
// window; WS_CLIPCHILDREN keeps the mock's painting off the problems line.
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = 0;
constexpr int kLineTextMargin = 6;

// Plain reinterpretations of the same handle in both directions; no lookup is involved.
HWND Sys(WindowHandle* window) { return reinterpret_cast<HWND>(window); }
WindowHandle* Program(HWND window) { return reinterpret_cast<WindowHandle*>(window); }

// Messages sent before WM_NCCREATE find no pointer in GWLP_USERDATA and get the default handling.
LRESULT CALLBACK PreviewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* preview = reinterpret_cast<LivePreviewWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!preview) return DefWindowProcW(window, message, wParam, lParam);
  return preview->Handle(window, message, wParam, lParam);
}

// The function-local static registers once per process; a failed registration is remembered too,
// so later windows fail at once instead of retrying.
bool RegisterPreviewClass() {
  static const bool registered = [] {
    WNDCLASSEXW c = {};
    c.cbSize = sizeof c;
    c.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    c.lpfnWndProc = PreviewProc;
    c.hInstance = GetModuleHandleW(nullptr);
    c.hIcon = LoadIconW(c.hInstance, MAKEINTRESOURCEW(127));
    c.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    c.lpszClassName = kClassName;
    return RegisterClassExW(&c) != 0;
  }();
  return registered;
}

// Falls back to 96 when there is no screen DC or the value is not positive. The window scales its
// line height, font and tip width by it: at 144 dpi the 9-point font is -MulDiv(9, 144, 72) = -18
// pixels.
int ScreenDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen) ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

// An element with more than one frame is an animation strip; one such element is enough to need
// the timer.
bool Animated(const Scene& scene) {
  return std::any_of(scene.elements.begin(), scene.elements.end(), [](const SceneElement& e) { return e.frames > 1; });
}

// The program is the active one: the window in front is one of its own.
bool ProgramActive() {
  HWND front = GetForegroundWindow();
  DWORD process = 0;
  if (front) GetWindowThreadProcessId(front, &process);
  return front && process == GetCurrentProcessId();
}

}  // namespace

// The system's objects of the window. The theme folder is watched by a thread waiting
// on the system's change notification (subfolders included), which posts
// kFolderChanged to the window; one message waits at a time.
struct LivePreviewWindow::System {
  HWND window = nullptr;
  HWND owner = nullptr;
  HWND line = nullptr;    // the problems line
  HWND tip = nullptr;     // the tooltip
  HFONT font = nullptr;
  int dpi = 96;
  std::wstring lineText;
  std::wstring watched;   // the folder watched
  // The handle from FindFirstChangeNotificationW; INVALID_HANDLE_VALUE whenever nothing is
  // watched.
  HANDLE change = INVALID_HANDLE_VALUE;
  // Manual-reset event StopWatching sets to end the thread's wait.
  HANDLE stop = nullptr;
  HANDLE thread = nullptr;
  // True from the thread's post until the window handles kFolderChanged; exchange folds a burst of
  // file changes into one rebuild.
  std::atomic<bool> posted{false};

  // When both handles are signalled, WaitForMultipleObjects reports the lowest index, so stop
  // wins. Any other result, failure included, ends the thread; after a post the notification is
  // rearmed for the next change.
  static DWORD WINAPI Watch(void* context) {
    auto* self = static_cast<System*>(context);
    const HANDLE waits[2] = {self->stop, self->change};
    for (;;) {
      if (WaitForMultipleObjects(2, waits, FALSE, INFINITE) != WAIT_OBJECT_0 + 1) return 0;
      if (!self->posted.exchange(true)) PostMessageW(self->window, kFolderChanged, 0, 0);
      if (!FindNextChangeNotification(self->change)) return 0;
    }
  }
  // The thread is joined before its change handle is closed, since it waits on that handle; after
  // the join it can no longer touch this System. Clearing `watched` makes the next WatchFolder
  // start afresh.
  void StopWatching() {
    if (thread) {
      SetEvent(stop);
      WaitForSingleObject(thread, INFINITE);
      CloseHandle(thread);
      thread = nullptr;
    }
    if (change != INVALID_HANDLE_VALUE) FindCloseChangeNotification(change);
    change = INVALID_HANDLE_VALUE;
    if (stop) CloseHandle(stop);
    stop = nullptr;
    watched.clear();
  }
  // Watches `folder` (nothing when it is empty or cannot be watched).
  void WatchFolder(const std::wstring& folder) {
    // A folder that could not be watched leaves `thread` null, so each Refresh tries it again.
    if (folder == watched && (thread || folder.empty())) return;
    StopWatching();
    watched = folder;
    if (folder.empty()) return;
    // TRUE includes subfolders; the filter reports renames, creations, deletions, writes and size
    // changes.
    change = FindFirstChangeNotificationW(folder.c_str(), TRUE,
                                          FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME |
                                              FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_SIZE);
    if (change == INVALID_HANDLE_VALUE) return;
    stop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (stop) thread = CreateThread(nullptr, 0, Watch, this, 0, nullptr);
  }
  // The single tooltip tool is named by the window and uId 1; every TTM message below starts from
  // this value.
  TTTOOLINFOW Tool() const {
    TTTOOLINFOW tool = {};
    tool.cbSize = sizeof tool;
    tool.hwnd = window;
    tool.uId = 1;
    return tool;
  }
};

LivePreviewWindow::LivePreviewWindow(WindowHandle* owner, LivePreviewHost host, const std::wstring& caption,
                                     std::function<void()> gone)
    : sys_(std::make_unique<System>()), host_(std::move(host)), gone_(std::move(gone)) {
  sys_->owner = Sys(owner);
  sys_->dpi = ScreenDpi();
  active_ = ProgramActive();
  // If registration or creation fails, sys_->window stays null, and Refresh, Mock and visible()
  // treat the window as absent.
  if (!RegisterPreviewClass()) return;
  HINSTANCE instance = GetModuleHandleW(nullptr);
  // Created at the size of the mock and the line under it; the caller places it.
  const PreviewMargins f = frame();
  const int lineHeight = MulDiv(kPreviewLineHeight, sys_->dpi, 96);
  // The client starts at half the scene's size, with the problems line added below the mock.
  const int width = kSceneWidth / 2, height = kSceneHeight / 2 + lineHeight;
  // Passing `this` as lpCreateParams lets PreviewProc reach Handle while CreateWindowExW is still
  // running.
  HWND window = CreateWindowExW(kExStyle, kClassName, caption.c_str(), kStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                                width + f.left + f.right, height + f.top + f.bottom, sys_->owner, nullptr, instance,
                                this);
  if (!window) return;
  sys_->window = window;
  sys_->font = CreateFontW(-MulDiv(9, sys_->dpi, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"MS Shell Dlg");
  // A flat, left-aligned push button, so the line can be clicked; LayOut gives it its real size.
  sys_->line = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | BS_FLAT | BS_LEFT, 0, 0, 0,
                               0, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kProblemsLineId)), instance,
                               nullptr);
  if (sys_->line && sys_->font) SendMessageW(sys_->line, WM_SETFONT, reinterpret_cast<WPARAM>(sys_->font), FALSE);
  // One tool over the client area whose text follows the element under the mouse.
  sys_->tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window, nullptr, instance,
                              nullptr);
  if (sys_->tip) {
    TTTOOLINFOW tool = sys_->Tool();
    tool.uFlags = TTF_SUBCLASS;
    GetClientRect(window, &tool.rect);
    tool.lpszText = const_cast<wchar_t*>(L"");
    SendMessageW(sys_->tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    // A maximum width makes long tips wrap onto several lines.
    SendMessageW(sys_->tip, TTM_SETMAXTIPWIDTH, 0, MulDiv(600, sys_->dpi, 96));
    if (sys_->font) SendMessageW(sys_->tip, WM_SETFONT, reinterpret_cast<WPARAM>(sys_->font), FALSE);
  }
  LayOut();
  // Every save, failed save and file change of the theme: the scene is built again.
  // The note of the history's start stands in the line until the first save.
  note_ = TakePreviewHistoryNote();
  // kFileChanging is skipped so the rebuild happens once the file has changed. kSaved clears the
  // note before Refresh, so the line switches to the problem count.
  observer_ = AddDocumentObserver([this](const DocumentEvent& event) {
    if (event.kind == DocumentEventKind::kSaved) note_.clear();
    if (event.kind != DocumentEventKind::kFileChanging) Refresh();
  });
  Refresh();
}

// dying_ is set first because WM_NCDESTROY, sent inside DestroyWindow, must not delete this object
// a second time; `gone` still runs there.
LivePreviewWindow::~LivePreviewWindow() {
  dying_ = true;
  if (sys_->window) DestroyWindow(sys_->window);   // WM_DESTROY lets go of the rest
  RemoveDocumentObserver(observer_);
  sys_->StopWatching();
  if (sys_->font) DeleteObject(sys_->font);
}

WindowHandle* LivePreviewWindow::handle() const { return Program(sys_->window); }
WindowHandle* LivePreviewWindow::owner() const { return Program(sys_->owner); }
WindowHandle* LivePreviewWindow::problemsLine() const { return Program(sys_->line); }
bool LivePreviewWindow::visible() const { return sys_->window && IsWindowVisible(sys_->window); }

void LivePreviewWindow::Refresh() {
  if (!sys_->window) return;
  // A save that changes nothing drawn repaints nothing; a file read anew (a decode) may
  // have changed the pixels under an unchanged scene.
  const int decodes = images_.decodeCount();
  Scene scene = BuildPreviewScene(images_, input_);
  const bool changed = !(scene == scene_) || images_.decodeCount() != decodes;
  scene_ = std::move(scene);
  // The note takes priority over the problem count until a save clears it.
  const std::wstring line = note_.empty() ? ProblemsLineText(scene_.problems.size()) : note_;
  if (line != sys_->lineText) {
    sys_->lineText = line;
    SetWindowTextW(sys_->line, line.c_str());
  }
  // With no problems the line is disabled, so clicking it does nothing.
  EnableWindow(sys_->line, !scene_.problems.empty());
  UpdateAnimation();
  if (changed) InvalidateRect(sys_->window, nullptr, FALSE);
  // The watch follows the folder on every refresh, so opening another theme folder moves it there.
  sys_->WatchFolder(PreviewFolder());
}

// With no window the client size is zero; the scaled line height is kept free at the bottom.
MockPlace LivePreviewWindow::Mock() const {
  RECT client = {};
  if (sys_->window) GetClientRect(sys_->window, &client);
  return PlaceMock(client.right, client.bottom, MulDiv(kPreviewLineHeight, sys_->dpi, 96));
}

std::optional<ScenePoint> LivePreviewWindow::ToScene(int x, int y) const { return MockPointAt(Mock(), x, y); }

// Maps the centre of a scene pixel: with mock.x 10 and scale 0.5, sceneX 4 gives 10 + 4.5 × 0.5 =
// 12.25, truncated to 12.
LivePreviewWindow::Point LivePreviewWindow::ToClient(int sceneX, int sceneY) const {
  const MockPlace mock = Mock();
  return {int(mock.x + (sceneX + 0.5) * mock.scale), int(mock.y + (sceneY + 0.5) * mock.scale)};
}

const SceneElement* LivePreviewWindow::ElementAt(int x, int y) const { return scene_.At(ToScene(x, y)); }

std::wstring LivePreviewWindow::ToolTipOf(const SceneElement& e) const {
  return PreviewToolTipText(e, PreviewFieldOf(host_, e));
}

std::wstring LivePreviewWindow::ToolTipAt(int x, int y) const {
  const SceneElement* e = ElementAt(x, y);
  return e ? ToolTipOf(*e) : std::wstring();
}

// Reads back the text the tooltip control holds, into a 4096-character buffer cut at its first
// NUL.
std::wstring LivePreviewWindow::shownToolTip() const {
  if (!sys_->tip) return {};
  std::wstring text(4096, L'\0');
  TTTOOLINFOW tool = sys_->Tool();
  tool.lpszText = text.data();
  SendMessageW(sys_->tip, TTM_GETTEXTW, text.size(), reinterpret_cast<LPARAM>(&tool));
  text.resize(wcslen(text.c_str()));
  return text;
}

void LivePreviewWindow::UpdateToolTip(const SceneElement* element) {
  const std::wstring text = element ? ToolTipOf(*element) : std::wstring();
  // Sent only when the text differs, so moving within one element does not reset the shown tip.
  if (text == tip_ || !sys_->tip) return;
  tip_ = text;
  TTTOOLINFOW tool = sys_->Tool();
  tool.lpszText = tip_.data();
  SendMessageW(sys_->tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

// The line spans the full width at the bottom. The tool rect stops above it, so the line gets no
// mock tip; max keeps the rect valid when the client is shorter than the line.
void LivePreviewWindow::LayOut() {
  RECT client = {};
  GetClientRect(sys_->window, &client);
  const int lineHeight = MulDiv(kPreviewLineHeight, sys_->dpi, 96);
  if (sys_->line) MoveWindow(sys_->line, 0, client.bottom - lineHeight, client.right, lineHeight, TRUE);
  if (sys_->tip) {
    TTTOOLINFOW tool = sys_->Tool();
    tool.rect = client;
    tool.rect.bottom = std::max<LONG>(0, client.bottom - lineHeight);
    SendMessageW(sys_->tip, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

void LivePreviewWindow::UpdateAnimation() {
  // The spinners turn only while someone can see them: the window shown and not
  // minimized, the program active, and an animation in the scene.
  HWND w = sys_->window;
  const bool run = w && IsWindowVisible(w) && !IsIconic(w) && active_ && Animated(scene_);
  // Timer calls are made only when `run` flips, so repeated calls cost nothing.
  if (run == animating_) return;
  animating_ = run;
  if (run)
    StartPreviewTimer(Program(w), kPreviewAnimationTimer, kAnimationMilliseconds);
  else
    StopPreviewTimer(Program(w), kPreviewAnimationTimer);
}

void LivePreviewWindow::Animate() {
  // Only the animation frames move: the scene is not built again (no file is looked at).
  ++input_.animationFrame;
  // AdvanceAnimation reports whether any frame changed; if none did, nothing is invalidated.
  if (!AdvanceAnimation(scene_, input_.animationFrame)) return;
  // Only where a frame moved is drawn anew.
  for (const SceneElement& e : scene_.elements) {
    if (e.frames < 2) continue;
    const Point from = ToClient(e.rect.x, e.rect.y), to = ToClient(e.rect.right(), e.rect.bottom());
    // Two extra pixels on each side cover the rounding from scaling.
    RECT moved = {from.x - 2, from.y - 2, to.x + 2, to.y + 2};
    InvalidateRect(sys_->window, &moved, FALSE);
  }
}

// The new input is always stored, even when InputRedraws says no rebuild is needed.
void LivePreviewWindow::SetInput(const SceneInput& input) {
  const bool changed = InputRedraws(input_, input);
  input_ = input;
  if (changed) Refresh();
}

void LivePreviewWindow::Paint(void* context, int width, int height, const void* dirtyRect) {
  HDC dc = static_cast<HDC>(context);
  const RECT all = {0, 0, width, height};
  FillRect(dc, &all, GetSysColorBrush(COLOR_BTNFACE));
  const MockPlace mock = Mock();
  SceneRect only{0, 0, kSceneWidth, kSceneHeight};
  // Client to scene coordinates, with margins for truncation: scale 0.5, mock.x 10 and dirty.left
  // 30 give (30 − 10) / 0.5 − 1 = 39; a 20-pixel width gives 20 / 0.5 + 3 = 43.
  if (const auto* dirty = static_cast<const RECT*>(dirtyRect)) {
    // The part of the mock to draw: all of it, or where a spinner moved.
    only = SceneRect{int((dirty->left - mock.x) / mock.scale) - 1, int((dirty->top - mock.y) / mock.scale) - 1,
                     int((dirty->right - dirty->left) / mock.scale) + 3,
                     int((dirty->bottom - dirty->top) / mock.scale) + 3};
  }
  const int x = int(std::lround(mock.x)), y = int(std::lround(mock.y));
  // The mock alone: nothing of it spills onto the background around it.
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, x, y, x + int(std::lround(mock.width())), y + int(std::lround(mock.height())));
  PaintScene(dc, x, y, mock.scale, scene_, images_, dirtyRect ? &only : nullptr);
  RestoreDC(dc, saved);
}

// Paints the whole client, with no dirty rect, into a 32-bit top-down DIB; GdiFlush finishes the
// drawing before the bits are read.
ImagePixels LivePreviewWindow::Snapshot() {
  ImagePixels out;
  RECT client = {};
  if (!sys_->window || !GetClientRect(sys_->window, &client) || client.right <= 0 || client.bottom <= 0) return out;
  const int width = client.right, height = client.bottom;
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;   // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) return out;
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  Paint(dc, width, height, nullptr);
  GdiFlush();
  out.width = width;
  out.height = height;
  const auto* p = static_cast<const uint32_t*>(bits);
  out.argb.assign(p, p + size_t(width) * size_t(height));
  // The top byte is forced to FF, so every pixel reads as opaque ARGB.
  for (uint32_t& v : out.argb) v |= 0xFF000000u;
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bitmap);
  return out;
}

// Adjusts a 100 × 100 client rect; left and top come out negative and are negated. For example,
// {-8, -31, 108, 108} gives margins 8, 31, 8, 8.
PreviewMargins LivePreviewWindow::frame() const {
  RECT r = {0, 0, 100, 100};
  AdjustWindowRectEx(&r, kStyle, FALSE, kExStyle);
  return {int(-r.left), int(-r.top), int(r.right - 100), int(r.bottom - 100)};
}

// Returns the outer frame's screen position but the client's size, the same convention Place reads
// before adding the frame back.
PreviewRect LivePreviewWindow::place() const {
  RECT outer = {}, client = {};
  GetWindowRect(sys_->window, &outer);
  GetClientRect(sys_->window, &client);
  return {int(outer.left), int(outer.top), int(client.right), int(client.bottom)};
}

void LivePreviewWindow::Place(const PreviewRect& p) {
  const PreviewMargins f = frame();
  // placing_ keeps any WM_EXITSIZEMOVE arriving during this call from being reported as the
  // user's.
  placing_ = true;
  SetWindowPos(sys_->window, nullptr, p.x, p.y, p.width + f.left + f.right, p.height + f.top + f.bottom,
               SWP_NOZORDER | SWP_NOACTIVATE);
  placing_ = false;
}

// SW_SHOWNOACTIVATE leaves the focus where it was.
void LivePreviewWindow::Show() { ShowWindow(sys_->window, SW_SHOWNOACTIVATE); }

void LivePreviewWindow::Raise() {
  // A minimized window is restored first, because a window that is only raised stays minimized.
  if (IsIconic(sys_->window)) ShowWindow(sys_->window, SW_SHOWNOACTIVATE);
  SetWindowPos(sys_->window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// The work area, without the taskbar, of the monitor nearest the window; a fixed 1920 × 1080 room
// at the origin when no monitor info is available.
PreviewRect LivePreviewWindow::ScreenRoomOf(WindowHandle* window) {
  MONITORINFO info = {};
  info.cbSize = sizeof info;
  HMONITOR monitor = MonitorFromWindow(Sys(window), MONITOR_DEFAULTTONEAREST);
  if (!monitor || !GetMonitorInfoW(monitor, &info)) return {0, 0, 1920, 1080};
  const RECT& r = info.rcWork;
  return {int(r.left), int(r.top), int(r.right - r.left), int(r.bottom - r.top)};
}

// True only when the whole frame lies in the work area of the monitor under its centre; a frame
// spanning two monitors, or centred off every monitor, does not fit.
bool LivePreviewWindow::FitsOnAScreen(const PreviewRect& frame) {
  const POINT centre = {frame.x + frame.width / 2, frame.y + frame.height / 2};
  HMONITOR monitor = MonitorFromPoint(centre, MONITOR_DEFAULTTONULL);
  MONITORINFO info = {};
  info.cbSize = sizeof info;
  if (!monitor || !GetMonitorInfoW(monitor, &info)) return false;
  const RECT& r = info.rcWork;
  return frame.x >= r.left && frame.y >= r.top && frame.x + frame.width <= r.right && frame.y + frame.height <= r.bottom;
}

intptr_t LivePreviewWindow::Handle(void* window, unsigned message, uintptr_t wParam, intptr_t lParam) {
  HWND w = static_cast<HWND>(window);
  sys_->window = w;   // known from the first message on (CreateWindowExW has not returned yet)
  switch (message) {
    // Erasing is skipped because Paint fills the whole client itself.
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(w, &ps);
      RECT client = {};
      GetClientRect(w, &client);
      if (dc && client.right > 0 && client.bottom > 0) {
        // Drawn off screen, then shown at once: no flicker while the mock is drawn.
        HDC buffer = CreateCompatibleDC(dc);
        HBITMAP bitmap = CreateCompatibleBitmap(dc, client.right, client.bottom);
        HGDIOBJ old = SelectObject(buffer, bitmap);
        // The buffer is the full client size, so the coordinates match; only rcPaint is copied to
        // the screen.
        Paint(buffer, client.right, client.bottom, &ps.rcPaint);
        BitBlt(dc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
               ps.rcPaint.bottom - ps.rcPaint.top, buffer, ps.rcPaint.left, ps.rcPaint.top, SRCCOPY);
        SelectObject(buffer, old);
        DeleteObject(bitmap);
        DeleteDC(buffer);
      }
      EndPaint(w, &ps);
      ++paints_;
      return 0;
    }
    // Minimizing also arrives here, and UpdateAnimation then stops the timer.
    case WM_SIZE:
      LayOut();
      UpdateAnimation();
      InvalidateRect(w, nullptr, FALSE);
      return 0;
    case WM_WINDOWPOSCHANGED: {
      // The default handling runs first; it sends WM_SIZE and WM_MOVE, and the visibility is
      // settled before UpdateAnimation looks at it.
      const LRESULT result = DefWindowProcW(w, message, wParam, lParam);
      UpdateAnimation();   // shown, hidden
      return result;
    }
    case WM_ACTIVATEAPP:
      active_ = wParam != 0;
      UpdateAnimation();
      return 0;
    case WM_GETMINMAXINFO: {
      const PreviewMargins f = frame();
      auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
      // The minimum size is given for the client, so the frame margins are added.
      info->ptMinTrackSize.x = kMinimumWidth + f.left + f.right;
      info->ptMinTrackSize.y = kMinimumHeight + f.top + f.bottom;
      return 0;
    }
    case WM_EXITSIZEMOVE:
      // Only the user moves and sizes a window through its frame.
      if (placedByUser && !placing_) placedByUser(place());
      return 0;
    case WM_TIMER:
      if (wParam == kPreviewAnimationTimer) Animate();
      return 0;
    case kFolderChanged:
      // Files added, removed or replaced in the theme folder behind the program's back:
      // the scene is built again, and repainted when that changed what it shows.
      sys_->posted = false;
      Refresh();
      return 0;
    case WM_MOUSEMOVE: {
      // TrackMouseEvent needs rearming after each WM_MOUSELEAVE; tracking_ avoids asking on every
      // move.
      if (!tracking_) {
        TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, w, 0};
        tracking_ = TrackMouseEvent(&track);
      }
      const std::optional<ScenePoint> at = ToScene(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      SetInput(MouseMoved(scene_, input_, at, (wParam & MK_LBUTTON) != 0));
      // Read after SetInput, whose Refresh may have replaced scene_.
      UpdateToolTip(scene_.At(at));
      return 0;
    }
    case WM_MOUSELEAVE:
      tracking_ = false;
      SetInput(MouseLeft(input_));
      return 0;
    case WM_LBUTTONDOWN:
      // The capture makes the release arrive even off the window, so MouseReleased can match it
      // against the pressed element.
      SetCapture(w);
      SetInput(MousePressed(scene_, input_, ToScene(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))));
      return 0;
    case WM_LBUTTONUP: {
      if (GetCapture() == w) ReleaseCapture();
      const std::optional<ScenePoint> at = ToScene(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      SetInput(MouseReleased(scene_, input_, at));
      // A click may have moved or renamed the button under the mouse (maximize ↔
      // restore): the new scene says what is hovered now.
      SetInput(MouseMoved(scene_, input_, at, false));
      return 0;
    }
    // Arrives because the class has CS_DBLCLKS; it takes the place of the second WM_LBUTTONDOWN.
    case WM_LBUTTONDBLCLK:
      ShowFieldAt(host_, scene_, ToScene(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
      return 0;
    case WM_COMMAND:
      if (LOWORD(wParam) == kProblemsLineId && HIWORD(wParam) == BN_CLICKED) {
        SetFocus(w);   // the keys stay the window's
        ShowPreviewProblems(scene_);
      }
      return 0;
    case WM_GETDLGCODE:
      // Asks for every key, so Ctrl+Z and Ctrl+Y reach WM_KEYDOWN when the window is in a dialog's
      // keyboard loop.
      return DLGC_WANTALLKEYS;
    case WM_KEYDOWN: {
      // The theme's undo and redo answer here as they do in the main window.
      const bool control = GetKeyState(VK_CONTROL) < 0, shift = GetKeyState(VK_SHIFT) < 0;
      if (control && wParam == 'Z' && !shift) {
        UndoFromPreview();
        return 0;
      }
      if (control && (wParam == 'Y' || (wParam == 'Z' && shift))) {
        RedoFromPreview();
        return 0;
      }
      // Other keys fall through to DefWindowProcW.
      break;
    }
    case WM_CLOSE:
      // Only a person closes this window: the main window's end destroys it without a
      // close. Hidden, it stays to come back as it was.
      if (host_.closedByUser) host_.closedByUser();
      ShowWindow(w, SW_HIDE);
      return 0;
    case WM_DESTROY:
      RemoveDocumentObserver(observer_);
      observer_ = 0;
      sys_->StopWatching();
      if (animating_) StopPreviewTimer(Program(w), kPreviewAnimationTimer);
      animating_ = false;
      return 0;
    case WM_NCDESTROY: {
      SetWindowLongPtrW(w, GWLP_USERDATA, 0);
      sys_->window = nullptr;
      sys_->line = sys_->tip = nullptr;
      // gone_ is copied before `delete this` destroys the member that holds it.
      const std::function<void()> gone = gone_;
      if (!dying_) delete this;
      if (gone) gone();
      return 0;
    }
  }
  return DefWindowProcW(w, message, wParam, lParam);
}
