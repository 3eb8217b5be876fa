/*
 * Builds a Scene, a flat list of positioned elements filled with a colour, an image, a tiled
 * image, text, a glyph or a line, from a theme manifest's JSON and its folder, imitating the
 * browser window that theme would give. Builder reads the images, colors, properties, nimbotheme
 * and tints sections of the "theme" object, and Build appends the frame, window buttons, toolbar,
 * bookmark bar, new tab page, tab strip and status bar in that order; element order is paint
 * order, and HitTest and Find walk it from the end so the topmost element wins. It then lists
 * every bound image that cannot draw as a problem, and BuildScene marks text that is hard to read.
 * The mouse functions never change a scene: they return an updated copy of the SceneInput, which
 * the caller passes to the next BuildScene, and AdvanceAnimation only moves the source frame of
 * animated elements in place. DumpScene writes the scene as one text line per element.
 */
#include "livepreview/scene.h"

#include <algorithm>

#include "livepreview/placement.h"
#include "platform/system.h"
#include "platform/paths.h"
#include "theme/drawn_sizes.h"
#include "theme/contrast.h"
#include "theme/theme_files.h"
#include "theme/values.h"

namespace {

// Chromium's defaults where a theme leaves a value out.
constexpr Rgb kDefaultFrame = kChromiumFrame;
constexpr Rgb kDefaultToolbar = kChromiumToolbar;
constexpr Rgb kDefaultNtpBackground = kChromiumNtpBackground;
constexpr Rgb kDefaultNtpText = kChromiumNtpText;
constexpr Rgb kDefaultNtpLink = kChromiumNtpLink;
constexpr Rgb kDefaultNtpSection{229, 239, 254};
constexpr Rgb kDefaultNtpHeader{150, 150, 150};
constexpr Rgb kDefaultSeparator{182, 186, 192};
constexpr Rgb kDefaultStatusBackground = kChromiumStatusBackground;
constexpr Rgb kDefaultStatusText = kChromiumStatusText;
constexpr Rgb kDefaultCaption{255, 255, 255};
constexpr Rgb kDefaultBookmarkText = kChromiumBookmarkText;
constexpr Rgb kDefaultButtonGlyph{95, 99, 104};

constexpr int kIconSize = kTabIconSize;

// Holds v to [lo, hi]; with lo above hi the result is always lo.
int Clamp(int v, int lo, int hi) { return std::max(lo, std::min(hi, v)); }

// The member `key` of an object, or nullptr.
const Json::Value* Member(const Json::Value& section, const std::string& key) {
  return section.isMember(key) ? &section[key] : nullptr;
}

// Fills one Scene through a single Build call. It keeps pointers into `document`, and references
// to the cache, the input and the scene, so all of them must outlive it. Each section pointer
// refers either to that section, when it is an object, or to a shared null value, so lookups on an
// absent section simply find nothing.
class Builder {
 public:
  Builder(const Json::Value& document, const std::wstring& folder, ImageCache& cache, const SceneInput& input,
          Scene& scene)
      : folder_(folder), cache_(cache), in_(input), s_(scene), bars_(BarHeightsOf(document)) {
    // Function-local static, so the section pointers taken below stay valid after the constructor
    // returns.
    static const Json::Value null;
    // A document that is not an object, or has no "theme", leaves every section pointing at the
    // null value.
    const Json::Value& theme = document.isObject() && document.isMember("theme") ? document["theme"] : null;
    // A section that is present but not an object counts as absent.
    auto section = [&](const char* name) -> const Json::Value& {
      return theme.isObject() && theme.isMember(name) && theme[name].isObject() ? theme[name] : null;
    };
    images_ = &section("images");
    colors_ = &section("colors");
    properties_ = &section("properties");
    nimbo_ = &section("nimbotheme");
    tints_ = &section("tints");
  }

  void Build();

 private:
  // One image key resolved against the manifest, the folder and the cache. `bound` and `status`
  // are separate: a key can be bound yet draw nothing. w() and h() give 0 unless the image loaded,
  // so callers can use them without a check.
  struct Img {
    bool bound = false;     // the manifest names a file for the key
    std::wstring path;      // the file, or the path as written when it leaves the folder
    ImageStatus status = ImageStatus::kMissing;
    int width = 0, height = 0;
    bool ok() const { return status == ImageStatus::kOk; }
    bool broken() const { return bound && !ok(); }
    int w() const { return ok() ? width : 0; }
    int h() const { return ok() ? height : 0; }
  };

  // The image of `key` as the browser loads it: a file name, or an object of file names
  // by scale whose "100" is the one drawn; any other value, and an object without that
  // name, the browser ignores, and so does the preview. A path that leaves the folder
  // is never opened.
  Img Image(const std::string& key) {
    Img img;
    const Json::Value* value = Member(*images_, key);
    // An object of scales is replaced by its "100" member; when that member is missing, value
    // becomes nullptr.
    if (value && value->isObject()) value = Member(*value, "100");
    std::string name;
    if (!StringOf(value, &name)) return img;
    img.bound = true;
    // An empty file name counts as bound but keeps an empty path and status kMissing. Placeholder
    // and Problems both turn that empty path into kBroken.
    if (name.empty()) return img;
    // The path as written is kept for the report, and the cache is never asked to open it.
    if (!ImagePathStaysInside(name)) {
      img.path = NarrowToWide(name);
      img.status = ImageStatus::kOutside;
      return img;
    }
    img.path = JoinPath(folder_, NarrowToWide(name));
    const CachedImage& cached = cache_.Get(img.path);
    img.status = cached.status;
    // A loaded image in another format is demoted to kNotPng unless the key is one the browser
    // takes in any format. Being no longer ok, it gets no size and draws as a placeholder.
    if (img.ok() && cached.format != ImageFormat::kPng && !BrowserTakesAnyImageFormat(key))
      img.status = ImageStatus::kNotPng;
    if (img.ok()) img.width = cached.width, img.height = cached.height;
    return img;
  }

  // A named image that cannot be drawn: a placeholder that says why.
  static void Placeholder(SceneElement& e, const Img& img) {
    // The path is set even for an image that fails, so a dump or an editor can show which file was
    // meant.
    e.imagePath = img.path;
    if (img.ok()) return;
    e.placeholder = true;
    // An empty path can only come from an empty file name, which reports as kBroken rather than
    // missing.
    e.reason = PlaceholderReason(img.path.empty() ? ImageStatus::kBroken : img.status);
  }

  // Numbers and colours are read as the pages read them (theme/values.h): an integer is
  // held to the range, anything else makes the value count as absent.
  bool ReadColor(const Json::Value& section, const std::string& key, Rgb* out) const {
    // The preview takes a colour only with all three members; it draws it held to 0-255.
    const Json::Value* v = Member(section, key);
    int c[3];
    // Arrays with fewer than three members are refused here; ColorOf decides the rest. On refusal
    // `out` is left as it was, which Color and NimboColor rely on for their fallbacks.
    if (!v || !v->isArray() || v->size() < 3 || !ColorOf(v, c)) return false;
    *out = Rgb{Clamp(c[0], 0, 255), Clamp(c[1], 0, 255), Clamp(c[2], 0, 255)};
    return true;
  }
  // The theme's colour from "colors", else `fallback` unchanged.
  Rgb Color(const std::string& key, Rgb fallback) const {
    Rgb c = fallback;
    ReadColor(*colors_, key, &c);
    return c;
  }
  Rgb NimboColor(const std::string& key, Rgb fallback) const {
    Rgb c = fallback;
    ReadColor(*nimbo_, key, &c);
    return c;
  }
  // A frame colour given by the theme is used untinted; only the default frame colour goes through
  // the "frame" tint.
  Rgb FrameColor() const {
    Rgb frame;
    if (!ReadColor(*colors_, "frame", &frame)) frame = Tinted(kDefaultFrame, "frame");
    return frame;
  }
  // A background tab's colour: the theme's, else the frame's tinted as tabs are.
  Rgb BackgroundTab() const {
    Rgb tab;
    // The fallback starts from FrameColor, so a theme that sets only "frame" still colours its
    // background tabs through the "background_tab" tint.
    if (!ReadColor(*colors_, "background_tab", &tab)) tab = Tinted(FrameColor(), "background_tab");
    return tab;
  }
  // Tab titles: the theme's colours, else the text Chromium derives for the tab's
  // background (the toolbar's colour for the active tab).
  Rgb TabText() const { return Color("tab_text", MaxContrastText(Color("toolbar", kDefaultToolbar))); }
  Rgb BackgroundTabText() const { return Color("tab_background_text", MaxContrastText(BackgroundTab())); }
  // Passes the tint entry, or nullptr when the theme has none, to the global Tinted.
  Rgb Tinted(Rgb c, const std::string& tint) const { return ::Tinted(c, Member(*tints_, tint)); }
  // A missing or non-integer value gives `fallback` without clamping; an integer is held to [lo,
  // hi]. For example, an "overlapborder_offset" of 500 read with hi = kTabWidth / 2 becomes
  // kTabWidth / 2.
  int Int(const std::string& key, int fallback, int lo, int hi) const {
    int value = 0;
    if (!nimbo_->isMember(key) || !IntOf(&(*nimbo_)[key], &value)) return fallback;
    return Clamp(value, lo, hi);
  }
  // Returns whatever StringOf leaves in a string that starts empty.
  std::string Text(const Json::Value& section, const std::string& key) const {
    std::string text;
    StringOf(Member(section, key), &text);
    return text;
  }

  // Appends one element and returns it. `section` and `key` name the manifest entry the element
  // shows; EditedAt and MarkLowContrast find elements by them, and an element with an empty key is
  // never reported as edited. Callers here finish with each returned reference before the next
  // Add.
  SceneElement& Add(const std::string& id, SceneRect rect, ElementFill fill, const std::string& section,
                    const std::string& key) {
    SceneElement e;
    e.id = id;
    e.rect = rect;
    e.fill = fill;
    e.section = section;
    e.key = key;
    s_.elements.push_back(std::move(e));
    return s_.elements.back();
  }
  SceneElement& AddColor(const std::string& id, SceneRect rect, const std::string& section, const std::string& key,
                         Rgb color) {
    SceneElement& e = Add(id, rect, ElementFill::kColor, section, key);
    e.color = color;
    return e;
  }
  SceneElement& AddLine(const std::string& id, SceneRect rect, const std::string& key, Rgb color) {
    // Lines always come from the nimbotheme section.
    SceneElement& e = Add(id, rect, ElementFill::kLine, "nimbotheme", key);
    e.color = color;
    return e;
  }
  SceneElement& AddText(const std::string& id, SceneRect rect, const std::wstring& text, const std::string& section,
                        const std::string& key, Rgb color) {
    SceneElement& e = Add(id, rect, ElementFill::kText, section, key);
    e.text = text;
    e.color = color;
    return e;
  }
  // An image of `key` at its own size with its top-left at x, y; a placeholder of
  // fallbackW × fallbackH when it is named but cannot be drawn; a glyph when unbound
  // (and `glyph` is given); nothing otherwise. Returns the element or nullptr.
  SceneElement* AddImage(const std::string& id, int x, int y, const std::string& key, int fallbackW, int fallbackH,
                         const std::string& glyph = {}) {
    Img img = Image(key);
    if (img.ok()) {
      // A loaded image is drawn at its own size, and the fallback size is ignored.
      SceneElement& e = Add(id, {x, y, img.w(), img.h()}, ElementFill::kImage, "images", key);
      e.imagePath = img.path;
      return &e;
    }
    if (img.bound) {
      SceneElement& e = Add(id, {x, y, fallbackW, fallbackH}, ElementFill::kImage, "images", key);
      Placeholder(e, img);
      return &e;
    }
    if (glyph.empty()) return nullptr;
    SceneElement& e = Add(id, {x, y, fallbackW, fallbackH}, ElementFill::kGlyph, "images", key);
    e.glyph = glyph;
    // The glyph takes the theme's toolbar button icon colour, passed through the "buttons" tint.
    e.color = Tinted(Color("toolbar_button_icon", kDefaultButtonGlyph), "buttons");
    return &e;
  }
  // Fills `rect` with `key`'s image repeated from `origin` over the colour; only the
  // colour when the image is not bound; a placeholder over the colour when it is
  // bound but cannot be drawn.
  SceneElement& AddTiled(const std::string& id, SceneRect rect, const std::string& key, const std::string& colorKey,
                         Rgb color, int originX, int originY) {
    Img img = Image(key);
    if (!img.bound) {
      // With an empty colorKey the section is left empty too, so the element carries no key and
      // clicking it points at no manifest entry.
      SceneElement& e = AddColor(id, rect, colorKey.empty() ? "" : "colors", colorKey, color);
      return e;
    }
    SceneElement& e = Add(id, rect, ElementFill::kTiled, "images", key);
    Placeholder(e, img);
    // hasColor marks the colour as drawn under the tiles, and the origin anchors where the
    // repetition starts.
    e.hasColor = true;
    e.color = color;
    e.colorKey = colorKey;
    e.originX = originX;
    e.originY = originY;
    return e;
  }

  // A button with state images `base`, `base`_hover, `base`_pressed (and `base`_disable
  // when `disabled`), its top-left at x and its middle at centreY. Returns its width.
  int AddButton(const std::string& id, int x, int centreY, const std::string& base, int fallbackSize,
                bool disabled = false, const std::string& glyph = "button", int fallbackW = 0) {
    // The state is chosen in this order: disabled, then pressed, then hovered. A state image is
    // used only when the manifest binds it, otherwise the base image is shown in that state; a
    // bound state image that fails shows as a placeholder.
    std::string key = base;
    ElementState state = ElementState::kNormal;
    if (disabled) {
      state = ElementState::kDisabled;
      if (Image(base + "_disable").bound) key = base + "_disable";
    } else if (in_.pressed == id) {
      state = ElementState::kPressed;
      if (Image(base + "_pressed").bound) key = base + "_pressed";
    } else if (in_.hovered == id) {
      state = ElementState::kHover;
      if (Image(base + "_hover").bound) key = base + "_hover";
    }
    // The normal image gives the size, so a state image never moves the button.
    Img normal = Image(base);
    // A fallbackW of 0 gives a square of fallbackSize.
    const int w = normal.ok() ? normal.w() : (fallbackW ? fallbackW : fallbackSize);
    const int h = normal.ok() ? normal.h() : fallbackSize;
    // The top is the centre less half the height; for example, centreY 20 and h 25 give y 8.
    SceneElement* e = AddImage(id, x, centreY - h / 2, key, w, h, glyph);
    // With nothing to draw, the width is still returned so the row keeps its spacing.
    if (!e) return w;
    // The normal image's size replaces whatever AddImage gave a state image or a placeholder.
    e->rect.w = w;
    e->rect.h = h;
    e->button = true;
    e->state = state;
    Img mask = Image(base + "_mask");
    // A mask is recorded only when it loads.
    if (mask.ok()) e->maskPath = mask.path;
    return w;
  }

  // A button of the browser's own size while its normal image does not draw.
  int AddKnownButton(const std::string& id, int x, int centreY, const std::string& base, bool disabled,
                     const std::string& glyph) {
    // When the normal image loads, its own size wins inside AddButton; this size only shapes the
    // fallback.
    const ButtonSize size = DefaultButtonSize(base);
    return AddButton(id, x, centreY, base, size.height, disabled, glyph, size.width);
  }

  // The middle piece of a bar or tab, repeated from its top-left; nothing when unbound.
  void AddRepeated(const std::string& id, SceneRect rect, const std::string& key) {
    Img img = Image(key);
    if (!img.bound) return;
    SceneElement& e = Add(id, rect, ElementFill::kTiled, "images", key);
    Placeholder(e, img);
    // Tiling starts at the piece's own top-left.
    e.originX = rect.x;
    e.originY = rect.y;
  }
  // Left, centre and right pieces (`base` + "left", ...) across `box`, as high as the
  // centre piece and in the middle of the box; a plain field when none is bound.
  // Returns the field.
  SceneRect Pieces(const std::string& id, SceneRect box, const std::string& base, Rgb plain);

  void Frame();
  void WindowButtons(int top);
  void TabStrip(SceneRect strip);
  void AdvancedTab(int index, bool active, int x, SceneRect strip);
  void PlainTab(int index, bool active, int x, SceneRect strip);
  void TabContents(int index, bool active, SceneRect tab);
  void Toolbar(SceneRect bar);
  void AddressBar(SceneRect bar);
  void SearchBox(SceneRect box);
  void BookmarkBar(SceneRect bar);
  void NewTabPage(SceneRect area);
  void StatusBar(SceneRect bar);
  void Problems();

  // Copied; the three references below point at the caller's objects.
  std::wstring folder_;
  ImageCache& cache_;
  const SceneInput& in_;
  Scene& s_;
  // Each points into `document` or at the constructor's static null value.
  const Json::Value* images_;
  const Json::Value* colors_;
  const Json::Value* properties_;
  const Json::Value* nimbo_;
  const Json::Value* tints_;
  // The toolbar image runs through the active tab into the toolbar as one image, its
  // first row where Chromium puts it: kFrameHeightAboveTabs above the top of the tab
  // strip over the toolbar (where that strip would be when it is elsewhere).
  int toolbarImageTop_ = 0;
  bool bottom_ = false;   // tab strip at the bottom: the _reverse images and _bottom_ positions
  // Taken from the document once, before Build lays anything out.
  BarHeights bars_;
};

void Builder::Build() {
  s_.width = kSceneWidth;
  s_.height = kSceneHeight;
  // Advanced tabs need "rect_tab" to be the JSON boolean true; a number or a string does not
  // count.
  const bool advanced = nimbo_->isMember("rect_tab") && (*nimbo_)["rect_tab"].isBool() && (*nimbo_)["rect_tab"].asBool();
  s_.advancedTabs = advanced;
  // An absent or non-integer "tabstrip_type" reads as 15; the wide range only keeps extreme
  // integers bounded.
  const int type = Int("tabstrip_type", 15, -1000000, 1000000);
  s_.tabStrip = TabStripPositionOf(advanced, type);
  bottom_ = s_.tabStrip == TabStripPosition::kBottom;

  const WindowLayout layout = LayOutWindow(s_.tabStrip, in_.maximized, bars_.tabStrip, bars_.toolbar);
  const int border = layout.border;
  const int inner = kSceneWidth - 2 * border;

  // The frame goes first so every other element paints over it.
  Frame();

  const SceneRect strip = layout.tabStrip, toolbar = layout.toolbar, bookmarks = layout.bookmarks,
                  content = layout.content, status = layout.status;
  s_.tabStripRect = strip;
  s_.toolbarRect = toolbar;
  s_.bookmarkRect = bookmarks;
  s_.contentRect = content;
  s_.statusRect = status;
  // For example, with toolbar.y 80 and a strip 30 high, the image's first row sits at 50 -
  // kFrameHeightAboveTabs, whether the strip is drawn there or not.
  toolbarImageTop_ = toolbar.y - strip.h - kFrameHeightAboveTabs;

  if (s_.tabStrip != TabStripPosition::kTop) {
    // The caption text shows only while the strip leaves the caption bar free.
    AddText("caption.text", {border + 10, 0, inner / 2, kCaptionHeight}, L"新标签页 - Corvid", "nimbotheme",
            "caption_text_color", NimboColor("caption_text_color", kDefaultCaption));
  }
  // Only a bound image is drawn, right-aligned inside the border, with a placeholder of 120 × 30
  // when it does not load.
  if (Image("nimbo_theme_opaqueframe_right_bk").bound) {
    Img img = Image("nimbo_theme_opaqueframe_right_bk");
    const int w = img.ok() ? img.w() : 120, h = img.ok() ? img.h() : 30;
    AddImage("frame.right", kSceneWidth - border - w, 0, "nimbo_theme_opaqueframe_right_bk", w, h);
  }
  // Maximized windows have no border, so the buttons touch the top edge.
  WindowButtons(in_.maximized ? 0 : 1);

  Toolbar(toolbar);
  // The separator below the toolbar is there while the strip is not right below it.
  if (s_.tabStrip != TabStripPosition::kMiddle)
    AddLine("toolbar.separator", {toolbar.x, toolbar.bottom(), toolbar.w, 1}, "toolbar_bottom_seperator_color",
            NimboColor("toolbar_bottom_seperator_color", kDefaultSeparator));
  BookmarkBar(bookmarks);
  AddLine("bookmarks.separator", {bookmarks.x, bookmarks.bottom(), bookmarks.w, 1}, "bookmark_content_seperator_color",
          NimboColor("bookmark_content_seperator_color", kDefaultSeparator));
  NewTabPage(content);
  // The tab strip follows the toolbar, bookmarks and content so tabs paint over them and are hit
  // first.
  TabStrip(strip);
  StatusBar(status);
  // Problems runs last and only reads the manifest; it adds no elements.
  Problems();
}

void Builder::Frame() {
  // Covers the whole scene, with tiles anchored at the scene's corner.
  AddTiled("frame", {0, 0, kSceneWidth, kSceneHeight}, "theme_frame", "frame", FrameColor(), 0, 0);
}

void Builder::WindowButtons(int top) {
  struct Button {
    const char* id;
    const char* base;
    const char* glyph;
  };
  // Listed from the right: close is placed first at the right edge and each next button to the
  // left of the last.
  const Button buttons[] = {
      {"window.close", "nimbo_theme_opaqueframe_close_button", "window-close"},
      {in_.maximized ? "window.restore" : "window.maximize",
       in_.maximized ? "nimbo_theme_opaqueframe_restore_button" : "nimbo_theme_opaqueframe_maximize_button",
       in_.maximized ? "window-restore" : "window-maximize"},
      {"window.minimize", "nimbo_theme_opaqueframe_minimize_button", "window-minimize"},
  };
  int right = kSceneWidth - (in_.maximized ? 0 : kWindowBorder);
  for (const Button& b : buttons) {
    Img img = Image(b.base);
    const ButtonSize size = DefaultButtonSize(b.base);
    const int w = img.ok() ? img.w() : size.width;
    const int h = img.ok() ? img.h() : size.height;
    // Passing top + h / 2 as the centre puts each button's top at `top`; for h 29 and top 1 the
    // centre is 15 and the top comes back to 1.
    AddButton(b.id, right - w, top + h / 2, b.base, h, false, b.glyph, w);
    right -= w;
  }
}

void Builder::TabStrip(SceneRect strip) {
  if (s_.tabStrip != TabStripPosition::kTop && s_.advancedTabs) {
    Img bg = Image("nimbo_theme_tabstrip_background");
    // The background has no colour key, so no colour is drawn under it.
    if (bg.bound) AddTiled("tabstrip.background", strip, "nimbo_theme_tabstrip_background", "", Rgb{}, strip.x, strip.y)
                      .hasColor = false;
  }
  // The overlap is held to half a tab, so neighbouring tabs never cover more than half of each
  // other.
  const int overlap = Int("overlapborder_offset", 15, 0, kTabWidth / 2);
  const int x0 = strip.x + 8;
  // Each tab starts kTabWidth - overlap to the right of the one before; with the default 15, tab 1
  // starts kTabWidth - 15 after tab 0.
  auto tabX = [&](int i) { return x0 + i * (kTabWidth - overlap); };
  // Background tabs right to left, the active tab last, on top of its neighbours.
  for (int i : {2, 1, 0}) {
    const bool active = i == 0;
    if (s_.advancedTabs)
      AdvancedTab(i, active, tabX(i), strip);
    else
      PlainTab(i, active, tabX(i), strip);
  }
  // The spot where a fourth tab would start, plus 6.
  const int afterTabs = tabX(2) + kTabWidth - overlap + 6;
  if (s_.advancedTabs) {
    const std::string base = bottom_ ? "nimbo_theme_newtab_button_reverse" : "nimbo_theme_newtab_button";
    Img img = Image(base);
    const ButtonSize size = DefaultButtonSize(base);
    const int h = img.ok() ? img.h() : size.height;
    AddButton("tabstrip.newtab", afterTabs, strip.y + strip.h / 2, base, h, false, "plus", img.ok() ? img.w() : size.width);
    (void)h;
  } else {
    // Plain tabs get a fixed 28 × 18 glyph centred on the strip. It has no key, so EditedAt
    // ignores it, and its state is worked out here because AddButton is not used.
    SceneElement& e = Add("tabstrip.newtab", {afterTabs, strip.y + strip.h / 2 - 9, 28, 18}, ElementFill::kGlyph, "", "");
    e.glyph = "plus";
    e.button = true;
    e.state = in_.pressed == e.id ? ElementState::kPressed : in_.hovered == e.id ? ElementState::kHover : ElementState::kNormal;
    e.color = Tinted(BackgroundTabText(), "buttons");
  }
}

void Builder::AdvancedTab(int index, bool active, int x, SceneRect strip) {
  const std::string kind = active ? "nimbo_theme_active_tab_" : "nimbo_theme_inactive_tab_";
  const std::string suffix = bottom_ ? "_reverse" : "";
  const std::string left = kind + "left" + suffix, center = kind + "center" + suffix, right = kind + "right" + suffix;
  Img l = Image(left), c = Image(center), r = Image(right);
  if (!l.bound && !c.bound && !r.bound) {   // nothing bound: the browser's own tab
    PlainTab(index, active, x, strip);
    return;
  }
  // As high as the tallest piece that loads, at least 1 and at most the strip.
  const int h = std::min(strip.h, std::max({l.h(), c.h(), r.h(), 1}));
  // Tabs hang from the top of a strip at the bottom and stand on the bottom edge elsewhere.
  const int y = bottom_ ? strip.y : strip.bottom() - h;
  // A left or right piece that does not load gets a placeholder 12 wide.
  const int lw = l.ok() ? l.w() : 12, rw = r.ok() ? r.w() : 12;
  const std::string id = "tab" + std::to_string(index);
  // When every bound piece fails, the placeholders fill the whole strip height.
  const int tabH = l.ok() || c.ok() || r.ok() ? h : strip.h;
  const int ty = l.ok() || c.ok() || r.ok() ? y : strip.y;
  AddImage(id + ".left", x, ty, left, lw, tabH);
  AddRepeated(id + ".center", {x + lw, ty, kTabWidth - lw - rw, tabH}, center);
  AddImage(id + ".right", x + kTabWidth - rw, ty, right, rw, tabH);
  TabContents(index, active, {x, ty, kTabWidth, tabH});
}

void Builder::PlainTab(int index, bool active, int x, SceneRect strip) {
  const std::string id = "tab" + std::to_string(index);
  // Never negative, even when the strip is lower than the gap.
  const int h = std::max(0, strip.h - kPlainTabTopGap);
  const SceneRect rect{x + kPlainTabInset, strip.bottom() - h, kTabWidth - 2 * kPlainTabInset, h};
  if (active) {
    // The active tab is of one piece with the toolbar.
    AddTiled(id + ".center", rect, "theme_toolbar", "toolbar", Color("toolbar", kDefaultToolbar), s_.toolbarRect.x,
             toolbarImageTop_);
  } else {
    // Background tabs: the theme's tab image, else the frame colour tinted as tabs are.
    AddTiled(id + ".center", rect, "theme_tab_background", "frame", BackgroundTab(), rect.x, rect.y);
  }
  TabContents(index, active, {x, rect.y, kTabWidth, h});
}

void Builder::TabContents(int index, bool active, SceneRect tab) {
  const std::string id = "tab" + std::to_string(index);
  // The _bottom_ offsets apply only to advanced tabs at the bottom; plain tabs use fixed positions
  // below.
  const bool useBottom = bottom_ && s_.advancedTabs;
  const int iconX = Int(useBottom ? "tabicon_bottom_x" : "tabicon_x", 20, -kTabWidth, kTabWidth);
  const int iconY = Int(useBottom ? "tabicon_bottom_y" : "tabicon_y", 6, -200, 200);
  const int closeX = Int(useBottom ? "tab_closeicon_bottom_x" : "tab_closeicon_x", 13, -kTabWidth, kTabWidth);
  const int closeY = Int(useBottom ? "tab_closeicon_bottom_y" : "tab_closeicon_y", 8, -200, 200);
  // Plain tabs put the icon 16 in from the left, centred vertically.
  const int ix = tab.x + (s_.advancedTabs ? iconX : 16), iy = tab.y + (s_.advancedTabs ? iconY : (tab.h - kIconSize) / 2);

  // Icons: a page's icon on the active tab, the loading and the waiting animations on the others.
  if (index == 0) {
    SceneElement& e = Add(id + ".icon", {ix, iy, kIconSize, kIconSize}, ElementFill::kGlyph, "", "");
    e.glyph = "favicon";
    e.color = Rgb{66, 133, 244};
  } else {
    const std::string key = index == 1 ? "nimbo_theme_tab_animation_loading" : "nimbo_theme_tab_animation_waiting";
    Img img = Image(key);
    if (img.ok()) {
      // A strip of square frames, side by side.
      const int side = std::max(1, img.h());
      const int frames = std::max(1, img.w() / side);
      const int frame = AnimationFrame(in_.animationFrame, frames);
      SceneElement& e = Add(id + ".icon", {ix, iy, kIconSize, kIconSize}, ElementFill::kImage, "images", key);
      e.imagePath = img.path;
      e.source = {frame * side, 0, side, side};
      e.frames = frames;
    } else {
      // Unbound, this draws the throbber glyph; bound but unloadable, a placeholder of icon size.
      SceneElement* e = AddImage(id + ".icon", ix, iy, key, kIconSize, kIconSize, "throbber");
      if (e) e->rect = {ix, iy, kIconSize, kIconSize};
    }
  }
  // Indexed by the tab's index, so index must stay within 0-2.
  static const wchar_t* const kTitles[] = {L"新标签页", L"正在载入...", L"等待响应..."};
  const Rgb text = active ? TabText() : BackgroundTabText();
  const int textX = ix + kIconSize + 6;
  // The left edge of the close icon; advanced tabs measure closeX from the tab's right edge. The
  // title stops 4 before it and never gets a negative width.
  const int closeLeft = tab.right() - (s_.advancedTabs ? closeX : 12) - kIconSize;
  AddText(id + ".title", {textX, iy - 2, std::max(0, closeLeft - textX - 4), kIconSize + 4}, kTitles[index], "colors",
          active ? "tab_text" : "tab_background_text", text);

  const std::string closeId = id + ".close";
  if (s_.advancedTabs) {
    Img img = Image("nimbo_theme_tab_close_button");
    const int cw = img.ok() ? img.w() : kIconSize, ch = img.ok() ? img.h() : kIconSize;
    const int cx = tab.right() - closeX - cw, cy = tab.y + closeY;
    // Passing cy + ch / 2 as the centre puts the button's top back at exactly cy.
    AddButton(closeId, cx, cy + ch / 2, "nimbo_theme_tab_close_button", ch, false, "close", cw);
  } else {
    // Plain tabs draw a close glyph centred vertically, in the title's colour through the
    // "buttons" tint.
    SceneElement& e = Add(closeId, {closeLeft, tab.y + (tab.h - kIconSize) / 2, kIconSize, kIconSize},
                          ElementFill::kGlyph, "", "");
    e.glyph = "close";
    e.button = true;
    e.state = in_.pressed == closeId ? ElementState::kPressed : in_.hovered == closeId ? ElementState::kHover
                                                                                          : ElementState::kNormal;
    e.color = Tinted(text, "buttons");
  }
}

void Builder::Toolbar(SceneRect bar) {
  // The same origin as the active plain tab, so their images line up.
  AddTiled("toolbar", bar, "theme_toolbar", "toolbar", Color("toolbar", kDefaultToolbar), bar.x, toolbarImageTop_);
  const int cy = bar.y + bar.h / 2;
  const int space = Int("toolbar_button_space", 4, 0, 100);
  int x = bar.x + 6;
  // Back is disabled after a simulated back and forward otherwise, so exactly one of the two is
  // disabled.
  x += AddKnownButton("toolbar.back", x, cy, "nimbo_theme_toolbar_control_back", in_.wentBack, "back");
  x += AddKnownButton("toolbar.forward", x, cy, "nimbo_theme_toolbar_control_forward", !in_.wentBack, "forward");
  x += space;
  x += AddKnownButton("toolbar.reload", x, cy, "nimbo_theme_toolbar_control_reload", false, "reload") + space;
  x += AddKnownButton("toolbar.stop", x, cy, "nimbo_theme_toolbar_control_stop", false, "stop") + space;
  x += AddKnownButton("toolbar.home", x, cy, "nimbo_theme_toolbar_control_home", false, "home") + space;
  // A 6 gap before the address bar, which starts at x.
  x += AddKnownButton("toolbar.restore", x, cy, "nimbo_theme_toolbar_control_restore", false, "restore") + 6;

  // From the right: tools, extensions, the search box and the star.
  int right = bar.right() - 6;
  auto width = [&](const std::string& base) {
    Img img = Image(base);
    return img.ok() ? img.w() : DefaultButtonSize(base).width;
  };
  // Each item on the right has its left edge worked out from its width before it is placed.
  right -= width("nimbo_theme_toolbar_control_config_button");
  AddKnownButton("toolbar.config", right, cy, "nimbo_theme_toolbar_control_config_button", false, "menu");
  right -= width("nimbo_theme_toolbar_extension_box") + 2;
  AddKnownButton("toolbar.extensions", right, cy, "nimbo_theme_toolbar_extension_box", false, "puzzle");
  // The search box is 220 wide and 30 high, centred on the toolbar.
  right -= 6 + 220;
  SearchBox({right, cy - 15, 220, 30});
  right -= space + width("nimbo_theme_toolbar_control_star") + 4;
  AddKnownButton("toolbar.star", right, cy, "nimbo_theme_toolbar_control_star", false, "star");
  // The address bar takes what is left between the left and right groups, but never less than 40.
  AddressBar({x, cy - 15, std::max(40, right - 4 - x), 30});
}

SceneRect Builder::Pieces(const std::string& id, SceneRect box, const std::string& base, Rgb plain) {
  Img l = Image(base + "left"), c = Image(base + "center"), r = Image(base + "right");
  // Height comes from the centre piece, else the left piece, else the box; the right piece never
  // sets it.
  const int h = c.ok() ? c.h() : l.ok() ? l.h() : box.h;
  const SceneRect field{box.x, box.y + (box.h - h) / 2, box.w, h};
  // With no piece bound, the plain field is keyed to the centre image, so clicking it points at
  // that entry.
  if (!l.bound && !c.bound && !r.bound) {
    AddColor(id + ".center", field, "images", base + "center", plain);
    return field;
  }
  // Pieces that do not load get placeholders 8 wide.
  const int lw = l.ok() ? l.w() : 8, rw = r.ok() ? r.w() : 8;
  AddImage(id + ".left", field.x, field.y, base + "left", lw, h);
  AddRepeated(id + ".center", {field.x + lw, field.y, field.w - lw - rw, h}, base + "center");
  AddImage(id + ".right", field.right() - rw, field.y, base + "right", rw, h);
  return field;
}

void Builder::AddressBar(SceneRect box) {
  const SceneRect field = Pieces("location", box, "nimbo_theme_toolbar_control_location_bk_",
                                 Color("omnibox_background", Rgb{255, 255, 255}));
  const int cy = field.y + field.h / 2;
  int x = field.x + 6;
  x += AddKnownButton("location.security", x, cy, "nimbo_theme_toolbar_control_security_panel_icon", false, "lock") + 4;
  AddText("location.text", {x, field.y, field.w / 2, field.h}, L"https://www.corvid.example/", "", "",
          Color("omnibox_text", Rgb{0, 0, 0}));
  int right = field.right() - 6;
  // Places buttons from the right edge leftwards, 2 apart.
  auto place = [&](const std::string& id, const std::string& key, const std::string& glyph) {
    Img img = Image(key);
    right -= (img.ok() ? img.w() : DefaultButtonSize(key).width);
    AddKnownButton(id, right, cy, key, false, glyph);
    right -= 2;
  };
  place("location.go", "nimbo_theme_toolbar_control_go", "go");
  place("location.dropdown", "nimbo_theme_toolbar_control_location_dropdown_button", "dropdown");
  static const char* const kEngines[] = {"chrome", "ie", "ie9"};
  // Wraps any integer into 0-2; for example, -1 gives index 2.
  const std::string engine = kEngines[((in_.engine % 3) + 3) % 3];
  place("location.switcher", "nimbo_theme_toolbar_control_switcher_" + engine, "engine");
  place("location.popup", "nimbo_theme_toolbar_control_pop_security_panel_icon", "shield");
}

void Builder::SearchBox(SceneRect box) {
  const SceneRect field = Pieces("search", box, "nimbo_theme_toolbar_control_searchbg_", Rgb{255, 255, 255});
  const int cy = field.y + field.h / 2;
  // The text stops 50 short of the right edge, leaving room for the go button.
  AddText("search.text", {field.x + 10, field.y, field.w - 50, field.h}, L"搜索", "", "", Rgb{128, 128, 128});
  Img go = Image("nimbo_theme_toolbar_control_search_go");
  const int gw = go.ok() ? go.w() : DefaultButtonSize("nimbo_theme_toolbar_control_search_go").width;
  AddKnownButton("search.go", field.right() - 6 - gw, cy, "nimbo_theme_toolbar_control_search_go", false, "search");
}

void Builder::BookmarkBar(SceneRect bar) {
  // Chromium draws the attached bookmark bar in the toolbar's colour.
  AddColor("bookmarks", bar, "colors", "toolbar", Color("toolbar", kDefaultToolbar));
  const Rgb text = Color("bookmark_text", kDefaultBookmarkText);
  static const wchar_t* const kItems[] = {L"Corvid 首页", L"新闻", L"视频", L"地图"};
  int x = bar.x + 10;
  // Four items, 120 apart, each a 16 × 16 glyph and 90 of text.
  for (int i = 0; i < 4; ++i) {
    SceneElement& icon = Add("bookmarks.icon" + std::to_string(i), {x, bar.y + (bar.h - 16) / 2, 16, 16},
                             ElementFill::kGlyph, "", "");
    icon.glyph = "favicon";
    icon.color = Rgb{120, 144, 156};
    AddText("bookmarks.item" + std::to_string(i), {x + 20, bar.y, 90, bar.h}, kItems[i], "colors", "bookmark_text",
            text);
    x += 120;
  }
  // "Other bookmarks" at the right, behind the theme's separator image.
  const int otherW = 80;
  const int otherX = bar.right() - otherW - 8;
  Img sep = Image("nimbo_theme_statusbar_control_seperator");
  const int sw = sep.ok() ? sep.w() : 2, sh = sep.ok() ? sep.h() : 18;
  // Uses the status bar's separator image key. Nothing is drawn when it is unbound, since no glyph
  // is given.
  AddImage("bookmarks.separator_image", otherX - sw - 6, bar.y + (bar.h - sh) / 2, "nimbo_theme_statusbar_control_seperator",
           sw, sh);
  AddText("bookmarks.other", {otherX, bar.y, otherW, bar.h}, L"其他收藏", "colors", "bookmark_text", text);
}

void Builder::NewTabPage(SceneRect area) {
  // The colour fills the area first, so a background image that does not cover it all leaves the
  // colour showing.
  AddColor("ntp.background", area, "colors", "ntp_background", Color("ntp_background", kDefaultNtpBackground));
  Img bg = Image("theme_ntp_background");
  if (bg.bound) {
    const std::string alignment = Text(*properties_, "ntp_background_alignment");
    const std::string repeat = Text(*properties_, "ntp_background_repeat");
    const BackgroundPlacement place =
        PlaceBackground(area, bg.ok() ? bg.w() : 200, bg.ok() ? bg.h() : 120, alignment, repeat);
    SceneElement& e = Add("ntp.image", place.rect, ElementFill::kTiled, "images", "theme_ntp_background");
    Placeholder(e, bg);
    e.originX = place.originX;
    e.originY = place.originY;
  }
  // The page: a title, eight most-visited thumbnails (the second one under the mouse),
  // their titles, and a link.
  const Rgb section = Color("ntp_section", kDefaultNtpSection);
  const Rgb header = Color("ntp_header", kDefaultNtpHeader);
  const Rgb text = Color("ntp_text", kDefaultNtpText);
  const int thumbW = 176, thumbH = 104, gap = 24;
  // 4 × 176 + 3 × 24 = 776, centred in the area.
  const int gridW = 4 * thumbW + 3 * gap;
  const int left = area.x + (area.w - gridW) / 2;
  const int top = area.y + 48;
  // The title colour falls back to ntp_text, then to the default.
  AddText("ntp.title", {left, area.y + 12, 300, 24}, L"最常访问", "colors", "ntp_section_text",
          Color("ntp_section_text", Color("ntp_text", kDefaultNtpText)));
  for (int i = 0; i < 8; ++i) {
    const int x = left + (i % 4) * (thumbW + gap);
    // Rows are 144 apart: the thumbnail plus 40 for its title.
    const int y = top + (i / 4) * (thumbH + 40);
    const bool hover = i == 1;
    const std::string id = "ntp.thumb" + std::to_string(i);
    // The hovered thumbnail's frame uses the header colour and is keyed to "ntp_header".
    AddColor(id, {x, y, thumbW, thumbH}, "colors", hover ? "ntp_header" : "ntp_section", hover ? header : section);
    AddColor(id + ".page", {x + 3, y + 3, thumbW - 6, thumbH - 6}, "", "", Rgb{255, 255, 255});
    AddText(id + ".title", {x, y + thumbH + 4, thumbW, 18}, L"网站 " + std::to_wstring(i + 1), "colors", "ntp_text",
            text);
  }
  AddText("ntp.link", {left, top + 2 * (thumbH + 40) + 6, 200, 20}, L"最近关闭的标签页", "colors", "ntp_link",
          Color("ntp_link", kDefaultNtpLink));
  Img logo = Image("theme_ntp_attribution");
  // Drawn only when bound, at the bottom-right with margins of 16 and 12.
  if (logo.bound) {
    const int w = logo.ok() ? logo.w() : 120, h = logo.ok() ? logo.h() : 40;
    AddImage("ntp.attribution", area.right() - w - 16, area.bottom() - h - 12, "theme_ntp_attribution", w, h);
  }
}

void Builder::StatusBar(SceneRect bar) {
  // The separator sits one pixel above the bar, on the content.
  AddLine("status.separator", {bar.x, bar.y - 1, bar.w, 1}, "status_content_seperator_color",
          NimboColor("status_content_seperator_color", kDefaultSeparator));
  AddColor("status", bar, "nimbotheme", "status_bg_color", NimboColor("status_bg_color", kDefaultStatusBackground));
  const Rgb text = NimboColor("status_text_color", kDefaultStatusText);
  AddText("status.text", {bar.x + 8, bar.y, 300, bar.h}, L"完成", "nimbotheme", "status_text_color", text);
  // Status controls at the right, with the theme's separator image between them.
  static const wchar_t* const kControls[] = {L"下载", L"100%", L"加速"};
  Img sep = Image("nimbo_theme_statusbar_control_seperator");
  const int sw = sep.ok() ? sep.w() : 2, sh = sep.ok() ? sep.h() : 18;
  // Three controls 70 wide, kept 8 from the right edge; each starts with a separator image.
  int x = bar.right() - 3 * 70 - 8;
  for (int i = 0; i < 3; ++i) {
    AddImage("status.separator_image" + std::to_string(i), x, bar.y + (bar.h - sh) / 2,
             "nimbo_theme_statusbar_control_seperator", sw, sh);
    AddText("status.control" + std::to_string(i), {x + sw + 8, bar.y, 70 - sw - 8, bar.h}, kControls[i], "nimbotheme",
            "status_text_color", text);
    x += 70;
  }
}

// Reports each image key bound in the manifest that cannot draw, whether or not the scene uses it.
// Like Placeholder, it reports an empty path as kBroken. A null images section yields no keys.
void Builder::Problems() {
  for (const std::string& key : images_->getMemberNames()) {
    Img img = Image(key);
    if (!img.broken()) continue;
    ImageProblem p;
    p.key = key;
    p.path = img.path;
    p.status = img.path.empty() ? ImageStatus::kBroken : img.status;
    s_.problems.push_back(p);
  }
}

}  // namespace

// kOk gives an empty text; every other status has its own message.
std::wstring PlaceholderReason(ImageStatus status) {
  switch (status) {
    case ImageStatus::kOk: break;
    case ImageStatus::kMissing: return L"文件不存在";
    case ImageStatus::kBroken: return L"无法读取或不是PNG图片";
    case ImageStatus::kOutside: return L"路径超出皮肤文件夹";
    case ImageStatus::kNotPng: return L"浏览器在此处只显示PNG图片";
  }
  return {};
}

// Walks from the last element added, so the topmost element at the point is found.
const SceneElement* Scene::HitTest(int x, int y) const {
  for (auto it = elements.rbegin(); it != elements.rend(); ++it)
    if (it->rect.contains(x, y)) return &*it;
  return nullptr;
}

// No point gives no element.
const SceneElement* Scene::At(std::optional<ScenePoint> point) const {
  return point ? HitTest(point->x, point->y) : nullptr;
}

// When ids repeat, the last element added with that id is returned.
const SceneElement* Scene::Find(const std::string& id) const {
  for (auto it = elements.rbegin(); it != elements.rend(); ++it)
    if (it->id == id) return &*it;
  return nullptr;
}

namespace {

// The texts that may be hard to read on what they are drawn on (theme/contrast.h): an
// image counts as its pixels averaged, which the cache keeps as the image at 1×1.
void MarkLowContrast(Scene& scene, const Json::Value& document, const std::wstring& folder, ImageCache& images) {
  const ImageAverager average = [&images](const std::wstring& path, ImageAverage* out) {
    // Asks the cache for the whole image scaled to 1 × 1, whose one pixel is its average.
    const std::shared_ptr<const ImagePixels> pixel = images.Pixels(path, PixelRect{}, 1, 1);
    if (!pixel || pixel->argb.empty()) return false;
    *out = AverageOf(pixel->argb[0]);
    return true;
  };
  for (const TextContrast& low : LowContrasts(document, folder, average)) {
    // Splits at the first slash into section and key, then marks every text element that shows
    // that entry.
    const size_t slash = low.text.find('/');
    const std::string section = low.text.substr(0, slash), key = low.text.substr(slash + 1);
    for (SceneElement& e : scene.elements)
      if (e.fill == ElementFill::kText && e.section == section && e.key == key) e.lowContrast = LowContrastText(low);
  }
}

}  // namespace

Scene BuildScene(const Json::Value& document, const std::wstring& folder, ImageCache& images,
                 const SceneInput& input) {
  Scene scene;
  // The low-contrast pass runs after Build, so every text element already exists to be marked.
  Builder(document, folder, images, input, scene).Build();
  MarkLowContrast(scene, document, folder, images);
  return scene;
}

namespace {

// The id of the button at the point, or the empty text.
std::string ButtonAt(const Scene& scene, std::optional<ScenePoint> at) {
  // Only the topmost element counts, so anything drawn over a button hides it.
  const SceneElement* e = scene.At(at);
  return e && e->button ? e->id : std::string();
}

}  // namespace

// Hover follows the pointer, while a press lasts only as long as the left button is held, even off
// the button.
SceneInput MouseMoved(const Scene& scene, SceneInput input, std::optional<ScenePoint> at, bool leftHeld) {
  input.hovered = ButtonAt(scene, at);
  if (!leftHeld) input.pressed.clear();
  return input;
}

SceneInput MousePressed(const Scene& scene, SceneInput input, std::optional<ScenePoint> at) {
  const SceneElement* e = scene.At(at);
  // A disabled button can be hovered but never pressed.
  input.pressed = e && e->button && e->state != ElementState::kDisabled ? e->id : std::string();
  input.hovered = e && e->button ? e->id : std::string();
  return input;
}

SceneInput MouseReleased(const Scene& scene, SceneInput input, std::optional<ScenePoint> at) {
  const SceneElement* e = scene.At(at);
  // Acts only when the release is over the element that was pressed. For example, pressing and
  // releasing toolbar.back sets wentBack, so the next build disables back and enables forward.
  if (e && !input.pressed.empty() && e->id == input.pressed) {
    const std::string& id = e->id;
    if (id == "window.maximize" || id == "window.restore") input.maximized = !input.maximized;
    if (id == "toolbar.back") input.wentBack = true;
    if (id == "toolbar.forward") input.wentBack = false;
    // Cycles 0, 1, 2 and back to 0.
    if (id == "location.switcher") input.engine = (input.engine + 1) % 3;
  }
  input.pressed.clear();
  return input;
}

SceneInput MouseLeft(SceneInput input) {
  input.hovered.clear();
  input.pressed.clear();
  return input;
}

// Compares the input fields the layout reads; animationFrame is left out, since AdvanceAnimation
// moves frames without a rebuild.
bool InputRedraws(const SceneInput& before, const SceneInput& after) {
  return before.hovered != after.hovered || before.pressed != after.pressed || before.maximized != after.maximized ||
         before.wentBack != after.wentBack || before.engine != after.engine;
}

// The topmost element at the point, but only when it shows a manifest entry.
const SceneElement* EditedAt(const Scene& scene, std::optional<ScenePoint> at) {
  const SceneElement* e = scene.At(at);
  return e && !e->key.empty() ? e : nullptr;
}

int AnimationFrame(int step, int frames) {
  if (frames < 1) return 0;
  // Wraps negative steps too; for example, step -1 with 4 frames gives frame 3.
  return ((step % frames) + frames) % frames;
}

// Only elements with two or more frames move, by whole frame widths. Returns whether any moved, so
// the caller knows whether to repaint.
bool AdvanceAnimation(Scene& scene, int step) {
  bool moved = false;
  for (SceneElement& e : scene.elements) {
    if (e.frames < 2) continue;
    e.source.x = AnimationFrame(step, e.frames) * e.source.w;
    moved = true;
  }
  return moved;
}

namespace {

// Written as x,y,wxh.
std::string DumpRect(SceneRect r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.w) + "x" + std::to_string(r.h);
}

std::string DumpColor(Rgb c) {
  // Each channel as two lowercase hex digits; for example, {229, 239, 254} is written as #e5effe.
  static const char digits[] = "0123456789abcdef";
  std::string out = "#";
  for (int v : {c.r, c.g, c.b}) {
    out += digits[(v >> 4) & 15];
    out += digits[v & 15];
  }
  return out;
}

// A file of the theme relative to its folder, with forward slashes; a path outside it
// as it stands.
std::string DumpPath(const std::wstring& path, const std::wstring& folder) {
  std::wstring p = path;
  // A separator must follow the folder prefix, so a sibling folder whose name starts with the same
  // text counts as outside.
  if (!folder.empty() && p.size() > folder.size() && p.compare(0, folder.size(), folder) == 0 &&
      (p[folder.size()] == L'/' || p[folder.size()] == L'\\'))
    p = p.substr(folder.size() + 1);
  else
    return "\"" + WideToUtf8(path) + "\"";
  std::replace(p.begin(), p.end(), L'\\', L'/');
  return WideToUtf8(p);
}

// Each returns "?" for a value outside the enum.
const char* DumpFill(ElementFill fill) {
  switch (fill) {
    case ElementFill::kColor: return "color";
    case ElementFill::kImage: return "image";
    case ElementFill::kTiled: return "tiled";
    case ElementFill::kText: return "text";
    case ElementFill::kGlyph: return "glyph";
    case ElementFill::kLine: return "line";
  }
  return "?";
}

const char* DumpState(ElementState state) {
  switch (state) {
    case ElementState::kNormal: return "normal";
    case ElementState::kHover: return "hover";
    case ElementState::kPressed: return "pressed";
    case ElementState::kDisabled: return "disabled";
  }
  return "?";
}

const char* DumpStatus(ImageStatus status) {
  switch (status) {
    case ImageStatus::kOk: return "ok";
    case ImageStatus::kMissing: return "missing";
    case ImageStatus::kBroken: return "broken";
    case ImageStatus::kOutside: return "outside";
    case ImageStatus::kNotPng: return "notpng";
  }
  return "?";
}

const char* DumpPosition(TabStripPosition position) {
  switch (position) {
    case TabStripPosition::kTop: return "top";
    case TabStripPosition::kMiddle: return "middle";
    case TabStripPosition::kBottom: return "bottom";
  }
  return "?";
}

}  // namespace

std::string DumpScene(const Scene& scene, const std::wstring& folder) {
  // A header line gives the size, strip position and main rectangles; problem lines follow, then
  // one line per element in paint order.
  std::string out = "scene " + std::to_string(scene.width) + "x" + std::to_string(scene.height) +
                    " tabstrip=" + DumpPosition(scene.tabStrip) + (scene.advancedTabs ? " advanced" : "") +
                    " strip=" + DumpRect(scene.tabStripRect) + " toolbar=" + DumpRect(scene.toolbarRect) +
                    " bookmarks=" + DumpRect(scene.bookmarkRect) + " content=" + DumpRect(scene.contentRect) +
                    " status=" + DumpRect(scene.statusRect) + "\n";
  for (const ImageProblem& p : scene.problems)
    out += "problem " + p.key + " " + DumpStatus(p.status) + " " + DumpPath(p.path, folder) + "\n";
  for (const SceneElement& e : scene.elements) {
    out += e.id + " " + DumpRect(e.rect) + " " + DumpFill(e.fill);
    // Optional fields are written only when set, except the colour, which always is.
    if (!e.section.empty() || !e.key.empty()) out += " key=" + e.section + "/" + e.key;
    if (!e.imagePath.empty()) out += " image=" + DumpPath(e.imagePath, folder);
    if (!e.maskPath.empty()) out += " mask=" + DumpPath(e.maskPath, folder);
    if (e.source.w || e.source.h || e.source.x || e.source.y) out += " source=" + DumpRect(e.source);
    if (e.frames) out += " frames=" + std::to_string(e.frames);
    // The origin is written only for tiled elements, where it matters.
    if (e.fill == ElementFill::kTiled) out += " origin=" + std::to_string(e.originX) + "," + std::to_string(e.originY);
    out += " color=" + DumpColor(e.color);
    if (e.hasColor) out += " under";
    if (!e.colorKey.empty()) out += " colorkey=" + e.colorKey;
    if (!e.text.empty()) out += " text=\"" + WideToUtf8(e.text) + "\"";
    if (!e.glyph.empty()) out += " glyph=" + e.glyph;
    if (e.state != ElementState::kNormal) out += std::string(" state=") + DumpState(e.state);
    if (e.button) out += " button";
    if (e.placeholder) out += " placeholder=\"" + WideToUtf8(e.reason) + "\"";
    out += "\n";
  }
  return out;
}
