/*
 * Captures windows into WindowPicture through Canvas, a 32-bit top-down DIB section on a memory DC
 * compatible with the screen. PrintedWindow has the window draw itself into that bitmap, while
 * ScreenOf makes the windows topmost, repaints them, empties part of the message queue, copies
 * their screen area with BitBlt and then lowers them again. Pictures are read back with the top
 * byte cleared, and WritePng sets it opaque again before encoding through WIC. ProgramArguments
 * splits the wide command line.
 */
#include "tools/page-screenshots/window_capture.h"

#include <windows.h>
#include <objbase.h>
#include <shellapi.h>
#include <wincodec.h>

#include "platform/win32/com.h"

namespace {

// A 32-bit top-down DIB section on a memory DC, read back into a picture.
class Canvas {
 public:
  Canvas(int width, int height) : width_(width), height_(height) {
    screen_ = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen_);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height gives top-down rows, so row 0 is the top of the window, matching the
    // WindowPicture layout.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
    // The previous object is kept so that the destructor can select it back, since GDI cannot
    // delete a bitmap while it is selected into a DC.
    if (bitmap_) old_ = SelectObject(dc_, bitmap_);
  }
  ~Canvas() {
    if (old_) SelectObject(dc_, old_);
    if (bitmap_) DeleteObject(bitmap_);
    if (dc_) DeleteDC(dc_);
    if (screen_) ReleaseDC(nullptr, screen_);
  }
  // False when the DIB section could not be made, for example for a zero-sized window; picture()
  // is then empty.
  bool ok() const { return bits_ != nullptr; }
  HDC dc() const { return dc_; }
  HDC screen() const { return screen_; }
  WindowPicture picture() const {
    WindowPicture p;
    if (!bits_) return p;
    // Flushes any GDI drawing that is still batched, so it has reached the bits before they are
    // read.
    GdiFlush();
    p.width = width_;
    p.height = height_;
    const auto* from = static_cast<const uint32_t*>(bits_);
    // The count is computed in size_t; for 800×600 that is 480000 pixels.
    p.pixels.assign(from, from + static_cast<size_t>(width_) * height_);
    // In memory a BI_RGB pixel is B, G, R and an unused byte, so as a uint32_t it reads 0x00RRGGBB
    // once that byte is cleared.
    for (uint32_t& pixel : p.pixels) pixel &= 0x00FFFFFF;
    return p;
  }

 private:
  int width_, height_;
  HDC screen_ = nullptr, dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  void* bits_ = nullptr;
};


}  // namespace

WindowPicture PrintedWindow(void* window, bool clientOnly) {
  HWND w = static_cast<HWND>(window);
  RECT r;
  // Only the rectangle's size is used; the client rectangle always starts at 0,0.
  if (!IsWindow(w) || !(clientOnly ? GetClientRect(w, &r) : GetWindowRect(w, &r))) return {};
  Canvas canvas(r.right - r.left, r.bottom - r.top);
  if (!canvas.ok() || !PrintWindow(w, canvas.dc(), clientOnly ? PW_CLIENTONLY : 0)) return {};
  return canvas.picture();
}

namespace {

// The part of the screen that the windows cover together, after each is brought to the
// top and painted.
WindowPicture ScreenOf(const std::vector<HWND>& windows) {
  RECT all = {};
  bool first = true;
  for (HWND w : windows) {
    if (!IsWindow(w)) return {};
    HWND root = GetAncestor(w, GA_ROOT);
    // The root window is raised and made topmost so that no other window covers the area when the
    // screen is read; SWP_SHOWWINDOW also shows it if it is hidden.
    SetWindowPos(root, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    RECT r;
    GetWindowRect(w, &r);
    if (first)
      all = r;
    else
      UnionRect(&all, &all, &r);
    first = false;
  }
  // What is left of the painting (SysLinks, buttons) comes through the queue.
  MSG msg;
  // At most 50 messages are handled, so a queue that keeps refilling cannot hold up the capture.
  for (int turn = 0; turn < 50 && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++turn) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  GdiFlush();
  Canvas canvas(all.right - all.left, all.bottom - all.top);
  // The copy comes from the screen itself, so the result is what is visible in the union
  // rectangle, including any desktop between the two windows.
  const bool copied = canvas.ok() && BitBlt(canvas.dc(), 0, 0, all.right - all.left, all.bottom - all.top,
                                            canvas.screen(), all.left, all.top, SRCCOPY);
  // The z-order is restored whether or not the copy worked, and SWP_NOACTIVATE leaves the focus
  // where it is.
  for (HWND w : windows)
    SetWindowPos(GetAncestor(w, GA_ROOT), HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return copied ? canvas.picture() : WindowPicture{};
}

}  // namespace

WindowPicture ScreenOfWindow(void* window) { return ScreenOf({static_cast<HWND>(window)}); }

WindowPicture ScreenOfWindows(void* first, void* second) {
  return ScreenOf({static_cast<HWND>(first), static_cast<HWND>(second)});
}

bool WritePng(const WindowPicture& picture, const std::wstring& path) {
  using platform_detail::ComPtr;
  // An empty picture from a failed capture gives false before any file is touched.
  if (picture.width <= 0 || picture.height <= 0) return false;
  const platform_detail::ComScope com;   // outlives the interfaces below
  ComPtr<IWICImagingFactory> factory;
  ComPtr<IWICStream> stream;
  ComPtr<IWICBitmapEncoder> encoder;
  ComPtr<IWICBitmapFrameEncode> frame;
  std::vector<uint32_t> rows = picture.pixels;
  // Each pixel's top byte is 0 as stored, which as a BGRA alpha would be fully transparent.
  for (uint32_t& pixel : rows) pixel |= 0xFF000000u;   // BGRA, opaque
  WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
  // The && chain stops at the first failing step. The stride is width×4 bytes, so 800×600 gives
  // 3200 bytes a row and 1920000 bytes in all.
  return SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                    reinterpret_cast<void**>(factory.out()))) &&
         SUCCEEDED(factory->CreateStream(stream.out())) &&
         SUCCEEDED(stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE)) &&
         SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.out())) &&
         SUCCEEDED(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache)) &&
         SUCCEEDED(encoder->CreateNewFrame(frame.out(), nullptr)) && SUCCEEDED(frame->Initialize(nullptr)) &&
         SUCCEEDED(frame->SetSize(static_cast<UINT>(picture.width), static_cast<UINT>(picture.height))) &&
         SUCCEEDED(frame->SetPixelFormat(&format)) &&
         SUCCEEDED(frame->WritePixels(static_cast<UINT>(picture.height), static_cast<UINT>(picture.width) * 4,
                                      static_cast<UINT>(rows.size() * 4), reinterpret_cast<BYTE*>(rows.data()))) &&
         SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
}

std::vector<std::wstring> ProgramArguments() {
  int count = 0;
  // A null result, on failure, leaves the vector empty; the array has to be released with
  // LocalFree.
  LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::wstring> out;
  for (int i = 0; arguments && i < count; ++i) out.emplace_back(arguments[i]);
  if (arguments) LocalFree(arguments);
  return out;
}
