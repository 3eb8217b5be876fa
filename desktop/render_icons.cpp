// render-icons OUTDIR: writes the application icon for the desktop's icon theme, as
// OUTDIR/hicolor/<n>x<n>/apps/corvid-theme-maker.png at the usual sizes and as
// OUTDIR/hicolor/scalable/apps/corvid-theme-maker.svg, drawn by the same code as the
// window icon.
#include <cstdio>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include "platform/app_icon.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: render-icons OUTDIR\n", stderr);
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/hicolor");
  const QString name = QStringLiteral("corvid-theme-maker");
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
    const QString folder = QStringLiteral("%1/%2x%2/apps").arg(out).arg(size);
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
      QPainter painter(&image);
      PaintAppIcon(&painter, size);
    }
    if (!QDir().mkpath(folder) || !image.save(folder + u'/' + name + QStringLiteral(".png"))) {
      std::fprintf(stderr, "render-icons: cannot write %s\n", qPrintable(folder));
      return 1;
    }
  }
  const QString folder = out + QStringLiteral("/scalable/apps");
  if (!QDir().mkpath(folder)) return 1;
  QSvgGenerator svg;
  svg.setFileName(folder + u'/' + name + QStringLiteral(".svg"));
  svg.setSize(QSize(256, 256));
  svg.setViewBox(QRect(0, 0, 256, 256));
  svg.setTitle(QStringLiteral("Corvid Theme Maker"));
  {
    QPainter painter(&svg);
    PaintAppIcon(&painter, 256);
  }
  return 0;
}
