/*
 * Loads a theme folder into the document, asking whether to restore a backup when the load offers
 * one and showing any load message.
 */
#include "app/open_theme.h"

#include "platform/win.h"
#include "theme/document.h"
#include "theme/globals.h"
#include "theme/manifest_backup.h"

bool OpenThemeDocument(const std::wstring& folder) {
  const LoadResult result = LoadDocument(folder, [] {
    return MessageBoxW(nullptr, kRestoreBackupQuestion, kToolCaption, MB_OKCANCEL) == IDOK;
  });
  if (result.message) MessageBoxW(nullptr, result.message, kToolCaption, MB_OK);
  return result.loaded;
}
