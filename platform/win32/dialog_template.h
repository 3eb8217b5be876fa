// A dialog's control table (res/templates) as the system's extended dialog template:
// one DLGTEMPLATEEX followed by a DLGITEMTEMPLATEEX per row, in the table's order
// (the tab order), sizes in dialog units, the table's caption and font. Built from
// the one table the Linux build uses too. Not part of the platform API; kept apart
// from <windows.h> and platform/win.h alike, so that either side may include it.
#pragma once

#include <cstdint>
#include <vector>

struct DialogTemplate;
struct ControlTemplate;

namespace platform_detail {

// The template in memory, DWORD-aligned, for DialogBoxIndirectParamW and
// CreateDialogIndirectParamW (cast data() to LPCDLGTEMPLATEW).
std::vector<uint32_t> BuildDialogTemplate(const DialogTemplate& table);

// The window class, style and extended style a table row's control is created with.
struct ControlClass {
  const wchar_t* className;
  uint32_t style;
  uint32_t exStyle;
};
ControlClass ControlClassOf(const ControlTemplate& row);

}  // namespace platform_detail
