// Who hears about changes to the open theme: the main window's save indicator, and
// any other view of the theme. The document side only announces; it never knows who
// listens.
#pragma once

#include <functional>
#include <string>
#include <string_view>

enum class DocumentEventKind {
  kSaved,        // ThemeDocument was written to manifest.json
  kSaveFailed,   // a write of ThemeDocument failed; the manifest on disk is as it was
  kFileChanging, // a file in the theme folder is about to be written or removed (`path`)
  kFileChanged,  // ... and now has been (or the attempt failed: look at the file)
};

struct DocumentEvent {
  DocumentEventKind kind;
  std::wstring path;   // kFileChanging/kFileChanged: the file's full path; empty otherwise
  std::string_view bytes = {};   // kSaved: what manifest.json holds now (only while it is told)
};

using DocumentObserver = std::function<void(const DocumentEvent&)>;

// Adds an observer and returns its handle (never 0). Observers hear events in the
// order they were added.
int AddDocumentObserver(DocumentObserver observer);
// Removes an observer; an unknown handle (0 included) is ignored. An observer may
// remove itself, or another, while it is being told.
void RemoveDocumentObserver(int handle);
// Tells every observer.
void NotifyDocumentObservers(const DocumentEvent& event);
