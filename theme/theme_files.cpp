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
