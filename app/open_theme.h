// Loading a theme for the wizard: the document's load (theme/document.h) with its
// question and its message shown to the user.
#pragma once

#include <string>

// Loads the manifest of `folder` into ThemeDocument (LoadDocument). While loading, a
// damaged manifest with a backup left by an interrupted save asks
// kRestoreBackupQuestion (caption kToolCaption, OK and Cancel, no owner; OK restores);
// a manifest that does not load is then told with the load's message (caption
// kToolCaption, OK only, no owner). True once loaded.
bool OpenThemeDocument(const std::wstring& folder);
