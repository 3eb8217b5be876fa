// The suites' helpers on Windows: paths go to the system as UTF-16 through
// std::filesystem, whose paths are wide there.
#include "tests/test_support.h"

#include <process.h>

#include <codecvt>
#include <filesystem>
#include <fstream>
#include <locale>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// UTF-8 ↔ UTF-16 through the standard library, so that the program's own conversions
// are never their own yardstick.
std::wstring_convert<std::codecvt_utf8_utf16<wchar_t>>& Converter() {
  static std::wstring_convert<std::codecvt_utf8_utf16<wchar_t>> converter;
  return converter;
}

}  // namespace

TempDir::TempDir() {
  static unsigned counter = 0;
  const fs::path base = fs::temp_directory_path();
  for (;;) {
    const fs::path candidate =
        base / (L"corvid-test-" + std::to_wstring(_getpid()) + L"-" + std::to_wstring(++counter));
    std::error_code ec;
    if (fs::create_directory(candidate, ec)) {
      path_ = U(candidate.wstring());
      return;
    }
    if (counter > 100000) return;
  }
}

TempDir::~TempDir() {
  if (path_.empty()) return;
  std::error_code ec;
  // Read-only files would stop the removal.
  for (const auto& entry : fs::recursive_directory_iterator(W(path_), ec))
    fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add, ec);
  fs::remove_all(W(path_), ec);
}

std::wstring TempDir::wpath() const { return W(path_); }

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(fs::path(W(path)), std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(fs::path(W(path)), std::ios::binary | std::ios::trunc);
  out << bytes;
}

bool MakeFolder(const std::string& path) {
  std::error_code ec;
  return fs::create_directory(fs::path(W(path)), ec);
}

bool RemoveFolder(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(fs::path(W(path)), ec) && fs::remove(fs::path(W(path)), ec);
}

bool RenamePath(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::rename(fs::path(W(from)), fs::path(W(to)), ec);
  return !ec;
}

std::wstring W(const std::string& utf8) { return Converter().from_bytes(utf8); }

std::string U(const std::wstring& wide) { return Converter().to_bytes(wide); }
