// Whole-file rewrite that never leaves a half-written file behind.
//
// The usual way: the new bytes go to a hidden temporary file beside the file, are
// flushed to the disk, and the temporary file is renamed over the file; then the folder
// is flushed so that the rename itself survives a power loss.
//
// When the file must keep its identity (other hard links, another owner) or the folder
// takes no new files, the file is rewritten in place. Its old bytes are first copied to
// a backup in the user's state folder and flushed; the file is then truncated,
// rewritten and flushed, and the backup removed. A failed write puts the old bytes back;
// when even that fails, the backup stays for the next open of the theme to offer.
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/safe_save.h"
#include "platform/qt/sys_internal.h"
#include "platform/system.h"
#include "platform/test_hooks.h"

namespace {

std::vector<std::string>* flushTrace = nullptr;

void Trace(const std::string& step) {
  if (flushTrace) flushTrace->push_back(step);
}

bool WriteAll(int fd, const std::string& bytes) {
  return sys_internal::WriteAll(fd, bytes.data(), bytes.size());
}

bool CloseChecked(int fd) {
  const int saved = errno;
  const bool ok = close(fd) == 0;
  if (ok) errno = saved;
  return ok;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Flushes a folder's entries (a rename in it) to the disk. File systems that cannot
// flush a folder say EINVAL; that is no failure.
bool SyncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = fsync(fd) == 0 || errno == EINVAL;
  close(fd);
  Trace("flush folder " + folder);
  return ok;
}

bool MakeFolders(const std::string& folder) {
  for (size_t at = 1; at <= folder.size(); ++at) {
    if (at != folder.size() && folder[at] != '/') continue;
    const std::string part = folder.substr(0, at);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return true;
}

// The path the file's name leads to: a symbolic link is followed, so that the link
// stays a link to the rewritten file.
std::string Resolved(const std::string& path) {
  struct stat link;
  if (lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved)) return resolved;
  }
  return path;
}

// An absolute form of `path` without following its last component.
std::string Absolute(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  char cwd[PATH_MAX];
  if (!getcwd(cwd, sizeof cwd)) return path;
  return std::string(cwd) + "/" + path;
}

std::string BackupPath(const std::string& resolvedPath) {
  // FNV-1a of the file's absolute path names its backup.
  uint64_t hash = 1469598103934665603ull;
  for (unsigned char c : Absolute(resolvedPath)) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  char name[40];
  std::snprintf(name, sizeof name, "/%016llx.bak", static_cast<unsigned long long>(hash));
  return WideToUtf8(InPlaceBackupFolder()) + name;
}

// Writes `bytes` to `path` through a flushed temporary file and a rename.
bool WriteFlushed(const std::string& path, const std::string& bytes, mode_t mode) {
  std::string temp = FolderOf(path) + "/." + NameOf(path) + ".XXXXXX";
  const int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && fsync(fd) == 0;
  if (ok) Trace("flush new " + path);
  ok = CloseChecked(fd) && ok;
  if (ok) ok = rename(temp.c_str(), path.c_str()) == 0;
  if (ok) Trace("rename to " + path);
  if (!ok) {
    const int saved = errno;
    unlink(temp.c_str());
    errno = saved;
    return false;
  }
  SyncFolder(FolderOf(path));
  return true;
}

bool WriteFromStart(int fd, const std::string& path, const std::string& bytes) {
  const bool ok = ftruncate(fd, 0) == 0 && lseek(fd, 0, SEEK_SET) == 0 && WriteAll(fd, bytes) &&
                  fsync(fd) == 0;
  if (ok) Trace("flush in place " + path);
  return ok;
}

// Rewrites the open file `fd` (the file at `path`) in place, its old bytes kept in a
// backup until the new ones are on the disk. Closes fd.
bool RewriteInPlace(int fd, const std::string& path, const std::string& bytes) {
  std::string old;
  const std::string backup = BackupPath(path);
  RemoveStrayTemporaryFiles(Utf8ToWide(backup));   // of backups cut short before
  const bool kept = ReadWholeFile(Utf8ToWide(path), &old) &&
                    MakeFolders(FolderOf(backup)) && WriteFlushed(backup, old, 0600);
  if (!kept) {
    // Without a backup an interrupted rewrite could lose the file: leave it alone.
    const int saved = errno;
    close(fd);
    errno = saved;
    return false;
  }
  if (!WriteFromStart(fd, path, bytes)) {
    const int saved = errno;
    if (WriteFromStart(fd, path, old)) {
      unlink(backup.c_str());
      Trace("remove " + backup);
    }
    close(fd);
    errno = saved;
    return false;
  }
  if (!CloseChecked(fd)) return false;
  unlink(backup.c_str());
  Trace("remove " + backup);
  return true;
}

bool Replace(const std::wstring& widePath, const std::string& bytes) {
  const std::string path = Resolved(WideToUtf8(widePath));
  // Opening the file itself for writing is the permission check: a read-only file is
  // refused here, before anything is written.
  bool created = false;
  int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) {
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
  if (st.st_nlink > 1 || st.st_uid != geteuid()) return RewriteInPlace(fd, path, bytes);
  if (WriteFlushed(path, bytes, st.st_mode & 07777)) {
    close(fd);
    return true;
  }
  if (errno == EACCES || errno == EPERM || errno == EROFS) {
    // The folder takes no new files.
    if (!created) return RewriteInPlace(fd, path, bytes);
  }
  const int saved = errno;
  if (created) unlink(path.c_str());
  close(fd);
  errno = saved;
  return false;
}

}  // namespace

bool ReplaceFileContents(const std::wstring& widePath, const std::string& bytes) {
  if (Replace(widePath, bytes)) return true;
  SetLastError(static_cast<unsigned long>(errno));
  return false;
}

std::wstring InPlaceBackupFolder() {
  const char* state = getenv("XDG_STATE_HOME");
  std::string base = state && state[0] == '/' ? state : sys_internal::HomeFolder() + "/.local/state";
  return Utf8ToWide(base + "/corvid-theme-maker/backups");
}

std::wstring InPlaceBackupPath(const std::wstring& path) {
  return Utf8ToWide(BackupPath(Resolved(WideToUtf8(path))));
}

void SetFileFlushTraceForTests(std::vector<std::string>* trace) { flushTrace = trace; }

void RemoveStrayTemporaryFiles(const std::wstring& widePath) {
  const std::string path = Resolved(WideToUtf8(widePath));
  const std::string folder = FolderOf(path);
  const std::string prefix = "." + NameOf(path) + ".";
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    // mkostemp's six letters and digits after our prefix.
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
    bool ours = true;
    for (size_t k = prefix.size(); k < name.size(); ++k) ours = ours && isalnum(static_cast<unsigned char>(name[k]));
    struct stat st;
    const std::string full = folder + "/" + name;
    if (ours && lstat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid())
      unlink(full.c_str());
  }
  closedir(dir);
}
