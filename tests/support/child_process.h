// A program the suites start and end themselves (kill_test's save loop): started with
// its arguments, ended from outside as a kill ends it (SIGKILL on Linux,
// TerminateProcess on Windows). Free of the program's headers, whose names
// <windows.h> shares.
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
