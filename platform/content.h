// What the program reads out of file contents beyond text: an image's size and format
// once the whole image decodes, a SHA-256 digest, base64. No Qt type appears here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The width and height of the PNG image at `path` when the file is a PNG and the
// whole image decodes; false for a missing or unreadable file, another format or a
// broken image.
bool DecodePngSize(const std::wstring& path, int* width, int* height);

// The same for the image formats a browser decodes on a web page: PNG, JPEG, GIF, BMP
// and WebP, told by the bytes (never by the name); `format` becomes "png", "jpeg",
// "gif", "bmp" or "webp".
bool DecodeImageSize(const std::wstring& path, int* width, int* height, std::string* format);

// The format of an image's bytes by their signature: "png", "jpeg", "gif", "bmp" or
// "webp"; nullptr for none of them.
const char* ImageFormatOfBytes(const std::string& bytes);

// Decoded pixels: one 32-bit value per pixel, 0xAARRGGBB with the colour premultiplied
// by its alpha, rows from the top (in memory B, G, R, A: Windows' 32bppPBGRA and Qt's
// ARGB32_Premultiplied alike).
struct ImagePixels {
  int width = 0, height = 0;
  std::vector<uint32_t> argb;
  uint32_t At(int x, int y) const { return argb[size_t(y) * size_t(width) + size_t(x)]; }
};

// A rectangle of whole pixels; an empty one stands for the whole image.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool Empty() const { return width <= 0 || height <= 0; }
  bool operator==(const PixelRect& o) const { return x == o.x && y == o.y && width == o.width && height == o.height; }
};

// Decodes an image of one of the formats above (told by the bytes): checks that the
// whole image decodes and gives its size; with `out`, also the part `clip` of it (in
// its own pixels, within the image) scaled to outWidth x outHeight (an area average
// where it shrinks). A huge image never lies in memory whole where the format allows
// reading it row by row. False when the bytes are no whole image of those formats.
bool DecodeImagePart(const std::string& bytes, PixelRect clip, int outWidth, int outHeight, ImagePixels* out,
                     int* width, int* height);

// The 32 bytes of the SHA-256 digest of `bytes`.
std::string Sha256(const std::string& bytes);

// Decodes base64 text (line ends and blanks between the characters allowed); false
// when anything else stands in it.
bool DecodeBase64(const std::string& text, std::string* bytes);
