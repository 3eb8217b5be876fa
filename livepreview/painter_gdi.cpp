#include "livepreview/painter_gdi.h"

#include <algorithm>
#include <cmath>
#include <memory>

// GDI+'s headers use min and max unqualified.
#include <objidl.h>
namespace Gdiplus {
using std::max;
using std::min;
}  // namespace Gdiplus
#include <gdiplus.h>

namespace {

using Gdiplus::Color;
using Gdiplus::Graphics;
using Gdiplus::RectF;

// GDI+ is started once for the life of the program (it is never shut down: the
// painter may draw until the very end).
void StartGdiplus() {
  static const bool started = [] {
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartupInput input;
    return Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok;
  }();
  (void)started;
}

Color ToColor(Rgb c, int alpha = 255) { return Color(BYTE(alpha), c.r, c.g, c.b); }
RectF ToRect(SceneRect r) { return RectF(float(r.x), float(r.y), float(r.w), float(r.h)); }

int Pixels(double length) { return std::max(1, int(std::ceil(length - 1e-6))); }

void Fill(Graphics& g, SceneRect r, Color c) {
  Gdiplus::SolidBrush brush(c);
  g.FillRectangle(&brush, ToRect(r));
}

// The font of the preview's texts: 12 pixels of the main window's dialog font (宋体,
// which the system maps to its Chinese UI font), else the system's sans serif.
class TextFont {
 public:
  TextFont() {
    family_ = std::make_unique<Gdiplus::FontFamily>(L"宋体");
    if (family_->GetLastStatus() != Gdiplus::Ok) family_.reset(Gdiplus::FontFamily::GenericSansSerif()->Clone());
    font_ = std::make_unique<Gdiplus::Font>(family_.get(), 12.0f, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
  }
  const Gdiplus::Font* font() const { return font_.get(); }

 private:
  std::unique_ptr<Gdiplus::FontFamily> family_;
  std::unique_ptr<Gdiplus::Font> font_;
};

// One line of `text` in `color` in the rect, cut with an ellipsis at the right where it
// is too long; left-aligned or centred, vertically centred.
void DrawText(Graphics& g, const TextFont& font, const std::wstring& text, RectF r, Color color, bool centre) {
  if (text.empty() || r.Width <= 0) return;
  // Typographic: no padding of a sixth of an em before the text (Qt's text starts at
  // the rect's edge).
  Gdiplus::StringFormat format(Gdiplus::StringFormat::GenericTypographic());
  format.SetFormatFlags(format.GetFormatFlags() | Gdiplus::StringFormatFlagsNoWrap);
  format.SetAlignment(centre ? Gdiplus::StringAlignmentCenter : Gdiplus::StringAlignmentNear);
  format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
  format.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
  Gdiplus::SolidBrush brush(color);
  g.DrawString(text.c_str(), int(text.size()), font.font(), r, &format, &brush);
}

// A text that may be hard to read on its background (SceneElement::lowContrast): a
// dashed underline under the text and a small warning triangle after it, in colours
// that show on light and dark alike (as the Qt painter draws it).
void LowContrastMarker(Graphics& g, const TextFont& font, const std::wstring& text, RectF r) {
  Gdiplus::StringFormat format(Gdiplus::StringFormat::GenericTypographic());
  format.SetFormatFlags(format.GetFormatFlags() | Gdiplus::StringFormatFlagsNoWrap);
  RectF bounds;
  g.MeasureString(text.c_str(), int(text.size()), font.font(), Gdiplus::PointF(0, 0), &format, &bounds);
  const float textWidth = std::min(bounds.Width, r.Width);
  const float middle = r.Y + r.Height / 2;
  const float baseline = std::min(r.Y + r.Height - 1, middle + font.font()->GetSize() / 2 + 2);
  const auto smoothing = g.GetSmoothingMode();
  g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  Gdiplus::Pen dash(Color(255, 217, 48, 37), 1.5f);
  dash.SetDashStyle(Gdiplus::DashStyleDash);
  g.DrawLine(&dash, r.X, baseline + 0.5f, r.X + textWidth, baseline + 0.5f);
  const float side = 9, x = r.X + textWidth + 3, y = middle - side / 2;
  if (x <= r.X + r.Width) {
    const Gdiplus::PointF triangle[] = {{x + side / 2, y}, {x + side, y + side}, {x, y + side}};
    Gdiplus::SolidBrush fill(Color(255, 249, 171, 0));
    Gdiplus::Pen edge(Color(255, 60, 40, 0), 1.0f);
    g.FillPolygon(&fill, triangle, 3);
    g.DrawPolygon(&edge, triangle, 3);
    g.DrawLine(&edge, x + side / 2, y + 3, x + side / 2, y + side - 3.5f);
    g.DrawLine(&edge, x + side / 2, y + side - 2.2f, x + side / 2, y + side - 1.4f);
  }
  g.SetSmoothingMode(smoothing);
}

// Pixels as a GDI+ bitmap over their memory (no copy: valid while `pixels` lives).
std::unique_ptr<Gdiplus::Bitmap> View(const ImagePixels& pixels) {
  return std::make_unique<Gdiplus::Bitmap>(pixels.width, pixels.height, pixels.width * 4, PixelFormat32bppPARGB,
                                           reinterpret_cast<BYTE*>(const_cast<uint32_t*>(pixels.argb.data())));
}

// The part of premultiplied pixels within `part` (clipped to them).
ImagePixels Cut(const ImagePixels& from, int x, int y, int w, int h) {
  x = std::clamp(x, 0, from.width);
  y = std::clamp(y, 0, from.height);
  w = std::clamp(w, 0, from.width - x);
  h = std::clamp(h, 0, from.height - y);
  ImagePixels out;
  out.width = w;
  out.height = h;
  out.argb.resize(size_t(w) * size_t(h));
  for (int row = 0; row < h; ++row)
    std::copy_n(&from.argb[size_t(y + row) * size_t(from.width) + size_t(x)], w, &out.argb[size_t(row) * size_t(w)]);
  return out;
}

// Each pixel of `image` times the alpha of the mask's pixel over it (destination-in).
void Mask(ImagePixels& image, const ImagePixels& mask) {
  if (mask.width != image.width || mask.height != image.height) return;
  for (size_t i = 0; i < image.argb.size(); ++i) {
    const uint32_t a = mask.argb[i] >> 24;
    if (a == 255) continue;
    const uint32_t p = image.argb[i];
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) out |= ((((p >> shift) & 0xFF) * a + 127) / 255) << shift;
    image.argb[i] = out;
  }
}

// Draws the pixels over the rect, scaled to it; the edge pixels are not blended with
// what lies outside the image. Pixels decoded at the size they show (within a pixel)
// are put down as they are; others are scaled smoothly.
void DrawPixels(Graphics& g, double scale, const ImagePixels& pixels, SceneRect r) {
  if (pixels.width <= 0 || pixels.height <= 0) return;
  const auto bitmap = View(pixels);
  Gdiplus::ImageAttributes attributes;
  attributes.SetWrapMode(Gdiplus::WrapModeTileFlipXY);
  const bool asDecoded = std::abs(pixels.width - r.w * scale) < 1 && std::abs(pixels.height - r.h * scale) < 1;
  g.SetInterpolationMode(asDecoded ? Gdiplus::InterpolationModeNearestNeighbor
                                   : Gdiplus::InterpolationModeHighQualityBilinear);
  // An opaque image replaces what lies under it: nothing to blend.
  const bool opaque = std::all_of(pixels.argb.begin(), pixels.argb.end(), [](uint32_t p) { return p >> 24 == 255; });
  if (opaque) g.SetCompositingMode(Gdiplus::CompositingModeSourceCopy);
  g.DrawImage(bitmap.get(), ToRect(r), 0.0f, 0.0f, float(pixels.width), float(pixels.height), Gdiplus::UnitPixel,
              &attributes);
  if (opaque) g.SetCompositingMode(Gdiplus::CompositingModeSourceOver);
}

// The tile repeated over the rect at device size, one tile's top left at the origin
// (`tile` is the image at `scale`).
ImagePixels Repeated(const ImagePixels& tile, SceneRect r, int originX, int originY, double scale) {
  ImagePixels out;
  out.width = Pixels(r.w * scale);
  out.height = Pixels(r.h * scale);
  out.argb.resize(size_t(out.width) * size_t(out.height));
  auto wrap = [](long long v, int n) { return int(((v % n) + n) % n); };
  const long long firstX = std::llround((r.x - originX) * scale), firstY = std::llround((r.y - originY) * scale);
  for (int y = 0; y < out.height; ++y) {
    const uint32_t* row = &tile.argb[size_t(wrap(firstY + y, tile.height)) * size_t(tile.width)];
    uint32_t* to = &out.argb[size_t(y) * size_t(out.width)];
    int u = wrap(firstX, tile.width);
    for (int x = 0; x < out.width; ++x) {
      to[x] = row[u];
      if (++u == tile.width) u = 0;
    }
  }
  return out;
}

// A named image that cannot be drawn: hatched magenta, so it cannot be missed, with
// the reason written in it where there is room.
void Placeholder(Graphics& g, const TextFont& font, SceneRect r, const std::wstring& reason) {
  const Color magenta(255, 255, 0, 255);
  Fill(g, r, Color(60, 255, 0, 255));
  Gdiplus::HatchBrush hatch(Gdiplus::HatchStyleBackwardDiagonal, magenta, Color(0, 0, 0, 0));
  g.FillRectangle(&hatch, ToRect(r));
  // The one-pixel border as four strips: exact at any pixel offset.
  Fill(g, {r.x, r.y, r.w, 1}, magenta);
  Fill(g, {r.x, r.bottom() - 1, r.w, 1}, magenta);
  Fill(g, {r.x, r.y, 1, r.h}, magenta);
  Fill(g, {r.right() - 1, r.y, 1, r.h}, magenta);
  if (reason.empty() || r.h < 14) return;
  DrawText(g, font, reason, RectF(float(r.x + 3), float(r.y), float(r.w - 6), float(r.h)), Color(255, 120, 0, 120),
           true);
}

void Glyph(Graphics& g, const SceneElement& e) {
  const float left = float(e.rect.x + 3), top = float(e.rect.y + 3);
  const float w = float(e.rect.w - 6), h = float(e.rect.h - 6);
  const Color c = ToColor(e.color);
  const Gdiplus::SmoothingMode smoothing = g.GetSmoothingMode();
  g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  if (e.button && (e.state == ElementState::kHover || e.state == ElementState::kPressed))
    Fill(g, e.rect, Color(BYTE(e.state == ElementState::kPressed ? 60 : 30), 0, 0, 0));
  Gdiplus::Pen pen(c, 1.6f);
  const float mx = left + w / 2, my = top + h / 2;
  const float s = std::min(w, h) / 2;
  auto line = [&](float x1, float y1, float x2, float y2) { g.DrawLine(&pen, x1, y1, x2, y2); };
  if (e.glyph == "close" || e.glyph == "window-close" || e.glyph == "stop") {
    line(mx - s * 0.6f, my - s * 0.6f, mx + s * 0.6f, my + s * 0.6f);
    line(mx + s * 0.6f, my - s * 0.6f, mx - s * 0.6f, my + s * 0.6f);
  } else if (e.glyph == "plus") {
    line(mx - s * 0.6f, my, mx + s * 0.6f, my);
    line(mx, my - s * 0.6f, mx, my + s * 0.6f);
  } else if (e.glyph == "window-minimize") {
    line(mx - s * 0.5f, my + s * 0.4f, mx + s * 0.5f, my + s * 0.4f);
  } else if (e.glyph == "window-maximize" || e.glyph == "window-restore") {
    g.DrawRectangle(&pen, mx - s * 0.5f, my - s * 0.5f, s, s);
    if (e.glyph == "window-restore") g.DrawRectangle(&pen, mx - s * 0.3f, my - s * 0.7f, s, s);
  } else if (e.glyph == "favicon") {
    Gdiplus::SolidBrush brush(c);
    g.FillEllipse(&brush, mx - s, my - s, 2 * s, 2 * s);
    g.DrawEllipse(&pen, mx - s, my - s, 2 * s, 2 * s);
  } else if (e.glyph == "back" || e.glyph == "forward" || e.glyph == "go") {
    const float d = e.glyph == "back" ? -1.0f : 1.0f;
    line(mx - d * s * 0.6f, my, mx + d * s * 0.6f, my);
    line(mx + d * s * 0.6f, my, mx, my - s * 0.6f);
    line(mx + d * s * 0.6f, my, mx, my + s * 0.6f);
  } else if (e.glyph == "reload" || e.glyph == "throbber") {
    // From twelve o'clock 280 degrees anticlockwise (GDI+ counts its angles clockwise).
    g.DrawArc(&pen, mx - s * 0.6f, my - s * 0.6f, s * 1.2f, s * 1.2f, -90.0f, -280.0f);
  } else {
    const float x = mx - s * 0.6f, y = my - s * 0.6f, size = s * 1.2f, d = 4.0f;
    Gdiplus::GraphicsPath path;
    path.AddArc(x, y, d, d, 180.0f, 90.0f);
    path.AddArc(x + size - d, y, d, d, 270.0f, 90.0f);
    path.AddArc(x + size - d, y + size - d, d, d, 0.0f, 90.0f);
    path.AddArc(x, y + size - d, d, d, 90.0f, 90.0f);
    path.CloseFigure();
    g.DrawPath(&pen, &path);
  }
  g.SetSmoothingMode(smoothing);
}

bool Intersects(SceneRect a, SceneRect b) {
  return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

void PaintElements(Graphics& g, double scale, const Scene& scene, ImageCache& images, const SceneRect* only) {
  static const TextFont& font = *new TextFont;   // made once: looking a font up is slow
  for (const SceneElement& e : scene.elements) {
    const SceneRect r = e.rect;
    if (r.w <= 0 || r.h <= 0 || (only && !Intersects(r, *only))) continue;
    switch (e.fill) {
      case ElementFill::kColor:
        Fill(g, r, ToColor(e.color));
        break;
      case ElementFill::kLine:
        Fill(g, {r.x, r.y, std::max(1, r.w), std::max(1, r.h)}, ToColor(e.color));
        break;
      case ElementFill::kText:
        DrawText(g, font, e.text, ToRect(r), ToColor(e.color), false);
        if (!e.lowContrast.empty()) LowContrastMarker(g, font, e.text, ToRect(r));
        break;
      case ElementFill::kGlyph:
        Glyph(g, e);
        break;
      case ElementFill::kImage: {
        const CachedImage& cached = e.placeholder ? CachedImage() : images.Get(e.imagePath);
        if (e.placeholder || cached.status != ImageStatus::kOk) {
          Placeholder(g, font, r, e.reason);
          break;
        }
        // An animation strip is decoded whole at the scale its frame is drawn, then cut.
        const bool part = e.source.w > 0 && e.source.h > 0;
        const double fx = part ? double(r.w) / e.source.w : double(r.w) / cached.width;
        const double fy = part ? double(r.h) / e.source.h : double(r.h) / cached.height;
        const int width = Pixels(cached.width * fx * scale), height = Pixels(cached.height * fy * scale);
        const auto pixels = images.Pixels(e.imagePath, {}, width, height);
        if (!pixels) {
          Placeholder(g, font, r, e.reason);
          break;
        }
        ImagePixels image;
        if (part) {
          const double sx = double(width) / cached.width, sy = double(height) / cached.height;
          image = Cut(*pixels, int(std::lround(e.source.x * sx)), int(std::lround(e.source.y * sy)),
                      int(std::lround(e.source.w * sx)), int(std::lround(e.source.h * sy)));
        } else {
          image = *pixels;
        }
        if (!e.maskPath.empty() && image.width > 0 && image.height > 0)
          if (const auto mask = images.Pixels(e.maskPath, {}, image.width, image.height)) Mask(image, *mask);
        DrawPixels(g, scale, image, r);
        break;
      }
      case ElementFill::kTiled: {
        if (e.hasColor) Fill(g, r, ToColor(e.color));
        const CachedImage& cached = e.placeholder ? CachedImage() : images.Get(e.imagePath);
        if (e.placeholder || cached.status != ImageStatus::kOk) {
          Placeholder(g, font, r, e.reason);
          break;
        }
        // Where the rect lies within one tile, only that part of the image is decoded,
        // at the size it shows; otherwise the whole tile, repeated from the origin as
        // the browser repeats it.
        const SceneRect within{r.x - e.originX, r.y - e.originY, r.w, r.h};
        if (within.x >= 0 && within.y >= 0 && within.right() <= cached.width && within.bottom() <= cached.height) {
          const auto pixels = images.Pixels(e.imagePath, PixelRect{within.x, within.y, within.w, within.h},
                                            Pixels(within.w * scale), Pixels(within.h * scale));
          if (pixels) DrawPixels(g, scale, *pixels, r);
          break;
        }
        const int width = Pixels(cached.width * scale), height = Pixels(cached.height * scale);
        const auto pixels = images.Pixels(e.imagePath, {}, width, height);
        if (!pixels) break;
        DrawPixels(g, scale, Repeated(*pixels, r, e.originX, e.originY, scale), r);
        break;
      }
    }
  }
}

}  // namespace

void PaintScene(HDC dc, int x, int y, double scale, const Scene& scene, ImageCache& images, const SceneRect* only) {
  StartGdiplus();
  Graphics g(dc);
  // Whole pixels of the mock cover whole device pixels at 100 %; text antialiased in
  // grey (no ClearType: the mock is drawn the same on every screen).
  g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
  g.SetSmoothingMode(Gdiplus::SmoothingModeNone);
  g.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBilinear);
  g.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
  g.SetCompositingQuality(Gdiplus::CompositingQualityHighSpeed);
  g.TranslateTransform(float(x), float(y));
  g.ScaleTransform(float(scale), float(scale));
  PaintElements(g, scale, scene, images, only);
}

ImagePixels RenderScene(const Scene& scene, ImageCache& images, double scale) {
  ImagePixels out;
  out.width = std::max(1, int(scene.width * scale + 0.5));
  out.height = std::max(1, int(scene.height * scale + 0.5));
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = out.width;
  info.bmiHeader.biHeight = -out.height;   // rows from the top
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = dc ? CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
  const size_t count = size_t(out.width) * size_t(out.height);
  if (!bitmap || !bits) {
    if (dc) DeleteDC(dc);
    out.argb.assign(count, 0xFFFFFFFFu);
    return out;
  }
  HGDIOBJ old = SelectObject(dc, bitmap);
  std::fill_n(static_cast<uint32_t*>(bits), count, 0xFFFFFFFFu);
  PaintScene(dc, 0, 0, scale, scene, images);
  GdiFlush();
  const uint32_t* p = static_cast<const uint32_t*>(bits);
  out.argb.resize(count);
  // Opaque on white: the alpha byte a window's DC leaves is no part of the picture.
  for (size_t i = 0; i < count; ++i) out.argb[i] = p[i] | 0xFF000000u;
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return out;
}
