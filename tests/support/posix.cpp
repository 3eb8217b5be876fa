// The suites' helpers on Linux.
#include "tests/test_support.h"
#include "tests/support/child_process.h"

#include <sys/inotify.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <QProcess>
#include <QString>

#include "platform/system.h"
#include "platform/test_hooks.h"

// mkdtemp fills in the XXXXXX. On failure path_ stays empty and the destructor removes nothing.
TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "corvid-test-XXXXXX").string();
  char* made = mkdtemp(pattern.data());
  path_ = made ? made : "";
}

TempDir::~TempDir() {
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

std::wstring TempDir::wpath() const { return Utf8ToWide(path_); }

// A file that cannot be opened reads as an empty string, which WaitFor callers treat as "not
// written yet".
std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Truncates, so a shorter write leaves no tail from before.
void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Fails when the folder already exists or its parent is missing.
bool MakeFolder(const std::string& path) { return mkdir(path.c_str(), 0755) == 0; }

bool RemoveFolder(const std::string& path) { return rmdir(path.c_str()) == 0; }

bool RenamePath(const std::string& from, const std::string& to) { return rename(from.c_str(), to.c_str()) == 0; }

// These return the errno values that the Linux platform layer's errors are compared with.
unsigned long FileExistsError() { return EEXIST; }
unsigned long FileMissingError() { return ENOENT; }
std::wstring SystemErrorText(unsigned long code) { return W(std::strerror(static_cast<int>(code))); }
unsigned long NotAFolderError() { return ENOTDIR; }

// The program is placed as a symbolic link, not a copy.
bool PlaceProgram(const std::string& from, const std::string& to) { return symlink(from.c_str(), to.c_str()) == 0; }

void SetEnv(const std::string& name, const std::string& value) { setenv(name.c_str(), value.c_str(), 1); }

void UnsetEnv(const std::string& name) { unsetenv(name.c_str()); }

// The program reads its registry file; the test's keys are that file.
TestRegistry::TestRegistry() { SetRegistryFileForTests(W(dir_.file("registry.reg"))); }

// An empty path is passed on destruction.
TestRegistry::~TestRegistry() { SetRegistryFileForTests(L""); }

void TestRegistry::Write(const std::string& regText) { WriteFileBytes(dir_.file("registry.reg"), regText); }

void TestRegistry::Remove() { unlink(dir_.file("registry.reg").c_str()); }

namespace {

// LocalData maps to XDG_DATA_HOME; every other UserFolder maps to XDG_CONFIG_HOME.
const char* VariableOf(UserFolder which) {
  return which == UserFolder::LocalData ? "XDG_DATA_HOME" : "XDG_CONFIG_HOME";
}

constexpr uid_t kNobody = 65534;

}  // namespace

// Remembers whether the variable was set, so the destructor restores it or unsets it. The folder
// is created before the variable points at it.
ScopedUserFolder::ScopedUserFolder(UserFolder which, const std::string& path) : which_(which) {
  const char* value = getenv(VariableOf(which));
  had_ = value != nullptr;
  if (value) saved_ = value;
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  setenv(VariableOf(which), path.c_str(), 1);
}

ScopedUserFolder::~ScopedUserFolder() {
  if (had_) setenv(VariableOf(which_), saved_.c_str(), 1);
  else unsetenv(VariableOf(which_));
}

// When run as root, the child drops to the unprivileged id before exec. The group is set first,
// because after setuid it could no longer be changed. A failure exits with 99.
int RunSuiteCopy(const std::string& exe, const std::string& filter, std::string* output) {
  QProcess child;
  if (geteuid() == 0) {
    child.setChildProcessModifier([] {
      if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(99);
    });
  }
  // Merged channels, so output holds both stdout and stderr.
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QString::fromStdString(exe), {QString::fromStdString("--gtest_filter=" + filter),
                                            "--gtest_also_run_disabled_tests"});
  // After 60 s the copy is killed and waited for again. A crash or a failed start gives -1 rather
  // than an exit code.
  if (!child.waitForFinished(60000)) child.kill();
  child.waitForFinished();
  *output = child.readAll().toStdString();
  return child.exitStatus() == QProcess::NormalExit && child.error() != QProcess::FailedToStart ? child.exitCode()
                                                                                                : -1;
}

// Folders get 0777 and files 0666. Only the immediate parent is opened, to 0755.
void LetSuiteCopiesWrite(const std::string& path) {
  std::error_code ec;
  chmod(path.c_str(), std::filesystem::is_directory(path, ec) ? 0777 : 0666);
  // and reach it: the folders above it open to everybody
  const std::string parent = std::filesystem::path(path).parent_path().string();
  chmod(parent.c_str(), 0755);
}

// 0555 takes away write permission. made_ is true only when chmod succeeded, and the destructor
// then sets 0755, not the earlier mode.
FolderTakingNoFiles::FolderTakingNoFiles(const std::string& path) : path_(path) {
  made_ = chmod(path.c_str(), 0555) == 0;
}

FolderTakingNoFiles::~FolderTakingNoFiles() {
  if (made_) chmod(path_.c_str(), 0755);
}

std::wstring W(const std::string& utf8) { return QString::fromStdString(utf8).toStdWString(); }

std::string U(const std::wstring& wide) { return QString::fromStdWString(wide).toStdString(); }

// modified records an IN_MODIFY on the watched name that no close has ended yet.
struct SaveCounter::Watch {
  int fd = -1;
  std::string name;
  bool modified = false;
};

// The descriptor is non-blocking, so Take stops once the queue is empty instead of waiting.
SaveCounter::SaveCounter(const std::string& folder, std::string name) : watch_(new Watch) {
  watch_->name = std::move(name);
  watch_->fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (watch_->fd >= 0) inotify_add_watch(watch_->fd, folder.c_str(), IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO);
}

SaveCounter::~SaveCounter() {
  if (watch_->fd >= 0) close(watch_->fd);
  delete watch_;
}

// Counts saves since the last call. A write followed by a close counts as one. A rename into the
// folder counts as one. A close with no write before it counts as none.
int SaveCounter::Take() {
  int saves = 0;
  alignas(inotify_event) char buffer[4096];
  for (;;) {
    const ssize_t n = read(watch_->fd, buffer, sizeof buffer);
    // A non-blocking read with nothing queued returns -1; a descriptor that failed to open does
    // too, so the count is then 0.
    if (n <= 0) break;
    for (ssize_t at = 0; at < n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      if (event->len && watch_->name == event->name) {
        if (event->mask & IN_MODIFY) watch_->modified = true;
        if ((event->mask & IN_CLOSE_WRITE) && watch_->modified) {
          ++saves;
          watch_->modified = false;
        }
        if (event->mask & IN_MOVED_TO) ++saves;
      }
      // Events vary in length: the fixed header plus len bytes of name.
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  return saves;
}

// ---- ChildProcess: fork, exec and SIGKILL ------------------------------------------

struct ChildProcess::System {
  pid_t pid = -1;
};

// argv is built before the fork so the child only has to call execv. A failed exec exits with 127,
// and a failed fork leaves pid at -1, which started() reports.
ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments)
    : system_(new System) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  system_->pid = fork();
  if (system_->pid == 0) {
    execv(program.c_str(), argv.data());
    _exit(127);
  }
}

// Kill sets pid to -1, so the destructor kills and reaps only a process that is still owned.
ChildProcess::~ChildProcess() {
  if (system_->pid > 0) {
    kill(system_->pid, SIGKILL);
    waitpid(system_->pid, nullptr, 0);
  }
  delete system_;
}

bool ChildProcess::started() const { return system_->pid > 0; }

// Returns true only when SIGKILL ended the process. A process that had already exited reports its
// own code through exitCode.
bool ChildProcess::Kill(int* exitCode) {
  kill(system_->pid, SIGKILL);
  int status = 0;
  waitpid(system_->pid, &status, 0);
  system_->pid = -1;
  *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// /proc/self/exe gives the suite's real path; the helper sits in the same folder, with no
// extension on Linux.
std::string HelperBesideSuite(const std::string& name) {
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  return self.substr(0, self.rfind('/') + 1) + name;
}
