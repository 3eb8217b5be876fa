// Every dialog's control table. Positions and sizes are dialog units; the order of
// the rows is the tab order.
#pragma once

#include "platform/win.h"

extern const DialogTemplate kDialog103;   // start choice
extern const DialogTemplate kDialog105;   // pack theme
