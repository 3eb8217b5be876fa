// Images decoded on Windows through the Windows Imaging Component: the format told by
// the bytes, the pixels converted to 32-bit BGRA and premultiplied here; the part that
// shows is read row by row and averaged down to the size it is drawn at (WIC's own
// scaler is not used: not every implementation has its smooth modes), or enlarged
// bilinearly.
#include "platform/content.h"

#include "platform/win32/com.h"

#include <objbase.h>
#include <wincodec.h>

#include <algorithm>
#include <cstring>
#include <vector>

using platform_detail::ComPtr;
using platform_detail::ComScope;

namespace {

// WebP's container, which older SDK headers do not name.
const GUID kWebpContainer = {0xe094b0e2, 0x67f2, 0x45b3, {0xb0, 0xea, 0x11, 0x53, 0x37, 0xca, 0x7c, 0xf3}};

uint32_t Premultiplied(const BYTE* bgra) {
  const uint32_t a = bgra[3];
  return (a << 24) | ((bgra[2] * a / 255) << 16) | ((bgra[1] * a / 255) << 8) | (bgra[0] * a / 255);
}

// `source` (premultiplied) enlarged or shrunk to w x h bilinearly, edges clamped.
ImagePixels Bilinear(const ImagePixels& source, int w, int h) {
  ImagePixels out;
  out.width = w;
  out.height = h;
  out.argb.resize(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y) {
    const double sy = std::clamp((y + 0.5) * source.height / h - 0.5, 0.0, double(source.height - 1));
    const int y0 = int(sy), y1 = std::min(y0 + 1, source.height - 1);
    const double fy = sy - y0;
    for (int x = 0; x < w; ++x) {
      const double sx = std::clamp((x + 0.5) * source.width / w - 0.5, 0.0, double(source.width - 1));
      const int x0 = int(sx), x1 = std::min(x0 + 1, source.width - 1);
      const double fx = sx - x0;
      uint32_t pixel = 0;
      for (int shift = 0; shift < 32; shift += 8) {
        auto c = [&](int px, int py) { return double((source.At(px, py) >> shift) & 0xFF); };
        const double v = (c(x0, y0) * (1 - fx) + c(x1, y0) * fx) * (1 - fy) + (c(x0, y1) * (1 - fx) + c(x1, y1) * fx) * fy;
        pixel |= uint32_t(std::clamp(int(v + 0.5), 0, 255)) << shift;
      }
      out.argb[size_t(y) * size_t(w) + size_t(x)] = pixel;
    }
  }
  return out;
}

}  // namespace

bool DecodeImagePart(const std::string& bytes, PixelRect clip, int outWidth, int outHeight, ImagePixels* out,
                     int* width, int* height) {
  if (bytes.empty() || bytes.size() > 0x7FFFFFFF) return false;
  ComScope com;
  ComPtr<IWICImagingFactory> factory;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                              reinterpret_cast<void**>(factory.out()))))
    return false;
  ComPtr<IWICStream> stream;
  if (FAILED(factory->CreateStream(stream.out())) ||
      FAILED(stream->InitializeFromMemory(reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data())),
                                          static_cast<DWORD>(bytes.size()))))
    return false;
  ComPtr<IWICBitmapDecoder> decoder;
  if (FAILED(factory->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand, decoder.out())))
    return false;
  GUID format;
  if (FAILED(decoder->GetContainerFormat(&format))) return false;
  const GUID known[] = {GUID_ContainerFormatPng, GUID_ContainerFormatJpeg, GUID_ContainerFormatGif,
                        GUID_ContainerFormatBmp, kWebpContainer};
  if (std::none_of(std::begin(known), std::end(known), [&](const GUID& g) { return IsEqualGUID(g, format) != 0; }))
    return false;
  ComPtr<IWICBitmapFrameDecode> frame;
  UINT w = 0, h = 0;
  if (FAILED(decoder->GetFrame(0, frame.out())) || FAILED(frame->GetSize(&w, &h)) || w == 0 || h == 0 ||
      w > 0x7FFFFFF || h > 0x7FFFFFF)
    return false;
  ComPtr<IWICFormatConverter> converter;
  if (FAILED(factory->CreateFormatConverter(converter.out())) ||
      FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0.0,
                                   WICBitmapPaletteTypeCustom)))
    return false;
  *width = static_cast<int>(w);
  *height = static_cast<int>(h);
  if (clip.Empty()) clip = PixelRect{0, 0, *width, *height};
  if (clip.x < 0 || clip.y < 0 || clip.x + clip.width > *width || clip.y + clip.height > *height) return false;
  if (outWidth <= 0 || outHeight <= 0) {
    outWidth = clip.width;
    outHeight = clip.height;
  }
  const bool shrink = outWidth <= clip.width && outHeight <= clip.height;
  const int targetW = shrink ? outWidth : clip.width, targetH = shrink ? outHeight : clip.height;

  // Every row is read, so that a broken image is found out; the rows of the part that
  // shows are added into the rows of the result (premultiplied b, g, r, a and a count).
  const UINT stride = w * 4;
  std::vector<BYTE> row(stride);
  ImagePixels result;
  std::vector<uint64_t> sums;
  if (out) {
    result.width = targetW;
    result.height = targetH;
    result.argb.resize(size_t(targetW) * size_t(targetH));
    sums.assign(size_t(targetW) * 5, 0);
  }
  int outRow = 0;
  auto flush = [&] {
    for (int x = 0; x < targetW; ++x) {
      uint64_t* s = &sums[size_t(x) * 5];
      const uint64_t n = std::max<uint64_t>(1, s[4]);
      result.argb[size_t(outRow) * size_t(targetW) + size_t(x)] =
          uint32_t(s[3] / n) << 24 | uint32_t(s[2] / n) << 16 | uint32_t(s[1] / n) << 8 | uint32_t(s[0] / n);
      std::fill(s, s + 5, 0);
    }
  };
  for (UINT y = 0; y < h; ++y) {
    WICRect line = {0, static_cast<INT>(y), static_cast<INT>(w), 1};
    if (FAILED(converter->CopyPixels(&line, stride, stride, row.data()))) return false;
    if (!out || int(y) < clip.y || int(y) >= clip.y + clip.height) continue;
    const int oy = int(int64_t(int(y) - clip.y) * targetH / clip.height);
    if (oy != outRow) {
      flush();
      outRow = oy;
    }
    for (int x = clip.x; x < clip.x + clip.width; ++x) {
      const uint32_t p = Premultiplied(&row[size_t(x) * 4]);
      const int ox = int(int64_t(x - clip.x) * targetW / clip.width);
      uint64_t* s = &sums[size_t(ox) * 5];
      s[0] += p & 0xFF;
      s[1] += (p >> 8) & 0xFF;
      s[2] += (p >> 16) & 0xFF;
      s[3] += p >> 24;
      s[4] += 1;
    }
  }
  if (!out) return true;
  flush();
  *out = shrink ? std::move(result) : Bilinear(result, outWidth, outHeight);
  return true;
}
