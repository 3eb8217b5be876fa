// The non-windowing system services the program uses: last error and its text,
// code pages, files and folders, process start, the current user's registry, the
// named mutex, message-only windows, module and data folders, INI profiles,
// program resources and the cabinet iterator. No Qt type appears here.
#pragma once

#include <cerrno>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// ---- last error -----------------------------------------------------------------
#ifdef _WIN32
// The system's own calls (kernel32), declared as <windows.h> declares them.
extern "C" __declspec(dllimport) unsigned long __stdcall GetLastError(void);
extern "C" __declspec(dllimport) void __stdcall SetLastError(unsigned long code);
#else
unsigned long GetLastError();
void SetLastError(unsigned long code);
#endif
// The system's text for an error code (strerror), without a trailing newline.
std::wstring FormatSystemMessage(unsigned long code);
// Error codes the program sets or looks for itself, in the system's numbering:
// Win32 error codes on Windows, errno values on Linux.
#ifdef _WIN32
constexpr unsigned long kErrorPathTooLong = 206;    // ERROR_FILENAME_EXCED_RANGE
constexpr unsigned long kErrorFileTooLarge = 223;   // ERROR_FILE_TOO_LARGE
#else
constexpr unsigned long kErrorPathTooLong = ENAMETOOLONG;
constexpr unsigned long kErrorFileTooLarge = EFBIG;
#endif

// A system call that failed: what the program was doing (the text its report names)
// and the error code the call left. An empty `what`: nothing failed.
struct SystemFailure {
  std::wstring what;
  unsigned long code = 0;
  explicit operator bool() const { return !what.empty(); }
};
// The failure of `what` with the last error as it is now.
inline SystemFailure LastSystemFailure(const std::wstring& what) { return {what, GetLastError()}; }

// ---- code pages -----------------------------------------------------------------
// The narrow code page: 65001 (UTF-8) unless the locale's charset is GBK or GB18030,
// then 936 (tests may force either through platform/test_hooks.h).
#ifndef CP_UTF8   // <windows.h> has it as a macro of the same value
constexpr unsigned CP_UTF8 = 65001;
#endif
constexpr unsigned CP_GBK = 936;
unsigned GetNarrowCodePage();
// Wide → narrow in the narrow code page. A character the code page cannot hold
// becomes '?', as WideCharToMultiByte's default character.
std::string WideToNarrow(const std::wstring& text);
// Narrow → wide; an invalid sequence becomes U+FFFD (UTF-8) or '?' (936).
std::wstring NarrowToWide(const std::string& text);
// Plain UTF-8 conversions, for file names and file contents.
std::string WideToUtf8(const std::wstring& text);
std::wstring Utf8ToWide(const std::string& text);
// Appends one character as UTF-8; a surrogate or a value past U+10FFFF becomes U+FFFD.
void AppendUtf8(std::string& out, uint32_t c);
// Length in UTF-16 units, which is what the program's 260-unit buffers count.
size_t Utf16Length(const std::wstring& text);
// How many of text's wide characters fit in `maxUnits` UTF-16 units, a character
// that needs two units (a surrogate pair) going whole or not at all.
size_t Utf16Prefix(const std::wstring& text, size_t maxUnits);

// ---- files ----------------------------------------------------------------------
bool PathFileExistsW(const std::wstring& path);
bool IsDirectoryW(const std::wstring& path);
// The size of a regular file (symbolic links followed); -1 when the path is missing or
// names anything else (a folder, a FIFO, a device).
long long RegularFileSize(const std::wstring& path);
// The size and last-write time (in nanoseconds, on the system's own scale) of a
// regular file; false for a missing file or a folder. Two reads of an unchanged file
// give the same pair.
bool RegularFileStamp(const std::wstring& path, long long* size, long long* writeTimeNs);
bool DeleteFileW(const std::wstring& path);                    // sets the last error
// Copies a file's bytes. A symbolic link at `to` is replaced by the copy (or, with
// `failIfExists`, counts as an existing file): the copy never writes through a link.
bool CopyFileW(const std::wstring& from, const std::wstring& to, bool failIfExists);
bool CreateDirectoryW(const std::wstring& path);               // ERROR_ALREADY_EXISTS: EEXIST
// Whole-file read and write; false (with the last error) on failure. The read takes
// regular files only and never blocks: a directory fails with EISDIR, a FIFO, device
// or socket with EINVAL, a file of more than `limit` bytes with EFBIG.
bool ReadWholeFile(const std::wstring& path, std::string* bytes, size_t limit = SIZE_MAX);
bool WriteWholeFile(const std::wstring& path, const std::string& bytes);
// Rewrites a file so that a failure leaves its old content whole: the bytes go to a
// hidden temporary file in the same folder, which then takes the file's place (its
// permissions kept; a symbolic link stays a link to the rewritten file). A file that
// cannot be opened for writing (read-only, folder gone) fails untouched, as does a
// file that is no regular file. A missing file is created. A file with other hard
// links, of another owner, or in a folder that refuses new files is rewritten in
// place. False with the system error kept as the last error.
bool ReplaceFileContents(const std::wstring& path, const std::string& bytes);

// ---- processes ------------------------------------------------------------------
// Splits a command line as the Windows C runtime does (quotes, backslashes).
std::vector<std::wstring> SplitCommandLine(const std::wstring& commandLine);
// Starts a program from one command line as CreateProcess does with no application
// name: a quoted first token is the program; an unquoted one with spaces is tried at
// each space in turn. Started detached, never waited for. False with errno kept as
// the last error when it cannot be started.
bool CreateProcessW(const std::wstring& commandLine);

// A program started like CreateProcessW whose end can be watched without waiting for
// it: whether it has ended, its exit status, and the last lines it wrote to its
// standard output and error (which go nowhere for CreateProcessW). Watching never
// blocks; a program still running when the watch is closed runs on.
using WatchedProcess = intptr_t;
// 0 when the program cannot be started, with the last error kept.
WatchedProcess StartWatchedProcess(const std::wstring& commandLine);
// True once the program has ended; *exitStatus is then its exit code, or 128 + N
// when signal N ended it.
bool HasProcessEnded(WatchedProcess process, int* exitStatus);
// Up to `maxBytes` of the end of what it has written so far, cut at a line start.
std::string ProcessOutputTail(WatchedProcess process, size_t maxBytes = 4096);
void CloseWatchedProcess(WatchedProcess process);

// ---- current user's registry (read only) ----------------------------------------
// Read from a file in the .reg export format; see README for its place. Keys are
// relative to HKEY_CURRENT_USER, with backslashes.
std::wstring RegistryFilePath();
bool RegKeyExists(const std::wstring& subkey);
bool RegValueExists(const std::wstring& subkey, const std::wstring& name);
// A string value (REG_SZ); false when the key or value is absent or not a string.
bool RegQueryString(const std::wstring& subkey, const std::wstring& name, std::wstring* value);

// ---- named mutex ----------------------------------------------------------------
// A per-user lock that dies with the process. alreadyExists is set when another
// live process holds it. Returns a handle (0 on failure).
intptr_t CreateNamedMutex(const std::wstring& name, bool* alreadyExists);
void ReleaseNamedMutex(intptr_t handle);

// ---- message-only windows -------------------------------------------------------
// A process holds a message-only window of a class for as long as it runs (an
// abstract Unix socket named after the class and the user).
bool FindMessageWindow(const std::wstring& className);
intptr_t CreateMessageWindow(const std::wstring& className);   // 0 when taken
void DestroyMessageWindow(intptr_t handle);

// ---- folders --------------------------------------------------------------------
std::wstring GetModuleFileNameW();          // /proc/self/exe
std::wstring LocalAppDataFolder();          // $XDG_DATA_HOME or ~/.local/share
// The program's folder in the user's config home: $XDG_CONFIG_HOME/corvid-theme-maker
// (~/.config/corvid-theme-maker when unset or relative).
std::wstring ProgramConfigFolder();
// Whether this process may create files in the folder.
bool IsFolderWritable(const std::wstring& path);

// ---- INI profiles ---------------------------------------------------------------
std::wstring GetPrivateProfileStringW(const std::wstring& section, const std::wstring& key,
                                      const std::wstring& defaultValue, const std::wstring& file);
bool WritePrivateProfileStringW(const std::wstring& section, const std::wstring& key,
                                const std::wstring& value, const std::wstring& file);

// ---- resources ------------------------------------------------------------------
// The bytes of a resource compiled into the program (type "CAB", id 128); empty
// when there is none.
std::string LoadResourceBytes(const std::wstring& type, int id);

// ---- cabinets -------------------------------------------------------------------
// SetupIterateCabinet's shape: for each file in the cabinet the callback is asked for
// the target path (empty skips the file); the file is then extracted there.
// False with the last error set when the cabinet cannot be read or a file not written.
struct CabinetFile {
  std::wstring name;        // name inside the cabinet
  uint32_t size = 0;
};
bool IterateCabinet(const std::wstring& cabinetPath,
                    const std::function<std::wstring(const CabinetFile&)>& targetFor);
