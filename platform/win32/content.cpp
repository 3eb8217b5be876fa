// File contents beyond text on Windows: an image's size and format through the
// Windows Imaging Component (the whole image is decoded), SHA-256 through CNG, base64 by hand.
#include "platform/content.h"

#include "platform/win32/com.h"
#include "platform/win32/win32_internal.h"

#include <bcrypt.h>
#include <objbase.h>
#include <wincodec.h>

#include <utility>
#include <vector>

using platform_detail::ComPtr;
using platform_detail::ComScope;

// WebP's container, which older SDK headers do not name.
const GUID kContainerFormatWebp = {0xe094b0e2, 0x67f2, 0x45b3, {0xb0, 0xea, 0x11, 0x53, 0x37, 0xca, 0x7c, 0xf3}};

bool DecodeImageSize(const std::wstring& path, int* width, int* height, std::string* formatName) {
  ComScope com;
  ComPtr<IWICImagingFactory> factory;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                              reinterpret_cast<void**>(factory.out()))))
    return false;
  ComPtr<IWICBitmapDecoder> decoder;
  // The format comes from the bytes, never from the name.
  if (FAILED(factory->CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ, WICDecodeMetadataCacheOnDemand,
                                                decoder.out())))
    return false;
  GUID format;
  if (FAILED(decoder->GetContainerFormat(&format))) return false;
  const std::pair<GUID, const char*> formats[] = {{GUID_ContainerFormatPng, "png"},
                                                  {GUID_ContainerFormatJpeg, "jpeg"},
                                                  {GUID_ContainerFormatGif, "gif"},
                                                  {GUID_ContainerFormatBmp, "bmp"},
                                                  {kContainerFormatWebp, "webp"}};
  const char* name = nullptr;
  for (const auto& [guid, text] : formats)
    if (IsEqualGUID(format, guid)) name = text;
  if (!name) return false;
  ComPtr<IWICBitmapFrameDecode> frame;
  UINT w = 0, h = 0;
  if (FAILED(decoder->GetFrame(0, frame.out())) || FAILED(frame->GetSize(&w, &h)) || w == 0 || h == 0) return false;
  // Every pixel, so that a broken image is found out.
  ComPtr<IWICFormatConverter> converter;
  if (FAILED(factory->CreateFormatConverter(converter.out())) ||
      FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0.0,
                                   WICBitmapPaletteTypeCustom)))
    return false;
  const UINT stride = w * 4;
  std::vector<BYTE> row(stride);
  for (UINT y = 0; y < h; ++y) {
    WICRect line = {0, static_cast<INT>(y), static_cast<INT>(w), 1};
    if (FAILED(converter->CopyPixels(&line, stride, stride, row.data()))) return false;
  }
  *width = static_cast<int>(w);
  *height = static_cast<int>(h);
  *formatName = name;
  return true;
}

bool DecodePngSize(const std::wstring& path, int* width, int* height) {
  std::string format;
  int w = 0, h = 0;
  if (!DecodeImageSize(path, &w, &h, &format) || format != "png") return false;
  *width = w;
  *height = h;
  return true;
}

std::string Sha256(const std::string& bytes) {
  BCRYPT_ALG_HANDLE algorithm = nullptr;
  BCRYPT_HASH_HANDLE hash = nullptr;
  std::string digest(32, '\0');
  bool ok = BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0)) &&
            BCRYPT_SUCCESS(BCryptCreateHash(algorithm, &hash, nullptr, 0, nullptr, 0, 0)) &&
            BCRYPT_SUCCESS(BCryptHashData(hash, reinterpret_cast<PUCHAR>(const_cast<char*>(bytes.data())),
                                          static_cast<ULONG>(bytes.size()), 0)) &&
            BCRYPT_SUCCESS(BCryptFinishHash(hash, reinterpret_cast<PUCHAR>(digest.data()), 32, 0));
  if (hash) BCryptDestroyHash(hash);
  if (algorithm) BCryptCloseAlgorithmProvider(algorithm, 0);
  return ok ? digest : std::string();
}

bool DecodeBase64(const std::string& text, std::string* bytes) {
  auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  std::string compact;
  for (char c : text)
    if (c != '\n' && c != '\r' && c != ' ' && c != '\t') compact.push_back(c);
  size_t padding = 0;
  while (!compact.empty() && compact.back() == '=' && padding < 2) {
    compact.pop_back();
    ++padding;
  }
  if (padding && (compact.size() + padding) % 4 != 0) return false;
  if (compact.size() % 4 == 1) return false;
  std::string out;
  uint32_t buffer = 0;
  int bits = 0;
  for (char c : compact) {
    const int v = value(c);
    if (v < 0) return false;
    buffer = (buffer << 6) | static_cast<uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<char>((buffer >> bits) & 0xFF));
    }
  }
  *bytes = std::move(out);
  return true;
}
