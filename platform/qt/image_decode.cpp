// Images decoded on Linux: PNG with libpng, read row by row so that a huge image never
// lies in memory whole; JPEG, GIF, BMP and WebP through Qt's image readers.
#include "platform/content.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <vector>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

namespace {

// A PNG read row by row, so that a huge image never lies in memory whole: each row of
// the part that shows is added into the rows of the result (an area average when the
// result is smaller; the part at its own size otherwise, scaled afterwards).
class PngRows {
 public:
  explicit PngRows(const std::string& bytes) : bytes_(bytes) {}
  ~PngRows() {
    if (png_) png_destroy_read_struct(&png_, &info_, nullptr);
  }

  // Decodes every row; with `out`, the part `clip` scaled down to `size` (both within
  // the image). False when the bytes are no whole PNG.
  bool Read(QRect clip, QSize size, QImage* out, int* width, int* height) {
    png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, &PngRows::Fail, &PngRows::Warn);
    if (!png_) return false;
    info_ = png_create_info_struct(png_);
    if (!info_) return false;
    // libpng reports a broken stream by a long jump; nothing below holds a destructor
    // that the jump would skip (the vectors are made before it can happen).
    std::vector<uint32_t> sums;
    std::vector<png_byte> row, all;
    std::vector<png_bytep> rows;
    QImage result;
    if (setjmp(png_jmpbuf(png_))) return false;
    png_set_read_fn(png_, this, &PngRows::ReadBytes);
    png_read_info(png_, info_);
    const int w = int(png_get_image_width(png_, info_)), h = int(png_get_image_height(png_, info_));
    *width = w;
    *height = h;
    if (w <= 0 || h <= 0) return false;
    if (clip.isEmpty()) clip = QRect(0, 0, w, h);
    if (size.isEmpty()) size = clip.size();
    png_set_expand(png_);
    png_set_strip_16(png_);
    png_set_gray_to_rgb(png_);
    png_set_filler(png_, 0xFF, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png_);
    png_read_update_info(png_, info_);
    if (png_get_rowbytes(png_, info_) != size_t(w) * 4) return false;
    if (passes > 1) {
      // An interlaced image comes in passes over the whole: it is read whole.
      all.resize(size_t(w) * h * 4);
      rows.resize(h);
      for (int y = 0; y < h; ++y) rows[y] = all.data() + size_t(y) * w * 4;
      png_read_image(png_, rows.data());
      png_read_end(png_, nullptr);
      if (out) {
        result = QImage(w, h, QImage::Format_RGBA8888);
        for (int y = 0; y < h; ++y) std::memcpy(result.scanLine(y), rows[y], size_t(w) * 4);
        *out = result.copy(clip).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                   .convertToFormat(QImage::Format_ARGB32_Premultiplied);
      }
      return true;
    }
    row.resize(size_t(w) * 4);
    if (!out) {
      for (int y = 0; y < h; ++y) png_read_row(png_, row.data(), nullptr);
      png_read_end(png_, nullptr);
      return true;
    }
    // The part at its own size when the result is not smaller; scaled afterwards.
    const bool shrink = size.width() <= clip.width() && size.height() <= clip.height();
    const QSize target = shrink ? size : clip.size();
    result = QImage(target, QImage::Format_ARGB32_Premultiplied);
    sums.assign(size_t(target.width()) * 5, 0);   // premultiplied b, g, r, a and the count
    int outRow = 0;
    auto flush = [&] {
      auto* line = reinterpret_cast<QRgb*>(result.scanLine(outRow));
      for (int x = 0; x < target.width(); ++x) {
        uint32_t* s = &sums[size_t(x) * 5];
        const uint32_t n = std::max<uint32_t>(1, s[4]);
        line[x] = qRgba(int(s[2] / n), int(s[1] / n), int(s[0] / n), int(s[3] / n));
        std::fill(s, s + 5, 0);
      }
    };
    for (int y = 0; y < h; ++y) {
      png_read_row(png_, row.data(), nullptr);
      if (y < clip.top() || y > clip.bottom()) continue;
      const int oy = int(int64_t(y - clip.top()) * target.height() / clip.height());
      if (oy != outRow) {
        flush();
        outRow = oy;
      }
      for (int x = clip.left(); x <= clip.right(); ++x) {
        const png_byte* p = &row[size_t(x) * 4];
        const uint32_t a = p[3];
        const int ox = int(int64_t(x - clip.left()) * target.width() / clip.width());
        uint32_t* s = &sums[size_t(ox) * 5];
        s[0] += p[2] * a / 255;
        s[1] += p[1] * a / 255;
        s[2] += p[0] * a / 255;
        s[3] += a;
        s[4] += 1;
      }
    }
    flush();
    png_read_end(png_, nullptr);
    *out = shrink ? result : result.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return true;
  }

 private:
  // A broken stream ends the read quietly: the caller tells what it means.
  static void Fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
  static void Warn(png_structp, png_const_charp) {}
  static void ReadBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* self = static_cast<PngRows*>(png_get_io_ptr(png));
    if (self->at_ + length > self->bytes_.size()) png_error(png, "the file ends early");
    std::memcpy(data, self->bytes_.data() + self->at_, length);
    self->at_ += length;
  }

  const std::string& bytes_;
  size_t at_ = 0;
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
};

// Decodes `bytes` of `format`: checks the whole image decodes and gives its size, and
// with `out` its part `clip` scaled to `size`.
bool Decode(const std::string& bytes, QRect clip, QSize size, QImage* out, int* width, int* height) {
  const char* format = ImageFormatOfBytes(bytes);
  if (!format) return false;
  if (std::strcmp(format, "png") == 0) return PngRows(bytes).Read(clip, size, out, width, height);
  QByteArray data = QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, format);
  const QSize whole = reader.size();
  if (!whole.isValid() || whole.isEmpty()) return false;
  *width = whole.width();
  *height = whole.height();
  if (!out) {
    // Decoded once small to know that the whole stream decodes.
    reader.setScaledSize(QSize(std::min(whole.width(), 16), std::min(whole.height(), 16)));
    return !reader.read().isNull();
  }
  if (clip.isEmpty()) clip = QRect(QPoint(0, 0), whole);
  if (size.isEmpty()) size = clip.size();
  if (clip != QRect(QPoint(0, 0), whole)) reader.setClipRect(clip);
  reader.setScaledSize(size);
  QImage image = reader.read();
  if (image.isNull()) return false;
  *out = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  return true;
}

}  // namespace

bool DecodeImagePart(const std::string& bytes, PixelRect clip, int outWidth, int outHeight, ImagePixels* out,
                     int* width, int* height) {
  QImage image;
  const QRect part(clip.x, clip.y, clip.width, clip.height);
  if (!Decode(bytes, part, QSize(outWidth, outHeight), out ? &image : nullptr, width, height)) return false;
  if (!out) return true;
  image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  out->width = image.width();
  out->height = image.height();
  out->argb.resize(size_t(image.width()) * size_t(image.height()));
  for (int y = 0; y < image.height(); ++y)
    std::memcpy(out->argb.data() + size_t(y) * size_t(image.width()), image.constScanLine(y), size_t(image.width()) * 4);
  return true;
}
