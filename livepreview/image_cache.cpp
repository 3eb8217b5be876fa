#include "livepreview/image_cache.h"

#include <sys/stat.h>

#include <cstring>

#include "platform/system.h"

namespace {

// A theme image bigger than this is taken as broken rather than decoded.
constexpr int64_t kLargestImageBytes = 32 * 1024 * 1024;
constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

}  // namespace

const CachedImage& ImageCache::Get(const std::wstring& path) {
  struct stat info {};
  if (path.empty() || ::stat(WideToUtf8(path).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    entries_.erase(path);
    return missing_;
  }
  const int64_t mtimeNs = int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
  Entry& entry = entries_[path];
  if (entry.mtimeNs == mtimeNs && entry.size == int64_t(info.st_size)) return entry.value;

  entry.mtimeNs = mtimeNs;
  entry.size = info.st_size;
  entry.value = CachedImage{ImageStatus::kBroken, QImage()};
  ++decodes_;
  std::string bytes;
  if (info.st_size > kLargestImageBytes || !ReadWholeFile(path, &bytes)) return entry.value;
  if (bytes.size() < sizeof kPngSignature || std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) != 0)
    return entry.value;
  QImage image;
  if (!image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), int(bytes.size()), "PNG") || image.isNull())
    return entry.value;
  entry.value = CachedImage{ImageStatus::kOk, image.convertToFormat(QImage::Format_ARGB32_Premultiplied)};
  return entry.value;
}
