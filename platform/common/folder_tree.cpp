// Folder trees (platform/system.h): listing, a temporary folder, removal and a move,
// over the standard library's file system calls on both systems. Paths reach the
// system as the rest of the layer hands them over: UTF-16 on Windows, UTF-8 on Linux.
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "platform/system.h"

namespace fs = std::filesystem;

namespace {

fs::path PathOf(const std::wstring& path) {
#ifdef _WIN32
  return fs::path(path);
#else
  return fs::path(WideToUtf8(path));
#endif
}

std::wstring WideOf(const fs::path& path) {
#ifdef _WIN32
  return path.wstring();
#else
  return Utf8ToWide(path.string());
#endif
}

// The error of a failed call as the system numbers it: errno values on Linux; on
// Windows the library gives either the system's own code or an errno value.
void KeepError(const std::error_code& ec) {
#ifdef _WIN32
  if (ec.category() == std::system_category()) {
    SetLastError(static_cast<unsigned long>(ec.value()));
    return;
  }
  unsigned long code = 31;   // ERROR_GEN_FAILURE
  switch (ec.value()) {
    case ENOENT: code = 3; break;          // ERROR_PATH_NOT_FOUND
    case EACCES: case EPERM: code = 5; break;   // ERROR_ACCESS_DENIED
    case EEXIST: code = 183; break;        // ERROR_ALREADY_EXISTS
    case ENOSPC: code = 112; break;        // ERROR_DISK_FULL
    case ENAMETOOLONG: code = kErrorPathTooLong; break;
    case ENOTDIR: code = 267; break;       // ERROR_DIRECTORY
  }
  SetLastError(code);
#else
  SetLastError(static_cast<unsigned long>(ec.value()));
#endif
}

}  // namespace

bool ListFilesUnder(const std::wstring& folder, std::vector<std::wstring>* files) {
  files->clear();
  std::error_code ec;
  const fs::path root = PathOf(folder);
  if (!fs::is_directory(root, ec)) {
    KeepError(ec ? ec : std::make_error_code(std::errc::not_a_directory));
    return false;
  }
  std::vector<std::pair<std::string, std::wstring>> found;
  fs::recursive_directory_iterator it(root, fs::directory_options::none, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    std::wstring relative = WideOf(it->path().lexically_relative(root));
    std::replace(relative.begin(), relative.end(), L'\\', L'/');
    found.emplace_back(WideToUtf8(relative), relative);
  }
  if (ec) {
    KeepError(ec);
    return false;
  }
  std::sort(found.begin(), found.end());
  for (auto& f : found) files->push_back(std::move(f.second));
  return true;
}

std::wstring MakeTemporaryFolder() {
  std::error_code ec;
  const fs::path base = fs::temp_directory_path(ec);
  if (ec) {
    KeepError(ec);
    return {};
  }
  std::random_device seed;
  std::mt19937 pick(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path candidate = base / ("corvid-" + std::to_string(pick() % 100000000u));
    if (fs::create_directory(candidate, ec)) return WideOf(candidate);
    if (ec) {
      KeepError(ec);
      return {};
    }
  }
  KeepError(std::make_error_code(std::errc::file_exists));
  return {};
}

bool RemoveFolderTree(const std::wstring& path) {
  std::error_code ec;
  fs::remove_all(PathOf(path), ec);
  if (ec) KeepError(ec);
  return !ec;
}

bool MoveFileReplacing(const std::wstring& from, const std::wstring& to) {
  std::error_code ec;
  fs::rename(PathOf(from), PathOf(to), ec);
  if (!ec) return true;
  // Another volume: copy, then remove the original.
  ec.clear();
  fs::copy_file(PathOf(from), PathOf(to), fs::copy_options::overwrite_existing, ec);
  if (ec) {
    KeepError(ec);
    return false;
  }
  fs::remove(PathOf(from), ec);
  return true;
}
