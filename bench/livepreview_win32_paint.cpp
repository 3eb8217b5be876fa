/*
 * Backs MemoryCanvas with a memory DC holding a screen-compatible bitmap, which Paint fills
 * through the GDI+ painter.
 */
#include "bench/livepreview_win32_paint.h"

#include <windows.h>

#include "livepreview/painter_gdi.h"

struct MemoryCanvas::Dc {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ old = nullptr;
};

MemoryCanvas::MemoryCanvas(int width, int height) : dc_(std::make_unique<Dc>()), width_(width) {
  HDC screen = GetDC(nullptr);
  dc_->dc = CreateCompatibleDC(screen);
  dc_->bitmap = CreateCompatibleBitmap(screen, width, height);
  ReleaseDC(nullptr, screen);
  dc_->old = SelectObject(dc_->dc, dc_->bitmap);
}

MemoryCanvas::~MemoryCanvas() {
  SelectObject(dc_->dc, dc_->old);
  DeleteObject(dc_->bitmap);
  DeleteDC(dc_->dc);
}

void MemoryCanvas::Paint(const Scene& scene, ImageCache& images) {
  // Scale is canvas width over scene width (640 on a 1280-wide scene gives 0.5); GdiFlush keeps
  // batched GDI work inside the call.
  PaintScene(dc_->dc, 0, 0, double(width_) / scene.width, scene, images);
  GdiFlush();
}
