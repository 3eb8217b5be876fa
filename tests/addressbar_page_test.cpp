// The "地址栏、搜索栏" page on the template theme: 38 state links, six more built hidden
// that nobody can reach, and nothing filled or written when the page is created.
#include <QApplication>

#include <cstdio>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "tests/page_test_support.h"

namespace {

class AddressBarPageTest : public TemplatePageTest {};

// The visible links in template order (which is the tab order) and their keys.
struct Link {
  int id;
  const char* key;   // after "nimbo_theme_toolbar_control_"
};
const Link kLinks[] = {
    {1274, "location_dropdown_button"},
    {1275, "location_dropdown_button_hover"},
    {1276, "location_dropdown_button_pressed"},
    {1277, "location_dropdown_button_disable"},
    {1255, "switcher_chrome"},
    {1130, "switcher_chrome_hover"},
    {1137, "switcher_chrome_pressed"},
    {1144, "switcher_chrome_disable"},
    {1260, "switcher_ie"},
    {1151, "switcher_ie_hover"},
    {1158, "switcher_ie_pressed"},
    {1234, "switcher_ie_disable"},
    {1261, "switcher_ie9"},
    {1280, "switcher_ie9_hover"},
    {1304, "switcher_ie9_pressed"},
    {1233, "switcher_ie9_disable"},
    {1266, "stop"},
    {1180, "stop_hover"},
    {1182, "stop_pressed"},
    {1203, "stop_disable"},
    {1264, "go"},
    {1169, "go_hover"},
    {1290, "go_pressed"},
    {1239, "searchbg_left"},
    {1240, "searchbg_center"},
    {1241, "searchbg_right"},
    {1235, "search_go"},
    {1236, "search_go_hover"},
    {1237, "search_go_pressed"},
    {1283, "location_bk_left"},
    {1211, "location_bk_center"},
    {1215, "location_bk_right"},
    {1307, "security_panel_icon"},
    {1308, "security_panel_icon_hover"},
    {1309, "security_panel_icon_pressed"},
    {1310, "security_panel_icon_disable"},
    {1311, "security_panel_icon_hover_disable"},
    {1312, "security_panel_icon_pressed_disable"},
};
const int kHiddenLinks[] = {1313, 1314, 1315, 1316, 1317, 1318};

std::string Key(const char* rest) { return std::string("nimbo_theme_toolbar_control_") + rest; }

TEST_F(AddressBarPageTest, CreatingThePageFillsAndChangesNothing) {
  OpenMainWindow();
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
    ASSERT_TRUE(PathFileExistsW(KeyFile(Key(link.key))));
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
    ASSERT_NE(W(id), nullptr) << id;
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(page, id))) << id;
  }
  // Their two labels are hidden as well; every other text of the page shows.
  int hiddenLabels = 0;
  for (QLabel* label : ClientWidgetOf(page)->findChildren<QLabel*>()) {
    const QString text = label->text();
    if (text.startsWith(QString::fromUtf8("云安全"))) {
      EXPECT_FALSE(label->isVisible()) << text.toStdString();
      ++hiddenLabels;
    }
  }
  EXPECT_EQ(hiddenLabels, 2);

  // Tab from the first link passes every visible link, in template order, and never
  // lands on a hidden one. (A link may hold the focus for one extra press while its
  // text takes the keyboard; only the order of the controls is checked here.)
  FocusFirst(kLinks[0].id);
  std::vector<int> visited = {kLinks[0].id};
  for (int press = 0; press < 200 && visited.size() < std::size(kLinks); ++press) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    HWND focus = GetFocus();
    if (GetParent(focus) != page) break;
    if (GetDlgCtrlID(focus) != visited.back()) visited.push_back(GetDlgCtrlID(focus));
  }
  std::vector<int> expected;
  for (const Link& link : kLinks) expected.push_back(link.id);
  EXPECT_EQ(visited, expected);
}

TEST_F(AddressBarPageTest, BoundImageAlreadyThereWritesNothing) {
  OpenPage(kAddressBarRow);
  const std::string key = Key("stop_hover");
  ASSERT_EQ(DiskImages()[key], Json::Value(key + ".png"));
  std::remove(ManifestFile().c_str());
  ModalScript script;
  ScopedModalScript guard(script);
  ClickLink(1180);
  EXPECT_FALSE(PathFileExistsW(Utf8ToWide(ManifestFile()))) << "manifest.json is not rewritten";
  ASSERT_EQ(script.asked.size(), 1u);
  EXPECT_EQ(script.asked[0].kind, ModalKind::Reveal);
  EXPECT_EQ(script.asked[0].initialPath, KeyFile(key));
}

TEST_F(AddressBarPageTest, DeletedImageCancelledRemovesTheKey) {
  const std::string key = Key("stop_hover");
  std::remove(WideToUtf8(KeyFile(key)).c_str());
  OpenPage(kAddressBarRow);
  ModalScript script;
  ScopedModalScript guard(script);
  script.Cancel();
  ClickLink(1180);
  ASSERT_EQ(script.asked.size(), 1u);
  ExpectQuestion(script.asked[0], kMissingImageQuestion, page);
  EXPECT_FALSE(DiskImages().isMember(key));
  EXPECT_TRUE(DiskImages().isMember(Key("stop"))) << "the other states stay";
}

TEST_F(AddressBarPageTest, PickedFileArrivesUnderTheKeysFileName) {
  const std::string key = Key("location_bk_left");
  std::remove(WideToUtf8(KeyFile(key)).c_str());
  OpenPage(kAddressBarRow);
  TempDir elsewhere;
  WriteFileBytes(elsewhere.file("x.png"), "X");
  ModalScript script;
  ScopedModalScript guard(script);
  script.Ok();
  script.Path(Utf8ToWide(elsewhere.file("x.png")));
  ClickLink(1283);
  EXPECT_EQ(ReadFileBytes(WideToUtf8(KeyFile(key))), "X");
  EXPECT_FALSE(PathFileExistsW(ThemeFolder + L"/x.png"));
  EXPECT_EQ(DiskImages()[key], Json::Value(key + ".png"));
  for (const ModalRequest& r : script.asked) EXPECT_NE(r.kind, ModalKind::Reveal);
  EXPECT_EQ(script.unexpected, 0);
}

}  // namespace
