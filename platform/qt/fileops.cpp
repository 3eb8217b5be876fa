/*
 * Inspects files: where a symbolic link points, whether a path is writable, and a string of
 * device, inode, size and modification time that changes when any of them does.
 */
#include "platform/fileops.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "platform/system.h"

bool ResolveShortcutTarget(const std::wstring& path, std::wstring* target) {
  const std::string narrow = WideToUtf8(path);
  struct stat st;
  if (lstat(narrow.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return false;
  std::vector<char> buffer(PATH_MAX + 1);
  const ssize_t n = readlink(narrow.c_str(), buffer.data(), buffer.size() - 1);
  if (n <= 0) return false;
  std::string link(buffer.data(), static_cast<size_t>(n));
  // A relative target is taken from the link's own folder; a link name without a slash keeps it as
  // read.
  if (link[0] != '/') {
    const size_t slash = narrow.find_last_of('/');
    if (slash != std::string::npos) link = narrow.substr(0, slash + 1) + link;
  }
  *target = Utf8ToWide(link);
  return true;
}

bool IsPathWritable(const std::wstring& path) {
  return access(WideToUtf8(path).c_str(), W_OK) == 0;
}

std::string FileIdentity(const std::wstring& path) {
  struct stat st;
  // An empty string means stat failed.
  if (stat(WideToUtf8(path).c_str(), &st) != 0) return {};
  return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + ":" + std::to_string(st.st_size) + ":" +
         std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
}
