// The program's entry: browser check, single-instance guard, the wizard loop.
#pragma once

#include "platform/win.h"

// Result codes of the wizard dialogs.
constexpr int WizardStart = 4097;
constexpr int WizardOpen = 4098;
constexpr int WizardNew = 4099;
constexpr int WizardMain = 4100;
constexpr int WizardExit = 4101;
constexpr int PackClosed = 4102;

// Creates the QApplication, then runs the start-up sequence and the wizard loop;
// returns the process exit code.
int RunProgram(int argc, char** argv);

// The start-up sequence and the wizard loop (the QApplication already exists):
// browser check, single-instance guard, icon, empty document, wizard; the exit code.
int RunEditor();

// Runs the wizard loop from `state` until WizardExit.
void RunWizard(int state);

// The start-choice dialog (103).
INT_PTR StartDialogProc(HWND dialog, unsigned message, WPARAM wParam, LPARAM lParam);

// The name of the single-instance guard.
inline constexpr const wchar_t* kInstanceGuardName = L"Corvid_theme_maker_vomtu";
