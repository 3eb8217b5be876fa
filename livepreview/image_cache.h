// Decoded theme images for the live preview, kept by path and checked against the
// file's modification time and size on every look-up, so that a replaced file is
// decoded again and an unchanged one never is.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include <QImage>

enum class ImageStatus {
  kOk,
  kMissing,   // no such file (or no regular file)
  kBroken,    // unreadable, not a PNG, or a PNG that does not decode
};

struct CachedImage {
  ImageStatus status = ImageStatus::kMissing;
  QImage image;   // null unless kOk
};

class ImageCache {
 public:
  // The image at `path` as it is on disk now.
  const CachedImage& Get(const std::wstring& path);
  // How many decodes the cache has done (for tests and benchmarks).
  int decodeCount() const { return decodes_; }
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    int64_t mtimeNs = -1;
    int64_t size = -1;
    CachedImage value;
  };
  std::map<std::wstring, Entry> entries_;
  CachedImage missing_;
  int decodes_ = 0;
};
