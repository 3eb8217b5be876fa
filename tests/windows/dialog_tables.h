// Every dialog's control table (res/templates), read into plain rows for the suites
// that look at the system's windows: they include <windows.h>, which cannot meet the
// program's platform/win.h in one file.
#pragma once

#include <string>
#include <vector>

struct DialogTemplate;

struct TableRow {
  int id;
  std::string kind;        // "GroupBox", "Static", "RadioButton", … as ControlKind names them
  std::wstring text;
  int x, y, cx, cy;        // dialog units
  bool hidden, disabled, group, tabStop;
  bool number, autoHScroll, grayFrame, divider, vScroll, right, center;
};

struct TableDialog {
  const DialogTemplate* table;   // for platform_detail::BuildDialogTemplate
  int id;
  int cx, cy;
  std::wstring caption, font;
  int pointSize;
  bool center, modalFrame, child, vScroll, controlParent;
  std::vector<TableRow> rows;
};

std::vector<TableDialog> AllDialogTables();
