// What the program reads out of file contents beyond text: an image's size and format
// once the whole image decodes, a SHA-256 digest, base64. No Qt type appears here.
#pragma once

#include <string>

// The width and height of the PNG image at `path` when the file is a PNG and the
// whole image decodes; false for a missing or unreadable file, another format or a
// broken image.
bool DecodePngSize(const std::wstring& path, int* width, int* height);

// The same for the image formats a browser decodes on a web page: PNG, JPEG, GIF, BMP
// and WebP, told by the bytes (never by the name); `format` becomes "png", "jpeg",
// "gif", "bmp" or "webp".
bool DecodeImageSize(const std::wstring& path, int* width, int* height, std::string* format);

// The 32 bytes of the SHA-256 digest of `bytes`.
std::string Sha256(const std::string& bytes);

// Decodes base64 text (line ends and blanks between the characters allowed); false
// when anything else stands in it.
bool DecodeBase64(const std::string& text, std::string* bytes);
