// Marked fields on Windows: an edit that holds a text the program could not take gets
// a red frame in place of its border and a tooltip that says why. The edit is
// subclassed while it is marked.
#include "platform/win32/user32.h"

#include <map>

#include "platform/win32/win32_internal.h"

#include <commctrl.h>

namespace platform_detail::sys {
namespace {

constexpr UINT_PTR kMarkSubclass = 0xC0F1E1D;
constexpr COLORREF kMarkColor = RGB(0xD9, 0x30, 0x25);

struct Mark {
  std::wstring reason;
  HWND tip = nullptr;
};

// The marked fields (the system's import library names no call that reads a
// subclass's data back).
std::map<HWND, Mark*>& Marks() {
  static std::map<HWND, Mark*> marks;
  return marks;
}

// The frame over the edit's border, two pixels wide where the border leaves room.
void DrawMarkFrame(HWND field) {
  HDC dc = GetWindowDC(field);
  if (!dc) return;
  RECT r;
  GetWindowRect(field, &r);
  OffsetRect(&r, -r.left, -r.top);
  HBRUSH brush = CreateSolidBrush(kMarkColor);
  FrameRect(dc, &r, brush);
  RECT client;
  GetClientRect(field, &client);
  if (r.right - client.right >= 4) {   // a client edge: room for a second line
    InflateRect(&r, -1, -1);
    FrameRect(dc, &r, brush);
  }
  DeleteObject(brush);
  ReleaseDC(field, dc);
}

void RedrawFrame(HWND field) {
  RedrawWindow(field, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
}

LRESULT CALLBACK MarkedFieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
  auto* mark = reinterpret_cast<Mark*>(data);
  switch (message) {
    case WM_NCPAINT: {
      const LRESULT result = DefSubclassProc(field, message, wParam, lParam);
      DrawMarkFrame(field);
      return result;
    }
    case WM_NCDESTROY:
      RemoveWindowSubclass(field, MarkedFieldProc, kMarkSubclass);
      Marks().erase(field);
      if (mark->tip && IsWindow(mark->tip)) DestroyWindow(mark->tip);
      delete mark;
      break;
    default:
      break;
  }
  return DefSubclassProc(field, message, wParam, lParam);
}

Mark* MarkOf(HWND field) {
  const auto found = Marks().find(field);
  return found == Marks().end() ? nullptr : found->second;
}

TTTOOLINFOW ToolOf(HWND field, const std::wstring& text) {
  TTTOOLINFOW tool = {};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = GetParent(field);
  tool.uId = reinterpret_cast<UINT_PTR>(field);
  tool.lpszText = const_cast<wchar_t*>(text.c_str());
  return tool;
}

}  // namespace

bool MarkField(Window window, const std::wstring& reason) {
  HWND field = static_cast<HWND>(window);
  if (!IsWindow(field)) return false;
  Mark* mark = MarkOf(field);
  if (reason.empty()) {
    if (!mark) return true;
    if (mark->tip && IsWindow(mark->tip)) DestroyWindow(mark->tip);
    RemoveWindowSubclass(field, MarkedFieldProc, kMarkSubclass);
    Marks().erase(field);
    delete mark;
    RedrawFrame(field);
    return true;
  }
  if (mark && mark->reason == reason) return true;
  if (!mark) {
    mark = new Mark;
    if (!SetWindowSubclass(field, MarkedFieldProc, kMarkSubclass, reinterpret_cast<DWORD_PTR>(mark))) {
      delete mark;
      return false;
    }
    Marks()[field] = mark;
  }
  mark->reason = reason;
  if (!mark->tip) {
    mark->tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, GetParent(field), nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    if (mark->tip) {
      TTTOOLINFOW tool = ToolOf(field, mark->reason);
      SendMessageW(mark->tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
  } else {
    TTTOOLINFOW tool = ToolOf(field, mark->reason);
    SendMessageW(mark->tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  }
  RedrawFrame(field);
  return true;
}

std::wstring FieldMarkOf(Window window) {
  HWND field = static_cast<HWND>(window);
  if (!IsWindow(field)) return {};
  const Mark* mark = MarkOf(field);
  return mark ? mark->reason : std::wstring();
}

}  // namespace platform_detail::sys
