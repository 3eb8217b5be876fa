// render-icons --ico FILE: writes the Windows icon file (48, 32 and 16 pixels) that
// the Windows build carries as resource 127.
// render-icons OUTDIR: writes the application icon for the desktop's icon theme, as
// OUTDIR/hicolor/<n>x<n>/apps/corvid-theme-maker.png at the usual sizes and as
// OUTDIR/hicolor/scalable/apps/corvid-theme-maker.svg, drawn by the same code as the
// window icon.
#include <cstdio>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include "platform/qt/app_icon.h"

namespace {

QImage Render(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  PaintAppIcon(&painter, size);
  return image;
}

void PutLittleEndian(QByteArray* out, unsigned value, int bytes) {
  for (int i = 0; i < bytes; ++i) out->append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// An .ico file whose images are PNG streams, largest first.
int WriteIco(const QString& file) {
  const int sizes[] = {48, 32, 16};
  QList<QByteArray> images;
  for (int size : sizes) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!Render(size).save(&buffer, "PNG")) return 1;
    images.append(png);
  }
  QByteArray ico;
  PutLittleEndian(&ico, 0, 2);   // reserved
  PutLittleEndian(&ico, 1, 2);   // icon
  PutLittleEndian(&ico, static_cast<unsigned>(images.size()), 2);
  unsigned offset = 6 + 16 * static_cast<unsigned>(images.size());
  for (qsizetype i = 0; i < images.size(); ++i) {
    ico.append(static_cast<char>(sizes[i]));   // width
    ico.append(static_cast<char>(sizes[i]));   // height
    ico.append('\0');                          // no palette
    ico.append('\0');                          // reserved
    PutLittleEndian(&ico, 1, 2);               // planes
    PutLittleEndian(&ico, 32, 2);              // bits per pixel
    PutLittleEndian(&ico, static_cast<unsigned>(images[i].size()), 4);
    PutLittleEndian(&ico, offset, 4);
    offset += static_cast<unsigned>(images[i].size());
  }
  for (const QByteArray& png : images) ico.append(png);
  QFile out(file);
  if (!out.open(QIODevice::WriteOnly) || out.write(ico) != ico.size()) {
    std::fprintf(stderr, "render-icons: cannot write %s\n", qPrintable(file));
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && QByteArray(argv[1]) == "--ico") return WriteIco(QString::fromLocal8Bit(argv[2]));
  if (argc != 2) {
    std::fputs("usage: render-icons OUTDIR | --ico FILE\n", stderr);
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/hicolor");
  const QString name = QStringLiteral("corvid-theme-maker");
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
    const QString folder = QStringLiteral("%1/%2x%2/apps").arg(out).arg(size);
    const QImage image = Render(size);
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
