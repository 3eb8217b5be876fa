#include "theme/document.h"

#include <cerrno>
#include <cstring>
#include <new>

#include "platform/system.h"
#include "platform/win.h"
#include "theme/document_events.h"
#include "theme/globals.h"
#include "theme/manifest_text.h"
#include "theme/operations.h"

std::wstring ManifestPath(const std::wstring& folder) { return folder + L"/manifest.json"; }

bool LoadDocument(const std::wstring& folder) {
  try {
    std::string bytes;
    if (!ReadWholeFile(ManifestPath(folder), &bytes, kManifestSizeLimit)) {
      const bool tooLarge = GetLastError() == EFBIG;
      MessageBoxW(nullptr, tooLarge ? kManifestFormatMessage : kManifestMissingMessage, kToolCaption, MB_OK);
      return false;
    }
    // Parsed aside and swapped in whole, so a refused file leaves the open document
    // as it was. A root that is no object is refused like malformed text: every
    // operation on the document expects members.
    Json::Value parsed;
    if (!ParseManifest(bytes, &parsed) || !parsed.isObject()) {
      MessageBoxW(nullptr, kManifestFormatMessage, kToolCaption, MB_OK);
      return false;
    }
    ThemeDocument.swap(parsed);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool SaveDocument() {
  if (PageCreating) return true;
  // No theme open: there is no folder to write into (and never the root folder).
  if (ThemeFolder.empty()) return false;
  SetInteger("nimbotheme", "version", 1);
  std::string bytes;
  try {
    bytes = FormatManifest(ThemeDocument);
  } catch (const std::bad_alloc&) {
    MessageBoxW(nullptr, kSaveFailedMessage, kToolCaption, MB_OK);
    return false;
  }
  if (!ReplaceFileContents(ManifestPath(ThemeFolder), bytes)) {
    NotifyDocumentObservers({DocumentEventKind::kSaveFailed, {}});
    return false;
  }
  NotifyDocumentObservers({DocumentEventKind::kSaved, {}});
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
