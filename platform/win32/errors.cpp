// The system's text for an error code (FormatMessageW), in the user's language.
#include "platform/system.h"
#include "platform/win32/win32_internal.h"

// A code with no system text gives "Unknown error" plus the decimal code.
std::wstring FormatSystemMessage(unsigned long code) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  // The length excludes the terminating NUL.
  std::wstring result = length && text ? std::wstring(text, length) : std::wstring();
  if (text) LocalFree(text);
  // System messages end in CR LF and sometimes a space; these are trimmed.
  while (!result.empty() && (result.back() == L'\n' || result.back() == L'\r' || result.back() == L' '))
    result.pop_back();
  if (result.empty()) result = L"Unknown error " + std::to_wstring(code);
  return result;
}
