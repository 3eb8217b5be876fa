// Command-line splitting by the Windows C runtime's rules, and process start from
// one command line the way CreateProcess reads it. Programs start detached: a
// double fork leaves them to init, nothing waits for them, and they inherit
// nothing but the environment and the working folder.
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <linux/close_range.h>
#include <sys/syscall.h>

#include "platform/common/command_line.h"
#include "platform/qt/sys_internal.h"
#include "platform/system.h"

using command_line::IsBlank;
using command_line::SplitArgumentsOnly;

extern char** environ;

namespace {

// How a candidate program file looks: absent, present but not runnable, runnable.
enum class Candidate { Missing, NotRunnable, Runnable };

Candidate Probe(const std::string& path) {
  struct stat info;
  if (path.empty() || stat(path.c_str(), &info) != 0) return Candidate::Missing;
  if (S_ISDIR(info.st_mode)) return Candidate::Missing;
  if (!S_ISREG(info.st_mode) || access(path.c_str(), X_OK) != 0) return Candidate::NotRunnable;
  return Candidate::Runnable;
}

bool HasExtension(const std::string& path) {
  size_t slash = path.rfind('/');
  size_t dot = path.rfind('.');
  return dot != std::string::npos && (slash == std::string::npos || dot > slash);
}

// Finds the file a program name stands for: the name itself, then with ".exe"
// appended when it has no extension; a name without a slash is looked up in PATH.
// Sets *seen when some candidate exists but cannot be run.
std::string Resolve(const std::string& name, bool* seen) {
  if (name.empty()) return {};
  std::vector<std::string> places;
  if (name.find('/') != std::string::npos) {
    places.push_back(name);
  } else {
    const char* path = getenv("PATH");
    std::string list = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    for (;;) {
      size_t colon = list.find(':', start);
      std::string dir = list.substr(start, colon == std::string::npos ? std::string::npos
                                                                       : colon - start);
      places.push_back((dir.empty() ? std::string(".") : dir) + "/" + name);
      if (colon == std::string::npos) break;
      start = colon + 1;
    }
  }
  for (const std::string& place : places) {
    std::vector<std::string> tries{place};
    if (!HasExtension(place)) tries.push_back(place + ".exe");
    for (const std::string& candidate : tries) {
      Candidate found = Probe(candidate);
      if (found == Candidate::Runnable) return candidate;
      if (found == Candidate::NotRunnable) *seen = true;
    }
  }
  return {};
}

// In a process just forked from the editor (async-signal-safe calls only): a session
// of its own, default signal handling with nothing blocked, standard input from
// /dev/null and standard output and error to `output` (/dev/null when it is -1).
void LeaveTheEditor(int output) {
  setsid();
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  for (int sig : {SIGPIPE, SIGCHLD, SIGINT, SIGTERM, SIGHUP, SIGQUIT}) signal(sig, SIG_DFL);
  int null = open("/dev/null", O_RDWR);
  if (output < 0) output = null;
  if (null >= 0) dup2(null, 0);
  if (output >= 0) {
    dup2(output, 1);
    dup2(output, 2);
  }
  if (null > 2) close(null);
}

// Tells the starting editor why a start failed, and ends the forked process.
[[noreturn]] void ReportAndExit(int reportFd, int exitCode) {
  int code = errno;
  (void)!write(reportFd, &code, sizeof code);
  _exit(exitCode);
}

// In the editor: waits until the program has started (the report pipe closes on its
// exec) or says why it could not, and reaps the short-lived middle process.
// Returns 0 or the errno of the failure.
int AwaitStart(int reportFd, pid_t middle) {
  int code = 0;
  ssize_t got;
  do {
    got = read(reportFd, &code, sizeof code);
  } while (got < 0 && errno == EINTR);
  close(reportFd);
  int status = 0;
  while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {
  }
  if (got == static_cast<ssize_t>(sizeof code)) return code ? code : EIO;
  return 0;
}

// Starts `program` with `argv` detached. Returns 0 or the errno of the failure.
int SpawnDetached(const std::string& program, const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return errno ? errno : EIO;

  pid_t middle = fork();
  if (middle < 0) {
    int code = errno;
    close(report[0]);
    close(report[1]);
    return code ? code : EAGAIN;
  }
  if (middle == 0) {
    // Only async-signal-safe calls from here on.
    close(report[0]);
    pid_t child = fork();
    if (child < 0) ReportAndExit(report[1], 1);
    if (child > 0) _exit(0);
    LeaveTheEditor(-1);
    // Everything above the standard three closes on exec, the report pipe with it.
    if (syscall(SYS_close_range, 3U, ~0U, CLOSE_RANGE_CLOEXEC) != 0) {
      long max = sysconf(_SC_OPEN_MAX);
      if (max < 0 || max > 65536) max = 65536;
      for (int fd = 3; fd < max; ++fd) {
        if (fd == report[1]) continue;
        int flags = fcntl(fd, F_GETFD);
        if (flags >= 0) fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
      }
    }
    execve(program.c_str(), argv.data(), environ);
    ReportAndExit(report[1], 127);
  }

  close(report[1]);
  return AwaitStart(report[0], middle);
}

}  // namespace

namespace {

// What CreateProcess makes of one command line: the program file and its arguments.
// False with the last error set when no program file is found.
bool ResolveCommandLine(const std::wstring& commandLine, std::string* program,
                        std::vector<std::string>* argv) {
  using sys_internal::ToSystemBytes;
  std::vector<std::wstring> parts = SplitCommandLine(commandLine);
  if (parts.empty() || parts[0].empty()) {
    SetLastError(ENOENT);
    return false;
  }

  std::vector<std::wstring> args;
  bool seen = false;
  size_t start = 0;
  while (start < commandLine.size() && IsBlank(commandLine[start])) ++start;
  if (start < commandLine.size() && commandLine[start] == L'"') {
    // A quoted program name is taken as it stands.
    *program = Resolve(ToSystemBytes(parts[0]), &seen);
    args = parts;
  } else {
    // Unquoted: the first blank-delimited token, then ever longer prefixes ending
    // at each blank, until one names a program file.
    for (size_t i = start; i <= commandLine.size(); ++i) {
      if (i < commandLine.size() && !IsBlank(commandLine[i])) continue;
      if (i > start && IsBlank(commandLine[i - 1])) continue;  // runs of blanks: once
      std::wstring name = commandLine.substr(start, i - start);
      std::string found = Resolve(ToSystemBytes(name), &seen);
      if (!found.empty()) {
        *program = found;
        args.push_back(name);
        std::vector<std::wstring> rest =
            SplitArgumentsOnly(i < commandLine.size() ? commandLine.substr(i) : std::wstring());
        args.insert(args.end(), rest.begin(), rest.end());
        break;
      }
    }
  }
  if (program->empty()) {
    SetLastError(seen ? EACCES : ENOENT);
    return false;
  }
  argv->clear();
  argv->reserve(args.size());
  for (const std::wstring& a : args) argv->push_back(ToSystemBytes(a));
  return true;
}

}  // namespace

bool CreateProcessW(const std::wstring& commandLine) {
  std::string program;
  std::vector<std::string> argv;
  if (!ResolveCommandLine(commandLine, &program, &argv)) return false;
  int code = SpawnDetached(program, argv);
  if (code != 0) {
    SetLastError(static_cast<unsigned long>(code));
    return false;
  }
  return true;
}

// ---- watched processes ------------------------------------------------------------
//
// The program is the child of a small waiter process, itself left to init like every
// program we start: the waiter waits for the program and writes its exit status into a
// pipe that the editor reads without blocking. The program's standard output and error
// go to a file that is unlinked at once; the editor keeps it open to read its end.

namespace {

struct Watch {
  int statusFd = -1;
  int outputFd = -1;
  bool ended = false;
  int exitStatus = 0;
};

// A file for the program's output, already unlinked; -1 when none can be made.
int MakeOutputFile() {
  const char* tmp = getenv("TMPDIR");
  std::string name = std::string(tmp && *tmp == '/' ? tmp : "/tmp") + "/corvid-output-XXXXXX";
  int fd = mkostemp(name.data(), O_CLOEXEC | O_APPEND);
  if (fd >= 0) unlink(name.c_str());
  return fd;
}

// Starts `program` under a waiter. Returns 0 with *statusFd set, or the errno of the
// failure.
int SpawnWatched(const std::string& program, const std::vector<std::string>& args,
                 int outputFd, int* statusFd) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return errno ? errno : EIO;
  int status[2];
  if (pipe2(status, O_CLOEXEC) != 0) {
    int code = errno;
    close(report[0]);
    close(report[1]);
    return code ? code : EIO;
  }

  pid_t middle = fork();
  if (middle < 0) {
    int code = errno;
    for (int fd : {report[0], report[1], status[0], status[1]}) close(fd);
    return code ? code : EAGAIN;
  }
  if (middle == 0) {
    // Only async-signal-safe calls from here on.
    close(report[0]);
    close(status[0]);
    pid_t waiter = fork();
    if (waiter < 0) ReportAndExit(report[1], 1);
    if (waiter > 0) _exit(0);
    LeaveTheEditor(outputFd);
    // The waiter lives as long as the program: it must hold nothing of the editor's
    // (its lock, its sockets), so everything above the standard three but the two
    // pipes is closed here. The pipes close on exec.
    const unsigned low = static_cast<unsigned>(std::min(report[1], status[1]));
    const unsigned high = static_cast<unsigned>(std::max(report[1], status[1]));
    if (syscall(SYS_close_range, 3U, low - 1, 0U) != 0 ||
        (high > low + 1 && syscall(SYS_close_range, low + 1, high - 1, 0U) != 0) ||
        syscall(SYS_close_range, high + 1, ~0U, 0U) != 0) {
      long max = sysconf(_SC_OPEN_MAX);
      if (max < 0 || max > 65536) max = 65536;
      for (int fd = 3; fd < max; ++fd)
        if (fd != report[1] && fd != status[1]) close(fd);
    }
    pid_t child = fork();
    if (child < 0) ReportAndExit(report[1], 1);
    if (child == 0) {
      execve(program.c_str(), argv.data(), environ);
      ReportAndExit(report[1], 127);
    }
    // The waiter: once the program has started, the editor hears only the exit status,
    // and may have stopped listening by then.
    close(report[1]);
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, nullptr);
    int wait = 0;
    while (waitpid(child, &wait, 0) < 0 && errno == EINTR) {
    }
    int code = WIFEXITED(wait) ? WEXITSTATUS(wait) : WIFSIGNALED(wait) ? 128 + WTERMSIG(wait) : 255;
    (void)!write(status[1], &code, sizeof code);
    _exit(0);
  }

  close(report[1]);
  close(status[1]);
  if (int code = AwaitStart(report[0], middle); code != 0) {
    close(status[0]);
    return code;
  }
  fcntl(status[0], F_SETFL, fcntl(status[0], F_GETFL) | O_NONBLOCK);
  *statusFd = status[0];
  return 0;
}

Watch* Watched(WatchedProcess process) { return reinterpret_cast<Watch*>(process); }

}  // namespace

WatchedProcess StartWatchedProcess(const std::wstring& commandLine) {
  std::string program;
  std::vector<std::string> argv;
  if (!ResolveCommandLine(commandLine, &program, &argv)) return 0;
  auto* watch = new Watch;
  watch->outputFd = MakeOutputFile();
  int code = SpawnWatched(program, argv, watch->outputFd, &watch->statusFd);
  if (code != 0) {
    if (watch->outputFd >= 0) close(watch->outputFd);
    delete watch;
    SetLastError(static_cast<unsigned long>(code));
    return 0;
  }
  return reinterpret_cast<WatchedProcess>(watch);
}

bool HasProcessEnded(WatchedProcess process, int* exitStatus) {
  Watch* watch = Watched(process);
  if (!watch) return false;
  if (!watch->ended) {
    int code = 0;
    ssize_t got;
    do {
      got = read(watch->statusFd, &code, sizeof code);
    } while (got < 0 && errno == EINTR);
    if (got == static_cast<ssize_t>(sizeof code)) {
      watch->ended = true;
      watch->exitStatus = code;
    } else if (got == 0) {
      // The waiter went without a word (killed): the program's end is unknown, but
      // nothing will ever be heard of it.
      watch->ended = true;
      watch->exitStatus = 255;
    }
  }
  if (watch->ended && exitStatus) *exitStatus = watch->exitStatus;
  return watch->ended;
}

std::string ProcessOutputTail(WatchedProcess process, size_t maxBytes) {
  Watch* watch = Watched(process);
  if (!watch || watch->outputFd < 0) return {};
  struct stat info;
  if (fstat(watch->outputFd, &info) != 0 || info.st_size <= 0) return {};
  const off_t size = info.st_size;
  const off_t from = size > static_cast<off_t>(maxBytes) ? size - static_cast<off_t>(maxBytes) : 0;
  std::string bytes(static_cast<size_t>(size - from), '\0');
  ssize_t got = pread(watch->outputFd, bytes.data(), bytes.size(), from);
  if (got <= 0) return {};
  bytes.resize(static_cast<size_t>(got));
  // A cut in the middle of a line drops that line's beginning: start at the next line.
  if (from > 0) {
    size_t newline = bytes.find('\n');
    bytes.erase(0, newline == std::string::npos ? bytes.size() : newline + 1);
  }
  return bytes;
}

void CloseWatchedProcess(WatchedProcess process) {
  Watch* watch = Watched(process);
  if (!watch) return;
  if (watch->statusFd >= 0) close(watch->statusFd);
  if (watch->outputFd >= 0) close(watch->outputFd);
  delete watch;
}
