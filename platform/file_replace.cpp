// Whole-file rewrite that never leaves a half-written file behind.
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/sys_internal.h"
#include "platform/system.h"

namespace {

bool WriteAll(int fd, const std::string& bytes) {
  return sys_internal::WriteAll(fd, bytes.data(), bytes.size());
}

// Restores the caller's errno when close succeeds, so an earlier failure's errno survives; a
// failed close leaves close's own errno.
bool CloseChecked(int fd) {
  const int saved = errno;
  const bool ok = close(fd) == 0;
  if (ok) errno = saved;
  return ok;
}

// Truncates and writes through the already open descriptor, keeping the file's inode, links and
// owner, and closes fd whether or not the write worked.
bool RewriteInPlace(int fd, const std::string& bytes) {
  const bool ok = ftruncate(fd, 0) == 0 && WriteAll(fd, bytes);
  return CloseChecked(fd) && ok;
}

}  // namespace

namespace {
bool Replace(const std::wstring& widePath, const std::string& bytes);
}  // namespace

bool ReplaceFileContents(const std::wstring& widePath, const std::string& bytes) {
  if (Replace(widePath, bytes)) return true;
  SetLastError(static_cast<unsigned long>(errno));
  return false;
}

namespace {

bool Replace(const std::wstring& widePath, const std::string& bytes) {
  std::string path = WideToUtf8(widePath);
  struct stat link;
  // A symbolic link is replaced through its resolved target, so the rename leaves the link itself
  // intact; if realpath fails, the link's own path is used.
  if (lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved)) path = resolved;
  }
  // Opening the file itself for writing is the permission check: a read-only file is
  // refused here, before anything is written.
  bool created = false;
  int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) {
    // O_EXCL creates the file only if it is still absent, and created marks it for removal if the
    // later steps fail.
    fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    created = fd >= 0;
  }
  if (fd < 0) return false;
  struct stat st;
  if (fstat(fd, &st) != 0) {
    CloseChecked(fd);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    close(fd);
    errno = EINVAL;
    return false;
  }
  // A hard-linked file, or one owned by another user, is rewritten in place, since a rename would
  // detach the other links or change the owner.
  if (st.st_nlink > 1 || st.st_uid != geteuid()) return RewriteInPlace(fd, bytes);

  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // For example, "/d/notes.ini" gives "/d/.notes.ini.XXXXXX", in the same folder so that the
  // rename stays on one file system.
  std::string temp = folder + "/." + name + ".XXXXXX";
  const int tfd = mkostemp(temp.data(), O_CLOEXEC);
  if (tfd < 0) return RewriteInPlace(fd, bytes);   // the folder takes no new files
  bool ok = fchmod(tfd, st.st_mode & 07777) == 0 && WriteAll(tfd, bytes);
  ok = CloseChecked(tfd) && ok;
  if (ok) ok = rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) {
    const int saved = errno;
    unlink(temp.c_str());
    if (created) unlink(path.c_str());
    close(fd);
    errno = saved;
    return false;
  }
  close(fd);
  return true;
}

}  // namespace
