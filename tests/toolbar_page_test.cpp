// The "工具栏" page on the template theme: the height field and the spacing list, and
// the 25 state links of the toolbar buttons.
#include <cstdio>
#include <iterator>
#include <string>

#include "platform/test_hooks.h"
#include "res/ids/toolbar_page_ids.h"
#include "tests/page_test_support.h"

namespace {

constexpr int kSpacing = IDC_TOOLBAR_BUTTON_SPACE;
constexpr int kHeight = IDC_TOOLBAR_HEIGHT;

class ToolbarPageTest : public TemplatePageTest {
 protected:
  Json::Value DiskNimbo() { return Disk()["theme"]["nimbotheme"]; }
};

TEST_F(ToolbarPageTest, ShowsTheTemplateHeightAndSpacingAndWritesNothing) {
  // The spacing list holds 21 items whose text is "0" to "20", so an item's index equals its
  // value; the template's spacing of 4 is the one selected.
  OpenPage(kToolbarRow);
  EXPECT_EQ(GetDlgItemTextW(page, kHeight), L"38");
  EXPECT_EQ(SelectedText(kSpacing), L"4");
  ASSERT_EQ(ComboGetCount(page, kSpacing), 21);
  for (int i = 0; i <= 20; ++i) EXPECT_EQ(ComboGetLBText(page, kSpacing, i), std::to_wstring(i));
}

// Each keystroke saves the field at once, and the value is stored as a JSON number, not as text:
// "4" then "5" gives 45.
TEST_F(ToolbarPageTest, HeightIsSavedKeystrokeByKeystroke) {
  OpenPage(kToolbarRow);
  Clear(kHeight);
  EXPECT_FALSE(DiskNimbo().isMember("toolbar_height")) << "an empty field removes the key";
  Type(kHeight, "4");
  EXPECT_EQ(DiskNimbo()["toolbar_height"], Json::Value(4));
  Type(kHeight, "5");
  EXPECT_EQ(DiskNimbo()["toolbar_height"], Json::Value(45));

  // Only digits get into the field.
  const std::string before = DiskBytes();
  Type(kHeight, "a-");
  EXPECT_EQ(GetDlgItemTextW(page, kHeight), L"45");
  EXPECT_EQ(DiskBytes(), before);

  // Backspace on "45" leaves "4", which is saved as 4.
  PressKeyOn(Item(kHeight), kKeyBackspace);
  EXPECT_EQ(DiskNimbo()["toolbar_height"], Json::Value(4));
}

// The value stored is the picked item's number, not its text.
TEST_F(ToolbarPageTest, SpacingIsStoredAsANumberWhenAnItemIsConfirmed) {
  OpenPage(kToolbarRow);
  PickItem(kSpacing, 20);
  EXPECT_EQ(DiskNimbo()["toolbar_button_space"], Json::Value(20));
  PickItem(kSpacing, 0);
  EXPECT_EQ(DiskNimbo()["toolbar_button_space"], Json::Value(0));

  // The same item again is stored again.
  std::remove(ManifestFile().c_str());
  PickItem(kSpacing, 0);
  EXPECT_EQ(DiskNimbo()["toolbar_button_space"], Json::Value(0));
}

// present says whether the manifest has the key, stored is the value put there, and selected is
// the list index expected, with -1 for none. A missing key shows item 0 but writes nothing. 21 and
// -1 fall outside the 21 items, so nothing is selected and the stored value stays as it was.
// Picking item 3 then stores 3 in every case.
TEST_F(ToolbarPageTest, MissingOrOutOfRangeSpacing) {
  struct Case {
    const char* what;
    bool present;
    int stored;
    int selected;
  } cases[] = {
      {"missing: 0 shown, nothing stored", false, 0, 0},
      {"above 20: no selection", true, 21, -1},
      {"negative: no selection", true, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditManifest([&](Json::Value& doc) {
      if (c.present)
        doc["theme"]["nimbotheme"]["toolbar_button_space"] = c.stored;
      else
        doc["theme"]["nimbotheme"].removeMember("toolbar_button_space");
    });
    OpenPage(kToolbarRow);
    EXPECT_EQ(ComboGetCurSel(page, kSpacing), c.selected);
    EXPECT_EQ(DiskNimbo().isMember("toolbar_button_space"), c.present);
    if (c.present) {
      EXPECT_EQ(DiskNimbo()["toolbar_button_space"], Json::Value(c.stored));
    }
    PickItem(kSpacing, 3);
    EXPECT_EQ(DiskNimbo()["toolbar_button_space"], Json::Value(3));
    // Tearing down inside the loop lets the next case edit the manifest and open the page anew.
    TearDown();
  }
}

// The toolbar's links and the image key of each, row by row.
struct Link {
  int id;
  const char* key;
};
// Home, reload, the extension box and the config button have no disabled state here, so they have
// three rows each instead of four.
const Link kLinks[] = {
    {IDC_TOOLBAR_BACK, "nimbo_theme_toolbar_control_back"},
    {IDC_TOOLBAR_BACK_HOVER, "nimbo_theme_toolbar_control_back_hover"},
    {IDC_TOOLBAR_BACK_PRESSED, "nimbo_theme_toolbar_control_back_pressed"},
    {IDC_TOOLBAR_BACK_DISABLE, "nimbo_theme_toolbar_control_back_disable"},
    {IDC_TOOLBAR_FORWARD, "nimbo_theme_toolbar_control_forward"},
    {IDC_TOOLBAR_FORWARD_HOVER, "nimbo_theme_toolbar_control_forward_hover"},
    {IDC_TOOLBAR_FORWARD_PRESSED, "nimbo_theme_toolbar_control_forward_pressed"},
    {IDC_TOOLBAR_FORWARD_DISABLE, "nimbo_theme_toolbar_control_forward_disable"},
    {IDC_TOOLBAR_RESTORE, "nimbo_theme_toolbar_control_restore"},
    {IDC_TOOLBAR_RESTORE_HOVER, "nimbo_theme_toolbar_control_restore_hover"},
    {IDC_TOOLBAR_RESTORE_PRESSED, "nimbo_theme_toolbar_control_restore_pressed"},
    {IDC_TOOLBAR_RESTORE_DISABLE, "nimbo_theme_toolbar_control_restore_disable"},
    {IDC_TOOLBAR_STAR, "nimbo_theme_toolbar_control_star"},
    {IDC_TOOLBAR_STAR_HOVER, "nimbo_theme_toolbar_control_star_hover"},
    {IDC_TOOLBAR_STAR_PRESSED, "nimbo_theme_toolbar_control_star_pressed"},
    {IDC_TOOLBAR_STAR_DISABLE, "nimbo_theme_toolbar_control_star_disable"},
    {IDC_TOOLBAR_HOME, "nimbo_theme_toolbar_control_home"},
    {IDC_TOOLBAR_HOME_HOVER, "nimbo_theme_toolbar_control_home_hover"},
    {IDC_TOOLBAR_HOME_PRESSED, "nimbo_theme_toolbar_control_home_pressed"},
    {IDC_TOOLBAR_RELOAD, "nimbo_theme_toolbar_control_reload"},
    {IDC_TOOLBAR_RELOAD_HOVER, "nimbo_theme_toolbar_control_reload_hover"},
    {IDC_TOOLBAR_RELOAD_PRESSED, "nimbo_theme_toolbar_control_reload_pressed"},
    {IDC_TOOLBAR_EXTENSION_BOX, "nimbo_theme_toolbar_extension_box"},
    {IDC_TOOLBAR_EXTENSION_BOX_HOVER, "nimbo_theme_toolbar_extension_box_hover"},
    {IDC_TOOLBAR_EXTENSION_BOX_PRESSED, "nimbo_theme_toolbar_extension_box_pressed"},
    {IDC_TOOLBAR_CONFIG_BUTTON, "nimbo_theme_toolbar_control_config_button"},
    {IDC_TOOLBAR_CONFIG_BUTTON_HOVER, "nimbo_theme_toolbar_control_config_button_hover"},
    {IDC_TOOLBAR_CONFIG_BUTTON_PRESSED, "nimbo_theme_toolbar_control_config_button_pressed"},
};

// When its image file exists, each link's click makes exactly one Reveal request, aimed at the
// file named after the link's key. The request list is cleared per link so that a stray second
// request shows up.
TEST_F(ToolbarPageTest, EveryLinkShowsItsOwnImageFile) {
  OpenPage(kToolbarRow);
  ModalScript script;
  ScopedModalScript guard(script);
  for (const Link& link : kLinks) {
    SCOPED_TRACE(link.key);
    ASSERT_TRUE(PathFileExistsW(KeyFile(link.key))) << "the template has every toolbar image";
    script.asked.clear();
    ClickLink(link.id);
    ASSERT_EQ(script.asked.size(), 1u);
    EXPECT_EQ(script.asked[0].kind, ModalKind::Reveal);
    EXPECT_EQ(script.asked[0].initialPath, KeyFile(link.key));
  }
  EXPECT_EQ(script.unexpected, 0);
}

// The key's file from the template exists, so the click binds the key to "<key>.png", for example
// "nimbo_theme_toolbar_control_forward_disable.png" in place of grey.png, and reveals that file.
TEST_F(ToolbarPageTest, PresentImageIsBoundToTheKeysFileName) {
  // The forward button's disabled image, named otherwise in the manifest.
  const char* key = "nimbo_theme_toolbar_control_forward_disable";
  EditManifest([&](Json::Value& doc) { doc["theme"]["images"][key] = "grey.png"; });
  OpenPage(kToolbarRow);
  ModalScript script;
  ScopedModalScript guard(script);
  ClickLink(IDC_TOOLBAR_FORWARD_DISABLE);
  EXPECT_EQ(DiskImages()[key], Json::Value(std::string(key) + ".png"));
  ASSERT_EQ(script.asked.size(), 1u);
  EXPECT_EQ(script.asked[0].kind, ModalKind::Reveal);
  EXPECT_EQ(script.asked[0].initialPath, KeyFile(key));

  // Bound already: clicking again writes nothing.
  std::remove(ManifestFile().c_str());
  ClickLink(IDC_TOOLBAR_FORWARD_DISABLE);
  EXPECT_FALSE(PathFileExistsW(Utf8ToWide(ManifestFile())));
  EXPECT_EQ(script.asked.size(), 2u);
}

// With the key's file gone, the click first asks the missing-image question; Ok leads to an
// open-file dialog. The picked file is copied under the key's own file name, not as x.png, and the
// key is bound to that name.
TEST_F(ToolbarPageTest, MissingImageIsPickedUnderTheKeysFileName) {
  const char* key = "nimbo_theme_toolbar_extension_box_hover";
  std::remove(WideToUtf8(KeyFile(key)).c_str());
  OpenPage(kToolbarRow);
  TempDir elsewhere;
  WriteFileBytes(elsewhere.file("x.png"), "XPNG");
  ModalScript script;
  ScopedModalScript guard(script);
  script.Ok();
  script.Path(Utf8ToWide(elsewhere.file("x.png")));
  ClickLink(IDC_TOOLBAR_EXTENSION_BOX_HOVER);
  ASSERT_EQ(script.asked.size(), 2u);
  ExpectQuestion(script.asked[0], kMissingImageQuestion, page);
  EXPECT_EQ(script.asked[1].kind, ModalKind::OpenFile);
  EXPECT_EQ(ReadFileBytes(WideToUtf8(KeyFile(key))), "XPNG");
  EXPECT_FALSE(PathFileExistsW(JoinPath(ThemeFolder, L"x.png")));
  EXPECT_EQ(DiskImages()[key], Json::Value(std::string(key) + ".png"));

  // Gone again and the question cancelled: the key goes.
  std::remove(WideToUtf8(KeyFile(key)).c_str());
  script.Cancel();
  ClickLink(IDC_TOOLBAR_EXTENSION_BOX_HOVER);
  EXPECT_FALSE(DiskImages().isMember(key));
  EXPECT_EQ(script.unexpected, 0);
}

}  // namespace
