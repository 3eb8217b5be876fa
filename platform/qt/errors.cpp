// The last error of the calling thread and the system's text for an error code.
// Codes are errno values.
#include <cstring>
#include <pwd.h>
#include <unistd.h>

#include "platform/qt/sys_internal.h"
#include "platform/system.h"

namespace {
thread_local unsigned long lastError = 0;
}

unsigned long GetLastError() { return lastError; }

void SetLastError(unsigned long code) { lastError = code; }

std::wstring FormatSystemMessage(unsigned long code) {
  char buffer[256];
  // GNU strerror_r: returns a pointer to the text, which may or may not be `buffer`.
  const char* text = strerror_r(static_cast<int>(code), buffer, sizeof buffer);
  std::wstring result = QString::fromLocal8Bit(text ? text : "").toStdWString();
  while (!result.empty() && (result.back() == L'\n' || result.back() == L'\r')) result.pop_back();
  return result;
}

namespace sys_internal {

std::string UserIdText() { return std::to_string(static_cast<unsigned long>(getuid())); }

std::string HomeFolder() {
  const char* home = getenv("HOME");
  if (home && *home) return home;
  struct passwd* entry = getpwuid(getuid());
  if (entry && entry->pw_dir) return entry->pw_dir;
  return "/";
}

}  // namespace sys_internal
