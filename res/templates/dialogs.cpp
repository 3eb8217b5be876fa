/*
 * Finds a dialog's control table by resource id in a fixed list of every template.
 */
#include "res/templates/templates.h"

const DialogTemplate* FindDialogTemplate(int id) {
  static const DialogTemplate* const all[] = {
      &kDialog102,
      &kDialog103,
      &kDialog104,
      &kDialog105,
      &kDialog109,
      &kDialog110,
      &kDialog111,
      &kDialog112,
      &kDialog113,
      &kDialog114,
      &kDialog126,
      &kDialog140,
      &kDialog141,
  };
  for (const DialogTemplate* t : all)
    if (t->id == id) return t;
  // An id that no listed template carries yields nullptr.
  return nullptr;
}
