// The suites' helpers on Windows: paths go to the system as UTF-16 through
// std::filesystem, whose paths are wide there.
#include "tests/test_support.h"

#include <process.h>
#include <stdlib.h>

#include <codecvt>
#include <filesystem>
#include <fstream>
#include <locale>
#include <sstream>

#include "platform/test_hooks.h"
#include "tests/windows/win32_support.h"

namespace fs = std::filesystem;

namespace {

// UTF-8 ↔ UTF-16 through the standard library, so that the program's own conversions
// are never their own yardstick.
std::wstring_convert<std::codecvt_utf8_utf16<wchar_t>>& Converter() {
  // Built once on first use and shared by W and U below. Since it is built without error strings,
  // from_bytes and to_bytes throw std::range_error on input that is not valid UTF-8 or UTF-16.
  static std::wstring_convert<std::codecvt_utf8_utf16<wchar_t>> converter;
  return converter;
}

}  // namespace

// Each TempDir makes a new folder named from the process id and a counter shared by every TempDir
// in the process. For example, with pid 4242 the first one tries corvid-test-4242-1 under the
// system's temp folder. A name that already exists, or any other failure, makes create_directory
// return false, so the loop moves on to the next number.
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
    // If creation keeps failing, this gives up and leaves path_ empty. The counter is shared, so
    // once it has passed 100000 every later TempDir makes only one attempt.
    if (counter > 100000) return;
  }
}

TempDir::~TempDir() {
  // An empty path_ means the constructor made no folder, so there is nothing to remove.
  if (path_.empty()) return;
  std::error_code ec;
  // Read-only files would stop the removal. (A step the iterator cannot take, into a
  // path too long for the system, ends the walk rather than throwing.)
  for (fs::recursive_directory_iterator it(W(path_), ec), end; !ec && it != end; it.increment(ec))
    fs::permissions(it->path(), fs::perms::owner_write, fs::perm_options::add, ec);
  // Uses the error_code overload, so a failed removal leaves the folder in place without throwing.
  fs::remove_all(W(path_), ec);
}

std::wstring TempDir::wpath() const { return W(path_); }

// Opens through a wide fs::path so that UTF-8 names with non-ASCII characters reach the system
// intact. A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(fs::path(W(path)), std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Any existing content is replaced. Failure to open is not reported.
void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(fs::path(W(path)), std::ios::binary | std::ios::trunc);
  out << bytes;
}

// False when the folder already exists or its parent is missing, because create_directory makes
// one level only.
bool MakeFolder(const std::string& path) {
  std::error_code ec;
  return fs::create_directory(fs::path(W(path)), ec);
}

// The is_directory check keeps this from deleting a plain file. fs::remove fails on a folder that
// still has entries, so only empty folders go.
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

// Fixed Windows error numbers that the suites compare against the errors the program reports.
unsigned long FileExistsError() { return 80; }   // ERROR_FILE_EXISTS
unsigned long FileMissingError() { return 2; }   // ERROR_FILE_NOT_FOUND
std::wstring SystemErrorText(unsigned long code) { return SystemMessage(code); }
unsigned long NotAFolderError() { return 3; }   // ERROR_PATH_NOT_FOUND

// With the default copy options, copy_file fails when the target already exists, so this returns
// false rather than overwriting.
bool PlaceProgram(const std::string& from, const std::string& to) {
  std::error_code ec;
  return fs::copy_file(fs::path(W(from)), fs::path(W(to)), ec);
}

void SetEnv(const std::string& name, const std::string& value) { _putenv_s(name.c_str(), value.c_str()); }

// An empty value removes the variable.
void UnsetEnv(const std::string& name) { _putenv_s(name.c_str(), ""); }

// ---- the registry -------------------------------------------------------------------

namespace {

// Registry value types handed to WriteRegistryValue.
constexpr unsigned long kString = 1;   // REG_SZ
constexpr unsigned long kDword = 4;    // REG_DWORD

// A quoted .reg string starting at `at` (the opening quote), its escapes undone;
// `at` ends past the closing quote.
std::string Quoted(const std::string& line, size_t* at) {
  std::string text;
  size_t i = *at + 1;
  for (; i < line.size() && line[i] != '"'; ++i) {
    if (line[i] == '\\' && i + 1 < line.size()) ++i;
    text.push_back(line[i]);
  }
  *at = i + 1;
  return text;
}

std::string StringBytes(const std::wstring& text) {
  // Keeps the terminating null, as REG_SZ data carries it. With a 2-byte wchar_t, L"ab" gives 6
  // bytes.
  return std::string(reinterpret_cast<const char*>(text.c_str()), (text.size() + 1) * sizeof(wchar_t));
}

}  // namespace

TestRegistry::TestRegistry() = default;

TestRegistry::~TestRegistry() { Remove(); }

// Remove runs first, so only the keys from the latest text exist afterwards. Lines other than
// [key] and "name"=value are ignored, including the header, @= defaults and hex values.
void TestRegistry::Write(const std::string& regText) {
  Remove();
  std::istringstream lines(regText);
  std::string line, key;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The size check makes "[]" an empty key name that is not taken.
    if (line.size() > 2 && line.front() == '[' && line.back() == ']') {
      key = line.substr(1, line.size() - 2);
      keys_.push_back(key);
      CreateRegistryKey(W(key));
    } else if (!line.empty() && line.front() == '"' && !key.empty()) {
      size_t at = 0;
      const std::string name = Quoted(line, &at);
      // For "pv"="1.2.3", Quoted gives pv with at at 4, line[4] is '=', and the value is "1.2.3"
      // with its quotes.
      if (at >= line.size() || line[at] != '=') continue;
      const std::string value = line.substr(at + 1);
      if (value.rfind("dword:", 0) == 0) {
        // Parsed as hex, so 0000001f gives 31. Text that is not hex makes std::stoul throw
        // std::invalid_argument out of Write. The four bytes are the number in memory order.
        const uint32_t number = static_cast<uint32_t>(std::stoul(value.substr(6), nullptr, 16));
        WriteRegistryValue(W(key), W(name), kDword, std::string(reinterpret_cast<const char*>(&number), 4));
      } else if (!value.empty() && value.front() == '"') {
        size_t start = 0;
        WriteRegistryValue(W(key), W(name), kString, StringBytes(W(Quoted(value, &start))));
      }
    }
  }
}

void TestRegistry::Remove() {
  // Each recorded key goes together with its subkeys. Clearing the list means the destructor's
  // Remove after an explicit one does nothing.
  for (const std::string& key : keys_) RemoveRegistryTree(W(key));
  keys_.clear();
}

// ---- the user's folders -------------------------------------------------------------

namespace {

const std::wstring kShellFolders =
    L"HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";

// Only LocalData maps to "Local AppData". Every other UserFolder maps to "AppData".
const wchar_t* ValueOf(UserFolder which) { return which == UserFolder::LocalData ? L"Local AppData" : L"AppData"; }

}  // namespace

// Creates the folder and any missing parents first, then saves the current value and its type
// before pointing the registry at the path. The destructor puts the saved value back.
ScopedUserFolder::ScopedUserFolder(UserFolder which, const std::string& path) : which_(which) {
  std::error_code ec;
  fs::create_directories(fs::path(W(path)), ec);
  had_ = ReadRegistryValue(kShellFolders, ValueOf(which), &savedType_, &saved_);
  WriteRegistryValue(kShellFolders, ValueOf(which), kString, StringBytes(W(path)));
}

ScopedUserFolder::~ScopedUserFolder() {
  // Restores the saved data with its saved type, or deletes the value if there was none before.
  if (had_) WriteRegistryValue(kShellFolders, ValueOf(which_), savedType_, saved_);
  else RemoveRegistryValue(kShellFolders, ValueOf(which_));
}

// ---- SaveCounter: the file layer's own steps -----------------------------------------

struct SaveCounter::Watch {
  std::string path;
  std::vector<std::string> trace;
};

// The file layer appends its steps to watch_->trace. The destructor sets the hook back to nullptr
// before deleting the Watch, so the hook is never left pointing at freed memory.
SaveCounter::SaveCounter(const std::string& folder, std::string name) : watch_(new Watch) {
  watch_->path = folder + TempDir::kSeparator + name;
  SetFileFlushTraceForTests(&watch_->trace);
}

SaveCounter::~SaveCounter() {
  SetFileFlushTraceForTests(nullptr);
  delete watch_;
}

// Counts only the steps that name this file: each "rename to <path>" or "flush in place <path>" is
// one save. For example, the trace {"rename to /d/f", "rename to /d/g"} with path /d/f gives 1.
// Clearing the trace means the next Take counts only later saves.
int SaveCounter::Take() {
  int saves = 0;
  for (const std::string& step : watch_->trace)
    if (step == "rename to " + watch_->path || step == "flush in place " + watch_->path) ++saves;
  watch_->trace.clear();
  return saves;
}
