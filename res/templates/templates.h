// Every dialog's control table. Positions and sizes are dialog units; the order of
// the rows is the tab order.
#pragma once

#include "platform/win.h"

extern const DialogTemplate kDialog102;   // open theme
extern const DialogTemplate kDialog103;   // start choice
extern const DialogTemplate kDialog104;   // new theme
extern const DialogTemplate kDialog105;   // pack theme
extern const DialogTemplate kDialog109;   // Global page
extern const DialogTemplate kDialog110;   // New tab page
extern const DialogTemplate kDialog111;   // Toolbar page
extern const DialogTemplate kDialog112;   // Address and search bar page
extern const DialogTemplate kDialog113;   // Tab strip page
extern const DialogTemplate kDialog114;   // main window
extern const DialogTemplate kDialog126;   // Theme info page
extern const DialogTemplate kDialog140;   // packing progress
extern const DialogTemplate kDialog141;   // preview watch (hidden)
