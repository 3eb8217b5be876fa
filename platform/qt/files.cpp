// Files and folders: existence, copy, delete, folder creation, whole-file read and
// write. Failures leave errno as the last error.
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/qt/sys_internal.h"
#include "platform/system.h"

using sys_internal::FailWithErrno;
using sys_internal::ToSystemBytes;
using sys_internal::WriteAll;

namespace sys_internal {

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t written = write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

}  // namespace sys_internal

namespace {

// Closes `fd` keeping the errno of an earlier failure.
void CloseKeepingErrno(int fd) {
  int saved = errno;
  close(fd);
  errno = saved;
}

}  // namespace

bool PathFileExistsW(const std::wstring& path) {
  if (path.empty()) return false;
  struct stat info;
  return stat(ToSystemBytes(path).c_str(), &info) == 0;
}

bool IsDirectoryW(const std::wstring& path) {
  if (path.empty()) return false;
  struct stat info;
  return stat(ToSystemBytes(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

long long RegularFileSize(const std::wstring& path) {
  if (path.empty()) return -1;
  struct stat info;
  if (stat(ToSystemBytes(path).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
  return static_cast<long long>(info.st_size);
}

bool RegularFileStamp(const std::wstring& path, long long* size, long long* writeTimeNs) {
  struct stat info;
  if (path.empty() || stat(ToSystemBytes(path).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  *size = static_cast<long long>(info.st_size);
  *writeTimeNs = static_cast<long long>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
  return true;
}

bool DeleteFileW(const std::wstring& path) {
  errno = 0;
  if (path.empty()) {
    errno = ENOENT;
    return FailWithErrno();
  }
  if (unlink(ToSystemBytes(path).c_str()) != 0) return FailWithErrno();
  return true;
}

bool CreateDirectoryW(const std::wstring& path) {
  errno = 0;
  if (path.empty()) {
    errno = ENOENT;
    return FailWithErrno();
  }
  if (mkdir(ToSystemBytes(path).c_str(), 0777) != 0) return FailWithErrno();
  return true;
}

bool CopyFileW(const std::wstring& from, const std::wstring& to, bool failIfExists) {
  errno = 0;
  std::string source = ToSystemBytes(from);
  std::string target = ToSystemBytes(to);
  int in = open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return FailWithErrno();
  struct stat sourceInfo;
  if (fstat(in, &sourceInfo) != 0) {
    CloseKeepingErrno(in);
    return FailWithErrno();
  }
  if (S_ISDIR(sourceInfo.st_mode)) {
    close(in);
    errno = EISDIR;
    return FailWithErrno();
  }
  // Copying a file onto itself would truncate it before reading: refuse the
  // overwrite, and treat a plain copy as already done. A symbolic link at the
  // target is no file of its own: it is replaced, never written through.
  struct stat targetInfo;
  const bool targetFound = lstat(target.c_str(), &targetInfo) == 0;
  if (targetFound && targetInfo.st_dev == sourceInfo.st_dev && targetInfo.st_ino == sourceInfo.st_ino) {
    close(in);
    if (failIfExists) {
      errno = EEXIST;
      return FailWithErrno();
    }
    return true;
  }
  if (targetFound && S_ISLNK(targetInfo.st_mode)) {
    if (failIfExists) {
      close(in);
      errno = EEXIST;
      return FailWithErrno();
    }
    if (unlink(target.c_str()) != 0) {
      CloseKeepingErrno(in);
      return FailWithErrno();
    }
  }
  // O_NOFOLLOW: a link planted after the check above makes the copy fail instead.
  int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | (failIfExists ? O_EXCL : O_TRUNC);
  int out = open(target.c_str(), flags, sourceInfo.st_mode & 0777);
  if (out < 0) {
    CloseKeepingErrno(in);
    return FailWithErrno();
  }
  char buffer[65536];
  bool ok = true;
  for (;;) {
    ssize_t got = read(in, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    if (got == 0) break;
    if (!WriteAll(out, buffer, static_cast<size_t>(got))) {
      ok = false;
      break;
    }
  }
  if (!ok) {
    CloseKeepingErrno(in);
    CloseKeepingErrno(out);
    return FailWithErrno();
  }
  close(in);
  if (close(out) != 0) return FailWithErrno();
  return true;
}

bool ReadWholeFile(const std::wstring& path, std::string* bytes, size_t limit) {
  errno = 0;
  bytes->clear();
  // Opening never waits (a FIFO without a writer, a device); what the descriptor
  // turns out to be decides whether it is read at all.
  int fd = open(ToSystemBytes(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return FailWithErrno();
  struct stat info;
  if (fstat(fd, &info) != 0) {
    CloseKeepingErrno(fd);
    return FailWithErrno();
  }
  if (!S_ISREG(info.st_mode)) {
    close(fd);
    errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    return FailWithErrno();
  }
  if (static_cast<unsigned long long>(info.st_size) > limit) {
    close(fd);
    errno = EFBIG;
    return FailWithErrno();
  }
  std::string data;
  data.reserve(static_cast<size_t>(info.st_size));
  char buffer[65536];
  for (;;) {
    ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      CloseKeepingErrno(fd);
      return FailWithErrno();
    }
    if (got == 0) break;
    data.append(buffer, static_cast<size_t>(got));
    if (data.size() > limit) {   // grew while being read
      close(fd);
      errno = EFBIG;
      return FailWithErrno();
    }
  }
  close(fd);
  *bytes = std::move(data);
  return true;
}

bool WriteWholeFile(const std::wstring& path, const std::string& bytes) {
  errno = 0;
  int fd = open(ToSystemBytes(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return FailWithErrno();
  if (!WriteAll(fd, bytes.data(), bytes.size())) {
    CloseKeepingErrno(fd);
    return FailWithErrno();
  }
  if (close(fd) != 0) return FailWithErrno();
  return true;
}
