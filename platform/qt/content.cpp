/*
 * Hashing and Base64 decoding of byte strings through Qt.
 */
#include "platform/content.h"

#include <QByteArray>
#include <QCryptographicHash>

#include "platform/qt/sys_internal.h"

std::string Sha256(const std::string& bytes) {
  // Returns the 32 raw digest bytes, not hex text.
  return QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Sha256)
      .toStdString();
}

bool DecodeBase64(const std::string& text, std::string* bytes) {
  QByteArray compact;
  // Line breaks, spaces and tabs are dropped so wrapped Base64 decodes; any other stray character
  // fails.
  for (char c : text)
    if (c != '\n' && c != '\r' && c != ' ' && c != '\t') compact.push_back(c);
  auto result = QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
  // On failure `*bytes` is left untouched.
  if (!result) return false;
  *bytes = result.decoded.toStdString();
  return true;
}
