// Which dialog each wizard state shows, and with which procedure.
#pragma once

#include "platform/win.h"

struct WizardDialog {
  int templateId;
  DLGPROC proc;   // nullptr: the dialog cannot be created, the wizard ends
};

const WizardDialog& WizardDialogFor(int state);
