/*
 * Tests register tables into one static list that is never cleared, and every lookup searches that
 * list before res/.
 */
#include "platform/common/dialog_lookup.h"

#include <vector>

#include "platform/test_hooks.h"

namespace {

std::vector<const DialogTemplate*>& TestTemplates() {
  static std::vector<const DialogTemplate*> list;
  return list;
}

}  // namespace

void RegisterDialogTemplateForTests(const DialogTemplate* dialogTemplate) {
  if (dialogTemplate) TestTemplates().push_back(dialogTemplate);
}

namespace platform_detail {

const DialogTemplate* LookupDialogTemplate(int id) {
  auto& list = TestTemplates();
  // Walking from the back makes the latest registration of an id win over earlier ones.
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if ((*it)->id == id) return *it;
  return FindDialogTemplate(id);
}

}  // namespace platform_detail
