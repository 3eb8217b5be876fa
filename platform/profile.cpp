// INI profile files through QSettings' INI format. Each call opens the file afresh;
// a write reaches the disk before the call returns.
#include <cerrno>

#include <QSettings>
#include <QStringList>

#include "platform/sys_internal.h"
#include "platform/system.h"

namespace {

QString SettingsKey(const std::wstring& section, const std::wstring& key) {
  return sys_internal::ToQString(section) + u'/' + sys_internal::ToQString(key);
}

}  // namespace

std::wstring GetPrivateProfileStringW(const std::wstring& section, const std::wstring& key,
                                      const std::wstring& defaultValue,
                                      const std::wstring& file) {
  if (section.empty() || key.empty() || file.empty()) return defaultValue;
  QSettings settings(sys_internal::ToQString(file), QSettings::IniFormat);
  QVariant value = settings.value(SettingsKey(section, key));
  if (!value.isValid()) return defaultValue;
  // An unquoted value with commas comes back as a list: give its text back whole.
  if (value.metaType().id() == QMetaType::QStringList) {
    return sys_internal::FromQString(value.toStringList().join(QStringLiteral(", ")));
  }
  return sys_internal::FromQString(value.toString());
}

bool WritePrivateProfileStringW(const std::wstring& section, const std::wstring& key,
                                const std::wstring& value, const std::wstring& file) {
  if (file.empty()) {
    SetLastError(ENOENT);
    return false;
  }
  // No section: the flush request. Nothing is cached between calls.
  if (section.empty()) return true;
  if (key.empty()) {
    SetLastError(EINVAL);
    return false;
  }
  QSettings settings(sys_internal::ToQString(file), QSettings::IniFormat);
  settings.setValue(SettingsKey(section, key), sys_internal::ToQString(value));
  settings.sync();
  if (settings.status() != QSettings::NoError) {
    SetLastError(EACCES);
    return false;
  }
  return true;
}
