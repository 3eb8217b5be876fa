/*
 * Linux versions of the shared helpers: folders made by mkdtemp and removed on destruction,
 * whole-file reads and writes, UTF-8 and wide text through Qt, polling waits, the question check,
 * and an inotify count of one file's saves. The save counter keeps modified_ between calls to
 * Take, so a write and its close may fall in different calls.
 */
#include "tests/test_support.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <QString>
#include <gtest/gtest.h>

#include "platform/system.h"

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "corvid-test-XXXXXX").string();
  // mkdtemp fills in the XXXXXX in place; when it fails, path_ stays empty and the destructor
  // removes nothing.
  char* made = mkdtemp(pattern.data());
  path_ = made ? made : "";
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

std::wstring TempDir::wpath() const { return Utf8ToWide(path_); }

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::wstring W(const std::string& utf8) { return QString::fromStdString(utf8).toStdWString(); }

std::string U(const std::wstring& wide) { return QString::fromStdWString(wide).toStdString(); }

bool WaitFor(const std::function<bool()>& done, int seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  // Polls every 10 ms, then checks once more after the deadline, so a condition met during the
  // last sleep still counts.
  while (std::chrono::steady_clock::now() < until) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return done();
}

void ExpectQuestion(const ModalRequest& r, const std::wstring& text, HWND owner) {
  EXPECT_EQ(r.kind, ModalKind::MessageBox);
  EXPECT_EQ(r.text, text);
  EXPECT_EQ(r.caption, L"皮肤制作工具");
  EXPECT_EQ(r.owner, owner);
  // Only the low four bits, the button set, are compared; icon and default-button flags may
  // differ.
  EXPECT_EQ(r.type & 0xF, MB_OKCANCEL);
}

SaveCounter::SaveCounter(const std::string& folder, std::string name) : name_(std::move(name)) {
  // Nonblocking, so Take's read returns at once when no events are queued, ending its loop; a
  // failed init leaves fd_ negative and Take returns 0.
  fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd_ >= 0) inotify_add_watch(fd_, folder.c_str(), IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO);
}

SaveCounter::~SaveCounter() {
  if (fd_ >= 0) close(fd_);
}

int SaveCounter::Take() {
  int saves = 0;
  alignas(inotify_event) char buffer[4096];
  for (;;) {
    const ssize_t n = read(fd_, buffer, sizeof buffer);
    if (n <= 0) break;
    for (ssize_t at = 0; at < n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      if (event->len && name_ == event->name) {
        if (event->mask & IN_MODIFY) modified_ = true;
        // A close counts only after a modify: write, write, close gives one save; opening and
        // closing without writing gives none.
        if ((event->mask & IN_CLOSE_WRITE) && modified_) {
          ++saves;
          modified_ = false;
        }
        if (event->mask & IN_MOVED_TO) ++saves;
      }
      // Each record is the fixed header plus len bytes of name.
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  return saves;
}
