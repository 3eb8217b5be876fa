// The application object of the windowing layer: every window, dialog and timer of the
// platform layer lives inside RunApplication's body.
#pragma once

#include <functional>
#include <string>

struct ApplicationInfo {
  std::string name;              // the program's name (settings, the window system)
  std::string desktopFileName;   // the installed desktop entry the windows belong to
};

// Whether a display is there to open windows on: $DISPLAY, $WAYLAND_DISPLAY or a Qt
// platform chosen through $QT_QPA_PLATFORM (offscreen, for tests).
bool HasDisplay();

// Sets up the application (Qt's, which keeps argc and argv for its whole life) and
// returns what `body` returns. Closing the last window does not end the program: dialog
// boxes run one after another without an application loop around them.
int RunApplication(int& argc, char** argv, const ApplicationInfo& info,
                   const std::function<int()>& body);
