#include "app/save_failures.h"

#include "theme/document.h"
#include "theme/document_events.h"
#include "theme/globals.h"

namespace {

bool g_failing = false;   // the last save failed (and the user was told)

}  // namespace

void WatchSaveFailures() {
  g_failing = false;
  static const int observer = AddDocumentObserver([](const DocumentEvent& event) {
    if (event.kind == DocumentEventKind::kSaved) {
      g_failing = false;
    } else if (event.kind == DocumentEventKind::kSaveFailed && !g_failing) {
      // Set first: saves made while the message is open belong to the same run.
      g_failing = true;
      MessageBoxW(nullptr, kSaveFailedMessage, kToolCaption, MB_OK);
    }
  });
  (void)observer;
}

bool HasUnsavedChanges() { return g_failing; }

bool MayCloseOverUnsavedChanges(HWND mainWindow) {
  if (!g_failing || SaveDocument()) return true;
  return MessageBoxW(mainWindow, kUnsavedChangesQuestion, kToolCaption, MB_OKCANCEL) == IDOK;
}
