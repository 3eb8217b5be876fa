// A stand-in for the host browser, for tests.
//
// - --pack-extension=DIR: writes DIR.crx beside the folder (a CRX header and a note);
// - appends its arguments (without the program name), one per line, to the file named
//   by CORVID_FAKE_BROWSER_LOG, or to "<its own path>.log"; files appear whole;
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

// Tests wait for a file to appear and read it at once, so every file appears whole.
void WriteWhole(const std::string& path, const std::string& content) {
  const std::string temporary = path + ".part-" + std::to_string(getpid());
  int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  (void)!write(fd, content.data(), content.size());
  close(fd);
  rename(temporary.c_str(), path.c_str());
}

// Tests wait for the log to appear and read it at once, so it appears whole: the old
// content and the new record go to a temporary file that is renamed over the log.
void AppendToFile(const std::string& path, const std::string& text) {
  std::string content;
  int in = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (in >= 0) {
    char buffer[4096];
    for (ssize_t n; (n = read(in, buffer, sizeof buffer)) > 0;) content.append(buffer, static_cast<size_t>(n));
    close(in);
  }
  WriteWhole(path, content + text);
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
    WriteWhole(folder + ".crx", crx);
  }
  // The log comes last: once it is there, so is everything else this run makes.
  AppendToFile(log, record);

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
