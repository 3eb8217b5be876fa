// The open theme's document: loading manifest.json into ThemeDocument, writing it
// back after every change, and the text conversions between control text (wide) and
// the document's narrow text.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

// Messages (caption kToolCaption, OK only, no owner): those of a load are returned by
// LoadDocument and shown by its caller.
inline constexpr const wchar_t* kManifestMissingMessage = L"此文件夹下未找到皮肤描述文件。请重新选择。";
inline constexpr const wchar_t* kManifestFormatMessage =
    L"皮肤描述文件(manifest.json)格式错误，无法打开此皮肤。";
inline constexpr const wchar_t* kSaveFailedMessage = L"保存皮肤失败。请重试。";

// The largest manifest.json that LoadDocument reads: 16 MiB.
inline constexpr size_t kManifestSizeLimit = size_t{16} << 20;

// The manifest file of a theme folder: folder + "/manifest.json".
std::wstring ManifestPath(const std::wstring& folder);

// What a load did: whether ThemeDocument now holds the folder's manifest, and the
// message the caller is to show when it does not (nullptr: none, as when memory ran
// out). theme/ shows nothing itself.
struct LoadResult {
  bool loaded = false;
  const wchar_t* message = nullptr;
  explicit operator bool() const { return loaded; }
};

// Asked during a load whose manifest does not load while an interrupted in-place save
// left a backup (theme/manifest_backup.h, kRestoreBackupQuestion): true writes the
// backup's bytes back and loads them. The caller asks the user; no question: the
// backup is left alone.
using RestoreBackupQuestion = std::function<bool()>;

// Replaces ThemeDocument with the parsed manifest.json of `folder` (read up to its
// first NUL byte). Not loaded, with kManifestMissingMessage, when the file is missing
// or unreadable or no regular file (a FIFO, a device, a folder: never waited on), or
// with kManifestFormatMessage when it is no JSON text whose root is an object (a
// byte-order mark, an empty file and a file over kManifestSizeLimit included);
// ThemeDocument is then left as it was. The wizard's load, which asks and shows,
// is app/open_theme.h's OpenThemeDocument.
LoadResult LoadDocument(const std::wstring& folder, const RestoreBackupQuestion& restoreBackup = {});

// Writes ThemeDocument to manifest.json in ThemeFolder (setting theme.nimbotheme.version
// to 1 first) and tells the document's observers (theme/document_events.h): kSaved
// after a write, kSaveFailed when the file could not be written or there was no memory
// for its text (the manifest on disk is then left as it was, and false is returned;
// the observers tell the user). Returns false, telling no one, while no theme folder is
// set. (Nothing calls it while a page is being created: the pages' fill guard,
// pages/framework.h, stores nothing, and the one store of a page's creation stays in
// memory until the next save.)
bool SaveDocument();

// Writes `bytes` as manifest.json in ThemeFolder and tells the observers, as SaveDocument
// does; ThemeDocument is not looked at (undo puts a manifest's own bytes back with it).
bool WriteManifest(const std::string& bytes);

// Wide → narrow (narrow code page) into a caller's buffer of `size` bytes, NUL
// terminated; false, buffer untouched, when the narrow form and its terminator need
// more than `size` bytes.
bool ToNarrowPath(const std::wstring& text, char* buffer, size_t size);
// Wide → narrow string; false and an empty `out` when the narrow form with a
// terminator needs more than `limit` bytes.
bool ToNarrowString(const std::wstring& text, std::string* out, size_t limit);
// Narrow (narrow code page) → wide.
std::wstring ToWideString(const std::string& text);

// True when the top-level `name` and `version` of ThemeDocument both read as
// non-empty text. A string reads as itself, a number as its JSON text (1 → "1",
// 1.5 → "1.5"); a missing member, null, a boolean, an array or an object reads as
// empty.
bool HasNameAndVersion();
