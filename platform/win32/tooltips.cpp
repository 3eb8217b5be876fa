// Tooltips whose text is made when they are about to show (a tooltip control per
// control, its text asked for by TTN_GETDISPINFOW at the control, which is subclassed
// to answer), and the clipboard's text.
#include "platform/win32/user32.h"

#include <cstring>
#include <map>
#include <utility>

#include "platform/win32/win32_internal.h"

#include <commctrl.h>

namespace platform_detail::sys {

namespace {

// The same id must be passed when ControlProc is installed and when it is removed.
constexpr UINT_PTR kSubclassId = 0x7469;  // "ti"
constexpr int kToolTipWidth = 480;
constexpr int kShownMilliseconds = 30000;

// One control's tooltip window and the callback that makes its text each time the tip is about to
// show.
struct Tip {
  HWND tooltip = nullptr;
  std::function<std::wstring()> text;
  std::wstring shown;  // the text handed to the tooltip last, kept while it shows
};

// Keyed by the control's handle; entries are erased at the control's WM_NCDESTROY or when its
// tooltip cannot be made.
std::map<HWND, Tip>& Tips() {
  static std::map<HWND, Tip> tips;
  return tips;
}

// Line ends as a multi-line tooltip takes them.
std::wstring WithCrLf(const std::wstring& text) {
  std::wstring out;
  for (wchar_t c : text) {
    // Each \n becomes \r\n, so "a\nb" gives "a\r\nb".
    if (c == L'\n') out += L'\r';
    out += c;
  }
  return out;
}

LRESULT CALLBACK ControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  if (message == WM_NOTIFY) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    auto found = Tips().find(window);
    // Only the text request from this control's own tooltip is answered here; every other message
    // goes on to the control's procedure.
    if (header && found != Tips().end() && header->hwndFrom == found->second.tooltip &&
        header->code == TTN_GETDISPINFOW) {
      Tip& tip = found->second;
      // Kept in the Tip so the pointer handed to the tooltip stays valid after this returns, until
      // the next request replaces it.
      tip.shown = tip.text ? WithCrLf(tip.text()) : std::wstring();
      auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
      info->lpszText = tip.shown.data();
      info->szText[0] = L'\0';
      // With no module handle, lpszText is read as the text itself, not a resource id.
      info->hinst = nullptr;
      return 0;
    }
  } else if (message == WM_NCDESTROY) {
    auto found = Tips().find(window);
    if (found != Tips().end()) {
      // The tooltip goes with its control, and the subclass is removed, so no entry outlives its
      // window.
      if (found->second.tooltip) DestroyWindow(found->second.tooltip);
      Tips().erase(found);
    }
    RemoveWindowSubclass(window, ControlProc, kSubclassId);
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

// A window that owns what the program puts on the clipboard.
HWND ClipboardOwner() {
  // Made once, on first use, as a message-only window.
  static HWND owner =
      CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
  return owner;
}

}  // namespace

bool SetToolTipText(Window control, std::function<std::wstring()> text) {
  HWND window = static_cast<HWND>(control);
  if (!IsWindow(window)) return false;
  Tip& tip = Tips()[window];
  tip.text = std::move(text);
  // A later call only swaps the text source; tooltip, tool and subclass are set up once.
  if (tip.tooltip) return true;
  tip.tooltip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, GetParent(window), nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  if (!tip.tooltip) {
    // No entry is left without a tooltip, so a later call tries again.
    Tips().erase(window);
    return false;
  }
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  // The whole control is the tool, and the tooltip watches its mouse messages itself; the text is
  // asked for each time it shows.
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = window;
  tool.uId = reinterpret_cast<UINT_PTR>(window);
  tool.lpszText = LPSTR_TEXTCALLBACKW;
  SendMessageW(tip.tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  // A maximum width makes the tip wrap and take line breaks.
  SendMessageW(tip.tooltip, TTM_SETMAXTIPWIDTH, 0, kToolTipWidth);
  SendMessageW(tip.tooltip, TTM_SETDELAYTIME, TTDT_AUTOPOP, kShownMilliseconds);
  SetWindowSubclass(window, ControlProc, kSubclassId, 0);
  return true;
}

std::wstring ToolTipTextNow(Window control) {
  auto found = Tips().find(static_cast<HWND>(control));
  // The source is called directly, without line-end conversion.
  if (found == Tips().end() || !found->second.text) return {};
  return found->second.text();
}

bool PutClipboardText(const std::wstring& text) {
  if (!OpenClipboard(ClipboardOwner())) return false;
  bool ok = false;
  if (EmptyClipboard()) {
    // The terminating null is copied too: 3 characters take 8 bytes.
    const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
      if (void* target = GlobalLock(memory)) {
        memcpy(target, text.c_str(), bytes);
        GlobalUnlock(memory);
        ok = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
      }
      // Once handed over, the memory belongs to the clipboard; it is freed here only if that
      // failed.
      if (!ok) GlobalFree(memory);
    }
  }
  CloseClipboard();
  return ok;
}

std::wstring ClipboardText() {
  if (!OpenClipboard(ClipboardOwner())) return {};
  std::wstring text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = chars;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

}  // namespace platform_detail::sys
