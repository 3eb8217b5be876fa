// The theme document on the Linux file layer: permissions and symbolic links kept,
// the flushes and renames of a save, an in-place save through a backup, a disk that
// fills up (a file size limit), leftovers of an interrupted save, and manifests that
// are FIFOs or links to devices. The Windows build replaces files through its own
// calls (platform/win32/file_replace.cpp), tested in win32_core_test.
#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/safe_save.h"
#include "tests/document_fixture.h"
#include "theme/manifest_backup.h"

namespace {

// SaveDocument while files may grow to `bytes` at the most (a limit that stands in
// for a full disk).
bool SaveWithFileSizeLimit(rlim_t bytes) {
  struct rlimit old;
  getrlimit(RLIMIT_FSIZE, &old);
  struct rlimit small = old;
  small.rlim_cur = bytes;
  void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &small);
  const bool saved = SaveDocument();
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  return saved;
}

TEST_F(DocumentTest, ASaveThatCannotWriteReturnsFalseAndKeepsTheFile) {
  WriteManifest("{ \"name\" : \"kept\" }");
  ASSERT_TRUE(LoadDocument(ThemeFolder));
  ThemeDocument["name"] = std::string(4096, 'x');

  // The write runs out of room half way (a file size limit stands in for a full
  // disk): the old manifest is still whole.
  EXPECT_FALSE(SaveWithFileSizeLimit(1000));
  EXPECT_EQ(Manifest(), "{ \"name\" : \"kept\" }");
  // No temporary file is left behind.
  int entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries, (void)e;
  EXPECT_EQ(entries, 1);

  // The change stays in memory and goes out with the next save that can write.
  ASSERT_TRUE(SaveDocument());
  EXPECT_NE(Manifest().find(std::string(4096, 'x')), std::string::npos);

  // No theme folder at all: nothing is written anywhere.
  ThemeFolder.clear();
  EXPECT_FALSE(SaveDocument());

  // A folder that is gone: false, nothing created.
  ThemeFolder = dir.wpath() + L"/gone";
  EXPECT_FALSE(SaveDocument());
  EXPECT_FALSE(PathFileExistsW(ThemeFolder));
}

TEST_F(DocumentTest, SaveKeepsTheFilesPermissionsAndSymbolicLinks) {
  WriteManifest("{}");
  chmod(ManifestFile().c_str(), 0640);
  ASSERT_TRUE(LoadDocument(ThemeFolder));
  ASSERT_TRUE(SaveDocument());
  struct stat st;
  ASSERT_EQ(stat(ManifestFile().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);

  // A manifest that is a link to a file elsewhere: the link stays, the file changes.
  TempDir other;
  WriteFileBytes(other.file("real.json"), "{}");
  std::remove(ManifestFile().c_str());
  ASSERT_EQ(symlink(other.file("real.json").c_str(), ManifestFile().c_str()), 0);
  ThemeDocument["name"] = "via link";
  ASSERT_TRUE(SaveDocument());
  struct stat lst;
  ASSERT_EQ(lstat(ManifestFile().c_str(), &lst), 0);
  EXPECT_TRUE(S_ISLNK(lst.st_mode));
  EXPECT_NE(ReadFileBytes(other.file("real.json")).find("via link"), std::string::npos);
}

TEST_F(DocumentTest, SaveFlushesTheNewFileBeforeTheRenameAndTheFolderAfter) {
  WriteManifest("{}");
  ASSERT_TRUE(LoadDocument(ThemeFolder));
  std::vector<std::string> trace;
  SetFileFlushTraceForTests(&trace);
  const bool saved = SaveDocument();
  SetFileFlushTraceForTests(nullptr);
  ASSERT_TRUE(saved);
  const std::string m = ManifestFile();
  EXPECT_EQ(trace, (std::vector<std::string>{"flush new " + m, "rename to " + m,
                                              "flush folder " + dir.path()}));
}

TEST_F(DocumentTest, AnInPlaceSaveKeepsTheOldBytesInABackupUntilTheNewOnesAreOnTheDisk) {
  const std::string old = "{ \"name\" : \"old\" }";
  WriteManifest(old);
  ASSERT_EQ(link(ManifestFile().c_str(), dir.file("twin.json").c_str()), 0);
  ASSERT_TRUE(LoadDocument(ThemeFolder));
  ThemeDocument["name"] = "new";
  const std::string backup = U(InPlaceBackupPath(W(ManifestFile())));
  EXPECT_EQ(backup.rfind(std::string(getenv("XDG_STATE_HOME")) + "/corvid-theme-maker/backups/", 0), 0u)
      << backup;
  std::vector<std::string> trace;
  SetFileFlushTraceForTests(&trace);
  ASSERT_TRUE(SaveDocument());
  SetFileFlushTraceForTests(nullptr);
  const std::string m = ManifestFile();
  EXPECT_EQ(trace, (std::vector<std::string>{
                       "flush new " + backup, "rename to " + backup,
                       "flush folder " + backup.substr(0, backup.rfind('/')),
                       "flush in place " + m, "remove " + backup}));
  const std::string written = Manifest();
  EXPECT_NE(written.find("\"new\""), std::string::npos);
  EXPECT_EQ(ReadFileBytes(dir.file("twin.json")), written) << "both names keep one file";
  EXPECT_FALSE(PathFileExistsW(W(backup)));

  // The rewrite runs out of room half way (a file size limit stands in for a full
  // disk): the old bytes go back under both names and no backup stays.
  ThemeDocument["name"] = std::string(4096, 'x');
  EXPECT_FALSE(SaveWithFileSizeLimit(1000));
  EXPECT_EQ(Manifest(), written);
  EXPECT_EQ(ReadFileBytes(dir.file("twin.json")), written);
  EXPECT_FALSE(PathFileExistsW(W(backup)));

  // No backup can be made (the state folder is a file): the manifest is not touched.
  const std::string state = getenv("XDG_STATE_HOME");
  WriteFileBytes(dir.file("state-file"), "");
  setenv("XDG_STATE_HOME", dir.file("state-file").c_str(), 1);
  ThemeDocument["name"] = "third";
  EXPECT_FALSE(SaveDocument());
  setenv("XDG_STATE_HOME", state.c_str(), 1);
  EXPECT_EQ(Manifest(), written);
}

TEST_F(DocumentTest, OpeningAThemeRemovesTheTemporaryFilesAnInterruptedSaveLeft) {
  WriteManifest("{}");
  for (const char* name : {".manifest.json.a1B2c3", ".manifest.json.ZZZZZZ", ".manifest.json.abc",
                           ".manifest.json.abcdefg", ".other.json.a1B2c3", "manifest.json.a1B2c3"})
    WriteFileBytes(dir.file(name), "x");
  std::filesystem::create_directory(dir.file(".manifest.json.folder"));
  ASSERT_EQ(symlink("manifest.json", dir.file(".manifest.json.link00").c_str()), 0);
  ASSERT_TRUE(LoadDocument(ThemeFolder));
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{".manifest.json.abc", ".manifest.json.abcdefg",
                                            ".manifest.json.folder", ".manifest.json.link00",
                                            ".other.json.a1B2c3", "manifest.json",
                                            "manifest.json.a1B2c3"}));
}

// A manifest.json that is no regular file is never waited on nor read; one over
// 16 MiB is refused as malformed without being parsed.
TEST_F(DocumentTest, LoadReadsOnlyRegularFilesUpTo16MiB) {
  const std::string path = ManifestFile();
  const std::string fits = "{ \"name\" : \"n\" }";
  struct Case {
    const char* name;
    std::function<void()> make;
    const wchar_t* message;   // nullptr: loads
  } cases[] = {
      {"FIFO", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, kManifestMissingMessage},
      {"link to /dev/zero", [&] { ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0); }, kManifestMissingMessage},
      {"folder", [&] { ASSERT_EQ(mkdir(path.c_str(), 0700), 0); }, kManifestMissingMessage},
      {"16 MiB + 1", [&] { WriteManifest(fits + std::string(kManifestSizeLimit + 1 - fits.size(), ' ')); },
       kManifestFormatMessage},
      {"16 MiB", [&] { WriteManifest(fits + std::string(kManifestSizeLimit - fits.size(), ' ')); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(path);
    c.make();
    // Were the FIFO opened for a blocking read, this writer would end the wait with an
    // empty file (the wrong message) instead of leaving the suite hanging.
    std::atomic<bool> loaded{false};
    std::thread unblock([&] {
      while (!loaded) {
        int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) close(fd);
        usleep(20000);
      }
    });
    if (c.message) {
      ExpectLoadRefused(c.message);
    } else {
      EXPECT_TRUE(LoadDocument(ThemeFolder));
      EXPECT_EQ(ThemeDocument["name"].asString(), "n");
    }
    loaded = true;
    unblock.join();
  }
}

}  // namespace
