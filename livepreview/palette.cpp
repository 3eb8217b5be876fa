/*
 * DominantColours sorts the mostly opaque pixels into bins of 5 bits per channel and merges the
 * bins, biggest first, into groups of near colours. It returns the averages of up to `count`
 * groups, each holding at least 2 % of the counted pixels. ThemePalette reads a fixed pair of keys
 * under theme.images from the JSON document. Each key is resolved to an image inside the folder,
 * sampled at a capped size through ImageCache, and its dominant colours become swatches tagged
 * with that key. The text functions give the hex form of a swatch colour, its tooltip and the
 * message shown after copying.
 */
#include "livepreview/palette.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "platform/paths.h"
#include "theme/theme_files.h"
#include "theme/values.h"

namespace {

// Colours nearer than this (the largest of the three channel differences) are one.
constexpr int kJoinDistance = 24;
// A colour of fewer pixels than this share of the counted ones is no dominant colour.
constexpr int kLeastSharePercent = 2;

// Channel sums and the pixel count, kept so that merging adds exactly. firstSeen is the order of
// creation and breaks ties between equal counts.
struct Group {
  long long count = 0;
  long long r = 0, g = 0, b = 0;
  size_t firstSeen = 0;
  Rgb Average() const {
    // Rounds to the nearest value by adding half the count. Every group comes from a non-empty
    // bin, so count is never zero.
    return Rgb{int((r + count / 2) / count), int((g + count / 2) / count), int((b + count / 2) / count)};
  }
};

// The largest single-channel difference: (10, 20, 30) against (40, 25, 30) gives 30.
int Distance(Rgb a, Rgb b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

// A premultiplied channel back to its straight value.
int Straight(uint32_t channel, uint32_t alpha) {
  // Callers pass an alpha of 128 or more, so there is no division by zero. A channel of 64 at
  // alpha 128 gives (16320 + 64) / 128 = 128. The result is capped at 255.
  return int(std::min<uint32_t>(255, (channel * 255 + alpha / 2) / alpha));
}

}  // namespace

const char* const kPaletteKeys[2] = {"theme_frame", "theme_ntp_background"};
const wchar_t kSwatchNotCopiedText[] = L"无法复制颜色：剪贴板不可用";

std::vector<Rgb> DominantColours(const ImagePixels& pixels, size_t count) {
  // Groups of 5 bits a channel, in the order of the bins.
  std::map<int, Group> bins;
  long long counted = 0;
  for (uint32_t argb : pixels.argb) {
    const uint32_t a = argb >> 24;
    // Pixels under half alpha are left out of both the bins and the total used for the share.
    if (a < 128) continue;
    const int r = Straight((argb >> 16) & 0xFF, a), g = Straight((argb >> 8) & 0xFF, a), b = Straight(argb & 0xFF, a);
    // The key packs the top 5 bits of each channel into 15 bits. std::map iterates by key, so the
    // order is repeatable.
    Group& bin = bins[(r >> 3) << 10 | (g >> 3) << 5 | (b >> 3)];
    ++bin.count;
    bin.r += r;
    bin.g += g;
    bin.b += b;
    ++counted;
  }
  if (counted == 0) return {};
  // The biggest bins first (ties in the order of the bins); each joins the first
  // bigger group near it, or starts one.
  std::vector<Group> sorted;
  for (const auto& [index, bin] : bins) sorted.push_back(bin);
  // The stable sort keeps key order among bins of equal count.
  std::stable_sort(sorted.begin(), sorted.end(), [](const Group& a, const Group& b) { return a.count > b.count; });
  std::vector<Group> groups;
  for (const Group& bin : sorted) {
    const Rgb colour = bin.Average();
    // A bin is compared with each group's current average, which shifts as bins join. The first
    // group in creation order within 24 wins.
    auto near = std::find_if(groups.begin(), groups.end(),
                             [&](const Group& g) { return Distance(g.Average(), colour) <= kJoinDistance; });
    if (near == groups.end()) {
      Group g = bin;
      g.firstSeen = groups.size();
      groups.push_back(g);
      continue;
    }
    near->count += bin.count;
    near->r += bin.r;
    near->g += bin.g;
    near->b += bin.b;
  }
  // Re-sorted after merging, because joined bins can lift a later group above an earlier one.
  std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
    return a.count != b.count ? a.count > b.count : a.firstSeen < b.firstSeen;
  });
  std::vector<Rgb> colours;
  for (const Group& g : groups) {
    if (colours.size() >= count) break;
    // With 1000 counted pixels a group needs 20. The groups are in descending order, so the first
    // one short of that ends the list.
    if (g.count * 100 < counted * kLeastSharePercent) break;
    colours.push_back(g.Average());
  }
  return colours;
}

std::vector<PaletteSwatch> ThemePalette(const Json::Value& document, const std::wstring& folder, ImageCache& images) {
  std::vector<PaletteSwatch> swatches;
  static const Json::Value null;
  // A missing or non-object level falls back to the static null value, so every key below is
  // skipped.
  const Json::Value& theme = document.isObject() && document.isMember("theme") ? document["theme"] : null;
  const Json::Value& section = theme.isObject() && theme.isMember("images") ? theme["images"] : null;
  for (const char* key : kPaletteKeys) {
    if (!section.isObject() || !section.isMember(key)) continue;
    const Json::Value* value = &section[key];
    // An object value is replaced by its entry keyed "100". Without that entry, the key is
    // skipped.
    if (value->isObject()) value = value->isMember("100") ? &(*value)["100"] : nullptr;
    std::string name;
    if (!StringOf(value, &name) || name.empty() || !ImagePathStaysInside(name)) continue;
    const std::wstring path = JoinPath(folder, NarrowToWide(name));
    const CachedImage& image = images.Get(path);
    if (image.status != ImageStatus::kOk) continue;
    // Non-PNG images are skipped unless BrowserTakesAnyImageFormat accepts the key.
    if (image.format != ImageFormat::kPng && !BrowserTakesAnyImageFormat(key)) continue;  // not drawn
    // Each side is capped at kPaletteSampleSide separately, so the aspect ratio may change. Only
    // colour shares matter here.
    const int w = std::min(image.width, kPaletteSampleSide), h = std::min(image.height, kPaletteSampleSide);
    const std::shared_ptr<const ImagePixels> pixels = images.Pixels(path, {}, w, h);
    if (!pixels) continue;
    for (Rgb colour : DominantColours(*pixels, kPaletteColours)) swatches.push_back({key, colour});
  }
  return swatches;
}

std::wstring SwatchText(Rgb c) {
  wchar_t text[8];
  // Six hex digits and the terminator fit in 8 characters.
  std::swprintf(text, 8, L"%02X%02X%02X", unsigned(c.r), unsigned(c.g), unsigned(c.b));
  return text;
}

std::wstring SwatchToolTip(const PaletteSwatch& swatch) {
  return SwatchText(swatch.color) + L"（" + NarrowToWide(swatch.key) + L" 的主要颜色，点击复制）";
}

std::wstring SwatchCopiedText(Rgb color) { return L"已复制颜色 " + SwatchText(color); }
