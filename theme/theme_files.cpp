#include "theme/theme_files.h"

#include "platform/fileops.h"
#include "platform/paths.h"
#include "platform/system.h"
#include "platform/win.h"
#include "theme/document_events.h"
#include "theme/globals.h"

bool FitsPathBuffer(const std::wstring& text, size_t size) {
  return Utf16Length(text) + 1 <= size;
}

bool CopyImageIntoTheme(const std::wstring& folder, const std::wstring& source,
                        const std::wstring& name) {
  const std::wstring target = JoinPath(folder, name);
  if (!FitsPathBuffer(target)) {
    MessageBoxW(nullptr, L"图片在皮肤文件夹中的路径太长，无法复制。请使用较短的文件名。",
                kToolCaption, MB_OK);
    return true;
  }
  // The picked file already is the theme's file: nothing to copy.
  if (PathFileExistsW(target) && target == source) return true;
  NotifyDocumentObservers({DocumentEventKind::kFileChanging, target});
  const bool copied = CopyFileW(source, target, false);
  NotifyDocumentObservers({DocumentEventKind::kFileChanged, target});
  if (!copied) ReportSystemError(L"复制文件时遇到错误");
  return true;
}

void DeleteThemeFile(const std::wstring& suffix) {
  const std::wstring path = ThemeFolder + suffix;
  NotifyDocumentObservers({DocumentEventKind::kFileChanging, path});
  DeleteFileW(path);
  NotifyDocumentObservers({DocumentEventKind::kFileChanged, path});
}
