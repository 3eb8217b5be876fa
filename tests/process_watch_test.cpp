// Watched processes: a program started from one command line whose end, exit status
// and last output the editor reads without ever waiting for it.
#include <string>

#include <gtest/gtest.h>

#include "platform/system.h"
#include "tests/test_support.h"

namespace {

// Starts `script` under /bin/sh and waits, polling, until it has ended.
int RunToEnd(const std::string& script, std::string* output) {
  WatchedProcess process = StartWatchedProcess(L"/bin/sh -c \"" + W(script) + L"\"");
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
    const char* script;
    int status;
    std::string output;
  };
  const Case cases[] = {
      {"echo out; echo err >&2; exit 3", 3, "out\nerr\n"},
      {"printf 'no newline'", 0, "no newline"},
      {"kill -TERM $$", 128 + 15, ""},
      {"exit 0", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    std::string output;
    EXPECT_EQ(RunToEnd(c.script, &output), c.status);
    EXPECT_EQ(output, c.output);
  }

  // A long output: only its end, from the start of a line.
  std::string output;
  EXPECT_EQ(RunToEnd("i=0; while [ $i -lt 3000 ]; do echo line $i; i=$((i+1)); done; exit 7", &output), 7);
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

TEST(WatchedProcess, RunsOnAfterTheWatchAndHoldsNothingOfTheEditors) {
  TempDir dir;
  const std::string release = dir.file("release");
  const std::string done = dir.file("done");
  intptr_t window = CreateMessageWindow(L"watch_test_marker");
  ASSERT_NE(window, 0);
  WatchedProcess process = StartWatchedProcess(
      L"/bin/sh -c \"while [ ! -e '" + W(release) + L"' ]; do sleep 0.02; done; touch '" + W(done) + L"'\"");
  ASSERT_NE(process, 0);
  int status = -1;
  EXPECT_FALSE(HasProcessEnded(process, &status));
  // The program and its waiter hold no copy of the editor's marker socket.
  DestroyMessageWindow(window);
  EXPECT_FALSE(FindMessageWindow(L"watch_test_marker"));
  CloseWatchedProcess(process);

  WriteFileBytes(release, "");
  EXPECT_TRUE(WaitFor([&] { return PathFileExistsW(W(done)); })) << "the program ran on";
}

}  // namespace
