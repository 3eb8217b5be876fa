/*
 * Reads every dialog's control table into plain rows. AllDialogTables tries each id below 0x8000
 * through FindDialogTemplate, and Read copies each found table's size, caption, font and style
 * bits into booleans. Each control becomes a row in the table's own order.
 */
#include "tests/windows/dialog_tables.h"

#include "platform/win.h"

namespace {

// Names match the ControlKind enumerators one to one; "?" appears only for a value outside them.
std::string KindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::GroupBox: return "GroupBox";
    case ControlKind::Static: return "Static";
    case ControlKind::RadioButton: return "RadioButton";
    case ControlKind::CheckBox: return "CheckBox";
    case ControlKind::PushButton: return "PushButton";
    case ControlKind::DefPushButton: return "DefPushButton";
    case ControlKind::Edit: return "Edit";
    case ControlKind::DropDownList: return "DropDownList";
    case ControlKind::ListBox: return "ListBox";
    case ControlKind::SysLink: return "SysLink";
  }
  return "?";
}

TableDialog Read(const DialogTemplate& t) {
  TableDialog d{&t, t.id, t.cx, t.cy, t.caption, t.font, t.pointSize,
                (t.style & DS_CENTER) != 0, (t.style & DS_MODALFRAME) != 0, (t.style & DS_CHILD) != 0,
                (t.style & DS_VSCROLL) != 0, (t.style & DS_CONTROLPARENT) != 0, {}};
  for (const ControlTemplate& c : t.controls) {
    const unsigned s = c.style;
    // vScroll is true when either LBS_VSCROLL or CBS_VSCROLL is set, so list boxes and drop-down
    // lists share the field.
    d.rows.push_back({c.id, KindName(c.kind), c.text, c.x, c.y, c.cx, c.cy, (s & CS_HIDDEN) != 0,
                      (s & CS_DISABLED) != 0, (s & CS_GROUP) != 0, (s & CS_TABSTOP) != 0, (s & ES_NUMBER) != 0,
                      (s & ES_AUTOHSCROLL) != 0, (s & SS_GRAYFRAME) != 0, (s & SS_SUNKEN_DIVIDER) != 0,
                      (s & (LBS_VSCROLL | CBS_VSCROLL)) != 0, (s & SS_RIGHT) != 0, (s & SS_CENTER) != 0});
  }
  return d;
}

}  // namespace

std::vector<TableDialog> AllDialogTables() {
  std::vector<TableDialog> all;
  // Dialog ids are resource numbers; res/ answers for every table it has.
  for (int id = 1; id < 0x8000; ++id)
    if (const DialogTemplate* t = FindDialogTemplate(id)) all.push_back(Read(*t));
  return all;
}
