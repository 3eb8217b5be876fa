#include "app/save_failures.h"

#include "theme/document.h"
#include "theme/document_events.h"
#include "theme/globals.h"

namespace {

bool SaveFailing = false;   // the last save failed (and the user was told)

}  // namespace

void WatchSaveFailures() {
  SaveFailing = false;
  static const int observer = AddDocumentObserver([](const DocumentEvent& event) {
    if (event.kind == DocumentEventKind::kSaved) {
      SaveFailing = false;
    } else if (event.kind == DocumentEventKind::kSaveFailed && !SaveFailing) {
      // Set first: saves made while the message is open belong to the same run.
      SaveFailing = true;
      MessageBoxW(nullptr, kSaveFailedMessage, kToolCaption, MB_OK);
    }
  });
  (void)observer;
}

bool HasUnsavedChanges() { return SaveFailing; }

bool MayCloseOverUnsavedChanges(HWND mainWindow) {
  if (!SaveFailing || SaveDocument()) return true;
  return MessageBoxW(mainWindow, kUnsavedChangesQuestion, kToolCaption, MB_OKCANCEL) == IDOK;
}
