/*
 * Computes the WCAG 2 contrast of each theme text against what the browser draws under it. A Theme
 * view reads the document's sections; ImageOr and Over turn a background into either a plain
 * colour or an image's average pixel laid over that colour; Pair attaches the ratio. TextContrasts
 * always yields the same six pairs in a fixed order, LowContrasts filters them, and
 * LowContrastText words one for the user. Image decoding is left to the caller's ImageAverager; an
 * empty averager makes every background a plain colour.
 */
#include "theme/contrast.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/paths.h"
#include "platform/system.h"
#include "theme/theme_files.h"
#include "theme/values.h"

namespace {

// Converts an sRGB channel to linear light; out-of-range input is clamped first. For example, 10
// gives 10/255 ≈ 0.0392, below 0.04045, so the result is ≈ 0.00304, and 255 gives 1.
double Linear(int component) {
  const double c = std::clamp(component, 0, 255) / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The member of an object that has `key`; nullptr for a section that is no object or that lacks
// the key, so callers never look up members of arrays or scalars.
const Json::Value* Member(const Json::Value& section, const char* key) {
  return section.isObject() && section.isMember(key) ? &section[key] : nullptr;
}

// The theme's sections as the live preview reads them: an object, else nothing.
struct Theme {
  // None of the four section pointers is ever null: TextContrasts points absent or non-object
  // sections at one shared empty value, so the members below dereference them without checks.
  // `folder` and `average` are references into the caller's arguments.
  const Json::Value* images;
  const Json::Value* colors;
  const Json::Value* nimbo;
  const Json::Value* tints;
  const std::wstring& folder;
  const ImageAverager& average;

  // A colour of three members or more, held to 0-255; false for anything else.
  bool Read(const Json::Value& section, const char* key, Rgb* out) const {
    // Members past the third, such as an alpha, are ignored. On failure `*out` is left untouched,
    // which Color and the status bar defaults rely on.
    const Json::Value* v = Member(section, key);
    int c[3];
    if (!v || !v->isArray() || v->size() < 3 || !ColorOf(v, c)) return false;
    *out = Rgb{std::clamp(c[0], 0, 255), std::clamp(c[1], 0, 255), std::clamp(c[2], 0, 255)};
    return true;
  }
  // `fallback` doubles as the output, so an absent or unreadable colour returns it unchanged.
  Rgb Color(const char* key, Rgb fallback) const {
    Read(*colors, key, &fallback);
    return fallback;
  }
  Rgb Tinted(Rgb color, const char* tint) const { return ::Tinted(color, Member(*tints, tint)); }
  // Without an explicit frame colour, the default frame colour is put through the theme's "frame"
  // tint.
  Rgb Frame() const {
    Rgb frame;
    return Read(*colors, "frame", &frame) ? frame : Tinted(kChromiumFrame, "frame");
  }
  // Without an explicit colour this stacks two tints: the frame, itself perhaps tinted, then the
  // "background_tab" tint on top.
  Rgb BackgroundTab() const {
    Rgb tab;
    return Read(*colors, "background_tab", &tab) ? tab : Tinted(Frame(), "background_tab");
  }
  int Int(const char* key, int fallback) const {
    int value = 0;
    const Json::Value* v = Member(*nimbo, key);
    return v && IntOf(v, &value) ? value : fallback;
  }
  // Only a JSON true counts; 1 or "true" leave the advanced tabs off.
  bool AdvancedTabs() const {
    const Json::Value* v = Member(*nimbo, "rect_tab");
    return v && v->isBool() && v->asBool();
  }

  // `key`'s image laid over `beneath`, as its average colour; false when the theme
  // names no image there that can be read.
  bool Over(const char* key, Rgb beneath, Rgb* out) const {
    // An image value may be an object keyed by scale; only its "100" entry is read.
    const Json::Value* value = Member(*images, key);
    if (value && value->isObject()) value = Member(*value, "100");
    std::string name;
    if (!StringOf(value, &name) || name.empty() || !ImagePathStaysInside(name) || !average) return false;
    ImageAverage a;
    if (!average(JoinPath(folder, NarrowToWide(name)), &a)) return false;
    // Source-over with the image's alpha premultiplied: shown = image + (1 - alpha) × beneath. For
    // example, a red average of 100 at alpha 0.5 over a red of 40 gives 100 + 0.5 × 40 = 120.
    const double rest = 1 - std::clamp(a.alpha, 0.0, 1.0);
    auto mix = [&](double premultiplied, int under) {
      return std::clamp(static_cast<int>(std::lround(premultiplied + rest * under)), 0, 255);
    };
    *out = Rgb{mix(a.r, beneath.r), mix(a.g, beneath.g), mix(a.b, beneath.b)};
    return true;
  }
};

struct Background {
  std::string key;
  Rgb color;
};

// The image of `imageKey` over the colour of `colorKey`, named by what shows.
Background ImageOr(const Theme& t, const char* imageKey, const std::string& colorKey, Rgb color) {
  Rgb shown;
  if (t.Over(imageKey, color, &shown)) return {std::string("images/") + imageKey, shown};
  return {colorKey, color};
}

TextContrast Pair(const std::string& text, Rgb textColor, const Background& background) {
  return {text, background.key, textColor, background.color, ContrastRatio(textColor, background.color)};
}

}  // namespace

double RelativeLuminance(Rgb color) {
  return 0.2126 * Linear(color.r) + 0.7152 * Linear(color.g) + 0.0722 * Linear(color.b);
}

double ContrastRatio(Rgb a, Rgb b) {
  const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::vector<TextContrast> TextContrasts(const Json::Value& document, const std::wstring& folder,
                                        const ImageAverager& average) {
  // A function-local static, so pointers to it stay valid after the call returns.
  static const Json::Value null;
  // A document that is no object, or that has no "theme" member, leaves every section empty, and
  // every pair then uses the defaults.
  const Json::Value* theme = document.isObject() ? Member(document, "theme") : nullptr;
  auto section = [&](const char* name) -> const Json::Value* {
    const Json::Value* s = theme ? Member(*theme, name) : nullptr;
    return s && s->isObject() ? s : &null;
  };
  const Theme t{section("images"), section("colors"), section("nimbotheme"), section("tints"), folder, average};
  std::vector<TextContrast> pairs;

  // Tabs. The active tab is of one piece with the toolbar; the others take the tab
  // image over their colour. The advanced tabs draw their centre piece over the frame.
  const Rgb toolbar = t.Color("toolbar", kChromiumToolbar);
  const std::string frameKey = "colors/frame";
  // The key follows the mere presence of "background_tab", whereas BackgroundTab requires that
  // member to read as a colour.
  const std::string tabKey = Member(*t.colors, "background_tab") ? "colors/background_tab" : frameKey;
  Background active = ImageOr(t, "theme_toolbar", "colors/toolbar", toolbar);
  Background inactive = ImageOr(t, "theme_tab_background", tabKey, t.BackgroundTab());
  if (t.AdvancedTabs()) {
    // Only a stored value of 4 selects the reverse centre images; the fallback 15 used when the
    // member is absent does not.
    const bool bottom = t.Int("tabstrip_type", 15) == 4;
    const Background frame = ImageOr(t, "theme_frame", frameKey, t.Frame());
    Rgb shown;
    // When a centre image cannot be read, the tab keeps the background chosen above from the
    // toolbar or the tab background.
    if (t.Over(bottom ? "nimbo_theme_active_tab_center_reverse" : "nimbo_theme_active_tab_center", frame.color,
               &shown))
      active = {bottom ? "images/nimbo_theme_active_tab_center_reverse" : "images/nimbo_theme_active_tab_center",
                shown};
    if (t.Over(bottom ? "nimbo_theme_inactive_tab_center_reverse" : "nimbo_theme_inactive_tab_center", frame.color,
               &shown))
      inactive = {bottom ? "images/nimbo_theme_inactive_tab_center_reverse" : "images/nimbo_theme_inactive_tab_center",
                  shown};
  }
  // The derived default text contrasts with the plain toolbar colour, not with the image shown
  // over it.
  pairs.push_back(Pair("colors/tab_text", t.Color("tab_text", MaxContrastText(toolbar)), active));
  pairs.push_back(Pair("colors/tab_background_text", t.Color("tab_background_text", MaxContrastText(t.BackgroundTab())),
                       inactive));

  // The new tab page.
  const Background page =
      ImageOr(t, "theme_ntp_background", "colors/ntp_background", t.Color("ntp_background", kChromiumNtpBackground));
  pairs.push_back(Pair("colors/ntp_text", t.Color("ntp_text", kChromiumNtpText), page));
  pairs.push_back(Pair("colors/ntp_link", t.Color("ntp_link", kChromiumNtpLink), page));

  // The bookmark bar, in the toolbar's colour, and the status bar.
  pairs.push_back(Pair("colors/bookmark_text", t.Color("bookmark_text", kChromiumBookmarkText),
                       {"colors/toolbar", toolbar}));
  // The status bar colours live in the nimbotheme section, so they are read there directly, with
  // the defaults kept when a colour is absent or malformed.
  Rgb statusText = kChromiumStatusText, statusBackground = kChromiumStatusBackground;
  t.Read(*t.nimbo, "status_text_color", &statusText);
  t.Read(*t.nimbo, "status_bg_color", &statusBackground);
  pairs.push_back(Pair("nimbotheme/status_text_color", statusText, {"nimbotheme/status_bg_color", statusBackground}));
  return pairs;
}

std::vector<TextContrast> LowContrasts(const Json::Value& document, const std::wstring& folder,
                                       const ImageAverager& average) {
  std::vector<TextContrast> low;
  for (TextContrast& pair : TextContrasts(document, folder, average))
    if (pair.ratio < kLowContrastRatio) low.push_back(std::move(pair));
  return low;
}

std::wstring LowContrastText(const TextContrast& contrast) {
  // One decimal, rounded down, so that 2.96 never reads as the 3:1 it falls short of.
  char ratio[32];
  // The buffer is ample, since ratios run from 1 to 21 and give at most "21.0".
  std::snprintf(ratio, sizeof ratio, "%.1f", std::floor(contrast.ratio * 10) / 10);
  return L"文字颜色 " + NarrowToWide(contrast.text) + L" 与背景 " + NarrowToWide(contrast.background) +
         L" 的对比度为 " + NarrowToWide(ratio) + L":1（低于 3:1），可能难以阅读";
}
