#include "platform/content.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QImage>
#include <QImageReader>

#include "platform/qt/sys_internal.h"

bool DecodeImageSize(const std::wstring& path, int* width, int* height, std::string* format) {
  QImageReader reader(sys_internal::ToQString(path));
  // The format is checked from the bytes, never taken from the name.
  reader.setDecideFormatFromContent(true);
  if (!reader.canRead()) return false;
  const QByteArray name = reader.format();
  if (name != "png" && name != "jpeg" && name != "gif" && name != "bmp" && name != "webp") return false;
  const QImage image = reader.read();
  if (image.isNull()) return false;
  *width = image.width();
  *height = image.height();
  *format = name.toStdString();
  return true;
}

bool DecodePngSize(const std::wstring& path, int* width, int* height) {
  std::string format;
  int w = 0, h = 0;
  if (!DecodeImageSize(path, &w, &h, &format) || format != "png") return false;
  *width = w;
  *height = h;
  return true;
}

std::string Sha256(const std::string& bytes) {
  return QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Sha256)
      .toStdString();
}

bool DecodeBase64(const std::string& text, std::string* bytes) {
  QByteArray compact;
  for (char c : text)
    if (c != '\n' && c != '\r' && c != ' ' && c != '\t') compact.push_back(c);
  auto result = QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
  if (!result) return false;
  *bytes = result.decoded.toStdString();
  return true;
}
