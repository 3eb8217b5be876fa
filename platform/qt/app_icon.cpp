// The application icon's drawing: the window icon (platform/paint.cpp) and the icons
// installed for the desktop (desktop/render_icons.cpp) both come from here.
#include "platform/qt/app_icon.h"

#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

// A painter's palette with four colour wells and a brush, on a rounded square.
void PaintAppIcon(QPainter* painter, int size) {
  QPainter& p = *painter;
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  const double s = size;

  QRectF tile(s * 0.03, s * 0.03, s * 0.94, s * 0.94);
  QLinearGradient background(tile.topLeft(), tile.bottomRight());
  background.setColorAt(0.0, QColor(0x3B, 0x4C, 0x9B));
  background.setColorAt(1.0, QColor(0x1E, 0x27, 0x5C));
  p.setPen(Qt::NoPen);
  p.setBrush(background);
  p.drawRoundedRect(tile, s * 0.2, s * 0.2);

  // The palette: an oval with a thumb hole cut out.
  QPainterPath board;
  board.addEllipse(QRectF(s * 0.14, s * 0.2, s * 0.66, s * 0.56));
  QPainterPath hole;
  hole.addEllipse(QRectF(s * 0.44, s * 0.52, s * 0.14, s * 0.12));
  p.setBrush(QColor(0xF3, 0xE3, 0xC3));
  p.drawPath(board.subtracted(hole));

  const QColor wells[] = {QColor(0xE5, 0x39, 0x35), QColor(0xFB, 0xC0, 0x2D), QColor(0x43, 0xA0, 0x47),
                          QColor(0x1E, 0x88, 0xE5)};
  const QPointF centres[] = {{0.28, 0.42}, {0.38, 0.30}, {0.54, 0.29}, {0.66, 0.40}};
  double radius = size >= 32 ? s * 0.065 : s * 0.08;
  for (int i = 0; i < 4; ++i) {
    p.setBrush(wells[i]);
    p.drawEllipse(QPointF(centres[i].x() * s, centres[i].y() * s), radius, radius);
  }

  // The brush: a wooden handle and a tip dipped in red, across the corner.
  p.save();
  p.translate(s * 0.72, s * 0.70);
  p.rotate(-45);
  p.setBrush(QColor(0x8D, 0x5A, 0x34));
  p.drawRoundedRect(QRectF(-s * 0.045, -s * 0.02, s * 0.09, s * 0.26), s * 0.03, s * 0.03);
  p.setBrush(QColor(0xC0, 0xC0, 0xC8));
  p.drawRect(QRectF(-s * 0.05, -s * 0.09, s * 0.10, s * 0.08));
  QPainterPath tip;
  tip.moveTo(-s * 0.05, -s * 0.09);
  tip.quadTo(-s * 0.05, -s * 0.2, 0, -s * 0.25);
  tip.quadTo(s * 0.05, -s * 0.2, s * 0.05, -s * 0.09);
  tip.closeSubpath();
  p.setBrush(QColor(0xE5, 0x39, 0x35));
  p.drawPath(tip);
  p.restore();
  p.restore();
}

