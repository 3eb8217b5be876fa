// Message-only windows by class name: the owning process holds the abstract socket
// "\0<class>-<uid>" for as long as the window exists (and never beyond its life).
#include <unistd.h>

#include "platform/qt/sys_internal.h"
#include "platform/system.h"
#include "platform/qt/unix_marker.h"

namespace {

std::string MarkerName(const std::wstring& className) {
  return sys_internal::ToSystemBytes(className) + "-" + sys_internal::UserIdText();
}

}  // namespace

bool FindMessageWindow(const std::wstring& className) {
  return sys_internal::AbstractNameHeld(MarkerName(className));
}

intptr_t CreateMessageWindow(const std::wstring& className) {
  bool taken = false;
  int fd = sys_internal::BindAbstractName(MarkerName(className), &taken);
  if (fd < 0) return 0;
  // fd 0 is the standard input and never ours; store fd + 1 so 0 stays "none".
  return static_cast<intptr_t>(fd) + 1;
}

void DestroyMessageWindow(intptr_t handle) {
  if (handle > 0) close(static_cast<int>(handle - 1));
}
