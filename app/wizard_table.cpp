/*
 * Maps a wizard state to its dialog template and procedure; any other state gets the entry without
 * a procedure, which ends RunWizard.
 */
#include "app/wizard_table.h"

#include "app/startup.h"
#include "app/wizard_dialogs.h"
#include "res/ids/new_theme_ids.h"
#include "res/ids/open_theme_ids.h"
#include "res/ids/start_ids.h"

const WizardDialog& WizardDialogFor(int state) {
  // These are function-local statics, so the returned references stay valid after the call.
  static const WizardDialog start{IDD_START, StartDialogProc};
  static const WizardDialog open{IDD_OPEN_THEME, OpenThemeDialogProc};
  static const WizardDialog create{IDD_NEW_THEME, NewThemeDialogProc};
  static const WizardDialog none{0, nullptr};
  switch (state) {
    case WizardStart: return start;
    case WizardOpen: return open;
    case WizardNew: return create;
  }
  return none;
}
