// The program's own path and the user's local data folder.
#include <climits>
#include <cstdlib>
#include <unistd.h>

#include "platform/sys_internal.h"
#include "platform/system.h"

std::wstring GetModuleFileNameW() {
  char buffer[PATH_MAX + 1];
  // readlink does not add a terminator, so the string is built from the returned length; reading
  // at most PATH_MAX leaves one byte spare.
  ssize_t length = readlink("/proc/self/exe", buffer, PATH_MAX);
  if (length <= 0) return {};
  return sys_internal::FromSystemBytes(std::string(buffer, static_cast<size_t>(length)));
}

std::wstring LocalAppDataFolder() {
  const char* data = getenv("XDG_DATA_HOME");
  // Only an absolute XDG_DATA_HOME is used; otherwise the home folder's .local/share is returned.
  if (data && data[0] == '/') return sys_internal::FromSystemBytes(data);
  return sys_internal::FromSystemBytes(sys_internal::HomeFolder() + "/.local/share");
}
