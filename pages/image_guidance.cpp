/*
 * Builds the tooltip text and thumbnail for each image field on a page. SetImageFieldToolTips
 * gives every ImageField row a source that calls ImageFieldToolTip when asked. That looks up the
 * file name the document gives the key, checks the path stays inside the theme folder, and reads
 * the file through Read. Read keeps decoded results in a process-wide map by path: an entry is
 * reused while the file's size and write time stay the same, and dropped when the file is gone.
 * The drawn size from DrawnSizeOf is added whenever it gives text.
 */
#include "pages/image_guidance.h"

#include <algorithm>
#include <map>

#include "pages/control_keys.h"
#include "platform/content.h"
#include "platform/paths.h"
#include "theme/drawn_sizes.h"
#include "theme/globals.h"
#include "theme/theme_files.h"
#include "theme/values.h"

namespace {

// An image file bigger than this is not read for its tooltip.
constexpr size_t kLargestImageBytes = 32 * 1024 * 1024;

// One cache entry: the stamp it was read at, whether decoding gave a positive size, the PNG flag,
// the pixel size and an optional thumbnail.
struct ReadImage {
  long long size = -1, writeTimeNs = -1;
  bool ok = false;
  bool png = false;
  int width = 0, height = 0;
  std::shared_ptr<const ImagePixels> thumbnail;
};

// The images read for tooltips, by path; read again when the file's size or time moves.
std::map<std::wstring, ReadImage>& ReadImages() {
  static std::map<std::wstring, ReadImage> images;
  return images;
}

// The file at `path` as it is now; nullptr when there is no such file.
const ReadImage* Read(const std::wstring& path) {
  long long size = 0, writeTimeNs = 0;
  if (!RegularFileStamp(path, &size, &writeTimeNs)) {
    ReadImages().erase(path);
    return nullptr;
  }
  ReadImage& image = ReadImages()[path];
  // A matching size and write time returns the cached result, failures included, so a broken file
  // is not decoded again until it changes.
  if (image.size == size && image.writeTimeNs == writeTimeNs) return &image;
  image = ReadImage{};
  image.size = size;
  image.writeTimeNs = writeTimeNs;
  std::string bytes;
  // Reading one byte past the limit tells an over-size file apart from one exactly at the limit;
  // either failure returns the entry with ok false and the new stamp kept.
  if (!ReadWholeFile(path, &bytes, kLargestImageBytes + 1) || bytes.size() > kLargestImageBytes) return &image;
  int w = 0, h = 0;
  // This first decode has no target; it only yields the natural width and height.
  if (!DecodeImagePart(bytes, {}, 0, 0, nullptr, &w, &h) || w <= 0 || h <= 0) return &image;
  image.ok = true;
  const char* format = ImageFormatOfBytes(bytes);
  image.png = format && std::string(format) == "png";
  image.width = w;
  image.height = h;
  // Fits the box without enlarging: a 640×180 image gives min(1, 0.25, 0.5) = 0.25, so a 160×45
  // thumbnail; each side is rounded and kept at least 1.
  const double scale = std::min({1.0, double(kThumbnailWidth) / w, double(kThumbnailHeight) / h});
  const int tw = std::max(1, int(w * scale + 0.5)), th = std::max(1, int(h * scale + 0.5));
  auto thumbnail = std::make_shared<ImagePixels>();
  // A failed thumbnail decode keeps ok true and leaves thumbnail empty.
  if (DecodeImagePart(bytes, {}, tw, th, thumbnail.get(), &w, &h)) image.thumbnail = std::move(thumbnail);
  return &image;
}

// The file name the document gives `key` (the "100" member of an object of names by
// scale); false when it gives none.
bool NameOf(const std::string& key, std::string* name) {
  const Json::Value& document = ThemeDocument;
  if (!document.isObject() || !document["theme"].isObject()) return false;
  const Json::Value& images = document["theme"]["images"];
  if (!images.isObject() || !images.isMember(key)) return false;
  const Json::Value* value = &images[key];
  // An object of names by scale is read through its "100" member.
  if (value->isObject()) value = value->isMember("100") ? &(*value)["100"] : nullptr;
  return StringOf(value, name) && !name->empty();
}

}  // namespace

ControlToolTip ImageFieldToolTip(const std::string& key) {
  ControlToolTip tip;
  std::wstring& text = tip.text;
  text = NarrowToWide(key) + L"\n";
  std::string name;
  // The checks run in order and stop at the first failure: no name, a path leaving the theme
  // folder, a missing file, an unreadable one.
  if (!NameOf(key, &name)) {
    text += kImageNotNamedText;
  } else if (!ImagePathStaysInside(name)) {
    text += L"图片路径超出皮肤文件夹：" + NarrowToWide(name);
  } else if (const ReadImage* image = Read(JoinPath(ThemeFolder, NarrowToWide(name))); !image) {
    text += L"图片缺失：" + NarrowToWide(name) + L"（文件不存在）";
  } else if (!image->ok) {
    text += L"图片损坏：" + NarrowToWide(name) + L"（无法读取或不是图片）";
  } else {
    text += L"图片大小：" + std::to_wstring(image->width) + L"×" + std::to_wstring(image->height) + L" 像素";
    tip.picture = image->thumbnail;
    // Keys that the browser draws in any format get no non-PNG warning.
    if (!image->png && !BrowserTakesAnyImageFormat(key)) text += L"（不是PNG图片，浏览器在此处不显示）";
  }
  const DrawnSize drawn = DrawnSizeOf(ThemeDocument, key);
  if (!drawn.text.empty()) text += L"\n" + drawn.text;
  return tip;
}

void SetImageFieldToolTips(HWND page, const PageSpec& spec) {
  for (size_t i = 0; i < spec.count; ++i) {
    const PageBinding& row = spec.bindings[i];
    if (row.kind != BindKind::ImageField) continue;
    const ControlKey* known = FindControlKey(row.control);
    // A row's own key wins over the ControlKeys table; a field with neither gets no tooltip.
    const char* key = row.key ? row.key : known ? known->key : nullptr;
    if (!key) continue;
    const std::string image = key;
    // The key is captured by value, so the tooltip is built afresh from the current document each
    // time it is asked for.
    if (HWND field = GetDlgItem(page, row.control))
      SetControlToolTipSource(field, [image] { return ImageFieldToolTip(image); });
  }
}
