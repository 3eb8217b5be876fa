/*
 * Maps an image's signature to one of five formats and implements the cache. Get stamps the file
 * by size and write time; only when the stamp changed does it read the file and ask
 * DecodeImagePart for the dimensions alone, with no pixel buffer. Pixels calls Get first, clamps
 * the clip to the recorded size, and keeps a most-recently-drawn list of decoded sizes per path.
 */
#include "livepreview/image_cache.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/system.h"

namespace {

// A theme image bigger than this is taken as broken rather than decoded.
constexpr long long kLargestImageBytes = 32 * 1024 * 1024;
// How many drawn sizes of one image are kept.
constexpr size_t kVariantsKept = 4;

}  // namespace

ImageFormat ImageFormatOf(const std::string& bytes) {
  const char* name = ImageFormatOfBytes(bytes);
  if (!name) return ImageFormat::kNone;
  const std::pair<const char*, ImageFormat> formats[] = {{"png", ImageFormat::kPng},
                                                         {"jpeg", ImageFormat::kJpeg},
                                                         {"gif", ImageFormat::kGif},
                                                         {"bmp", ImageFormat::kBmp},
                                                         {"webp", ImageFormat::kWebp}};
  for (const auto& [text, format] : formats)
    if (std::strcmp(text, name) == 0) return format;
  return ImageFormat::kNone;
}

const CachedImage& ImageCache::Get(const std::wstring& path) {
  long long size = 0, writeTimeNs = 0;
  // A path that is not a regular file drops its entry, so a file that reappears is decoded anew,
  // and gets the shared kMissing value.
  if (!RegularFileStamp(path, &size, &writeTimeNs)) {
    entries_.erase(path);
    return missing_;
  }
  Entry& entry = entries_[path];
  // Same write time and size as last time: the earlier result is returned without reading the
  // file.
  if (entry.writeTimeNs == writeTimeNs && entry.size == size) return entry.value;

  entry.writeTimeNs = writeTimeNs;
  entry.size = size;
  entry.variants.clear();
  // Set to kBroken before reading so that every early return below reports broken; the old
  // variants are cleared since they came from the previous file.
  entry.value = CachedImage{ImageStatus::kBroken};
  ++decodes_;
  std::string bytes;
  if (size > kLargestImageBytes || !ReadWholeFile(path, &bytes)) return entry.value;
  const ImageFormat format = ImageFormatOf(bytes);
  int w = 0, h = 0;
  if (format == ImageFormat::kNone || !DecodeImagePart(bytes, {}, 0, 0, nullptr, &w, &h)) return entry.value;
  entry.value = CachedImage{ImageStatus::kOk, format, w, h};
  return entry.value;
}

std::shared_ptr<const ImagePixels> ImageCache::Pixels(const std::wstring& path, PixelRect clip, int width,
                                                      int height) {
  const CachedImage& cached = Get(path);
  if (cached.status != ImageStatus::kOk || width <= 0 || height <= 0) return nullptr;
  if (clip.Empty()) {
    clip = PixelRect{0, 0, cached.width, cached.height};
  } else {
    // The clip is intersected with the image bounds: clip {-10,5,50,50} on a 40x30 image gives
    // {0,5,40,25}, and a clip with no overlap becomes empty and returns nullptr.
    const int left = std::max(clip.x, 0), top = std::max(clip.y, 0);
    const int right = std::min(clip.x + clip.width, cached.width), bottom = std::min(clip.y + clip.height, cached.height);
    clip = PixelRect{left, top, right - left, bottom - top};
    if (clip.Empty()) return nullptr;
  }
  Entry& entry = entries_[path];
  for (auto it = entry.variants.begin(); it != entry.variants.end(); ++it) {
    if (!(it->clip == clip) || it->width != width || it->height != height) continue;
    // A hit moves its variant to the front; splice leaves `it` valid, so it can still be returned.
    entry.variants.splice(entry.variants.begin(), entry.variants, it);
    return it->image;
  }
  ++decodes_;
  std::string bytes;
  auto image = std::make_shared<ImagePixels>();
  int w = 0, h = 0;
  // The decoded dimensions must match those Get recorded; on a mismatch nothing is cached.
  if (!ReadWholeFile(path, &bytes) || !DecodeImagePart(bytes, clip, width, height, image.get(), &w, &h) ||
      w != cached.width || h != cached.height)
    return nullptr;
  entry.variants.push_front(Variant{clip, width, height, image});
  // Beyond four variants, the least recently drawn one is dropped.
  if (entry.variants.size() > kVariantsKept) entry.variants.pop_back();
  return image;
}
