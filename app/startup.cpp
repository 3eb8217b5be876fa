/*
 * Runs the program from the command line to the end of the wizard. RunProgram answers command-line
 * options, needs a display, and hands RunEditor to the application runner. RunEditor checks the
 * host browser, takes the single-instance guard, loads the icon and empties the document, then
 * runs the wizard. In the wizard each dialog's end code names the next state, until the main
 * window has run or WizardExit comes.
 */
#include "app/startup.h"

#include <cstdio>
#include <cstdlib>

#include "app/command_line.h"
#include "app/main_window.h"
#include "app/wizard_table.h"
#include "browser/host.h"
#include "platform/application.h"
#include "platform/system.h"
#include "res/ids/start_ids.h"
#include "theme/globals.h"

namespace {

intptr_t InstanceGuard = 0;

}  // namespace

INT_PTR StartDialogProc(HWND dialog, unsigned message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      // The choice is not remembered: every visit starts on "修改已有皮肤".
      CheckDlgButton(dialog, IDC_START_NEW, BST_UNCHECKED);
      CheckDlgButton(dialog, IDC_START_OPEN, BST_CHECKED);
      SetWindowIcon(dialog, AppIcon);
      return 1;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_START_NEXT:
          // The code passed to EndDialog becomes RunWizard's next state: with "open" checked the
          // wizard goes on to dialog 102, else to dialog 104.
          EndDialog(dialog, IsDlgButtonChecked(dialog, IDC_START_OPEN) == BST_CHECKED ? WizardOpen : WizardNew);
          return 1;
        case IDCANCEL:
          EndDialog(dialog, WizardExit);
          return 1;
      }
      break;
  }
  return 0;
}

void RunWizard(int state) {
  while (state != WizardExit) {
    switch (state) {
      case WizardStart:
      case WizardOpen:
      case WizardNew: {
        const WizardDialog& d = WizardDialogFor(state);
        // A table entry without a procedure ends the loop; otherwise the dialog's end code is the
        // next state.
        state = d.proc ? static_cast<int>(DialogBoxParamW(d.templateId, nullptr, d.proc)) : WizardExit;
        break;
      }
      case WizardMain:
        RunMainWindow();   // clears the window's handle once it has closed
        state = WizardExit;
        break;
      // Any code not listed above, such as PackClosed, also ends the wizard.
      default:  // includes a dialog that could not be created (-1)
        state = WizardExit;
        break;
    }
  }
}

int RunEditor() {
  // The browser comes first, so a missing browser is reported even while another
  // copy of the editor runs.
  if (!LocateHostBrowser()) {
    std::fputs(RegisterHintLine().c_str(), stderr);
    return 0;
  }

  bool alreadyRunning = false;
  // alreadyRunning is set when the guard already exists, that is, when another copy holds it.
  InstanceGuard = CreateNamedMutex(kInstanceGuardName, &alreadyRunning);
  if (alreadyRunning) {
    MessageBoxW(nullptr, L"Corvid皮肤工具已经在运行", L"Corvid皮肤工具", MB_OK);
    ReleaseNamedMutex(InstanceGuard);
    InstanceGuard = 0;
    return 0;
  }

  AppIcon = LoadAppIcon(127);
  // Emptied before the wizard and again after it, so no earlier theme is seen while a theme is
  // opened or created.
  ThemeDocument = Json::Value();

  RunWizard(WizardStart);

  ReleaseNamedMutex(InstanceGuard);
  InstanceGuard = 0;
  ThemeDocument = Json::Value();
  return 0;
}

int RunProgram(int argc, char** argv) {
  // --help and --version work without a display.
  const int handled = HandleCommandLine(argc, argv);
  // A non-negative result means the options were handled, and it is the exit code.
  if (handled >= 0) return handled;
  if (!HasDisplay()) {
    std::fputs(
        "corvid-theme-maker: no display found (DISPLAY and WAYLAND_DISPLAY are empty).\n"
        "Run it on a desktop, or headless under a virtual display:\n"
        "  xvfb-run -a corvid-theme-maker\n"
        "  tools/screenshot.sh shot.png    # starts it under Xvfb and saves a screenshot\n",
        stderr);
    return 1;
  }
  return RunApplication(argc, argv, {"corvid-theme-maker", CORVID_APP_ID}, RunEditor);
}
