#include "app/wizard_table.h"

#include "app/startup.h"
#include "app/wizard_dialogs.h"

const WizardDialog& WizardDialogFor(int state) {
  static const WizardDialog start{103, StartDialogProc};
  static const WizardDialog open{102, OpenThemeDialogProc};
  static const WizardDialog create{104, NewThemeDialogProc};
  static const WizardDialog none{0, nullptr};
  switch (state) {
    case WizardStart: return start;
    case WizardOpen: return open;
    case WizardNew: return create;
  }
  return none;
}
