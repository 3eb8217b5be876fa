// Programs the suites start themselves: one ended from outside as a kill ends it
// (kill_test's save loop; SIGKILL on Linux, TerminateProcess on Windows), and copies
// of the suite run to their end in a folder that takes no files. Free of the
// program's headers, whose names <windows.h> shares.
#pragma once

#include <string>
#include <vector>

class ChildProcess {
 public:
  // Starts `program` (a UTF-8 path) with `arguments`; started() says whether it did.
  ChildProcess(const std::string& program, const std::vector<std::string>& arguments);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const;
  // Kills the program and waits for it; false when it had already ended by itself
  // (`exitCode` then holds its code).
  bool Kill(int* exitCode);

 private:
  struct System;
  System* system_;
};

// A helper program built beside the running suite (save-loop), by its name without
// the system's extension.
std::string HelperBesideSuite(const std::string& name);

// Runs `exe` (a copy of this suite) on the tests `filter` names, with this process's
// environment, and waits for it (at most a minute). Linux: as `nobody` when we are
// root, so that a folder's permissions keep it out. Its exit code, -1 when it did not
// start or end; what it wrote goes to `output` where the system lets us have it.
int RunSuiteCopy(const std::string& exe, const std::string& filter, std::string* output);
// Lets the suite copies RunSuiteCopy starts write the file or folder `path` (on Linux
// they may run as another user).
void LetSuiteCopiesWrite(const std::string& path);

// Makes a folder take no new files from this process and the suite copies it starts,
// until the object goes; made() says whether the system let it. Linux: read-only
// permissions (the copies run as `nobody` when we are root). Windows under Wine, which
// running as root heeds neither permissions nor the read-only attribute: the
// immutable attribute, set from the Unix side.
class FolderTakingNoFiles {
 public:
  explicit FolderTakingNoFiles(const std::string& path);
  ~FolderTakingNoFiles();
  FolderTakingNoFiles(const FolderTakingNoFiles&) = delete;
  FolderTakingNoFiles& operator=(const FolderTakingNoFiles&) = delete;
  bool made() const { return made_; }

 private:
  std::string path_;
  bool made_ = false;
};
