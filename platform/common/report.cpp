// The report of a failed system call, shown through the modal seam like every message.
#include <cwchar>

#include "platform/system.h"
#include "platform/win.h"

void ReportSystemError(const SystemFailure& failure) {
  const long code = static_cast<long>(failure.code);
  const std::wstring systemText = FormatSystemMessage(failure.code);
  std::wstring message(systemText.size() + failure.what.size() + 40, L'\0');
  std::swprintf(message.data(), message.size(), L"%ls failed with error %ld: %ls",
                failure.what.c_str(), code, systemText.c_str());
  message.resize(std::wcslen(message.c_str()));
  MessageBoxW(nullptr, message, L"Error", MB_OK);
}

void ReportSystemError(const std::wstring& what) { ReportSystemError(LastSystemFailure(what)); }
