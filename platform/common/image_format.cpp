/*
 * Formats are told by leading signature bytes, and the size comes from a full decode with no
 * output pixels, so a file whose signature matches but whose image is broken is rejected.
 */
#include <cstring>

#include "platform/content.h"
#include "platform/system.h"

const char* ImageFormatOfBytes(const std::string& b) {
  auto starts = [&](const char* sig, size_t n, size_t at = 0) {
    return b.size() >= at + n && std::memcmp(b.data() + at, sig, n) == 0;
  };
  if (starts("\x89PNG\r\n\x1a\n", 8)) return "png";
  if (starts("\xFF\xD8\xFF", 3)) return "jpeg";
  if (starts("GIF87a", 6) || starts("GIF89a", 6)) return "gif";
  // BMP also needs at least 26 bytes in all; a shorter file gives nullptr.
  if (starts("BM", 2) && b.size() >= 26) return "bmp";
  if (starts("RIFF", 4) && starts("WEBP", 4, 8)) return "webp";
  return nullptr;
}

bool DecodeImageSize(const std::wstring& path, int* width, int* height, std::string* format) {
  std::string bytes;
  if (!ReadWholeFile(path, &bytes)) return false;
  const char* name = ImageFormatOfBytes(bytes);
  int w = 0, h = 0;
  if (!name || !DecodeImagePart(bytes, {}, 0, 0, nullptr, &w, &h)) return false;
  *width = w;
  *height = h;
  *format = name;
  return true;
}

bool DecodePngSize(const std::wstring& path, int* width, int* height) {
  std::string format;
  int w = 0, h = 0;
  // A JPEG or WebP file that decodes still returns false here, since only "png" passes.
  if (!DecodeImageSize(path, &w, &h, &format) || format != "png") return false;
  *width = w;
  *height = h;
  return true;
}
