#include "livepreview/painter_gdi.h"

#include <algorithm>

void PaintScene(HDC, int, int, double, const Scene&, ImageCache&, const SceneRect*) {}

ImagePixels RenderScene(const Scene& scene, ImageCache&, double scale) {
  ImagePixels out;
  out.width = std::max(1, int(scene.width * scale + 0.5));
  out.height = std::max(1, int(scene.height * scale + 0.5));
  out.argb.assign(size_t(out.width) * size_t(out.height), 0xFFFFFFFFu);
  return out;
}
