// The "全局" page on the real main window: its fill from the template theme, the one
// field that writes two separator keys, the buttons and the fields they serve, the
// window control links, the mask help link and its scroll step.
#include <QElapsedTimer>

#include <cstdio>

#include "pages/scroll_step.h"
#include "tests/page_fixture.h"
#include "theme/operations.h"

namespace {

constexpr int kGlobalPage = 0;
constexpr char kToolbarSeparator[] = "toolbar_bottom_seperator_color";
constexpr char kBookmarkSeparator[] = "bookmark_content_seperator_color";

// A small theme whose two separator colours differ.
std::string SeparatorManifest(bool withToolbarSeparator) {
  return std::string(R"({
   "name" : "分割线",
   "version" : "1",
   "theme" : {
      "colors" : { "frame" : [ 77, 139, 217 ] },
      "images" : { "theme_frame" : "frame.png" },
      "nimbotheme" : {
         "bookmark_content_seperator_color" : [ 9, 9, 9 ],)") +
         (withToolbarSeparator ? R"(
         "toolbar_bottom_seperator_color" : [ 1, 2, 3 ],)" : "") + R"(
         "force_aero" : true,
         "version" : 1
      }
   }
}
)";
}

class GlobalPage : public PageFixture {};

TEST_F(GlobalPage, TemplateThemeOpensAsItsFieldsAndBoxesSay) {
  UseTemplateTheme();
  Load();
  const std::string before = DiskBytes();
  SaveCounter saves(dir.path());
  OpenPage(kGlobalPage);

  EXPECT_EQ(IsDlgButtonChecked(page, 1066), BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(page, 1067), BST_CHECKED);
  struct { int field; const wchar_t* text; } fields[] = {
      {1085, L"theme_frame_default.png"}, {1083, L"theme_toolbar_default.png"},
      {1087, L""}, {1118, L"separator.png"},
      {1091, L"4D8BD9"}, {1099, L"13328A"}, {1017, L"D2E1F6"}, {1103, L"13328A"},
      {1107, L"D2E1F6"}, {1115, L"B6BAC0"}, {1111, L"B6BAC0"}, {1153, L"FFFFFF"},
  };
  for (const auto& f : fields) EXPECT_EQ(Text(f.field), f.text) << f.field;

  EXPECT_EQ(saves.Take(), 0) << "creating the page writes nothing";
  EXPECT_EQ(DiskBytes(), before);
  EXPECT_FALSE(ThemeDocument["theme"]["images"].isMember("nimbo_theme_opaqueframe_right_bk"));
}

TEST_F(GlobalPage, CreationCopiesTheToolbarSeparatorInMemoryAndTheFirstSaveWritesIt) {
  UseManifest(SeparatorManifest(true));
  Load();
  const std::string before = DiskBytes();
  SaveCounter saves(dir.path());
  OpenPage(kGlobalPage);

  EXPECT_EQ(Text(1111), L"010203");
  EXPECT_EQ(ThemeDocument["theme"]["nimbotheme"][kBookmarkSeparator], Color(1, 2, 3));
  EXPECT_EQ(saves.Take(), 0);
  EXPECT_EQ(DiskBytes(), before) << "the copy is not written during creation";

  // The first change anywhere on the page writes the document with the copy in it.
  Retype(1091, "FFFFFF");
  EXPECT_EQ(DiskSection("colors")["frame"], Color(255, 255, 255));
  EXPECT_EQ(DiskSection("nimbotheme")[kBookmarkSeparator], Color(1, 2, 3));
  EXPECT_EQ(DiskSection("nimbotheme")[kToolbarSeparator], Color(1, 2, 3));
}

TEST_F(GlobalPage, CreationWithoutAToolbarSeparatorDropsTheBookmarkSeparatorInMemory) {
  UseManifest(SeparatorManifest(false));
  Load();
  const std::string before = DiskBytes();
  OpenPage(kGlobalPage);

  EXPECT_EQ(Text(1111), L"");
  EXPECT_FALSE(ThemeDocument["theme"]["nimbotheme"].isMember(kBookmarkSeparator));
  EXPECT_EQ(DiskBytes(), before);
  Click(1067);   // any first save
  EXPECT_FALSE(DiskSection("nimbotheme").isMember(kBookmarkSeparator));
}

TEST_F(GlobalPage, ToolbarSeparatorFieldCommitsToBothKeys) {
  UseTemplateTheme();
  Load();
  OpenPage(kGlobalPage);
  SaveCounter saves(dir.path());

  Clear(1111);
  EXPECT_FALSE(DiskSection("nimbotheme").isMember(kToolbarSeparator));
  EXPECT_FALSE(DiskSection("nimbotheme").isMember(kBookmarkSeparator));
  EXPECT_EQ(saves.Take(), 2) << "one save per removed key";

  Type(1111, "0A0B0");
  EXPECT_EQ(saves.Take(), 0) << "five digits commit nothing";
  Type(1111, "C");
  EXPECT_EQ(saves.Take(), 2) << "stored twice, saved twice";
  EXPECT_EQ(DiskSection("nimbotheme")[kToolbarSeparator], Color(10, 11, 12));
  EXPECT_EQ(DiskSection("nimbotheme")[kBookmarkSeparator], Color(10, 11, 12));

  // Its "选择" button goes the same way.
  ModalScript script;
  ScopedModalScript guard(script);
  script.Color(RGB(0x21, 0x43, 0x65));
  Click(1113);
  EXPECT_EQ(Text(1111), L"214365");
  EXPECT_EQ(DiskSection("nimbotheme")[kToolbarSeparator], Color(0x21, 0x43, 0x65));
  EXPECT_EQ(DiskSection("nimbotheme")[kBookmarkSeparator], Color(0x21, 0x43, 0x65));
}

TEST_F(GlobalPage, MalformedToolbarSeparatorIsToldOnceAndChangesNothing) {
  UseTemplateTheme();
  Load();
  OpenPage(kGlobalPage);
  ModalScript script;
  ScopedModalScript guard(script);
  script.Ok();
  SaveCounter saves(dir.path());

  QTest::keyClick(Edit(1111), Qt::Key_End);
  QTest::keyClick(Edit(1111), Qt::Key_Backspace);   // "B6BAC": not committed
  Type(1111, "G");                                   // "B6BACG"
  ASSERT_EQ(script.asked.size(), 1u) << "one message for one malformed colour";
  EXPECT_EQ(script.asked[0].text, L"输入的颜色值格式错误。请重新输入。");
  EXPECT_EQ(script.asked[0].caption, L"皮肤制作工具");
  EXPECT_EQ(script.unexpected, 0);
  EXPECT_EQ(saves.Take(), 0);
  EXPECT_EQ(DiskSection("nimbotheme")[kToolbarSeparator], Color(182, 186, 192));
  EXPECT_EQ(DiskSection("nimbotheme")[kBookmarkSeparator], Color(182, 186, 192));
}

TEST_F(GlobalPage, EveryButtonFillsTheFieldItServes) {
  UseTemplateTheme();
  Load();
  OpenPage(kGlobalPage);
  ModalScript script;
  ScopedModalScript guard(script);

  struct { int button, field; const char* section; const char* key; } colours[] = {
      {1093, 1091, "colors", "frame"},
      {1101, 1099, "colors", "bookmark_text"},
      {1071, 1017, "colors", "toolbar"},
      {1105, 1103, "nimbotheme", "status_text_color"},
      {1109, 1107, "nimbotheme", "status_bg_color"},
      {1281, 1115, "nimbotheme", "status_content_seperator_color"},
      {1306, 1153, "nimbotheme", "caption_text_color"},
  };
  int n = 1;
  for (const auto& c : colours) {
    SCOPED_TRACE(c.key);
    script.Color(RGB(n, 2 * n, 3 * n));
    Click(c.button);
    EXPECT_EQ(Text(c.field), FormatColorHex(n, 2 * n, 3 * n));
    EXPECT_EQ(DiskSection(c.section)[c.key], Color(n, 2 * n, 3 * n));
    ++n;
  }

  TempDir elsewhere;
  struct { int button, field; const char* key; } images[] = {
      {1089, 1085, "theme_frame"},
      {1095, 1083, "theme_toolbar"},
      {1097, 1087, "nimbo_theme_opaqueframe_right_bk"},
      {1120, 1118, "nimbo_theme_statusbar_control_seperator"},
  };
  for (const auto& i : images) {
    SCOPED_TRACE(i.key);
    const std::string name = std::string("picked_") + i.key + ".png";
    WriteFileBytes(elsewhere.file(name), i.key);
    script.Path(elsewhere.wpath() + L"/" + Utf8ToWide(name));
    Click(i.button);
    EXPECT_EQ(Text(i.field), Utf8ToWide(name));
    EXPECT_EQ(DiskSection("images")[i.key].asString(), name);
    EXPECT_EQ(ReadFileBytes(dir.file(name)), i.key) << "copied into the theme";
  }
  EXPECT_EQ(script.unexpected, 0);
  for (const ModalRequest& r : script.asked) EXPECT_EQ(r.owner, page);
}

TEST_F(GlobalPage, CheckBoxesStoreTheirStateAndStayIndependent) {
  UseTemplateTheme();
  Load();
  OpenPage(kGlobalPage);

  Click(1066);
  EXPECT_EQ(DiskSection("nimbotheme")["force_aero"], Json::Value(false)) << "stored, not removed";
  EXPECT_EQ(IsDlgButtonChecked(page, 1067), BST_CHECKED);
  for (int id : {1085, 1089, 1067, 1250, 1176}) EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, id))) << id;

  Click(1067);
  EXPECT_EQ(DiskSection("nimbotheme")["shadowframesborder"], Json::Value(false));
  EXPECT_EQ(DiskSection("nimbotheme")["force_aero"], Json::Value(false));
  Click(1066);
  EXPECT_EQ(DiskSection("nimbotheme")["force_aero"], Json::Value(true));
  EXPECT_EQ(DiskSection("nimbotheme")["shadowframesborder"], Json::Value(false));
}

TEST_F(GlobalPage, WindowControlLinksOpenTheirOwnStateImages) {
  UseTemplateTheme();
  Load();
  ThemeDocument["theme"]["images"]["nimbo_theme_opaqueframe_restore_button_hover"] = "old.png";
  ASSERT_TRUE(SaveDocument());
  OpenPage(kGlobalPage);
  ModalScript script;
  ScopedModalScript guard(script);

  struct { int link; const char* key; } links[] = {
      {1250, "nimbo_theme_opaqueframe_minimize_button"},
      {1121, "nimbo_theme_opaqueframe_minimize_button_hover"},
      {1122, "nimbo_theme_opaqueframe_minimize_button_pressed"},
      {1124, "nimbo_theme_opaqueframe_minimize_button_mask"},
      {1252, "nimbo_theme_opaqueframe_maximize_button"},
      {1126, "nimbo_theme_opaqueframe_maximize_button_hover"},
      {1133, "nimbo_theme_opaqueframe_maximize_button_pressed"},
      {1140, "nimbo_theme_opaqueframe_maximize_button_mask"},
      {1269, "nimbo_theme_opaqueframe_restore_button"},
      {1271, "nimbo_theme_opaqueframe_restore_button_hover"},
      {1272, "nimbo_theme_opaqueframe_restore_button_pressed"},
      {1270, "nimbo_theme_opaqueframe_restore_button_mask"},
      {1273, "nimbo_theme_opaqueframe_close_button"},
      {1166, "nimbo_theme_opaqueframe_close_button_hover"},
      {1172, "nimbo_theme_opaqueframe_close_button_pressed"},
      {1176, "nimbo_theme_opaqueframe_close_button_mask"},
  };
  for (const auto& l : links) {
    SCOPED_TRACE(l.key);
    script.asked.clear();
    ClickLink(l.link);
    ASSERT_EQ(script.asked.size(), 1u);
    EXPECT_EQ(script.asked[0].kind, ModalKind::Reveal);
    EXPECT_EQ(script.asked[0].initialPath, dir.wpath() + L"/" + Utf8ToWide(l.key) + L".png");
    EXPECT_EQ(DiskSection("images")[l.key].asString(), std::string(l.key) + ".png")
        << "the entry names the key's own file";
  }
  EXPECT_EQ(script.unexpected, 0);
}

TEST_F(GlobalPage, MissingMaskImageAnsweredWithCancelUnbindsIt) {
  UseTemplateTheme();
  Load();
  constexpr char kKey[] = "nimbo_theme_opaqueframe_close_button_mask";
  std::remove(dir.file(std::string(kKey) + ".png").c_str());
  OpenPage(kGlobalPage);
  ModalScript script;
  ScopedModalScript guard(script);
  script.Cancel();

  ClickLink(1176);
  ASSERT_EQ(script.asked.size(), 1u);
  ExpectQuestion(script.asked[0], kMissingImageQuestion, page);
  EXPECT_EQ(script.unexpected, 0);
  EXPECT_FALSE(DiskSection("images").isMember(kKey));
  EXPECT_TRUE(DiskSection("images").isMember("nimbo_theme_opaqueframe_close_button"));
  EXPECT_FALSE(FileInTheme(std::string(kKey) + ".png"));
}

TEST_F(GlobalPage, MaskHelpLinkOpensTheHelpPageInTheBrowser) {
  UseTemplateTheme();
  Load();
  TempDir browserDir;
  const std::string out = browserDir.file("args.txt");
  const std::wstring savedBrowser = BrowserExePath;
  BrowserExePath = WriteRecordingBrowser(browserDir, out);
  OpenPage(kGlobalPage);
  const std::string before = DiskBytes();

  ClickLink(1132);
  // The browser is a process of its own; wait for it to have run.
  QElapsedTimer clock;
  clock.start();
  while (!PathFileExistsW(Utf8ToWide(out)) && clock.elapsed() < 10000) QTest::qWait(20);
  BrowserExePath = savedBrowser;
  EXPECT_EQ(ReadFileBytes(out), WideToUtf8(HelpUrl(L"mask")) + "\n");
  EXPECT_NE(HelpUrl(L"mask").find(L"/jump.html?name=rirazeze&action=mask"), std::wstring::npos);
  EXPECT_EQ(DiskBytes(), before);
}

TEST(GlobalPageScrollStep, IsThe390PixelsOfTheReferenceDialogUnitsScaledToThePage) {
  struct { int baseHeight, pixels; } cases[] = {{12, 390}, {16, 520}, {24, 780}, {9, 293}, {0, 390}};
  for (const auto& c : cases) EXPECT_EQ(ScrollStepPixels(390, c.baseHeight), c.pixels) << c.baseHeight;
}

TEST_F(GlobalPage, ScrollingByOnePositionMovesTheContentByTheStepAndShowsTheEnd) {
  UseTemplateTheme();
  Load();
  SetWheelScrollLinesForTests(1);
  OpenPage(kGlobalPage);
  const int step = PageScrollStep(page, 390);
  EXPECT_EQ(step, ScrollStepPixels(390, MapDialogUnitsY(page, 8)));
  const int top = Top(1118);

  Wheel(-120);   // one line down: the bottom position
  EXPECT_EQ(Top(1118), top - step);
  EXPECT_LE(BottomInPage(1120), ClientWidgetOf(page)->height())
      << "the bottom position shows the last row of the page";
  Wheel(-120);   // already at the bottom
  EXPECT_EQ(Top(1118), top - step);
  Wheel(120);
  EXPECT_EQ(Top(1118), top);
}

}  // namespace

// Values the fields cannot show stay in the manifest until the user types over them:
// the page shows them as empty fields, and its other saves keep them.
TEST_F(GlobalPage, WronglyTypedValuesSurviveThePageUntilTypedOver) {
  UseManifest(
      "{\n"
      "   \"name\" : \"t\",\n"
      "   \"theme\" : {\n"
      "      \"colors\" : { \"frame\" : \"red\", \"toolbar\" : [ 1, 2, 3 ] },\n"
      "      \"images\" : { \"theme_frame\" : { \"file\" : \"x.png\" } }\n"
      "   },\n"
      "   \"version\" : \"1\"\n"
      "}\n");
  Load();
  OpenPage(kGlobalPage);
  EXPECT_EQ(Text(1091), L"");
  EXPECT_EQ(Text(1085), L"");
  Retype(1017, "0A0B0C");   // another field's save writes the whole document
  Json::Value saved = Disk();
  EXPECT_EQ(saved["theme"]["colors"]["frame"], Json::Value("red"));
  EXPECT_EQ(saved["theme"]["images"]["theme_frame"]["file"], Json::Value("x.png"));
  Type(1091, "00FF00");
  EXPECT_EQ(Disk()["theme"]["colors"]["frame"].size(), 3u);
}
