// Which dialog each state before the main window shows, and with which procedure (the
// main window runs through RunMainWindow).
#pragma once

#include "platform/win.h"

struct WizardDialog {
  int templateId;
  DLGPROC proc;   // nullptr: the dialog cannot be created, the wizard ends
};

const WizardDialog& WizardDialogFor(int state);
