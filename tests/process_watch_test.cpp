// Watched processes: a program started from one command line whose end, exit status
// and last output the editor reads without ever waiting for it. The program watched is
// the stand-in watched-program beside the suite, told by its arguments what to write
// and how to end; process_watch_linux_test holds what only Linux shows.
#include <string>

#include <gtest/gtest.h>

#include "platform/system.h"
#include "tests/support/child_process.h"
#include "tests/test_support.h"

namespace {

std::wstring StandIn(const std::string& arguments) {
  return L"\"" + W(HelperBesideSuite("watched-program")) + L"\" " + W(arguments);
}

// Starts the stand-in with `arguments` and waits, polling, until it has ended.
int RunToEnd(const std::string& arguments, std::string* output) {
  WatchedProcess process = StartWatchedProcess(StandIn(arguments));
  EXPECT_NE(process, 0);
  if (!process) return -1;
  int status = -1;
  EXPECT_TRUE(WaitFor([&] { return HasProcessEnded(process, &status); }));
  if (output) *output = ProcessOutputTail(process);
  CloseWatchedProcess(process);
  return status;
}

TEST(WatchedProcess, TellsTheExitStatusAndKeepsTheLastOutput) {
  struct Case {
    const char* arguments;
    int status;
    std::string output;
  };
  const Case cases[] = {
      {"--out=out --err=err --exit=3", 3, "out\nerr\n"},
      {"\"--print=no newline\"", 0, "no newline"},
      {"--exit=0", 0, ""},
      // Ended by the system: SIGTERM on Linux (a shell's 128 + 15), TerminateProcess's
      // own exit code on Windows.
      {"--out=before --terminate --out=after", 143, "before\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    std::string output;
    EXPECT_EQ(RunToEnd(c.arguments, &output), c.status);
    EXPECT_EQ(output, c.output);
  }

  // A long output: only its end, from the start of a line.
  std::string output;
  EXPECT_EQ(RunToEnd("--lines=3000 --exit=7", &output), 7);
  EXPECT_LE(output.size(), 4096u);
  EXPECT_EQ(output.rfind("line ", 0), 0u) << output.substr(0, 40);
  EXPECT_EQ(output.substr(output.size() - 10), "line 2999\n");
}

TEST(WatchedProcess, AProgramThatIsNotThereIsNotStarted) {
  TempDir dir;
  SetLastError(0);
  EXPECT_EQ(StartWatchedProcess(W(dir.file("no such program")) + L" --x"), 0);
  EXPECT_EQ(GetLastError(), 2u);
}

TEST(WatchedProcess, RunsOnAfterTheWatch) {
  TempDir dir;
  const std::string release = dir.file("release");
  const std::string done = dir.file("done");
  WatchedProcess process = StartWatchedProcess(StandIn("\"--wait-for=" + release + "\" \"--touch=" + done + "\""));
  ASSERT_NE(process, 0);
  int status = -1;
  EXPECT_FALSE(HasProcessEnded(process, &status));
  CloseWatchedProcess(process);

  WriteFileBytes(release, "");
  EXPECT_TRUE(WaitFor([&] { return PathFileExistsW(W(done)); })) << "the program ran on";
}

}  // namespace
