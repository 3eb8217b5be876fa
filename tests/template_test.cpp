// The built-in template theme compiled into the program, as the program itself reaches
// it (its resource, unpacked through the platform's cabinet call): a one-volume MSZIP
// cabinet of 122 files, its manifest, and images of the sizes the manifest and the tab
// pages rely on. That the images are drawn, and that a second unpacker (libmspack)
// reads the same files, is template_images_test's, which needs Qt and libmspack.

#include <gtest/gtest.h>
#include <json/json.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "browser/checks.h"
#include "platform/content.h"
#include "platform/system.h"
#include "tests/test_support.h"
#include "tests/template_cabinet.h"
#include "theme/manifest_text.h"

namespace {

using template_test::TemplateCabinet;
using template_test::EndsWith;

// The 24 tab images that the folder holds while the manifest names none of them.
const std::vector<std::string> kTabImageKeys = {
    "nimbo_theme_active_tab_left",          "nimbo_theme_active_tab_center",
    "nimbo_theme_active_tab_right",         "nimbo_theme_inactive_tab_left",
    "nimbo_theme_inactive_tab_center",      "nimbo_theme_inactive_tab_right",
    "nimbo_theme_active_tab_left_reverse",  "nimbo_theme_active_tab_center_reverse",
    "nimbo_theme_active_tab_right_reverse", "nimbo_theme_inactive_tab_left_reverse",
    "nimbo_theme_inactive_tab_center_reverse", "nimbo_theme_inactive_tab_right_reverse",
    "nimbo_theme_newtab_button",            "nimbo_theme_newtab_button_hover",
    "nimbo_theme_newtab_button_pressed",    "nimbo_theme_newtab_button_mask",
    "nimbo_theme_newtab_button_reverse",    "nimbo_theme_newtab_button_reverse_hover",
    "nimbo_theme_newtab_button_reverse_pressed", "nimbo_theme_newtab_button_reverse_mask",
    "nimbo_theme_tab_close_button",         "nimbo_theme_tab_close_button_hover",
    "nimbo_theme_tab_close_button_pressed", "nimbo_theme_tab_close_button_mask",
};

// The images named by keys whose file does not carry the key's name.
const std::map<std::string, std::string> kOtherImages = {
    {"theme_frame", "theme_frame_default.png"},
    {"theme_toolbar", "theme_toolbar_default.png"},
    {"theme_ntp_attribution", "IDR_PRODUCT_LOGO.png"},
    {"nimbo_theme_tab_animation_loading", "loading.png"},
    {"nimbo_theme_statusbar_control_seperator", "separator.png"},
    {"nimbo_theme_tab_animation_waiting", "waiting.png"},
    {"nimbo_theme_overview", "preview.png"},
    {"nimbo_theme_tabstrip_background", "srcollbar.png"},
};

uint16_t Little16(const std::string& bytes, size_t at) {
  return static_cast<uint16_t>(uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8);
}

// Width and height of an image.
struct Size {
  int w = 0, h = 0;
  bool operator==(const Size& o) const { return w == o.w && h == o.h; }
};

std::ostream& operator<<(std::ostream& out, const Size& s) { return out << s.w << "x" << s.h; }

// The cabinet's header: one volume (no previous or next cabinet), every folder of it
// compressed with MSZIP; and the files the program unpacks from it.
TEST_F(TemplateCabinet, IsOneMszipVolumeOf122TopLevelFiles) {
  ASSERT_GE(bytes_.size(), 36u);
  EXPECT_EQ(bytes_.substr(0, 4), "MSCF");
  const uint16_t folders = Little16(bytes_, 26);
  const uint16_t flags = Little16(bytes_, 30);
  EXPECT_EQ(flags & 0x0003, 0) << "a previous or next cabinet";
  // Reserved areas, when flagged, push the folder entries (8 bytes each) back.
  size_t at = 36;
  if (flags & 0x0004) at += 4 + Little16(bytes_, 36) + uint8_t(bytes_[38]);
  ASSERT_GT(folders, 0);
  ASSERT_LE(at + 8u * folders, bytes_.size());
  for (uint16_t f = 0; f < folders; ++f) EXPECT_EQ(Little16(bytes_, at + 8u * f + 6) & 0x000F, 1) << "MSZIP";

  EXPECT_TRUE(unpacked_);
  EXPECT_EQ(names_.size(), 122u);
  EXPECT_EQ(std::set<std::string>(names_.begin(), names_.end()).size(), names_.size())
      << "duplicate names";
  for (const std::string& name : names_)
    EXPECT_EQ(name.find_first_of("/\\"), std::string::npos) << name << " is in a folder";
}

TEST_F(TemplateCabinet, HoldsTheManifestItsImagesTheTabImagesAndThePackageFile) {
  const Json::Value images = Manifest()["theme"]["images"];
  ASSERT_TRUE(images.isObject());
  std::set<std::string> expected = {"manifest.json", "OSD401F.OSD"};
  int ownNamed = 0;
  for (const std::string& key : images.getMemberNames()) {
    const std::string file = images[key].asString();
    expected.insert(file);
    if (kOtherImages.count(key)) {
      EXPECT_EQ(file, kOtherImages.at(key)) << key;
    } else {
      EXPECT_EQ(file, key + ".png") << key;
      EXPECT_EQ(key.rfind("nimbo_theme_", 0), 0u) << key;
      ++ownNamed;
    }
  }
  EXPECT_EQ(images.size(), 96u);
  EXPECT_EQ(ownNamed, 88);
  for (const auto& [key, file] : kOtherImages) EXPECT_TRUE(images.isMember(key)) << key;
  for (const std::string& key : kTabImageKeys) {
    EXPECT_FALSE(images.isMember(key)) << key << " is named while rect_tab is off";
    expected.insert(key + ".png");
  }
  EXPECT_EQ(expected.size(), 122u);
  EXPECT_EQ(std::set<std::string>(names_.begin(), names_.end()), expected);
}

TEST_F(TemplateCabinet, ManifestIsTheStyledTemplateEndingInLineFeedAndNul) {
  const std::string bytes = File("manifest.json");
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes.substr(bytes.size() - 2), std::string("\n\0", 2));
  EXPECT_EQ(bytes.find('\0'), bytes.size() - 1) << "one NUL, at the very end";
  EXPECT_NE(bytes.rfind("\xEF\xBB\xBF", 0), 0u) << "no byte-order mark";
  EXPECT_EQ(bytes, ReadFileBytes(SOURCE_DIR "/res/template/manifest.json"));

  const Json::Value root = Manifest();
  // Saved without a change, the program's writer gives the same bytes up to the NUL.
  Json::Value document;
  ASSERT_TRUE(ParseManifest(bytes, &document));
  EXPECT_EQ(FormatManifest(document) + '\0', bytes);
  EXPECT_NE(bytes.find("\"name\" : \"\xE6\x96\xB0\xE7\x9A\xAE\xE8\x82\xA4\""), std::string::npos);

  EXPECT_EQ(root["name"].asString(), "\xE6\x96\xB0\xE7\x9A\xAE\xE8\x82\xA4");  // 新皮肤
  EXPECT_EQ(root["version"].asString(), "1.0.0.1");
  EXPECT_EQ(root.getMemberNames(), (std::vector<std::string>{"name", "theme", "version"}));
  const Json::Value& theme = root["theme"];
  EXPECT_EQ(theme.getMemberNames(),
            (std::vector<std::string>{"colors", "images", "nimbotheme", "properties"}));

  const std::map<std::string, std::vector<int>> colors = {
      {"frame", {77, 139, 217}},        {"toolbar", {210, 225, 246}},
      {"bookmark_text", {19, 50, 138}}, {"tab_text", {0, 0, 0}},
      {"tab_background_text", {64, 64, 64}}, {"ntp_text", {0, 0, 0}},
      {"ntp_link", {6, 45, 117}},       {"ntp_section", {229, 239, 254}},
      {"ntp_header", {75, 140, 220}},   {"ntp_section_text", {6, 45, 117}},
  };
  EXPECT_EQ(theme["colors"].size(), colors.size());
  for (const auto& [key, rgb] : colors) {
    const Json::Value& c = theme["colors"][key];
    ASSERT_TRUE(c.isArray() && c.size() == 3) << key;
    EXPECT_EQ((std::vector<int>{c[0].asInt(), c[1].asInt(), c[2].asInt()}), rgb) << key;
  }

  const Json::Value& props = theme["properties"];
  EXPECT_EQ(props.size(), 3u);
  EXPECT_EQ(props["ntp_background_alignment"].asString(), "left top");
  EXPECT_EQ(props["ntp_background_repeat"].asString(), "repeat");
  EXPECT_TRUE(props["ntp_logo_alternate"].isInt());
  EXPECT_EQ(props["ntp_logo_alternate"].asInt(), 1);

  const Json::Value& nimbo = theme["nimbotheme"];
  const std::map<std::string, int> integers = {
      {"version", 1},           {"tabstrip_type", 15},         {"tabstrip_height", 34},
      {"tabicon_x", 20},        {"tabicon_y", 6},              {"tab_closeicon_x", 13},
      {"tab_closeicon_y", 8},   {"tabicon_bottom_x", 20},      {"tabicon_bottom_y", 6},
      {"tab_closeicon_bottom_x", 13}, {"tab_closeicon_bottom_y", 8},
      {"overlapborder_offset", 15},   {"toolbar_height", 38},  {"toolbar_button_space", 4},
  };
  const std::map<std::string, bool> switches = {
      {"force_aero", true}, {"shadowframesborder", true}, {"rect_tab", false}};
  const std::map<std::string, std::vector<int>> nimboColors = {
      {"caption_text_color", {255, 255, 255}},
      {"status_text_color", {19, 50, 138}},
      {"status_bg_color", {210, 225, 246}},
      {"toolbar_bottom_seperator_color", {182, 186, 192}},
      {"status_content_seperator_color", {182, 186, 192}},
      {"bookmark_content_seperator_color", {182, 186, 192}},
  };
  EXPECT_EQ(nimbo.size(), integers.size() + switches.size() + nimboColors.size() + 1);
  EXPECT_EQ(nimbo["author"].asString(), "google");
  for (const auto& [key, value] : integers) {
    EXPECT_TRUE(nimbo[key].isInt()) << key;
    EXPECT_EQ(nimbo[key].asInt(), value) << key;
  }
  for (const auto& [key, value] : switches) {
    EXPECT_TRUE(nimbo[key].isBool()) << key;
    EXPECT_EQ(nimbo[key].asBool(), value) << key;
  }
  for (const auto& [key, rgb] : nimboColors) {
    const Json::Value& c = nimbo[key];
    ASSERT_TRUE(c.isArray() && c.size() == 3) << key;
    EXPECT_EQ((std::vector<int>{c[0].asInt(), c[1].asInt(), c[2].asInt()}), rgb) << key;
  }
}

TEST_F(TemplateCabinet, PackageDescriptionIs281Bytes) {
  EXPECT_EQ(File("OSD401F.OSD").size(), 281u);
}

// A new theme is the template: its preview and its pack go ahead without a question.
// Its background tabs' text is a shade under 3:1 on its frame (the live preview marks
// it), which the checks leave to the designer while the theme keeps it; changed, it is
// warned of.
TEST_F(TemplateCabinet, ChecksFindNothingInTheTemplateUntilItsTabTextChanges) {
  Json::Value manifest = Manifest();
  const std::wstring folder = W(dir_->file("files"));
  EXPECT_TRUE(CheckTheme(manifest, folder).empty());
  manifest["theme"]["colors"]["tab_background_text"][0] = 70;
  const std::vector<ThemeProblem> problems = CheckTheme(manifest, folder);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].text.find(L"colors/tab_background_text"), std::wstring::npos);
}

TEST_F(TemplateCabinet, EveryImageIsAPngSizedForItsPlace) {
  const Json::Value nimbo = Manifest()["theme"]["nimbotheme"];
  const int stripHeight = nimbo["tabstrip_height"].asInt();
  const int toolbarHeight = nimbo["toolbar_height"].asInt();

  std::map<std::string, Size> sizes;
  for (const std::string& name : names_) {
    if (!EndsWith(name, ".png")) continue;
    Size size;
    ASSERT_TRUE(DecodePngSize(W(Path(name)), &size.w, &size.h)) << name << " is no whole PNG image";
    sizes[name.substr(0, name.size() - 4)] = size;
  }
  EXPECT_EQ(sizes.size(), 120u);

  // Every state, mask and bottom-strip variant has the size of the image it stands for.
  for (const auto& [name, size] : sizes) {
    std::string base = name;
    for (const char* suffix : {"_hover_disable", "_pressed_disable", "_disable", "_hover",
                               "_pressed", "_mask", "_reverse"}) {
      if (EndsWith(base, suffix)) base.resize(base.size() - std::string(suffix).size());
    }
    ASSERT_TRUE(sizes.count(base)) << name << " has no plain image " << base;
    EXPECT_EQ(size, sizes[base]) << name << " differs from " << base;
  }

  // Tab pieces fill the tab strip; both sides are equally wide.
  for (const char* kind : {"active", "inactive"}) {
    for (const char* piece : {"left", "center", "right"}) {
      const std::string key = std::string("nimbo_theme_") + kind + "_tab_" + piece;
      EXPECT_EQ(sizes[key].h, stripHeight) << key;
    }
    const std::string base = std::string("nimbo_theme_") + kind + "_tab_";
    EXPECT_EQ(sizes[base + "left"], sizes[base + "right"]);
  }
  EXPECT_EQ(sizes["srcollbar"].h, stripHeight);
  EXPECT_LT(sizes["nimbo_theme_newtab_button"].h, stripHeight);
  EXPECT_LT(sizes["nimbo_theme_tab_close_button"].h, stripHeight);

  // Toolbar controls fit the toolbar; address and search pieces line up.
  for (const auto& [name, size] : sizes) {
    if (name.rfind("nimbo_theme_toolbar_", 0) == 0) {
      EXPECT_LE(size.h, toolbarHeight) << name;
    }
  }
  for (const char* field : {"location_bk_", "searchbg_"}) {
    const std::string base = std::string("nimbo_theme_toolbar_control_") + field;
    EXPECT_EQ(sizes[base + "left"].h, sizes[base + "center"].h);
    EXPECT_EQ(sizes[base + "left"], sizes[base + "right"]);
  }

  // The frame covers the tab strip and the toolbar; the toolbar image the toolbar and
  // the bookmark bar under it; throbbers are strips of square frames.
  EXPECT_GE(sizes["theme_frame_default"].h, stripHeight + toolbarHeight);
  EXPECT_GE(sizes["theme_toolbar_default"].h, 2 * toolbarHeight);
  for (const char* strip : {"loading", "waiting"}) {
    const Size s = sizes[strip];
    EXPECT_EQ(s.w % s.h, 0) << strip;
    EXPECT_GE(s.w / s.h, 8) << strip;
  }

  const std::map<std::string, Size> fixed = {
      {"theme_frame_default", {256, 200}},
      {"theme_toolbar_default", {16, 128}},
      {"IDR_PRODUCT_LOGO", {240, 72}},
      {"preview", {240, 150}},
      {"separator", {2, 18}},
      {"srcollbar", {16, 34}},
      {"loading", {384, 16}},
      {"nimbo_theme_toolbar_control_back", {30, 30}},
      {"nimbo_theme_toolbar_control_reload", {28, 28}},
      {"nimbo_theme_toolbar_control_location_bk_left", {8, 30}},
      {"nimbo_theme_opaqueframe_close_button", {46, 20}},
      {"nimbo_theme_active_tab_left", {24, 34}},
      {"nimbo_theme_newtab_button", {34, 26}},
      {"nimbo_theme_tab_close_button", {16, 16}},
  };
  for (const auto& [name, size] : fixed) EXPECT_EQ(sizes[name], size) << name;
}

}  // namespace
