// A stand-in for the host browser, for tests.
//
// Appends its arguments (without the program name), one per line, to the file named
// by CORVID_FAKE_BROWSER_LOG, or to "<its own path>.log". Then:
// - --pack-extension=DIR: writes DIR.crx beside the folder (a CRX header and a note);
// - CORVID_FAKE_BROWSER_HOLD_MARKER=FILE: holds the browser's manager window
//   ("corvid_wndmanager") until FILE exists or 60 seconds have passed.
// Exits 0.
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/system.h"

namespace {

void AppendToFile(const std::string& path, const std::string& text) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return;
  (void)!write(fd, text.data(), text.size());
  close(fd);
}

bool Exists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  const char* logVar = getenv("CORVID_FAKE_BROWSER_LOG");
  std::string log;
  if (logVar && *logVar) {
    log = logVar;
  } else {
    char self[4096];
    ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    log = std::string(self, length > 0 ? static_cast<size_t>(length) : 0) + ".log";
  }
  std::string record;
  for (int i = 1; i < argc; ++i) record += std::string(argv[i]) + "\n";
  AppendToFile(log, record);

  const std::string pack = "--pack-extension=";
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg.compare(0, pack.size(), pack) != 0) continue;
    std::string folder = arg.substr(pack.size());
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    std::string crx = "Cr24";
    uint32_t version = 3;
    for (int b = 0; b < 4; ++b) crx.push_back(static_cast<char>((version >> (8 * b)) & 0xFF));
    crx += "fake-browser package of " + folder + "\n";
    int fd = open((folder + ".crx").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
      (void)!write(fd, crx.data(), crx.size());
      close(fd);
    }
  }

  const char* marker = getenv("CORVID_FAKE_BROWSER_HOLD_MARKER");
  if (marker && *marker) {
    intptr_t window = CreateMessageWindow(L"corvid_wndmanager");
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!Exists(marker) && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    DestroyMessageWindow(window);
  }
  return 0;
}
