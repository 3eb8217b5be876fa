// The page framework driven on a small page of its own: fill on creation, the commit
// rule of every control kind typed key by key, the image and colour buttons, both
// branches of the state links, the mask help link and the scrolling arithmetic.
#include "pages/framework.h"
#include "pages/pickers.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>
#include <filesystem>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "browser/host.h"
#include "pages/control_keys.h"
#include "pages/scroll_step.h"
#include "platform/qt_access.h"
#include "platform/seam.h"
#include "platform/system.h"
#include "platform/test_hooks.h"
#include "platform/win.h"
#include "res/ids/global_page_ids.h"
#include "res/ids/newtab_page_ids.h"
#include "res/ids/page_ids.h"
#include "res/ids/tabstrip_page_ids.h"
#include "res/ids/toolbar_page_ids.h"
#include "tests/test_support.h"
#include "theme/bindings.h"
#include "theme/document.h"
#include "theme/globals.h"

namespace {

constexpr int kHostDialog = 9100;
constexpr int kTestPage = 9101;

// Image field, colour fields of both sections, a number field, a number list, a
// choice list, a check box, two state links and the mask help link.
const DialogTemplate kHostTemplate = {
    kHostDialog, 440, 360, L"host", L"宋体", 9, DS_MODALFRAME, {}};
const DialogTemplate kPageTemplate = {
    kTestPage,
    419,
    618,
    L"",
    L"宋体",
    9,
    DS_CHILD | DS_CONTROLPARENT | DS_VSCROLL,
    {
        {IDC_GLOBAL_FRAME_IMAGE, ControlKind::Edit, L"", 99, 71, 141, 14,
         ES_AUTOHSCROLL | CS_TABSTOP},
        {IDC_GLOBAL_FRAME_IMAGE_PICK, ControlKind::PushButton, L"更换图片", 249, 71, 46, 18,
         CS_TABSTOP},
        {IDC_GLOBAL_FRAME_COLOR, ControlKind::Edit, L"", 99, 92, 141, 14,
         ES_AUTOHSCROLL | CS_TABSTOP},
        {IDC_GLOBAL_FRAME_COLOR_PICK, ControlKind::PushButton, L"选择", 249, 92, 46, 18,
         CS_TABSTOP},
        {IDC_GLOBAL_STATUS_TEXT_COLOR, ControlKind::Edit, L"", 99, 112, 141, 14,
         ES_AUTOHSCROLL | CS_TABSTOP},
        {IDC_TOOLBAR_HEIGHT, ControlKind::Edit, L"", 99, 134, 53, 14,
         ES_NUMBER | ES_AUTOHSCROLL | CS_TABSTOP},
        {IDC_TOOLBAR_BUTTON_SPACE, ControlKind::DropDownList, L"", 99, 156, 52, 30,
         CBS_VSCROLL | CS_TABSTOP},
        {IDC_NEWTAB_NTP_BACKGROUND_ALIGNMENT, ControlKind::DropDownList, L"", 99, 178, 88, 30,
         CBS_VSCROLL | CS_TABSTOP},
        {IDC_GLOBAL_SHADOWFRAMESBORDER, ControlKind::CheckBox, L"窗口周围使用阴影效果", 32, 200,
         200, 10, CS_TABSTOP},
        {IDC_GLOBAL_OPAQUEFRAME_MINIMIZE_BUTTON, ControlKind::SysLink, L"<a>正常状态</a>", 87, 239,
         40, 10, CS_TABSTOP},
        {IDC_TABSTRIP_ACTIVE_TAB_LEFT, ControlKind::SysLink, L"<a>左端</a>", 155, 239, 40, 10,
         CS_TABSTOP},
        {IDC_MASK_HELP, ControlKind::SysLink, L"<a>掩码有什么用？</a>", 223, 239, 76, 14,
         CS_TABSTOP},
        {-1, ControlKind::GroupBox, L"此页说明", 11, 4, 370, 44},
        {-1, ControlKind::Static, L"一页测试用的说明。", 29, 18, 321, 11},
    }};

const wchar_t* const kSpacingLabels[] = {L"0", L"1", L"2", L"3", L"4", L"5", L"6", L"7",
                                         L"8", L"9", L"10"};

const PageBinding kBindings[] = {
    {IDC_GLOBAL_FRAME_IMAGE, BindKind::ImageField, "images", "theme_frame"},
    {.control = IDC_GLOBAL_FRAME_IMAGE_PICK, .kind = BindKind::ImageButton,
     .serves = IDC_GLOBAL_FRAME_IMAGE},
    {IDC_GLOBAL_FRAME_COLOR, BindKind::ColorField, "colors", "frame"},
    {.control = IDC_GLOBAL_FRAME_COLOR_PICK, .kind = BindKind::ColorButton,
     .serves = IDC_GLOBAL_FRAME_COLOR},
    {IDC_GLOBAL_STATUS_TEXT_COLOR, BindKind::ColorField, "nimbotheme", "status_text_color"},
    {IDC_TOOLBAR_HEIGHT, BindKind::NumberField, "nimbotheme", "toolbar_height"},
    {.control = IDC_TOOLBAR_BUTTON_SPACE, .kind = BindKind::NumberList, .section = "nimbotheme",
     .key = "toolbar_button_space", .labels = kSpacingLabels,
     .count = static_cast<int>(std::size(kSpacingLabels))},
    {IDC_NEWTAB_NTP_BACKGROUND_ALIGNMENT, BindKind::ChoiceList, "properties",
     "ntp_background_alignment", 0, AlignmentLabels, AlignmentValues, kAlignmentCount},
    {IDC_GLOBAL_SHADOWFRAMESBORDER, BindKind::CheckBox, "nimbotheme", "shadowframesborder"},
    {IDC_GLOBAL_OPAQUEFRAME_MINIMIZE_BUTTON, BindKind::StateLink},
    {IDC_TABSTRIP_ACTIVE_TAB_LEFT, BindKind::StateLink},
    {IDC_MASK_HELP, BindKind::MaskHelpLink},
};

PageScroll g_scroll;
bool g_atBottom = false;   // the keyFor answer of the "tab strip" variant
int g_lineUps = 0, g_lineDowns = 0;

const char* BottomKeyFor(int control, const char* key) {
  if (!g_atBottom) return key;
  const ControlKey* link = FindControlKey(control);
  const int row = link ? FindBindingKey(ImageBindings, kImageBindingCount, link->key) : -1;
  return row >= 0 && ImageBindings[row].bottomKey ? ImageBindings[row].bottomKey : key;
}

PageSpec g_spec = {kBindings, std::size(kBindings), 390, &g_scroll};

INT_PTR TestPageProc(HWND page, unsigned message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_VSCROLL) {
    if (LOWORD(wParam) == SB_LINEUP) ++g_lineUps;
    if (LOWORD(wParam) == SB_LINEDOWN) ++g_lineDowns;
  }
  return HandlePageMessage(page, message, wParam, lParam, g_spec);
}

INT_PTR HostProc(HWND, unsigned, WPARAM, LPARAM) { return 0; }

const char kManifest[] = R"({
   "name" : "测试",
   "version" : "1.0",
   "theme" : {
      "colors" : { "frame" : [ 1, 2, 3 ] },
      "images" : {
         "nimbo_theme_opaqueframe_minimize_button" : "other.png",
         "theme_frame" : "frame.png"
      },
      "nimbotheme" : {
         "shadowframesborder" : true,
         "status_text_color" : [ 0, 0, 0 ],
         "toolbar_button_space" : 4,
         "toolbar_height" : 38,
         "version" : 1
      },
      "properties" : { "ntp_background_alignment" : "left top" }
   }
}
)";

class FrameworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterDialogTemplateForTests(&kHostTemplate);
    RegisterDialogTemplateForTests(&kPageTemplate);
    WriteFileBytes(dir.file("manifest.json"), kManifest);
    ThemeFolder = dir.wpath();
    MainWindowHandle = nullptr;
    g_spec.keyFor = nullptr;
    g_spec.linkStore = LinkStore::Image;
    g_atBottom = false;
    g_lineUps = g_lineDowns = 0;
    g_scroll = PageScroll{};
    SetWheelScrollLinesForTests(3);
    ASSERT_TRUE(LoadDocument(ThemeFolder));
  }
  void TearDown() override {
    if (page) DestroyWindow(page);
    if (host) DestroyWindow(host);
    SetWheelScrollLinesForTests(3);
  }

  // Creates the page the way the main window does: inside a host, under a fill guard.
  void CreatePage() {
    host = CreateDialogParamW(kHostDialog, nullptr, HostProc);
    ASSERT_NE(host, nullptr);
    {
      const PageFillGuard filling;
      page = CreateDialogParamW(kTestPage, host, TestPageProc);
    }
    ASSERT_NE(page, nullptr);
    MoveWindow(page, 0, 0, 560, 480, true);
    ShowWindow(host, SW_SHOW);
    ShowWindow(page, SW_SHOW);
    SetForegroundWindow(host);
    QApplication::processEvents();
  }

  QWidget* W(int id) { return WidgetOf(GetDlgItem(page, id)); }
  QLineEdit* Edit(int id) { return qobject_cast<QLineEdit*>(W(id)); }
  QComboBox* Combo(int id) { return qobject_cast<QComboBox*>(W(id)); }

  Json::Value Disk() {
    Json::Value root;
    Json::Reader reader;
    EXPECT_TRUE(reader.parse(ReadFileBytes(dir.file("manifest.json")), root));
    return root;
  }
  std::string DiskBytes() { return ReadFileBytes(dir.file("manifest.json")); }

  void Type(int id, const std::string& keys) {
    QLineEdit* edit = Edit(id);
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    for (char c : keys) QTest::keyClick(edit, c);
  }
  void Clear(int id) {
    QLineEdit* edit = Edit(id);
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_End);
    while (!edit->text().isEmpty()) QTest::keyClick(edit, Qt::Key_Backspace);
  }
  // A person clicks on the link text.
  void ClickLink(int id) {
    QWidget* link = W(id);
    ASSERT_NE(link, nullptr);
    QTest::mouseClick(link, Qt::LeftButton, Qt::NoModifier, QPoint(8, link->height() / 2));
  }

  TempDir dir;
  HWND host = nullptr;
  HWND page = nullptr;
};

TEST_F(FrameworkTest, FillsEveryKindOnCreationWithoutWriting) {
  const std::string before = DiskBytes();
  CreatePage();
  EXPECT_EQ(GetDlgItemTextW(page, IDC_GLOBAL_FRAME_IMAGE), L"frame.png");
  EXPECT_EQ(GetDlgItemTextW(page, IDC_GLOBAL_FRAME_COLOR), L"010203");
  EXPECT_EQ(GetDlgItemTextW(page, IDC_GLOBAL_STATUS_TEXT_COLOR), L"000000");
  EXPECT_EQ(GetDlgItemTextW(page, IDC_TOOLBAR_HEIGHT), L"38");
  EXPECT_EQ(ComboGetCount(page, IDC_TOOLBAR_BUTTON_SPACE), 11);
  EXPECT_EQ(ComboGetCurSel(page, IDC_TOOLBAR_BUTTON_SPACE), 4);
  EXPECT_EQ(ComboGetCount(page, IDC_NEWTAB_NTP_BACKGROUND_ALIGNMENT), kAlignmentCount);
  EXPECT_EQ(ComboGetLBText(page, IDC_NEWTAB_NTP_BACKGROUND_ALIGNMENT,
                           ComboGetCurSel(page, IDC_NEWTAB_NTP_BACKGROUND_ALIGNMENT)),
            L"顶部靠左");
  EXPECT_EQ(IsDlgButtonChecked(page, IDC_GLOBAL_SHADOWFRAMESBORDER), BST_CHECKED);
  EXPECT_EQ(DiskBytes(), before) << "creating a page never writes manifest.json";
  EXPECT_EQ(g_scroll.WheelUnitsPerLine, 40);
}

TEST_F(FrameworkTest, ColourFieldCommitsAtSixCharactersOrEmpty) {
  CreatePage();
  Clear(IDC_GLOBAL_FRAME_COLOR);
  EXPECT_FALSE(Disk()["theme"]["colors"].isMember("frame")) << "empty text removes the key";

  const std::string partial = "00FF0";
  for (size_t i = 0; i < partial.size(); ++i) {
    Type(IDC_GLOBAL_FRAME_COLOR, partial.substr(i, 1));
    EXPECT_FALSE(Disk()["theme"]["colors"].isMember("frame")) << "committed at " << i + 1;
  }
  Type(IDC_GLOBAL_FRAME_COLOR, "0");
  Json::Value frame = Disk()["theme"]["colors"]["frame"];
  ASSERT_EQ(frame.size(), 3u);
  EXPECT_EQ(frame[0].asInt(), 0);
  EXPECT_EQ(frame[1].asInt(), 255);
  EXPECT_EQ(frame[2].asInt(), 0);

  Type(IDC_GLOBAL_FRAME_COLOR, "1");  // seven characters: nothing is committed
  EXPECT_EQ(Disk()["theme"]["colors"]["frame"][1].asInt(), 255);
  QTest::keyClick(Edit(IDC_GLOBAL_FRAME_COLOR), Qt::Key_Home);
  QTest::keyClick(Edit(IDC_GLOBAL_FRAME_COLOR), Qt::Key_Delete);  // "0FF001": six again
  frame = Disk()["theme"]["colors"]["frame"];
  EXPECT_EQ(frame[0].asInt(), 15);
  EXPECT_EQ(frame[1].asInt(), 240);
  EXPECT_EQ(frame[2].asInt(), 1);

  // The nimbotheme field stores in its own section.
  Clear(IDC_GLOBAL_STATUS_TEXT_COLOR);
  Type(IDC_GLOBAL_STATUS_TEXT_COLOR, "ABCDEF");
  const Json::Value status = Disk()["theme"]["nimbotheme"]["status_text_color"];
  EXPECT_EQ(status[0].asInt(), 0xAB);
  EXPECT_EQ(status[2].asInt(), 0xEF);
  EXPECT_FALSE(Disk()["theme"]["colors"].isMember("status_text_color"));
}

TEST_F(FrameworkTest, ImageAndNumberFieldsCommitEveryKeystroke) {
  CreatePage();
  Clear(IDC_GLOBAL_FRAME_IMAGE);
  EXPECT_FALSE(Disk()["theme"]["images"].isMember("theme_frame"));
  Type(IDC_GLOBAL_FRAME_IMAGE, "a");
  EXPECT_EQ(Disk()["theme"]["images"]["theme_frame"].asString(), "a");
  Type(IDC_GLOBAL_FRAME_IMAGE, "b");
  EXPECT_EQ(Disk()["theme"]["images"]["theme_frame"].asString(), "ab");

  Clear(IDC_TOOLBAR_HEIGHT);
  EXPECT_FALSE(Disk()["theme"]["nimbotheme"].isMember("toolbar_height"));
  Type(IDC_TOOLBAR_HEIGHT, "4");
  EXPECT_EQ(Disk()["theme"]["nimbotheme"]["toolbar_height"], Json::Value(4));
  Type(IDC_TOOLBAR_HEIGHT, "5");
  EXPECT_EQ(Disk()["theme"]["nimbotheme"]["toolbar_height"], Json::Value(45));
}

TEST_F(FrameworkTest, ListsCommitWhenAnItemIsConfirmedAndCheckBoxOnClick) {
  CreatePage();
  Combo(IDC_TOOLBAR_BUTTON_SPACE)->setFocus();
  QTest::keyClick(Combo(IDC_TOOLBAR_BUTTON_SPACE), Qt::Key_Down);  // "4" → "5", confirmed
  EXPECT_EQ(Disk()["theme"]["nimbotheme"]["toolbar_button_space"], Json::Value(5));

  Combo(IDC_NEWTAB_NTP_BACKGROUND_ALIGNMENT)->setFocus();
  QTest::keyClick(Combo(IDC_NEWTAB_NTP_BACKGROUND_ALIGNMENT),
                  Qt::Key_Down);  // "顶部靠左" → "底部靠左"
  EXPECT_EQ(Disk()["theme"]["properties"]["ntp_background_alignment"].asString(), "left bottom");

  QCheckBox* box = qobject_cast<QCheckBox*>(W(IDC_GLOBAL_SHADOWFRAMESBORDER));
  ASSERT_NE(box, nullptr);
  QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
  EXPECT_EQ(Disk()["theme"]["nimbotheme"]["shadowframesborder"], Json::Value(false));
  QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
  EXPECT_EQ(Disk()["theme"]["nimbotheme"]["shadowframesborder"], Json::Value(true));
}

TEST_F(FrameworkTest, ColourButtonWritesThePickedColourIntoItsField) {
  CreatePage();
  ModalScript script;
  ScopedModalScript guard(script);
  script.Cancel();
  QTest::mouseClick(W(IDC_GLOBAL_FRAME_COLOR_PICK), Qt::LeftButton);
  EXPECT_EQ(GetDlgItemTextW(page, IDC_GLOBAL_FRAME_COLOR), L"010203");

  script.Color(RGB(1, 2, 255));
  QTest::mouseClick(W(IDC_GLOBAL_FRAME_COLOR_PICK), Qt::LeftButton);
  EXPECT_EQ(GetDlgItemTextW(page, IDC_GLOBAL_FRAME_COLOR), L"0102FF");
  const Json::Value frame = Disk()["theme"]["colors"]["frame"];
  EXPECT_EQ(frame[2].asInt(), 255);
  ASSERT_EQ(script.asked.size(), 2u);
  EXPECT_EQ(script.asked[1].kind, ModalKind::ChooseColor);
  EXPECT_EQ(script.asked[1].owner, page);
  EXPECT_EQ(script.asked[1].color, 0u) << "the picker opens on black";
  EXPECT_EQ(script.unexpected, 0);
}

TEST_F(FrameworkTest, ImageButtonNamesThePickedFileAndCopiesItIn) {
  CreatePage();
  TempDir elsewhere;
  WriteFileBytes(elsewhere.file("pic.png"), "PNGDATA");
  ModalScript script;
  ScopedModalScript guard(script);
  script.Cancel();
  QTest::mouseClick(W(IDC_GLOBAL_FRAME_IMAGE_PICK), Qt::LeftButton);
  EXPECT_EQ(GetDlgItemTextW(page, IDC_GLOBAL_FRAME_IMAGE), L"frame.png");

  script.Path(elsewhere.wpath() + L"/pic.png");
  QTest::mouseClick(W(IDC_GLOBAL_FRAME_IMAGE_PICK), Qt::LeftButton);
  EXPECT_EQ(GetDlgItemTextW(page, IDC_GLOBAL_FRAME_IMAGE), L"pic.png");
  EXPECT_EQ(Disk()["theme"]["images"]["theme_frame"].asString(), "pic.png");
  EXPECT_EQ(ReadFileBytes(dir.file("pic.png")), "PNGDATA");
  ASSERT_EQ(script.asked.size(), 2u);
  EXPECT_EQ(script.asked[1].kind, ModalKind::OpenFile);
  EXPECT_EQ(script.asked[1].owner, page);
  EXPECT_EQ(script.asked[1].caption, L"选择图片文件");
  ASSERT_EQ(script.asked[1].filter.size(), 1u);
  EXPECT_EQ(script.asked[1].filter[0].first, L"*.PNG");
  EXPECT_EQ(script.asked[1].filter[0].second, L"*.png");
}

// ---- state links ----------------------------------------------------------------------

constexpr char kMinimizeKey[] = "nimbo_theme_opaqueframe_minimize_button";

TEST_F(FrameworkTest, StateLinkWithItsFileBindsItAndShowsIt) {
  WriteFileBytes(dir.file(std::string(kMinimizeKey) + ".png"), "IMG");
  CreatePage();
  ModalScript script;
  ScopedModalScript guard(script);
  ClickLink(IDC_GLOBAL_OPAQUEFRAME_MINIMIZE_BUTTON);
  EXPECT_EQ(Disk()["theme"]["images"][kMinimizeKey].asString(), std::string(kMinimizeKey) + ".png")
      << "the entry names the key's file, whatever it named before";
  ASSERT_EQ(script.asked.size(), 1u);
  EXPECT_EQ(script.asked[0].kind, ModalKind::Reveal);
  EXPECT_EQ(script.asked[0].initialPath, dir.wpath() + L"/" + Utf8ToWide(kMinimizeKey) + L".png");

  // Already bound: nothing is written again.
  std::remove(dir.file("manifest.json").c_str());
  ClickLink(IDC_GLOBAL_OPAQUEFRAME_MINIMIZE_BUTTON);
  EXPECT_FALSE(PathFileExistsW(dir.wpath() + L"/manifest.json"));
  EXPECT_EQ(script.asked.size(), 2u);
}

TEST_F(FrameworkTest, StateLinkSaysWhenNothingOpensTheFolder) {
  WriteFileBytes(dir.file(std::string(kMinimizeKey) + ".png"), "IMG");
  CreatePage();
  ModalScript script;
  script.noFileManager = true;
  script.Ok();
  ScopedModalScript guard(script);
  ClickLink(IDC_GLOBAL_OPAQUEFRAME_MINIMIZE_BUTTON);
  EXPECT_EQ(Disk()["theme"]["images"][kMinimizeKey].asString(), std::string(kMinimizeKey) + ".png");
  ASSERT_EQ(script.asked.size(), 2u);
  EXPECT_EQ(script.asked[0].kind, ModalKind::Reveal);
  EXPECT_EQ(script.asked[1].kind, ModalKind::MessageBox);
  EXPECT_EQ(script.asked[1].text, FolderNotOpenedMessage(dir.wpath()));
  EXPECT_EQ(script.asked[1].caption, L"皮肤制作工具");
  EXPECT_EQ(script.unexpected, 0);
}

TEST_F(FrameworkTest, StateLinkWithoutItsFileAsksAndFollowsTheAnswer) {
  CreatePage();
  TempDir elsewhere;
  WriteFileBytes(elsewhere.file("mine.png"), "MINE");
  const std::wstring picked = elsewhere.wpath() + L"/mine.png";
  const std::string target = dir.file(std::string(kMinimizeKey) + ".png");

  struct Case {
    const char* what;
    bool ok;            // the question's answer
    bool pick;          // the picker's answer
    bool bound;         // the key names its file afterwards
  } cases[] = {
      {"Cancel removes the key", false, false, false},
      {"OK and a picked file binds it under the key's name", true, true, true},
      {"OK and a cancelled picker removes the key", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::remove(target.c_str());
    ThemeDocument["theme"]["images"][kMinimizeKey] = "other.png";
    ModalScript script;
    ScopedModalScript guard(script);
    if (c.ok) script.Ok(); else script.Cancel();
    if (c.ok) {
      if (c.pick) script.Path(picked); else script.Cancel();
    }
    ClickLink(IDC_GLOBAL_OPAQUEFRAME_MINIMIZE_BUTTON);
    ASSERT_GE(script.asked.size(), 1u);
    ExpectQuestion(script.asked[0], kMissingImageQuestion, page);
    for (const ModalRequest& r : script.asked) EXPECT_NE(r.kind, ModalKind::Reveal);
    EXPECT_EQ(script.unexpected, 0);
    const Json::Value images = Disk()["theme"]["images"];
    if (c.bound) {
      EXPECT_EQ(images[kMinimizeKey].asString(), std::string(kMinimizeKey) + ".png");
      EXPECT_EQ(ReadFileBytes(target), "MINE");
    } else {
      EXPECT_FALSE(images.isMember(kMinimizeKey));
      EXPECT_FALSE(PathFileExistsW(Utf8ToWide(target)));
    }
  }
}

// A symbolic link planted in the theme folder under the name a picked image is copied
// to is replaced by the copy: the file it points to outside the folder stays as it
// was, and a dangling link's target is never created.
TEST_F(FrameworkTest, ImageCopiesReplaceLinksInTheFolderAndNeverWriteThroughThem) {
  CreatePage();
  TempDir outside, picks;
  WriteFileBytes(outside.file("victim.png"), "VICTIM");
  WriteFileBytes(picks.file("pic.png"), "PNGDATA");
  WriteFileBytes(picks.file("mine.png"), "MINE");
  const std::string keyFile = dir.file(std::string(kMinimizeKey) + ".png");
  ASSERT_EQ(symlink(outside.file("victim.png").c_str(), dir.file("pic.png").c_str()), 0);
  ASSERT_EQ(symlink(outside.file("ghost.png").c_str(), keyFile.c_str()), 0);
  auto isPlainFile = [](const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
  };

  ModalScript script;
  ScopedModalScript guard(script);
  script.Path(picks.wpath() + L"/pic.png");
  QTest::mouseClick(W(IDC_GLOBAL_FRAME_IMAGE_PICK), Qt::LeftButton);
  EXPECT_EQ(Disk()["theme"]["images"]["theme_frame"].asString(), "pic.png");
  EXPECT_TRUE(isPlainFile(dir.file("pic.png")));
  EXPECT_EQ(ReadFileBytes(dir.file("pic.png")), "PNGDATA");
  EXPECT_EQ(ReadFileBytes(outside.file("victim.png")), "VICTIM");

  // The dangling link counts as a missing file: asked, picked, copied in its place.
  script.Ok();
  script.Path(picks.wpath() + L"/mine.png");
  ClickLink(IDC_GLOBAL_OPAQUEFRAME_MINIMIZE_BUTTON);
  ASSERT_EQ(script.asked.size(), 3u);
  ExpectQuestion(script.asked[1], kMissingImageQuestion, page);
  EXPECT_EQ(Disk()["theme"]["images"][kMinimizeKey].asString(), std::string(kMinimizeKey) + ".png");
  EXPECT_TRUE(isPlainFile(keyFile));
  EXPECT_EQ(ReadFileBytes(keyFile), "MINE");
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(outside.file("ghost.png"))));
  EXPECT_EQ(script.unexpected, 0);
}

// Enter on a focused link (NM_RETURN) is no click: nothing is asked, nothing changes.
TEST_F(FrameworkTest, EnterOnAStateLinkDoesNothing) {
  CreatePage();
  const std::string before = DiskBytes();
  ModalScript script;
  ScopedModalScript guard(script);
  QWidget* link = W(IDC_GLOBAL_OPAQUEFRAME_MINIMIZE_BUTTON);
  ASSERT_NE(link, nullptr);
  link->setFocus();
  QTest::keyClick(link, Qt::Key_Return);
  EXPECT_TRUE(script.asked.empty());
  EXPECT_EQ(script.unexpected, 0);
  EXPECT_EQ(DiskBytes(), before);
  EXPECT_EQ(ThemeDocument["theme"]["images"][kMinimizeKey].asString(), "other.png");
}

TEST_F(FrameworkTest, StateLinkVariantUsesTheAnsweredKeyAndAlwaysWrites) {
  // The tab strip page's form: the key depends on the page's state, stored as text.
  g_spec.keyFor = BottomKeyFor;
  g_spec.linkStore = LinkStore::Text;
  WriteFileBytes(dir.file("nimbo_theme_active_tab_left_reverse.png"), "R");
  WriteFileBytes(dir.file("nimbo_theme_active_tab_left.png"), "T");
  CreatePage();
  ModalScript script;
  ScopedModalScript guard(script);

  g_atBottom = true;
  ClickLink(IDC_TABSTRIP_ACTIVE_TAB_LEFT);
  EXPECT_EQ(Disk()["theme"]["images"]["nimbo_theme_active_tab_left_reverse"].asString(),
            "nimbo_theme_active_tab_left_reverse.png");
  EXPECT_FALSE(Disk()["theme"]["images"].isMember("nimbo_theme_active_tab_left"));

  std::remove(dir.file("manifest.json").c_str());
  ClickLink(IDC_TABSTRIP_ACTIVE_TAB_LEFT);  // the same name again is still written
  EXPECT_TRUE(PathFileExistsW(dir.wpath() + L"/manifest.json"));

  g_atBottom = false;
  ClickLink(IDC_TABSTRIP_ACTIVE_TAB_LEFT);
  EXPECT_EQ(Disk()["theme"]["images"]["nimbo_theme_active_tab_left"].asString(),
            "nimbo_theme_active_tab_left.png");
  ASSERT_EQ(script.asked.size(), 3u);
  EXPECT_EQ(script.asked[2].initialPath, dir.wpath() + L"/nimbo_theme_active_tab_left.png");
}

TEST_F(FrameworkTest, StateLinkRefusesAThemeFolderTooLongForThePath) {
  CreatePage();
  const Json::Value before = ThemeDocument;
  // 215 + "/" + 39 + ".png" = 259 units fit the 260-unit buffer; one more does not.
  ThemeFolder = L"/" + std::wstring(214, L'd');
  ModalScript script;
  ScopedModalScript guard(script);
  script.Cancel();   // the fitting path: the file is missing, the question is asked
  ClickLink(IDC_GLOBAL_OPAQUEFRAME_MINIMIZE_BUTTON);
  ASSERT_EQ(script.asked.size(), 1u);
  EXPECT_EQ(script.asked[0].text, kMissingImageQuestion);

  ThemeDocument = before;
  ThemeFolder = L"/" + std::wstring(215, L'd');
  script.asked.clear();
  script.Ok();
  ClickLink(IDC_GLOBAL_OPAQUEFRAME_MINIMIZE_BUTTON);
  ASSERT_EQ(script.asked.size(), 1u);
  EXPECT_EQ(script.asked[0].kind, ModalKind::MessageBox);
  EXPECT_NE(script.asked[0].text, kMissingImageQuestion);
  EXPECT_EQ(script.asked[0].owner, page);
  EXPECT_EQ(ThemeDocument, before) << "nothing changes";
}

TEST_F(FrameworkTest, MaskHelpLinkOpensTheMaskPageInTheBrowser) {
  const std::string log = dir.file("browser.log");
  setenv("CORVID_FAKE_BROWSER_LOG", log.c_str(), 1);
  BrowserExePath = Utf8ToWide(FAKE_BROWSER_PATH);
  CreatePage();
  ModalScript script;
  ScopedModalScript guard(script);
  ClickLink(IDC_MASK_HELP);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !ReadFileBytes(log).empty(); }, 10000));
  EXPECT_EQ(ReadFileBytes(log), WideToUtf8(HelpUrl(L"mask")) + "\n");
  EXPECT_TRUE(script.asked.empty()) << "the mask help link is no state link";
  unsetenv("CORVID_FAKE_BROWSER_LOG");

  // A browser that cannot be started: said, with the page's address.
  BrowserExePath = Utf8ToWide(dir.file("no browser"));
  script.Ok();
  ClickLink(IDC_MASK_HELP);
  ASSERT_EQ(script.asked.size(), 1u);
  EXPECT_EQ(script.asked[0].text, std::wstring(kHelpPageFailed) + L"\r\n" + HelpUrl(L"mask"));
  EXPECT_EQ(script.asked[0].caption, L"皮肤制作工具");
  EXPECT_EQ(script.asked[0].owner, page);
}

// ---- scrolling ------------------------------------------------------------------------

TEST(WheelArithmetic, UnitsPerLineFromTheSystemSetting) {
  struct { unsigned lines; int units; } cases[] = {
      {0, 0}, {1, 120}, {3, 40}, {7, 17}, {120, 1}, {121, 0}, {0xFFFFFFFFu, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(WheelUnitsPerLine(c.lines), c.units) << c.lines;
}

TEST_F(FrameworkTest, ScrollBarHasTwoPositionsOneStepApart) {
  CreatePage();
  SCROLLINFO info;
  info.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(page, SB_VERT, &info));
  EXPECT_EQ(info.nMin, 0);
  EXPECT_EQ(info.nMax, 1);
  EXPECT_EQ(info.nPage, 1u);
  EXPECT_EQ(info.nPos, 0);

  QWidget* edit = W(IDC_GLOBAL_FRAME_IMAGE);
  const int top = edit->mapTo(edit->window(), QPoint(0, 0)).y();
  // 390 pixels at the reference dialog-unit size, scaled to the page as drawn.
  const int step = PageScrollStep(page, 390);
  SendMessageW(page, WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(edit->mapTo(edit->window(), QPoint(0, 0)).y(), top - step);
  SendMessageW(page, WM_VSCROLL, SB_PAGEDOWN, 0);   // already at the bottom
  EXPECT_EQ(edit->mapTo(edit->window(), QPoint(0, 0)).y(), top - step);
  SendMessageW(page, WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(edit->mapTo(edit->window(), QPoint(0, 0)).y(), top);
}

void Wheel(QWidget* target, int delta) {
  const QPointF at(target->width() / 2.0, target->height() / 2.0);
  QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(target, &event);
}

TEST_F(FrameworkTest, OneNotchIsThreeLinesAndTheRemainderWaits) {
  CreatePage();
  QWidget* client = ClientWidgetOf(page);
  ASSERT_NE(client, nullptr);
  SendMessageW(page, WM_VSCROLL, SB_BOTTOM, 0);
  g_lineUps = g_lineDowns = 0;

  Wheel(client, 120);
  EXPECT_EQ(g_lineUps, 3);
  SCROLLINFO info;
  info.fMask = SIF_POS;
  GetScrollInfo(page, SB_VERT, &info);
  EXPECT_EQ(info.nPos, 0) << "the first line reaches the top";

  g_lineUps = 0;
  Wheel(client, 60);   // 60 = one line of 40, 20 kept
  EXPECT_EQ(g_lineUps, 1);
  Wheel(client, 60);   // 20 + 60 = two lines
  EXPECT_EQ(g_lineUps, 3);
  EXPECT_EQ(g_scroll.WheelAccumulator, 0);

  Wheel(client, -120);
  EXPECT_EQ(g_lineDowns, 3);
  GetScrollInfo(page, SB_VERT, &info);
  EXPECT_EQ(info.nPos, 1);
}

TEST_F(FrameworkTest, WheelIsOffForScreenAtATimeOrMoreThan120Lines) {
  for (unsigned lines : {0u, 121u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(lines);
    SetWheelScrollLinesForTests(lines);
    CreatePage();
    EXPECT_EQ(g_scroll.WheelUnitsPerLine, 0);
    g_lineUps = g_lineDowns = 0;
    Wheel(ClientWidgetOf(page), 120);
    Wheel(ClientWidgetOf(page), -240);
    EXPECT_EQ(g_lineUps + g_lineDowns, 0);
    DestroyWindow(page);
    DestroyWindow(host);
    page = host = nullptr;
  }
}

TEST_F(FrameworkTest, ClickOnThePageBackgroundTakesTheFocus) {
  CreatePage();
  Edit(IDC_GLOBAL_FRAME_IMAGE)->setFocus();
  ASSERT_EQ(GetFocus(), GetDlgItem(page, IDC_GLOBAL_FRAME_IMAGE));
  QWidget* client = ClientWidgetOf(page);
  QTest::mouseClick(client, Qt::LeftButton, Qt::NoModifier, QPoint(4, client->height() - 4));
  EXPECT_EQ(GetFocus(), page);
}

// ---- bad input ------------------------------------------------------------------------

TEST_F(FrameworkTest, WronglyTypedValuesShowWhatTheyCanAndTakeNewOnes) {
  WriteFileBytes(dir.file("manifest.json"), R"({
   "name" : "x", "version" : "1",
   "theme" : {
      "colors" : { "frame" : "red" },
      "images" : { "theme_frame" : 12 },
      "nimbotheme" : { "toolbar_height" : "tall", "toolbar_button_space" : [ 1 ],
                       "shadowframesborder" : "yes", "status_text_color" : { "r" : 1 } },
      "properties" : [ "top" ]
   }
})");
  ASSERT_TRUE(LoadDocument(ThemeFolder));
  CreatePage();
  ModalScript script;
  ScopedModalScript guard(script);
  Clear(IDC_GLOBAL_FRAME_COLOR);
  Type(IDC_GLOBAL_FRAME_COLOR, "112233");
  Clear(IDC_TOOLBAR_HEIGHT);
  Type(IDC_TOOLBAR_HEIGHT, "7");
  Combo(IDC_NEWTAB_NTP_BACKGROUND_ALIGNMENT)->setFocus();
  QTest::keyClick(Combo(IDC_NEWTAB_NTP_BACKGROUND_ALIGNMENT), Qt::Key_Down);
  const Json::Value disk = Disk();
  EXPECT_EQ(disk["theme"]["colors"]["frame"][0].asInt(), 0x11);
  EXPECT_EQ(disk["theme"]["nimbotheme"]["toolbar_height"], Json::Value(7));
  EXPECT_TRUE(disk["theme"]["properties"]["ntp_background_alignment"].isString());
}

// Filling shows; it stores nothing, not even in memory: values that a field's commit
// would write otherwise (an empty image name, a real number, a colour component past
// 255) stay as they are through the creation and a refill, and the first save writes
// them as they were.
TEST_F(FrameworkTest, ShowingStoresNothingOnCreationOrRefill) {
  WriteFileBytes(dir.file("manifest.json"), R"({
   "name" : "x", "version" : "1",
   "theme" : {
      "colors" : { "frame" : [ 1.0, 2, 300 ] },
      "images" : { "theme_frame" : "" },
      "nimbotheme" : { "toolbar_height" : 38.0, "status_text_color" : [ 0, 0, 0, 9 ] },
      "properties" : { "ntp_background_alignment" : "top" }
   }
})");
  ASSERT_TRUE(LoadDocument(ThemeFolder));
  const std::string loaded = ThemeDocument.toStyledString();
  CreatePage();
  EXPECT_FALSE(PageFilling());
  EXPECT_EQ(GetDlgItemTextW(page, IDC_GLOBAL_FRAME_COLOR), L"0102FF");
  EXPECT_EQ(GetDlgItemTextW(page, IDC_TOOLBAR_HEIGHT), L"38");
  EXPECT_EQ(ThemeDocument.toStyledString(), loaded) << "creation";
  RefillPage(page);
  EXPECT_EQ(ThemeDocument.toStyledString(), loaded) << "refill";

  QCheckBox* box = qobject_cast<QCheckBox*>(W(IDC_GLOBAL_SHADOWFRAMESBORDER));
  ASSERT_NE(box, nullptr);
  QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
  const Json::Value disk = Disk();
  EXPECT_TRUE(disk["theme"]["images"].isMember("theme_frame"));
  EXPECT_EQ(disk["theme"]["colors"]["frame"][2].asInt(), 300);
  EXPECT_TRUE(disk["theme"]["nimbotheme"]["toolbar_height"].isDouble());
}

TEST(PageFillGuardTest, NestsAndPutsBackWhatItFound) {
  EXPECT_FALSE(PageFilling());
  {
    const PageFillGuard outer;
    EXPECT_TRUE(PageFilling());
    {
      const PageFillGuard inner;
      EXPECT_TRUE(PageFilling());
    }
    EXPECT_TRUE(PageFilling()) << "the inner guard leaves the outer one's state";
  }
  EXPECT_FALSE(PageFilling());
}

}  // namespace
