#include "platform/content.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QImage>
#include <QImageReader>

#include "platform/qt/sys_internal.h"

bool DecodePngSize(const std::wstring& path, int* width, int* height) {
  QImageReader reader(sys_internal::ToQString(path), "png");
  // The format is checked from the bytes, never taken from the name.
  reader.setDecideFormatFromContent(true);
  if (!reader.canRead() || reader.format() != "png") return false;
  const QImage image = reader.read();
  if (image.isNull()) return false;
  *width = image.width();
  *height = image.height();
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
