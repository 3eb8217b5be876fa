/*
 * Writes kept history files on one background thread and turns bytes into base64 text and back.
 * Queue replaces any write still pending with the new one and starts the thread when none runs.
 * The thread takes the pending write, joins its parts and performs it outside the lock, then rests
 * for kWriteInterval unless told to stop. Finish sets stop_ and joins, and a write still pending
 * is performed before the thread returns. The writer is a function-local static, so its destructor
 * finishes it at process end.
 */
#include "theme/history_file.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "platform/paths.h"
#include "platform/safe_save.h"
#include "platform/system.h"

namespace {

// Makes `folder` and the folders above it that are missing.
bool MakeFolders(const std::wstring& folder) {
  if (folder.empty() || PathFileExistsW(folder)) return true;
  const std::wstring parent = ParentFolder(folder);
  // Climbs to the parents first; the check parent != folder stops the recursion at a root, whose
  // parent is itself.
  if (!parent.empty() && parent != folder && !MakeFolders(parent)) return false;
  // A folder that exists after a failed create still counts as made.
  return CreateDirectoryW(folder) || PathFileExistsW(folder);
}

void Perform(const KeptHistoryWrite& write) {
  if (write.remove) {
    if (PathFileExistsW(write.file)) DeleteFileW(write.file);
    return;
  }
  size_t size = 0;
  // Sums the part sizes first so the joined bytes are allocated once.
  for (const auto& part : write.parts) size += part->size();
  std::string bytes;
  bytes.reserve(size);
  for (const auto& part : write.parts) bytes += *part;
  // When the folders cannot be made, the write is dropped without a word.
  if (MakeFolders(ParentFolder(write.file))) ReplaceFileContents(write.file, bytes);
}

// While changes keep coming, at most one write in this time: the disk's flushes then
// seldom meet those of the manifest's own saves. The end of the history does not wait.
constexpr auto kWriteInterval = std::chrono::milliseconds(2000);

// One writer thread at a time; it lives from the first write to FinishKeptHistoryWrites
// (or the end of the process).
class Writer {
 public:
  ~Writer() { Finish(); }

  void Queue(KeptHistoryWrite write) {
    std::unique_lock<std::mutex> lock(mutex_);
    pending_ = std::move(write);
    // After Finish the thread is joined and no longer joinable, so a later Queue resets stop_ and
    // starts a new thread.
    if (!thread_.joinable()) {
      stop_ = false;
      thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_all();
  }

  void Finish() {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      if (!thread_.joinable()) return;
      stop_ = true;
      wake_.notify_all();
    }
    thread_.join();
  }

 private:
  void Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return pending_ || stop_; });
      // pending_ is tested before stop_, so a stop that arrives while a write waits still performs
      // that write first.
      if (!pending_) return;   // stopped with nothing left to write
      KeptHistoryWrite write = std::move(*pending_);
      pending_.reset();
      // The lock is released during the disk work so that Queue never waits on it.
      lock.unlock();
      Perform(write);
      lock.lock();
      // Only stop_ ends this rest early; writes queued meanwhile wait for it to end, and each one
      // replaces the last.
      wake_.wait_for(lock, kWriteInterval, [this] { return stop_; });
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<KeptHistoryWrite> pending_;
  bool stop_ = false;
  std::thread thread_;
};

Writer& TheWriter() {
  static Writer writer;
  return writer;
}

constexpr char kBase64Letters[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

std::wstring KeptHistoryFolder() { return JoinPath(ParentFolder(InPlaceBackupFolder()), L"history"); }

void QueueKeptHistoryWrite(KeptHistoryWrite write) { TheWriter().Queue(std::move(write)); }

void FinishKeptHistoryWrites() { TheWriter().Finish(); }

std::string EncodeBase64Text(const std::string& bytes) {
  std::string out;
  // Four letters per started group of three bytes: 5 bytes reserve (7 / 3) * 4 = 8.
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                       (static_cast<unsigned char>(bytes[i + 1]) << 8) | static_cast<unsigned char>(bytes[i + 2]);
    out += kBase64Letters[(v >> 18) & 63];
    out += kBase64Letters[(v >> 12) & 63];
    out += kBase64Letters[(v >> 6) & 63];
    out += kBase64Letters[v & 63];
  }
  // One leftover byte gives two letters and "==", two leftover bytes give three letters and "=".
  if (i < bytes.size()) {
    const bool two = i + 1 < bytes.size();
    const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                       (two ? static_cast<unsigned char>(bytes[i + 1]) << 8 : 0);
    out += kBase64Letters[(v >> 18) & 63];
    out += kBase64Letters[(v >> 12) & 63];
    out += two ? kBase64Letters[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

bool DecodeBase64Text(const std::string& text, std::string* bytes) {
  if (text.size() % 4 != 0) return false;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    int v[4];
    int padding = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = text[i + k];
      // '=' is taken only in the third or fourth place of the last group.
      if (c == '=' && i + 4 == text.size() && k >= 2) {
        v[k] = 0;
        ++padding;
        continue;
      }
      // A letter after a '=' in the same group, as in "ab=c", is refused.
      if (padding) return false;   // a letter after '='
      v[k] = Base64Value(c);
      if (v[k] < 0) return false;
    }
    // Padded places count as zero, and the padding count decides how many of the three bytes are
    // kept.
    const unsigned n = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
    out += static_cast<char>((n >> 16) & 255);
    if (padding < 2) out += static_cast<char>((n >> 8) & 255);
    if (padding < 1) out += static_cast<char>(n & 255);
  }
  *bytes = std::move(out);
  return true;
}
