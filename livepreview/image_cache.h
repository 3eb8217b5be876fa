// Theme images for the live preview, kept by path and checked against the file's
// modification time and size on every look-up, so that a replaced file is read again
// and an unchanged one never is. A look-up tells whether the file decodes, its format
// and its size, without keeping its pixels; the pixels are decoded at the size they
// are drawn (and only the part that shows), and kept per size. No window system here:
// the pixels are the platform's decoded form (platform/content.h).
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>

#include "platform/content.h"

enum class ImageStatus {
  kOk,
  kMissing,   // no such file (or no regular file)
  kBroken,    // unreadable, no image, or an image that does not decode
  kOutside,   // the path leaves the theme folder (absolute, "..", a drive): never opened
  kNotPng,    // an image the browser shows only as a new tab page image, named elsewhere
};

enum class ImageFormat { kNone, kPng, kJpeg, kGif, kBmp, kWebp };

// The format of an image file's bytes by their signature (kNone for none of the five).
ImageFormat ImageFormatOf(const std::string& bytes);

struct CachedImage {
  ImageStatus status = ImageStatus::kMissing;
  ImageFormat format = ImageFormat::kNone;
  int width = 0, height = 0;   // 0 unless kOk
};

class ImageCache {
 public:
  // The image at `path` as it is on disk now: whether it decodes, and its size.
  const CachedImage& Get(const std::wstring& path);
  // The part `clip` of the image (in its own pixels; empty: all of it) scaled to
  // width x height, premultiplied ARGB; nullptr when the file does not decode (any
  // more). The last few sizes of each image are kept; what is handed out stays valid
  // while the caller holds it.
  std::shared_ptr<const ImagePixels> Pixels(const std::wstring& path, PixelRect clip, int width, int height);
  // How many times the cache read and decoded a file (for tests and benchmarks).
  int decodeCount() const { return decodes_; }
  void Clear() { entries_.clear(); }

 private:
  struct Variant {
    PixelRect clip;
    int width = 0, height = 0;
    std::shared_ptr<const ImagePixels> image;
  };
  struct Entry {
    long long writeTimeNs = -1;
    long long size = -1;
    CachedImage value;
    std::list<Variant> variants;   // most recently drawn first
  };
  std::map<std::wstring, Entry> entries_;
  CachedImage missing_;
  int decodes_ = 0;
};
