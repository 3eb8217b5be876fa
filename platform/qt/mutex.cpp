// The named mutex: a per-user marker that the system releases when its process
// ends. Only "does it exist" matters; nobody waits on it.
#include <cerrno>
#include <unistd.h>

#include "platform/qt/sys_internal.h"
#include "platform/system.h"
#include "platform/qt/unix_marker.h"

namespace {

struct NamedMutex {
  int fd = -1;   // -1 for a handle to a mutex another process holds
};

}  // namespace

intptr_t CreateNamedMutex(const std::wstring& name, bool* alreadyExists) {
  if (alreadyExists) *alreadyExists = false;
  std::string marker =
      "corvid-mutex-" + sys_internal::ToSystemBytes(name) + "-" + sys_internal::UserIdText();
  bool taken = false;
  int fd = sys_internal::BindAbstractName(marker, &taken);
  if (fd < 0 && !taken) return 0;
  if (taken) {
    // As with the system's named mutexes: a handle, and "already exists".
    if (alreadyExists) *alreadyExists = true;
    SetLastError(EEXIST);
  }
  auto* mutex = new NamedMutex;
  mutex->fd = fd;
  return reinterpret_cast<intptr_t>(mutex);
}

void ReleaseNamedMutex(intptr_t handle) {
  auto* mutex = reinterpret_cast<NamedMutex*>(handle);
  if (!mutex) return;
  if (mutex->fd >= 0) close(mutex->fd);
  delete mutex;
}
