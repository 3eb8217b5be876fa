// Files and folders through the system's calls. Failures keep the system's error as
// the last error.
#include "platform/fileops.h"
#include "platform/system.h"
#include "platform/win32/win32_internal.h"

#include <shlobj.h>

using win32_internal::Fail;
using win32_internal::FailKeeping;
using win32_internal::Handle;

namespace win32_internal {

// WriteFile takes a DWORD count, so writes go out in pieces of at most 0x40000000 bytes, each
// advanced by the count actually written.
bool WriteAll(HANDLE file, const char* data, size_t size) {
  while (size > 0) {
    const DWORD chunk = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
    DWORD written = 0;
    if (!WriteFile(file, data, chunk, &written, nullptr)) return FailKeeping();
    data += written;
    size -= written;
  }
  return true;
}

// Gives an empty path when the folder cannot be found; the buffer holds MAX_PATH characters.
std::wstring KnownFolder(int csidl) {
  wchar_t buffer[MAX_PATH] = {};
  if (SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, buffer) != S_OK) return {};
  return buffer;
}

}  // namespace win32_internal

namespace {

bool Attributes(const std::wstring& path, WIN32_FILE_ATTRIBUTE_DATA* data) {
  return !path.empty() && GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, data);
}

// Volume and file index: the same pair is the same file.
bool SameFile(HANDLE a, const std::wstring& path) {
  // Access 0 with backup semantics opens folders too and asks for no read rights.
  Handle b(CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  BY_HANDLE_FILE_INFORMATION x, y;
  if (!b.valid() || !GetFileInformationByHandle(a, &x) || !GetFileInformationByHandle(b.get(), &y))
    return false;
  // The volume serial plus the 64-bit file index identify the file, whatever path or link reached
  // it.
  return x.dwVolumeSerialNumber == y.dwVolumeSerialNumber && x.nFileIndexHigh == y.nFileIndexHigh &&
         x.nFileIndexLow == y.nFileIndexLow;
}

}  // namespace

bool PathFileExistsW(const std::wstring& path) {
  return !path.empty() && GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool IsDirectoryW(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  return Attributes(path, &data) && (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Gives -1 for a missing path, a folder or a device.
long long RegularFileSize(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!Attributes(path, &data) || (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)))
    return -1;
  return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

bool RegularFileStamp(const std::wstring& path, long long* size, long long* writeTimeNs) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!Attributes(path, &data) || (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)))
    return false;
  *size = (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  // FILETIME counts 100 ns ticks, so one tick becomes 100 ns.
  const long long ticks = (static_cast<long long>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                          data.ftLastWriteTime.dwLowDateTime;
  *writeTimeNs = ticks * 100;
  return true;
}

bool DeleteFileW(const std::wstring& path) {
  // An empty path fails with ERROR_FILE_NOT_FOUND without calling the system.
  if (path.empty()) return Fail(ERROR_FILE_NOT_FOUND);
  return ::DeleteFileW(path.c_str()) ? true : FailKeeping();
}

bool CreateDirectoryW(const std::wstring& path) {
  if (path.empty()) return Fail(ERROR_PATH_NOT_FOUND);
  return ::CreateDirectoryW(path.c_str(), nullptr) ? true : FailKeeping();
}

bool CopyFileW(const std::wstring& from, const std::wstring& to, bool failIfExists) {
  // Copying a file onto itself: refuse the overwrite, and a plain copy is done.
  Handle source(CreateFileW(from.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  // The source is opened first so that a missing or locked source reports its own error.
  if (!source.valid()) return FailKeeping();
  if (IsDirectoryW(from)) return Fail(ERROR_ACCESS_DENIED);
  // When both paths are the same file, no copy runs: an overwrite is refused, and a plain copy is
  // already done.
  if (SameFile(source.get(), to)) return failIfExists ? Fail(ERROR_FILE_EXISTS) : true;
  // The handle is closed before the system copy reads the source.
  source.Close();
  return ::CopyFileW(from.c_str(), to.c_str(), failIfExists ? TRUE : FALSE) ? true : FailKeeping();
}

bool ReadWholeFile(const std::wstring& path, std::string* bytes, size_t limit) {
  // Cleared first, so any failure leaves *bytes empty.
  bytes->clear();
  if (path.empty()) return Fail(ERROR_FILE_NOT_FOUND);
  if (IsDirectoryW(path)) return Fail(ERROR_DIRECTORY);
  Handle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return FailKeeping();
  // Disk files only: a pipe, console or device is never read.
  if (GetFileType(file.get()) != FILE_TYPE_DISK) return Fail(ERROR_INVALID_PARAMETER);
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file.get(), &size)) return FailKeeping();
  // A stated size over the limit is refused before anything is read.
  if (static_cast<unsigned long long>(size.QuadPart) > limit) return Fail(ERROR_FILE_TOO_LARGE);
  std::string data;
  data.reserve(static_cast<size_t>(size.QuadPart));
  char buffer[65536];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr)) return FailKeeping();
    // A read of 0 bytes marks the end of the file.
    if (got == 0) break;
    data.append(buffer, got);
    if (data.size() > limit) return Fail(ERROR_FILE_TOO_LARGE);   // grew while being read
  }
  *bytes = std::move(data);
  return true;
}

bool WriteWholeFile(const std::wstring& path, const std::string& bytes) {
  // CREATE_ALWAYS truncates an existing file or creates a new one. Nothing is flushed, and other
  // handles may read meanwhile.
  Handle file(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                          FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return FailKeeping();
  // The error from WriteAll is kept as the last error.
  if (!win32_internal::WriteAll(file.get(), bytes.data(), bytes.size())) return false;
  // A failure reported by the close counts as a failed write.
  if (!CloseHandle(file.release())) return FailKeeping();
  return true;
}

// ---- fileops.h --------------------------------------------------------------------

bool ResolveShortcutTarget(const std::wstring& path, std::wstring* target) {
  // Shell links (.lnk) are resolved by the file dialog that picks them; a path handed
  // over here is no shortcut of its own.
  (void)path;
  (void)target;
  // Always false: no path given here is followed as a shortcut.
  return false;
}

// A folder is probed by creating a file in it; a read-only file is refused; for any other file,
// whether it opens for writing is the answer, and the handle closes at once.
bool IsPathWritable(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return IsFolderWritable(path);
  if (attributes & FILE_ATTRIBUTE_READONLY) return false;
  Handle file(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  return file.valid();
}

// Gives volume:index:size:write time as decimal numbers, so the string changes when the file is
// replaced, resized or rewritten. It is empty when the file cannot be opened.
std::string FileIdentity(const std::wstring& path) {
  Handle file(CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                          OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  BY_HANDLE_FILE_INFORMATION info;
  if (!file.valid() || !GetFileInformationByHandle(file.get(), &info)) return {};
  auto n = [](DWORD high, DWORD low) {
    return std::to_string((static_cast<unsigned long long>(high) << 32) | low);
  };
  return std::to_string(info.dwVolumeSerialNumber) + ":" + n(info.nFileIndexHigh, info.nFileIndexLow) + ":" +
         n(info.nFileSizeHigh, info.nFileSizeLow) + ":" +
         n(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime);
}
