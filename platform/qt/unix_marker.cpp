#include "platform/qt/unix_marker.h"

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/system.h"

namespace {

// The test suites run side by side, and beside a real editor and browser: each suite
// sets CORVID_MARKER_SCOPE (its children inherit it) so that its markers are its own.
std::string ScopedName(const std::string& name) {
  const char* scope = getenv("CORVID_MARKER_SCOPE");
  return scope && *scope ? name + "@" + scope : name;
}

}  // namespace

namespace sys_internal {

int BindAbstractName(const std::string& plainName, bool* taken) {
  const std::string name = ScopedName(plainName);
  *taken = false;
  sockaddr_un address;
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  if (name.empty() || name.size() + 1 > sizeof address.sun_path) {
    SetLastError(ENAMETOOLONG);
    return -1;
  }
  std::memcpy(address.sun_path + 1, name.data(), name.size());
  socklen_t length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    SetLastError(static_cast<unsigned long>(errno));
    return -1;
  }
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0) {
    int code = errno;
    close(fd);
    *taken = code == EADDRINUSE;
    SetLastError(static_cast<unsigned long>(code));
    return -1;
  }
  return fd;
}

bool AbstractNameHeld(const std::string& name) {
  unsigned long saved = GetLastError();
  bool taken = false;
  int fd = BindAbstractName(name, &taken);
  if (fd >= 0) close(fd);
  SetLastError(saved);
  return taken;
}

}  // namespace sys_internal
