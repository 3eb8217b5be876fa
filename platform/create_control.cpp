// One control added to a live dialog at run time (CreateWindowEx for a child control),
// built from a table row like the dialog's own controls.
#include "platform/window_internal.h"

using namespace platform_detail;

HWND CreateDialogControl(HWND dialog, const ControlTemplate& row) {
  Window* w = Live(dialog);
  if (!w || !w->isDialog || !w->client) return nullptr;
  auto* c = new Window;
  c->id = row.id;
  c->kind = row.kind;
  c->style = row.style;
  c->parent = w;
  QWidget* widget = BuildControl(w, row, w->client, c);
  widget->lower();
  Adopt(c, widget);
  w->controls.push_back(c);
  if (!(row.style & CS_HIDDEN)) widget->show();
  return c;
}
