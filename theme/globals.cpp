#include "theme/globals.h"

#include <cwchar>

#include "platform/system.h"

Json::Value ThemeDocument;
std::wstring ThemeFolder;
HWND MainWindowHandle = nullptr;
HWND ThemeInfoPageWindow = nullptr;
HICON AppIcon = nullptr;

void ReportSystemError(const std::wstring& what) {
  const long code = static_cast<long>(GetLastError());
  const std::wstring systemText = FormatSystemMessage(static_cast<unsigned long>(code));
  std::wstring message(systemText.size() + what.size() + 40, L'\0');
  std::swprintf(message.data(), message.size(), L"%ls failed with error %ld: %ls", what.c_str(),
                code, systemText.c_str());
  message.resize(std::wcslen(message.c_str()));
  MessageBoxW(nullptr, message, L"Error", MB_OK);
}
