// The live preview's pixels where placement matters, drawn by this system's painter
// (Linux: Qt; Windows: GDI+) with the same expectations on both. Points are probed a
// pixel or more inside the edges they check; each colour may be off by
// kAntialiasTolerance per channel, for the painters' smoothing and rounding.
#include <gtest/gtest.h>
#include <json/json.h>

#include <string>

#include "livepreview/scene.h"
#include "tests/page_fixture.h"
#include "tests/scene_pixels.h"
#include "tests/test_support.h"

namespace {

constexpr int kAntialiasTolerance = 8;

class ScenePixelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(UnpackTemplateTheme(dir.wpath()));
    Json::Reader reader;
    ASSERT_TRUE(reader.parse(ReadFileBytes(dir.file("manifest.json")), doc));
  }
  Scene Build() { return BuildScene(doc, dir.wpath(), cache); }

  TempDir dir;
  Json::Value doc;
  ImageCache cache;
};

#define EXPECT_COLOUR(actual, expected)                                                       \
  EXPECT_PRED3(NearColour, actual, expected, kAntialiasTolerance)
#define EXPECT_NOT_COLOUR(actual, expected)                                                   \
  EXPECT_FALSE(NearColour(actual, expected, kAntialiasTolerance)) << std::hex << (actual)

TEST_F(ScenePixelsTest, NewTabBackgroundPixelsFollowAlignmentAndRepeat) {
  ASSERT_TRUE(WriteSolidPng(dir.file("tile.png"), 20, 10, 0xFFFF0000));
  doc["theme"]["images"]["theme_ntp_background"] = "tile.png";
  const uint32_t red = 0xFF0000, white = 0xFFFFFF;
  struct Row {
    const char* alignment;
    const char* repeat;
    // Points relative to the page's corners: (from the left or, negative, the right;
    // from the top or, negative, the bottom) and whether each is red.
    struct Probe {
      int x, y;
      bool red;
    } probes[4];
  };
  const Row rows[] = {
      {"left top", "no-repeat", {{1, 1, true}, {19, 9, true}, {21, 1, false}, {1, 11, false}}},
      {"right top", "no-repeat", {{-2, 1, true}, {-20, 9, true}, {-22, 1, false}, {-2, 11, false}}},
      {"left bottom", "repeat-x", {{1, -2, true}, {300, -2, true}, {-2, -10, true}, {1, -12, false}}},
      {"right bottom", "repeat-y", {{-2, -2, true}, {-2, 50, true}, {-22, -2, false}, {-22, 50, false}}},
      {"left top", "repeat", {{1, 1, true}, {-2, -2, true}, {300, 40, true}, {5, 200, true}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.alignment) + " " + row.repeat);
    doc["theme"]["properties"]["ntp_background_alignment"] = row.alignment;
    doc["theme"]["properties"]["ntp_background_repeat"] = row.repeat;
    const Scene scene = Build();
    // The page's own content left out: only the background is looked at.
    Scene background = scene;
    std::erase_if(background.elements, [](const SceneElement& e) {
      return e.id.starts_with("ntp.") && e.id != "ntp.background" && e.id != "ntp.image";
    });
    const ImagePixels image = RenderScenePixels(background, cache);
    const SceneRect a = scene.contentRect;
    for (const auto& p : row.probes) {
      SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
      const int x = p.x >= 0 ? a.x + p.x : a.right() + p.x;
      const int y = p.y >= 0 ? a.y + p.y : a.bottom() + p.y;
      EXPECT_COLOUR(RgbAt(image, x, y), p.red ? red : white);
    }
  }
  // The centred image of a "top" alignment: its middle at the page's middle.
  doc["theme"]["properties"]["ntp_background_alignment"] = "top";
  doc["theme"]["properties"]["ntp_background_repeat"] = "no-repeat";
  const Scene scene = Build();
  const ImagePixels image = RenderScenePixels(scene, cache);
  const SceneRect a = scene.contentRect;
  const int left = a.x + (a.w - 20) / 2;
  EXPECT_COLOUR(RgbAt(image, left, a.y + 1), red);
  EXPECT_COLOUR(RgbAt(image, left + 19, a.y + 1), red);
  EXPECT_COLOUR(RgbAt(image, left - 1, a.y + 1), white);
  EXPECT_COLOUR(RgbAt(image, left + 20, a.y + 1), white);
}

TEST_F(ScenePixelsTest, TabStripPixelsAtItsThreePositions) {
  // Solid tab pieces: the active tab green, the others blue.
  Json::Value& images = doc["theme"]["images"];
  for (const char* part : {"left", "center", "right"}) {
    for (const char* suffix : {"", "_reverse"}) {
      const std::string active = std::string("nimbo_theme_active_tab_") + part + suffix;
      const std::string inactive = std::string("nimbo_theme_inactive_tab_") + part + suffix;
      const int width = std::string(part) == "center" ? 4 : 10;
      ASSERT_TRUE(WriteSolidPng(dir.file(active + ".png"), width, 30, *suffix ? 0xFF008000 : 0xFF00FF00));
      ASSERT_TRUE(WriteSolidPng(dir.file(inactive + ".png"), width, 30, 0xFF0000FF));
      images[active] = active + ".png";
      images[inactive] = inactive + ".png";
    }
  }
  doc["theme"]["nimbotheme"]["rect_tab"] = true;
  struct Row {
    int type;
    TabStripPosition position;
    uint32_t activeColour;
  };
  for (const Row& row : {Row{1, TabStripPosition::kTop, 0x00FF00}, Row{2, TabStripPosition::kMiddle, 0x00FF00},
                         Row{4, TabStripPosition::kBottom, 0x008000}}) {
    SCOPED_TRACE(row.type);
    doc["theme"]["nimbotheme"]["tabstrip_type"] = row.type;
    const Scene scene = Build();
    ASSERT_EQ(scene.tabStrip, row.position);
    const ImagePixels image = RenderScenePixels(scene, cache);
    const SceneRect strip = scene.tabStripRect;
    // Tabs are 30 pixels high in a 34-pixel strip, against its page side.
    const bool bottom = row.position == TabStripPosition::kBottom;
    const int inTab = bottom ? strip.y + 2 : strip.bottom() - 2;
    const int outside = bottom ? strip.bottom() - 2 : strip.y + 2;
    const SceneElement& tab0 = *scene.Find("tab0.left");
    const SceneElement& tab2 = *scene.Find("tab2.right");
    EXPECT_COLOUR(RgbAt(image, tab0.rect.x + 2, inTab), row.activeColour);
    EXPECT_COLOUR(RgbAt(image, tab2.rect.right() - 2, inTab), 0x0000FFu);
    EXPECT_NOT_COLOUR(RgbAt(image, tab0.rect.x + 2, outside), row.activeColour);
    // Where the strip lies: between frame and toolbar, below the toolbar, above the status bar.
    const SceneRect toolbar = scene.toolbarRect;
    switch (row.position) {
      case TabStripPosition::kTop: EXPECT_LT(inTab, toolbar.y); break;
      case TabStripPosition::kMiddle: EXPECT_GT(inTab, toolbar.bottom()); EXPECT_LT(inTab, scene.contentRect.y); break;
      case TabStripPosition::kBottom: EXPECT_GT(inTab, scene.contentRect.bottom()); break;
    }
  }
}

// What the painter draws from the scene's own decisions: a window button through the
// alpha of its mask (what the mask leaves out shows the frame under it), a named image
// that is missing as a magenta placeholder, and the whole mock at twice its size.
TEST_F(ScenePixelsTest, MasksPlaceholdersAndScale) {
  ASSERT_TRUE(WriteSolidPng(dir.file("close.png"), 40, 20, 0xFFFF0000));
  ASSERT_TRUE(WritePng(dir.file("close_mask.png"), 40, 20, [](int x, int) { return x < 20 ? 0xFF000000u : 0u; }));
  ASSERT_TRUE(WriteSolidPng(dir.file("tile.png"), 20, 10, 0xFFFF0000));
  doc["theme"]["images"]["nimbo_theme_opaqueframe_close_button"] = "close.png";
  doc["theme"]["images"]["nimbo_theme_opaqueframe_close_button_mask"] = "close_mask.png";
  doc["theme"]["images"]["nimbo_theme_toolbar_control_reload"] = "gone.png";
  doc["theme"]["images"]["theme_ntp_background"] = "tile.png";
  doc["theme"]["properties"]["ntp_background_alignment"] = "left top";
  doc["theme"]["properties"]["ntp_background_repeat"] = "no-repeat";
  Scene scene = Build();
  const SceneElement* close = scene.Find("window.close");
  const SceneElement* reload = scene.Find("toolbar.reload");
  ASSERT_TRUE(close && reload);
  ASSERT_EQ(close->rect.w, 40);
  ASSERT_TRUE(reload->placeholder);
  const ImagePixels image = RenderScenePixels(scene, cache);
  ASSERT_EQ(image.width, scene.width);
  ASSERT_EQ(image.height, scene.height);
  const SceneRect c = close->rect;
  EXPECT_COLOUR(RgbAt(image, c.x + 5, c.y + 10), 0xFF0000u);
  EXPECT_NOT_COLOUR(RgbAt(image, c.x + 35, c.y + 10), 0xFF0000u);
  // The button left out, the same point shows what the mask let through there.
  Scene without = scene;
  std::erase_if(without.elements, [](const SceneElement& e) { return e.id == "window.close"; });
  EXPECT_COLOUR(RgbAt(image, c.x + 35, c.y + 10), RgbAt(RenderScenePixels(without, cache), c.x + 35, c.y + 10));
  // The placeholder's border is magenta, its inside magenta over what lies below.
  const SceneRect r = reload->rect;
  EXPECT_COLOUR(RgbAt(image, r.x, r.y + r.h / 2), 0xFF00FFu);
  EXPECT_COLOUR(RgbAt(image, r.right() - 1, r.y + r.h / 2), 0xFF00FFu);
  // Twice the size: the 20 × 10 tile at the page's corner covers 40 × 20 pixels.
  std::erase_if(scene.elements, [](const SceneElement& e) {
    return e.id.starts_with("ntp.") && e.id != "ntp.background" && e.id != "ntp.image";
  });
  const ImagePixels twice = RenderScenePixels(scene, cache, 2.0);
  ASSERT_EQ(twice.width, 2 * scene.width);
  ASSERT_EQ(twice.height, 2 * scene.height);
  const SceneRect a = scene.contentRect;
  EXPECT_COLOUR(RgbAt(twice, 2 * a.x + 1, 2 * a.y + 1), 0xFF0000u);
  EXPECT_COLOUR(RgbAt(twice, 2 * a.x + 38, 2 * a.y + 18), 0xFF0000u);
  EXPECT_NOT_COLOUR(RgbAt(twice, 2 * a.x + 42, 2 * a.y + 5), 0xFF0000u);
  EXPECT_NOT_COLOUR(RgbAt(twice, 2 * a.x + 5, 2 * a.y + 22), 0xFF0000u);
}

// The template theme drawn whole: every colour element shows its colour where it is
// the topmost element (its centre), and so does every line. The picture is left beside
// the suite (template_scene.png) to look at.
TEST_F(ScenePixelsTest, TemplateThemeColoursWhereTheSceneSays) {
  const Scene scene = Build();
  const ImagePixels image = RenderScenePixels(scene, cache);
  ASSERT_EQ(image.width, scene.width);
  WritePng("template_scene.png", image.width, image.height, [&](int x, int y) { return image.At(x, y); });
  int checked = 0;
  for (const SceneElement& e : scene.elements) {
    if (e.fill != ElementFill::kColor && e.fill != ElementFill::kLine) continue;
    const int x = e.rect.x + e.rect.w / 2, y = e.rect.y + e.rect.h / 2;
    if (scene.HitTest(x, y) != &e) continue;
    SCOPED_TRACE(e.id);
    const uint32_t colour = uint32_t(e.color.r) << 16 | uint32_t(e.color.g) << 8 | uint32_t(e.color.b);
    EXPECT_COLOUR(RgbAt(image, x, y), colour);
    ++checked;
  }
  EXPECT_GE(checked, 12);
}

}  // namespace
