// INI profile files, read and written as the Windows profile functions do:
//
//   ; a comment
//   [main]
//   lastworkpath=/home/me/themes/new theme
//
// Section and key names compare without regard to case and around them blanks do not
// count; a value loses the blanks around it and one pair of quotes ('' or "") that
// encloses it whole. The first section of a name that holds the key wins.
//
// A write changes the one line of its key and nothing else: comments, blank lines,
// the order of sections and keys, other keys' spelling and bytes, the line ends and
// the encoding (UTF-8, with or without a byte-order mark, or UTF-16 with one) stay as
// they were. A key that is not there yet goes below the last key of its section, a
// section that is not there yet to the end of the file. A value that reading would
// change (blanks at either end, enclosing quotes) is written between double quotes,
// so that it reads back as written. Each call reads the file afresh; a write reaches
// the disk through ReplaceFileContents before the call returns.
#include <cerrno>

#include <QByteArray>
#include <QString>

#include "platform/common/profile_rules.h"
#include "platform/qt/sys_internal.h"
#include "platform/system.h"

namespace {

// The same scan serves UTF-8 files as bytes (so that bytes which are no UTF-8 stay as
// they are) and UTF-16 files as QString.
char16_t At(const QByteArray& text, qsizetype i) { return static_cast<unsigned char>(text[i]); }
char16_t At(const QString& text, qsizetype i) { return text[i].unicode(); }
QString Decode(const QByteArray& text) { return QString::fromUtf8(text); }
QString Decode(const QString& text) { return text; }
void Encode(const QString& from, QByteArray* to) { *to = from.toUtf8(); }
void Encode(const QString& from, QString* to) { *to = from; }

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f'; }

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Where a key stands in a file, or where it would go.
struct Place {
  bool sectionFound = false;
  bool keyFound = false;
  qsizetype valueStart = 0, valueEnd = 0;   // the value's text, blanks around it left out
  qsizetype insertAt = 0;                   // after the last key line of the first such section
  bool insertNeedsLineEnd = false;          // that line is the file's last and has no line end
  QString lineEnd = QStringLiteral("\n");   // the file's own ("\r\n" when its first line has one)
};

template <class Text>
Place Find(const Text& text, const QString& section, const QString& key) {
  Place place;
  const qsizetype size = text.size();
  bool inSection = false;   // inside a section of the name
  bool inFirst = false;     // inside the first one
  bool lineEndSeen = false;
  for (qsizetype pos = 0; pos < size;) {
    qsizetype eol = pos;
    while (eol < size && At(text, eol) != u'\n') ++eol;
    const bool lastLine = eol == size;
    const qsizetype next = lastLine ? size : eol + 1;
    qsizetype end = eol;
    if (end > pos && At(text, end - 1) == u'\r') --end;
    if (!lastLine && !lineEndSeen) {
      lineEndSeen = true;
      if (end != eol) place.lineEnd = QStringLiteral("\r\n");
    }
    qsizetype b = pos, e = end;
    while (b < e && IsBlank(At(text, b))) ++b;
    while (e > b && IsBlank(At(text, e - 1))) --e;
    if (b < e && At(text, b) == u'[') {
      qsizetype close = e - 1;
      while (close > b && At(text, close) != u']') --close;
      if (close == b) close = e;   // no closing bracket: the rest of the line names it
      inSection = SameName(Decode(text.mid(b + 1, close - b - 1)).trimmed(), section);
      inFirst = inSection && !place.sectionFound;
      if (inFirst) {
        place.sectionFound = true;
        place.insertAt = next;
        place.insertNeedsLineEnd = lastLine;
      }
    } else if (inSection && b < e && At(text, b) != u';') {
      qsizetype eq = b;
      while (eq < e && At(text, eq) != u'=') ++eq;
      if (eq < e) {
        if (SameName(Decode(text.mid(b, eq - b)).trimmed(), key)) {
          qsizetype v = eq + 1;
          while (v < e && IsBlank(At(text, v))) ++v;
          place.keyFound = true;
          place.valueStart = v;
          place.valueEnd = e;
          return place;
        }
        if (inFirst) {
          place.insertAt = next;
          place.insertNeedsLineEnd = lastLine;
        }
      }
    }
    pos = next;
  }
  return place;
}

QString ReadValue(const QString& raw) {
  if (raw.size() >= 2 && (raw.front() == u'"' || raw.front() == u'\'') && raw.back() == raw.front())
    return raw.mid(1, raw.size() - 2);
  return raw;
}

// The value as it is written, so that ReadValue gives it back.
QString WrittenValue(const QString& value) {
  return sys_internal::ToQString(profile_rules::Written(sys_internal::FromQString(value)));
}

enum class Encoding { Utf8, Utf8Bom, Utf16 };

Encoding EncodingOf(const std::string& bytes) {
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
      static_cast<unsigned char>(bytes[1]) == 0xFE)
    return Encoding::Utf16;
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) return Encoding::Utf8Bom;
  return Encoding::Utf8;
}

QString Utf16Text(const std::string& bytes) {
  return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.data() + 2),
                            static_cast<qsizetype>((bytes.size() - 2) / 2));
}

// The new text with `key` of `section` set to `value`.
template <class Text>
Text WithValue(const Text& text, const QString& section, const QString& key, const QString& value) {
  const Place place = Find(text, section, key);
  Text result = text;
  Text piece;
  if (place.keyFound) {
    Encode(WrittenValue(value), &piece);
    result.replace(place.valueStart, place.valueEnd - place.valueStart, piece);
  } else if (place.sectionFound) {
    Encode((place.insertNeedsLineEnd ? place.lineEnd : QString()) + key + u'=' + WrittenValue(value) +
               place.lineEnd,
           &piece);
    result.insert(place.insertAt, piece);
  } else {
    const bool open = !text.isEmpty() && At(text, text.size() - 1) != u'\n';
    Encode((open ? place.lineEnd : QString()) + u'[' + section + u']' + place.lineEnd + key + u'=' +
               WrittenValue(value) + place.lineEnd,
           &piece);
    result.append(piece);
  }
  return result;
}

}  // namespace

std::wstring GetPrivateProfileStringW(const std::wstring& section, const std::wstring& key,
                                      const std::wstring& defaultValue,
                                      const std::wstring& file) {
  if (section.empty() || key.empty() || file.empty()) return defaultValue;
  std::string bytes;
  if (!ReadWholeFile(file, &bytes)) return defaultValue;
  const QString s = sys_internal::ToQString(section).trimmed();
  const QString k = sys_internal::ToQString(key).trimmed();
  QString raw;
  const Encoding encoding = EncodingOf(bytes);
  if (encoding == Encoding::Utf16) {
    const QString text = Utf16Text(bytes);
    const Place place = Find(text, s, k);
    if (!place.keyFound) return defaultValue;
    raw = text.mid(place.valueStart, place.valueEnd - place.valueStart);
  } else {
    const QByteArray text = QByteArray::fromStdString(bytes).mid(encoding == Encoding::Utf8Bom ? 3 : 0);
    const Place place = Find(text, s, k);
    if (!place.keyFound) return defaultValue;
    raw = QString::fromUtf8(text.mid(place.valueStart, place.valueEnd - place.valueStart));
  }
  return sys_internal::FromQString(ReadValue(raw));
}

bool WritePrivateProfileStringW(const std::wstring& section, const std::wstring& key,
                                const std::wstring& value, const std::wstring& file) {
  if (file.empty()) {
    SetLastError(ENOENT);
    return false;
  }
  // No section: the flush request. Nothing is cached between calls.
  if (section.empty()) return true;
  const QString s = sys_internal::ToQString(section).trimmed();
  const QString k = sys_internal::ToQString(key).trimmed();
  const QString v = sys_internal::ToQString(value);
  // What would break the file's lines or read back as another name is refused.
  if (profile_rules::Refused(sys_internal::FromQString(s), sys_internal::FromQString(k), value)) {
    SetLastError(EINVAL);
    return false;
  }
  std::string bytes;
  if (!ReadWholeFile(file, &bytes)) {
    if (GetLastError() != ENOENT) return false;
    bytes.clear();
  }
  std::string out;
  switch (EncodingOf(bytes)) {
    case Encoding::Utf16: {
      const QString text = WithValue(Utf16Text(bytes), s, k, v);
      out = bytes.substr(0, 2);
      out.append(reinterpret_cast<const char*>(text.utf16()), static_cast<size_t>(text.size()) * 2);
      break;
    }
    case Encoding::Utf8Bom:
      out = "\xEF\xBB\xBF" + WithValue(QByteArray::fromStdString(bytes.substr(3)), s, k, v).toStdString();
      break;
    case Encoding::Utf8:
      out = WithValue(QByteArray::fromStdString(bytes), s, k, v).toStdString();
      break;
  }
  return ReplaceFileContents(file, out);
}
