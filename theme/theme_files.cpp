/*
 * Copies chosen images into the theme folder, deletes generated files, and decides which folder
 * files a package holds and which images nothing names. Every file change is wrapped in a
 * kFileChanging and then a kFileChanged notice to the document observers, sent around the system
 * call whatever its outcome. FindUnusedImages builds on ThemePackageFiles, which filters the
 * ListFilesUnder list. Names from the manifest and names from the folder both pass through
 * MatchingForm before they are compared. ImagePathStaysInside only inspects the string and never
 * reads the disk.
 */
#include "theme/theme_files.h"

#include <algorithm>
#include <set>

#include "platform/fileops.h"
#include "platform/paths.h"
#include "platform/system.h"
#include "theme/document_events.h"
#include "theme/globals.h"

bool FitsPathBuffer(const std::wstring& text, size_t size) {
  // The +1 counts the terminator: with the default 260, a 259-unit path fits and a 260-unit one
  // does not.
  return Utf16Length(text) + 1 <= size;
}

CopyResult CopyImageIntoTheme(const std::wstring& folder, const std::wstring& source,
                              const std::wstring& name) {
  CopyResult result;
  const std::wstring target = JoinPath(folder, name);
  // The check comes before any notice, so a refused copy leaves the observers unaware of it.
  if (!FitsPathBuffer(target)) {
    result.message = kImagePathTooLongMessage;
    return result;
  }
  // The picked file already is the theme's file: nothing to copy.
  if (PathFileExistsW(target) && target == source) return result;
  NotifyDocumentObservers({DocumentEventKind::kFileChanging, target});
  // false means an existing target is replaced.
  const bool copied = CopyFileW(source, target, false);
  // The copy's own error, before the observers may leave another.
  if (!copied) result.failure = LastSystemFailure(kCopyFailedCall);
  NotifyDocumentObservers({DocumentEventKind::kFileChanged, target});
  return result;
}

void DeleteThemeFile(const std::wstring& suffix) {
  // The suffix is appended directly, so it carries its own leading separator.
  const std::wstring path = ThemeFolder + suffix;
  NotifyDocumentObservers({DocumentEventKind::kFileChanging, path});
  // The result is ignored; the closing notice is sent either way.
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
    // Each part between separators must not be exactly "..": "a/../b" fails, while "a/..b" and
    // "./a" pass. The last part is compared up to the end of the string.
    if (path.compare(start, end == std::string::npos ? std::string::npos : end - start, "..") == 0) return false;
    if (end == std::string::npos) return true;
    start = end + 1;
  }
}

bool BrowserTakesAnyImageFormat(const std::string& key) {
  return key == "theme_ntp_background" || key == "theme_ntp_attribution";
}

namespace {

// A file's name in the theme folder as names are matched: '/' between the parts,
// no empty or "." parts, ASCII letters in lower case.
std::wstring MatchingForm(const std::wstring& name) {
  std::wstring out, part;
  auto flush = [&] {
    // Empty and "." parts are dropped, so "./Images\\A.PNG" and "images//a.png" both become
    // "images/a.png"; ".." parts are kept.
    if (!part.empty() && part != L".") out += (out.empty() ? L"" : L"/") + part;
    part.clear();
  };
  for (wchar_t c : name) {
    if (c == L'/' || c == L'\\') {
      flush();
      continue;
    }
    // Only ASCII letters are lowered; every other character stays as it is.
    part += (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c;
  }
  flush();
  return out;
}

// The file names in a value: a string, or every string inside an object.
void CollectNames(const Json::Value& value, std::set<std::wstring>* names) {
  if (value.isString()) {
    names->insert(MatchingForm(NarrowToWide(value.asString())));
  } else if (value.isObject()) {
    // Nested objects are walked recursively; arrays and numbers add no names.
    for (const std::string& member : value.getMemberNames()) CollectNames(value[member], names);
  }
}

const Json::Value* Member(const Json::Value& object, const std::string& name) {
  // A non-object, or an absent member, gives nullptr rather than adding the member, so callers can
  // chain lookups on any manifest.
  return object.isObject() ? object.find(name.data(), name.data() + name.size()) : nullptr;
}

bool EndsWithCaseless(const std::wstring& text, const wchar_t* tail) {
  const std::wstring lower = MatchingForm(text);
  const std::wstring end = tail;
  // The tail must be given in lower case. The strict ">" means a bare ".png" with no name before
  // it is not an image.
  return lower.size() > end.size() && lower.compare(lower.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

bool IsImageFileName(const std::wstring& name) {
  for (const wchar_t* extension : {L".png", L".jpg", L".jpeg", L".gif", L".bmp", L".webp"})
    if (EndsWithCaseless(name, extension)) return true;
  return false;
}

bool IsLeftOutOfPackages(const std::wstring& relative) {
  // This exact name matches only at the top; "sub/Cached Theme.pak" is still packaged.
  if (relative == L"Cached Theme.pak") return true;
  size_t start = 0;
  for (;;) {
    // Tests the first character of each '/'-separated part: "a/.git/x" is left out, "a/b.c" is
    // not.
    if (start < relative.size() && relative[start] == L'.') return true;
    const size_t end = relative.find(L'/', start);
    if (end == std::wstring::npos) return false;
    start = end + 1;
  }
}

bool ThemePackageFiles(const std::wstring& folder, const std::vector<std::wstring>& excluded,
                       std::vector<std::wstring>* files, SystemFailure* failure) {
  std::vector<std::wstring> all;
  if (!ListFilesUnder(folder, &all)) {
    *failure = LastSystemFailure(kListThemeFilesFailedCall);
    return false;
  }
  // `files` is cleared only once listing succeeded, so a failure leaves it as it was.
  files->clear();
  for (const std::wstring& file : all) {
    if (IsLeftOutOfPackages(file)) continue;
    if (std::find(excluded.begin(), excluded.end(), file) != excluded.end()) continue;
    files->push_back(file);
  }
  return true;
}

bool FindUnusedImages(const Json::Value& manifest, const std::wstring& folder,
                      std::vector<std::wstring>* unused, SystemFailure* failure) {
  std::vector<std::wstring> files;
  // On failure, `failure` has already been set by ThemePackageFiles.
  if (!ThemePackageFiles(folder, {}, &files, failure)) return false;
  std::set<std::wstring> named;
  const Json::Value* theme = Member(manifest, "theme");
  const Json::Value* images = theme ? Member(*theme, "images") : nullptr;
  if (images) CollectNames(*images, &named);
  const Json::Value* icons = Member(manifest, "icons");
  if (icons) CollectNames(*icons, &named);
  unused->clear();
  for (const std::wstring& file : files)
    if (IsImageFileName(file) && !named.count(MatchingForm(file))) unused->push_back(file);
  return true;
}
