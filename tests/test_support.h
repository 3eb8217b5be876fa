// Helpers shared by the suites: temporary folders, file contents, text conversions and
// waiting on outside processes. Both builds' suites use them: tests/support/posix.cpp
// and tests/support/win32.cpp hold what the system does differently, common.cpp the rest.
// Paths here are UTF-8, with the system's separator.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/seam.h"
#include "platform/win.h"

// A fresh folder under the system's temporary folder, removed with its contents when
// the object goes out of scope.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::wstring wpath() const;
  std::string file(const std::string& name) const { return path_ + kSeparator + name; }
#ifdef _WIN32
  static constexpr const char* kSeparator = "\\";
#else
  static constexpr const char* kSeparator = "/";
#endif

 private:
  std::string path_;
};

// A program's file name as the system has it: "" on Linux, ".exe" on Windows (where a
// command line may leave it out).
#ifdef _WIN32
inline constexpr const char* kProgramSuffix = ".exe";
#else
inline constexpr const char* kProgramSuffix = "";
#endif

// A UTF-8 path as std::filesystem takes it on both systems.
inline std::filesystem::path FsPath(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// The system's error code for a file that is there already (EEXIST, ERROR_FILE_EXISTS).
unsigned long FileExistsError();
// The system's error code for a path that goes on below a plain file, as if it were a
// folder (ENOTDIR; on Windows the path is not found).
unsigned long NotAFolderError();

// The system's error code for a file that is not there (ENOENT, ERROR_FILE_NOT_FOUND),
// and the system's own text for an error code (strerror; FormatMessageW with its line
// end cut), for comparing the messages that carry them.
unsigned long FileMissingError();
std::wstring SystemErrorText(unsigned long code);

std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);
// A PNG file of one opaque colour (0xRRGGBB), written without any image library.
std::string PngBytes(int width, int height, uint32_t rgb = 0x0A141E);
// Standard base64, with padding.
std::string Base64(const std::string& bytes);

// The names of the entries of a folder (UTF-8); none when it cannot be read.
std::set<std::string> FilesIn(const std::string& folder);

// Creates one folder; false when it cannot (it exists, its parent is missing).
bool MakeFolder(const std::string& path);
// Removes an empty folder; renames a file or folder. False when the system refuses.
bool RemoveFolder(const std::string& path);
bool RenamePath(const std::string& from, const std::string& to);
// Puts the program `from` at `to` so that it runs from there (Linux: a symbolic link,
// Windows: a copy); false when it cannot.
bool PlaceProgram(const std::string& from, const std::string& to);

// Sets or removes a variable of this process's environment, which the programs it
// starts inherit.
void SetEnv(const std::string& name, const std::string& value);
void UnsetEnv(const std::string& name);

// The current user's registry as the program reads it, written by a test: Linux a
// registry file the program is pointed at, Windows HKEY_CURRENT_USER (and
// HKEY_LOCAL_MACHINE) itself. Write takes the text of a .reg export ("[hive\\key]"
// lines, "name"="text" and "name"=dword:N values) and replaces whatever this object
// wrote before; Remove leaves none of its keys (Linux: no file at all). The keys go
// with the object.
class TestRegistry {
 public:
  TestRegistry();
  ~TestRegistry();
  TestRegistry(const TestRegistry&) = delete;
  TestRegistry& operator=(const TestRegistry&) = delete;
  void Write(const std::string& regText);
  void Remove();

 private:
  TempDir dir_;
  std::vector<std::string> keys_;
};

// Points one of the user's folders at `path` while the object lives; the folder is
// made (the shell names no folder that is missing). The local data folder is
// XDG_DATA_HOME on Linux, the shell's "Local AppData" folder on Windows; the config
// folder XDG_CONFIG_HOME on Linux, the shell's "AppData" (roaming) folder on Windows.
enum class UserFolder { LocalData, Config };
class ScopedUserFolder {
 public:
  ScopedUserFolder(UserFolder which, const std::string& path);
  ~ScopedUserFolder();
  ScopedUserFolder(const ScopedUserFolder&) = delete;
  ScopedUserFolder& operator=(const ScopedUserFolder&) = delete;

 private:
  UserFolder which_;
  bool had_ = false;
  std::string saved_;
  unsigned long savedType_ = 0;
};

// The stand-in browser (tests/fake_browser.cpp, built beside the suite) as a browser
// that records how it was started: while the object lives, each run appends its
// arguments, one a line, to `log` (the file appears whole). program() is the path to
// name as the browser.
class RecordingBrowser {
 public:
  explicit RecordingBrowser(std::string log);
  ~RecordingBrowser();
  RecordingBrowser(const RecordingBrowser&) = delete;
  RecordingBrowser& operator=(const RecordingBrowser&) = delete;
  std::wstring program() const;
  const std::string& log() const { return log_; }

 private:
  std::string log_;
};

// Counts the times one file of a folder (manifest.json unless named) is written, from
// the moment the counter is made: a new file moved into its place, or the file written
// in place and closed. (Opening the file and closing it without writing is no write.)
// Linux: inotify. Windows: the save's own steps as the file layer reports them to
// tests (SetFileFlushTraceForTests), since the system's change notifications reach a
// process asynchronously; no other trace may be set while a counter lives.
class SaveCounter {
 public:
  explicit SaveCounter(const std::string& folder, std::string name = "manifest.json");
  ~SaveCounter();
  SaveCounter(const SaveCounter&) = delete;
  SaveCounter& operator=(const SaveCounter&) = delete;

  // Writes since the last call.
  int Take();

 private:
  struct Watch;
  Watch* watch_;
};

// UTF-8 ↔ wide through Qt, so that the program's own conversions are never their own
// yardstick.
std::wstring W(const std::string& utf8);
std::string U(const std::wstring& wide);

// Waits, polling, for an outside process to make `done` true; false once `seconds`
// have passed and it still is not.
bool WaitFor(const std::function<bool()>& done, int seconds = 20);

// Checks that `r` is the tool's OK/Cancel question with this text and owner.
void ExpectQuestion(const ModalRequest& r, const std::wstring& text, HWND owner);

// What a page asks when the file of a bound image is gone.
inline const std::wstring kMissingImageQuestion = L"未找到对应图片。您可以重新指定一张图片。";
