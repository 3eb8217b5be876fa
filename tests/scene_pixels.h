// Pictures for the live preview's suites on both systems: PNG files written from a
// function of the pixel (Linux: Qt's writer; Windows: WIC's encoder), and the scene as
// this system's painter draws it (Linux: the Qt painter; Windows: the GDI+ painter).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "livepreview/scene.h"

// Writes a PNG of width x height whose pixel (x, y) is argb(x, y), 0xAARRGGBB not
// premultiplied; false when it cannot.
bool WritePng(const std::string& path, int width, int height, const std::function<uint32_t(int, int)>& argb);
// A PNG of one colour (0xAARRGGBB; 0xRRGGBB is transparent, so give the alpha).
inline bool WriteSolidPng(const std::string& path, int width, int height, uint32_t argb) {
  return WritePng(path, width, height, [argb](int, int) { return argb; });
}

// The scene drawn by this system's painter at `scale`, on white: opaque 0xFFRRGGBB.
ImagePixels RenderScenePixels(const Scene& scene, ImageCache& images, double scale = 1.0);

// A pixel's colour without its alpha, 0xRRGGBB.
inline uint32_t RgbAt(const ImagePixels& image, int x, int y) { return image.At(x, y) & 0xFFFFFF; }

// Whether two colours (0xRRGGBB) differ by at most `tolerance` in each channel.
inline bool NearColour(uint32_t a, uint32_t b, int tolerance) {
  for (int shift : {0, 8, 16}) {
    const int d = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
    if (d > tolerance || d < -tolerance) return false;
  }
  return true;
}
