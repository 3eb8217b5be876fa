// Draws a live preview scene: each element as the scene says, nothing decided here.
#pragma once

#include <QImage>

#include "livepreview/scene.h"

class QPainter;

// Paints the scene in its own pixels (the caller scales the painter); with `only`, the
// elements that reach into that rect alone (a part of the scene drawn anew).
void PaintScene(QPainter& painter, const Scene& scene, ImageCache& images, const SceneRect* only = nullptr);
// The scene as an image of its own size times `scale`.
QImage RenderScene(const Scene& scene, ImageCache& images, double scale = 1.0);
