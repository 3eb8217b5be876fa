// The "地址栏、搜索栏" page on the template theme: 38 state links, six more built hidden
// that nobody can reach, and nothing filled or written when the page is created.
#include <cstdio>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/test_hooks.h"
#include "res/ids/addressbar_page_ids.h"
#include "tests/page_test_support.h"

namespace {

// Adds nothing of its own; the helpers used below come from TemplatePageTest and the support
// header.
class AddressBarPageTest : public TemplatePageTest {};

// The visible links in template order (which is the tab order) and their keys.
struct Link {
  int id;
  const char* key;   // after "nimbo_theme_toolbar_control_"
};
// 38 rows; the tab-order test expects focus to visit exactly these ids in this order, so adding or
// moving a link in the template needs the same change here.
const Link kLinks[] = {
    {IDC_ADDRESSBAR_LOCATION_DROPDOWN_BUTTON, "location_dropdown_button"},
    {IDC_ADDRESSBAR_LOCATION_DROPDOWN_BUTTON_HOVER, "location_dropdown_button_hover"},
    {IDC_ADDRESSBAR_LOCATION_DROPDOWN_BUTTON_PRESSED, "location_dropdown_button_pressed"},
    {IDC_ADDRESSBAR_LOCATION_DROPDOWN_BUTTON_DISABLE, "location_dropdown_button_disable"},
    {IDC_ADDRESSBAR_SWITCHER_CHROME, "switcher_chrome"},
    {IDC_ADDRESSBAR_SWITCHER_CHROME_HOVER, "switcher_chrome_hover"},
    {IDC_ADDRESSBAR_SWITCHER_CHROME_PRESSED, "switcher_chrome_pressed"},
    {IDC_ADDRESSBAR_SWITCHER_CHROME_DISABLE, "switcher_chrome_disable"},
    {IDC_ADDRESSBAR_SWITCHER_IE, "switcher_ie"},
    {IDC_ADDRESSBAR_SWITCHER_IE_HOVER, "switcher_ie_hover"},
    {IDC_ADDRESSBAR_SWITCHER_IE_PRESSED, "switcher_ie_pressed"},
    {IDC_ADDRESSBAR_SWITCHER_IE_DISABLE, "switcher_ie_disable"},
    {IDC_ADDRESSBAR_SWITCHER_IE9, "switcher_ie9"},
    {IDC_ADDRESSBAR_SWITCHER_IE9_HOVER, "switcher_ie9_hover"},
    {IDC_ADDRESSBAR_SWITCHER_IE9_PRESSED, "switcher_ie9_pressed"},
    {IDC_ADDRESSBAR_SWITCHER_IE9_DISABLE, "switcher_ie9_disable"},
    {IDC_ADDRESSBAR_STOP, "stop"},
    {IDC_ADDRESSBAR_STOP_HOVER, "stop_hover"},
    {IDC_ADDRESSBAR_STOP_PRESSED, "stop_pressed"},
    {IDC_ADDRESSBAR_STOP_DISABLE, "stop_disable"},
    {IDC_ADDRESSBAR_GO, "go"},
    {IDC_ADDRESSBAR_GO_HOVER, "go_hover"},
    {IDC_ADDRESSBAR_GO_PRESSED, "go_pressed"},
    {IDC_ADDRESSBAR_SEARCHBG_LEFT, "searchbg_left"},
    {IDC_ADDRESSBAR_SEARCHBG_CENTER, "searchbg_center"},
    {IDC_ADDRESSBAR_SEARCHBG_RIGHT, "searchbg_right"},
    {IDC_ADDRESSBAR_SEARCH_GO, "search_go"},
    {IDC_ADDRESSBAR_SEARCH_GO_HOVER, "search_go_hover"},
    {IDC_ADDRESSBAR_SEARCH_GO_PRESSED, "search_go_pressed"},
    {IDC_ADDRESSBAR_LOCATION_BK_LEFT, "location_bk_left"},
    {IDC_ADDRESSBAR_LOCATION_BK_CENTER, "location_bk_center"},
    {IDC_ADDRESSBAR_LOCATION_BK_RIGHT, "location_bk_right"},
    {IDC_ADDRESSBAR_SECURITY_PANEL_ICON, "security_panel_icon"},
    {IDC_ADDRESSBAR_SECURITY_PANEL_ICON_HOVER, "security_panel_icon_hover"},
    {IDC_ADDRESSBAR_SECURITY_PANEL_ICON_PRESSED, "security_panel_icon_pressed"},
    {IDC_ADDRESSBAR_SECURITY_PANEL_ICON_DISABLE, "security_panel_icon_disable"},
    {IDC_ADDRESSBAR_SECURITY_PANEL_ICON_HOVER_DISABLE, "security_panel_icon_hover_disable"},
    {IDC_ADDRESSBAR_SECURITY_PANEL_ICON_PRESSED_DISABLE, "security_panel_icon_pressed_disable"},
};
// The six popup-security links: present on the page, but they must stay invisible and never take
// focus.
const int kHiddenLinks[] = {IDC_ADDRESSBAR_POP_SECURITY_PANEL_ICON,
                            IDC_ADDRESSBAR_POP_SECURITY_PANEL_ICON_HOVER,
                            IDC_ADDRESSBAR_POP_SECURITY_PANEL_ICON_PRESSED,
                            IDC_ADDRESSBAR_POP_SECURITY_PANEL_ICON_DISABLE,
                            IDC_ADDRESSBAR_POP_SECURITY_PANEL_ICON_HOVER_DISABLE,
                            IDC_ADDRESSBAR_POP_SECURITY_PANEL_ICON_PRESSED_DISABLE};

// Builds the full images key, e.g. Key("stop") gives "nimbo_theme_toolbar_control_stop".
std::string Key(const char* rest) { return std::string("nimbo_theme_toolbar_control_") + rest; }

TEST_F(AddressBarPageTest, CreatingThePageFillsAndChangesNothing) {
  OpenMainWindow();
  // The snapshots are taken after the main window opens, so only what selecting the page does is
  // compared, both in memory and on disk.
  const Json::Value before = ThemeDocument;
  const std::string bytes = DiskBytes();
  SelectPage(kAddressBarRow);
  EXPECT_EQ(ThemeDocument, before);
  EXPECT_EQ(DiskBytes(), bytes);
}

TEST_F(AddressBarPageTest, EveryVisibleLinkShowsItsOwnImageFile) {
  OpenPage(kAddressBarRow);
  ModalScript script;
  ScopedModalScript guard(script);
  for (const Link& link : kLinks) {
    SCOPED_TRACE(link.key);
    // The image must exist first; a missing file would raise the missing-image question instead of
    // a Reveal.
    ASSERT_TRUE(PathFileExistsW(KeyFile(Key(link.key))));
    // Cleared for each link, so a size of 1 means exactly one modal per click.
    script.asked.clear();
    ClickLink(link.id);
    ASSERT_EQ(script.asked.size(), 1u);
    EXPECT_EQ(script.asked[0].kind, ModalKind::Reveal);
    EXPECT_EQ(script.asked[0].initialPath, KeyFile(Key(link.key)));
  }
  EXPECT_EQ(script.unexpected, 0);
}

TEST_F(AddressBarPageTest, PopupSecurityRowsStayHiddenAndOutOfTheTabOrder) {
  OpenPage(kAddressBarRow);
  for (int id : kHiddenLinks) {
    // Asserted first: with no such control GetDlgItem gives null, and IsWindowVisible would then
    // return false and pass without checking anything.
    ASSERT_NE(Item(id), nullptr) << id;
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(page, id))) << id;
  }
  // Their two labels are hidden as well; every other text of the page shows.
  int hiddenLabels = 0;
  for (HWND control : ControlsOf(page)) {
    const std::wstring text = GetWindowTextW(control);
    // The two hidden labels have no id listed here, so they are found by their text prefix.
    if (text.starts_with(L"云安全")) {
      EXPECT_FALSE(IsWindowVisible(control)) << WideToUtf8(text);
      ++hiddenLabels;
    }
  }
  EXPECT_EQ(hiddenLabels, 2);

  // Tab from the first link passes every visible link, in template order, and never
  // lands on a hidden one. (A link may hold the focus for one extra press while its
  // text takes the keyboard; only the order of the controls is checked here.)
  FocusFirst(kLinks[0].id);
  std::vector<int> visited = {kLinks[0].id};
  // The walk ends once all 38 links are seen; the 200-press cap stops it if focus cycles without
  // reaching them.
  for (int press = 0; press < 200 && visited.size() < std::size(kLinks); ++press) {
    PressKeyOn(GetFocus(), kKeyTab);
    HWND focus = GetFocus();
    // Focus leaving the page, e.g. into the main window's buttons, ends the walk; the comparison
    // below then shows which links were skipped.
    if (GetParent(focus) != page) break;
    // A repeated id is the extra press while a link keeps focus, so only changes of focus are
    // recorded; a hidden link reached by Tab would add its id and break the equality.
    if (GetDlgCtrlID(focus) != visited.back()) visited.push_back(GetDlgCtrlID(focus));
  }
  std::vector<int> expected;
  for (const Link& link : kLinks) expected.push_back(link.id);
  EXPECT_EQ(visited, expected);
}

TEST_F(AddressBarPageTest, BoundImageAlreadyThereWritesNothing) {
  OpenPage(kAddressBarRow);
  const std::string key = Key("stop_hover");
  // Precondition: the template theme binds stop_hover to its own file,
  // "nimbo_theme_toolbar_control_stop_hover.png".
  ASSERT_EQ(DiskImages()[key], Json::Value(key + ".png"));
  // With manifest.json deleted, any save the click performs would make the file reappear.
  std::remove(ManifestFile().c_str());
  ModalScript script;
  ScopedModalScript guard(script);
  ClickLink(IDC_ADDRESSBAR_STOP_HOVER);
  EXPECT_FALSE(PathFileExistsW(Utf8ToWide(ManifestFile()))) << "manifest.json is not rewritten";
  ASSERT_EQ(script.asked.size(), 1u);
  EXPECT_EQ(script.asked[0].kind, ModalKind::Reveal);
  EXPECT_EQ(script.asked[0].initialPath, KeyFile(key));
}

TEST_F(AddressBarPageTest, DeletedImageCancelledRemovesTheKey) {
  const std::string key = Key("stop_hover");
  // Removed before the page opens, so the click finds the key bound to a file that is gone.
  std::remove(WideToUtf8(KeyFile(key)).c_str());
  OpenPage(kAddressBarRow);
  ModalScript script;
  ScopedModalScript guard(script);
  // Cancelling the missing-image question must drop only this key from the images; stop stays.
  script.Cancel();
  ClickLink(IDC_ADDRESSBAR_STOP_HOVER);
  ASSERT_EQ(script.asked.size(), 1u);
  ExpectQuestion(script.asked[0], kMissingImageQuestion, page);
  EXPECT_FALSE(DiskImages().isMember(key));
  EXPECT_TRUE(DiskImages().isMember(Key("stop"))) << "the other states stay";
}

TEST_F(AddressBarPageTest, PickedFileArrivesUnderTheKeysFileName) {
  const std::string key = Key("location_bk_left");
  // The picked file lies outside the theme folder under another name; it must be copied in as the
  // key's own file, never as x.png.
  std::remove(WideToUtf8(KeyFile(key)).c_str());
  OpenPage(kAddressBarRow);
  TempDir elsewhere;
  WriteFileBytes(elsewhere.file("x.png"), "X");
  ModalScript script;
  ScopedModalScript guard(script);
  // The script answers with OK and supplies the path of x.png.
  script.Ok();
  script.Path(Utf8ToWide(elsewhere.file("x.png")));
  ClickLink(IDC_ADDRESSBAR_LOCATION_BK_LEFT);
  EXPECT_EQ(ReadFileBytes(WideToUtf8(KeyFile(key))), "X");
  EXPECT_FALSE(PathFileExistsW(JoinPath(ThemeFolder, L"x.png")));
  EXPECT_EQ(DiskImages()[key], Json::Value(key + ".png"));
  // Picking a file must not also open a Reveal.
  for (const ModalRequest& r : script.asked) EXPECT_NE(r.kind, ModalKind::Reveal);
  EXPECT_EQ(script.unexpected, 0);
}

}  // namespace
