// A window-sized memory DC the Win32 live preview's painter draws into, as the
// preview window does on a store (kept apart: <windows.h> and platform/win.h do not
// meet in one file).
#pragma once

#include <memory>

#include "livepreview/scene.h"

class MemoryCanvas {
 public:
  MemoryCanvas(int width, int height);
  ~MemoryCanvas();
  // The whole scene scaled to the canvas's width, over what was drawn before.
  void Paint(const Scene& scene, ImageCache& images);

 private:
  struct Dc;
  std::unique_ptr<Dc> dc_;
  int width_ = 0;
};
