// Which page and control of the main window edit a key the live preview draws (its
// tooltips and double-click ask): plain tables, the same on both systems.
#include "app/live_preview.h"

#include "pages/control_keys.h"
#include "pages/framework.h"
#include "pages/pages.h"
#include "pages/tabstrip_page.h"
#include "theme/bindings.h"

namespace {

// The control that edits a key of the theme's tables (pages/control_keys.h); a bottom
// variant of a tab image is edited by the control of its key.
int BoundControl(const std::string& section, const std::string& key) {
  const BindingTable* table = FindBindingTable(section.c_str());
  if (!table) return 0;
  for (int i = 0; i < table->count; ++i) {
    const BindingEntry& row = table->rows[i];
    if (key == row.key || (row.bottomKey && key == row.bottomKey)) return FindKeyControl(section.c_str(), row.key);
  }
  return 0;
}

// The page whose template carries the control, or -1.
int PageWithControl(int control) {
  for (int i = 0; i < kPageCount; ++i) {
    const DialogTemplate* t = FindDialogTemplate(PageDescriptions[i].dialogId);
    if (!t) continue;
    for (const ControlTemplate& row : t->controls)
      if (row.id == control) return i;
  }
  return -1;
}

// The page and control of a key that a page's own row names.
PreviewField PageRowOf(const std::string& section, const std::string& key) {
  for (int i = 0; i < kPageCount; ++i) {
    const PageSpec& spec = *PageDescriptions[i].spec;
    for (size_t r = 0; r < spec.count; ++r) {
      const PageBinding& row = spec.bindings[r];
      if (row.section && row.key && section == row.section && key == row.key) return {i, row.control, {}};
    }
  }
  return {};
}

PreviewField FieldOfKey(const std::string& section, const std::string& key) {
  if (const int control = BoundControl(section, key)) {
    const int page = PageWithControl(control);
    if (page >= 0) return {page, control, {}};
  }
  return PageRowOf(section, key);
}

}  // namespace

PreviewField PreviewFieldFor(const std::string& section, const std::string& key) {
  PreviewField field = FieldOfKey(section, key);
  // The tab strip's bottom coordinates are edited through its coordinate fields.
  if (field.page < 0 && section == "nimbotheme") {
    for (const BottomCoordinateField& row : BottomCoordinateFields)
      if (key == row.bottomKey) field = {PageWithControl(row.control), row.control, {}};
  }
  if (field.page >= 0) field.pageName = PageDescriptions[field.page].name;
  return field;
}
