// The current user's registry, read from a file in the .reg export format:
//
//   Windows Registry Editor Version 5.00
//
//   [HKEY_CURRENT_USER\Software\Corvid\Chrome]
//   "last_install_path"="/home/me/.local/share/corvid-host"
//   @="default value"
//   "count"=dword:00000001
//
// UTF-8 text (or UTF-16 with a byte-order mark, as regedit writes it). Strings
// escape backslash and double quote with a backslash. Key and value names compare
// without regard to case. A file that is missing or does not start with the header
// holds no keys; a line that cannot be read is skipped, and a section header that
// cannot be read hides the values below it. The file is read on every query, so a
// change shows at once.
#include <map>

#include <QStringList>

#include "platform/qt/sys_internal.h"
#include "platform/system.h"
#include "platform/test_hooks.h"

namespace {

std::wstring overridePath;

enum class ValueKind { String, Other };

struct RegValue {
  ValueKind kind = ValueKind::Other;
  QString text;
};

// Keys by their lower-cased path below HKEY_CURRENT_USER; values by lower-cased name
// ("" is the default value).
using RegKeys = std::map<QString, std::map<QString, RegValue>>;

QString DecodeText(const QByteArray& bytes) {
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
      static_cast<unsigned char>(bytes[1]) == 0xFE) {
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                              (bytes.size() - 2) / 2);
  }
  QByteArray text = bytes;
  if (text.startsWith("\xEF\xBB\xBF")) text.remove(0, 3);
  return QString::fromUtf8(text);
}

// Reads a quoted string starting at text[*pos] == '"'; leaves *pos after the closing
// quote. False when the closing quote is missing.
bool ReadQuoted(const QString& text, qsizetype* pos, QString* out) {
  qsizetype i = *pos + 1;
  out->clear();
  while (i < text.size()) {
    QChar c = text[i];
    if (c == u'\\' && i + 1 < text.size() &&
        (text[i + 1] == u'\\' || text[i + 1] == u'"')) {
      out->append(text[i + 1]);
      i += 2;
      continue;
    }
    if (c == u'"') {
      *pos = i + 1;
      return true;
    }
    out->append(c);
    ++i;
  }
  return false;
}

// The key path below HKEY_CURRENT_USER of a section header's text; false for the
// other hives.
bool CurrentUserPath(const QString& header, QString* path) {
  static const QStringList roots = {QStringLiteral("HKEY_CURRENT_USER"), QStringLiteral("HKCU")};
  for (const QString& root : roots) {
    if (header.compare(root, Qt::CaseInsensitive) == 0) {
      path->clear();
      return true;
    }
    if (header.size() > root.size() && header.startsWith(root, Qt::CaseInsensitive) &&
        header[root.size()] == u'\\') {
      *path = header.mid(root.size() + 1);
      while (path->endsWith(u'\\')) path->chop(1);
      return true;
    }
  }
  return false;
}

QString NormalizeKey(const std::wstring& subkey) {
  QString key = sys_internal::ToQString(subkey).toLower();
  while (key.startsWith(u'\\')) key.remove(0, 1);
  while (key.endsWith(u'\\')) key.chop(1);
  return key;
}

RegKeys LoadRegistry() {
  RegKeys keys;
  std::string bytes;
  unsigned long savedError = GetLastError();  // a query leaves the last error alone
  bool read = ReadWholeFile(RegistryFilePath(), &bytes);
  SetLastError(savedError);
  if (!read) return keys;
  QString text = DecodeText(QByteArray::fromStdString(bytes));

  // Logical lines: a trailing backslash continues a hex value on the next line.
  QStringList physical = text.split(u'\n');
  QStringList lines;
  QString pending;
  for (QString line : physical) {
    if (line.endsWith(u'\r')) line.chop(1);
    QString trimmed = line.trimmed();
    if (!pending.isEmpty()) {
      pending += trimmed;
    } else {
      pending = trimmed;
    }
    if (pending.endsWith(u'\\') && !pending.startsWith(u'[') &&
        pending.contains(QStringLiteral("=hex"), Qt::CaseInsensitive)) {
      pending.chop(1);
      continue;
    }
    lines.append(pending);
    pending.clear();
  }
  if (!pending.isEmpty()) lines.append(pending);

  qsizetype first = 0;
  while (first < lines.size() && lines[first].isEmpty()) ++first;
  if (first >= lines.size()) return keys;
  if (lines[first] != QStringLiteral("Windows Registry Editor Version 5.00") &&
      lines[first] != QStringLiteral("REGEDIT4")) {
    return keys;
  }

  std::map<QString, RegValue>* current = nullptr;
  for (qsizetype n = first + 1; n < lines.size(); ++n) {
    const QString& line = lines[n];
    if (line.isEmpty() || line.startsWith(u';')) continue;
    if (line.startsWith(u'[')) {
      current = nullptr;
      if (!line.endsWith(u']') || line.size() < 3 || line[1] == u'-') continue;
      QString path;
      if (!CurrentUserPath(line.mid(1, line.size() - 2).trimmed(), &path)) continue;
      current = &keys[path.toLower()];
      continue;
    }
    if (!current) continue;

    // A value line: "name"=... or @=...
    QString name;
    qsizetype pos = 0;
    if (line[0] == u'@') {
      pos = 1;
    } else if (line[0] == u'"') {
      if (!ReadQuoted(line, &pos, &name)) continue;
    } else {
      continue;
    }
    while (pos < line.size() && line[pos].isSpace()) ++pos;
    if (pos >= line.size() || line[pos] != u'=') continue;
    ++pos;
    while (pos < line.size() && line[pos].isSpace()) ++pos;
    QString rest = line.mid(pos);
    RegValue value;
    if (rest.startsWith(u'"')) {
      qsizetype end = 0;
      if (!ReadQuoted(rest, &end, &value.text)) continue;
      if (!rest.mid(end).trimmed().isEmpty()) continue;
      value.kind = ValueKind::String;
    } else if (rest == QStringLiteral("-")) {
      current->erase(name.toLower());
      continue;
    } else if (rest.startsWith(QStringLiteral("dword:"), Qt::CaseInsensitive)) {
      bool ok = false;
      QString digits = rest.mid(6).trimmed();
      digits.toUInt(&ok, 16);
      if (!ok || digits.size() > 8) continue;
      value.kind = ValueKind::Other;
    } else if (rest.startsWith(QStringLiteral("hex"), Qt::CaseInsensitive) &&
               rest.contains(u':')) {
      value.kind = ValueKind::Other;
    } else {
      continue;
    }
    (*current)[name.toLower()] = value;
  }
  return keys;
}

bool KeyExistsIn(const RegKeys& keys, const QString& key) {
  if (keys.count(key)) return true;
  // A key with sub-keys exists even when it has no section of its own.
  QString prefix = key + u'\\';
  auto it = keys.lower_bound(prefix);
  return it != keys.end() && it->first.startsWith(prefix);
}

}  // namespace

std::wstring RegistryFilePath() {
  if (!overridePath.empty()) return overridePath;
  return ProgramConfigFolder() + L"/registry.reg";
}

void SetRegistryFileForTests(const std::wstring& path) { overridePath = path; }

bool RegKeyExists(const std::wstring& subkey) {
  RegKeys keys = LoadRegistry();
  return KeyExistsIn(keys, NormalizeKey(subkey));
}

bool RegValueExists(const std::wstring& subkey, const std::wstring& name) {
  RegKeys keys = LoadRegistry();
  auto key = keys.find(NormalizeKey(subkey));
  if (key == keys.end()) return false;
  return key->second.count(sys_internal::ToQString(name).toLower()) > 0;
}

bool RegQueryString(const std::wstring& subkey, const std::wstring& name, std::wstring* value) {
  RegKeys keys = LoadRegistry();
  auto key = keys.find(NormalizeKey(subkey));
  if (key == keys.end()) return false;
  auto found = key->second.find(sys_internal::ToQString(name).toLower());
  if (found == key->second.end() || found->second.kind != ValueKind::String) return false;
  *value = sys_internal::FromQString(found->second.text);
  return true;
}
