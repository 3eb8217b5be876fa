// The "标签栏" page on the real main window: the position list and what it decides
// (the coordinate keys, the images behind the tab links), the advanced switch in
// both directions, the template theme's start and the page's scroll step.
#include "pages/pages.h"
#include "pages/tabstrip_page.h"

#include <cstdio>

#include "pages/scroll_step.h"
#include "platform/test_hooks.h"
#include "res/ids/tabstrip_page_ids.h"
#include "tests/page_fixture.h"
#include "theme/bindings.h"
#include "theme/operations.h"

namespace {

// Shorthand for the advanced switch and the position list, the two controls most of the tests
// below click or read.
constexpr int kSwitch = IDC_TABSTRIP_ADVANCED;
constexpr int kPosition = IDC_TABSTRIP_POSITION;

// Coordinates of the plain and the bottom key sets differ, so a field shows which
// set it reads.
std::string Manifest(const std::string& tabstripType, bool advanced, bool bindTabImages = false) {
  // The frame image is always bound, so the switch tests can check that turning advanced off keeps
  // unrelated images. With bindTabImages each advanced tab key is bound to its own file; key "k"
  // gives the entry "k" : "k.png".
  std::string images = R"("theme_frame" : "frame.png")";
  if (bindTabImages)
    for (const char* key : AdvancedTabImages)
      images += std::string(",\n         \"") + key + "\" : \"" + key + ".png\"";
  // The plain coordinates are 11 to 14 and the bottom ones 31 to 34, which match kPlainTexts and
  // kBottomTexts. A field showing 31 therefore proves the page read the bottom set.
  std::string text = R"({
   "name" : "标签栏",
   "version" : "1",
   "theme" : {
      "colors" : { "tab_text" : [ 0, 0, 0 ] },
      "images" : {
         )" + images + R"(
      },
      "nimbotheme" : {
         "overlapborder_offset" : 3,
         "rect_tab" : )" + (advanced ? "true" : "false") + R"(,
         "tab_closeicon_bottom_x" : 33,
         "tab_closeicon_bottom_y" : 34,
         "tab_closeicon_x" : 13,
         "tab_closeicon_y" : 14,
         "tabicon_bottom_x" : 31,
         "tabicon_bottom_y" : 32,
         "tabicon_x" : 11,
         "tabicon_y" : 12,
         "tabstrip_height" : 34,)";
  // tabstripType is pasted in as raw JSON. A case can store a string, a float, a bool or an array,
  // and an empty argument leaves the key out entirely. The trailing comma stays valid because
  // "version" always follows.
  if (!tabstripType.empty()) text += "\n         \"tabstrip_type\" : " + tabstripType + ",";
  text += R"(
         "version" : 1
      }
   }
}
)";
  return text;
}

// These four arrays run in parallel. Entry i pairs a field with its plain key, its bottom key and
// the text each set puts there, so their orders must stay the same.
const int kCoordinates[] = {IDC_TABSTRIP_TABICON_X, IDC_TABSTRIP_TABICON_Y,
                            IDC_TABSTRIP_TAB_CLOSEICON_X, IDC_TABSTRIP_TAB_CLOSEICON_Y};
const char* const kPlainKeys[] = {"tabicon_x", "tabicon_y", "tab_closeicon_x", "tab_closeicon_y"};
const char* const kBottomKeys[] = {"tabicon_bottom_x", "tabicon_bottom_y", "tab_closeicon_bottom_x",
                                   "tab_closeicon_bottom_y"};
const wchar_t* const kPlainTexts[] = {L"11", L"12", L"13", L"14"};
const wchar_t* const kBottomTexts[] = {L"31", L"32", L"33", L"34"};

class TabStripPage : public PageFixture {
 protected:
  // Each file's content is its own key. The files exist in the theme folder, so a link click can
  // find an image to reveal and bind.
  void WriteTabImageFiles() {
    for (const char* key : AdvancedTabImages)
      WriteFileBytes(dir.file(std::string(key) + ".png"), key);
  }
  // The main window is destroyed and forgotten so that the next OpenPage in a loop builds a fresh
  // page from the newly loaded manifest, not the old one.
  void ClosePage() {
    DestroyWindow(mainWindow);
    mainWindow = page = nullptr;
    ForgetMainWindow();
  }
  // Every control in AdvancedTabControls is checked, with no stop at the first mismatch. Each
  // wrong control fails with its id, and the return value says whether all of them matched.
  bool AdvancedEnabled(bool enabled) {
    bool all = true;
    for (int id : AdvancedTabControls) {
      const bool is = IsWindowEnabled(GetDlgItem(page, id));
      EXPECT_EQ(is, enabled) << id;
      all = all && is == enabled;
    }
    return all;
  }
};

TEST_F(TabStripPage, TemplateThemeOpensAtTheTopWithAdvancedOff) {
  UseTemplateTheme();
  Load();
  const std::string before = DiskBytes();
  SaveCounter saves(dir.path());
  // The flag starts out true here, so the check after opening shows that the page sets it from the
  // template's top position.
  TabStripAtBottom = true;   // whatever an earlier page left
  OpenPage(kTabStripPage);

  ASSERT_EQ(ComboGetCount(page, kPosition), 3);
  EXPECT_EQ(ComboGetLBText(page, kPosition, 0), L"浏览器顶部");
  EXPECT_EQ(ComboGetLBText(page, kPosition, 1), L"浏览器中部");
  EXPECT_EQ(ComboGetLBText(page, kPosition, 2), L"浏览器底部");
  EXPECT_EQ(ComboGetCurSel(page, kPosition), 0);
  EXPECT_FALSE(TabStripAtBottom);

  // The offset list holds the 31 values 0 to 30, and the template selects item 15.
  ASSERT_EQ(ComboGetCount(page, IDC_TABSTRIP_OVERLAPBORDER_OFFSET), 31);
  for (int i = 0; i <= 30; ++i)
    EXPECT_EQ(ComboGetLBText(page, IDC_TABSTRIP_OVERLAPBORDER_OFFSET, i), std::to_wstring(i));
  EXPECT_EQ(ComboGetCurSel(page, IDC_TABSTRIP_OVERLAPBORDER_OFFSET), 15);

  struct { int id; const wchar_t* text;
  } fields[] = {
      {IDC_TABSTRIP_TAB_BACKGROUND_IMAGE, L""},
      {IDC_TABSTRIP_TAB_ANIMATION_LOADING_IMAGE, L"loading.png"},
      {IDC_TABSTRIP_TAB_ANIMATION_WAITING_IMAGE, L"waiting.png"},
      {IDC_TABSTRIP_TAB_TEXT_COLOR, L"000000"},
      {IDC_TABSTRIP_TAB_BACKGROUND_TEXT_COLOR, L"404040"},
      {IDC_TABSTRIP_HEIGHT, L"34"},
      {IDC_TABSTRIP_BACKGROUND_IMAGE, L"srcollbar.png"},
      {IDC_TABSTRIP_TABICON_X, L"20"},
      {IDC_TABSTRIP_TABICON_Y, L"6"},
      {IDC_TABSTRIP_TAB_CLOSEICON_X, L"13"},
      {IDC_TABSTRIP_TAB_CLOSEICON_Y, L"8"},
  };
  for (const auto& f : fields) EXPECT_EQ(Text(f.id), f.text) << f.id;

  EXPECT_EQ(IsDlgButtonChecked(page, kSwitch), BST_UNCHECKED);
  AdvancedEnabled(false);
  // These controls stay enabled while advanced is off: the switch itself, the help link, the tab
  // background image, the animation images and the two text colours, each with its pick button.
  for (int id :
       {kSwitch, IDC_MASK_HELP, IDC_TABSTRIP_TAB_BACKGROUND_IMAGE,
        IDC_TABSTRIP_TAB_BACKGROUND_IMAGE_PICK, IDC_TABSTRIP_TAB_ANIMATION_LOADING_IMAGE,
        IDC_TABSTRIP_TAB_ANIMATION_LOADING_IMAGE_PICK, IDC_TABSTRIP_TAB_ANIMATION_WAITING_IMAGE,
        IDC_TABSTRIP_TAB_ANIMATION_WAITING_IMAGE_PICK, IDC_TABSTRIP_TAB_TEXT_COLOR,
        IDC_TABSTRIP_TAB_TEXT_COLOR_PICK, IDC_TABSTRIP_TAB_BACKGROUND_TEXT_COLOR,
        IDC_TABSTRIP_TAB_BACKGROUND_TEXT_COLOR_PICK})
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, id))) << id << " stays usable";

  // Opening the page neither saves nor changes the manifest bytes.
  EXPECT_EQ(saves.Take(), 0);
  EXPECT_EQ(DiskBytes(), before);

  // A disabled link does nothing when clicked.
  ModalScript script;
  // The guard routes every modal dialog to the script for the rest of the test. An empty
  // script.asked after the click means no dialog was shown.
  ScopedModalScript guard(script);
  ClickLink(IDC_TABSTRIP_ACTIVE_TAB_CENTER);
  EXPECT_TRUE(script.asked.empty());
  EXPECT_EQ(saves.Take(), 0);
}

TEST_F(TabStripPage, StoredPositionChoosesTheItemAndTheCoordinateKeys) {
  // Only "0" to "4" are recognised: "0" and "1" give the top item, "2" and "3" the middle one, and
  // "4" the bottom one. Anything else falls back to the top, including a missing key, 5, negative
  // numbers, the quoted "4", 2.5, true and [ 4 ].
  struct { const char* stored; int index; } cases[] = {
      {"", 0},     {"0", 0},   {"1", 0},      {"2", 1},     {"3", 1},
      {"4", 2},    {"5", 0},   {"15", 0},     {"-1", 0},    {"-4", 0},
      {"-2147483648", 0},      {"\"4\"", 0},  {"2.5", 0},   {"true", 0}, {"[ 4 ]", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("tabstrip_type ") + (*c.stored ? c.stored : "absent"));
    UseManifest(Manifest(c.stored, true));
    Load();
    const std::string before = DiskBytes();
    OpenPage(kTabStripPage);
    EXPECT_EQ(ComboGetCurSel(page, kPosition), c.index);
    // Only the bottom item, index 2, sets TabStripAtBottom and fills the fields from the bottom
    // keys; the middle item reads the plain set.
    EXPECT_EQ(TabStripAtBottom, c.index == 2);
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(Text(kCoordinates[i]), c.index == 2 ? kBottomTexts[i] : kPlainTexts[i]);
    // Opening with an odd stored value still leaves the file untouched; the page does not rewrite
    // it to a known value.
    EXPECT_EQ(DiskBytes(), before);
    // Without this the next iteration would reuse the page opened from the previous manifest.
    ClosePage();
  }
}

TEST_F(TabStripPage, EachPositionDecidesTheCoordinateKeysAndTheLinkImages) {
  // The test starts at the top. The order 2, 0, 1 moves it to the bottom, back to the top, then to
  // the middle, so every change crosses between key sets or stays in the plain set.
  UseManifest(Manifest("1", true));
  WriteTabImageFiles();
  Load();
  OpenPage(kTabStripPage);
  ModalScript script;
  ScopedModalScript guard(script);

  struct {
    // stored is the value a choice writes: 1 for the top, 2 for the middle and 4 for the bottom.
    int index, stored;
    bool bottom;
    const char* activeCenter;   // link IDC_TABSTRIP_ACTIVE_TAB_CENTER
    const char* newTabHover;    // link IDC_TABSTRIP_NEWTAB_BUTTON_HOVER
  } positions[] = {
      {2, 4, true, "nimbo_theme_active_tab_center_reverse", "nimbo_theme_newtab_button_reverse_hover"},
      {0, 1, false, "nimbo_theme_active_tab_center", "nimbo_theme_newtab_button_hover"},
      {1, 2, false, "nimbo_theme_active_tab_center", "nimbo_theme_newtab_button_hover"},
  };
  // Each position types a new number (50, then 51, then 52), so a write cannot be mistaken for an
  // earlier one.
  int typed = 50;
  for (const auto& p : positions) {
    SCOPED_TRACE(p.index);
    // The snapshot is taken after the previous round's typing. The checks below therefore show
    // that the choice itself changes no coordinate key.
    const Json::Value before = Disk()["theme"]["nimbotheme"];
    Choose(kPosition, p.index);
    Json::Value nimbo = DiskSection("nimbotheme");
    EXPECT_EQ(nimbo["tabstrip_type"], Json::Value(p.stored));
    EXPECT_EQ(TabStripAtBottom, p.bottom);
    // The top and the middle share the plain keys; only the bottom uses the bottom set.
    const char* const* keys = p.bottom ? kBottomKeys : kPlainKeys;
    const char* const* others = p.bottom ? kPlainKeys : kBottomKeys;
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(Text(kCoordinates[i]), std::to_wstring(before[keys[i]].asInt()))
          << "refilled from " << keys[i];
      EXPECT_EQ(nimbo[keys[i]], before[keys[i]]);
      EXPECT_EQ(nimbo[others[i]], before[others[i]]) << "the other set stays as it was";
    }

    // Typing goes to the set that applies.
    Retype(IDC_TABSTRIP_TABICON_X, std::to_string(typed));
    nimbo = DiskSection("nimbotheme");
    EXPECT_EQ(nimbo[keys[0]], Json::Value(typed));
    EXPECT_EQ(nimbo[others[0]], before[others[0]]);
    ++typed;

    // The tab links work on the position's images; the close button's on one file.
    struct { int link; std::string key;
    } links[] = {{IDC_TABSTRIP_ACTIVE_TAB_CENTER, p.activeCenter},
                 {IDC_TABSTRIP_NEWTAB_BUTTON_HOVER, p.newTabHover},
                 {IDC_TABSTRIP_TAB_CLOSE_BUTTON, "nimbo_theme_tab_close_button"}};
    // Each click asks exactly one Reveal dialog, which opens at "<key>.png" in the theme folder,
    // and binds images[key] to that file name.
    for (const auto& l : links) {
      script.asked.clear();
      ClickLink(l.link);
      ASSERT_EQ(script.asked.size(), 1u) << l.key;
      EXPECT_EQ(script.asked[0].kind, ModalKind::Reveal);
      EXPECT_EQ(script.asked[0].initialPath, JoinPath(dir.wpath(), Utf8ToWide(l.key) + L".png"));
      EXPECT_EQ(DiskSection("images")[l.key].asString(), l.key + ".png");
    }
  }
  EXPECT_EQ(script.unexpected, 0);
  // The links at the bottom bound the reversed images and nothing else of theirs.
  EXPECT_EQ(DiskSection("images")["nimbo_theme_active_tab_center_reverse"].asString(),
            "nimbo_theme_active_tab_center_reverse.png");
}

// A coordinate the field cannot show (not an integer) is shown empty when a position
// change refills the field, and stays in the manifest until the user types there.
TEST_F(TabStripPage, PositionChangeKeepsCoordinatesTheFieldsCannotShow) {
  std::string text = Manifest("1", true);
  const std::string readable = "\"tabicon_bottom_x\" : 31,";
  // The bottom x becomes a string, which the number field cannot show, while the plain x stays 11.
  text.replace(text.find(readable), readable.size(), "\"tabicon_bottom_x\" : \"abc\",");
  UseManifest(text);
  Load();
  OpenPage(kTabStripPage);
  ASSERT_EQ(Text(IDC_TABSTRIP_TABICON_X), L"11");

  Choose(kPosition, 2);
  // The unreadable bottom x shows as empty text, while its neighbour still reads 32 from the
  // bottom set.
  EXPECT_EQ(Text(IDC_TABSTRIP_TABICON_X), L"");
  EXPECT_EQ(Text(IDC_TABSTRIP_TABICON_Y), L"32");
  Json::Value nimbo = DiskSection("nimbotheme");
  EXPECT_EQ(nimbo["tabstrip_type"], Json::Value(4));
  EXPECT_EQ(nimbo["tabicon_bottom_x"], Json::Value("abc")) << "not removed by the refill";
  EXPECT_EQ(nimbo["tabicon_x"], Json::Value(11));

  // Back at the top and down again: still there; then typed over, it is replaced.
  Choose(kPosition, 0);
  EXPECT_EQ(Text(IDC_TABSTRIP_TABICON_X), L"11");
  Choose(kPosition, 2);
  EXPECT_EQ(DiskSection("nimbotheme")["tabicon_bottom_x"], Json::Value("abc"));
  Type(IDC_TABSTRIP_TABICON_X, "7");
  EXPECT_EQ(DiskSection("nimbotheme")["tabicon_bottom_x"], Json::Value(7));
  // Emptied by the user, the key goes as with any number field.
  Clear(IDC_TABSTRIP_TABICON_X);
  EXPECT_FALSE(DiskSection("nimbotheme").isMember("tabicon_bottom_x"));
}

TEST_F(TabStripPage, ClickingABoundLinkSavesAgain) {
  // The position is the middle, so the close-button mask link is already bound when the page
  // opens.
  UseManifest(Manifest("2", true, true));
  WriteTabImageFiles();
  Load();
  OpenPage(kTabStripPage);
  ModalScript script;
  ScopedModalScript guard(script);
  SaveCounter saves(dir.path());
  ClickLink(IDC_TABSTRIP_TAB_CLOSE_BUTTON_MASK);
  // Clicking a link whose image is already bound still writes the manifest exactly once, and the
  // binding stays the same.
  EXPECT_EQ(saves.Take(), 1);
  EXPECT_EQ(DiskSection("images")["nimbo_theme_tab_close_button_mask"].asString(),
            "nimbo_theme_tab_close_button_mask.png");
}

TEST_F(TabStripPage, SwitchingAdvancedOffAndOnAgain) {
  // The bottom position, with every advanced image bound and its file on disk.
  UseManifest(Manifest("4", true, true));
  WriteTabImageFiles();
  Load();
  OpenPage(kTabStripPage);
  ASSERT_TRUE(TabStripAtBottom);
  AdvancedEnabled(true);
  ModalScript script;
  ScopedModalScript guard(script);
  SaveCounter saves(dir.path());

  // Off, confirmed.
  script.Ok();
  Click(kSwitch);
  ASSERT_EQ(script.asked.size(), 1u);
  ExpectQuestion(script.asked[0],
                 L"关闭后再开启时，需要点击以下各图片对应的文字，以便重新找到对应图片。\r\n确定要关闭高级自定义吗？",
                 page);
  EXPECT_EQ(saves.Take(), 1);
  Json::Value theme = Disk()["theme"];
  EXPECT_EQ(theme["nimbotheme"]["rect_tab"], Json::Value(false));
  // Turning advanced off stores 15, a value the position list does not recognise. Every advanced
  // image key leaves "images", but the files stay in the folder and the frame binding stays.
  EXPECT_EQ(theme["nimbotheme"]["tabstrip_type"], Json::Value(15));
  for (const char* key : AdvancedTabImages) {
    EXPECT_FALSE(theme["images"].isMember(key)) << key;
    EXPECT_TRUE(FileInTheme(std::string(key) + ".png")) << key << " stays in the folder";
  }
  EXPECT_TRUE(theme["images"].isMember("theme_frame"));
  EXPECT_EQ(IsDlgButtonChecked(page, kSwitch), BST_UNCHECKED);
  AdvancedEnabled(false);
  EXPECT_EQ(ComboGetCurSel(page, kPosition), 2) << "the position list keeps its choice";
  EXPECT_TRUE(TabStripAtBottom);

  // On again: the still-selected position, no question, no image bound.
  Click(kSwitch);
  EXPECT_EQ(script.asked.size(), 1u);
  EXPECT_EQ(saves.Take(), 1);
  theme = Disk()["theme"];
  EXPECT_EQ(theme["nimbotheme"]["rect_tab"], Json::Value(true));
  EXPECT_EQ(theme["nimbotheme"]["tabstrip_type"], Json::Value(4));
  for (const char* key : AdvancedTabImages) EXPECT_FALSE(theme["images"].isMember(key)) << key;
  AdvancedEnabled(true);
  EXPECT_EQ(script.unexpected, 0);
}

TEST_F(TabStripPage, SwitchingAdvancedOffCancelledChangesNothingButSaves) {
  UseManifest(Manifest("2", true, true));
  Load();
  OpenPage(kTabStripPage);
  const std::string before = DiskBytes();
  const Json::Value document = ThemeDocument;
  ModalScript script;
  ScopedModalScript guard(script);
  SaveCounter saves(dir.path());

  // Cancelling reticks the switch and leaves both the in-memory document and the file bytes as
  // they were, yet one save still happens.
  script.Cancel();
  Click(kSwitch);
  ASSERT_EQ(script.asked.size(), 1u);
  EXPECT_EQ(IsDlgButtonChecked(page, kSwitch), BST_CHECKED) << "ticked again";
  AdvancedEnabled(true);
  EXPECT_EQ(ThemeDocument, document);
  EXPECT_EQ(saves.Take(), 1) << "saved once, unchanged";
  EXPECT_EQ(DiskBytes(), before);
  EXPECT_EQ(script.unexpected, 0);
}

TEST_F(TabStripPage, TemplateThemeSwitchedOnBindsImagesOnlyLinkByLink) {
  UseTemplateTheme();
  Load();
  OpenPage(kTabStripPage);
  ModalScript script;
  ScopedModalScript guard(script);

  // The template sits at the top, so switching on writes tabstrip_type 1. Images get bound only
  // later, one per link click.
  Click(kSwitch);
  EXPECT_TRUE(script.asked.empty());
  Json::Value theme = Disk()["theme"];
  EXPECT_EQ(theme["nimbotheme"]["rect_tab"], Json::Value(true));
  EXPECT_EQ(theme["nimbotheme"]["tabstrip_type"], Json::Value(1));
  for (const char* key : AdvancedTabImages) EXPECT_FALSE(theme["images"].isMember(key)) << key;
  AdvancedEnabled(true);

  ClickLink(IDC_TABSTRIP_NEWTAB_BUTTON_HOVER);
  EXPECT_EQ(DiskSection("images")["nimbo_theme_newtab_button_hover"].asString(),
            "nimbo_theme_newtab_button_hover.png");
  ASSERT_EQ(script.asked.size(), 1u);
  EXPECT_EQ(script.asked[0].kind, ModalKind::Reveal);

  // The last offset item is 30, and it is written as a number.
  Choose(IDC_TABSTRIP_OVERLAPBORDER_OFFSET, 30);
  EXPECT_EQ(DiskSection("nimbotheme")["overlapborder_offset"], Json::Value(30));
  Retype(IDC_TABSTRIP_HEIGHT, "40");
  EXPECT_EQ(DiskSection("nimbotheme")["tabstrip_height"], Json::Value(40));
  EXPECT_EQ(script.unexpected, 0);
}

TEST_F(TabStripPage, ScrollingByOnePositionMovesTheContentByTheStepAndShowsTheEnd) {
  UseTemplateTheme();
  Load();
  // With one line per notch, a single wheel notch scrolls by one step.
  SetWheelScrollLinesForTests(1);
  OpenPage(kTabStripPage);
  const int step = PageScrollStep(page, 370);
  // The step is computed from 370 and the height of 8 dialog units in pixels. At 12 pixels the
  // step is the full 370.
  EXPECT_EQ(step, ScrollStepPixels(370, MapDialogUnitsY(page, 8)));
  EXPECT_EQ(ScrollStepPixels(370, 12), 370);
  const int top = Top(IDC_TABSTRIP_TAB_CLOSEICON_Y);

  // -120 is one notch down. The content rises by one step, which already brings the last row into
  // view.
  Wheel(-120);
  EXPECT_EQ(Top(IDC_TABSTRIP_TAB_CLOSEICON_Y), top - step);
  EXPECT_LE(BottomInPage(IDC_TABSTRIP_TAB_CLOSEICON_Y), PageClientHeight())
      << "the bottom position shows the last row of the page";
  // The page is already at its end, so a further notch down leaves it in place; one notch up
  // restores the starting top.
  Wheel(-120);
  EXPECT_EQ(Top(IDC_TABSTRIP_TAB_CLOSEICON_Y), top - step) << "a second scroll down does nothing";
  Wheel(120);
  EXPECT_EQ(Top(IDC_TABSTRIP_TAB_CLOSEICON_Y), top);
}

}  // namespace
