/*
 * Holds one process-wide observer list, each entry tagged with a handle. Notifying walks a
 * snapshot, so observers added meanwhile wait for the next event, and it checks the live list
 * before each call, so one removed meanwhile is skipped.
 */
#include "theme/document_events.h"

#include <utility>
#include <vector>

namespace {

struct Entry {
  int handle;
  DocumentObserver observer;
};

std::vector<Entry>& Observers() {
  static std::vector<Entry> observers;
  return observers;
}

// Counts up from 1 and is never reused, so 0 never names an observer.
int NextHandle = 1;

}  // namespace

int AddDocumentObserver(DocumentObserver observer) {
  const int handle = NextHandle++;
  Observers().push_back({handle, std::move(observer)});
  return handle;
}

void RemoveDocumentObserver(int handle) {
  auto& observers = Observers();
  for (auto it = observers.begin(); it != observers.end(); ++it) {
    if (it->handle == handle) {
      observers.erase(it);
      return;
    }
  }
}

void NotifyDocumentObservers(const DocumentEvent& event) {
  // A copy: an observer may add or remove observers while it is told.
  const std::vector<Entry> observers = Observers();
  for (const Entry& entry : observers) {
    bool stillThere = false;
    for (const Entry& current : Observers()) stillThere = stillThere || current.handle == entry.handle;
    if (stillThere) entry.observer(event);
  }
}
