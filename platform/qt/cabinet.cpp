// Cabinet files through libmspack: each file in the cabinet is offered to the
// caller, which names its target (or skips it), and is then extracted there.
#include <cerrno>

#include <mspack.h>

#include "platform/qt/sys_internal.h"
#include "platform/system.h"

namespace {

// libmspack's error as an errno-style code; `saved` is errno right after the call.
unsigned long CabinetError(int error, int saved) {
  switch (error) {
    case MSPACK_ERR_OPEN:
    case MSPACK_ERR_WRITE:
      return static_cast<unsigned long>(saved != 0 ? saved : EIO);
    case MSPACK_ERR_NOMEMORY:
      return ENOMEM;
    case MSPACK_ERR_SIGNATURE:
    case MSPACK_ERR_DATAFORMAT:
      return EBADMSG;
    case MSPACK_ERR_ARGS:
      return EINVAL;
    default:
      return EIO;
  }
}

std::wstring CabinetName(const mscabd_file* file) {
  if (!file->filename) return {};
  QByteArray raw(file->filename);
  if (file->attribs & MSCAB_ATTRIB_UTF_NAME) return QString::fromUtf8(raw).toStdWString();
  return QString::fromLatin1(raw).toStdWString();
}

}  // namespace

bool IterateCabinet(const std::wstring& cabinetPath,
                    const std::function<std::wstring(const CabinetFile&)>& targetFor) {
  mscab_decompressor* cabs = mspack_create_cab_decompressor(nullptr);
  if (!cabs) {
    SetLastError(ENOMEM);
    return false;
  }
  std::string path = sys_internal::ToSystemBytes(cabinetPath);
  errno = 0;
  mscabd_cabinet* cabinet = cabs->open(cabs, path.c_str());
  if (!cabinet) {
    int saved = errno;
    SetLastError(CabinetError(cabs->last_error(cabs), saved));
    mspack_destroy_cab_decompressor(cabs);
    return false;
  }
  bool ok = true;
  for (mscabd_file* file = cabinet->files; file; file = file->next) {
    CabinetFile entry;
    entry.name = CabinetName(file);
    entry.size = file->length;
    std::wstring target = targetFor ? targetFor(entry) : std::wstring();
    if (target.empty()) continue;
    std::string targetBytes = sys_internal::ToSystemBytes(target);
    errno = 0;
    int error = cabs->extract(cabs, file, targetBytes.c_str());
    if (error != MSPACK_ERR_OK) {
      SetLastError(CabinetError(error, errno));
      ok = false;
      break;
    }
  }
  cabs->close(cabs, cabinet);
  mspack_destroy_cab_decompressor(cabs);
  return ok;
}
