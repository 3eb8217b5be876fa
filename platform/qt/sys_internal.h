// Small helpers shared by the system-service files of this folder; not part of the
// platform API.
#pragma once

#include <cerrno>
#include <string>

#include <QString>

#include "platform/system.h"

namespace sys_internal {

// File names and other system strings are UTF-8 bytes on this system.
inline std::string ToSystemBytes(const std::wstring& text) {
  return QString::fromStdWString(text).toStdString();
}
inline std::wstring FromSystemBytes(const std::string& bytes) {
  return QString::fromStdString(bytes).toStdWString();
}
inline QString ToQString(const std::wstring& text) { return QString::fromStdWString(text); }
inline std::wstring FromQString(const QString& text) { return text.toStdWString(); }

// Records errno (or `fallback` when errno is 0) as the last error; returns false so
// that failing paths can `return FailWithErrno();`.
inline bool FailWithErrno(int fallback = EIO) {
  int code = errno;
  SetLastError(static_cast<unsigned long>(code != 0 ? code : fallback));
  return false;
}

// Writes all of `size` bytes to `fd`, retrying short writes and interruptions; false
// with errno set on failure.
bool WriteAll(int fd, const char* data, size_t size);

// The current user's id as text, for per-user names.
std::string UserIdText();
// $HOME, or the password database's home folder when it is unset.
std::string HomeFolder();

}  // namespace sys_internal
