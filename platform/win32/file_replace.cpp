// Whole-file rewrite that never leaves a half-written file behind.
//
// The usual way: the new bytes go to a temporary file beside the file
// (".NAME.XXXXXX"), are flushed to the disk (FlushFileBuffers), and the temporary file
// takes the file's place (MoveFileExW with MOVEFILE_REPLACE_EXISTING and
// MOVEFILE_WRITE_THROUGH, which returns once the move is on the disk).
//
// A file with other hard links, or in a folder that takes no new files, is rewritten in
// place: its old bytes are first kept, flushed, in the folder
// %LOCALAPPDATA%\corvid-theme-maker\backups, put back when the rewrite fails, and the
// backup removed once the new bytes are flushed.
#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "platform/safe_save.h"
#include "platform/system.h"
#include "platform/win32/win32_internal.h"

using win32_internal::Fail;
using win32_internal::FailKeeping;
using win32_internal::Handle;

namespace {

std::vector<std::string>* flushTrace = nullptr;

void Trace(const std::string& step) {
  if (flushTrace) flushTrace->push_back(step);
}

std::string Text(const std::wstring& path) { return WideToUtf8(path); }

std::wstring FolderOf(const std::wstring& path) {
  const size_t separator = path.find_last_of(L"\\/");
  if (separator == std::wstring::npos) return L".";
  return path.substr(0, separator);
}

std::wstring NameOf(const std::wstring& path) {
  const size_t separator = path.find_last_of(L"\\/");
  return separator == std::wstring::npos ? path : path.substr(separator + 1);
}

std::wstring FullPath(const std::wstring& path) {
  const DWORD length = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (length == 0) return path;
  std::wstring full(length, L'\0');
  const DWORD written = GetFullPathNameW(path.c_str(), length, full.data(), nullptr);
  full.resize(written);
  return full;
}

// Six letters and digits, new for every call.
std::wstring UniqueSuffix() {
  static const wchar_t kLetters[] = L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  static uint64_t state = GetTickCount64() ^ (static_cast<uint64_t>(GetCurrentProcessId()) << 32);
  std::wstring suffix;
  for (int i = 0; i < 6; ++i) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    suffix += kLetters[(state >> 33) % 62];
  }
  return suffix;
}

bool MakeFolders(const std::wstring& folder) {
  if (IsDirectoryW(folder)) return true;
  const std::wstring parent = FolderOf(folder);
  if (parent != folder && parent.size() > 2) MakeFolders(parent);
  return ::CreateDirectoryW(folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

std::wstring BackupPath(const std::wstring& path) {
  // FNV-1a of the file's full path names its backup.
  uint64_t hash = 1469598103934665603ull;
  for (unsigned char c : Text(FullPath(path))) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  wchar_t name[40];
  std::swprintf(name, 40, L"\\%016llx.bak", static_cast<unsigned long long>(hash));
  return InPlaceBackupFolder() + name;
}

// Writes `bytes` to `path` through a flushed temporary file and a move over it.
bool WriteFlushed(const std::wstring& path, const std::string& bytes, DWORD attributes) {
  const std::wstring stem = JoinPath(FolderOf(path), L"." + NameOf(path) + L".");
  std::wstring temp;
  Handle file;
  for (int attempt = 0; attempt < 100 && !file.valid(); ++attempt) {
    temp = stem + UniqueSuffix();
    file.Reset(CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, attributes, nullptr));
    if (!file.valid() && GetLastError() != ERROR_FILE_EXISTS) return false;
  }
  if (!file.valid()) return false;
  bool ok = win32_internal::WriteAll(file.get(), bytes.data(), bytes.size()) && FlushFileBuffers(file.get());
  if (ok) Trace("flush new " + Text(path));
  ok = CloseHandle(file.release()) && ok;
  if (ok) ok = MoveFileExW(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  if (ok) Trace("rename to " + Text(path));
  if (!ok) {
    const DWORD saved = GetLastError();
    ::DeleteFileW(temp.c_str());
    SetLastError(saved);
    return false;
  }
  return true;
}

bool WriteFromStart(HANDLE file, const std::wstring& path, const std::string& bytes) {
  LARGE_INTEGER zero = {};
  const bool ok = SetFilePointerEx(file, zero, nullptr, FILE_BEGIN) && SetEndOfFile(file) &&
                  win32_internal::WriteAll(file, bytes.data(), bytes.size()) && FlushFileBuffers(file);
  if (ok) Trace("flush in place " + Text(path));
  return ok;
}

// Rewrites the open file in place, its old bytes kept in a backup until the new ones
// are on the disk.
bool RewriteInPlace(Handle& file, const std::wstring& path, const std::string& bytes) {
  std::string old;
  const std::wstring backup = BackupPath(path);
  RemoveStrayTemporaryFiles(backup);   // of backups cut short before
  const bool kept = ReadWholeFile(path, &old) && MakeFolders(FolderOf(backup)) &&
                    WriteFlushed(backup, old, FILE_ATTRIBUTE_NORMAL);
  if (!kept) return FailKeeping();   // without a backup a cut-off rewrite could lose the file
  if (!WriteFromStart(file.get(), path, bytes)) {
    const DWORD saved = GetLastError();
    if (WriteFromStart(file.get(), path, old)) {
      ::DeleteFileW(backup.c_str());
      Trace("remove " + Text(backup));
    }
    return Fail(saved ? saved : ERROR_WRITE_FAULT);
  }
  if (!CloseHandle(file.release())) return FailKeeping();
  ::DeleteFileW(backup.c_str());
  Trace("remove " + Text(backup));
  return true;
}

}  // namespace

bool ReplaceFileContents(const std::wstring& path, const std::string& bytes) {
  if (path.empty()) return Fail(ERROR_PATH_NOT_FOUND);
  const DWORD existing = GetFileAttributesW(path.c_str());
  if (existing != INVALID_FILE_ATTRIBUTES && (existing & FILE_ATTRIBUTE_READONLY)) return Fail(ERROR_ACCESS_DENIED);
  // Opening the file itself for writing is the permission check: a read-only file is
  // refused here, before anything is written.
  bool created = false;
  const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  Handle file(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, share, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid() && GetLastError() == ERROR_FILE_NOT_FOUND) {
    file.Reset(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, share, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr));
    created = file.valid();
  }
  if (!file.valid()) return FailKeeping();
  if (GetFileType(file.get()) != FILE_TYPE_DISK) return Fail(ERROR_INVALID_PARAMETER);
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(file.get(), &info)) return FailKeeping();
  if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return Fail(ERROR_ACCESS_DENIED);
  if (info.nNumberOfLinks > 1) return RewriteInPlace(file, path, bytes);
  const DWORD attributes = info.dwFileAttributes & (FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN |
                                                    FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
  file.Close();   // the move replaces the file: no handle of ours may keep it open
  if (WriteFlushed(path, bytes, attributes ? attributes : FILE_ATTRIBUTE_NORMAL)) return true;
  const DWORD error = GetLastError();
  if (error == ERROR_ACCESS_DENIED && !created) {
    // The folder takes no new files.
    Handle again(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, share, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr));
    if (again.valid()) return RewriteInPlace(again, path, bytes);
  }
  if (created) ::DeleteFileW(path.c_str());
  return Fail(error ? error : ERROR_WRITE_FAULT);
}

std::wstring InPlaceBackupFolder() {
  return win32_internal::KnownFolder(0x001c /* CSIDL_LOCAL_APPDATA */) + L"\\corvid-theme-maker\\backups";
}

std::wstring InPlaceBackupPath(const std::wstring& path) { return BackupPath(path); }

void SetFileFlushTraceForTests(std::vector<std::string>* trace) { flushTrace = trace; }

void RemoveStrayTemporaryFiles(const std::wstring& path) {
  const std::wstring folder = FolderOf(path);
  const std::wstring prefix = L"." + NameOf(path) + L".";
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(JoinPath(folder, prefix + L"*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::wstring name = found.cFileName;
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
    bool ours = !(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    for (size_t k = prefix.size(); k < name.size(); ++k) ours = ours && iswalnum(name[k]) && name[k] < 0x80;
    if (ours) ::DeleteFileW(JoinPath(folder, name).c_str());
  } while (FindNextFileW(search, &found));
  FindClose(search);
}
