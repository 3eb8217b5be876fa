// The built-in template theme compiled into the program: a one-volume MSZIP cabinet of
// 122 files, its manifest, and the images the manifest and the tab pages rely on.

#include <gtest/gtest.h>
#include <json/json.h>
#include <mspack.h>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/system.h"
#include "theme/manifest_text.h"

namespace {

std::string ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  return std::string(bytes.constData(), size_t(bytes.size()));
}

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

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The resource unpacked once for the whole suite.
class TemplateCabinet : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new QTemporaryDir();
    ASSERT_TRUE(dir_->isValid());
    bytes_ = ReadAll(":/res/CAB/128");
    ASSERT_FALSE(bytes_.empty()) << "no resource :/res/CAB/128";
    const std::string cabPath = dir_->filePath("cab1.CAB").toStdString();
    QFile out(QString::fromStdString(cabPath));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes_.data(), qint64(bytes_.size()));
    out.close();

    mscab_decompressor* cabd = mspack_create_cab_decompressor(nullptr);
    ASSERT_NE(cabd, nullptr);
    mscabd_cabinet* cab = cabd->open(cabd, cabPath.c_str());
    ASSERT_NE(cab, nullptr) << "not a cabinet";
    oneVolume_ = cab->next == nullptr && cab->prevcab == nullptr && cab->nextcab == nullptr &&
                 (cab->flags & (MSCAB_HDR_PREVCAB | MSCAB_HDR_NEXTCAB)) == 0;
    for (mscabd_folder* f = cab->folders; f; f = f->next)
      methods_.push_back(MSCABD_COMP_METHOD(f->comp_type));
    for (mscabd_file* f = cab->files; f; f = f->next) {
      names_.push_back(f->filename);
      const std::string target = dir_->filePath(QString::fromUtf8(f->filename)).toStdString();
      if (std::string(f->filename).find_first_of("/\\") == std::string::npos)
        extractErrors_ += cabd->extract(cabd, f, target.c_str()) != MSPACK_ERR_OK;
    }
    cabd->close(cabd, cab);
    mspack_destroy_cab_decompressor(cabd);
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }

  static std::string File(const std::string& name) {
    return ReadAll(dir_->filePath(QString::fromStdString(name)));
  }
  static QString Path(const std::string& name) {
    return dir_->filePath(QString::fromStdString(name));
  }

  static Json::Value Manifest() {
    std::string text = File("manifest.json");
    text = text.substr(0, text.find('\0'));
    Json::Value root;
    Json::Reader reader;
    EXPECT_TRUE(reader.parse(text, root, true)) << reader.getFormattedErrorMessages();
    return root;
  }

  static QTemporaryDir* dir_;
  static std::string bytes_;
  static bool oneVolume_;
  static std::vector<int> methods_;
  static std::vector<std::string> names_;
  static int extractErrors_;
};

QTemporaryDir* TemplateCabinet::dir_ = nullptr;
std::string TemplateCabinet::bytes_;
bool TemplateCabinet::oneVolume_ = false;
std::vector<int> TemplateCabinet::methods_;
std::vector<std::string> TemplateCabinet::names_;
int TemplateCabinet::extractErrors_ = 0;

TEST_F(TemplateCabinet, IsOneMszipVolumeOf122TopLevelFiles) {
  EXPECT_EQ(bytes_.substr(0, 4), "MSCF");
  EXPECT_TRUE(oneVolume_);
  ASSERT_FALSE(methods_.empty());
  for (int method : methods_) EXPECT_EQ(method, MSCAB_COMP_MSZIP);
  EXPECT_EQ(names_.size(), 122u);
  EXPECT_EQ(std::set<std::string>(names_.begin(), names_.end()).size(), names_.size())
      << "duplicate names";
  for (const std::string& name : names_)
    EXPECT_EQ(name.find_first_of("/\\"), std::string::npos) << name << " is in a folder";
  EXPECT_EQ(extractErrors_, 0);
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
  EXPECT_EQ(bytes, ReadAll(QString(SOURCE_DIR) + "/res/template/manifest.json"));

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

TEST_F(TemplateCabinet, EveryImageIsADrawnPngSizedForItsPlace) {
  const Json::Value nimbo = Manifest()["theme"]["nimbotheme"];
  const int stripHeight = nimbo["tabstrip_height"].asInt();
  const int toolbarHeight = nimbo["toolbar_height"].asInt();

  std::map<std::string, QSize> sizes;
  for (const std::string& name : names_) {
    if (!EndsWith(name, ".png")) continue;
    QImageReader reader(Path(name));
    EXPECT_EQ(reader.format(), "png") << name;
    const QImage img = reader.read();
    ASSERT_FALSE(img.isNull()) << name << ": " << reader.errorString().toStdString();
    sizes[name.substr(0, name.size() - 4)] = img.size();
    // Nothing is left blank.
    bool drawn = false;
    for (int y = 0; y < img.height() && !drawn; ++y)
      for (int x = 0; x < img.width() && !drawn; ++x) drawn = qAlpha(img.pixel(x, y)) > 0;
    EXPECT_TRUE(drawn) << name << " is empty";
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
      EXPECT_EQ(sizes[key].height(), stripHeight) << key;
    }
    const std::string base = std::string("nimbo_theme_") + kind + "_tab_";
    EXPECT_EQ(sizes[base + "left"], sizes[base + "right"]);
  }
  EXPECT_EQ(sizes["srcollbar"].height(), stripHeight);
  EXPECT_LT(sizes["nimbo_theme_newtab_button"].height(), stripHeight);
  EXPECT_LT(sizes["nimbo_theme_tab_close_button"].height(), stripHeight);

  // Toolbar controls fit the toolbar; address and search pieces line up.
  for (const auto& [name, size] : sizes) {
    if (name.rfind("nimbo_theme_toolbar_", 0) == 0) {
      EXPECT_LE(size.height(), toolbarHeight) << name;
    }
  }
  for (const char* field : {"location_bk_", "searchbg_"}) {
    const std::string base = std::string("nimbo_theme_toolbar_control_") + field;
    EXPECT_EQ(sizes[base + "left"].height(), sizes[base + "center"].height());
    EXPECT_EQ(sizes[base + "left"], sizes[base + "right"]);
  }

  // The frame covers the tab strip and the toolbar; the toolbar image the toolbar and
  // the bookmark bar under it; throbbers are strips of square frames.
  EXPECT_GE(sizes["theme_frame_default"].height(), stripHeight + toolbarHeight);
  EXPECT_GE(sizes["theme_toolbar_default"].height(), 2 * toolbarHeight);
  for (const char* strip : {"loading", "waiting"}) {
    const QSize s = sizes[strip];
    EXPECT_EQ(s.width() % s.height(), 0) << strip;
    EXPECT_GE(s.width() / s.height(), 8) << strip;
  }

  const std::map<std::string, QSize> fixed = {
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

TEST_F(TemplateCabinet, MasksAreOpaqueInsideAndClearAtTheCorners) {
  for (const std::string& name : names_) {
    if (!EndsWith(name, "_mask.png")) continue;
    const QImage img(Path(name));
    ASSERT_FALSE(img.isNull()) << name;
    const QPoint centre(img.width() / 2, img.height() / 2);
    EXPECT_EQ(qAlpha(img.pixel(centre)), 255) << name;
  }
  const QImage close(Path("nimbo_theme_tab_close_button_mask.png"));
  EXPECT_EQ(qAlpha(close.pixel(0, 0)), 0);
}

// The program reaches the template through the platform's resource and cabinet calls:
// they must see the same bytes and unpack the same 122 files.
TEST_F(TemplateCabinet, ProgramLoadsAndUnpacksTheSameFiles) {
  EXPECT_EQ(LoadResourceBytes(L"CAB", 128), bytes_);

  QTemporaryDir target;
  ASSERT_TRUE(target.isValid());
  const std::wstring folder = target.path().toStdWString();
  std::vector<std::string> unpacked;
  ASSERT_TRUE(IterateCabinet(dir_->filePath("cab1.CAB").toStdWString(),
                             [&](const CabinetFile& file) {
                               unpacked.push_back(QString::fromStdWString(file.name).toStdString());
                               return folder + L"/" + file.name;
                             }));
  EXPECT_EQ(std::set<std::string>(unpacked.begin(), unpacked.end()),
            std::set<std::string>(names_.begin(), names_.end()));
  for (const std::string& name : names_) {
    EXPECT_EQ(ReadAll(target.filePath(QString::fromStdString(name))), File(name)) << name;
  }
}

}  // namespace
