/*
 * Runtime registry of dialog templates by id; registering an id again replaces the earlier entry
 * in place, and a null template is ignored.
 */
#include <vector>

#include "res/templates/templates.h"

namespace {
std::vector<const DialogTemplate*>& Registered() {
  static std::vector<const DialogTemplate*> list;
  return list;
}
}  // namespace

void RegisterDialogTemplate(const DialogTemplate* dialog) {
  if (!dialog) return;
  auto& list = Registered();
  for (auto& t : list)
    if (t->id == dialog->id) {
      t = dialog;
      return;
    }
  // A new id is appended at the end.
  list.push_back(dialog);
}

const DialogTemplate* FindRegisteredDialogTemplate(int id) {
  for (const DialogTemplate* t : Registered())
    if (t->id == id) return t;
  return nullptr;
}
