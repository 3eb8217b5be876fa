/*
 * PaintScene walks the scene's elements in order and draws each with QPainter according to its
 * fill kind: colour boxes, lines, elided text with an optional low-contrast marker, simple vector
 * glyphs, images and tiled images. Images go through ImageCache in two steps. Get gives the status
 * and natural size, then Pixels decodes at the device size worked out from the painter's
 * transform, so the result is sharp at any zoom. A placeholder element or a failed image becomes a
 * hatched magenta box. RenderScene makes a white image at the given scale and paints the whole
 * scene into it once.
 */
#include "livepreview/painter.h"

#include <cmath>

#include <QBrush>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace {

QColor ToQ(Rgb c) { return QColor(c.r, c.g, c.b); }
QRect ToQ(SceneRect r) { return QRect(r.x, r.y, r.w, r.h); }

// A named image that cannot be drawn: hatched magenta, so it cannot be missed, with
// the reason written in it where there is room.
void Placeholder(QPainter& p, const QRect& r, const std::wstring& reason) {
  p.fillRect(r, QColor(255, 0, 255, 60));
  p.fillRect(r, QBrush(QColor(255, 0, 255), Qt::BDiagPattern));
  p.setPen(QPen(QColor(255, 0, 255), 1));
  p.drawRect(r.adjusted(0, 0, -1, -1));
  if (reason.empty() || r.height() < 14) return;
  p.setPen(QColor(120, 0, 120));
  const QString text = QString::fromStdWString(reason);
  // The text is elided to the width less the 3-pixel insets on each side, so it stays inside the
  // border.
  p.drawText(r.adjusted(3, 0, -3, 0), Qt::AlignCenter, QFontMetrics(p.font()).elidedText(text, Qt::ElideRight, r.width() - 6));
}

// A text that may be hard to read on its background (SceneElement::lowContrast): a
// dashed underline under the text and a small warning triangle after it, in colours
// that show on light and dark alike.
void LowContrastMarker(QPainter& p, const QRect& r, int textWidth) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  // The baseline sits half the ascent below the centre plus 2, clamped to the rect's bottom. For
  // example, a rect at y 0 of height 20 has centre 9; with an ascent of 11 that gives 9 + 5 + 2 =
  // 16, which is within the bottom of 19.
  const int baseline = std::min(r.bottom(), r.center().y() + QFontMetrics(p.font()).ascent() / 2 + 2);
  // The underline ends at the text's width or the rect's width, whichever is smaller.
  const int right = r.x() + std::min(textWidth, r.width());
  QPen dash(QColor(217, 48, 37), 1.5, Qt::DashLine);
  p.setPen(dash);
  p.drawLine(QPointF(r.x(), baseline + 0.5), QPointF(right, baseline + 0.5));
  const double side = 9, x = right + 3, y = r.center().y() - side / 2;
  // This reduces to x <= r.right(). The triangle is drawn when it starts inside the rect, and it
  // may overhang the right edge by up to its side.
  if (x + side <= r.right() + side) {
    QPainterPath triangle;
    triangle.moveTo(x + side / 2, y);
    triangle.lineTo(x + side, y + side);
    triangle.lineTo(x, y + side);
    triangle.closeSubpath();
    p.setPen(QPen(QColor(60, 40, 0), 1));
    p.setBrush(QColor(249, 171, 0));
    p.drawPath(triangle);
    // The exclamation stroke and the dot inside the triangle.
    p.drawLine(QPointF(x + side / 2, y + 3), QPointF(x + side / 2, y + side - 3.5));
    p.drawPoint(QPointF(x + side / 2, y + side - 1.8));
  }
  p.restore();
}

// Device pixels per pixel of the mock, across and down.
QSizeF DeviceScale(const QPainter& p) {
  const QTransform t = p.deviceTransform();
  // Each scale is the length of a column of the device transform, so a rotation does not change
  // it. A painter scaled by 2 gives (2, 2).
  return QSizeF(std::hypot(t.m11(), t.m12()), std::hypot(t.m21(), t.m22()));
}

// Rounds up to whole pixels, with at least 1. The 1e-6 keeps a float error such as 30.0000001 at
// 30 rather than 31; 30.2 gives 31 and 0 gives 1.
int Pixels(double length) { return std::max(1, int(std::ceil(length - 1e-6))); }

// The cache's pixels seen as an image, without a copy: valid while `pixels` is held.
QImage View(const std::shared_ptr<const ImagePixels>& pixels) {
  if (!pixels) return {};
  // The row stride is width * 4 bytes, one uint32 per pixel. The caller must keep the shared_ptr
  // alive while the image is used.
  return QImage(reinterpret_cast<const uchar*>(pixels->argb.data()), pixels->width, pixels->height,
                qsizetype(pixels->width) * 4, QImage::Format_ARGB32_Premultiplied);
}

// The image with the alpha of `mask` applied (where the mask has an alpha channel).
QImage Masked(const QImage& image, const QImage& mask) {
  // With no mask, or a mask without alpha, the image is returned unchanged.
  if (mask.isNull() || !mask.hasAlphaChannel()) return image;
  QImage out = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter p(&out);
  // DestinationIn keeps each image pixel scaled by the alpha of the mask pixel over it. The mask
  // is stretched to the image's rect.
  p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
  p.drawImage(out.rect(), mask);
  return out;
}

// Draws the named icon inside the rect inset by 3 pixels. Names not listed below fall through to a
// rounded square.
void Glyph(QPainter& p, const SceneElement& e) {
  const QRectF r = QRectF(ToQ(e.rect)).adjusted(3, 3, -3, -3);
  const QColor c = ToQ(e.color);
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  // A button that is hovered or pressed gets a black backdrop over the whole rect, not the inset
  // one: alpha 30 when hovered, 60 when pressed.
  if (e.button && (e.state == ElementState::kHover || e.state == ElementState::kPressed))
    p.fillRect(ToQ(e.rect), QColor(0, 0, 0, e.state == ElementState::kPressed ? 60 : 30));
  p.setPen(QPen(c, 1.6));
  p.setBrush(Qt::NoBrush);
  const QPointF m = r.center();
  // s is half the shorter side of the inset rect. A 16x16 element gives a 10x10 inset and s = 5,
  // so the cross arms reach 3 pixels from the centre.
  const double s = std::min(r.width(), r.height()) / 2;
  if (e.glyph == "close" || e.glyph == "window-close" || e.glyph == "stop") {
    p.drawLine(QPointF(m.x() - s * 0.6, m.y() - s * 0.6), QPointF(m.x() + s * 0.6, m.y() + s * 0.6));
    p.drawLine(QPointF(m.x() + s * 0.6, m.y() - s * 0.6), QPointF(m.x() - s * 0.6, m.y() + s * 0.6));
  } else if (e.glyph == "plus") {
    p.drawLine(QPointF(m.x() - s * 0.6, m.y()), QPointF(m.x() + s * 0.6, m.y()));
    p.drawLine(QPointF(m.x(), m.y() - s * 0.6), QPointF(m.x(), m.y() + s * 0.6));
  } else if (e.glyph == "window-minimize") {
    p.drawLine(QPointF(m.x() - s * 0.5, m.y() + s * 0.4), QPointF(m.x() + s * 0.5, m.y() + s * 0.4));
  } else if (e.glyph == "window-maximize" || e.glyph == "window-restore") {
    p.drawRect(QRectF(m.x() - s * 0.5, m.y() - s * 0.5, s, s));
    if (e.glyph == "window-restore") p.drawRect(QRectF(m.x() - s * 0.3, m.y() - s * 0.7, s, s));
  } else if (e.glyph == "favicon") {
    p.setBrush(c);
    p.drawEllipse(m, s, s);
  } else if (e.glyph == "back" || e.glyph == "forward" || e.glyph == "go") {
    // d flips the arrow: back points left, while forward and go point right.
    const double d = e.glyph == "back" ? -1 : 1;
    p.drawLine(QPointF(m.x() - d * s * 0.6, m.y()), QPointF(m.x() + d * s * 0.6, m.y()));
    p.drawLine(QPointF(m.x() + d * s * 0.6, m.y()), QPointF(m.x(), m.y() - s * 0.6));
    p.drawLine(QPointF(m.x() + d * s * 0.6, m.y()), QPointF(m.x(), m.y() + s * 0.6));
  } else if (e.glyph == "reload" || e.glyph == "throbber") {
    // Qt's angles are in sixteenths of a degree and positive is anticlockwise. The arc starts at
    // twelve o'clock and sweeps 280 degrees, leaving an 80-degree gap.
    p.drawArc(QRectF(m.x() - s * 0.6, m.y() - s * 0.6, s * 1.2, s * 1.2), 90 * 16, 280 * 16);
  } else {
    p.drawRoundedRect(QRectF(m.x() - s * 0.6, m.y() - s * 0.6, s * 1.2, s * 1.2), 2, 2);
  }
  p.restore();
}

}  // namespace

void PaintScene(QPainter& p, const Scene& scene, ImageCache& images, const SceneRect* only) {
  QFont font = p.font();
  // Set once, before any drawing. The text elision, the low-contrast marker and the placeholder
  // text all measure with this 12-pixel font, and the painter keeps it after the return.
  font.setPixelSize(12);
  p.setFont(font);
  for (const SceneElement& e : scene.elements) {
    const QRect r = ToQ(e.rect);
    // Elements with an empty rect are skipped, and with `only`, so are those that do not touch it.
    if (r.isEmpty() || (only && !r.intersects(ToQ(*only)))) continue;
    switch (e.fill) {
      case ElementFill::kColor:
        p.fillRect(r, ToQ(e.color));
        break;
      case ElementFill::kLine:
        p.fillRect(QRect(r.x(), r.y(), std::max(1, r.width()), std::max(1, r.height())), ToQ(e.color));
        break;
      case ElementFill::kText: {
        p.setPen(ToQ(e.color));
        const QString text = QString::fromStdWString(e.text);
        const QString shown = QFontMetrics(p.font()).elidedText(text, Qt::ElideRight, r.width());
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, shown);
        // The marker measures the shown, elided text, so the underline matches what was drawn.
        if (!e.lowContrast.empty()) LowContrastMarker(p, r, QFontMetrics(p.font()).horizontalAdvance(shown));
        break;
      }
      case ElementFill::kGlyph:
        Glyph(p, e);
        break;
      case ElementFill::kImage: {
        // Placeholder elements skip the cache lookup. The conditional yields a copy whose lifetime
        // the reference extends.
        const CachedImage& cached = e.placeholder ? CachedImage() : images.Get(e.imagePath);
        if (e.placeholder || cached.status != ImageStatus::kOk) {
          Placeholder(p, r, e.reason);
          break;
        }
        // An animation strip is decoded whole at the scale its frame is drawn, then cut.
        const QSizeF scale = DeviceScale(p);
        const bool part = e.source.w > 0 && e.source.h > 0;
        // With a source rect, fx maps source pixels to the rect. For a 100x20 strip of 20x20
        // frames drawn at 40x40 with scale 1, fx = fy = 2 and the strip is decoded at 200x40.
        const double fx = part ? double(r.width()) / e.source.w : double(r.width()) / cached.width;
        const double fy = part ? double(r.height()) / e.source.h : double(r.height()) / cached.height;
        const QSize size(Pixels(cached.width * fx * scale.width()), Pixels(cached.height * fy * scale.height()));
        const auto pixels = images.Pixels(e.imagePath, {}, size.width(), size.height());
        QImage image = View(pixels);
        if (image.isNull()) {
          Placeholder(p, r, e.reason);
          break;
        }
        if (part) {
          // In that example sx = 200 / 100 = 2, so a frame at source x 20 is cut at x 40 with
          // width 40.
          const double sx = double(size.width()) / cached.width, sy = double(size.height()) / cached.height;
          image = image.copy(QRectF(e.source.x * sx, e.source.y * sy, e.source.w * sx, e.source.h * sy).toRect());
        }
        // The mask is decoded at the cut image's size, so its pixels line up one for one.
        if (!e.maskPath.empty()) image = Masked(image, View(images.Pixels(e.maskPath, {}, image.width(), image.height())));
        p.drawImage(r, image);
        break;
      }
      case ElementFill::kTiled: {
        // The background colour goes down first, under the tile.
        if (e.hasColor) p.fillRect(r, ToQ(e.color));
        const CachedImage& cached = e.placeholder ? CachedImage() : images.Get(e.imagePath);
        if (e.placeholder || cached.status != ImageStatus::kOk) {
          Placeholder(p, r, e.reason);
          break;
        }
        // Where the rect lies within one tile, only that part of the image is decoded,
        // at the size it shows; otherwise the whole tile, repeated from the origin as
        // the browser repeats it.
        const QSizeF scale = DeviceScale(p);
        // The rect in tile coordinates. With the origin at (10, 10), a 5x5 rect at (12, 15) over a
        // 32x32 tile gives (2, 5): it lies inside the tile, so only that region is decoded.
        const QRect within(r.x() - e.originX, r.y() - e.originY, r.width(), r.height());
        const QRect tile(0, 0, cached.width, cached.height);
        if (tile.contains(within)) {
          const auto pixels = images.Pixels(e.imagePath, PixelRect{within.x(), within.y(), within.width(), within.height()},
                                            Pixels(within.width() * scale.width()),
                                            Pixels(within.height() * scale.height()));
          // If the decode fails, the rect keeps only its colour fill.
          if (pixels) p.drawImage(r, View(pixels));
          break;
        }
        const QSize size(Pixels(cached.width * scale.width()), Pixels(cached.height * scale.height()));
        const auto pixels = images.Pixels(e.imagePath, {}, size.width(), size.height());
        if (!pixels) break;
        QBrush brush(View(pixels));
        QTransform place = QTransform::fromTranslate(e.originX, e.originY);
        // The brush's image is at device size. Scaling by cached / size shrinks one tile back to
        // cached.width pixels of the mock, anchored at the origin. A 32-pixel tile at scale 1.5 is
        // decoded at 48 and scaled by 32/48.
        place.scale(double(cached.width) / size.width(), double(cached.height) / size.height());
        brush.setTransform(place);
        p.fillRect(r, brush);
        break;
      }
    }
  }
}

QImage RenderScene(const Scene& scene, ImageCache& images, double scale) {
  // The size is rounded to the nearest pixel, with at least 1: 800 * 1.25 + 0.5 gives 1000.
  QImage out(std::max(1, int(scene.width * scale + 0.5)), std::max(1, int(scene.height * scale + 0.5)),
             QImage::Format_ARGB32_Premultiplied);
  // The white fill means transparent parts of the scene come out white.
  out.fill(Qt::white);
  QPainter p(&out);
  p.scale(scale, scale);
  PaintScene(p, scene, images);
  // Ends painting before the image is returned.
  p.end();
  return out;
}
