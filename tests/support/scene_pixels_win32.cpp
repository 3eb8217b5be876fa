// tests/scene_pixels.h on Windows: WIC's PNG encoder and the GDI+ painter.
#include "tests/scene_pixels.h"

#include <windows.h>
#include <wincodec.h>

#include <vector>

#include "livepreview/painter_gdi.h"
#include "platform/system.h"

namespace {

// Holds one COM pointer and releases it on destruction. operator& exposes the slot for
// out-parameters and is used only on an empty slot.
template <typename T>
struct Com {
  T* p = nullptr;
  ~Com() {
    if (p) p->Release();
  }
  T** operator&() { return &p; }
  T* operator->() const { return p; }
};

}  // namespace

bool WritePng(const std::string& path, int width, int height, const std::function<uint32_t(int, int)>& argb) {
  // CoUninitialize is called only when this call succeeded, which includes an already initialised
  // thread. The inner block releases every Com object before that.
  const HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  bool ok = false;
  {
    Com<IWICImagingFactory> factory;
    Com<IWICStream> stream;
    Com<IWICBitmapEncoder> encoder;
    Com<IWICBitmapFrameEncode> frame;
    // Rows are row by row, so the stride is width * 4 bytes.
    std::vector<uint32_t> rows(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) rows[size_t(y) * size_t(width) + size_t(x)] = argb(x, y);
    // A little-endian 0xAARRGGBB value lies in memory as B, G, R, A, which is this format.
    WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
    // The && chain stops at the first failed step and leaves ok false. SetPixelFormat may replace
    // the format with one the encoder prefers, and the IsEqualGUID check refuses to write pixels
    // in any other layout.
    ok = SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                    reinterpret_cast<void**>(&factory))) &&
         SUCCEEDED(factory->CreateStream(&stream)) &&
         SUCCEEDED(stream->InitializeFromFilename(Utf8ToWide(path).c_str(), GENERIC_WRITE)) &&
         SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder)) &&
         SUCCEEDED(encoder->Initialize(stream.p, WICBitmapEncoderNoCache)) &&
         SUCCEEDED(encoder->CreateNewFrame(&frame, nullptr)) && SUCCEEDED(frame->Initialize(nullptr)) &&
         SUCCEEDED(frame->SetSize(width, height)) && SUCCEEDED(frame->SetPixelFormat(&format)) &&
         IsEqualGUID(format, GUID_WICPixelFormat32bppBGRA) &&
         SUCCEEDED(frame->WritePixels(height, width * 4, UINT(rows.size() * 4), reinterpret_cast<BYTE*>(rows.data()))) &&
         SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
  }
  if (SUCCEEDED(init)) CoUninitialize();
  return ok;
}

// The GDI+ painter already returns ImagePixels, so nothing is converted here.
ImagePixels RenderScenePixels(const Scene& scene, ImageCache& images, double scale) {
  return RenderScene(scene, images, scale);
}
