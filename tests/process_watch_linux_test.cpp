// Watched processes, what only Linux shows: a program ended by a signal the shell way
// (128 + the signal), and a started program holding no copy of the editor's marker
// socket (Windows' markers are windows, which no process inherits).
#include <string>

#include <gtest/gtest.h>

#include "platform/system.h"
#include "tests/test_support.h"

namespace {

TEST(WatchedProcessLinux, ASignalEndsWith128PlusItsNumber) {
  WatchedProcess process = StartWatchedProcess(L"/bin/sh -c \"kill -TERM $$\"");
  ASSERT_NE(process, 0);
  int status = -1;
  EXPECT_TRUE(WaitFor([&] { return HasProcessEnded(process, &status); }));
  EXPECT_EQ(status, 128 + 15);
  EXPECT_EQ(ProcessOutputTail(process), "");
  CloseWatchedProcess(process);
}

TEST(WatchedProcessLinux, RunsOnAfterTheWatchAndHoldsNothingOfTheEditors) {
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
