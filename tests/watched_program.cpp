// A stand-in program for the watched-process tests, the same on both systems. Its
// arguments, done in order:
// - --out=TEXT, --err=TEXT: writes TEXT and a line end to standard output / error;
// - --print=TEXT: writes TEXT to standard output, without a line end;
// - --lines=N: writes "line 0" to "line N-1", a line each, to standard output;
// - --wait-for=FILE: waits until FILE exists (at most 60 seconds);
// - --touch=FILE: makes FILE, empty;
// - --exit=N: ends here with status N;
// - --terminate: is ended by the system (Linux: SIGTERM; Windows: TerminateProcess
//   with exit code 143, as a shell reports SIGTERM).
// Otherwise exits 0. Line ends are "\n" on both systems.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

#include "tests/support/arguments.h"

namespace {

std::filesystem::path FsPath(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(FsPath(path), ec);
}

void Write(FILE* stream, const std::string& text) {
  fwrite(text.data(), 1, text.size(), stream);
  fflush(stream);
}

bool Take(const std::string& arg, const char* option, std::string* value) {
  const std::string prefix = option;
  if (arg.compare(0, prefix.size(), prefix) != 0) return false;
  *value = arg.substr(prefix.size());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
  const std::vector<std::string> args = Utf8Arguments(argc, argv);
  for (size_t i = 1; i < args.size(); ++i) {
    std::string value;
    if (Take(args[i], "--out=", &value)) {
      Write(stdout, value + "\n");
    } else if (Take(args[i], "--err=", &value)) {
      Write(stderr, value + "\n");
    } else if (Take(args[i], "--print=", &value)) {
      Write(stdout, value);
    } else if (Take(args[i], "--lines=", &value)) {
      const int count = atoi(value.c_str());
      for (int line = 0; line < count; ++line) Write(stdout, "line " + std::to_string(line) + "\n");
    } else if (Take(args[i], "--wait-for=", &value)) {
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
      while (!Exists(value) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } else if (Take(args[i], "--touch=", &value)) {
      std::ofstream(FsPath(value), std::ios::binary);
    } else if (Take(args[i], "--exit=", &value)) {
      return atoi(value.c_str());
    } else if (args[i] == "--terminate") {
#ifdef _WIN32
      TerminateProcess(GetCurrentProcess(), 143);
#else
      raise(SIGTERM);
#endif
    } else {
      Write(stderr, "watched-program: unknown argument " + args[i] + "\n");
      return 2;
    }
  }
  return 0;
}
