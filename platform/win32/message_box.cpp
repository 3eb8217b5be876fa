/*
 * Shows the ownerless system message box; any answer but IDCANCEL, including a failed call's zero,
 * comes back as IDOK.
 */
#include "platform/win32/message_box.h"

#include "platform/win32/win32_internal.h"

namespace platform_detail {

int SystemMessageBox(const std::wstring& text, const std::wstring& caption, unsigned type) {
  const int answer = MessageBoxW(nullptr, text.c_str(), caption.c_str(), type);
  return answer == IDCANCEL ? IDCANCEL : IDOK;
}

}  // namespace platform_detail
