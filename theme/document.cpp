#include "theme/document.h"

#include <cerrno>
#include <cstring>
#include <new>

#include "platform/safe_save.h"
#include "platform/paths.h"
#include "platform/system.h"
#include "theme/document_events.h"
#include "theme/globals.h"
#include "theme/manifest_backup.h"
#include "theme/manifest_scan.h"
#include "theme/manifest_text.h"
#include "theme/operations.h"
#include "theme/test_hooks.h"

std::wstring ManifestPath(const std::wstring& folder) { return JoinPath(folder, L"manifest.json"); }

namespace {

bool SaveOutOfMemory = false;   // SetSaveOutOfMemoryForTests

bool ParseObject(const std::string& bytes, Json::Value* parsed) {
  return ParseManifest(bytes, parsed) && parsed->isObject();
}

// The manifest did not load: offers the backup an interrupted in-place save left, and
// when the caller's question says so writes it back. True with the backup's document
// in `parsed`.
bool RestoreFromBackup(const std::wstring& manifest, const std::wstring& backup,
                       const RestoreBackupQuestion& restoreBackup, Json::Value* parsed) {
  std::string bytes;
  if (!ReadWholeFile(backup, &bytes, kManifestSizeLimit) || !ParseObject(bytes, parsed)) return false;
  if (!restoreBackup || !restoreBackup()) return false;
  if (!ReplaceFileContents(manifest, bytes)) return false;
  DeleteFileW(backup);
  return true;
}

}  // namespace

LoadResult LoadDocument(const std::wstring& folder, const RestoreBackupQuestion& restoreBackup) {
  LoadResult result;
  try {
    const std::wstring manifest = ManifestPath(folder);
    RemoveStrayTemporaryFiles(manifest);
    std::string bytes;
    const bool read = ReadWholeFile(manifest, &bytes, kManifestSizeLimit);
    if (!read && GetLastError() == kErrorFileTooLarge) {
      result.message = kManifestFormatMessage;
      return result;
    }
    // Parsed aside and swapped in whole, so a refused file leaves the open document
    // as it was. A root that is no object is refused like malformed text: every
    // operation on the document expects members.
    Json::Value parsed;
    const bool loaded = read && ParseObject(bytes, &parsed);
    const std::wstring backup = InPlaceBackupPath(manifest);
    const bool backedUp = PathFileExistsW(backup);
    if (loaded && backedUp) DeleteFileW(backup);   // that save did finish
    if (!loaded &&
        !(read && backedUp && RestoreFromBackup(manifest, backup, restoreBackup, &parsed))) {
      result.message = read ? kManifestFormatMessage : kManifestMissingMessage;
      return result;
    }
    ThemeDocument.swap(parsed);
    result.loaded = true;
    return result;
  } catch (const std::bad_alloc&) {
    return LoadResult();
  }
}

bool SaveDocument() {
  // No theme open: there is no folder to write into (and never the root folder).
  if (ThemeFolder.empty()) return false;
  SetInteger("nimbotheme", "version", 1);
  // Members added behind a comment that ended an object must not take it over.
  SettleEndComments(&ThemeDocument);
  std::string bytes;
  try {
    if (SaveOutOfMemory) throw std::bad_alloc();
    bytes = FormatManifest(ThemeDocument);
  } catch (const std::bad_alloc&) {
    // Failed like any other save: the observers tell the user and keep the change.
    NotifyDocumentObservers({DocumentEventKind::kSaveFailed, {}});
    return false;
  }
  return WriteManifest(bytes);
}

bool WriteManifest(const std::string& bytes) {
  if (ThemeFolder.empty()) return false;
  if (!ReplaceFileContents(ManifestPath(ThemeFolder), bytes)) {
    NotifyDocumentObservers({DocumentEventKind::kSaveFailed, {}});
    return false;
  }
  NotifyDocumentObservers({DocumentEventKind::kSaved, {}, bytes});
  return true;
}

bool ToNarrowPath(const std::wstring& text, char* buffer, size_t size) {
  const std::string narrow = WideToNarrow(text);
  if (narrow.size() + 1 > size) return false;
  std::memcpy(buffer, narrow.c_str(), narrow.size() + 1);
  return true;
}

bool ToNarrowString(const std::wstring& text, std::string* out, size_t limit) {
  std::string narrow = WideToNarrow(text);
  if (narrow.size() + 1 > limit) {
    out->clear();
    return false;
  }
  *out = std::move(narrow);
  return true;
}

std::wstring ToWideString(const std::string& text) { return NarrowToWide(text); }

void SetSaveOutOfMemoryForTests(bool failing) { SaveOutOfMemory = failing; }
