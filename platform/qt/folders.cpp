// The program's own path, the user's local data and config folders.
#include <climits>
#include <cstdlib>
#include <unistd.h>

#include "platform/qt/sys_internal.h"
#include "platform/system.h"

// readlink does not add a terminating zero, so the path is built from the returned length rather
// than read as a C string.
std::wstring GetModuleFileNameW() {
  char buffer[PATH_MAX + 1];
  ssize_t length = readlink("/proc/self/exe", buffer, PATH_MAX);
  // A failed read, such as when /proc is not mounted, gives an empty string rather than an error.
  if (length <= 0) return {};
  return sys_internal::FromSystemBytes(std::string(buffer, static_cast<size_t>(length)));
}

std::wstring LocalAppDataFolder() {
  const char* data = getenv("XDG_DATA_HOME");
  // Only an absolute XDG_DATA_HOME is honoured; an unset, empty or relative value falls back to
  // ~/.local/share.
  if (data && data[0] == '/') return sys_internal::FromSystemBytes(data);
  return sys_internal::FromSystemBytes(sys_internal::HomeFolder() + "/.local/share");
}

std::wstring ProgramConfigFolder() {
  const char* config = getenv("XDG_CONFIG_HOME");
  // Same rule as the data folder: a non-absolute XDG_CONFIG_HOME is ignored in favour of
  // ~/.config, and the program's own subfolder is appended either way.
  const std::string base = config && config[0] == '/' ? std::string(config) : sys_internal::HomeFolder() + "/.config";
  return sys_internal::FromSystemBytes(base + "/corvid-theme-maker");
}

bool IsFolderWritable(const std::wstring& path) {
  // A folder needs both write and search (execute) permission before files can be created inside
  // it, so both bits are checked together.
  return access(sys_internal::ToSystemBytes(path).c_str(), W_OK | X_OK) == 0;
}
