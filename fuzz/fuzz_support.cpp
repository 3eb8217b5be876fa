#include "fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "platform/system.h"
#include "theme/document.h"
#include "theme/globals.h"

const std::string& FuzzFolder() {
  static const std::string folder = [] {
    const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string path = std::string(base) + "/corvid-fuzz-" + std::to_string(getpid());
    CreateDirectoryW(Utf8ToWide(path));
    return path;
  }();
  return folder;
}

bool LoadFuzzInput(const uint8_t* data, size_t size) {
  {
    std::ofstream out(FuzzFolder() + "/manifest.json", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  ThemeFolder = Utf8ToWide(FuzzFolder());
  ThemeDocument = Json::Value();
  return LoadDocument(ThemeFolder);
}

std::string ReadFuzzManifest() {
  std::ifstream in(FuzzFolder() + "/manifest.json", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void Fail(const char* what, const std::string& first, const std::string& second) {
  std::fprintf(stderr, "%s\n--- first\n%s\n--- second\n%s\n", what, first.c_str(), second.c_str());
  std::abort();
}
