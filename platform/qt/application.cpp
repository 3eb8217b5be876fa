/*
 * Starts the Qt application with the program's name and desktop entry, and reports from the
 * environment whether a display is reachable.
 */
#include "platform/application.h"

#include <cstdlib>

#include <QApplication>

bool HasDisplay() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  // A Qt platform plugin chosen explicitly counts as a display, even without X11 or Wayland
  // variables.
  if (platform && *platform) return true;
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

int RunApplication(int& argc, char** argv, const ApplicationInfo& info,
                   const std::function<int()>& body) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QString::fromStdString(info.name));
  // The desktop matches the windows to the installed desktop entry (and its icon).
  QGuiApplication::setDesktopFileName(QString::fromStdString(info.desktopFileName));
  // Closing the last window leaves the event loop running; `body` decides when to return.
  QApplication::setQuitOnLastWindowClosed(false);
  return body();
}
