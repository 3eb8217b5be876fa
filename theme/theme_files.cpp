#include "theme/theme_files.h"

#include "platform/fileops.h"
#include "platform/paths.h"
#include "platform/system.h"
#include "theme/document_events.h"
#include "theme/globals.h"

bool FitsPathBuffer(const std::wstring& text, size_t size) {
  return Utf16Length(text) + 1 <= size;
}

CopyResult CopyImageIntoTheme(const std::wstring& folder, const std::wstring& source,
                              const std::wstring& name) {
  CopyResult result;
  const std::wstring target = JoinPath(folder, name);
  if (!FitsPathBuffer(target)) {
    result.message = kImagePathTooLongMessage;
    return result;
  }
  // The picked file already is the theme's file: nothing to copy.
  if (PathFileExistsW(target) && target == source) return result;
  NotifyDocumentObservers({DocumentEventKind::kFileChanging, target});
  const bool copied = CopyFileW(source, target, false);
  // The copy's own error, before the observers may leave another.
  if (!copied) result.failure = LastSystemFailure(kCopyFailedCall);
  NotifyDocumentObservers({DocumentEventKind::kFileChanged, target});
  return result;
}

void DeleteThemeFile(const std::wstring& suffix) {
  const std::wstring path = ThemeFolder + suffix;
  NotifyDocumentObservers({DocumentEventKind::kFileChanging, path});
  DeleteFileW(path);
  NotifyDocumentObservers({DocumentEventKind::kFileChanged, path});
}

bool ImagePathStaysInside(const std::string& path) {
  if (path.empty() || path[0] == '/' || path[0] == '\\') return false;
  // A drive ("C:") on every system: the theme is made for the browser on Windows too.
  if (path.size() >= 2 && path[1] == ':' && ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')))
    return false;
  size_t start = 0;
  for (;;) {
    const size_t end = path.find_first_of("/\\", start);
    if (path.compare(start, end == std::string::npos ? std::string::npos : end - start, "..") == 0) return false;
    if (end == std::string::npos) return true;
    start = end + 1;
  }
}

bool BrowserTakesAnyImageFormat(const std::string& key) {
  return key == "theme_ntp_background" || key == "theme_ntp_attribution";
}
