// Resources compiled into the program: Qt resources under ":/res/<type>/<id>".
#include <QFile>

#include "platform/qt/sys_internal.h"
#include "platform/system.h"

std::string LoadResourceBytes(const std::wstring& type, int id) {
  QFile file(QStringLiteral(":/res/") + sys_internal::ToQString(type) + u'/' +
             QString::number(id));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll().toStdString();
}
