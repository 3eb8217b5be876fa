// The answer the live preview gets from the main window when it asks which field edits
// a key. Plain data, so that the main window's side needs none of the preview's window.
#pragma once

#include <string>

// A page of the main window (its place in the main window's list, -1 for none), its
// name and the control on it.
struct PreviewField {
  int page = -1;
  int control = 0;
  std::wstring pageName;
  bool operator==(const PreviewField&) const = default;
};
