// platform/win.h's tooltips and clipboard on Windows: the text of a control's tooltip
// goes to the system's tooltip control (its picture is left out there); the calls
// themselves are in tooltips.cpp.
#include <utility>

#include "platform/test_hooks.h"
#include "platform/win.h"
#include "platform/win32/user32.h"

namespace sys = platform_detail::sys;

void SetControlToolTipSource(HWND control, std::function<ControlToolTip()> source) {
  if (!source) {
    sys::SetToolTipText(control, nullptr);
    return;
  }
  sys::SetToolTipText(control, [source = std::move(source)] { return source().text; });
}

ControlToolTip ControlToolTipForTests(HWND control) { return ControlToolTip{sys::ToolTipTextNow(control), nullptr}; }

bool SetClipboardText(const std::wstring& text) { return sys::PutClipboardText(text); }

std::wstring GetClipboardText() { return sys::ClipboardText(); }
