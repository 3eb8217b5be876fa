// Controls of a dialog, from the rows of its table as it is built, or one at a time
// into a live dialog (CreateWindowEx for a child control).
#include "platform/qt/window_internal.h"

namespace platform_detail {

Window* AddControl(Window* w, const ControlTemplate& row) {
  auto* c = new Window;
  c->id = row.id;
  c->kind = row.kind;
  c->style = row.style;
  c->parent = w;
  QWidget* widget = BuildControl(w, row, w->client, c);
  // The first control of the table lies on top, each later one under those before it.
  widget->lower();
  Adopt(c, widget);
  w->controls.push_back(c);
  return c;
}

}  // namespace platform_detail

using namespace platform_detail;

HWND CreateDialogControl(HWND dialog, const ControlTemplate& row) {
  Window* w = Live(dialog);
  if (!w || !w->isDialog || !w->client) return nullptr;
  Window* c = AddControl(w, row);
  if (!(row.style & CS_HIDDEN) && c->widget) c->widget->show();
  return Handle(c);
}
