/*
 * Turns a path into a quoted argument and starts the browser with a command line checked against
 * its buffer; callers test IsQuotableOnCommandLine before using Quoted.
 */
#include "browser/launch.h"

#include "browser/host.h"

#include "platform/system.h"
#include "platform/win.h"
#include "theme/globals.h"

bool IsQuotableOnCommandLine(const std::wstring& path) {
  if (path.find(L'"') != std::wstring::npos) return false;
  return path.empty() || path.back() != L'\\';
}

std::wstring Quoted(const std::wstring& path) { return L"\"" + path + L"\""; }

std::wstring BrowserCommandLine(const std::wstring& arguments) {
  return Quoted(BrowserExePath) + L" " + arguments;
}

bool StartBrowser(const std::wstring& commandLine, size_t buffer, const wchar_t* tooLong,
                  const wchar_t* failure) {
  // The buffer also holds the terminator: with 260, a 259-unit line starts and a 260-unit one is
  // refused.
  if (Utf16Length(commandLine) >= buffer) {
    MessageBoxW(nullptr, tooLong, kToolCaption, MB_OK);
    return false;
  }
  if (!CreateProcessW(commandLine)) {
    ReportSystemError(failure);
    return false;
  }
  return true;
}
