// The live preview's scene: which element is drawn where, from which key's image or
// colour, in which state, on the built-in template theme and on themes changed from it.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <QImage>
#endif
#include <json/json.h>

#include <cstdio>
#include <functional>
#include <string>

#include "app/live_preview.h"
#include "livepreview/palette.h"
#include "livepreview/placement.h"
#include "livepreview/tint.h"
#include "livepreview/scene.h"
#include "pages/pages.h"
#include "platform/content.h"
#include "platform/paths.h"
#include "res/ids/addressbar_page_ids.h"
#include "res/ids/global_page_ids.h"
#include "res/ids/newtab_page_ids.h"
#include "res/ids/tabstrip_page_ids.h"
#include "res/ids/themeinfo_page_ids.h"
#include "res/ids/toolbar_page_ids.h"
#include "tests/page_fixture.h"
#include "tests/image_bytes.h"
#include "tests/scene_pixels.h"
#include "tests/test_support.h"
#include "theme/drawn_sizes.h"

namespace {

SceneInput Input(const char* hovered, const char* pressed = "", bool maximized = false, bool wentBack = false,
                 int engine = 0, int frame = 0) {
  SceneInput in;
  in.hovered = hovered;
  in.pressed = pressed;
  in.maximized = maximized;
  in.wentBack = wentBack;
  in.engine = engine;
  in.animationFrame = frame;
  return in;
}

// The template of the page that the main window names for a key (what the preview's
// tooltip and double-click lead to); 0 when no page edits it.
int PageDialogOf(const std::string& section, const std::string& key) {
  const PreviewField field = PreviewFieldFor(section, key);
  return field.page < 0 ? 0 : PageDescriptions[field.page].dialogId;
}
int PageDialogOf(const SceneElement& e) { return PageDialogOf(e.section, e.key); }

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(UnpackTemplateTheme(dir.wpath()));
    Json::Reader reader;
    ASSERT_TRUE(reader.parse(ReadFileBytes(dir.file("manifest.json")), doc));
  }
  Scene Build(const SceneInput& input = {}) { return BuildScene(doc, dir.wpath(), cache, input); }
  const SceneElement& Get(const Scene& scene, const std::string& id) {
    const SceneElement* e = scene.Find(id);
    static SceneElement none;
    EXPECT_NE(e, nullptr) << id;
    return e ? *e : none;
  }
  // A file of the theme as the scene names it (the system's own separator).
  std::wstring Path(const std::string& name) { return JoinPath(dir.wpath(), W(name)); }
  void UseAdvancedTabs(int type) {
    doc["theme"]["nimbotheme"]["rect_tab"] = true;
    doc["theme"]["nimbotheme"]["tabstrip_type"] = type;
    for (const char* key : {"nimbo_theme_active_tab_left", "nimbo_theme_active_tab_center",
                            "nimbo_theme_active_tab_right", "nimbo_theme_inactive_tab_left",
                            "nimbo_theme_inactive_tab_center", "nimbo_theme_inactive_tab_right",
                            "nimbo_theme_newtab_button", "nimbo_theme_newtab_button_hover"}) {
      doc["theme"]["images"][key] = std::string(key) + ".png";
      doc["theme"]["images"][std::string(key) + "_reverse"] = std::string(key) + "_reverse.png";
    }
    doc["theme"]["images"]["nimbo_theme_tab_close_button"] = "nimbo_theme_tab_close_button.png";
  }

  TempDir dir;
  Json::Value doc;
  ImageCache cache;
};

TEST_F(SceneTest, TemplateThemeDrawsEveryPartFromItsKey) {
  const Scene scene = Build();
  struct Row {
    const char* id;
    const char* key;
    ElementFill fill;
    const char* file;   // image drawn, or nullptr
    int page;           // template of the page that edits the key
  };
  const Row rows[] = {
      {"frame", "theme_frame", ElementFill::kTiled, "theme_frame_default.png", 109},
      {"toolbar", "theme_toolbar", ElementFill::kTiled, "theme_toolbar_default.png", 109},
      {"window.minimize", "nimbo_theme_opaqueframe_minimize_button", ElementFill::kImage,
       "nimbo_theme_opaqueframe_minimize_button.png", 109},
      {"window.maximize", "nimbo_theme_opaqueframe_maximize_button", ElementFill::kImage,
       "nimbo_theme_opaqueframe_maximize_button.png", 109},
      {"window.close", "nimbo_theme_opaqueframe_close_button", ElementFill::kImage,
       "nimbo_theme_opaqueframe_close_button.png", 109},
      {"toolbar.back", "nimbo_theme_toolbar_control_back", ElementFill::kImage,
       "nimbo_theme_toolbar_control_back.png", 111},
      {"toolbar.forward", "nimbo_theme_toolbar_control_forward_disable", ElementFill::kImage,
       "nimbo_theme_toolbar_control_forward_disable.png", 111},
      {"toolbar.reload", "nimbo_theme_toolbar_control_reload", ElementFill::kImage,
       "nimbo_theme_toolbar_control_reload.png", 111},
      {"toolbar.stop", "nimbo_theme_toolbar_control_stop", ElementFill::kImage,
       "nimbo_theme_toolbar_control_stop.png", 112},
      {"toolbar.home", "nimbo_theme_toolbar_control_home", ElementFill::kImage,
       "nimbo_theme_toolbar_control_home.png", 111},
      {"toolbar.restore", "nimbo_theme_toolbar_control_restore", ElementFill::kImage,
       "nimbo_theme_toolbar_control_restore.png", 111},
      {"toolbar.star", "nimbo_theme_toolbar_control_star", ElementFill::kImage,
       "nimbo_theme_toolbar_control_star.png", 111},
      {"toolbar.extensions", "nimbo_theme_toolbar_extension_box", ElementFill::kImage,
       "nimbo_theme_toolbar_extension_box.png", 111},
      {"toolbar.config", "nimbo_theme_toolbar_control_config_button", ElementFill::kImage,
       "nimbo_theme_toolbar_control_config_button.png", 111},
      {"location.left", "nimbo_theme_toolbar_control_location_bk_left", ElementFill::kImage,
       "nimbo_theme_toolbar_control_location_bk_left.png", 112},
      {"location.center", "nimbo_theme_toolbar_control_location_bk_center", ElementFill::kTiled,
       "nimbo_theme_toolbar_control_location_bk_center.png", 112},
      {"location.security", "nimbo_theme_toolbar_control_security_panel_icon", ElementFill::kImage,
       "nimbo_theme_toolbar_control_security_panel_icon.png", 112},
      {"location.popup", "nimbo_theme_toolbar_control_pop_security_panel_icon", ElementFill::kImage,
       "nimbo_theme_toolbar_control_pop_security_panel_icon.png", 112},
      {"location.switcher", "nimbo_theme_toolbar_control_switcher_chrome", ElementFill::kImage,
       "nimbo_theme_toolbar_control_switcher_chrome.png", 112},
      {"location.dropdown", "nimbo_theme_toolbar_control_location_dropdown_button", ElementFill::kImage,
       "nimbo_theme_toolbar_control_location_dropdown_button.png", 112},
      {"location.go", "nimbo_theme_toolbar_control_go", ElementFill::kImage, "nimbo_theme_toolbar_control_go.png",
       112},
      {"search.left", "nimbo_theme_toolbar_control_searchbg_left", ElementFill::kImage,
       "nimbo_theme_toolbar_control_searchbg_left.png", 112},
      {"search.go", "nimbo_theme_toolbar_control_search_go", ElementFill::kImage,
       "nimbo_theme_toolbar_control_search_go.png", 112},
      {"tab1.icon", "nimbo_theme_tab_animation_loading", ElementFill::kImage, "loading.png", 113},
      {"tab2.icon", "nimbo_theme_tab_animation_waiting", ElementFill::kImage, "waiting.png", 113},
      {"tab0.title", "tab_text", ElementFill::kText, nullptr, 113},
      {"tab1.title", "tab_background_text", ElementFill::kText, nullptr, 113},
      {"bookmarks.item0", "bookmark_text", ElementFill::kText, nullptr, 109},
      {"bookmarks.separator_image", "nimbo_theme_statusbar_control_seperator", ElementFill::kImage, "separator.png",
       109},
      {"toolbar.separator", "toolbar_bottom_seperator_color", ElementFill::kLine, nullptr, 109},
      {"bookmarks.separator", "bookmark_content_seperator_color", ElementFill::kLine, nullptr, 109},
      {"ntp.thumb0", "ntp_section", ElementFill::kColor, nullptr, 110},
      {"ntp.thumb1", "ntp_header", ElementFill::kColor, nullptr, 110},
      {"ntp.thumb0.title", "ntp_text", ElementFill::kText, nullptr, 110},
      {"ntp.link", "ntp_link", ElementFill::kText, nullptr, 110},
      {"ntp.attribution", "theme_ntp_attribution", ElementFill::kImage, "IDR_PRODUCT_LOGO.png", 110},
      {"status", "status_bg_color", ElementFill::kColor, nullptr, 109},
      {"status.text", "status_text_color", ElementFill::kText, nullptr, 109},
      {"status.separator", "status_content_seperator_color", ElementFill::kLine, nullptr, 109},
      {"status.separator_image1", "nimbo_theme_statusbar_control_seperator", ElementFill::kImage, "separator.png",
       109},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    const SceneElement& e = Get(scene, row.id);
    EXPECT_EQ(e.key, row.key);
    EXPECT_EQ(e.fill, row.fill);
    EXPECT_EQ(e.imagePath, row.file ? Path(row.file) : std::wstring());
    EXPECT_EQ(PageDialogOf(e.section, e.key), row.page);
    EXPECT_NE(PreviewFieldFor(e.section, e.key).control, 0);
    EXPECT_FALSE(e.placeholder);
  }
  // Colours from the template's values.
  EXPECT_EQ(Get(scene, "frame").color, (Rgb{77, 139, 217}));
  EXPECT_EQ(Get(scene, "frame").colorKey, "frame");
  EXPECT_EQ(Get(scene, "toolbar").color, (Rgb{210, 225, 246}));
  EXPECT_EQ(Get(scene, "tab0.title").color, (Rgb{0, 0, 0}));
  EXPECT_EQ(Get(scene, "tab2.title").color, (Rgb{64, 64, 64}));
  EXPECT_EQ(Get(scene, "bookmarks.item0").color, (Rgb{19, 50, 138}));
  EXPECT_EQ(Get(scene, "status").color, (Rgb{210, 225, 246}));
  EXPECT_EQ(Get(scene, "ntp.thumb0").color, (Rgb{229, 239, 254}));
  EXPECT_EQ(Get(scene, "ntp.thumb1").color, (Rgb{75, 140, 220}));
  EXPECT_EQ(Get(scene, "ntp.link").color, (Rgb{6, 45, 117}));
  EXPECT_EQ(Get(scene, "ntp.background").color, (Rgb{255, 255, 255}));   // no ntp_background: white
  // Window buttons carry their masks; the template's layout values are used.
  EXPECT_EQ(Get(scene, "window.close").maskPath, Path("nimbo_theme_opaqueframe_close_button_mask.png"));
  EXPECT_EQ(scene.toolbarRect.h, 38);
  EXPECT_EQ(scene.tabStripRect.h, 34);
  EXPECT_EQ(scene.tabStrip, TabStripPosition::kTop);
  EXPECT_FALSE(scene.advancedTabs);
  // The loading animation shows one 16-pixel frame of its strip.
  EXPECT_EQ(Get(scene, "tab1.icon").source, (SceneRect{0, 0, 16, 16}));
  EXPECT_EQ(Build(Input("", "", false, false, 0, 3)).Find("tab1.icon")->source, (SceneRect{48, 0, 16, 16}));
  EXPECT_EQ(Build(Input("", "", false, false, 0, 24)).Find("tab1.icon")->source, (SceneRect{0, 0, 16, 16}));
  EXPECT_TRUE(scene.problems.empty());
  // Caption text only while the strip is not in the caption bar.
  EXPECT_EQ(scene.Find("caption.text"), nullptr);
  // The hit test finds the topmost element.
  const SceneElement& reload = Get(scene, "toolbar.reload");
  EXPECT_EQ(scene.HitTest(reload.rect.x + 2, reload.rect.y + 2)->id, "toolbar.reload");
  EXPECT_EQ(scene.HitTest(1, 300)->id, "frame");
}

// The template theme's scene element for element, the same on every system (the
// Windows build's suite holds it to the same file): what the preview draws changed
// when this changes. The dump of this run is left beside the suite, in
// template_scene.txt.new, to compare or take over.
TEST_F(SceneTest, TemplateThemeSceneDumpIsTheSameOnEverySystem) {
  const std::string dump = DumpScene(Build(), dir.wpath());
  const std::string golden = ReadFileBytes(std::string(SOURCE_DIR) + "/tests/data/template_scene.txt");
  if (dump != golden) WriteFileBytes("template_scene.txt.new", dump);
  EXPECT_EQ(dump, golden);
  // Images relative to the theme folder, with forward slashes on every system.
  EXPECT_NE(dump.find("\nframe 0,0,1024x"), std::string::npos);
  EXPECT_EQ(dump.find(U(dir.wpath())), std::string::npos);
  EXPECT_EQ(dump.find('\\'), std::string::npos);
  // A placeholder says so, with its reason; a path outside the folder stands as written.
  doc["theme"]["images"]["theme_frame"] = "../x.png";
  const std::string outside = DumpScene(Build(), dir.wpath());
  EXPECT_NE(outside.find("problem theme_frame outside \"../x.png\""), std::string::npos);
  EXPECT_NE(outside.find("image=\"../x.png\""), std::string::npos);
  EXPECT_NE(outside.find("placeholder=\"路径超出皮肤文件夹\""), std::string::npos);
}

TEST_F(SceneTest, ButtonsShowTheirHoverPressedAndDisabledImages) {
  struct Row {
    SceneInput input;
    const char* id;
    const char* key;
    ElementState state;
  };
  const Row rows[] = {
      {Input("toolbar.reload"), "toolbar.reload", "nimbo_theme_toolbar_control_reload_hover",
       ElementState::kHover},
      {Input("", "toolbar.reload"), "toolbar.reload", "nimbo_theme_toolbar_control_reload_pressed",
       ElementState::kPressed},
      {Input("toolbar.home", "toolbar.home"), "toolbar.home",
       "nimbo_theme_toolbar_control_home_pressed", ElementState::kPressed},
      {Input("window.close"), "window.close", "nimbo_theme_opaqueframe_close_button_hover",
       ElementState::kHover},
      {Input("", "location.go"), "location.go", "nimbo_theme_toolbar_control_go_pressed", ElementState::kPressed},
      {Input("search.go"), "search.go", "nimbo_theme_toolbar_control_search_go_hover", ElementState::kHover},
      // A disabled button ignores the mouse.
      {Input("toolbar.forward"), "toolbar.forward", "nimbo_theme_toolbar_control_forward_disable",
       ElementState::kDisabled},
      {Input("", "", false, true), "toolbar.back", "nimbo_theme_toolbar_control_back_disable", ElementState::kDisabled},
      {Input("", "", false, true), "toolbar.forward", "nimbo_theme_toolbar_control_forward", ElementState::kNormal},
      {Input("", "", true), "window.restore", "nimbo_theme_opaqueframe_restore_button", ElementState::kNormal},
      {Input("", "", false, false, 1), "location.switcher", "nimbo_theme_toolbar_control_switcher_ie", ElementState::kNormal},
      {Input("", "", false, false, 2), "location.switcher", "nimbo_theme_toolbar_control_switcher_ie9",
       ElementState::kNormal},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.key);
    const Scene scene = Build(row.input);
    const SceneElement& e = Get(scene, row.id);
    EXPECT_EQ(e.key, row.key);
    EXPECT_EQ(e.state, row.state);
    EXPECT_TRUE(e.button);
  }
  // A state image that is not bound: the normal image stands in, at the same place.
  const SceneElement before = Get(Build(), "toolbar.reload");
  doc["theme"]["images"].removeMember("nimbo_theme_toolbar_control_reload_hover");
  const SceneElement hovered = Get(Build(Input("toolbar.reload")), "toolbar.reload");
  EXPECT_EQ(hovered.key, "nimbo_theme_toolbar_control_reload");
  EXPECT_EQ(hovered.state, ElementState::kHover);
  EXPECT_EQ(hovered.rect, before.rect);
  // Maximized: no frame border, restore in place of maximize.
  const Scene max = Build(Input("", "", true));
  EXPECT_EQ(max.Find("window.maximize"), nullptr);
  EXPECT_EQ(max.toolbarRect.x, 0);
}

TEST_F(SceneTest, TabStripAtItsThreePositions) {
  struct Row {
    int type;
    TabStripPosition position;
    const char* activeLeft;
    const char* newTab;
  };
  const Row rows[] = {
      {1, TabStripPosition::kTop, "nimbo_theme_active_tab_left", "nimbo_theme_newtab_button"},
      {2, TabStripPosition::kMiddle, "nimbo_theme_active_tab_left", "nimbo_theme_newtab_button"},
      {4, TabStripPosition::kBottom, "nimbo_theme_active_tab_left_reverse", "nimbo_theme_newtab_button_reverse"},
  };
  doc["theme"]["nimbotheme"]["tabicon_bottom_x"] = 30;
  doc["theme"]["nimbotheme"]["tabicon_bottom_y"] = 9;
  doc["theme"]["nimbotheme"]["tab_closeicon_x"] = 20;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.type);
    UseAdvancedTabs(row.type);
    const Scene scene = Build();
    EXPECT_TRUE(scene.advancedTabs);
    EXPECT_EQ(scene.tabStrip, row.position);
    const SceneRect strip = scene.tabStripRect, toolbar = scene.toolbarRect, content = scene.contentRect;
    switch (row.position) {
      case TabStripPosition::kTop:
        EXPECT_EQ(strip.bottom(), toolbar.y);
        EXPECT_EQ(scene.Find("caption.text"), nullptr);
        EXPECT_EQ(scene.Find("tabstrip.background"), nullptr);   // only in the middle or at the bottom
        break;
      case TabStripPosition::kMiddle:
        EXPECT_EQ(strip.y, toolbar.bottom());
        EXPECT_EQ(scene.Find("toolbar.separator"), nullptr);
        EXPECT_EQ(Get(scene, "tabstrip.background").imagePath, Path("srcollbar.png"));
        break;
      case TabStripPosition::kBottom:
        EXPECT_GT(strip.y, content.y);
        EXPECT_EQ(strip.bottom() + 1, scene.statusRect.y);
        EXPECT_NE(scene.Find("caption.text"), nullptr);
        break;
    }
    EXPECT_EQ(Get(scene, "tab0.left").key, row.activeLeft);
    EXPECT_EQ(Get(scene, "tabstrip.newtab").key, row.newTab);
    EXPECT_EQ(PageDialogOf(Get(scene, "tab0.left")), IDD_TABSTRIP_PAGE);
    // Tabs hang from the strip's edge next to the page: the bottom at the top and middle.
    const SceneElement& left = Get(scene, "tab0.left");
    if (row.position == TabStripPosition::kBottom)
      EXPECT_EQ(left.rect.y, strip.y);
    else
      EXPECT_EQ(left.rect.bottom(), strip.bottom());
    // Icon and close button at the positions for this strip.
    const SceneElement& icon = Get(scene, "tab0.icon");
    const bool bottom = row.position == TabStripPosition::kBottom;
    EXPECT_EQ(icon.rect.x - left.rect.x, bottom ? 30 : 20);
    EXPECT_EQ(icon.rect.y - left.rect.y, bottom ? 9 : 6);
    const SceneElement& close = Get(scene, "tab0.close");
    EXPECT_EQ(close.key, "nimbo_theme_tab_close_button");
    EXPECT_EQ(left.rect.x + 190 - close.rect.right(), bottom ? 13 : 20);
  }
  // Advanced customisation off: whatever the type says, the strip is at the top.
  doc["theme"]["nimbotheme"]["rect_tab"] = false;
  EXPECT_EQ(Build().tabStrip, TabStripPosition::kTop);
}

TEST_F(SceneTest, LayoutValuesMoveWhatTheyMeasure) {
  UseAdvancedTabs(1);
  const Scene before = Build();
  doc["theme"]["nimbotheme"]["overlapborder_offset"] = 25;
  doc["theme"]["nimbotheme"]["tabstrip_height"] = 40;
  doc["theme"]["nimbotheme"]["toolbar_height"] = 50;
  doc["theme"]["nimbotheme"]["toolbar_button_space"] = 12;
  const Scene after = Build();
  EXPECT_EQ(Get(before, "tab1.left").rect.x - Get(before, "tab0.left").rect.x, 190 - 15);
  EXPECT_EQ(Get(after, "tab1.left").rect.x - Get(after, "tab0.left").rect.x, 190 - 25);
  EXPECT_EQ(after.tabStripRect.h, 40);
  EXPECT_EQ(after.toolbarRect.h, 50);
  EXPECT_EQ(after.toolbarRect.y, after.tabStripRect.bottom());
  auto gap = [&](const Scene& s) { return Get(s, "toolbar.stop").rect.x - Get(s, "toolbar.reload").rect.right(); };
  EXPECT_EQ(gap(before), 4);
  EXPECT_EQ(gap(after), 12);
  // Buttons sit in the middle of the toolbar.
  const SceneElement& reload = Get(after, "toolbar.reload");
  EXPECT_EQ(reload.rect.y + reload.rect.h / 2, after.toolbarRect.y + 25);
  // Absurd values are held to something drawable.
  doc["theme"]["nimbotheme"]["tabstrip_height"] = 100000;
  doc["theme"]["nimbotheme"]["toolbar_height"] = -5;
  const Scene odd = Build();
  EXPECT_LE(odd.tabStripRect.h, 200);
  EXPECT_EQ(odd.toolbarRect.h, 0);
}

// Numbers are read as the pages read them: an integer (an integral real counts) is held
// to its range; a fraction or a number past the 32-bit integers counts as absent, so the
// scene draws what it draws without the key. Never undefined: a colour of 1e300 once
// went through a bare cast to int.
TEST_F(SceneTest, NumbersAreIntegersOrAbsent) {
  Json::Reader reader;
  auto parse = [&](const char* text) {
    Json::Value v;
    EXPECT_TRUE(reader.parse(text, v)) << text;
    return v;
  };
  auto frameColor = [](const Scene& s) { return s.Find("frame")->color; };
  auto statusColor = [](const Scene& s) { return s.Find("status")->color; };
  auto stripHeight = [](const Scene& s) { return s.tabStripRect.h; };
  auto toolbarHeight = [](const Scene& s) { return s.toolbarRect.h; };
  struct Row {
    const char* section;
    const char* key;
    const char* value;   // JSON text
    bool absent;         // the scene is the one without the key
    std::function<int(const Scene&)> measure;   // for numbers
    std::function<Rgb(const Scene&)> color;     // for colours
    int number;
    Rgb rgb;
  };
  const Row rows[] = {
      {"colors", "frame", "[1e300, 0, 0]", true, nullptr, frameColor},
      {"colors", "frame", "[0, 0, -1e300]", true, nullptr, frameColor},
      {"colors", "frame", "[2e+20, 2e+20, 2e+20]", true, nullptr, frameColor},
      {"colors", "frame", "[3000000000, 0, 0]", true, nullptr, frameColor},
      {"colors", "frame", "[12.5, 0, 0]", true, nullptr, frameColor},
      {"nimbotheme", "status_bg_color", "[1, 1e300, 1]", true, nullptr, statusColor},
      {"colors", "frame", "[1, 2]", true, nullptr, frameColor},   // the preview wants all three
      {"colors", "frame", "[300, -5, 12.0]", false, nullptr, frameColor, 0, {255, 0, 12}},
      {"colors", "frame", "[2147483647, -2147483648, 128]", false, nullptr, frameColor, 0, {255, 0, 128}},
      {"nimbotheme", "tabstrip_height", "3000000000", true, stripHeight},
      {"nimbotheme", "tabstrip_height", "-3000000000", true, stripHeight},
      {"nimbotheme", "tabstrip_height", "1e300", true, stripHeight},
      {"nimbotheme", "tabstrip_height", "40.5", true, stripHeight},
      {"nimbotheme", "toolbar_height", "-1e300", true, toolbarHeight},
      {"nimbotheme", "tabstrip_height", "40.0", false, stripHeight, nullptr, 40},
      {"nimbotheme", "tabstrip_height", "2147483647", false, stripHeight, nullptr, 200},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.key) + " = " + row.value);
    Json::Value& section = doc["theme"][row.section];
    const Json::Value kept = section[row.key];
    section.removeMember(row.key);
    const Scene without = Build();
    section[row.key] = parse(row.value);
    const Json::Value copy = doc;
    const Scene scene = Build();
    EXPECT_EQ(doc, copy);
    if (row.measure) EXPECT_EQ(row.measure(scene), row.absent ? row.measure(without) : row.number);
    if (row.color) EXPECT_EQ(row.color(scene), row.absent ? row.color(without) : row.rgb);
    section[row.key] = kept;
  }
}

TEST(BackgroundPlacement, FollowsCssBackgroundPositionAndRepeat) {
  const SceneRect area{10, 20, 400, 300};
  struct Row {
    const char* alignment;
    const char* repeat;
    SceneRect rect;
    int originX, originY;
  };
  // A 100 × 60 image.
  const Row rows[] = {
      {"top", "no-repeat", {160, 20, 100, 60}, 160, 20},
      {"bottom", "no-repeat", {160, 260, 100, 60}, 160, 260},
      {"left", "no-repeat", {10, 140, 100, 60}, 10, 140},
      {"right", "no-repeat", {310, 140, 100, 60}, 310, 140},
      {"left top", "no-repeat", {10, 20, 100, 60}, 10, 20},
      {"left bottom", "no-repeat", {10, 260, 100, 60}, 10, 260},
      {"right top", "no-repeat", {310, 20, 100, 60}, 310, 20},
      {"right bottom", "no-repeat", {310, 260, 100, 60}, 310, 260},
      {"top left", "no-repeat", {10, 20, 100, 60}, 10, 20},   // either word order
      {"", "no-repeat", {160, 140, 100, 60}, 160, 140},       // centred both ways
      {"left top", "repeat", {10, 20, 400, 300}, 10, 20},
      {"right bottom", "repeat-x", {10, 260, 400, 60}, 310, 260},
      {"top", "repeat-y", {160, 20, 100, 300}, 160, 20},
      {"left", "", {10, 140, 100, 60}, 10, 140},              // no repeat value: no repeat
      {"left", "tile", {10, 140, 100, 60}, 10, 140},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.alignment) + " / " + row.repeat);
    const BackgroundPlacement p = PlaceBackground(area, 100, 60, row.alignment, row.repeat);
    EXPECT_EQ(p.rect, row.rect);
    EXPECT_EQ(p.originX, row.originX);
    EXPECT_EQ(p.originY, row.originY);
  }
  // An image bigger than the area is cut to it; centred, it hangs over both sides.
  const BackgroundPlacement big = PlaceBackground(area, 501, 300, "top", "no-repeat");
  EXPECT_EQ(big.rect, area);
  EXPECT_EQ(big.originX, 10 - 51);
}

TEST_F(SceneTest, NewTabPageBackgroundFollowsAlignmentRepeatAndColour) {
  ASSERT_TRUE(WriteSolidPng(dir.file("bg.png"), 100, 60, 0xFFFF0000));
  doc["theme"]["images"]["theme_ntp_background"] = "bg.png";
  doc["theme"]["properties"]["ntp_background_alignment"] = "right bottom";
  doc["theme"]["properties"]["ntp_background_repeat"] = "no-repeat";
  doc["theme"]["colors"]["ntp_background"] = Json::Value(Json::arrayValue);
  for (int c : {1, 2, 3}) doc["theme"]["colors"]["ntp_background"].append(c);
  const Scene scene = Build();
  const SceneElement& bg = Get(scene, "ntp.image");
  const SceneRect area = scene.contentRect;
  EXPECT_EQ(bg.rect, (SceneRect{area.right() - 100, area.bottom() - 60, 100, 60}));
  EXPECT_EQ(PageDialogOf(bg), IDD_NEWTAB_PAGE);
  EXPECT_EQ(Get(scene, "ntp.background").color, (Rgb{1, 2, 3}));
  EXPECT_EQ(PageDialogOf(Get(scene, "ntp.background")), 0);   // no page edits it
  // Drawn below the page's own content.
  EXPECT_LT(&Get(scene, "ntp.image"), &Get(scene, "ntp.thumb0"));
}

TEST_F(SceneTest, MissingAndBrokenImagesArePlaceholdersAndCounted) {
  WriteFileBytes(dir.file("text.png"), "not an image at all");
  std::string png = ReadFileBytes(dir.file("nimbo_theme_toolbar_control_home.png"));
  WriteFileBytes(dir.file("cut.png"), png.substr(0, 40));
  doc["theme"]["images"]["nimbo_theme_toolbar_control_reload"] = "gone.png";
  doc["theme"]["images"]["nimbo_theme_toolbar_control_home"] = "text.png";
  doc["theme"]["images"]["nimbo_theme_toolbar_control_star"] = "cut.png";
  doc["theme"]["images"]["theme_frame"] = "";   // no file name at all
  const Scene scene = Build();
  struct Row {
    const char* id;
    const char* key;
    const char* file;
    ImageStatus status;
  };
  const Row rows[] = {
      {"toolbar.reload", "nimbo_theme_toolbar_control_reload", "gone.png", ImageStatus::kMissing},
      {"toolbar.home", "nimbo_theme_toolbar_control_home", "text.png", ImageStatus::kBroken},
      {"toolbar.star", "nimbo_theme_toolbar_control_star", "cut.png", ImageStatus::kBroken},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    const SceneElement& e = Get(scene, row.id);
    EXPECT_TRUE(e.placeholder);
    EXPECT_EQ(e.key, row.key);
    EXPECT_EQ(e.imagePath, Path(row.file));
    EXPECT_GT(e.rect.w, 0);
  }
  EXPECT_TRUE(Get(scene, "frame").placeholder);
  EXPECT_EQ(Get(scene, "frame").color, (Rgb{77, 139, 217}));   // the colour still shows under it
  ASSERT_EQ(scene.problems.size(), 4u);
  // By key, with what is wrong.
  EXPECT_EQ(scene.problems[0].key, "nimbo_theme_toolbar_control_home");
  EXPECT_EQ(scene.problems[0].status, ImageStatus::kBroken);
  EXPECT_EQ(scene.problems[1].key, "nimbo_theme_toolbar_control_reload");
  EXPECT_EQ(scene.problems[1].status, ImageStatus::kMissing);
  EXPECT_EQ(scene.problems[1].path, Path("gone.png"));
  EXPECT_EQ(scene.problems[2].key, "nimbo_theme_toolbar_control_star");
  EXPECT_EQ(scene.problems[3].key, "theme_frame");
  // An image that is not bound is no problem: the browser draws its own.
  doc["theme"]["images"].removeMember("nimbo_theme_toolbar_control_reload");
  const Scene unbound = Build();
  EXPECT_EQ(unbound.problems.size(), 3u);
  EXPECT_EQ(Get(unbound, "toolbar.reload").fill, ElementFill::kGlyph);
  EXPECT_FALSE(Get(unbound, "toolbar.reload").placeholder);
}

// Texts below 3:1 against what they are drawn on carry a note naming both keys and the
// ratio (theme/contrast.h), which the painter draws as a marker; the other texts none.
TEST_F(SceneTest, TextsHardToReadOnTheirBackgroundCarryAMarker) {
  auto rgb = [](int r, int g, int b) {
    Json::Value c(Json::arrayValue);
    c.append(r);
    c.append(g);
    c.append(b);
    return c;
  };
  Json::Value& colors = doc["theme"]["colors"];
  doc["theme"]["images"].removeMember("theme_ntp_background");
  colors["ntp_background"] = rgb(30, 30, 30);
  colors["ntp_text"] = rgb(40, 40, 40);
  colors["ntp_link"] = rgb(255, 255, 255);
  Scene scene = Build();
  const std::wstring note =
      L"文字颜色 colors/ntp_text 与背景 colors/ntp_background 的对比度为 1.1:1（低于 3:1），可能难以阅读";
  int marked = 0;
  for (const SceneElement& e : scene.elements) {
    if (e.key != "ntp_text" && e.lowContrast != note) continue;
    ++marked;
    EXPECT_EQ(e.fill, ElementFill::kText) << e.id;
    EXPECT_EQ(e.key, "ntp_text") << e.id;
    EXPECT_EQ(e.lowContrast, note) << e.id;
  }
  EXPECT_EQ(marked, 8) << "the eight thumbnails' titles";
  EXPECT_EQ(Get(scene, "ntp.link").lowContrast, L"");

  // The marker is drawn: the same scene without its notes paints otherwise.
  Scene plain = scene;
  for (SceneElement& e : plain.elements) e.lowContrast.clear();
  EXPECT_NE(RenderScenePixels(scene, cache).argb, RenderScenePixels(plain, cache).argb);

  // An image under the text counts as its average colour over the background colour.
  WriteFileBytes(dir.file("light.png"), PngBytes(8, 8, 0xFAFAFA));
  doc["theme"]["images"]["theme_ntp_background"] = "light.png";
  colors["ntp_text"] = rgb(255, 255, 255);
  scene = Build();
  EXPECT_NE(Get(scene, "ntp.link").lowContrast.find(L"images/theme_ntp_background"), std::wstring::npos);
  EXPECT_EQ(scene.Find("ntp.title")->lowContrast, L"") << "its own key is not one of the table's";
}

TEST_F(SceneTest, ImagesAreDecodedOnceUntilTheFileChanges) {
  Build();
  const int first = cache.decodeCount();
  EXPECT_GT(first, 20);
  Build();
  EXPECT_EQ(cache.decodeCount(), first);
  // A replaced file (another size) is decoded again, and the scene takes its size.
  ASSERT_TRUE(WriteSolidPng(dir.file("nimbo_theme_toolbar_control_home.png"), 64, 30, 0xFF0000FF));
  const Scene scene = Build();
  EXPECT_EQ(cache.decodeCount(), first + 1);
  EXPECT_EQ(Get(scene, "toolbar.home").rect.w, 64);
  // A file that goes away is missing at once.
  ASSERT_TRUE(DeleteFileW(Path("nimbo_theme_toolbar_control_home.png")));
  EXPECT_TRUE(Get(Build(), "toolbar.home").placeholder);
}

TEST_F(SceneTest, TintsAndDefaultsWhereTheThemeIsSilent) {
  doc["theme"]["colors"].removeMember("frame");
  doc["theme"]["images"].removeMember("theme_frame");
  Json::Value tint(Json::arrayValue);
  tint.append(0.0);
  tint.append(1.0);
  tint.append(0.25);
  doc["theme"]["tints"]["frame"] = tint;
  const Scene scene = Build();
  EXPECT_EQ(Get(scene, "frame").fill, ElementFill::kColor);
  EXPECT_EQ(Get(scene, "frame").color, ApplyTint(Rgb{222, 225, 230}, 0.0, 1.0, 0.25));
  // Background tabs follow the frame, tinted for background tabs.
  doc["theme"]["tints"]["background_tab"] = tint;
  EXPECT_EQ(Get(Build(), "tab1.center").color,
            ApplyTint(ApplyTint(Rgb{222, 225, 230}, 0.0, 1.0, 0.25), 0.0, 1.0, 0.25));

  struct Row {
    Rgb in;
    double h, s, l;
    Rgb out;
  };
  const Row rows[] = {
      {{77, 139, 217}, -1, -1, -1, {77, 139, 217}},   // keep everything
      {{77, 139, 217}, -1, -1, 0, {0, 0, 0}},         // lightness 0: black
      {{77, 139, 217}, -1, -1, 1, {255, 255, 255}},   // lightness 1: white
      {{77, 139, 217}, -1, 0, -1, {147, 147, 147}},   // saturation 0: grey
      {{255, 0, 0}, 1.0 / 3, -1, -1, {0, 255, 0}},    // hue replaced
      {{100, 100, 100}, -1, -1, 0.5, {100, 100, 100}},
  };
  for (const Row& row : rows) EXPECT_EQ(ApplyTint(row.in, row.h, row.s, row.l), row.out) << row.h << row.s << row.l;
}

TEST_F(SceneTest, PagesAndControlsOfTheKeys) {
  struct Row {
    const char* section;
    const char* key;
    int page, control;
  };
  const Row rows[] = {
      {"images", "theme_frame", IDD_GLOBAL_PAGE, IDC_GLOBAL_FRAME_IMAGE},
      {"colors", "frame", IDD_GLOBAL_PAGE, IDC_GLOBAL_FRAME_COLOR},
      {"nimbotheme", "caption_text_color", IDD_GLOBAL_PAGE, IDC_GLOBAL_CAPTION_TEXT_COLOR},
      {"nimbotheme", "bookmark_content_seperator_color", IDD_GLOBAL_PAGE, IDC_GLOBAL_TOOLBAR_BOTTOM_SEPERATOR_COLOR},
      {"colors", "ntp_text", IDD_NEWTAB_PAGE, IDC_NEWTAB_NTP_TEXT_COLOR},
      {"properties", "ntp_background_repeat", IDD_NEWTAB_PAGE, IDC_NEWTAB_NTP_BACKGROUND_REPEAT},
      {"nimbotheme", "toolbar_height", IDD_TOOLBAR_PAGE, IDC_TOOLBAR_HEIGHT},
      {"images", "nimbo_theme_toolbar_extension_box_hover", IDD_TOOLBAR_PAGE, IDC_TOOLBAR_EXTENSION_BOX_HOVER},
      {"images", "nimbo_theme_active_tab_left_reverse", IDD_TABSTRIP_PAGE, IDC_TABSTRIP_ACTIVE_TAB_LEFT},
      {"nimbotheme", "tabicon_bottom_y", IDD_TABSTRIP_PAGE, IDC_TABSTRIP_TABICON_Y},
      {"colors", "tab_background_text", IDD_TABSTRIP_PAGE, IDC_TABSTRIP_TAB_BACKGROUND_TEXT_COLOR},
      {"images", "nimbo_theme_toolbar_control_go", IDD_ADDRESSBAR_PAGE, IDC_ADDRESSBAR_GO},
      {"images", "nimbo_theme_overview", IDD_THEMEINFO_PAGE, IDC_THEMEINFO_PREVIEW},
      {"colors", "ntp_background", 0, 0},
      {"colors", "ntp_section_text", 0, 0},
      {"images", "no_such_key", 0, 0},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(PageDialogOf(row.section, row.key), row.page) << row.key;
    EXPECT_EQ(PreviewFieldFor(row.section, row.key).control, row.control) << row.key;
  }
}

// ---- what the mouse means, through the scene alone --------------------------------

ScenePoint CentreOf(const SceneElement& e) { return {e.rect.x + e.rect.w / 2, e.rect.y + e.rect.h / 2}; }

TEST_F(SceneTest, ClicksPlayTheButtonsPart) {
  // Press and release on the same button: back, then forward, the engine switcher
  // around its three engines, maximize and restore.
  struct Row {
    const char* button;
    SceneInput before;
    SceneInput after;   // pressed and hovered aside
  };
  const Row rows[] = {
      {"toolbar.back", Input(""), Input("", "", false, true)},
      {"toolbar.forward", Input("", "", false, true), Input("")},
      {"location.switcher", Input(""), Input("", "", false, false, 1)},
      {"location.switcher", Input("", "", false, false, 2), Input("", "", false, false, 0)},
      {"window.maximize", Input(""), Input("", "", true)},
      {"window.restore", Input("", "", true), Input("")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.button);
    const Scene scene = Build(row.before);
    const ScenePoint at = CentreOf(Get(scene, row.button));
    const SceneInput down = MousePressed(scene, row.before, at);
    EXPECT_EQ(down.pressed, row.button);
    EXPECT_EQ(down.hovered, row.button);
    EXPECT_TRUE(InputRedraws(row.before, down));
    const Scene pressed = Build(down);
    EXPECT_EQ(Get(pressed, row.button).state, ElementState::kPressed);
    const SceneInput up = MouseReleased(pressed, down, at);
    EXPECT_EQ(up.pressed, "");
    EXPECT_EQ(up.maximized, row.after.maximized);
    EXPECT_EQ(up.wentBack, row.after.wentBack);
    EXPECT_EQ(up.engine, row.after.engine);
  }
  // Released elsewhere: no click, nothing pressed.
  const Scene scene = Build();
  const SceneInput down = MousePressed(scene, {}, CentreOf(Get(scene, "toolbar.back")));
  const SceneInput up = MouseReleased(scene, down, CentreOf(Get(scene, "toolbar.home")));
  EXPECT_FALSE(up.wentBack);
  EXPECT_EQ(up.pressed, "");
  // A disabled button is hovered but never pressed; nothing is clicked.
  const SceneInput forward = MousePressed(scene, {}, CentreOf(Get(scene, "toolbar.forward")));
  EXPECT_EQ(forward.pressed, "");
  EXPECT_EQ(forward.hovered, "toolbar.forward");
  EXPECT_FALSE(MouseReleased(scene, forward, CentreOf(Get(scene, "toolbar.forward"))).wentBack);
}

TEST_F(SceneTest, HoverFollowsTheMouseOverButtonsOnly) {
  const Scene scene = Build();
  const ScenePoint reload = CentreOf(Get(scene, "toolbar.reload"));
  const ScenePoint title = CentreOf(Get(scene, "tab0.title"));
  EXPECT_EQ(MouseMoved(scene, {}, reload, false).hovered, "toolbar.reload");
  EXPECT_EQ(MouseMoved(scene, Input("toolbar.reload"), title, false).hovered, "");   // no button
  EXPECT_EQ(MouseMoved(scene, Input("toolbar.reload"), std::nullopt, false).hovered, "");   // off the mock
  // A held button stays pressed while the mouse moves away; without it, nothing stays.
  EXPECT_EQ(MouseMoved(scene, Input("toolbar.reload", "toolbar.reload"), title, true).pressed, "toolbar.reload");
  EXPECT_EQ(MouseMoved(scene, Input("toolbar.reload", "toolbar.reload"), title, false).pressed, "");
  const SceneInput left = MouseLeft(Input("toolbar.reload", "toolbar.reload", true));
  EXPECT_EQ(left.hovered, "");
  EXPECT_EQ(left.pressed, "");
  EXPECT_TRUE(left.maximized);
  // After maximize the button under the mouse is restore: the hover follows the new scene.
  const Scene before = Build();
  const ScenePoint at = CentreOf(Get(before, "window.maximize"));
  const SceneInput up = MouseReleased(before, MousePressed(before, {}, at), at);
  const Scene after = Build(up);
  EXPECT_EQ(MouseMoved(after, up, at, false).hovered, after.At(at)->id);
  EXPECT_EQ(after.At(at)->id, "window.restore");
  // Only a change of what is drawn builds the scene again.
  SceneInput frame = Input("toolbar.reload");
  frame.animationFrame = 7;
  EXPECT_FALSE(InputRedraws(Input("toolbar.reload"), frame));
  EXPECT_TRUE(InputRedraws(Input("toolbar.reload"), Input("toolbar.home")));
}

TEST_F(SceneTest, DoubleClickLeadsToTheKeyUnderTheMouse) {
  const Scene scene = Build();
  const SceneElement* reload = EditedAt(scene, CentreOf(Get(scene, "toolbar.reload")));
  ASSERT_NE(reload, nullptr);
  EXPECT_EQ(reload->key, "nimbo_theme_toolbar_control_reload");
  EXPECT_EQ(reload->section, "images");
  // What the browser draws itself leads nowhere, nor does a point off the mock.
  EXPECT_EQ(EditedAt(scene, CentreOf(Get(scene, "tab0.icon"))), nullptr);
  EXPECT_EQ(EditedAt(scene, std::nullopt), nullptr);
  EXPECT_EQ(scene.At(std::nullopt), nullptr);
}

TEST_F(SceneTest, AnimationsStepWithoutANewScene) {
  // A loading animation of four square frames.
  ASSERT_TRUE(WriteSolidPng(dir.file("loading4.png"), 64, 16, 0xFF0000FF));
  doc["theme"]["images"]["nimbo_theme_tab_animation_loading"] = "loading4.png";
  Scene scene = Build();
  ASSERT_EQ(Get(scene, "tab1.icon").frames, 4);
  for (int step : {0, 1, 3, 4, 6, 1001}) {
    SCOPED_TRACE(step);
    EXPECT_TRUE(AdvanceAnimation(scene, step));
    const SceneElement& icon = Get(scene, "tab1.icon");
    EXPECT_EQ(icon.source.x, (step % 4) * 16);
    // The frame a scene built at that step shows.
    EXPECT_EQ(Get(Build(Input("", "", false, false, 0, step)), "tab1.icon").source, icon.source);
  }
  EXPECT_EQ(AnimationFrame(-1, 4), 3);
  // Nothing animated: nothing moves.
  doc["theme"]["images"].removeMember("nimbo_theme_tab_animation_loading");
  doc["theme"]["images"].removeMember("nimbo_theme_tab_animation_waiting");
  Scene still = Build();
  EXPECT_FALSE(AdvanceAnimation(still, 5));
}

TEST_F(SceneTest, OddDocumentsGiveAScene) {
  // The scene only reads: no section is created in the document it is given.
  for (const char* text : {"null", "{}", "{\"theme\": 5}", "{\"theme\": {\"images\": [], \"colors\": {\"frame\": "
                                                           "\"red\"}, \"nimbotheme\": {\"tabstrip_height\": \"x\"}}}"}) {
    SCOPED_TRACE(text);
    Json::Value odd;
    Json::Reader().parse(text, odd);
    const Json::Value copy = odd;
    const Scene scene = BuildScene(odd, dir.wpath(), cache);
    EXPECT_EQ(odd, copy);
    EXPECT_EQ(Get(scene, "frame").color, (Rgb{222, 225, 230}));
    EXPECT_EQ(scene.tabStripRect.h, 34);
    EXPECT_TRUE(scene.problems.empty());
  }
}

}  // namespace

namespace {

// The problem listed for a key, or nullptr.
const ImageProblem* ProblemOf(const Scene& scene, const std::string& key) {
  for (const ImageProblem& p : scene.problems)
    if (p.key == key) return &p;
  return nullptr;
}

}  // namespace

// Values that name no file the browser ignores (it loads the theme and draws its own
// parts): so does the preview, with no placeholder and nothing counted.
TEST_F(SceneTest, ImageValuesTheBrowserIgnoresAreDrawnAsAbsent) {
  Json::Value empty(Json::objectValue), list(Json::arrayValue), otherScale(Json::objectValue);
  list.append("theme_frame_default.png");
  otherScale["200"] = "theme_frame_default.png";
  const Json::Value ignored[] = {empty, Json::Value(12), Json::Value(true), Json::Value(), list, otherScale};
  for (const Json::Value& value : ignored) {
    SCOPED_TRACE(value.toStyledString());
    doc["theme"]["images"]["theme_frame"] = value;
    doc["theme"]["images"]["nimbo_theme_toolbar_control_home"] = value;
    const Scene scene = Build();
    EXPECT_EQ(Get(scene, "frame").fill, ElementFill::kColor);
    EXPECT_EQ(Get(scene, "toolbar.home").fill, ElementFill::kGlyph);
    EXPECT_FALSE(Get(scene, "toolbar.home").placeholder);
    EXPECT_TRUE(scene.problems.empty());
  }
  // An object of files by scale: its "100" is drawn.
  Json::Value scales(Json::objectValue);
  scales["100"] = "theme_frame_default.png";
  scales["200"] = "gone.png";
  doc["theme"]["images"]["theme_frame"] = scales;
  const Scene scene = Build();
  EXPECT_EQ(Get(scene, "frame").fill, ElementFill::kTiled);
  EXPECT_FALSE(Get(scene, "frame").placeholder);
  EXPECT_EQ(Get(scene, "frame").imagePath, Path("theme_frame_default.png"));
}

// A path that leaves the theme folder is never opened, even when a good image lies
// there: a placeholder that says why, and a problem of its own.
TEST_F(SceneTest, PathsLeavingTheFolderAreNeverOpened) {
  const std::string beside = dir.path() + "-outside.png";   // a real image next to the folder
  WriteFileBytes(beside, PngBytes(8, 8));
  const std::string name = "../" + beside.substr(beside.rfind('/') + 1);
  ASSERT_TRUE(MakeFolder(dir.file("sub")));
  WriteFileBytes(dir.file("sub/inner.png"), PngBytes(8, 8));
  WriteFileBytes(dir.file("a..b.png"), PngBytes(8, 8));
  struct Row {
    std::string path;
    bool outside;
  };
  const Row rows[] = {
      {name, true},
      {"sub/../" + name, true},
      {"..\\" + name.substr(3), true},
      {"../../../../etc/shadow", true},
      {"/etc/passwd", true},
      {beside, true},
      {"C:\\Windows\\x.png", true},
      {"c:/x.png", true},
      {"\\\\server\\share\\x.png", true},
      {"sub/inner.png", false},
      {"a..b.png", false},
  };
  doc["theme"]["images"].removeMember("theme_frame");
  Build();
  const int decodes = cache.decodeCount();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    doc["theme"]["images"]["theme_frame"] = row.path;
    const Scene scene = Build();
    const SceneElement& frame = Get(scene, "frame");
    const ImageProblem* problem = ProblemOf(scene, "theme_frame");
    if (!row.outside) {
      EXPECT_FALSE(frame.placeholder);
      EXPECT_EQ(problem, nullptr);
      continue;
    }
    EXPECT_TRUE(frame.placeholder);
    EXPECT_EQ(frame.reason, L"路径超出皮肤文件夹");
    EXPECT_EQ(frame.imagePath, W(row.path));   // as written, never joined to the folder
    ASSERT_NE(problem, nullptr);
    EXPECT_EQ(problem->status, ImageStatus::kOutside);
    EXPECT_EQ(cache.decodeCount(), decodes);   // nothing was read
  }
  std::remove(beside.c_str());
}

// PNG everywhere; JPEG, GIF, BMP and WebP where the new tab page draws the image (its
// background), as the browser decodes them; elsewhere a placeholder that says so.
TEST_F(SceneTest, ImageFormatsAreDrawnWhereTheBrowserDrawsThem) {
  struct Row {
    const char* file;
    std::string bytes;
    bool png;
  };
  const Row rows[] = {
      {"a.png", PngBytes(4, 3, 0x3366CC), true},
      {"a.jpg", TinyJpegBytes(), false},
      {"a.gif", TinyGifBytes(), false},
      {"a.bmp", TinyBmpBytes(), false},
      {"a.webp", TinyWebpBytes(), false},
      {"jpeg-named.png", TinyJpegBytes(), false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    WriteFileBytes(dir.file(row.file), row.bytes);
    int width = 0, height = 0;
    std::string format;
    if (std::string(row.file) == "a.webp" && !DecodeImageSize(Path(row.file), &width, &height, &format)) {
      // Windows decodes WebP only with its codec installed (Wine has none).
      std::printf("no WebP decoder on this system: the WebP case is left out\n");
      continue;
    }
    doc["theme"]["images"]["theme_ntp_background"] = row.file;
    doc["theme"]["images"]["theme_frame"] = row.file;
    const Scene scene = Build();
    const SceneElement& ntp = Get(scene, "ntp.image");
    EXPECT_FALSE(ntp.placeholder);
    const ImagePixels drawn = RenderScenePixels(scene, cache);
    const uint32_t pixel = RgbAt(drawn, ntp.rect.x + 1, ntp.rect.y + 1);
    EXPECT_NEAR(int(pixel >> 16), 51, 8);
    EXPECT_NEAR(int((pixel >> 8) & 0xFF), 102, 8);
    EXPECT_NEAR(int(pixel & 0xFF), 204, 8);
    EXPECT_EQ(ProblemOf(scene, "theme_ntp_background"), nullptr);
    EXPECT_EQ(Get(scene, "frame").placeholder, !row.png);
    const ImageProblem* frame = ProblemOf(scene, "theme_frame");
    EXPECT_EQ(frame != nullptr, !row.png);
    if (frame) EXPECT_EQ(frame->status, ImageStatus::kNotPng);
    if (!row.png) {
      EXPECT_EQ(Get(scene, "frame").reason, L"浏览器在此处只显示PNG图片");
    }
  }
}

// The toolbar image runs on from the active tab into the toolbar as one image, as the
// browser paints it: a vertical gradient shows no seam at the toolbar's top edge.
TEST_F(SceneTest, ToolbarImageRunsOnFromTheActiveTab) {
  ASSERT_TRUE(WritePng(dir.file("gradient.png"), 8, 256,
                       [](int, int y) { return 0xFF000000u | uint32_t(y) << 16 | 40u << 8 | uint32_t(255 - y); }));
  doc["theme"]["images"]["theme_toolbar"] = "gradient.png";
  const Scene scene = Build();
  const ImagePixels drawn = RenderScenePixels(scene, cache);
  auto red = [&](int x, int y) { return int(RgbAt(drawn, x, y) >> 16); };
  const SceneRect tab = Get(scene, "tab0.center").rect, bar = scene.toolbarRect;
  const int x = tab.x + 3;
  ASSERT_EQ(scene.HitTest(x, tab.bottom() - 1)->id, "tab0.center");
  ASSERT_EQ(scene.HitTest(x, bar.y)->id, "toolbar");
  // Each row down shows the next row of the image, across the edge too.
  EXPECT_EQ(red(x, bar.y) - red(x, tab.bottom() - 1), bar.y - (tab.bottom() - 1));
  EXPECT_EQ(red(x, bar.y + 5) - red(x, bar.y), 5);
  // The image starts 16 pixels above the top of the strip, as in Chromium.
  EXPECT_EQ(red(x, tab.y), tab.y - scene.tabStripRect.y + 16);
}

// Tab titles the theme gives no colour get the text colour Chromium derives for the
// tab's background: white on dark, its darkest grey on light.
TEST_F(SceneTest, TabTextColoursLeftOutAreDerivedFromTheirBackground) {
  doc["theme"].removeMember("tints");
  doc["theme"]["images"].removeMember("theme_frame");
  doc["theme"]["images"].removeMember("theme_toolbar");
  doc["theme"]["images"].removeMember("theme_tab_background");
  for (const char* key : {"tab_text", "tab_background_text", "background_tab"}) doc["theme"]["colors"].removeMember(key);
  const Rgb white{255, 255, 255}, grey{32, 33, 36};
  struct Row {
    Rgb toolbar, frame, active, background;
  };
  const Row rows[] = {
      {{255, 255, 255}, {222, 225, 230}, grey, grey},
      {{0, 0, 0}, {0, 0, 0}, white, white},             // dark text on a black frame no more
      {{30, 30, 30}, {200, 200, 200}, white, grey},
      {{128, 128, 128}, {90, 90, 90}, grey, white},     // just above and well below the midpoint
  };
  auto set = [&](const char* key, Rgb c) {
    Json::Value v(Json::arrayValue);
    v.append(c.r);
    v.append(c.g);
    v.append(c.b);
    doc["theme"]["colors"][key] = v;
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.frame.r);
    set("toolbar", row.toolbar);
    set("frame", row.frame);
    const Scene scene = Build();
    EXPECT_EQ(Get(scene, "tab0.title").color, row.active);
    EXPECT_EQ(Get(scene, "tab1.title").color, row.background);
    EXPECT_EQ(MaxContrastText(row.toolbar), row.active);
  }
  // A background tab colour of the theme's own decides its text; given colours win.
  set("background_tab", Rgb{250, 250, 250});
  EXPECT_EQ(Get(Build(), "tab1.title").color, grey);
  set("tab_text", Rgb{1, 2, 3});
  set("tab_background_text", Rgb{4, 5, 6});
  EXPECT_EQ(Get(Build(), "tab0.title").color, (Rgb{1, 2, 3}));
  EXPECT_EQ(Get(Build(), "tab1.title").color, (Rgb{4, 5, 6}));
}

#ifndef _WIN32
// Images are decoded at the size they are drawn, only the part that shows, and each
// size once; a huge PNG never lies in memory whole. (Qt writes the files in every
// format and depth and is the reference scaling: Linux only.)
TEST(ImageCacheTest, DecodesThePartThatShowsAtItsDrawnSize) {
  TempDir dir;
  QImage source(200, 120, QImage::Format_ARGB32);
  for (int y = 0; y < source.height(); ++y)
    for (int x = 0; x < source.width(); ++x) source.setPixel(x, y, qRgba(x, y * 2, 255 - x, 255 - y));
  struct Row {
    const char* file;
    QImage::Format format;
    const char* writer;
    int tolerance;
  };
  const Row rows[] = {
      {"argb.png", QImage::Format_ARGB32, "PNG", 3},
      {"rgb.png", QImage::Format_RGB32, "PNG", 3},
      {"grey.png", QImage::Format_Grayscale8, "PNG", 3},
      {"indexed.png", QImage::Format_Indexed8, "PNG", 8},
      {"deep.png", QImage::Format_RGBA64, "PNG", 3},
      {"photo.jpg", QImage::Format_RGB32, "JPEG", 24},
      {"plain.bmp", QImage::Format_RGB32, "BMP", 3},
      {"web.webp", QImage::Format_ARGB32, "WEBP", 24},
  };
  struct Part {
    QRect clip;
    QSize size;
  };
  const Part parts[] = {{{}, {100, 60}}, {{50, 20, 100, 80}, {50, 40}}, {{10, 10, 30, 20}, {60, 40}}, {{}, {200, 120}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    const QString path = QString::fromStdString(dir.file(row.file));
    const QImage written = row.format == QImage::Format_Indexed8
                               ? source.convertToFormat(QImage::Format_RGB32).convertToFormat(row.format, Qt::ThresholdDither)
                               : source.convertToFormat(row.format);
    ASSERT_TRUE(written.save(path, row.writer, 100));
    const QImage whole = QImage(path).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ImageCache cache;
    const CachedImage& info = cache.Get(path.toStdWString());
    ASSERT_EQ(info.status, ImageStatus::kOk);
    EXPECT_EQ(QSize(info.width, info.height), QSize(200, 120));
    for (const Part& part : parts) {
      SCOPED_TRACE(part.size.width());
      const PixelRect clip{part.clip.x(), part.clip.y(), part.clip.width(), part.clip.height()};
      const auto pixels = cache.Pixels(path.toStdWString(), clip, part.size.width(), part.size.height());
      ASSERT_TRUE(pixels);
      ASSERT_EQ(QSize(pixels->width, pixels->height), part.size);
      auto pixelAt = [&](int x, int y) { return QRgb(pixels->At(x, y)); };
      const QImage want = whole.copy(part.clip.isEmpty() ? whole.rect() : part.clip)
                              .scaled(part.size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      int worst = 0;
      for (int y = 1; y < part.size.height() - 1; ++y)
        for (int x = 1; x < part.size.width() - 1; ++x) {
          const QRgb a = pixelAt(x, y), b = want.pixel(x, y);
          worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                            std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
        }
      EXPECT_LE(worst, row.tolerance);
      // The same part at the same size comes from the cache.
      const int decodes = cache.decodeCount();
      cache.Pixels(path.toStdWString(), clip, part.size.width(), part.size.height());
      EXPECT_EQ(cache.decodeCount(), decodes);
    }
  }
}
#endif

// An image of known colour shares (20 × 10 = 200 pixels): its palette gives the colours
// by share, a near colour joined to the bigger one, transparent pixels and a colour of
// under 2% of the counted ones left out.
// Pixel n of the 20 x 10 fixture, row by row: the shares above in order, 0xAARRGGBB.
uint32_t PaletteFixturePixel(int x, int y) {
  const std::pair<int, uint32_t> runs[] = {
      {50, 0xFF0000FF},   // second
      {90, 0xFFFF0000},   // first, with the near red below
      {30, 0xFF00FF80},   // third
      {10, 0xFFF00A0A},   // joins the red: (90 × 255 + 10 × 240) / 100 = 253.5 → 254
      {3, 0xFF808080},    // 3 of 183 counted: under 2%
      {12, 0x00000000},   // transparent
      {5, 0x64FFFF00},    // mostly transparent
  };
  int n = y * 20 + x;
  for (const auto& [count, colour] : runs) {
    if (n < count) return colour;
    n -= count;
  }
  return 0;
}

TEST_F(SceneTest, PaletteOfAKnownImageGivesItsColoursByShare) {
  ASSERT_TRUE(WritePng(dir.file("palette.png"), 20, 10, PaletteFixturePixel));
  const auto pixels = cache.Pixels(Path("palette.png"), {}, 20, 10);
  ASSERT_NE(pixels, nullptr);
  const std::vector<Rgb> colours = DominantColours(*pixels, 5);
  const std::vector<Rgb> expected = {{254, 1, 1}, {0, 0, 255}, {0, 255, 128}};
  EXPECT_EQ(colours, expected);
  EXPECT_EQ(DominantColours(*pixels, 2), std::vector<Rgb>(expected.begin(), expected.begin() + 2));
  EXPECT_TRUE(DominantColours(ImagePixels{2, 1, {0, 0x40FF0000}}, 5).empty()) << "no opaque pixel";

  // The theme's palette: the frame's colours, then the new tab page's (read small: a
  // big image of two halves gives both); keys that name nothing drawable give none.
  ASSERT_TRUE(WritePng(dir.file("halves.png"), 300, 200,
                      [](int x, int) { return x < 100 ? 0xFFC8B4A0u : 0xFF102030u; }));
  doc["theme"]["images"]["theme_frame"] = "palette.png";
  doc["theme"]["images"]["theme_ntp_background"] = "halves.png";
  const std::vector<PaletteSwatch> palette = ThemePalette(doc, dir.wpath(), cache);
  const std::vector<PaletteSwatch> want = {{"theme_frame", {254, 1, 1}},
                                           {"theme_frame", {0, 0, 255}},
                                           {"theme_frame", {0, 255, 128}},
                                           {"theme_ntp_background", {16, 32, 48}},
                                           {"theme_ntp_background", {200, 180, 160}}};
  EXPECT_EQ(palette, want);
  const int decodes = cache.decodeCount();
  EXPECT_EQ(ThemePalette(doc, dir.wpath(), cache), want);
  EXPECT_EQ(cache.decodeCount(), decodes) << "an unchanged image is not read again";
  doc["theme"]["images"]["theme_frame"] = "gone.png";
  doc["theme"]["images"]["theme_ntp_background"] = "../outside.png";
  EXPECT_TRUE(ThemePalette(doc, dir.wpath(), cache).empty());

  EXPECT_EQ(SwatchText({255, 0, 170}), L"FF00AA");
  EXPECT_EQ(SwatchCopiedText({10, 11, 12}), L"已复制颜色 0A0B0C");
}

// The sizes the image fields' tooltips name are those the mock is drawn at, on the
// template theme (the browser's own heights) and after its layout values change.
TEST_F(SceneTest, DrawnSizesFollowTheThemesLayoutValuesAsTheMockDoes) {
  struct Row {
    const char* key;
    DrawnSize::Kind kind;
    int width, height;
  };
  auto check = [&](int strip, int toolbar) {
    const Scene scene = Build();
    EXPECT_EQ(scene.tabStripRect.h, strip);
    EXPECT_EQ(scene.toolbarRect.h, toolbar);
    const Row rows[] = {
        {"theme_frame", DrawnSize::kBand, 0, 16 + strip},
        {"theme_toolbar", DrawnSize::kBand, 0, 16 + strip + toolbar},
        {"theme_tab_background", DrawnSize::kFixed, 178, strip - 4},
        {"nimbo_theme_tabstrip_background", DrawnSize::kBand, 0, strip},
        {"theme_ntp_background", DrawnSize::kWindow, 0, 0},
        {"nimbo_theme_tab_animation_loading", DrawnSize::kFixed, 16, 16},
        {"nimbo_theme_overview", DrawnSize::kFixed, 136, 85},
        {"nimbo_theme_opaqueframe_close_button_hover", DrawnSize::kOwnSize, 46, 20},
        {"nimbo_theme_toolbar_control_back", DrawnSize::kOwnSize, 30, 30},
        {"nimbo_theme_newtab_button_reverse_pressed", DrawnSize::kOwnSize, 34, 26},
        {"theme_ntp_attribution", DrawnSize::kOwnSize, 0, 0},
        {"no_such_key", DrawnSize::kUnknown, 0, 0},
    };
    for (const Row& row : rows) {
      const DrawnSize drawn = DrawnSizeOf(doc, row.key);
      EXPECT_EQ(drawn.kind, row.kind) << row.key;
      EXPECT_EQ(drawn.width, row.width) << row.key;
      EXPECT_EQ(drawn.height, row.height) << row.key;
      EXPECT_EQ(drawn.text.empty(), row.kind == DrawnSize::kUnknown) << row.key;
    }
    // The mock's own: a background tab, and the toolbar image's first row above the toolbar.
    const SceneElement& tab = Get(scene, "tab1.center");
    EXPECT_EQ(tab.rect.w, DrawnSizeOf(doc, "theme_tab_background").width);
    EXPECT_EQ(tab.rect.h, DrawnSizeOf(doc, "theme_tab_background").height);
    const SceneElement& bar = Get(scene, "toolbar");
    EXPECT_EQ(scene.toolbarRect.bottom() - bar.originY, DrawnSizeOf(doc, "theme_toolbar").height);
  };
  check(kDefaultTabStripHeight, kDefaultToolbarHeight);
  doc["theme"]["nimbotheme"]["tabstrip_height"] = 40;
  doc["theme"]["nimbotheme"]["toolbar_height"] = 50;
  check(40, 50);
  EXPECT_EQ(DrawnSizeOf(doc, "theme_frame").text, L"浏览器绘制大小：高 56 像素（标签栏高 40 像素，加上方 16 像素），宽随窗口平铺");
  doc["theme"]["nimbotheme"]["toolbar_height"] = "tall";   // no integer: the browser's own
  doc["theme"]["nimbotheme"]["tabstrip_height"] = 999;     // held to 200
  check(200, kDefaultToolbarHeight);
}
