// What the program does with its command line before any window or display is
// needed: --help and --version print and end the process; anything else is refused.
#pragma once

#include <string>

// The name under which the Chromium registration script is installed.
inline constexpr const char* kRegisterScriptName = "corvid-register-chromium";

// Handles argv[1..]. Returns -1 when the program is to start normally (no
// arguments), otherwise the exit code: 0 after --help or --version, 2 after an
// unknown argument (with the usage on stderr).
int HandleCommandLine(int argc, char** argv);

// The text --help prints.
std::string UsageText();

// The line printed to stderr when the editor finds no usable host browser.
std::string RegisterHintLine();
