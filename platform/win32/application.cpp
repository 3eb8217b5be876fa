// The application object on Windows: the common controls (version 6, through the
// program's manifest) are set up, and the body runs on the one GUI thread.
#include "platform/application.h"

#include "platform/win32/win32_internal.h"

#include <commctrl.h>

bool HasDisplay() { return true; }

int RunApplication(int& argc, char** argv, const ApplicationInfo& info, const std::function<int()>& body) {
  (void)argc;
  (void)argv;
  (void)info;
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_STANDARD_CLASSES | ICC_LINK_CLASS | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  return body();
}
