// tests/scene_pixels.h with Qt: its PNG writer and the Qt painter.
#include "tests/scene_pixels.h"

#include <QImage>
#include <QString>

#include "livepreview/painter.h"

// Each pixel comes from the callback as ARGB. The result is whether Qt managed to save the file.
bool WritePng(const std::string& path, int width, int height, const std::function<uint32_t(int, int)>& argb) {
  QImage image(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, argb(x, y));
  return image.save(QString::fromStdString(path), "PNG");
}

ImagePixels RenderScenePixels(const Scene& scene, ImageCache& images, double scale) {
  // Converting to RGB32 makes each pixel read back as opaque. Pixels are stored row by row at y *
  // width + x, so (2, 1) in a 4-wide image is index 6.
  const QImage drawn = RenderScene(scene, images, scale).convertToFormat(QImage::Format_RGB32);
  ImagePixels out;
  out.width = drawn.width();
  out.height = drawn.height();
  out.argb.resize(size_t(out.width) * size_t(out.height));
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) out.argb[size_t(y) * size_t(out.width) + size_t(x)] = drawn.pixel(x, y);
  return out;
}
