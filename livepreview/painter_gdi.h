// Draws a live preview scene on Windows with GDI+: each element as the scene says,
// nothing decided here (the same drawing as the Qt painter, painter.cpp).
#pragma once

#include <windows.h>

#include "livepreview/scene.h"

// Paints the scene at `scale` device pixels per pixel of the mock, its top left at (x, y)
// of `dc`; with `only`, the elements that reach into that rect alone.
void PaintScene(HDC dc, int x, int y, double scale, const Scene& scene, ImageCache& images,
                const SceneRect* only = nullptr);
// The scene as pixels of its own size times `scale`, on white.
ImagePixels RenderScene(const Scene& scene, ImageCache& images, double scale = 1.0);
