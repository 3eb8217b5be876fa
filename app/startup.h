// The program's entry: browser check, single-instance guard, the wizard loop.
#pragma once

// Creates the QApplication when none exists, then runs the start-up sequence and the
// wizard loop; returns the process exit code.
int RunProgram(int argc, char** argv);

// The start-up sequence and wizard loop alone (the QApplication already exists).
int RunEditor();

// Result codes of the wizard dialogs.
constexpr int WizardStart = 4097;
constexpr int WizardOpen = 4098;
constexpr int WizardNew = 4099;
constexpr int WizardMain = 4100;
constexpr int WizardExit = 4101;
constexpr int PackClosed = 4102;

// Runs the wizard loop from `state` until WizardExit.
void RunWizard(int state);
